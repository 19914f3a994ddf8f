// The output list of a position: entry points, head and input section, the
// result pages of the four checks and the summary.
//
// List texts are code page 850. The mark-up and symbol bytes of the list are
// spelled through the macros below so that no hexadecimal escape swallows the
// character after it ("\xCE" "b" is bold, "\xCEb" would be one byte).
#include "app/print.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QPair>

#include "app/nelu52annex.h"
#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "base/kovmem.h"
#include "base/kovnum.h"
#include "base/kovverdict.h"
#include "materials/matfactors.h"
#include "materials/matgamma.h"
#include "materials/matkind.h"
#include "materials/matnames.h"
#include "materials/matvalues.h"
#include "nad/nadec5.h"
#include "nad/nadlist.h"
#include "output/ioliplot.h"
#include "output/ioliwrt.h"
#include "output/olilocale.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovmath.h"
#include "platform/kovnumtext.h"
#include "platform/kovoli.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/olirecords.h"

// Mark-up of the list.
#define M_BOLD OLI_MARK_BOLD
#define M_REG OLI_MARK_REGULAR
#define M_SUB OLI_MARK_SUB
#define M_SUP OLI_MARK_SUP
#define M_HEAD OLI_MARK_HEADING
// Symbol bytes of the list font.
#define S_ALPHA "\xBA"
#define S_BETA "\xBB"
#define S_GAMMA "\xC0"
#define S_LAMBDA "\xC5"
#define S_RHO "\xCB"
#define S_SIGMA "\xCC"
#define S_TAU "\xD6"
#define S_DIAMETER "\x8C"
#define S_ARROW "\x88"
#define S_LE "\xF3"
#define S_GE "\xF2"
#define S_INFINITY "\xEC"
// Letters of code page 850.
#define C_AE "\x84"  // ä
#define C_OE "\x94"  // ö
#define C_UE "\x81"  // ü
#define C_SZ "\xE1"  // ß
#define C_DEG "\xF8" // °
// The multiplication sign of code page 850, ×.
#define C_TIMES "\x9E"

#define U_NMM2 "N/mm" M_SUP "2" M_REG
#define U_MM2 "mm" M_SUP "2" M_REG
#define U_MM3 "mm" M_SUP "3" M_REG
#define U_MM4 "mm" M_SUP "4" M_REG

namespace {

// ---- messages -----------------------------------------------------------------------------

const char kNoList[] = "Die Druckliste kann nicht erzeugt werden!";

// ---- tables ---------------------------------------------------------------------------------

// Columns of one table with one data array per column, all released after the
// table is written.
class Table {
public:
    Table(int allocated, int rows) : allocated_(allocated), rows_(rows), not_computed_((size_t)std::max(rows, 0), false)
    {
        Oli_Alloc_Columns(allocated, &cols_);
        Mem_Check_Pointer(cols_);
    }
    ~Table()
    {
        for (void* p : blocks_) Mem_Free_Tagged(__FILE__, __LINE__, "print", p);
        Mem_Free_Null((void**)&cols_);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Row numbers.
    void zz(const char* group, const char* title, int width) { next(group, title, "ZZ", width, 0); }
    // A number column; returns its array of one value per row.
    double* number(const char* group, const char* title, const char* unit, int width, int decimals, int extreme)
    {
        OliColumn* c = next(group, title, unit, width, decimals);
        double* v = (double*)block((int)sizeof(double));
        for (int i = 0; i < rows_; ++i) v[i] = 0.0;
        c->data = v;
        c->second_mark = extreme;
        return v;
    }
    // A text column of cells of the given size (16 bytes unless told);
    // returns the cells.
    char* text(const char* group, const char* title, int width, int cell = kCell)
    {
        OliColumn* c = next(group, title, "TXT", width, cell);
        char* v = (char*)block(cell);
        std::memset(v, 0, (size_t)std::max(rows_, 1) * (size_t)cell);
        c->data = v;
        return v;
    }
    // The decimals (at least min_decimals) a value of a column needs.
    using Decimals = std::function<int(double value, int min_decimals)>;
    // A column whose decimals grow to what each of its values needs by rule.
    void decimals_by(const double* column, Decimals rule) { rules_.push_back({column, rule}); }
    // A column of utilisations: printed with as many decimals as the verdict
    // of each of its values needs, so that no cell reads on the other side of
    // the limit than the value it shows ("1.00102", not "1.001").
    void judged(const double* column) { decimals_by(column, Kov_Verdict_Decimals); }
    // The row of a combination that could not be worked out: an infinite
    // value of it shows none ("---"), never an infinite utilisation; the
    // other rows keep their values and marks.
    void not_computed(int row)
    {
        if (row >= 0 && row < rows_) not_computed_[(size_t)row] = true;
    }
    // Each row of records that could not be worked out.
    template <class Row> void not_computed(const QVector<Row>& records)
    {
        for (int i = 0; i < records.size(); ++i)
            if (records[i].nicht_berechenbar) not_computed(i);
    }
    // Copies at most cell - 1 bytes of text into cell row.
    static void set_cell(char* cells, int row, const char* text, int cell = kCell)
    {
        char* p = cells + (size_t)row * (size_t)cell;
        std::memset(p, 0, (size_t)cell);
        if (text) std::strncpy(p, text, (size_t)cell - 1);
    }
    void write(FILE* list)
    {
        // A utilisation that is not verified is infinite: the table shows it
        // with its infinity sign, never as a number that could pass.
        for (int k = 0; k < count_; ++k) {
            if (cols_[k].data == nullptr || std::strcmp(cols_[k].kind, "TXT") == 0) continue;
            double* v = (double*)cols_[k].data;
            // A stress whose section value is no number is shown as none.
            for (int i = 0; i < rows_; ++i)
                if (std::isnan(v[i]) || (not_computed_[(size_t)i] && std::isinf(v[i])))
                    v[i] = OLI_NO_VALUE;
                else if (std::isinf(v[i]))
                    v[i] = v[i] > 0.0 ? OLI_INFINITY : OLI_MINUS_INFINITY;
            // Every other value is a number of its cell, 1e100 as any other.
            for (const std::pair<const double*, Decimals>& rule : rules_)
                for (int i = 0; rule.first == v && i < rows_; ++i)
                    if (Oli_Cell_Mark_Of(v[i]) < 0)
                        cols_[k].decimals = std::max(cols_[k].decimals, rule.second(v[i], cols_[k].decimals));
            // A value wider than its column would push the rest of its row
            // under the next column's rule: the column grows to its widest
            // value as the table writer spells it (in exponent form where the
            // fixed one would show more digits than the value holds).
            for (int i = 0; i < rows_; ++i) {
                if (Oli_Cell_Mark_Of(v[i]) >= 0) continue;
                char text[KOV_FORMAT_NUMBER_MAX];
                const int decimals = cols_[k].decimals;
                formatNumber(v[i] * cols_[k].factor, decimals == 0 ? KOV_FORMAT_NO_DECIMALS : 0, 0, 0, decimals, text);
                const int n = (int)std::strlen(text);
                if (n > cols_[k].width) cols_[k].width = n;
            }
        }
        OliTabelle(list, count_, rows_, cols_, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    }
    enum { kCell = 16 };

private:
    OliColumn* next(const char* group, const char* title, const char* kind, int width, int decimals)
    {
        if (count_ >= allocated_) {
            // More columns than allocated would end the program in the table
            // writer; the pages never ask for that.
            Oli_Alloc_Columns(++allocated_, &cols_);
            Mem_Check_Pointer(cols_);
        }
        OliColumn* c = &cols_[count_++];
        if (group) Kov_Snprintf(c->group_heading, sizeof c->group_heading, "%s", group);
        Kov_Snprintf(c->title, sizeof c->title, "%s", title);
        Kov_Snprintf(c->kind, sizeof c->kind, "%s", kind);
        c->width = width;
        c->decimals = decimals;
        c->factor = 1.0;
        return c;
    }
    void* block(int item)
    {
        const int n = std::max(rows_, 1);
        void* p = Mem_Realloc_Tagged(__FILE__, __LINE__, "print", nullptr, n * item);
        Mem_Check_Pointer(p);
        blocks_.push_back(p);
        return p;
    }

    int allocated_;
    int rows_;
    std::vector<bool> not_computed_;
    int count_ = 0;
    OliColumn* cols_ = nullptr;
    std::vector<void*> blocks_;
    std::vector<std::pair<const double*, Decimals>> rules_;
};

// The most decimals a printed number has: beyond them the one rule of printed
// numbers has no digit left to show.
const int kMostDecimals = 15;

// A stored value in the fixed form with at least min_decimals and as many
// more as give it back: the decimals that a table's cell needs for it.
std::string stored_fixed(double value, int min_decimals)
{
    std::string text((size_t)Kov_Format_Round_Trip(value, 'f', min_decimals, nullptr, 0), '\0');
    Kov_Format_Round_Trip(value, 'f', min_decimals, &text[0], text.size() + 1);
    return text;
}

// A value the calculation took as stored (a dimension, an angle) or a size
// that a reason names: spelled as the window, a run without window and every
// reason spell it, as it is where that is short ("140", "140.4",
// "9007199254740992") and in exponent form with the digits that give it back
// where it is not ("1e+300", never its 301 digits of binary expansion), so
// that the list never states another number than the one computed with. In
// the fixed form with at least min_decimals ("45.0").
std::string stored_number(double value, int min_decimals)
{
    std::string text = Nelu52_Number_Text(value).toStdString();
    if (text.find_first_of("en") != std::string::npos || min_decimals <= 0) return text;
    const size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : (int)(text.size() - point - 1);
    if (decimals < min_decimals)
        text += (point == std::string::npos ? "." : "") + std::string(min_decimals - decimals, '0');
    return text;
}

// A value of a page's lines that the calculation worked out (a section
// value, a slenderness, a length) as a table's cell shows it with the given
// decimals: fixed as long as that shows the value's digits, a larger one in
// exponent form with the digits that give it back ("3.701137890926361e+155",
// never 156 digits of which all after the 15th are zeros). One that is no
// number (a section value beyond the range of numbers) shows none.
std::string fixed_or_none(double value, int decimals)
{
    if (!std::isfinite(value)) return "---";
    std::string text((size_t)Kov_Format_Shown(value, decimals, nullptr, 0), '\0');
    Kov_Format_Shown(value, decimals, &text[0], text.size() + 1);
    return text;
}

// Whether a cell with the given decimals shows a stored value as it is: the
// number its text (in whichever form the table writer takes) reads as.
bool shows_stored(double value, int decimals) { return Kov_Shown_Gives_Back(value, decimals) != 0; }

// The decimals of a stored value as stored_number prints it.
int stored_decimals(double value, int min_decimals)
{
    if (!std::isfinite(value)) return min_decimals;
    const std::string text = stored_fixed(value, min_decimals);
    const size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : (int)(text.size() - point - 1);
    // A value that even the most decimals do not give back (a k_mod one step
    // above 0.001) would read as its neighbour with a tail of zeros: its cell
    // keeps the column's decimals, and beyond_table_note names it as stored.
    if (decimals > std::max(min_decimals, kMostDecimals) || !shows_stored(value, decimals)) return min_decimals;
    return std::max(decimals, min_decimals);
}

// The decimals (at least min_decimals) with which a negative value keeps its
// sign in a cell of width characters: a tension of 0.001 kN is "-0.001",
// never a "0.00" (a result that shows only zeros carries no minus) beside the
// statement that it is one. A value whose sign needs more decimals than the
// cell holds ("-0.000000000001" in a column of 7) keeps min_decimals, shows
// only zeros without a sign, and beyond_table_note names it; so does a value
// that even the most decimals show as zero.
int signed_decimals(double value, int min_decimals, int width)
{
    if (!(value < 0.0)) return min_decimals;
    for (int n = std::max(min_decimals, 0); n <= kMostDecimals; ++n) {
        if (Round_To_Decimals(value, n) == 0.0) continue;
        char text[64];
        return n == min_decimals || Kov_Format_Fixed(value, n, text, sizeof text) <= width ? n : min_decimals;
    }
    return min_decimals;
}

// The rule of a column of signed values width characters wide.
Table::Decimals signed_within(int width)
{
    return [width](double value, int min_decimals) { return signed_decimals(value, min_decimals, width); };
}

// Whether a cell with the given decimals shows a value's sign.
bool shows_sign(double value, int decimals) { return !(value < 0.0) || Round_To_Decimals(value, decimals) != 0.0; }

// A stored value as beyond_table_note names it: with as many digits as give
// it back ("0.0010000000000000002").
std::string stored_digits(double value, int)
{
    char text[64];
    Kov_Format_Round_Trip(value, 'g', 3, text, sizeof text);
    return text;
}

// A stored force in tension as beyond_table_note names it: in the table's
// unit, as stored ("-0.00001", "-0.00012345678901234", never the "-0.0001"
// that would only show its minus), never with digits of its way through
// another unit ("-1.0000000000000002e-12"). Fixed where the first digit lies
// within the decimals a cell can have; a tension that no fixed decimals tell
// from zero (-1e-300 kN) is named with the digits that give it back.
std::string signed_digits(double value, int min_decimals)
{
    const int decimals = signed_decimals(value, min_decimals, INT_MAX);
    if (!shows_sign(value, decimals)) return stored_digits(value, min_decimals);
    return stored_fixed(value, decimals);
}

// The values of a column that its cells, with the decimals its rule gives the
// column, cannot show as what they are: each is named below the table as
// `named` writes it, "k_mod der Lastkombination Nr. 2 = 0.0010000000000000002",
// "N_d der Lastkombination Nr. 1 = -0.00001 kN".
void beyond_table_note(FILE* list, const std::string& name, const char* unit, const std::vector<double>& values,
                       int min_decimals, const Table::Decimals& rule, bool (*shown)(double, int),
                       std::string (*named)(double, int))
{
    int decimals = min_decimals;
    for (double v : values)
        if (std::isfinite(v)) decimals = std::max(decimals, rule(v, min_decimals));
    for (size_t i = 0; i < values.size(); ++i) {
        if (!std::isfinite(values[i]) || shown(values[i], decimals)) continue;
        const std::string text = named(values[i], min_decimals);
        Oli_Text(list, "%s Nr. %d = %s%s%s (mehr Stellen, als die Tabelle zeigt)", name.c_str(), (int)i + 1,
                 text.c_str(), *unit ? " " : "", unit);
    }
}

// The fore-wood length that the list recommends at least.
constexpr double kRecommendedForeWood = 200.0;

// Whether a fore-wood length falls short of the recommended one. Away from it
// the value decides; within a hair of it the decimal form that every printed
// digit comes from (15 significant digits) does, so that a length no printed
// text can tell from 200 mm is not called shorter.
bool fore_wood_short(double lv)
{
    if (std::isnan(lv) || std::fabs(lv - kRecommendedForeWood) > 1e-9) return lv < kRecommendedForeWood;
    return Round_To_Decimals(lv, 12) < kRecommendedForeWood;
}

// The decimals (at least min_decimals) with which a fore-wood length reads on
// the same side of the recommended length as the value: 199.79 is "199.8",
// never a "200" beside the note that it is shorter.
int fore_wood_decimals(double lv, int min_decimals)
{
    int n = std::max(min_decimals, 0);
    if (!std::isfinite(lv)) return n;
    const bool short_of = fore_wood_short(lv);
    for (; n < kMostDecimals; ++n)
        if ((Round_To_Decimals(lv, n) < kRecommendedForeWood) == short_of) return n;
    return n;
}

// A column that each edge of the sill has on the sill's pages: heading, unit
// and decimals (width 6), its value at the left and at the right edge,
// whether it holds utilisations (printed as their verdict needs), and whether
// the table marks the extreme value of its left and of its right column.
template <class Row> struct EdgeColumn {
    const char* title;
    const char* unit;
    int decimals;
    double Row::*left;
    double Row::*right;
    bool judged;
    int extreme_left;
    int extreme_right;
};

// The columns of the sill's two edges, first those of the left edge under
// "linker Rand", then those of the right one under "rechter Rand" (each
// edge's further columns under "="), and the combination's utilisation u,
// each filled with its value of every row.
template <class Row> void edge_columns(Table& t, const QVector<Row>& rows, const std::vector<EdgeColumn<Row>>& edge)
{
    for (const bool left : {true, false}) {
        const char* group = left ? "linker Rand" : "rechter Rand";
        for (const EdgeColumn<Row>& c : edge) {
            double* v = t.number(group, c.title, c.unit, 6, c.decimals, left ? c.extreme_left : c.extreme_right);
            if (c.judged) t.judged(v);
            const double Row::*value = left ? c.left : c.right;
            for (int i = 0; i < rows.size(); ++i) v[i] = rows[i].*value;
            group = "=";
        }
    }
    double* u = t.number(" ", "u", "-", 6, 3, 1);
    t.judged(u);
    for (int i = 0; i < rows.size(); ++i) u[i] = rows[i].u;
}

int table_decimals(const NELU52_DATA& d) { return std::min(std::max(d.nk_zov, 0), 4); }

// The comparison of a finite utilisation with its verdict, true of the
// number as it is printed (by the one rule of every printed number, as the
// table above it prints it): "0.823 <= 1", "1.002 > 1". The verdict's limit
// lies a rounding step above 1, so 1.0008 (met) and 1.0012 (not met) would
// both print as "1.001": there the number is compared with the limit itself
// and printed with as many decimals as make that comparison true ("1.001 <=
// 1.001", "1.0012 > 1.001"); no printed number then carries both verdicts.
std::string verdict_comparison(double u)
{
    const bool met = nelu52_passes(u);
    char num[48];
    Kov_Snprintf(num, sizeof num, "%s", fixed_or_none(u, 3).c_str());
    const double shown = Round_To_Decimals(u, 3);
    if (met && shown <= 1.0) return std::string(num) + " " S_LE " 1";
    if (!met && !nelu52_passes(shown)) return std::string(num) + " > 1";
    Kov_Verdict_Number(u, 3, num, sizeof num);
    char limit[16];
    Kov_Format_Fixed(NELU52_VERDICT_LIMIT, 3, limit, sizeof limit);
    return std::string(num) + (met ? " " S_LE " " : " > ") + limit;
}

// The verdict line of a page: fulfilled up to the threshold. A check whose
// largest utilisation is left open by a combination that could not be worked
// out (open) has none: its reason stands above.
void verdict_line(FILE* list, double u, bool open)
{
    if (open)
        Oli_Text(list, "u" M_SUB "max" M_REG " nicht berechenbar " S_ARROW " %s", oli_nicht_erfuellt());
    else if (std::isinf(u))
        Oli_Text(list, "u" M_SUB "max" M_REG " = " S_INFINITY " > 1 " S_ARROW " %s", oli_nicht_erfuellt());
    else
        Oli_Text(list, "u" M_SUB "max" M_REG " = %s " S_ARROW " %s", verdict_comparison(u).c_str(),
                 nelu52_passes(u) ? oli_ok() : oli_nicht_ok());
}

// ---- materials -------------------------------------------------------------------------------

struct MemberValues {
    double rho = 0.0;
    double f_m = 0.0, f_t = 0.0, f_c = 0.0, f_v = 0.0, f_c90 = 0.0;
    double k_h = 1.0;
};

// Values of a member for the list. The size factor is computed into a copy, so
// the list leaves the data object as the calculation left it.
MemberValues member_values(int kind, int grade, double b, double h, int with_kh, double kh)
{
    MemberValues v;
    v.k_h = kh;
    Mat_Rho_k(kind, grade, 0.0, &v.rho, nullptr);
    Mat_Strengths(kind, grade, 1, 6, b, h, &v.f_m, &v.f_t, &v.f_c, &v.f_v, &v.f_c90, with_kh ? &v.k_h : nullptr);
    v.f_m *= 0.001;
    v.f_t *= 0.001;
    v.f_c *= 0.001;
    v.f_v *= 0.001;
    v.f_c90 *= 0.001;
    return v;
}

} // namespace

std::string print_strength_text(double value, double table)
{
    // Rounded by the one rule of every printed number: 24.005 is "24.01".
    char text[96];
    if (value != table)
        Kov_Snprintf(text, sizeof text, "%.2f " U_NMM2 " (%.2f " C_TIMES " k" M_SUB "h" M_REG ")", value, table);
    else
        Kov_Snprintf(text, sizeof text, "%.2f " U_NMM2, value);
    return text;
}

namespace {

// One member's material: its kind, grade, depth h and size factor switch
// with the factor last applied.
struct Member {
    int kind, grade;
    double h;
    int with_kh;
    double kh;
};

// Whether two members have the same values for the list.
bool same_values(const MemberValues& a, const MemberValues& b)
{
    return a.rho == b.rho && a.f_m == b.f_m && a.f_t == b.f_t && a.f_c == b.f_c && a.f_v == b.f_v && a.f_c90 == b.f_c90;
}

void material_block(FILE* list, const char* lead, const Member& m, double b, const char* nkl)
{
    const int kind = m.kind, grade = m.grade;
    const double h = m.h;
    const MemberValues v = member_values(kind, grade, b, h, m.with_kh, m.kh);
    // The grade table's own values, to which the size factor k_h applies.
    const MemberValues table = member_values(kind, grade, b, h, 0, 1.0);
    Oli_Text(list, "%s %s" M_BOLD ", " S_RHO M_SUB "k" M_REG " = %.0lf kg/m" M_SUP "3" M_REG ", %s", lead,
             Mat_Name(kind, grade), v.rho, nkl);
    // Every value that k_h raised is named with it (EN 1995-1-1, 3.2 (3) and
    // 3.3 (3): bending and tension strength).
    std::string raised;
    if (v.f_m != table.f_m) raised = "f" M_SUB "m,k" M_REG;
    if (v.f_t != table.f_t) raised += (raised.empty() ? "" : " und ") + std::string("f" M_SUB "t,k" M_REG);
    const std::string bending_tension = "f" M_SUB "m,k" M_REG " = " + print_strength_text(v.f_m, table.f_m) +
                                        ", f" M_SUB "t,k" M_REG " = " + print_strength_text(v.f_t, table.f_t);
    const std::string others = "f" M_SUB "c,k" M_REG " = " + print_strength_text(v.f_c, table.f_c) +
                               ", f" M_SUB "v,k" M_REG " = " + print_strength_text(v.f_v, table.f_v) +
                               ", f" M_SUB "c90,k" M_REG " = " + print_strength_text(v.f_c90, table.f_c90);
    // The table values beside the raised ones make the line longer than the
    // page is wide: then the other strengths go on a line of their own.
    if (raised.empty()) {
        Oli_Text(list, "%s, %s", bending_tension.c_str(), others.c_str());
        return;
    }
    Oli_Text(list, "%s,", bending_tension.c_str());
    Oli_Text(list, "%s", others.c_str());
    Oli_Text(list,
             "%s mit k" M_SUB "h" M_REG " = %.3lf erh" C_OE "ht (in Klammern der Tabellenwert der Festigkeitsklasse)",
             raised.c_str(), v.k_h);
}

// Text of a Qt string in code page 850, into a caller's string.
std::string cp850_of(const QString& s)
{
    char* p = qstring_to_cp850(s);
    std::string out = p ? p : "";
    std::free(p);
    return out;
}

// The name of a check as the list prints it: its page's heading and its name
// in the summary.
std::string check_title(int check) { return cp850_of(QString::fromUtf8(NELU52_CHECKS[check].name)); }

// A text that stands for itself (a name, a title, the fixing text), as the
// list prints it: a character it would print as another sign is "?".
std::string user_text(const QString& s) { return cp850_of(nelu52_list_printable(s)); }
// The same of a text in code page 850 (the annex's name as its file holds it).
std::string user_text(const char* cp850) { return user_text(qstring_from_cp850(cp850)); }

// A text of the input that holds characters the list cannot print as they
// are (code page 850 lacks "€" and an en dash, which an older input file may
// hold; "·" and "©" have bytes that the list reads as signs of its font; it
// shows nothing for DEL, another control character or the soft hyphen)
// prints each as "?": the list says where, and names each so that a reader
// knows it. kept says where
// they stay as they are.
void lacking_note(FILE* list, const QString& text, const std::string& where,
                  const char* kept = "im Fenster und in der Eingabedatei")
{
    const std::string lacking = nelu52_list_misprinted(text);
    if (lacking.empty()) return;
    // Wrapped: the note is longer than the page is wide.
    Oli_Text_Wrapped(list,
                     ("Hinweis: " + where + " enth" C_AE "lt Zeichen, die die Druckliste nicht darstellen kann (" +
                      lacking + "); sie stehen hier als \"?\", " + kept + " bleiben sie erhalten.")
                         .c_str());
}

// A step depth the joint does not allow (deeper than its limit, or a heel
// not deeper than its front step), in the list's words. The short form
// stands in the summary, beside the window's and the batch line's words; the
// page adds the rule the limit comes from.
std::string step_depth_text(const NELU52_DATA& d, const StepDepthExcess& e, bool page)
{
    // "t_v", "t_v1" or "t_v2" as the window labels the step, with its subscript.
    auto step = [&](int field) {
        const std::string label = cp850_of(Nelu52_Field_Label(Nelu52Field(field), d.typ));
        return "t" M_SUB + label.substr(label.find('_') + 1) + M_REG;
    };
    const std::string name = step(e.field);
    const std::string depth = cp850_of(Nelu52_Number_Text(e.depth));
    const std::string limit = cp850_of(Nelu52_Number_Text(e.limit));
    char text[320];
    if (e.heel_not_deeper) {
        const std::string heel = name + " = " + depth + " mm " S_LE " " + step(NELU52_F_TV1) + " = " +
                                 cp850_of(Nelu52_Number_Text(e.front)) +
                                 " mm: " + cp850_of(QString::fromUtf8(NELU52_HEEL_NOT_DEEPER));
        if (!page) return heel;
        return "Einschnitttiefe " + heel +
               " statt darunter durch volles Holz (eine Folge der Geometrie, nicht aus DIN EN 1995-1-1 oder ihrem "
               "Nationalen Anhang): "
               "Versatz nicht nachgewiesen";
    }
    if (!page)
        Kov_Snprintf(text, sizeof text, "%s = %s mm > max. %s mm (%s)", name.c_str(), depth.c_str(), limit.c_str(),
                     e.by_strut ? "h" M_SUB "D" M_REG " cos " S_GAMMA : "NCI NA.12.1");
    else if (e.by_strut)
        Kov_Snprintf(text, sizeof text,
                     "Einschnitttiefe %s = %s mm > max. %s mm = h" M_SUB "D" M_REG " cos " S_GAMMA
                     " der Strebe: Versatz nicht nachgewiesen",
                     name.c_str(), depth.c_str(), limit.c_str());
    else
        Kov_Snprintf(text, sizeof text,
                     "Einschnitttiefe %s = %s mm > max. %s mm nach DIN EN 1995-1-1/NA, NCI NA.12.1 (h" M_SUB "G" M_REG
                     "/4 bis " S_GAMMA " = 50" C_DEG ", h" M_SUB "G" M_REG "/6 ab " S_GAMMA " = 60" C_DEG
                     "): Versatz nicht nachgewiesen",
                     name.c_str(), depth.c_str(), limit.c_str());
    return text;
}

// A text in the words of the window and of a run without window as the list
// writes it: the step depths with their subscripts, "≥" as the list's sign,
// the rest in code page 850.
std::string list_words(const QString& text)
{
    static const struct {
        const char* word; // UTF-8
        const char* list;
    } marks[] = {{"t_v1", "t" M_SUB "v1" M_REG},
                 {"t_v2", "t" M_SUB "v2" M_REG},
                 {"≥", S_GE},
                 {"λ", S_LAMBDA},
                 {"σ", S_SIGMA},
                 {"τ", S_TAU}};
    std::string out;
    QString rest = text;
    for (;;) {
        int at = rest.size(), length = 0;
        const char* mark = nullptr;
        for (const auto& m : marks) {
            const QString word = QString::fromUtf8(m.word);
            const int i = rest.indexOf(word);
            if (i >= 0 && i < at) {
                at = i;
                length = word.size();
                mark = m.list;
            }
        }
        out += cp850_of(rest.left(at));
        if (!mark) return out;
        out += mark;
        rest = rest.mid(at + length);
    }
}

// The carpenters' rule of the double step joint (no annex states it), with
// its reason: a heel at least 10 mm deeper than its front step, so that the
// shear planes of the two steps do not fall together. Empty where the joint
// keeps it, the depths compared as the list states them.
std::string heel_advice(const NELU52_DATA& d)
{
    if (!Nelu52_Heel_Below_Rule(d)) return std::string();
    return list_words(QStringLiteral("t_v2 = ") + Nelu52_Number_Text(d.balken_tv2) + QStringLiteral(" mm, t_v1 = ") +
                      Nelu52_Number_Text(d.balken_tv1) + QStringLiteral(" mm: ") +
                      QString::fromUtf8(NELU52_HEEL_ADVICE));
}

// Whether the joint's heel is not deeper than its front step: its shear
// plane is not there, so neither are its fore-wood lengths.
bool heel_not_deeper(const NELU52_DATA& d)
{
    for (const StepDepthExcess& e : d.tv_zu_tief)
        if (e.heel_not_deeper) return true;
    return false;
}

// Where the table's k_mod comes from: EN 1995-1-1 Table 3.1, whatever annex
// is active (the annex's own k_mod table is read by no check), the mean of
// short-term and instantaneous for "kurz/sehr kurz" where the annex takes
// Table NA.1 (b), and the user's value for "frei".
void kmod_source_line(const NELU52_DATA& d, FILE* list)
{
    bool mean = false, free = false;
    for (const LoadCase& lc : d.lasten) {
        mean = mean || (lc.kled == KLED_KURZ_SEHR_KURZ && ActiveNadEc5 && ActiveNadEc5->kmod_na1_index_b);
        free = free || lc.kled == KLED_FREI;
    }
    std::string text = "k" M_SUB "mod" M_REG " nach DIN EN 1995-1-1, Tab. 3.1";
    if (mean) text += ", bei KLED kurz/sehr kurz der Mittelwert aus kurz und sehr kurz (DIN EN 1995-1-1/NA, Tab. NA.1)";
    if (free) text += ", bei KLED frei wie eingegeben";
    Oli_Text(list, "%s", text.c_str());
}

} // namespace

// ---- verdict and colour texts ---------------------------------------------------------------------

const char* oli_gruen()
{
    static char buf[40];
    Kov_Snprintf(buf, sizeof buf, "\xCE{C %d 0 160 0}", 1);
    return buf;
}

const char* oli_rot()
{
    static char buf[40];
    Kov_Snprintf(buf, sizeof buf, "\xCE{C %d 230 0 0}", 1);
    return buf;
}

const char* oli_farbe_aus()
{
    static char buf[40];
    Kov_Snprintf(buf, sizeof buf, "\xCE{C %d}", 768);
    return buf;
}

const char* oli_ok()
{
    static char buf[100];
    Kov_Snprintf(buf, sizeof buf, "%s" M_HEAD "ok.", oli_gruen());
    std::strncat(buf, oli_farbe_aus(), sizeof buf - std::strlen(buf) - 1);
    return buf;
}

const char* oli_nicht_ok()
{
    static char buf[100];
    Kov_Snprintf(buf, sizeof buf, "%s" M_HEAD "nicht ok. !!", oli_rot());
    std::strncat(buf, oli_farbe_aus(), sizeof buf - std::strlen(buf) - 1);
    return buf;
}

const char* oli_erfuellt()
{
    static char buf[100];
    char green[40];
    Kov_Snprintf(green, sizeof green, "%s", oli_gruen());
    Kov_Snprintf(buf, sizeof buf, "%sNachweis erf" C_UE "llt%s", green, oli_farbe_aus());
    return buf;
}

const char* oli_nicht_erfuellt()
{
    static char buf[100];
    char red[40];
    Kov_Snprintf(red, sizeof red, "%s", oli_rot());
    Kov_Snprintf(buf, sizeof buf, "%sNachweis nicht erf" C_UE "llt !!%s", red, oli_farbe_aus());
    return buf;
}

// The rules the step joint is checked by, for the list's headings: the
// German annex (named as annex) only while its values are in use. Under the
// EC recommended values (chosen, or because the file of the position's annex
// could not be used) or a user's annex, a heading that named the German annex
// would claim values that were not used. The line feed is where the heading
// breaks when it does not fit one line: before the annex's quoted name (which
// then stands whole on the second line) or before the standard's name.
static std::string joint_rules(const char* annex)
{
    switch (Nelu52_Annex_Values()) {
        case NELU52_ANNEX_GERMAN: return std::string(annex) + ", NCI NA.12.1";
        case NELU52_ANNEX_USER:
            // The quotes hold the annex's own name; the mark of a user's annex follows them.
            return "NCI NA.12.1 mit den Werten des Anwendungsdokuments\n\"" + user_text(Nad_Get_Active_Name()) +
                   "\" (benutzerdefiniert)";
        default: return "NCI NA.12.1 mit den EC-Empfehlungswerten\nder DIN EN 1995-1-1";
    }
}

// The annex whose values the list's results use, once under the input data's
// heading. When the file of the position's annex could not be used, the note
// that says so names the annex instead.
static void annex_line(FILE* list)
{
    if (*Nad_Unused_File()) return;
    switch (Nelu52_Annex_Values()) {
        case NELU52_ANNEX_GERMAN:
            Oli_Text(list, "Nationaler Anhang: %s (DIN EN 1995-1-1/NA:2013-08)",
                     user_text(Nelu52_Annex_Name()).c_str());
            break;
        case NELU52_ANNEX_USER: Oli_Text(list, "Nationaler Anhang: %s", user_text(Nelu52_Annex_Name()).c_str()); break;
        default:
            Oli_Text(list, "Nationaler Anhang: %s (EC-Empfehlungswerte der DIN EN 1995-1-1)",
                     user_text(Nelu52_Annex_Name()).c_str());
            break;
    }
    lacking_note(list, qstring_from_cp850(Nelu52_Annex_Name()), "Der Name des Anwendungsdokuments", "in seiner Datei");
}

// ---- head and input section ---------------------------------------------------------------------------

namespace {

// The list's head: its contents record, the position's title and the program's version.
void list_head(FILE* list)
{
    Oli_Graphic_Set_Extended(1);
    OLI_setFlags(list, OLI_FLAGS_NORMAL);
    OLI_setLayout(list, OLI_LAYOUT_LIST);
    Oli_Init_Headings(OLI_LIST_HEADING_LEVELS, OLI_HEADING_STYLE_WIDE, OLI_HEADING_INLINE_NUMBERS);
    File_Printf(list, OLI_REC_CONTENTS "\n");
    File_Printf(list, " %s", user_text(nelu52_titel).c_str());
    File_Printf(list, " \n");
    // A VERSION file that cannot be read now (it may have been readable at
    // the start) leaves the list without the version: said, as at the start.
    std::string version_refused;
    Oli_Version_Line(list, "q8-nlu52", &version_refused);
    if (!version_refused.empty())
        print_note_failure(QString::fromUtf8(NELU52_FILE_REFUSED_TITLE), Nelu52_Version_Refusal(version_refused));
}

// The joint and the rules it is checked by, the annex whose values are used,
// and the note when those are not the position's annex's.
void joint_and_annex(const NELU52_DATA& d, FILE* list)
{
    Oli_Heading(list, 1, "%s", "Eingabedaten");
    lacking_note(list, nelu52_titel, "Der Titel der Position", "im Fenster und in der Titeldatei");
    if (ActiveNadEc5) {
        static const char* const kJoint[] = {"Stirnversatz", "Brustversatz", "Fersenversatz", "Doppelter Versatz"};
        static_assert(sizeof kJoint / sizeof kJoint[0] == JOINT_TYPE_COUNT, "one name per joint type");
        if (nelu52_joint_known(d.typ))
            Oli_Heading(list, 2, "%s gem" C_AE C_SZ " %s", kJoint[d.typ],
                        joint_rules("DIN EN 1995-1-1/NA:2013-08").c_str());
        annex_line(list);
    }
    // Results under other values than the position's annex are never
    // presented without saying so.
    // Its quotes of what stands in a file drawn straight (the list's code
    // page has no German ones); a character of a file or a name that the
    // list cannot draw is "?", and the note after it names each.
    const QString annex_note = QString::fromStdString(Kov_Utf8_Straight_Quotes(Nelu52_Annex_Note().toStdString()));
    if (annex_note.isEmpty()) return;
    for (const QString& line : annex_note.split(QLatin1Char('\n'))) {
        // A line longer than a text line holds (the reason why an annex
        // file cannot be used names the file) is broken at blanks.
        const std::string bold = M_BOLD + user_text(line) + M_REG;
        if (bold.size() <= OLI_TEXT_MAX)
            Oli_Text(list, "%s", bold.c_str());
        else
            Oli_Text_Wrapped(list, bold.c_str());
    }
    // Its line breaks are the note's, not characters of a file.
    lacking_note(list, QString(annex_note).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 "Der Hinweis zum Anwendungsdokument", "in den Dateien der Position und des Anhangs");
}

// The members' materials: one block where strut and sill have alike values.
void material_lines(const NELU52_DATA& d, FILE* list)
{
    const char* nkl = "undefiniert";
    if (d.nkl == 1)
        nkl = "NKL 1";
    else if (d.nkl == 2)
        nkl = "NKL 2";
    else if (d.nkl == 3)
        nkl = "NKL 3";

    // The strut of the sill's timber has the sill's strengths only where the
    // size factor leaves them alike: a strut of another depth may be raised
    // by another k_h (or by one where the sill has none), and every value of
    // the tables must follow from a printed characteristic value. Then the
    // two members have their lines each.
    const Member sill{d.holzart_sw, d.holzguete_sw, d.balken_hG, d.mit_kh_sw, d.kh_sw};
    const Member strut = d.st_wie_sw ? Member{d.holzart_sw, d.holzguete_sw, d.balken_hD, d.mit_kh_sw, d.kh_st}
                                     : Member{d.holzart_st, d.holzguete_st, d.balken_hD, d.mit_kh_st, d.kh_st};
    if (d.st_wie_sw &&
        same_values(member_values(sill.kind, sill.grade, d.balken_b, sill.h, sill.with_kh, sill.kh),
                    member_values(strut.kind, strut.grade, d.balken_b, strut.h, strut.with_kh, strut.kh))) {
        material_block(list, "Beide Balken aus", sill, d.balken_b, nkl);
    } else {
        material_block(list, "Schwelle aus", sill, d.balken_b, nkl);
        material_block(list, "Strebe aus", strut, d.balken_b, nkl);
    }
}

// The cross-sections, the angle and the fixing of the joint.
void dimension_lines(const NELU52_DATA& d, FILE* list)
{
    const std::string b = stored_number(d.balken_b, 0);
    Oli_Text(list, "Schwelle " M_BOLD "%s/%s mm" M_REG ", Strebe " M_BOLD "%s/%s mm" M_REG ", " S_GAMMA " = %s " C_DEG,
             b.c_str(), stored_number(d.balken_hG, 0).c_str(), b.c_str(), stored_number(d.balken_hD, 0).c_str(),
             stored_number(d.gamma, 1).c_str());
    if (d.lagesicherung_bolzen) {
        Oli_Text(list, "Lagesicherung mit Bolzen " S_DIAMETER " %s mm", stored_number(d.d_bolzen, 0).c_str());
    } else {
        Oli_Text_Wrapped(list, ("Lagesicherung: " + user_text(d.lagesicherung_text)).c_str());
        lacking_note(list, d.lagesicherung_text, "Der Text der Lagesicherung");
    }
}

// The load combinations with their duration class, k_mod and gamma_M.
void load_table(const NELU52_DATA& d, FILE* list)
{
    Oli_Heading(list, 2, "%s", "Schnittgr" C_OE C_SZ "en");
    kmod_source_line(d, list);
    const int rows = d.lasten.size();
    const int w = table_decimals(d);
    const int kurz = ActiveNadEc5 && ActiveNadEc5->na_de ? 1 : 0;
    Table t(7, rows);
    t.zz(nullptr, "Nr.", 3);
    // The names in full: "LK 2: 1,35 g + ..." and "LK 3: 1,35 g + ..." must
    // stay apart. The column is as wide as the longest name as far as the page
    // allows; a longer name wraps within its cell.
    std::vector<std::string> name_bytes;
    int name_cell = Table::kCell;
    for (const LoadCase& lc : d.lasten) {
        name_bytes.push_back(user_text(lc.name));
        name_cell = std::max(name_cell, (int)name_bytes.back().size() + 1);
    }
    char* names = t.text(nullptr, "Name", name_cell, name_cell);
    double* nd = t.number(nullptr, "N" M_SUB "d" M_REG, "kN", w + 4, w, 0);
    t.decimals_by(nd, signed_within(w + 4));
    char* kled = t.text(nullptr, "KLED", 16);
    double* kmod = t.number(nullptr, "k" M_SUB "mod" M_REG, "-", 6, 3, 0);
    t.decimals_by(kmod, stored_decimals);
    // The annex's partial factor as the checks take it: with the digits it
    // holds (1.30000000000001 of a user's annex), never the 1.30 of another.
    double* gm = t.number(nullptr, S_GAMMA, "-", 6, 2, 0);
    t.decimals_by(gm, stored_decimals);
    for (int i = 0; i < rows; ++i) {
        const LoadCase& lc = d.lasten[i];
        Table::set_cell(names, i, name_bytes[(size_t)i].c_str(), name_cell);
        nd[i] = lc.nd_strebe;
        Table::set_cell(kled, i, cp850_of(NELU52_DATA::kled_text(lc.kled, kurz)).c_str());
        kmod[i] = lc.kmod;
        gm[i] = Mat_Gamma_M(d.holzart_sw, d.holzguete_sw, nelu52_accidental(lc.kled) ? 1 : 0);
    }
    const std::vector<double> gammas(gm, gm + rows);
    t.write(list);
    std::vector<double> forces, kmods;
    for (const LoadCase& lc : d.lasten) {
        forces.push_back(lc.nd_strebe);
        kmods.push_back(lc.kmod);
    }
    beyond_table_note(list, "N" M_SUB "d" M_REG " der Lastkombination", "kN", forces, w, signed_within(w + 4),
                      shows_sign, signed_digits);
    beyond_table_note(list, "k" M_SUB "mod" M_REG " der Lastkombination", "", kmods, 3, stored_decimals, shows_stored,
                      stored_digits);
    beyond_table_note(list, S_GAMMA M_SUB "M" M_REG " der Lastkombination", "", gammas, 2, stored_decimals,
                      shows_stored, stored_digits);
    for (int i = 0; i < rows; ++i)
        lacking_note(list, d.lasten[i].name, "Der Name der Lastkombination Nr. " + std::to_string(i + 1));
}

} // namespace

int print_eingabedaten(NELU52_DATA& d, FILE* list)
{
    OliCLocaleScope numeric_c;

    list_head(list);
    joint_and_annex(d, list);
    Oli_Heading(list, 2, "%s", "Material und Abmessungen");
    material_lines(d, list);
    dimension_lines(d, list);
    Oli_Text(list, " ");

    print_skizze(d, list);
    load_table(d, list);
    return 0;
}

// ---- result pages ------------------------------------------------------------------------------------

namespace {

// The fore-wood length with the recommendation where it falls short, and the
// heel's depth against its front step's.
void versatz_lines(const NELU52_DATA& d, FILE* list)
{
    const double alpha_deg = d.alpha * KOV_RAD_TO_DEG;
    const int lv_decimals = fore_wood_decimals(d.lv_min, 0);
    if (heel_not_deeper(d)) {
        // The fore-wood lengths belong to shear planes that the joint has not.
        Oli_Text(list, "k" M_SUB "cr" M_REG " = %.3lf, " S_ALPHA " = " S_GAMMA "/2 = %.1lf " C_DEG, d.kcr_sw,
                 alpha_deg);
        Oli_Text_Wrapped(list, "Ohne l" M_SUB "v1" M_REG ", l" M_SUB "v2" M_REG ", u" M_SUB "lv" M_REG
                               " und min l" M_SUB "v" M_REG ": die Scherfl" C_AE "che des Fersenversatzes liegt "
                               "nicht unter dem Stirnversatz.");
    } else if (fore_wood_short(d.lv_min))
        Oli_Text(list,
                 "k" M_SUB "cr" M_REG " = %.3lf, " S_ALPHA " = " S_GAMMA "/2 = %.1lf " C_DEG ", min l" M_SUB "v" M_REG
                 " = %s mm (es wird eine Mindestvorholzl" C_AE "nge von 200 mm empfohlen)",
                 d.kcr_sw, alpha_deg, fixed_or_none(d.lv_min, lv_decimals).c_str());
    else
        // No fore-wood length suffices without a usable shear strength: the
        // length is none, never "inf".
        Oli_Text(list,
                 "k" M_SUB "cr" M_REG " = %.3lf, " S_ALPHA " = " S_GAMMA "/2 = %.1lf " C_DEG ", min l" M_SUB "v" M_REG
                 " = %s mm",
                 d.kcr_sw, alpha_deg, fixed_or_none(d.lv_min, lv_decimals).c_str());

    const std::string advice = heel_advice(d);
    if (!advice.empty()) Oli_Text_Wrapped(list, advice.c_str());
}

// The columns of the joint's table: the design strengths (in the detailed
// list), per step its strength at the angle, capacity and fore-wood length,
// and the utilisations. A column the joint has not is null.
struct VersatzColumns {
    double *fv = nullptr, *fc0 = nullptr, *fc90 = nullptr;
    double *fa1 = nullptr, *fa2 = nullptr, *s1 = nullptr, *s2 = nullptr, *l1 = nullptr, *l2 = nullptr;
    double *ulv = nullptr, *use = nullptr, *u = nullptr;
};

VersatzColumns versatz_columns(const NELU52_DATA& d, Table& t)
{
    const int w = table_decimals(d);
    VersatzColumns c;
    t.zz(nullptr, "Nr", 3);
    if (d.ausfuehrlich) {
        c.fv = t.number(nullptr, "f" M_SUB "v,d" M_REG, U_NMM2, 6, 2, 0);
        c.fc0 = t.number(nullptr, "f" M_SUB "c0,d" M_REG, U_NMM2, 6, 2, 0);
        c.fc90 = t.number(nullptr, "f" M_SUB "c90,d" M_REG, U_NMM2, 6, 2, 0);
    }
    switch (d.typ) {
        case JOINT_STIRNVERSATZ:
        case JOINT_BRUSTVERSATZ:
            c.fa1 = t.number(nullptr, "f" M_SUB "c" S_ALPHA ",d" M_REG, U_NMM2, 5, 2, 0);
            c.s1 = t.number(nullptr, "S" M_SUB "1R,d" M_REG, "kN", w + 4, w, 0);
            c.l1 = t.number(nullptr, "l" M_SUB "v" M_REG, "mm", 5, 0, 0);
            break;
        case JOINT_FERSENVERSATZ:
            c.fa2 = t.number(nullptr, "f" M_SUB "c" S_ALPHA ",d" M_REG, U_NMM2, 5, 2, 0);
            c.s2 = t.number(nullptr, "S" M_SUB "2R,d" M_REG, "kN", w + 4, w, 0);
            c.l2 = t.number(nullptr, "l" M_SUB "v" M_REG, "mm", 5, 0, 0);
            break;
        case JOINT_DOPPELTER_VERSATZ:
            c.fa1 = t.number(nullptr, "f" M_SUB "c" S_ALPHA "1,d" M_REG, U_NMM2, 5, 2, 0);
            c.fa2 = t.number(nullptr, "f" M_SUB "c" S_ALPHA "2,d" M_REG, U_NMM2, 5, 2, 0);
            c.s1 = t.number(nullptr, "S" M_SUB "1R,d" M_REG, "kN", w + 3, w, 0);
            c.s2 = t.number(nullptr, "S" M_SUB "2R,d" M_REG, "kN", w + 3, w, 0);
            if (heel_not_deeper(d)) break;
            c.l1 = t.number(nullptr, "l" M_SUB "v1" M_REG, "mm", 5, 0, 0);
            c.l2 = t.number(nullptr, "l" M_SUB "v2" M_REG, "mm", 5, 0, 0);
            break;
        default: break;
    }
    if (!heel_not_deeper(d)) c.ulv = t.number(nullptr, "u" M_SUB "lv" M_REG, "-", 6, 3, 1);
    c.use = t.number(nullptr, "u" M_SUB "SE,d1" M_REG, "-", 6, 3, 1);
    c.u = t.number(nullptr, "u", "-", 6, 3, 1);
    for (const double* v : {c.ulv, c.use, c.u})
        if (v) t.judged(v);
    // A fore-wood length reads on the side of 200 mm that the line above it
    // states for the longest one.
    for (const double* v : {c.l1, c.l2})
        if (v) t.decimals_by(v, fore_wood_decimals);
    return c;
}

// One row of the joint's table from its result.
void versatz_row(const NELU52_DATA& d, const VersatzColumns& c, int i)
{
    const ErgVersatz& e = d.erg_versatz[i];
    if (c.fv) {
        c.fv[i] = e.fv_d;
        c.fc0[i] = e.fc0_d;
        c.fc90[i] = e.fc90_d;
    }
    if (c.fa1) c.fa1[i] = e.fc_alpha1_d;
    if (c.fa2) c.fa2[i] = e.fc_alpha2_d;
    if (c.s1) c.s1[i] = e.s1r_d;
    if (c.s2) c.s2[i] = e.s2r_d;
    if (c.l1) c.l1[i] = e.lv1;
    if (c.l2) c.l2[i] = e.lv2;
    const bool front_only = d.typ == JOINT_STIRNVERSATZ || d.typ == JOINT_BRUSTVERSATZ;
    if (c.ulv) c.ulv[i] = front_only ? e.u_lv1 : d.typ == JOINT_FERSENVERSATZ ? e.u_lv2 : std::max(e.u_lv1, e.u_lv2);
    c.use[i] = e.u_se;
    c.u[i] = e.u;
}

// Why a check could not be worked out, below its table: true when it could
// not (its table then shows no utilisation, its verdict line none either).
bool not_computed_line(const NELU52_DATA& d, int check, FILE* list)
{
    const QString why = Nelu52_Not_Computable(d, check);
    if (why.isEmpty()) return false;
    // Wrapped: the formulas and sizes are longer than the page is wide.
    Oli_Text_Wrapped(list, ("Nachweis " + list_words(why)).c_str());
    return true;
}

} // namespace

int print_versatz(NELU52_DATA& d, FILE* list)
{
    OliCLocaleScope numeric_c;
    Oli_Graphic_Set_Extended(1);
    Oli_Heading(list, 2, "Druck in den Kontaktfl" C_AE "chen nach %s", joint_rules("DIN EN 1995-1-1/NA").c_str());
    versatz_lines(d, list);

    const int rows = d.erg_versatz.size();
    Table t(16, rows);
    const VersatzColumns c = versatz_columns(d, t);
    bool tension = false;
    for (int i = 0; i < rows; ++i) {
        versatz_row(d, c, i);
        if (d.erg_versatz[i].nd < 0.0) tension = true;
    }
    t.not_computed(d.erg_versatz);
    t.write(list);
    not_computed_line(d, NELU52_CHECK_VERSATZ, list);
    if (tension) Oli_Text(list, "%s", cp850_of(QString::fromUtf8(NELU52_TENSION_TEXT)).c_str());
    // Wrapped: the reason with its rule is longer than the page is wide.
    for (const StepDepthExcess& e : d.tv_zu_tief) Oli_Text_Wrapped(list, step_depth_text(d, e, true).c_str());

    verdict_line(list, d.eta_versatz, Nelu52_Largest_Open(d, NELU52_CHECK_VERSATZ));
    return 0;
}

int print_biegung_schwelle(NELU52_DATA& d, FILE* list)
{
    OliCLocaleScope numeric_c;
    Oli_Graphic_Set_Extended(1);
    Oli_Heading(list, 2, "%s", check_title(NELU52_CHECK_BIEGUNG).c_str());
    Oli_Text(list,
             "b" M_SUB "n" M_REG " = %s mm, h" M_SUB "n" M_REG " = %s mm " S_ARROW " A" M_SUB "n" M_REG " = %s " U_MM2
             ", W" M_SUB "n" M_REG " = %s " U_MM3 ", e" M_SUB "z" M_REG " = %s mm",
             stored_number(d.bn_biegung, 0).c_str(), stored_number(d.hn_biegung, 0).c_str(),
             fixed_or_none(d.an_biegung, 0).c_str(), fixed_or_none(d.wn_biegung, 0).c_str(),
             fixed_or_none(d.ez_schwelle, 0).c_str());

    const int rows = d.erg_biegung.size();
    Table t(15, rows);
    t.zz(" ", "Nr", 3);
    double* fm = t.number(" ", "f" M_SUB "m,d" M_REG, U_NMM2, 6, 2, 0);
    double* ft = t.number(" ", "f" M_SUB "t,d" M_REG, U_NMM2, 6, 2, 0);
    double* fc = t.number(" ", "f" M_SUB "c,d" M_REG, U_NMM2, 6, 2, 0);
    for (int i = 0; i < rows; ++i) {
        const ErgBiegung& e = d.erg_biegung[i];
        fm[i] = e.fm_d;
        ft[i] = e.ft_d;
        fc[i] = e.fc_d;
    }
    using E = ErgBiegung;
    edge_columns<E>(t, d.erg_biegung,
                    {{"N" M_SUB "d" M_REG, "kN", 3, &E::nd_links, &E::nd_rechts, false, 0, 0},
                     {S_SIGMA M_SUB "Nd" M_REG, U_NMM2, 3, &E::sigma_n_links, &E::sigma_n_rechts, false, 0, 0},
                     {"M" M_SUB "d" M_REG, "kNm", 3, &E::md_links, &E::md_rechts, false, 0, 0},
                     {S_SIGMA M_SUB "m,d" M_REG, U_NMM2, 3, &E::sigma_m_links, &E::sigma_m_rechts, false, 0, 0},
                     {"u" M_SUB S_SIGMA M_REG, "-", 3, &E::u_links, &E::u_rechts, true, 0, 0}});
    t.not_computed(d.erg_biegung);
    t.write(list);
    not_computed_line(d, NELU52_CHECK_BIEGUNG, list);
    verdict_line(list, d.eta_biegung, Nelu52_Largest_Open(d, NELU52_CHECK_BIEGUNG));
    return 0;
}

int print_querkraft_schwelle(NELU52_DATA& d, FILE* list)
{
    OliCLocaleScope numeric_c;
    Oli_Graphic_Set_Extended(1);
    Oli_Heading(list, 2, "%s", check_title(NELU52_CHECK_SCHUB).c_str());
    Oli_Text(list,
             "b" M_SUB "n" M_REG " = %s mm, h" M_SUB "n" M_REG " = %s mm " S_ARROW " A" M_SUB "n" M_REG " = %s " U_MM2,
             stored_number(d.bn_schub, 0).c_str(), stored_number(d.hn_schub, 0).c_str(),
             fixed_or_none(d.an_schub, 0).c_str());

    const int rows = d.erg_schub.size();
    Table t(15, rows);
    t.zz(" ", "Nr", 3);
    double* fv = t.number(" ", "f" M_SUB "v,d" M_REG, U_NMM2, 6, 2, 0);
    // The shear strength acts on the crack-reduced width: u = tau / (k_cr f_v,d).
    double* kcr = t.number(" ", "k" M_SUB "cr" M_REG, "-", 5, 3, 0);
    for (int i = 0; i < rows; ++i) {
        fv[i] = d.erg_schub[i].fv_d;
        kcr[i] = d.kcr_sw;
    }
    using E = ErgSchub;
    edge_columns<E>(t, d.erg_schub,
                    {{"V" M_SUB "d" M_REG, "kN", 3, &E::vd_links, &E::vd_rechts, false, 0, 0},
                     {S_TAU M_SUB "d" M_REG, U_NMM2, 3, &E::tau_links, &E::tau_rechts, false, 0, 0},
                     {"u" M_SUB S_TAU M_REG, "-", 3, &E::u_links, &E::u_rechts, true, 0, 1}});
    t.not_computed(d.erg_schub);
    t.write(list);
    not_computed_line(d, NELU52_CHECK_SCHUB, list);
    verdict_line(list, d.eta_schub, Nelu52_Largest_Open(d, NELU52_CHECK_SCHUB));
    return 0;
}

namespace {

// The strut's section values, slenderness and buckling factors, and where
// the eccentricity of its steps acts.
void strebe_lines(const NELU52_DATA& d, FILE* list)
{
    Oli_Text(list,
             "l" M_SUB "eff" M_REG " = %s mm, E" M_SUB "0,05" M_REG " = %.0lf " U_NMM2 ", G" M_SUB "0,05" M_REG
             " = %.0lf " U_NMM2 ", A = %s " U_MM2 ", W" M_SUB "y" M_REG " = %s " U_MM3,
             stored_number(d.strebe_leff, 0).c_str(), d.e05_st, d.g05_st, fixed_or_none(d.a_st, 0).c_str(),
             fixed_or_none(d.wy_st, 0).c_str());
    Oli_Text(list,
             "I" M_SUB "t" M_REG " = %s " U_MM4 ", " S_BETA M_SUB "c" M_REG " = %.3lf, i" M_SUB "y" M_REG
             " = %s mm, i" M_SUB "z" M_REG " = %s mm, k" M_SUB "c,y" M_REG " = %s, k" M_SUB "c,z" M_REG
             " = %s, " S_SIGMA M_SUB "m,krit" M_REG " = %s " U_NMM2,
             fixed_or_none(d.it_st, 0).c_str(), d.beta_c, fixed_or_none(d.i_y, 0).c_str(),
             fixed_or_none(d.i_z, 0).c_str(), fixed_or_none(d.kc_y, 3).c_str(), fixed_or_none(d.kc_z, 3).c_str(),
             fixed_or_none(d.sigma_m_crit, 0).c_str());
    Oli_Text(list,
             S_LAMBDA M_SUB "y" M_REG " = %s, " S_LAMBDA M_SUB "z" M_REG " = %s, " S_LAMBDA M_SUB "rel,y" M_REG
                            " = %s, " S_LAMBDA M_SUB "rel,z" M_REG " = %s, " S_LAMBDA M_SUB "rel,m" M_REG
                            " = %s, k" M_SUB "krit" M_REG " = %s",
             fixed_or_none(d.lambda_y, 3).c_str(), fixed_or_none(d.lambda_z, 3).c_str(),
             fixed_or_none(d.lambda_rel_y, 3).c_str(), fixed_or_none(d.lambda_rel_z, 3).c_str(),
             fixed_or_none(d.lambda_rel_m, 3).c_str(), fixed_or_none(d.k_crit, 3).c_str());
    if (d.stirn_gleich)
        Oli_Text(list,
                 "Versatz an beiden Enden der Strebe auf der gleichen Seite " S_ARROW " e" M_SUB "z" M_REG
                 " = %s mm " C_UE "ber die gesamte Stabl" C_AE "nge",
                 fixed_or_none(d.ez_strebe, 0).c_str());
    else
        Oli_Text(list,
                 "Versatz an beiden Enden der Strebe auf der gegen" C_UE "ber liegenden Seite " S_ARROW " e" M_SUB
                 "z" M_REG " = %s mm an den Stabenden",
                 fixed_or_none(d.ez_strebe, 0).c_str());
}

// A strut in tension is checked by another formula than the buckling checks
// the page is headed by: the page names it for the rows it took.
void strebe_tension_note(const NELU52_DATA& d, FILE* list)
{
    bool zug = false;
    for (const ErgStrebe& e : d.erg_strebe) zug = zug || e.zug;
    if (zug) {
        Oli_Text(list,
                 "Zugkraft in der Strebe (F" M_SUB "c,d" M_REG " < 0): kein Knicken, u" M_SUB S_SIGMA M_REG
                 " nach DIN EN 1995-1-1, Gl. (6.17), u" M_SUB S_SIGMA "y" M_REG " = u" M_SUB S_SIGMA "z" M_REG " = 0:");
        Oli_Text(list, "u" M_SUB S_SIGMA M_REG " = " S_SIGMA M_SUB "t,0,d" M_REG "/f" M_SUB "t,0,d" M_REG
                       " + |" S_SIGMA M_SUB "m,d" M_REG "|/f" M_SUB "m,d" M_REG " mit " S_SIGMA M_SUB "t,0,d" M_REG
                       " = -" S_SIGMA M_SUB "c,d" M_REG);
    }
}

} // namespace

int print_strebe(NELU52_DATA& d, FILE* list)
{
    OliCLocaleScope numeric_c;
    Oli_Graphic_Set_Extended(1);
    Oli_Heading(list, 2, "%s", check_title(NELU52_CHECK_STREBE).c_str());
    strebe_lines(d, list);
    const int rows = d.erg_strebe.size();
    Table t(15, rows);
    t.zz(nullptr, "Nr", 3);
    double* fm = t.number(nullptr, "f" M_SUB "m,d" M_REG, U_NMM2, 6, 2, 0);
    double* ft = t.number(nullptr, "f" M_SUB "t,d" M_REG, U_NMM2, 6, 2, 0);
    double* fc = t.number(nullptr, "f" M_SUB "c,d" M_REG, U_NMM2, 6, 2, 0);
    const int fcd_width = 7;
    double* fcd = t.number(nullptr, "F" M_SUB "c,d" M_REG, "kN", fcd_width, 3, 0);
    t.decimals_by(fcd, signed_within(fcd_width));
    double* myd = t.number(nullptr, "M" M_SUB "y,d" M_REG, "kNm", 6, 3, 0);
    double* sc = t.number(nullptr, S_SIGMA M_SUB "c,d" M_REG, U_NMM2, 6, 3, 0);
    double* sm = t.number(nullptr, S_SIGMA M_SUB "m,d" M_REG, U_NMM2, 6, 3, 0);
    double* us = t.number(nullptr, "u" M_SUB S_SIGMA M_REG, "-", 6, 3, 1);
    double* uy = t.number(nullptr, "u" M_SUB S_SIGMA "y" M_REG, "-", 6, 3, 1);
    double* uz = t.number(nullptr, "u" M_SUB S_SIGMA "z" M_REG, "-", 6, 3, 1);
    double* u = t.number(nullptr, "u", "-", 6, 3, 1);
    for (const double* c : {us, uy, uz, u}) t.judged(c);
    for (int i = 0; i < rows; ++i) {
        const ErgStrebe& e = d.erg_strebe[i];
        fm[i] = e.fm_d;
        ft[i] = e.ft_d;
        fc[i] = e.fc_d;
        // F_c,d is the strut's N_d as stored, not its way through newtons
        // (-1e-16 kN would come back as -1.0000000000000001e-16).
        fcd[i] = i < d.lasten.size() ? d.lasten[i].nd_strebe : e.kraft_fc_d * 0.001;
        myd[i] = e.my_d;
        sc[i] = e.sigma_c_d;
        sm[i] = e.sigma_m_d;
        us[i] = e.u_enden;
        uy[i] = e.u_y;
        uz[i] = e.u_z;
        u[i] = e.u;
    }
    t.not_computed(d.erg_strebe);
    t.write(list);
    not_computed_line(d, NELU52_CHECK_STREBE, list);
    std::vector<double> forces(fcd, fcd + rows);
    beyond_table_note(list, "F" M_SUB "c,d" M_REG, "kN", forces, 3, signed_within(fcd_width), shows_sign,
                      signed_digits);
    strebe_tension_note(d, list);
    verdict_line(list, d.eta_strebe, Nelu52_Largest_Open(d, NELU52_CHECK_STREBE));
    return 0;
}

int print_ergebnisse(NELU52_DATA& d, FILE* list)
{
    OliCLocaleScope numeric_c;
    Oli_Graphic_Set_Extended(1);
    Oli_Heading(list, 1, "%s", "Ergebnisse");
    // Nothing loaded is nothing verified: no pages whose utilisations of 0
    // would pass for results.
    if (!d.has_loads()) {
        Oli_Text(list, M_BOLD "Die Position hat keine Lastkombination mit einer Schnittgr" C_OE C_SZ
                              "e ungleich 0 (N" M_SUB "d" M_REG M_BOLD " der Strebe, N" M_SUB "d" M_REG M_BOLD
                              ", M" M_SUB "d" M_REG M_BOLD " oder V" M_SUB "d" M_REG M_BOLD
                              " der Schwelle): es wurde kein Nachweis gef" C_UE "hrt." M_REG);
        return 0;
    }
    // A check switched off keeps its heading and says that it was not made:
    // a missing page would read as a check that passed.
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c) {
        if (Nelu52_Check_Wanted(d, NELU52_CHECKS[c])) {
            NELU52_CHECKS[c].page(d, list);
            continue;
        }
        Oli_Heading(list, 2, "%s", check_title(c).c_str());
        Oli_Text(list, "Nachweis nicht gef" C_UE "hrt (in der Eingabe abgew" C_AE "hlt)");
    }
    return 0;
}

int print_zusammenfassung(NELU52_DATA& d, FILE* list)
{
    OliCLocaleScope numeric_c;
    Oli_Heading(list, 1, "%s", "Zusammenfassung");
    const double u = d.eta_gesamt;
    // The largest utilisation is none where a check could not be worked out
    // and no other fails: no sign of infinity stands for a value that no
    // double holds.
    if (!d.has_loads())
        Oli_Text(list,
                 M_BOLD "Gesamtausnutzung aller Nachweise: kein Nachweis gef" C_UE "hrt (keine Lastkombination)" M_REG);
    else if (d.gesamt_offen)
        Oli_Text(list,
                 M_BOLD "Gesamtausnutzung aller Nachweise u" M_SUB "max,Ges" M_REG M_BOLD " nicht berechenbar " S_ARROW
                        " %s",
                 oli_nicht_erfuellt());
    else if (std::isinf(u))
        Oli_Text(list,
                 M_BOLD "Gesamtausnutzung aller Nachweise u" M_SUB "max,Ges" M_REG M_BOLD " = " S_INFINITY
                        " > 1 " S_ARROW " %s",
                 oli_nicht_erfuellt());
    else
        Oli_Text(list, M_BOLD "Gesamtausnutzung aller Nachweise u" M_SUB "max,Ges" M_REG M_BOLD " = %s " S_ARROW " %s",
                 verdict_comparison(u).c_str(), nelu52_passes(u) ? oli_ok() : oli_nicht_ok());
    // A joint that is not verified whatever its utilisations says why here too.
    if (d.has_loads())
        for (const StepDepthExcess& e : d.tv_zu_tief)
            Oli_Text_Wrapped(
                list, (check_title(Nelu52_Step_Depth_Check()) + " nicht nachgewiesen: " + step_depth_text(d, e, false))
                          .c_str());
    // A check that could not be worked out says why here too.
    for (int c = 0; d.has_loads() && c < NELU52_CHECK_COUNT; ++c) {
        const QString why = Nelu52_Not_Computable(d, c);
        if (!why.isEmpty()) Oli_Text_Wrapped(list, (check_title(c) + " " + list_words(why)).c_str());
    }
    // The carpenters' rule of a double step joint, verified or not.
    const std::string advice = heel_advice(d);
    if (d.has_loads() && !advice.empty())
        Oli_Text_Wrapped(list, (check_title(Nelu52_Step_Depth_Check()) + ": " + advice).c_str());
    // The total covers the checks that were made; those that were not are named.
    std::string not_made;
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c)
        if (!Nelu52_Check_Wanted(d, NELU52_CHECKS[c])) not_made += (not_made.empty() ? "" : ", ") + check_title(c);
    if (d.has_loads() && !not_made.empty()) Oli_Text(list, "Nicht gef" C_UE "hrt: %s", not_made.c_str());
    return 0;
}

int print_fehlermeldungen(FILE* list, int code)
{
    Oli_Heading(list, 1, "%s", "Fehlermeldungen");
    // The calculation defines no message bits yet; each bit it may carry one
    // day gets its line here.
    (void)code;
    return 0;
}

// ---- entry points -----------------------------------------------------------------------------------------

namespace {

// Failures noted while a list was written, told when it is closed.
QVector<QPair<QString, QString>> g_failures;

// The list could not be written: which file, and why.
void no_list(int rc, int err)
{
    Nelu52_Warning(QStringLiteral("Druckliste"),
                   QString::fromLatin1(kNoList) + QLatin1Char('\n') +
                       QString::fromStdString(Kov_Write_Failure_Text(nelu52_oli_name, rc, err)));
}

// Writes the list, part by part, and puts it in the old one's place: its path,
// or "" when it could not be written. Every message comes after the list is
// closed: the list's own with the reason of its first failed write, then the
// failures noted meanwhile. A list that cannot be created is told only when
// tell_no_list is set.
std::string write_list(const std::vector<std::function<void(FILE*)>>& parts, bool tell_no_list)
{
    g_failures.clear(); // a failure of no request belongs to none
    KovReplacement r;
    errno = 0;
    int rc = Kov_Replace_Open(Kov_Path(nelu52_oli_name).c_str(), &r);
    if (rc != KOV_REPLACE_OK) {
        if (tell_no_list) no_list(rc, errno);
        return std::string();
    }
    int write_err = 0;
    for (const auto& part : parts) {
        errno = 0;
        part(r.f);
        if (write_err == 0) write_err = Kov_Stream_Write_Error(r.f);
    }
    errno = 0;
    rc = Kov_Replace_Close(&r, 1);
    // A list that was written but cannot take the old one's place is said so:
    // the old list, of another input, would otherwise pass for this one.
    if (rc != KOV_REPLACE_OK) no_list(rc, write_err != 0 ? write_err : errno);
    print_tell_failures();
    return rc == KOV_REPLACE_OK ? r.target : std::string();
}

void view_or_print(NELU52_DATA& d, bool print)
{
    OliCLocaleScope numeric_c;
    d.cal_nachweise();
    const std::string list =
        write_list({[&](FILE* f) { print_eingabedaten(d, f); }, [&](FILE* f) { print_ergebnisse(d, f); },
                    [&](FILE* f) { print_zusammenfassung(d, f); }, Oli_Close_Bookmarks},
                   true);
    if (list.empty()) return;
    if (print)
        Quick_OLI_Print(nelu52_bauteil, list.c_str());
    else
        Quick_OLI_View(nelu52_bauteil, list.c_str());
}

} // namespace

void print_note_failure(const QString& title, const QString& text) { g_failures.append(qMakePair(title, text)); }

void print_tell_failures()
{
    const QVector<QPair<QString, QString>> told = g_failures;
    g_failures.clear();
    for (const auto& f : told) Nelu52_Warning(f.first, f.second);
}

void Print_OliView(NELU52_DATA& d) { view_or_print(d, false); }

void Print_OliPrint(NELU52_DATA& d) { view_or_print(d, true); }

int cal_Print(NELU52_DATA& d, int* flag)
{
    OliCLocaleScope numeric_c;
    const int code = d.cal_nachweise();
    const bool errors = code != 0 || (flag && *flag != 0);
    write_list({[&](FILE* f) { print_eingabedaten(d, f); },
                [&](FILE* f) {
                    if (errors) {
                        print_fehlermeldungen(f, code);
                    } else {
                        print_ergebnisse(d, f);
                        print_zusammenfassung(d, f);
                    }
                },
                Oli_Close_Bookmarks},
               false);
    return code;
}
