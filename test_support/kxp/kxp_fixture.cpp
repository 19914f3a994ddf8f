// Builds export objects of member cuts for tests: the cut's system, position and length and the
// kind-1 summary, as an object or as export-block text; the result file of the
// force-selection tool around such cuts.
#include "test_support/kxp/kxp_fixture.h"

#include <cstdio>

#include "hostenv/kovexputil.h"
#include "test_support/kovtestutil.h"

KovExportObject* Kxp_Fixture_Cut(const KxpCutSpec& s)
{
    KovExportObject* o = Kxp_New_Object(KXP_TYPE_BEAMCUT, s.number, s.id, s.name.c_str(), 1, nullptr);
    if (!o) return nullptr;
    double d[16] = {0};
    for (int k = 0; k < 3; ++k) d[1 + k] = s.origin[k];
    // Stored row k holds the k-th component of each axis: the axes are columns.
    for (int k = 0; k < 3; ++k) {
        d[4 + 3 * k + 0] = s.x[k];
        d[4 + 3 * k + 1] = s.y[k];
        d[4 + 3 * k + 2] = s.z[k];
    }
    d[13] = s.rotation;
    d[14] = s.position;
    d[15] = s.length;
    Par_Vector_Set_Arrays(&o->values, nullptr, nullptr, 0, nullptr, d, nullptr, 16, nullptr, nullptr, nullptr, 0,
                          nullptr);
    if (s.with_info) {
        KxpBeamCutInfo info;
        for (int k = 0; k < 5; ++k) info.ints[k] = s.info_ints[k];
        for (int k = 0; k < 8; ++k) info.values[k] = s.info_values[k];
        info.name = s.info_name.c_str();
        Kxp_Set_BeamCut_Info(o, &info);
    }
    return o;
}

std::string Kxp_Fixture_Cut_Text(const KxpCutSpec& cut_spec)
{
    KovExportObject* o = Kxp_Fixture_Cut(cut_spec);
    std::string out;
    kovtest::MemFile m;
    if (o && m.f) {
        Kxp_Write_Object(m.f, o);
        out = m.text();
    }
    Kxp_Free_Object(o);
    return out;
}

namespace {

// A row's values, id and k_mod on one line and its two texts on the next.
std::string row_text(const KxpResultRow& row)
{
    std::string s;
    char num[64];
    for (double v : row.values) {
        std::snprintf(num, sizeof num, "%.10g ", v);
        s += num;
    }
    std::snprintf(num, sizeof num, "%d %.10g\n", row.id, row.value);
    return s + num + "\xAE" + row.text + "\xAF \xAE" + row.text2 + "\xAF\n";
}

} // namespace

std::string Kxp_Fixture_Result_Text(const KxpResultFile& file)
{
    const int declared = file.declared_cuts < 0 ? (int)file.cuts.size() : file.declared_cuts;
    std::string s = "MULTICUT " + std::to_string(file.version) + "\n" + std::to_string(declared) + "\n";
    for (const KxpCutSpec& cut : file.cuts) s += Kxp_Fixture_Cut_Text(cut);
    s += "RESULTS\n";
    for (int count : file.counts) s += std::to_string(count) + "\n";
    for (const KxpResultRow& row : file.rows) s += row_text(row);
    return s;
}

std::string Kxp_Fixture_Single_Text(int version, const std::vector<KxpResultRow>& rows,
                                    const std::vector<std::vector<std::string>>& info)
{
    const size_t per_row = rows.empty() ? 0 : rows[0].values.size();
    std::string s =
        "V:" + std::to_string(version) + "\n" + std::to_string(rows.size()) + " " + std::to_string(per_row) + "\n";
    for (const KxpResultRow& row : rows) s += row_text(row);
    if (info.empty()) return s;
    s += std::to_string(info.size()) + " Info\n";
    for (const std::vector<std::string>& texts : info) {
        for (const std::string& t : texts) s += "\xAE" + t + "\xAF";
        s += "\n";
    }
    return s;
}
