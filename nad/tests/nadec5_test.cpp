// Tests of the EC5 parameters: defaults, the body byte for byte, older and newer layouts, failed
// conversions, the search mode and the German rules switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nad/nadec5.h"
#include "nadrec_fixture.h"
#include "test_support/kovtestutil.h"

using kovtest::contents;
using kovtest::rest_of;
using kovtest::stream_of;

namespace {

// The default record's section body, typed from the layout by hand.
const char* const kDefaultBody = " 17\n"
                                 " 0\n"
                                 " 0\n"
                                 " 0 0.670000 0.670000 1.000000\n"
                                 " 0\n"
                                 " 1.300000 1.300000 1.200000 1.300000 1.300000 1.300000\n"
                                 " 1.300000 1.300000 1.300000 1.250000 1.000000\n"
                                 " 1.300000 1.300000\n"
                                 " 0\n"
                                 " 0\n"
                                 " 0\n"
                                 " 0 0\n"
                                 " 0 1.30 1.30 1.00\n"
                                 " 0.60 0.70 0.80 0.90 1.10\n"
                                 " 0.60 0.70 0.80 0.90 1.10\n"
                                 " 0.50 0.55 0.65 0.70 0.90\n"
                                 " 0.60 0.80 2.00\n"
                                 " 300 200 300 150 100 150 1 0.67 1.00 1 1 1.00\n"
                                 " 0  \n"
                                 " 0  \n"
                                 " 0  \n"
                                 " 0  \n"
                                 " 0.150000 2.000000 1.000000\n"
                                 " 1.300000 \n";

// Every byte is filled with 0x5A first, so any field the default routine leaves unset shows up as
// garbage when compared.
NadEc5Record defaults()
{
    NadEc5Record r;
    memset(&r, 0x5A, sizeof r);
    Nad_Default_Ec5(&r);
    return r;
}

// Field-by-field equality including version and the fields the comparison
// function leaves out.
void expect_same(const NadEc5Record& e, const NadEc5Record& a)
{
    // These fields also cover version, gamma_m_fire and v10_flag, which Nad_Differs_Ec5 skips, so
    // equality here is stricter than the library's comparison.
    EXPECT_EQ(e.na_de, a.na_de);
    EXPECT_EQ(e.version, a.version);
    EXPECT_EQ(e.use_table_na1, a.use_table_na1);
    EXPECT_EQ(e.use_na11, a.use_na11);
    EXPECT_DOUBLE_EQ(e.gamma_m_lvl, a.gamma_m_lvl);
    EXPECT_DOUBLE_EQ(e.gamma_m_particleboard, a.gamma_m_particleboard);
    EXPECT_DOUBLE_EQ(e.gamma_m_hardboard, a.gamma_m_hardboard);
    EXPECT_DOUBLE_EQ(e.gamma_m_mediumboard, a.gamma_m_mediumboard);
    EXPECT_DOUBLE_EQ(e.gamma_m_mdf, a.gamma_m_mdf);
    EXPECT_DOUBLE_EQ(e.gamma_m_softboard, a.gamma_m_softboard);
    EXPECT_DOUBLE_EQ(e.gamma_m_connections, a.gamma_m_connections);
    EXPECT_DOUBLE_EQ(e.gamma_m_nail_plates, a.gamma_m_nail_plates);
    EXPECT_DOUBLE_EQ(e.gamma_m_steel, a.gamma_m_steel);
    EXPECT_DOUBLE_EQ(e.gamma_m_gypsum, a.gamma_m_gypsum);
    EXPECT_EQ(e.use_table_na4, a.use_table_na4);
    EXPECT_EQ(e.use_table_na15, a.use_table_na15);
    EXPECT_EQ(e.threaded_rods_na, a.threaded_rods_na);
    EXPECT_EQ(e.ltb_na, a.ltb_na);
    EXPECT_EQ(e.simplified_fasteners_na, a.simplified_fasteners_na);
    EXPECT_EQ(e.kmod_na1_index_b, a.kmod_na1_index_b);
    EXPECT_EQ(e.v10_flag, a.v10_flag);
    EXPECT_DOUBLE_EQ(e.gamma_m_solid, a.gamma_m_solid);
    EXPECT_DOUBLE_EQ(e.gamma_m_glulam, a.gamma_m_glulam);
    EXPECT_DOUBLE_EQ(e.gamma_m_accidental, a.gamma_m_accidental);
    EXPECT_DOUBLE_EQ(e.gamma_m_fire, a.gamma_m_fire);
    // k_mod is indexed [load-duration class 0..4][service class 0..2].
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(e.k_mod[i][j], a.k_mod[i][j]) << i << "," << j;
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(e.k_def[j], a.k_def[j]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_DOUBLE_EQ(e.deflection_limits[i][j], a.deflection_limits[i][j]) << i << "," << j;
    EXPECT_EQ(e.k_cr_mode, a.k_cr_mode);
    EXPECT_EQ(e.w_net_fin_combination, a.w_net_fin_combination);
    EXPECT_DOUBLE_EQ(e.k_cr_solid, a.k_cr_solid);
    EXPECT_DOUBLE_EQ(e.k_cr_other, a.k_cr_other);
    EXPECT_EQ(e.use_na20, a.use_na20);
    EXPECT_EQ(e.use_na21, a.use_na21);
    EXPECT_EQ(e.use_na816, a.use_na816);
    EXPECT_EQ(e.use_na7, a.use_na7);
    EXPECT_DOUBLE_EQ(e.k_shape_factor, a.k_shape_factor);
    EXPECT_DOUBLE_EQ(e.k_shape_max, a.k_shape_max);
    EXPECT_DOUBLE_EQ(e.ltb_glulam_factor, a.ltb_glulam_factor);
    EXPECT_DOUBLE_EQ(e.gamma_m_clt, a.gamma_m_clt);
}

// A positioned value of 1 reads from the stream's current position; 0 is the search mode exercised
// further down. The 0x5A fill shows that the reader sets every field itself: empty input yields
// exactly the defaults.
NadEc5Record read_body(const std::string& body, int positioned = 1)
{
    NadEc5Record r;
    memset(&r, 0x5A, sizeof r);
    FILE* f = stream_of(body);
    Nad_Read_Ec5(f, &r, positioned);
    fclose(f);
    return r;
}

// The default record must write exactly kDefaultBody and read back equal both field by field and
// by Nad_Differs_Ec5. The German-locale run checks that the decimal point is written and parsed
// the same way under a decimal-comma locale.
void default_round_trip()
{
    NadEc5Record d = defaults();
    FILE* f = tmpfile();
    ASSERT_TRUE(f);
    Nad_Write_Ec5(f, &d);
    EXPECT_EQ(std::string(kDefaultBody), contents(f));

    rewind(f);
    NadEc5Record back;
    memset(&back, 0x5A, sizeof back);
    Nad_Read_Ec5(f, &back, 1);
    fclose(f);
    expect_same(d, back);
    EXPECT_EQ(0, Nad_Differs_Ec5(&d, &back));
}

} // namespace

TEST(NadEc5, DefaultsAreTheRecommendedValues)
{
    NadEc5Record d = defaults();
    EXPECT_EQ(0, d.na_de);
    EXPECT_EQ(17, d.version);
    EXPECT_DOUBLE_EQ(1.3, d.gamma_m_solid);
    EXPECT_DOUBLE_EQ(1.3, d.gamma_m_glulam);
    EXPECT_DOUBLE_EQ(1.2, d.gamma_m_lvl);
    EXPECT_DOUBLE_EQ(1.25, d.gamma_m_nail_plates);
    EXPECT_DOUBLE_EQ(1.0, d.gamma_m_accidental);
    // EN 1995-1-1 Table 3.1, solid timber, by load-duration class and service class
    const double kmod[5][3] = {{0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(kmod[i][j], d.k_mod[i][j]);
    // Table 3.2, solid timber
    EXPECT_DOUBLE_EQ(0.6, d.k_def[0]);
    EXPECT_DOUBLE_EQ(0.8, d.k_def[1]);
    EXPECT_DOUBLE_EQ(2.0, d.k_def[2]);
    EXPECT_DOUBLE_EQ(0.67, d.k_cr_solid);
    EXPECT_EQ(1, d.v10_flag);
    // A null record is not filled, and null is returned.
    EXPECT_EQ(nullptr, Nad_Default_Ec5(nullptr));
}

TEST(NadEc5, DefaultBodyIsWrittenByteForByteAndReadsBackEqual) { default_round_trip(); }

TEST(NadEc5, DefaultBodyRoundTripUnderGermanLocale) { nadtest::under_german_locale(default_round_trip); }

// ---------------------------------------------------------------------------
// Older layouts: a body per version and the record the reader must derive.

namespace {

// The values are all distinct, so a value read into the wrong slot shows up in the expected
// record. The "discarded" and "skipped" slots are read but land in no field.
const char* const kV0to6Tail =        // the groups of layouts 1 to 6, behind version and flag
    " 1\n"                            // use_table_na1
    " 1 0.5 0.5 0.8\n"                // discarded slots
    " 1\n"                            // use_na11
    " 1.4 1.45 1.21 1.31 1.32 1.33\n" // two skipped, lvl, particle, hard, medium
    " 1.34 1.35 1.36 1.26 1.1\n"      // mdf, soft, connections, nail plates, skipped
    " 1.37 1.38\n"                    // steel, gypsum
    " 1\n"                            // NA.4
    " 1\n"                            // NA.15
    " 1\n"                            // threaded rods
    " 1 1\n";                         // ltb, simplified

// The first line gives kmod_na1_index_b, then gamma_m_solid, gamma_m_glulam and
// gamma_m_accidental. Three k_mod rows follow, one per service class, then the k_def row, then six
// deflection limits.
const char* const kV7Tail = " 1 1.25 1.2 1.05\n"
                            " 0.61 0.71 0.81 0.91 1.11\n"
                            " 0.62 0.72 0.82 0.92 1.12\n"
                            " 0.51 0.56 0.66 0.71 0.91\n"
                            " 0.65 0.85 2.1\n"
                            " 310 210 320 160 110 170\n";

// In order: k_cr_mode, k_cr_solid, k_cr_other, w_net_fin_combination, v10_flag and gamma_m_fire.
const char* const kV8to10Tail = " 2 0.5 0.9 2 0 1.05\n";

const char* const kV11to17Tail = " 1  \n"
                                 " 0  \n"
                                 " 1  \n"
                                 " 0  \n"
                                 " 0.07 1.4 0.9\n"
                                 " 1.31 \n";

// Despite its name, this fills the expected record with the values kV0to6Tail carries rather than
// checking anything.
void expect_v6_values(NadEc5Record& e)
{
    e.use_table_na1 = 1;
    e.use_na11 = 1;
    e.gamma_m_lvl = 1.21;
    e.gamma_m_particleboard = 1.31;
    e.gamma_m_hardboard = 1.32;
    e.gamma_m_mediumboard = 1.33;
    e.gamma_m_mdf = 1.34;
    e.gamma_m_softboard = 1.35;
    e.gamma_m_connections = 1.36;
    e.gamma_m_nail_plates = 1.26;
    e.gamma_m_steel = 1.37;
    e.gamma_m_gypsum = 1.38;
    e.use_table_na4 = 1;
    e.use_table_na15 = 1;
    e.threaded_rods_na = 1;
    e.ltb_na = 1;
    e.simplified_fasteners_na = 1;
}

void expect_v7_values(NadEc5Record& e)
{
    e.kmod_na1_index_b = 1;
    e.gamma_m_solid = 1.25;
    e.gamma_m_glulam = 1.2;
    e.gamma_m_accidental = 1.05;
    const double km[3][5] = {
        {0.61, 0.71, 0.81, 0.91, 1.11}, {0.62, 0.72, 0.82, 0.92, 1.12}, {0.51, 0.56, 0.66, 0.71, 0.91}};
    // The file lists k_mod by service class, but the record indexes by class first, so the rows
    // are transposed; for example, 0.62 goes to k_mod[0][1].
    for (int sc = 0; sc < 3; ++sc)
        for (int c = 0; c < 5; ++c) e.k_mod[c][sc] = km[sc][c];
    e.k_def[0] = 0.65;
    e.k_def[1] = 0.85;
    e.k_def[2] = 2.1;
    e.deflection_limits[0][0] = 310;
    e.deflection_limits[1][0] = 210;
    e.deflection_limits[2][0] = 320;
    e.deflection_limits[0][1] = 160;
    e.deflection_limits[1][1] = 110;
    e.deflection_limits[2][1] = 170;
}

void expect_v10_values(NadEc5Record& e)
{
    e.k_cr_mode = 2;
    e.k_cr_solid = 0.5;
    e.k_cr_other = 0.9;
    e.w_net_fin_combination = 2;
    e.v10_flag = 0;
    e.gamma_m_fire = 1.05;
}

// The layouts built here up to version 10 carry no NA switches or shape factors, so the reader
// derives them from na_de: with the German flag the switches are 1 and the factors 0.05 and 1.3,
// otherwise 0, 0.15 and 2.0.
void expect_derived(NadEc5Record& e, int na_de)
{
    e.use_na21 = e.use_na20 = e.use_na816 = e.use_na7 = na_de ? 1 : 0;
    e.k_shape_factor = na_de ? 0.05 : 0.15;
    e.k_shape_max = na_de ? 1.3 : 2.0;
}

struct OldLayout {
    const char* name;
    std::string body;
    NadEc5Record expected;
};

// Builds cases for layouts 0, 6, 7 and 10 under both values of the flag, then layout 17 and a
// layout 18 body.
std::vector<OldLayout> old_layouts()
{
    std::vector<OldLayout> v;
    for (int na = 0; na <= 1; ++na) {
        const std::string flag = na ? " 1\n" : " 0\n";
        {
            NadEc5Record e = defaults();
            e.version = 0;
            e.na_de = na;
            expect_derived(e, na);
            // In layout 0 only the version and the flag count; the 1.5 lands in no compared field,
            // so the result is the defaults plus the derived fields.
            v.push_back({na ? "v0 na_de 1" : "v0 na_de 0", " 0\n" + flag + " 1.5\n", e});
        }
        {
            NadEc5Record e = defaults();
            e.version = 6;
            e.na_de = na;
            expect_v6_values(e); // the solid/glulam slots of line 6 stay unused
            expect_derived(e, na);
            v.push_back({na ? "v6 na_de 1" : "v6 na_de 0", " 6\n" + flag + kV0to6Tail, e});
        }
        {
            NadEc5Record e = defaults();
            e.version = 7;
            e.na_de = na;
            expect_v6_values(e);
            expect_v7_values(e);
            expect_derived(e, na);
            v.push_back({na ? "v7 na_de 1" : "v7 na_de 0", " 7\n" + flag + kV0to6Tail + kV7Tail, e});
        }
        {
            NadEc5Record e = defaults();
            e.version = 10;
            e.na_de = na;
            expect_v6_values(e);
            expect_v7_values(e);
            expect_v10_values(e);
            expect_derived(e, na);
            v.push_back({na ? "v10 na_de 1" : "v10 na_de 0", " 10\n" + flag + kV0to6Tail + kV7Tail + kV8to10Tail, e});
        }
    }
    NadEc5Record e17 = defaults();
    e17.na_de = 1;
    expect_v6_values(e17);
    expect_v7_values(e17);
    expect_v10_values(e17);
    e17.use_na21 = 1;
    e17.use_na20 = 0;
    e17.use_na816 = 1;
    e17.use_na7 = 0;
    e17.k_shape_factor = 0.07;
    e17.k_shape_max = 1.4;
    e17.ltb_glulam_factor = 0.9;
    e17.gamma_m_clt = 1.31;
    const std::string all = std::string(kV0to6Tail) + kV7Tail + kV8to10Tail + kV11to17Tail;
    // Layout 17 reads the switches and factors from the file instead of deriving them, so use_na20
    // is 0 although na_de is 1.
    v.push_back({"v17", " 17\n 1\n" + all, e17});
    NadEc5Record e18 = e17;
    e18.version = 18;
    // Version 18 is kept as read, while the fields follow layout 17 and the extra line is not
    // taken into the record.
    v.push_back({"v18 read as 17", " 18\n 1\n" + all + " 4.75 0\n", e18});
    return v;
}

} // namespace

TEST(NadEc5, OlderLayoutsGiveTheDerivedFields)
{
    for (const OldLayout& c : old_layouts()) {
        SCOPED_TRACE(c.name);
        expect_same(c.expected, read_body(c.body));
    }
}

TEST(NadEc5, Layout10WithGermanRulesSwitchesNaRulesOn)
{
    const std::string body = std::string(" 10\n 1\n") + kV0to6Tail + kV7Tail + kV8to10Tail;
    // Layout 10 with the German flag derives every NA switch as 1 and the German shape factors.
    // gamma_m_solid comes from the kV7Tail line, not from the unused slots of the older lines.
    NadEc5Record r = read_body(body);
    EXPECT_EQ(10, r.version);
    EXPECT_EQ(1, r.use_na21);
    EXPECT_EQ(1, r.use_na20);
    EXPECT_EQ(1, r.use_na816);
    EXPECT_EQ(1, r.use_na7);
    EXPECT_DOUBLE_EQ(0.05, r.k_shape_factor);
    EXPECT_DOUBLE_EQ(1.3, r.k_shape_max);
    // lines 6 and 7 slots skipped, the values of line 13 taken
    EXPECT_DOUBLE_EQ(1.25, r.gamma_m_solid);
    EXPECT_DOUBLE_EQ(1.05, r.gamma_m_accidental);
}

TEST(NadEc5, NewerLayoutLeavesWhatFollowsUnread)
{
    const std::string all = std::string(kV0to6Tail) + kV7Tail + kV8to10Tail + kV11to17Tail;
    // The extra line of the newer layout stays in the stream for whoever reads next.
    FILE* f = stream_of(" 18\n 0\n" + all + " 4.75 0\n");
    NadEc5Record r;
    Nad_Read_Ec5(f, &r, 1);
    EXPECT_EQ(18, r.version);
    EXPECT_DOUBLE_EQ(1.31, r.gamma_m_clt);
    EXPECT_EQ("4.75 0\n", rest_of(f));
    fclose(f);
}

TEST(NadEc5, OlderLayoutsUnderGermanLocale)
{
    nadtest::under_german_locale([] {
        for (const OldLayout& c : old_layouts()) {
            SCOPED_TRACE(c.name);
            expect_same(c.expected, read_body(c.body));
        }
    });
}

TEST(NadEc5, FailedConversionKeepsWhatWasReadAndSkipsDerivedDefaults)
{
    // Layout 10, German rules, cut inside the k_mod rows of service class 2.
    const std::string body =
        std::string(" 10\n 1\n") + kV0to6Tail + " 1 1.25 1.2 1.05\n 0.61 0.71 0.81 0.91 1.11\n 0.62 0.72 x\n";
    // The conversion fails at "x". Everything read before it is kept, including the two numbers of
    // that row that did convert. The rest stays at the defaults, and although na_de is 1 the
    // derived German values are not applied.
    NadEc5Record r = read_body(body);
    NadEc5Record e = defaults();
    e.version = 10;
    e.na_de = 1;
    expect_v6_values(e);
    e.kmod_na1_index_b = 1;
    e.gamma_m_solid = 1.25;
    e.gamma_m_glulam = 1.2;
    e.gamma_m_accidental = 1.05;
    const double sc1[5] = {0.61, 0.71, 0.81, 0.91, 1.11};
    for (int c = 0; c < 5; ++c) e.k_mod[c][0] = sc1[c];
    // the two numbers of the cut row that did convert are kept
    e.k_mod[0][1] = 0.62;
    e.k_mod[1][1] = 0.72;
    // the NA switches and torsion factors stay at the EC defaults
    expect_same(e, r);
}

TEST(NadEc5, FailedVersionOrFlagLeavesDefaultsWithVersion17)
{
    NadEc5Record d = defaults();
    // An empty body and a flag that does not convert both leave exactly the defaults.
    expect_same(d, read_body(""));
    expect_same(d, read_body(" 10\n x\n"));
    // When the flag line is missing, the version read from the body is not kept either; it stays
    // at the default 17.
    NadEc5Record r = read_body(" 10\n");
    EXPECT_EQ(17, r.version);
}

TEST(NadEc5, NullFileSetsOnlyTheVersion)
{
    NadEc5Record r;
    memset(&r, 0, sizeof r);
    r.gamma_m_solid = 7.0;
    r.version = 17;
    // With no file, only the version changes, to 0; the other fields keep their earlier values.
    Nad_Read_Ec5(nullptr, &r, 1);
    EXPECT_EQ(0, r.version);
    EXPECT_DOUBLE_EQ(7.0, r.gamma_m_solid);
    Nad_Write_Ec5(nullptr, &r); // nothing happens
    FILE* f = stream_of(" 17\n");
    // A null record is ignored, and the stream is closed normally afterwards.
    Nad_Read_Ec5(f, nullptr, 1); // nothing happens
    fclose(f);
}

TEST(NadEc5, SearchModeFindsTheBodyInsideTheCurrentAnnexOnly)
{
    // the old combined file: annexes one after the other
    const std::string text = std::string("#NAD\n\xAE"
                                         "Erste\xAF\n Lastfaktoren\n") +
                             "#NAD\n\xAE"
                             "Zweite\xAF\n EC5 Parameter\n 10\n 1\n" +
                             kV0to6Tail + kV7Tail + kV8to10Tail + "#NAD\n";
    FILE* f = stream_of(text);
    char line[64];
    ASSERT_TRUE(fgets(line, sizeof line, f));
    // Search mode looks only up to the next "#NAD". The first annex holds no EC5 body, so the
    // record gets the defaults and the stream returns to where the search began.
    const long start = ftell(f);
    NadEc5Record r;
    Nad_Read_Ec5(f, &r, 0);
    expect_same(defaults(), r);
    EXPECT_EQ(start, ftell(f));

    // behind the second "#NAD" the block is found
    ASSERT_TRUE(fgets(line, sizeof line, f));
    ASSERT_TRUE(fgets(line, sizeof line, f));
    ASSERT_TRUE(fgets(line, sizeof line, f));
    // Here the body follows its heading inside the current annex and is read as layout 10 with the
    // German flag, including the derived use_na7.
    Nad_Read_Ec5(f, &r, 0);
    EXPECT_EQ(10, r.version);
    EXPECT_EQ(1, r.na_de);
    EXPECT_DOUBLE_EQ(1.36, r.gamma_m_connections);
    EXPECT_EQ(1, r.use_na7);
    fclose(f);
}

// Values with more decimals than the layout's columns show (a γM of 1.255,
// k_mod 0.678, a limit of 250.4) come back exactly; the columns keep their
// layout for the values they fit.
TEST(NadEc5, ValuesWithMoreDecimalsComeBackExactly)
{
    NadEc5Record d = defaults();
    // k_mod[2][1] is class 2 in service class 1, so it appears in the second k_mod row of the body
    // at position 2. That row keeps "0.60" for the other columns and shows "0.678" where it needs
    // more digits.
    d.k_mod[2][1] = 0.678;
    d.deflection_limits[1][1] = 250.4;
    d.gamma_m_solid = 1.255;
    d.gamma_m_glulam = 1.234;
    d.gamma_m_accidental = 1.0 / 3.0;
    d.gamma_m_fire = 1.125;
    d.k_def[0] = 0.605;
    d.k_cr_solid = 0.675;
    d.gamma_m_lvl = 1.2345678;
    d.k_shape_factor = 0.0500001;
    FILE* f = tmpfile();
    Nad_Write_Ec5(f, &d);
    rewind(f);
    NadEc5Record r;
    Nad_Read_Ec5(f, &r, 1);
    rewind(f);
    char text[2048] = {0};
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    EXPECT_EQ(r.k_mod[2][1], 0.678);
    EXPECT_EQ(r.deflection_limits[1][1], 250.4);
    EXPECT_EQ(r.gamma_m_solid, 1.255);
    EXPECT_EQ(r.gamma_m_glulam, 1.234);
    EXPECT_EQ(r.gamma_m_accidental, 1.0 / 3.0);
    EXPECT_EQ(r.gamma_m_fire, 1.125);
    EXPECT_EQ(r.k_def[0], 0.605);
    EXPECT_EQ(r.k_cr_solid, 0.675);
    EXPECT_EQ(r.gamma_m_lvl, 1.2345678);
    EXPECT_EQ(r.k_shape_factor, 0.0500001);
    // Every value with more decimals than its column shows comes back exactly, and the records
    // compare equal.
    EXPECT_EQ(0, Nad_Differs_Ec5(&d, &r));
    // the k_mod row of service class 2 keeps its other columns as they were
    const std::string written(text, n);
    EXPECT_NE(written.find(" 0.60 0.70 0.678 0.90 1.10\n"), std::string::npos) << written;
}

TEST(NadEc5, WrittenFlagOfLine4FollowsTheCrackMode)
{
    NadEc5Record d = defaults();
    d.k_cr_mode = 0;
    FILE* f = tmpfile();
    Nad_Write_Ec5(f, &d);
    const std::string out = contents(f);
    fclose(f);
    EXPECT_NE(std::string::npos, out.find("\n 1 0.670000 0.670000 1.000000\n"));
}

TEST(NadEc5, ComparisonIsExactAndIgnoresOldLayouts)
{
    NadEc5Record a = defaults(), b = defaults();
    EXPECT_EQ(0, Nad_Differs_Ec5(&a, &b));

    // gamma_m_fire, v10_flag and version are not compared, so changing all three still leaves the
    // records equal.
    b.gamma_m_fire = 2.0;
    b.v10_flag = 0;
    b.version = 12;
    EXPECT_EQ(0, Nad_Differs_Ec5(&a, &b));

    // each compared field on its own makes a difference
    struct Change {
        const char* name;
        void (*apply)(NadEc5Record&);
    };
    const Change changes[] = {
        {"na_de", [](NadEc5Record& r) { r.na_de = 1; }},
        {"use_na11", [](NadEc5Record& r) { r.use_na11 = 1; }},
        {"gamma_m_gypsum", [](NadEc5Record& r) { r.gamma_m_gypsum += 1e-9; }},
        {"kmod_na1_index_b", [](NadEc5Record& r) { r.kmod_na1_index_b = 1; }},
        {"gamma_m_accidental", [](NadEc5Record& r) { r.gamma_m_accidental = 1.1; }},
        {"k_mod", [](NadEc5Record& r) { r.k_mod[4][2] = 0.91; }},
        {"k_def", [](NadEc5Record& r) { r.k_def[2] = 2.1; }},
        {"deflection", [](NadEc5Record& r) { r.deflection_limits[2][1] = 151; }},
        {"k_cr_mode", [](NadEc5Record& r) { r.k_cr_mode = 2; }},
        {"w_net_fin", [](NadEc5Record& r) { r.w_net_fin_combination = 2; }},
        {"k_cr_other", [](NadEc5Record& r) { r.k_cr_other = 0.9; }},
        {"use_na20", [](NadEc5Record& r) { r.use_na20 = 1; }},
        {"use_na7", [](NadEc5Record& r) { r.use_na7 = 1; }},
        {"k_shape_max", [](NadEc5Record& r) { r.k_shape_max = 1.3; }},
        {"ltb_glulam_factor", [](NadEc5Record& r) { r.ltb_glulam_factor = 0.9; }},
        {"gamma_m_clt", [](NadEc5Record& r) { r.gamma_m_clt = 1.25; }},
    };
    // Each entry starts from fresh defaults, so only its own change can make the records differ.
    for (const Change& c : changes) {
        NadEc5Record x = defaults();
        c.apply(x);
        EXPECT_EQ(1, Nad_Differs_Ec5(&a, &x)) << c.name;
    }

    // records from layouts below 10 are equal to anything
    NadEc5Record old = defaults(), other = defaults();
    old.version = 9;
    other.version = 9;
    other.gamma_m_solid = 5.0;
    other.na_de = 1;
    other.k_mod[0][0] = 0.1;
    EXPECT_EQ(0, Nad_Differs_Ec5(&old, &other));
    EXPECT_EQ(0, Nad_Differs_Ec5(&a, &other));
}

TEST(NadEc5, CopyKeepsTheDestinationVersion)
{
    NadEc5Record src = defaults();
    src.version = 7;
    src.na_de = 1;
    src.gamma_m_clt = 1.4;
    src.k_mod[1][2] = 0.33;
    src.v10_flag = 0;
    NadEc5Record dst = defaults();
    // The copy takes every field except the version, so dst keeps 17 while gamma_m_clt, k_mod and
    // na_de come from src.
    Nad_Copy_Ec5(&dst, &src);
    EXPECT_EQ(17, dst.version);
    NadEc5Record e = src;
    e.version = 17;
    expect_same(e, dst);
    // A null destination or source is accepted without effect.
    Nad_Copy_Ec5(nullptr, &src);
    Nad_Copy_Ec5(&dst, nullptr);
    EXPECT_EQ(0, Nad_Ec5_Zero());
}
