// The input file of a position and its annex-name file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/nelu52annex.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "app_fixture.h"
#include "base/kovmsg.h"
#include "materials/matgamma.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovlocale.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
#include "test_support/annex/scopedannex.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"
#include "test_support/runtool.h"

namespace {

using kovtest::read_file;
using kovtest::write_file;

struct InputFile : ::testing::Test {
    apptest::Workdir dir;
    void SetUp() override { Nad_Reset_Annex_State(); }
    void TearDown() override
    {
        Kov_Numeric_C_Locale();
        Nad_Reset_Annex_State();
    }
};

void Fill(NELU52_DATA& d)
{
    d.typ = 3;
    d.holzart_sw = 2;
    d.holzguete_sw = 9;
    d.nkl = 2;
    d.balken_b = 140.0;
    d.balken_hG = 240.0;
    d.strebe_leff = 2750.5;
    d.balken_hD = 160.0;
    d.balken_tv1 = 25.0;
    d.balken_tv2 = 35.5;
    d.gamma = 47.5;
    d.lasten.clear();
    LoadCase a;
    a.name = QString::fromUtf8("LK 1: ständig");
    a.nd_strebe = 18.5;
    a.nd_schwelle = 10.0;
    a.md_schwelle = 5.0;
    a.vd_schwelle = 2.0;
    a.kled = 0;
    a.kmod = 0.6;
    LoadCase b;
    b.name = QStringLiteral("LK 2 Schnee kurz");
    b.nd_strebe = 1234.5678;
    b.nd_schwelle = -0.000012345;
    b.md_schwelle = 0.0;
    b.vd_schwelle = 7.0;
    b.kled = 3;
    b.kmod = 0.9;
    d.lasten << a << b;
    d.graf_breite = 15.5;
    d.graf_hoehe = 10.0;
    d.masstab_optimal = 0;
    d.ausfuehrlich = 0;
    d.grafik = 1;
    d.nw_biegung = 1;
    d.nw_schub = 0;
    d.nw_strebe = 1;
    d.cal_auto = 1;
    d.mit_kh_sw = 0;
    d.import_zov = 0;
    d.import_mat = 1;
    d.import_geo = 0;
    d.linkes_schnittufer = 1;
    d.nk_zov = 3;
    d.max_tv1 = 1;
    d.max_tv2 = 0;
    d.lagesicherung_text = QString::fromUtf8("Bolzen M16 – Unterlegscheibe");
    d.lagesicherung_bolzen = 0;
    d.querschnittsschwaechung = 1;
    d.d_bolzen = 16.0;
    d.stirn_gleich = 1;
    d.holzart_st = 1;
    d.holzguete_st = 3;
    d.mit_kh_st = 0;
    d.st_wie_sw = 0;
}

// What Fill gives, line by line (Windows-1252: ä E4, en dash 96): "%g"'s
// style, with the eight digits 1234.5678 needs ("%g" alone wrote 1234.57).
const std::string kGolden = "3\n"
                            "2 9 2 3\n"
                            "140 240 2750.5 160 25 35.5 47.5\n"
                            "2\n"
                            "LK 1: st\xE4ndig\n"
                            "18.5 10 5 2 10 2 5 0 0.6\n"
                            "LK 2 Schnee kurz\n"
                            "1234.5678 -1.2345e-05 0 7 -1.2345e-05 7 0 3 0.9\n"
                            "15.5 10 0\n"
                            "0 1\n"
                            "1 0 1 1\n"
                            "0\n"
                            "0 1 0 1\n"
                            "3 1 0\n"
                            "Bolzen M16 \x96 Unterlegscheibe\n"
                            "0 1 16 1\n"
                            "1 3 0 0\n";

// The tail of a file after the load combinations (lines 6 to 14).
const std::string kTail = "15.5 10 0\n0 1\n1 0 1 1\n0\n0 1 0 1\n3 1 0\nText\n0 1 16 1\n1 3 0 0\n";

void Expect_Same_Input(const NELU52_DATA& a, const NELU52_DATA& b)
{
    EXPECT_EQ(a.typ, b.typ);
    EXPECT_EQ(a.holzart_sw, b.holzart_sw);
    EXPECT_EQ(a.holzguete_sw, b.holzguete_sw);
    EXPECT_EQ(a.nkl, b.nkl);
    EXPECT_EQ(a.balken_b, b.balken_b);
    EXPECT_EQ(a.balken_hG, b.balken_hG);
    EXPECT_EQ(a.strebe_leff, b.strebe_leff);
    EXPECT_EQ(a.balken_hD, b.balken_hD);
    EXPECT_EQ(a.balken_tv1, b.balken_tv1);
    EXPECT_EQ(a.balken_tv2, b.balken_tv2);
    EXPECT_EQ(a.gamma, b.gamma);
    ASSERT_EQ(a.lasten.size(), b.lasten.size());
    for (int i = 0; i < a.lasten.size(); ++i) {
        EXPECT_EQ(a.lasten[i].name, b.lasten[i].name);
        EXPECT_EQ(a.lasten[i].nd_strebe, b.lasten[i].nd_strebe);
        EXPECT_EQ(a.lasten[i].nd_schwelle, b.lasten[i].nd_schwelle);
        EXPECT_EQ(a.lasten[i].md_schwelle, b.lasten[i].md_schwelle);
        EXPECT_EQ(a.lasten[i].vd_schwelle, b.lasten[i].vd_schwelle);
        EXPECT_EQ(a.lasten[i].kled, b.lasten[i].kled);
        EXPECT_EQ(a.lasten[i].kmod, b.lasten[i].kmod);
    }
    EXPECT_EQ(a.graf_breite, b.graf_breite);
    EXPECT_EQ(a.graf_hoehe, b.graf_hoehe);
    EXPECT_EQ(a.masstab_optimal, b.masstab_optimal);
    EXPECT_EQ(a.ausfuehrlich, b.ausfuehrlich);
    EXPECT_EQ(a.grafik, b.grafik);
    EXPECT_EQ(a.nw_biegung, b.nw_biegung);
    EXPECT_EQ(a.nw_schub, b.nw_schub);
    EXPECT_EQ(a.nw_strebe, b.nw_strebe);
    EXPECT_EQ(a.cal_auto, b.cal_auto);
    EXPECT_EQ(a.mit_kh_sw, b.mit_kh_sw);
    EXPECT_EQ(a.import_zov, b.import_zov);
    EXPECT_EQ(a.import_mat, b.import_mat);
    EXPECT_EQ(a.import_geo, b.import_geo);
    EXPECT_EQ(a.linkes_schnittufer, b.linkes_schnittufer);
    EXPECT_EQ(a.nk_zov, b.nk_zov);
    EXPECT_EQ(a.max_tv1, b.max_tv1);
    EXPECT_EQ(a.max_tv2, b.max_tv2);
    EXPECT_EQ(a.lagesicherung_text, b.lagesicherung_text);
    EXPECT_EQ(a.lagesicherung_bolzen, b.lagesicherung_bolzen);
    EXPECT_EQ(a.querschnittsschwaechung, b.querschnittsschwaechung);
    EXPECT_EQ(a.d_bolzen, b.d_bolzen);
    EXPECT_EQ(a.stirn_gleich, b.stirn_gleich);
    EXPECT_EQ(a.holzart_st, b.holzart_st);
    EXPECT_EQ(a.holzguete_st, b.holzguete_st);
    EXPECT_EQ(a.mit_kh_st, b.mit_kh_st);
    EXPECT_EQ(a.st_wie_sw, b.st_wie_sw);
}

TEST_F(InputFile, WrittenFileReadsBackIntoTheSameObject)
{
    NELU52_DATA out;
    Fill(out);
    ASSERT_EQ(out.write_file("ABC_07.inp", "ABC_07.nad"), 0);
    EXPECT_EQ(read_file("ABC_07.inp"), kGolden);

    NELU52_DATA in;
    ASSERT_EQ(in.read_file("ABC_07.inp", "ABC_07.nad"), 0);
    Expect_Same_Input(in, out);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.pos())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST_F(InputFile, NumbersDoNotDependOnTheLocale)
{
    if (!Kov_Try_German_Locale()) GTEST_SKIP() << "no German locale installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale should write a decimal comma";
    NELU52_DATA out;
    Fill(out);
    ASSERT_EQ(out.write_file("ABC_07.inp", nullptr), 0);
    EXPECT_EQ(read_file("ABC_07.inp"), kGolden) << "C library writes " << probe;
    NELU52_DATA in;
    ASSERT_EQ(in.read_file("ABC_07.inp", nullptr), 0);
    Expect_Same_Input(in, out);
}

// Saving changes no number: each double is written in the style of "%g" with
// the digits it needs to read back as the same double, under a German locale
// as well. "%g" alone wrote 52.74446 kN as 52.7445 (a step joint at
// u = 1.0009997 then failed after one save), l_eff 2200.0004 as 2200 and a
// k_mod of 1.1000001 in a "frei" row as 1.1, which then passed.
TEST_F(InputFile, EveryDoubleReadsBackAsTheSameDouble)
{
    const bool german = Kov_Try_German_Locale() != nullptr;
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {52.74446, "52.74446"},
        {2200.0004, "2200.0004"},
        {42.123456, "42.123456"},
        {1.1000001, "1.1000001"},
        {0.1 + 0.2, "0.30000000000000004"},
        {51.044061561940595, "51.044061561940595"},
        {-1.2345678e-05, "-1.2345678e-05"},
        {1234.5, "1234.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NELU52_DATA out;
        Fill(out);
        out.strebe_leff = c.v;
        out.lasten[0].nd_strebe = c.v;
        out.lasten[0].md_schwelle = -c.v;
        out.lasten[1].kled = KLED_FREI;
        out.lasten[1].kmod = c.v;
        out.graf_breite = c.v;
        ASSERT_EQ(out.write_file("ABC_07.inp", nullptr), 0);
        const std::string file = read_file("ABC_07.inp");
        EXPECT_NE(file.find(std::string("\n140 240 ") + c.text + " 160 "), std::string::npos) << file;
        const std::string negated = c.text[0] == '-' ? std::string(c.text + 1) : "-" + std::string(c.text);
        EXPECT_NE(file.find(std::string("\n") + c.text + " 10 " + negated + " 2 "), std::string::npos) << file;
        // A k_mod above 1.10 is kept as stored and named as not verified.
        NELU52_DATA in;
        ASSERT_NE(in.read_file("ABC_07.inp", nullptr), 1);
        EXPECT_EQ(in.strebe_leff, c.v);
        ASSERT_EQ(in.lasten.size(), 2);
        EXPECT_EQ(in.lasten[0].nd_strebe, c.v);
        EXPECT_EQ(in.lasten[0].md_schwelle, -c.v);
        EXPECT_EQ(in.lasten[1].kmod, c.v);
        EXPECT_EQ(in.graf_breite, c.v);
        // Written again, the file stays byte for byte.
        ASSERT_EQ(in.write_file("ABC_07.inp", nullptr), 0);
        EXPECT_EQ(read_file("ABC_07.inp"), file);
    }
    if (!german) GTEST_SKIP() << "no German locale installed: checked in the C locale only";
}

// The load line holds the sill's forces twice, N, M, V and then N, V, M; the
// first group is used. Two copies that disagree are damage: the file does
// not say which is meant. Named with the line and both texts, and the save
// (which writes the first twice) keeps the file as ".bak".
TEST_F(InputFile, TwoCopiesOfASillForceThatDisagreeAreDamage)
{
    const struct {
        const char* values; // the load line
        const char* named;  // the note; nullptr: none
    } cases[] = {
        {"20 10 5 2 10 2 5 4 1.1", nullptr},
        {"20 10 5 12.5 10 12.5 5 4 1.1", nullptr},
        {"20 10.0 5e0 2 1e1 2.0 5 4 1.1", nullptr}, // the same numbers, spelt otherwise
        {"20 10 5 12.5 10 1245 5 4 1.1", "Zeile 6: V_d der Schwelle steht zweimal darin, als „12.5“ und als "
                                         "„1245“; die beiden Angaben widersprechen sich, verwendet wird 12.5"},
        {"20 10 5 2 99 2 5 4 1.1", "Zeile 6: N_d der Schwelle steht zweimal darin, als „10“ und als „99“; die "
                                   "beiden Angaben widersprechen sich, verwendet wird 10"},
        {"20 10 5 2 10 2 -5 4 1.1", "Zeile 6: M_d der Schwelle steht zweimal darin, als „5“ und als „-5“; die "
                                    "beiden Angaben widersprechen sich, verwendet wird 5"},
        {"20 10 5 2 10 2 5x 4 1.1", "Zeile 6: „5x“ ist keine gültige Zahl für M_d der Schwelle (zweite Angabe); "
                                    "verwendet wird 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const std::string bytes =
            "3\n0 5 1 0\n120 180 1000 100 30 30 60\n1\nK\n" + std::string(c.values) + "\n" + kTail;
        ASSERT_TRUE(write_file("p.inp", bytes));
        std::filesystem::remove("p.inp.bak");
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("p.inp", nullptr), c.named ? 2 : 0);
        ASSERT_EQ(d.lasten.size(), 1);
        EXPECT_EQ(d.lasten[0].nd_strebe, 20.0);
        EXPECT_EQ(d.lasten[0].nd_schwelle, 10.0);
        EXPECT_EQ(d.lasten[0].md_schwelle, 5.0);
        EXPECT_EQ(d.lasten[0].kled, 4);
        EXPECT_EQ(d.lasten[0].kmod, 1.1);
        EXPECT_EQ(d.read_problems, c.named ? QStringList{QString::fromUtf8(c.named)} : QStringList());
        ASSERT_EQ(d.write_file("p.inp", nullptr), 0);
        EXPECT_EQ(std::filesystem::exists("p.inp.bak"), c.named != nullptr);
        if (c.named) {
            EXPECT_EQ(read_file("p.inp.bak"), bytes);
        }
    }
}

// A combination's k_mod is, but for "frei", a copy of its class's value for
// the sill's timber and service class (EN 1995-1-1 Table 3.1, solid timber:
// 0.6 / 0.7 / 0.8 / 0.9 / 1.1 in service classes 1 and 2, 0.5 / 0.55 / 0.65 /
// 0.7 / 0.9 in class 3). A copy that disagrees (a k_mod changed by hand, a
// class changed without it) is damage, named with the line and both values;
// the class's value is used and the save keeps the file as ".bak". A "frei"
// k_mod is the user's own and is kept.
TEST_F(InputFile, KmodOfAClassThatDisagreesIsDamage)
{
    const struct {
        int nkl, kled;
        const char* stored;
        double used;
        const char* named; // nullptr: none
    } cases[] = {
        {1, 0, "0.6", 0.6, nullptr},
        {1, 3, "0.9", 0.9, nullptr},
        {3, 3, "0.7", 0.7, nullptr},
        {3, 1, "0.55", 0.55, nullptr},
        {1, 8, "0.39", 0.39, nullptr},
        {1, 0, "0.39", 0.6,
         "Zeile 6: k_mod = 0.39 der Lastkombination „K“ ist nicht der Wert k_mod = 0.6 ihrer Lasteinwirkungsdauer "
         "„ständig“ (Holz der Schwelle, Nutzungsklasse 1); die beiden Angaben widersprechen sich, verwendet wird 0.6"},
        {1, 4, "0.9", 1.1,
         "Zeile 6: k_mod = 0.9 der Lastkombination „K“ ist nicht der Wert k_mod = 1.1 ihrer Lasteinwirkungsdauer "
         "„sehr kurz“ (Holz der Schwelle, Nutzungsklasse 1); die beiden Angaben widersprechen sich, verwendet wird "
         "1.1"},
        {3, 0, "0.6", 0.5,
         "Zeile 6: k_mod = 0.6 der Lastkombination „K“ ist nicht der Wert k_mod = 0.5 ihrer Lasteinwirkungsdauer "
         "„ständig“ (Holz der Schwelle, Nutzungsklasse 3); die beiden Angaben widersprechen sich, verwendet wird 0.5"},
        {1, 3, "0.0005", 0.9,
         "Zeile 6: k_mod = 0.0005 der Lastkombination „K“ ist nicht der Wert k_mod = 0.9 ihrer "
         "Lasteinwirkungsdauer „kurz“ (Holz der Schwelle, Nutzungsklasse 1); die beiden Angaben widersprechen sich, "
         "verwendet wird 0.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kled) + " " + c.stored);
        const std::string bytes = "3\n0 5 " + std::to_string(c.nkl) +
                                  " 0\n120 180 1000 100 30 30 60\n1\nK\n20 0 5 2 0 2 5 " + std::to_string(c.kled) +
                                  " " + c.stored + "\n" + kTail;
        ASSERT_TRUE(write_file("k.inp", bytes));
        std::filesystem::remove("k.inp.bak");
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("k.inp", nullptr), c.named ? 2 : 0);
        EXPECT_EQ(d.read_problems, c.named ? QStringList{QString::fromUtf8(c.named)} : QStringList());
        ASSERT_EQ(d.lasten.size(), 1);
        EXPECT_EQ(d.lasten[0].kmod, c.used);
        ASSERT_EQ(d.write_file("k.inp", nullptr), 0);
        EXPECT_EQ(std::filesystem::exists("k.inp.bak"), c.named != nullptr);
        if (c.named) {
            EXPECT_EQ(read_file("k.inp.bak"), bytes);
        }
    }
}

// A class or a k_mod that could not be read leaves the blank combination's
// (class 3 "kurz", k_mod 0.9) in its place; the pair that results is judged
// as a stored one is: the class's value is used and named, so that the save
// writes a line that the next read takes back unchanged and without a word
// (a k_mod of 9 beside an unreadable class was saved as 9 and read back as
// 0.9).
TEST_F(InputFile, AKmodBesideAClassThatCouldNotBeReadReadsBackAsSaved)
{
    const struct {
        int nkl;
        const char* kled;
        const char* kmod;
        double used;
        const char* named; // the last note of the line
    } cases[] = {
        {1, "", "9", 0.9,
         "Zeile 6: k_mod = 9 der Lastkombination „K“ ist nicht der Wert k_mod = 0.9 ihrer Lasteinwirkungsdauer "
         "„kurz“ (Holz der Schwelle, Nutzungsklasse 1); die beiden Angaben widersprechen sich, verwendet wird 0.9"},
        {1, "9", "1.1", 0.9,
         "Zeile 6: k_mod = 1.1 der Lastkombination „K“ ist nicht der Wert k_mod = 0.9 ihrer Lasteinwirkungsdauer "
         "„kurz“ (Holz der Schwelle, Nutzungsklasse 1); die beiden Angaben widersprechen sich, verwendet wird 0.9"},
        {1, "4", "x", 1.1,
         "Zeile 6: k_mod der Lastkombination „K“ folgt ihrer Lasteinwirkungsdauer „sehr kurz“ (Holz der Schwelle, "
         "Nutzungsklasse 1); verwendet wird k_mod = 1.1 statt 0.9"},
        {3, "x", "", 0.7,
         "Zeile 6: k_mod der Lastkombination „K“ folgt ihrer Lasteinwirkungsdauer „kurz“ (Holz der Schwelle, "
         "Nutzungsklasse 3); verwendet wird k_mod = 0.7 statt 0.9"},
        // Both unreadable, and the blank's pair agrees: nothing more to say.
        {1, "x", "y", 0.9, nullptr},
        // "frei" keeps what stands in for its k_mod.
        {1, "8", "", 0.9, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kled) + " " + c.kmod);
        const std::string bytes = "3\n0 5 " + std::to_string(c.nkl) +
                                  " 0\n120 180 1000 100 30 30 60\n1\nK\n20 0 5 2 0 2 5 " + c.kled + " " + c.kmod +
                                  "\n" + kTail;
        ASSERT_TRUE(write_file("k.inp", bytes));
        std::filesystem::remove("k.inp.bak");
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("k.inp", nullptr), 2);
        ASSERT_EQ(d.lasten.size(), 1);
        EXPECT_EQ(d.lasten[0].kmod, c.used);
        if (c.named) {
            EXPECT_EQ(d.read_problems.value(d.read_problems.size() - 1).toStdString(), c.named);
        } else {
            for (const QString& p : d.read_problems)
                EXPECT_FALSE(p.contains(QString::fromUtf8("ihrer Lasteinwirkungsdauer"))) << p.toStdString();
        }
        ASSERT_EQ(d.write_file("k.inp", nullptr), 0);
        const std::string saved = read_file("k.inp");
        NELU52_DATA again;
        EXPECT_EQ(again.read_file("k.inp", nullptr), 0) << again.read_problems.join('\n').toStdString();
        ASSERT_EQ(again.lasten.size(), 1);
        EXPECT_EQ(again.lasten[0].kmod, c.used);
        EXPECT_EQ(again.lasten[0].kled, d.lasten[0].kled);
        ASSERT_EQ(again.write_file("k.inp", nullptr), 0);
        EXPECT_EQ(read_file("k.inp"), saved);
    }
}

// A "Max" switch says that its step depth is the deepest the joint allows:
// the depth of line 3 is a second copy of it. A depth that is not that one
// (from a hand edit, an older version, an import that changed h_G) is damage,
// named with the switches' line and both values; the switch's depth is used,
// as the window's "Max" sets it, and the save keeps the file as ".bak". The
// depths by hand (app/tests/hand/max_switch.py): h_G 200 at 45° allows 50 mm
// (h_D 140 cos 45° = 99 mm); a double step with both switches takes the heel
// to 50 mm and the front step 10 mm less; each switch alone takes its step
// to the deepest beside the other one (a switch that cannot be read counts
// as off, and the one read is held against its depth all the same). A switch of a step the joint type
// has not, a switch that is off and a joint without a limit (γ = 0) say nothing.
TEST_F(InputFile, AMaxSwitchWhoseDepthIsNotAtItsMaximumIsDamage)
{
    const auto note = [](const char* name, int stored, int used) {
        return QString::fromUtf8("Zeile 12: „Max“ ist für %1 gesetzt, aber %1 = %2 mm ist nicht die Tiefe, die „Max“ "
                                 "bei h_G = 200 mm, h_D = 140 mm und γ = 45° ergibt (%3 mm); die beiden Angaben "
                                 "widersprechen sich, verwendet wird %3 mm")
            .arg(QString::fromLatin1(name))
            .arg(stored)
            .arg(used);
    };
    const auto bad = [](const char* text, const char* name) {
        return QString::fromUtf8("Zeile 12: „%1“ ist keine gültige Zahl für Max %2; verwendet wird 0")
            .arg(QString::fromLatin1(text), QString::fromLatin1(name));
    };
    const struct {
        int typ;
        const char* depths; // t_v1 t_v2 gamma of line 3
        const char* switches;
        double tv1, tv2; // used
        QStringList named;
    } cases[] = {
        {0, "30 30 45", "1 0", 50, 30, {note("t_v", 30, 50)}},
        {0, "49 30 45", "1 0", 50, 30, {note("t_v", 49, 50)}},
        {0, "51 30 45", "1 0", 50, 30, {note("t_v", 51, 50)}},
        {0, "60 30 45", "1 0", 50, 30, {note("t_v", 60, 50)}},
        {1, "30 30 45", "1 1", 50, 30, {note("t_v", 30, 50)}},
        {0, "50 30 45", "1 0", 50, 30, {}},
        {0, "30 30 45", "0 1", 30, 30, {}},
        {3, "10 20 45", "1 1", 40, 50, {note("t_v1", 10, 40), note("t_v2", 20, 50)}},
        {3, "40 20 45", "1 1", 40, 50, {note("t_v2", 20, 50)}},
        {3, "40 50 45", "1 1", 40, 50, {}},
        {3, "10 50 45", "0 1", 10, 50, {}},
        {3, "10 20 45", "0 1", 10, 50, {note("t_v2", 20, 50)}},
        {3, "10 49 45", "1 0", 39, 49, {note("t_v1", 10, 39)}},
        // one switch of a double step read alone, the other one damaged
        {3, "10 49 45", "1 x", 39, 49, {bad("x", "t_v2"), note("t_v1", 10, 39)}},
        {3, "10 20 45", "x 1", 10, 50, {bad("x", "t_v1"), note("t_v2", 20, 50)}},
        {3, "39 49 45", "1 x", 39, 49, {bad("x", "t_v2")}},
        {3, "10 50 45", "x 1", 10, 50, {bad("x", "t_v1")}},
        {2, "10 20 45", "1 0", 10, 20, {}},
        {2, "10 20 45", "0 1", 10, 50, {note("t_v", 20, 50)}},
        {0, "30 30 0", "1 1", 30, 30, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + ": " + c.depths + ", " + c.switches);
        const std::string bytes = "3\n0 5 1 " + std::to_string(c.typ) + "\n140 200 2200 140 " + c.depths +
                                  "\n1\nK\n20 0 5 2 0 2 5 3 0.9\n15.5 10 0\n0 1\n1 0 1 1\n0\n0 1 0 1\n3 " + c.switches +
                                  "\nText\n0 1 16 1\n1 3 0 0\n";
        ASSERT_TRUE(write_file("m.inp", bytes));
        std::filesystem::remove("m.inp.bak");
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("m.inp", nullptr), c.named.isEmpty() ? 0 : 2);
        EXPECT_EQ(d.read_problems.join(QLatin1Char('\n')).toStdString(), c.named.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(d.balken_tv1, c.tv1);
        EXPECT_EQ(d.balken_tv2, c.tv2);
        ASSERT_EQ(d.write_file("m.inp", nullptr), 0);
        EXPECT_EQ(std::filesystem::exists("m.inp.bak"), !c.named.isEmpty());
        if (c.named.isEmpty()) {
            EXPECT_EQ(read_file("m.inp"), bytes);
        } else {
            EXPECT_EQ(read_file("m.inp.bak"), bytes);
        }
    }
}

// With "Strebe wie Schwelle" the strut is computed with the sill's timber;
// its own (line 14), which the switch hides, is kept as stored: a
// calculation leaves it and a save writes it back unchanged.
TEST_F(InputFile, AStrutGradeTheSwitchHidesSurvivesCalculationAndSave)
{
    const std::string bytes = "3\n0 5 1 0\n120 180 1000 100 30 30 60\n1\nK\n20 0 5 2 0 2 5 3 0.9\n"
                              "15.5 10 0\n0 1\n1 0 1 1\n0\n0 1 0 1\n3 1 0\nText\n0 1 16 1\n1 3 0 1\n";
    ASSERT_TRUE(write_file("s.inp", bytes));
    NELU52_DATA d;
    ASSERT_EQ(d.read_file("s.inp", nullptr), 0) << d.read_problems.join('\n').toStdString();
    d.cal_nachweise();
    EXPECT_EQ(d.holzart_st, 1);
    EXPECT_EQ(d.holzguete_st, 3);
    EXPECT_EQ(d.mit_kh_st, 0);
    // Computed with the sill's C24 (k_cr of the strut that of the sill).
    EXPECT_EQ(d.kcr_st, d.kcr_sw);
    NELU52_DATA own;
    ASSERT_EQ(own.read_file("s.inp", nullptr), 0);
    own.st_wie_sw = 0;
    own.holzart_st = own.holzart_sw;
    own.holzguete_st = own.holzguete_sw;
    own.mit_kh_st = own.mit_kh_sw;
    own.cal_nachweise();
    EXPECT_EQ(d.eta_versatz, own.eta_versatz);
    EXPECT_EQ(d.eta_strebe, own.eta_strebe);
    ASSERT_EQ(d.write_file("s.inp", nullptr), 0);
    EXPECT_EQ(read_file("s.inp"), bytes);
}

// A version-1 file ends after line 11 and a version-2 file after line 13
// (here, without load combinations, after lines 10 and 12):
// what the version does not hold keeps its value. Lines after the last one
// of the version are damage (one flipped bit turns "3" into "1"): nothing of
// them is taken, the first that holds anything is named, and a save keeps the
// file as ".bak"; empty lines at the end lose nothing.
TEST_F(InputFile, VersionOneAndTwoFilesEndEarlier)
{
    const std::string head = "0 5 1 2\n120 180 1000 100 30 30 60\n0\n15.5 10 0\n0 1\n1 0 1 1\n0\n0 1 0 1\n3 1 0\n";
    const std::string v2_lines = "Text\n0 0 20 1\n";
    const std::string v3_line = "3 3 1 1\n";
    const auto later = [](int line, int version, int last) {
        return QString::fromUtf8("Zeile %1 gehört nicht mehr zu einer Eingabedatei der Formatversion %2, deren Angaben "
                                 "mit Zeile %3 enden; sie und alle folgenden Zeilen werden nicht gelesen")
            .arg(line)
            .arg(version)
            .arg(last);
    };
    const struct {
        const char* what;
        std::string bytes;
        QString problem; // empty: read cleanly
    } v1_cases[] = {
        {"ends after line 10", "1\n" + head, QString()},
        {"empty lines at the end", "1\n" + head + "\n \r\n\n", QString()},
        {"the lines of version 3", "1\n" + head + v2_lines + v3_line, later(11, 1, 10)},
        {"a line after empty ones", "1\n" + head + "\n\n0 0 20 1\n", later(13, 1, 10)},
    };
    for (const auto& c : v1_cases) {
        ASSERT_TRUE(write_file("v1.inp", c.bytes));
        NELU52_DATA d;
        d.lagesicherung_text = QStringLiteral("alt");
        d.d_bolzen = 14.0;
        d.holzart_st = 1;
        EXPECT_EQ(d.read_file("v1.inp", nullptr), c.problem.isEmpty() ? 0 : 2) << c.what;
        EXPECT_EQ(d.read_problems, c.problem.isEmpty() ? QStringList() : QStringList{c.problem}) << c.what;
        EXPECT_EQ(d.typ, 2);
        EXPECT_EQ(d.nk_zov, 3);
        EXPECT_EQ(d.max_tv1, 1);
        EXPECT_EQ(d.lagesicherung_text, QStringLiteral("alt"));
        EXPECT_EQ(d.d_bolzen, 14.0);
        EXPECT_EQ(d.lagesicherung_bolzen, 1);
        EXPECT_EQ(d.querschnittsschwaechung, 1);
        EXPECT_EQ(d.stirn_gleich, 0);
        EXPECT_EQ(d.holzart_st, 1);
    }

    // Version 2 ends after line 12.
    for (const bool with_later_line : {false, true}) {
        ASSERT_TRUE(write_file("v2.inp", "2\n" + head + "Lage mit  zwei Blanks\n0 0 20 1\n" +
                                             (with_later_line ? "3 3 0 0\n" : "")));
        NELU52_DATA e;
        EXPECT_EQ(e.read_file("v2.inp", nullptr), with_later_line ? 2 : 0);
        EXPECT_EQ(e.read_problems, with_later_line ? QStringList{later(13, 2, 12)} : QStringList());
        EXPECT_EQ(e.lagesicherung_text, QStringLiteral("Lage mit  zwei Blanks"));
        EXPECT_EQ(e.lagesicherung_bolzen, 0);
        EXPECT_EQ(e.querschnittsschwaechung, 0);
        EXPECT_EQ(e.d_bolzen, 20.0);
        EXPECT_EQ(e.stirn_gleich, 1);
        EXPECT_EQ(e.holzart_st, 0);
        EXPECT_EQ(e.st_wie_sw, 1);
    }

    ASSERT_TRUE(write_file("v3.inp", "3\n" + head + "Lage\n0 0 20 1\n3 3 0 0\n"));
    NELU52_DATA f;
    ASSERT_EQ(f.read_file("v3.inp", nullptr), 0);
    EXPECT_EQ(f.holzart_st, 3);
    EXPECT_EQ(f.holzguete_st, 3);
    EXPECT_EQ(f.st_wie_sw, 0);
    // A version-3 file holds nothing after line 13 either.
    ASSERT_TRUE(write_file("v3.inp", "3\n" + head + "Lage\n0 0 20 1\n3 3 0 0\nnoch etwas\n"));
    NELU52_DATA g;
    EXPECT_EQ(g.read_file("v3.inp", nullptr), 2);
    EXPECT_EQ(g.read_problems, QStringList{later(14, 3, 13)});
    EXPECT_EQ(g.holzart_st, 3);
}

TEST_F(InputFile, EmptyFileEmptiesTheLoadTable)
{
    ASSERT_TRUE(write_file("leer.inp", ""));
    NELU52_DATA d;
    d.gamma = 45.0;
    // An empty file is a damaged one: it says so and changes nothing but the
    // load table.
    ASSERT_EQ(d.read_file("leer.inp", nullptr), 2);
    ASSERT_FALSE(d.read_problems.isEmpty());
    EXPECT_TRUE(d.read_problems[0].startsWith(QString::fromUtf8("Zeile 1 fehlt"))) << d.read_problems[0].toStdString();
    EXPECT_TRUE(d.lasten.isEmpty());
    EXPECT_EQ(d.gamma, 45.0);
    EXPECT_EQ(d.typ, 0);
    EXPECT_EQ(d.mit_kh_sw, 1);
    EXPECT_EQ(d.graf_breite, 17.0);
}

TEST_F(InputFile, LinesWithTheWrongNumberOfValuesAreSkipped)
{
    ASSERT_TRUE(write_file("w.inp",
                           "3\n"
                           "1 2 3\n"                      // 3 values instead of 4
                           "120  180 1000 100 30 30 60\n" // two blanks: 8 parts
                           "3\n"
                           "Eins mit Blanks\n1 2 3 4 2 4 3 3 0.9\n"
                           "Zwei\n1 2 3 4 2 4 3 3\n"     // 8 values: dropped
                           "Drei\n9 x 3 4 5 4 3 8 0.8\n" // "x" stores 0
                           "15.5 10 0 1\n"
                           "0 1\n1 0 1 1\n0\n0 1 0 1\n3 1 0\nText\n0 1 16 1\n1 3 0 0\n"));
    NELU52_DATA d;
    d.gamma = 45.0;
    ASSERT_EQ(d.read_file("w.inp", nullptr), 2);
    const QStringList expected = {
        QString::fromUtf8("Zeile 2 hat 3 statt 4 Werte; Holzart und Holzgüte der Schwelle, Nutzungsklasse und "
                          "Bauteiltyp bleiben bei ihren Vorgaben"),
        QString::fromUtf8("Zeile 3 hat ihre 7 Werte nicht durch je ein Leerzeichen getrennt; die Abmessungen und der "
                          "Winkel bleiben bei ihren Vorgaben"),
        QString::fromUtf8("Zeile 8 hat 8 statt 9 Werte; die Lastkombination „Zwei“ wird nicht gelesen"),
        QString::fromUtf8("Zeile 10: „x“ ist keine gültige Zahl für N_d der Schwelle; verwendet wird 0"),
        QString::fromUtf8("Zeile 11 hat 4 statt 3 Werte; die Grafikmaße bleiben bei ihren Vorgaben"),
        // The stand-ins of line 3 are held against the "Max" switch of line 16
        // as the file's own depths would be (h_G 180 / 4 = 45 mm at 45°).
        QString::fromUtf8("Zeile 16: „Max“ ist für t_v gesetzt, aber t_v = 30 mm ist nicht die Tiefe, die „Max“ bei "
                          "h_G = 180 mm, h_D = 100 mm und γ = 45° ergibt (45 mm); die beiden Angaben widersprechen "
                          "sich, verwendet wird 45 mm"),
    };
    EXPECT_EQ(d.read_problems, expected);
    EXPECT_EQ(d.holzart_sw, 0);
    EXPECT_EQ(d.holzguete_sw, 5);
    EXPECT_EQ(d.gamma, 45.0);
    ASSERT_EQ(d.lasten.size(), 2);
    EXPECT_EQ(d.lasten[0].name, QStringLiteral("Eins mit Blanks"));
    EXPECT_EQ(d.lasten[1].name, QStringLiteral("Drei"));
    EXPECT_EQ(d.lasten[1].nd_strebe, 9.0);
    EXPECT_EQ(d.lasten[1].nd_schwelle, 0.0); // the blank row's value
    EXPECT_EQ(d.lasten[1].kmod, 0.8);
    EXPECT_EQ(d.graf_breite, 17.0); // line 6 had 4 values
    EXPECT_EQ(d.ausfuehrlich, 0);   // the following lines are read normally
    EXPECT_EQ(d.holzguete_st, 3);
}

// The note of a line with another number of values agrees in number with
// what it names: a line of one value, and the position fixing of line 12. It
// counts the values that stand there, not the parts a blank too many makes.
TEST_F(InputFile, NotesOfAWrongCountSpeakGoodGerman)
{
    const std::string head = "3\n0 5 1 2\n120 180 1000 100 30 30 60\n0\n15.5 10 0\n0 1\n1 0 1 1\n";
    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        {head + "0 1\n0 1 0 1\n3 1 0\nText\n0 1 16 1\n1 3 0 0\n",
         "Zeile 8 hat 2 Werte statt eines; der Schalter k_h der Schwelle bleibt bei seiner Vorgabe"},
        {head + "0\n0 1 0 1\n3 1 0\nText\n0 1 16\n1 3 0 0\n",
         "Zeile 12 hat 3 statt 4 Werte; die Lagesicherung bleibt bei ihren Vorgaben"},
        {head + "0\n0 1 0 1\n3 1 0\nText\n", "Zeile 12 fehlt, die Datei endet vorher; die Lagesicherung und alle "
                                             "folgenden Angaben bleiben bei ihren Vorgaben"},
        {head + "0\n0 1 0 1\n3 1 0\nText\n\n1 3 0 0\n",
         "Zeile 12 ist leer; die Lagesicherung bleibt bei ihren Vorgaben"},
        {head + "0\t1\n0 1 0 1\n3 1 0\nText\n0 1 16 1\n1 3 0 0\n",
         "Zeile 8 hat 2 Werte statt eines; der Schalter k_h der Schwelle bleibt bei seiner Vorgabe"},
        {head + " \t \n0 1 0 1\n3 1 0\nText\n0 1 16 1\n1 3 0 0\n",
         "Zeile 8: kein Wert für k_h der Schwelle; verwendet wird 1"},
        {head + "0\n0 1 0 1\n3 1 0\nText\n0 1  16 1\n1 3 0 0\n",
         "Zeile 12 hat ihre 4 Werte nicht durch je ein Leerzeichen getrennt; die Lagesicherung bleibt bei ihren "
         "Vorgaben"},
        {head + "0\n0 1 0 1\n3 1 0\nText\n0\t1\t16\t1\n1 3 0 0\n",
         "Zeile 12 hat ihre Werte nicht durch je ein Leerzeichen getrennt (darin das Byte 0x09); die Lagesicherung "
         "bleibt bei ihren Vorgaben"},
        {head + "0\n0 1 0 1\n3 1 0\nText\n0  1  16\n1 3 0 0\n",
         "Zeile 12 hat 3 statt 4 Werte; die Lagesicherung bleibt bei ihren Vorgaben"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(write_file("n.inp", c.bytes));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("n.inp", nullptr), 2) << c.problem;
        EXPECT_EQ(d.read_problems, QStringList{QString::fromUtf8(c.problem)})
            << d.read_problems.join(QLatin1Char('\n')).toStdString();
    }
}

// One blank separates two values of a line, and nothing else: a byte in its
// place (a tab, any byte 0x80 to 0xFF such as the no-break space 0xA0) is
// named by its code, as a byte inside a value is, and a tab glued before the
// blank ("30\t 30") is refused as a tab alone ("30\t30") is, never passed
// over. The members of the line keep their values.
TEST_F(InputFile, OnlyABlankSeparatesTwoValuesAndAByteInItsPlaceIsNamed)
{
    const std::string head = "3\n0 5 1 2\n";
    const std::string tail = "0\n15.5 10 0\n0 1\n1 0 1 1\n0\n0 1 0 1\n3 1 0\nText\n0 1 16 1\n1 3 0 0\n";
    const std::string dims = "Zeile 3 hat ihre Werte nicht durch je ein Leerzeichen getrennt (darin das Byte ";
    const std::string kept = "); die Abmessungen und der Winkel bleiben bei ihren Vorgaben";
    struct Case {
        std::string line3;
        std::string problem;
    };
    std::vector<Case> cases = {
        {"120 180 1000 100 30\t30 60", dims + "0x09" + kept},
        {"120 180 1000 100 30\t 30 60",
         "Zeile 3: \xE2\x80\x9E"
         "30\t\xE2\x80\x9C (darin das Byte 0x09) ist keine g\xC3\xBCltige Zahl f\xC3\xBCr t_v1; "
         "verwendet wird 30"},
    };
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char* hex = "0123456789ABCDEF";
        const std::string name = std::string("0x") + hex[b >> 4] + hex[b & 15];
        cases.push_back({"120 180 1000 100 30" + std::string(1, char(b)) + "30 60", dims + name + kept});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line3);
        ASSERT_TRUE(write_file("n.inp", head + c.line3 + "\n" + tail));
        NELU52_DATA d;
        const double gamma = d.gamma;
        EXPECT_EQ(d.read_file("n.inp", nullptr), 2);
        EXPECT_EQ(d.read_problems, QStringList{QString::fromUtf8(c.problem.data(), int(c.problem.size()))})
            << d.read_problems.join(QLatin1Char('\n')).toStdString();
        // A line refused as a whole keeps every member of it.
        if (c.problem.rfind(dims, 0) == 0) {
            EXPECT_EQ(d.gamma, gamma);
        }
    }
}

// A blank before or after the values of a line of several values is judged
// by one rule on every such line, whatever it holds: the line is refused and
// named. A whole number alone on its line (the version, the count, the
// switch k_h of the sill) is read with the blanks around it passed over, on
// each of the three alike. A text line (a name, the fixing's text) keeps its
// blanks.
TEST_F(InputFile, ABlankBesideTheValuesOfALineOfSeveralIsRefusedAlike)
{
    auto with_blank = [](int line, bool before) {
        std::string t = kGolden;
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = t.find('\n', at) + 1;
        t.insert(before ? at : t.find('\n', at), " ");
        return t;
    };
    const std::string kept = "bleiben bei ihren Vorgaben";
    const struct {
        int line;
        std::string note; // after "Zeile <line> hat "; empty: read as without the blank
    } cases[] = {
        {1, ""},
        {2, "ihre 4 Werte nicht durch je ein Leerzeichen getrennt; Holzart und Holzgüte der Schwelle, Nutzungsklasse "
            "und Bauteiltyp " +
                kept},
        {3, "ihre 7 Werte nicht durch je ein Leerzeichen getrennt; die Abmessungen und der Winkel " + kept},
        {4, ""},
        {6, "ihre 9 Werte nicht durch je ein Leerzeichen getrennt; die Lastkombination „LK 1: ständig“ wird nicht "
            "gelesen"},
        {8, "ihre 9 Werte nicht durch je ein Leerzeichen getrennt; die Lastkombination „LK 2 Schnee kurz“ wird "
            "nicht gelesen"},
        {9, "ihre 3 Werte nicht durch je ein Leerzeichen getrennt; die Grafikmaße " + kept},
        {10, "ihre 2 Werte nicht durch je ein Leerzeichen getrennt; die Ausgabeoptionen " + kept},
        {11, "ihre 4 Werte nicht durch je ein Leerzeichen getrennt; die Nachweisschalter " + kept},
        {12, ""},
        {13, "ihre 4 Werte nicht durch je ein Leerzeichen getrennt; die Importschalter und das Schnittufer " + kept},
        {14, "ihre 3 Werte nicht durch je ein Leerzeichen getrennt; die Nachkommastellen und die Max-Schalter " + kept},
        {16, "ihre 4 Werte nicht durch je ein Leerzeichen getrennt; die Lagesicherung bleibt bei ihren Vorgaben"},
        {17, "ihre 4 Werte nicht durch je ein Leerzeichen getrennt; das Holz der Strebe " + kept},
    };
    for (const auto& c : cases)
        for (const bool before : {true, false}) {
            SCOPED_TRACE(std::to_string(c.line) + (before ? " before" : " after"));
            ASSERT_TRUE(write_file("b.inp", with_blank(c.line, before)));
            NELU52_DATA d;
            if (c.note.empty()) {
                EXPECT_EQ(d.read_file("b.inp", nullptr), 0) << d.read_problems.join('\n').toStdString();
                NELU52_DATA filled;
                Fill(filled);
                Expect_Same_Input(d, filled);
                continue;
            }
            EXPECT_EQ(d.read_file("b.inp", nullptr), 2);
            const std::string note = "Zeile " + std::to_string(c.line) + " hat " + c.note;
            ASSERT_FALSE(d.read_problems.isEmpty());
            EXPECT_EQ(d.read_problems[0].toStdString(), note);
            // Only the defaults of lines 2 and 3 (the joint type, the
            // dimensions) can disagree with a "Max" switch.
            if (c.line != 2 && c.line != 3) {
                EXPECT_EQ(d.read_problems.size(), 1) << d.read_problems.join('\n').toStdString();
            }
        }
    // The blanks of a text are its own.
    std::string texts = kGolden;
    texts.replace(texts.find("LK 2 Schnee kurz"), 16, " LK 2 Schnee kurz ");
    texts.replace(texts.find("Bolzen M16"), 10, " Bolzen M16");
    ASSERT_TRUE(write_file("b.inp", texts));
    NELU52_DATA d;
    EXPECT_EQ(d.read_file("b.inp", nullptr), 0) << d.read_problems.join('\n').toStdString();
    ASSERT_EQ(d.lasten.size(), 2);
    EXPECT_EQ(d.lasten[1].name, QStringLiteral(" LK 2 Schnee kurz "));
    EXPECT_TRUE(d.lagesicherung_text.startsWith(QStringLiteral(" Bolzen M16 ")));
}

// Which line holds what after the count of load combinations depends on that
// count: a count that cannot be taken stops the reading there, with one note
// that says so, and every later member keeps its default; no line after it
// (a name with "ä" taken for a line of values) is judged. A save keeps the
// file's bytes beside it.
TEST_F(InputFile, ARefusedCountStopsTheReadingWithOneNote)
{
    const std::string rest = "werden nicht gelesen, und die Zeilen danach auch nicht: ihre Angaben bleiben bei ihren "
                             "Vorgaben";
    const std::string no_count = "ist keine Anzahl von Lastkombinationen; es wird keine gelesen, und die Zeilen danach "
                                 "auch nicht: ihre Angaben bleiben bei ihren Vorgaben";
    const struct {
        const char* count;
        std::string note;
    } cases[] = {
        {"2 2", "Zeile 4 hat 2 Werte statt eines; die Lastkombinationen " + rest},
        {" 2\t2 ", "Zeile 4 hat 2 Werte statt eines; die Lastkombinationen " + rest},
        {" ", "Zeile 4: „“ " + no_count},
        {"2\xA0", "Zeile 4: „2\u00A0“ (darin das Byte 0xA0) " + no_count},
        {"2\r2", "Zeile 4: „2\r2“ (darin das Byte 0x0D) " + no_count},
        {"zwei", "Zeile 4: „zwei“ " + no_count},
        {"-1", "Zeile 4: „-1“ " + no_count},
        {"", "Zeile 4: „“ " + no_count},
    };
    const NELU52_DATA defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::string bytes = kGolden;
        bytes.replace(bytes.find("\n2\n") + 1, 1, c.count);
        ASSERT_TRUE(write_file("c.inp", bytes));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("c.inp", nullptr), 2);
        EXPECT_EQ(d.read_problems, QStringList{QString::fromStdString(c.note)})
            << d.read_problems.join('\n').toStdString();
        EXPECT_TRUE(d.lasten.isEmpty());
        // Lines 1 to 3 are taken; nothing after the count.
        EXPECT_EQ(d.typ, 3);
        EXPECT_EQ(d.gamma, 47.5);
        EXPECT_EQ(d.graf_breite, defaults.graf_breite);
        EXPECT_EQ(d.mit_kh_sw, defaults.mit_kh_sw);
        EXPECT_EQ(d.nk_zov, defaults.nk_zov);
        EXPECT_EQ(d.lagesicherung_text, defaults.lagesicherung_text);
        EXPECT_EQ(d.holzguete_st, defaults.holzguete_st);
        std::filesystem::remove("c.inp.bak");
        ASSERT_EQ(d.write_file("c.inp", nullptr), 0);
        EXPECT_EQ(read_file("c.inp.bak"), bytes);
        std::filesystem::remove("c.inp.bak");
    }
}

// A file cut off anywhere (a full disk of another program, a broken copy) and
// bytes that are no input file at all are read without a fault: what is
// there is taken, the rest keeps its values.
TEST_F(InputFile, CutAndBinaryFilesAreReadWithoutFault)
{
    NELU52_DATA full;
    Fill(full);
    ASSERT_EQ(full.write_file("voll.inp", nullptr), 0);
    const std::string bytes = read_file("voll.inp");
    ASSERT_GT(bytes.size(), 40u);
    for (size_t n = 0; n < bytes.size(); ++n) {
        ASSERT_TRUE(write_file("cut.inp", bytes.substr(0, n)));
        NELU52_DATA d;
        // Every cut loses at least the last line's values and says so.
        const int rc = d.read_file("cut.inp", nullptr);
        if (n + 1 < bytes.size()) {
            EXPECT_EQ(rc, 2) << n;
            EXPECT_FALSE(d.read_problems.isEmpty()) << n;
        }
        EXPECT_LE(d.lasten.size(), full.lasten.size()) << n;
        EXPECT_TRUE(d.nkl >= 1 && d.nkl <= 3) << n;
    }

    std::string junk;
    for (int i = 0; i < 20000; ++i) junk += char((i * 131 + 7) % 256);
    junk[100] = '\0';
    ASSERT_TRUE(write_file("junk.inp", junk));
    NELU52_DATA d;
    d.gamma = 45.0;
    EXPECT_EQ(d.read_file("junk.inp", nullptr), 2);
    EXPECT_EQ(d.gamma, 45.0);
}

// A file the program could not understand is kept as "<name>.bak" when a save
// replaces it; a file it read as version 1 to 3 is replaced without a copy.
TEST_F(InputFile, SaveOverAnUnreadFileKeepsItsBytes)
{
    const std::string junk = "\x01\x02 not an input file\n\xff\xfe\n";
    for (const char* first : {"", "4\n", "x\n"}) {
        const std::string bytes = std::string(first) + junk;
        ASSERT_TRUE(write_file("alt.inp", bytes));
        std::remove("alt.inp.bak");
        NELU52_DATA d;
        d.read_file("alt.inp", nullptr);
        ASSERT_EQ(d.write_file("alt.inp", nullptr), 0);
        EXPECT_EQ(read_file("alt.inp.bak"), bytes) << first;
        EXPECT_EQ(read_file("alt.inp").substr(0, 2), "3\n");
        // Once kept, the next save replaces without a further copy.
        std::remove("alt.inp.bak");
        ASSERT_EQ(d.write_file("alt.inp", nullptr), 0);
        EXPECT_EQ(read_file("alt.inp.bak"), "");
    }

    NELU52_DATA good;
    ASSERT_EQ(good.write_file("gut.inp", nullptr), 0);
    NELU52_DATA again;
    ASSERT_EQ(again.read_file("gut.inp", nullptr), 0);
    ASSERT_EQ(again.write_file("gut.inp", nullptr), 0);
    EXPECT_EQ(read_file("gut.inp.bak"), "");
}

// When the copy of an unread file cannot be made, the save is refused: the
// message names the backup file and why, and the original keeps its bytes.
// Once the cause is gone, the same object saves and keeps the copy.
TEST_F(InputFile, SaveOverAnUnreadFileIsRefusedWithoutItsBackup)
{
    const std::string small = "\x01\x02 not an input file\n";
    const std::string large = small + std::string(10000, 'x') + "\n";
    // EFBIG in the German words of the file service.
    const std::string too_large = Kov_System_Error_Text(EFBIG);
    const struct {
        const char* what;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"disk full", large, too_large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("alt.inp.bak");
        ASSERT_TRUE(write_file("alt.inp", c.bytes));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("alt.inp", nullptr), 2);
        int rc = -1;
        {
            // The new input file (a few hundred bytes) fits; the copy does not.
            std::optional<kovtest::FileSizeLimit> full;
            if (c.bytes == large) full.emplace(4096);
            rc = d.write_file("alt.inp", nullptr);
        }
        EXPECT_EQ(rc, 1);
        EXPECT_EQ(read_file("alt.inp"), c.bytes);
        const std::string message = NELU52_DATA::write_failure().toStdString();
        EXPECT_NE(
            message.find(dir.file("alt.inp.bak") + "\xE2\x80\x9C konnte nicht geschrieben werden: " + c.reason + "."),
            std::string::npos)
            << message;
        EXPECT_NE(message.find("die Eingabedatei \xE2\x80\x9E"
                               "alt.inp\xE2\x80\x9C nicht \xC3\xBC"
                               "berschrieben"),
                  std::string::npos)
            << message;
        EXPECT_TRUE(kovtest::temporaries_beside(dir.file("alt.inp")).empty());
        EXPECT_TRUE(kovtest::temporaries_beside(dir.file("alt.inp.bak")).empty());

        std::filesystem::remove_all("alt.inp.bak");
        ASSERT_EQ(d.write_file("alt.inp", nullptr), 0);
        EXPECT_EQ(read_file("alt.inp.bak"), c.bytes);
        EXPECT_EQ(read_file("alt.inp").substr(0, 2), "3\n");
    }
}

// A backup never replaces a file: a user's own "<name>.bak", a write-protected
// one, a folder of that name or the backup of an earlier damaged file stays
// byte for byte, and the damaged bytes go to the first of "<name>.bak2",
// "<name>.bak3", ... that no file has; the notice says where, and that the
// file of the usual name stays. With every name taken the save is refused.
TEST_F(InputFile, ASaveOverADamagedFileKeepsEveryFileOfTheBackupsName)
{
    const std::string damaged = "\x01\x02 nicht lesbar\n";
    const std::string own = "Meine eigene Sicherung vom Montag\n";
    const struct {
        const char* what;
        std::vector<const char*> taken; // files (or with a "/" at the end folders) beside it first
        const char* backup;             // where the damaged bytes go
    } cases[] = {
        {"none taken", {}, "alt.inp.bak"},
        {"the user's own", {"alt.inp.bak"}, "alt.inp.bak2"},
        {"write-protected", {"alt.inp.bak"}, "alt.inp.bak2"},
        {"a folder", {"alt.inp.bak/"}, "alt.inp.bak2"},
        {"two taken", {"alt.inp.bak", "alt.inp.bak2"}, "alt.inp.bak3"},
        {"a gap", {"alt.inp.bak", "alt.inp.bak3"}, "alt.inp.bak2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* n : {"alt.inp.bak", "alt.inp.bak2", "alt.inp.bak3"}) {
            ::chmod(n, 0600);
            std::filesystem::remove_all(n);
        }
        kovtest::Files before;
        for (const std::string t : c.taken) {
            if (t.back() == '/') {
                ASSERT_TRUE(std::filesystem::create_directory(t.substr(0, t.size() - 1)));
                continue;
            }
            ASSERT_TRUE(write_file(t, own + t));
            before[t] = own + t;
            if (c.what == std::string("write-protected")) {
                ASSERT_EQ(::chmod(t.c_str(), 0400), 0);
            }
        }
        ASSERT_TRUE(write_file("alt.inp", damaged));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("alt.inp", nullptr), 2);
        ASSERT_EQ(d.write_file("alt.inp", nullptr), 0) << NELU52_DATA::write_failure().toStdString();
        EXPECT_EQ(read_file(c.backup), damaged);
        for (const auto& f : before) EXPECT_EQ(read_file(f.first), f.second) << f.first;
        EXPECT_EQ(read_file("alt.inp").substr(0, 2), "3\n");
        std::string notice = "Die Eingabedatei \xE2\x80\x9E" + dir.file("alt.inp") +
                             "\xE2\x80\x9C war besch\xC3\xA4"
                             "digt; ihr bisheriger Inhalt ist unver\xC3\xA4ndert als "
                             "\xE2\x80\x9E" +
                             dir.file(c.backup) + "\xE2\x80\x9C gesichert.";
        if (std::string(c.backup) != "alt.inp.bak")
            notice += " Die Datei \xE2\x80\x9E" + dir.file("alt.inp.bak") +
                      "\xE2\x80\x9C gab es schon; sie bleibt, wie sie ist.";
        EXPECT_EQ(NELU52_DATA::write_notice().toStdString(), notice);
        // Once kept, the next save replaces without a further copy and says nothing.
        ASSERT_EQ(d.write_file("alt.inp", nullptr), 0);
        EXPECT_EQ(NELU52_DATA::write_notice(), QString());
        EXPECT_EQ(read_file(c.backup), damaged);
        for (const auto& f : before) EXPECT_EQ(read_file(f.first), f.second) << f.first;
    }
    for (const char* n : {"alt.inp.bak", "alt.inp.bak2", "alt.inp.bak3"}) {
        ::chmod(n, 0600);
        std::filesystem::remove_all(n);
    }

    // Every name taken: nothing is replaced, and the message says why.
    for (int n = 1; n <= 999; ++n) {
        ASSERT_TRUE(write_file("alt.inp.bak" + (n > 1 ? std::to_string(n) : std::string()), own));
    }
    ASSERT_TRUE(write_file("alt.inp", damaged));
    NELU52_DATA d;
    EXPECT_EQ(d.read_file("alt.inp", nullptr), 2);
    EXPECT_EQ(d.write_file("alt.inp", nullptr), 1);
    EXPECT_EQ(read_file("alt.inp"), damaged);
    EXPECT_EQ(read_file("alt.inp.bak999"), own);
    EXPECT_EQ(NELU52_DATA::write_failure().toStdString(),
              "F\xC3\xBCr die Sicherungskopie der Eingabedatei \xE2\x80\x9E" + dir.file("alt.inp") +
                  "\xE2\x80\x9C ist kein Name frei: \xE2\x80\x9E" + dir.file("alt.inp.bak") +
                  "\xE2\x80\x9C bis \xE2\x80\x9E" + dir.file("alt.inp.bak999") +
                  "\xE2\x80\x9C gibt es schon. Ohne diese Sicherungskopie wird die Eingabedatei \xE2\x80\x9E"
                  "alt.inp\xE2\x80\x9C nicht \xC3\xBC"
                  "berschrieben; sie bleibt unver\xC3\xA4ndert.");
}

// The backup names run to "<name>.bak999": with every name up to ".bak998"
// taken the damaged bytes go to ".bak999"; only with that one taken as well
// is the save refused.
TEST_F(InputFile, TheLastBackupNameIsUsedBeforeTheSaveIsRefused)
{
    const std::string damaged = "\x01\x02 nicht lesbar\n";
    const std::string own = "Meine eigene Sicherung\n";
    const auto name = [](int n) { return "alt.inp.bak" + (n > 1 ? std::to_string(n) : std::string()); };
    for (const int taken : {998, 999}) {
        SCOPED_TRACE(taken);
        for (int n = 1; n <= 999; ++n) std::filesystem::remove(name(n));
        for (int n = 1; n <= taken; ++n) ASSERT_TRUE(write_file(name(n), own));
        ASSERT_TRUE(write_file("alt.inp", damaged));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("alt.inp", nullptr), 2);
        EXPECT_EQ(d.write_file("alt.inp", nullptr), taken == 999 ? 1 : 0) << NELU52_DATA::write_failure().toStdString();
        for (int n = 1; n <= taken; ++n) ASSERT_EQ(read_file(name(n)), own) << n;
        if (taken == 999) {
            EXPECT_EQ(read_file("alt.inp"), damaged);
            continue;
        }
        EXPECT_EQ(read_file("alt.inp.bak999"), damaged);
        EXPECT_EQ(read_file("alt.inp").substr(0, 2), "3\n");
        EXPECT_NE(NELU52_DATA::write_notice().toStdString().find("\xE2\x80\x9E" + dir.file("alt.inp.bak999") +
                                                                 "\xE2\x80\x9C gesichert."),
                  std::string::npos)
            << NELU52_DATA::write_notice().toStdString();
    }
}

// A failed save whose temporary file cannot be removed either (a disk that
// refuses every change) names it in its message, from the root: the input
// file, its backup and the annex-name file, each step failing in turn.
TEST_F(InputFile, AFailedSaveNamesTheTemporaryFileItCouldNotRemove)
{
    const std::string damaged = "9\nvon einer neueren Fassung\n";
    const auto prepare = [&] {
        for (const auto& e : std::filesystem::directory_iterator(dir.pos())) std::filesystem::remove_all(e.path());
        EXPECT_TRUE(write_file("ABC_07.inp", damaged));
        Nad_Reset_Annex_State();
    };
    NELU52_DATA counted;
    prepare();
    counted.read_file("ABC_07.inp", "ABC_07.nad");
    Fill(counted);
    const kovtest::FaultCounts counts =
        kovtest::Count_Faults([&] { EXPECT_EQ(counted.write_file("ABC_07.inp", "ABC_07.nad"), 0); });
    ASSERT_EQ(counts[KOV_FAULT_OPEN], 3);
    int named = 0;
    for (const kovtest::Fault& fault : kovtest::File_Faults(counts)) {
        if (fault.kind == KOV_FAULT_OPEN) continue; // no temporary file made
        SCOPED_TRACE(fault.name());
        prepare();
        NELU52_DATA d;
        d.read_file("ABC_07.inp", "ABC_07.nad");
        Fill(d);
        int rc = -1;
        {
            kovtest::ArmedFault armed(fault);
            Kov_Fault_Arm_Also(KOV_FAULT_UNLINK, 1, true);
            rc = d.write_file("ABC_07.inp", "ABC_07.nad");
        }
        EXPECT_NE(rc, 0);
        std::vector<std::string> left;
        for (const char* target : {"ABC_07.inp", "ABC_07.inp.bak", "ABC_07.nad"})
            for (const std::string& t : kovtest::temporaries_beside(dir.file(target))) left.push_back(t);
        EXPECT_FALSE(left.empty());
        const std::string told = NELU52_DATA::write_failure().toStdString() + NELU52_DATA::write_notice().toStdString();
        for (const std::string& l : left) {
            EXPECT_NE(told.find("\xE2\x80\x9E" + dir.file(l) +
                                "\xE2\x80\x9C hat das Programm angelegt und konnte es nicht wieder entfernen; es "
                                "kann gel\xC3\xB6scht werden."),
                      std::string::npos)
                << told;
            ++named;
        }
    }
    EXPECT_GT(named, 6);
    EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
}

// Two windows on one position, each with its data object: a save does not
// replace what the other one saved since this one read the file. It writes
// nothing and says so, each time, until the replacement is confirmed; then
// the other one is behind in turn.
TEST_F(InputFile, SaveDoesNotReplaceWhatAnotherWindowSavedMeanwhile)
{
    NELU52_DATA one, two;
    Fill(one);
    ASSERT_EQ(one.write_file("P_01.inp", nullptr), 0);
    ASSERT_EQ(one.read_file("P_01.inp", nullptr), 0);
    ASSERT_EQ(two.read_file("P_01.inp", nullptr), 0);
    // line 3: b h_G l_eff h_D t_v1 t_v2 gamma
    ASSERT_NE(read_file("P_01.inp").find("\n140 240 2750.5 160 25 35.5 47.5\n"), std::string::npos);

    two.balken_b = 150.0;
    ASSERT_EQ(two.write_file("P_01.inp", nullptr), 0);
    const std::string by_two = read_file("P_01.inp");
    ASSERT_NE(by_two.find("\n150 240 2750.5 "), std::string::npos);

    one.balken_hG = 260.0;
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(one.write_file("P_01.inp", nullptr), NELU52_INPUT_CHANGED);
        EXPECT_EQ(read_file("P_01.inp"), by_two);
        EXPECT_TRUE(kovtest::temporaries_beside(dir.file("P_01.inp")).empty());
    }
    EXPECT_EQ(one.write_file("P_01.inp", nullptr, true), 0);
    const std::string by_one = read_file("P_01.inp");
    EXPECT_NE(by_one.find("\n140 260 2750.5 "), std::string::npos);

    two.balken_b = 155.0;
    EXPECT_EQ(two.write_file("P_01.inp", nullptr), NELU52_INPUT_CHANGED);
    EXPECT_EQ(read_file("P_01.inp"), by_one);
    // A window's own saves in a row are no change.
    one.balken_hG = 270.0;
    EXPECT_EQ(one.write_file("P_01.inp", nullptr), 0);
    one.balken_hG = 280.0;
    EXPECT_EQ(one.write_file("P_01.inp", nullptr), 0);
    EXPECT_NE(read_file("P_01.inp").find("\n140 280 2750.5 "), std::string::npos);
}

// What counts as a change since the read: other bytes, also a file made where
// there was none; not a file that holds the same bytes again, nor one that is
// gone (replacing it loses nothing).
TEST_F(InputFile, ChangeSinceTheReadIsAnotherContent)
{
    const struct {
        const char* what;
        bool there_at_read;
        const char* meanwhile; // the file's bytes before the save; nullptr: removed
        int rc;
    } cases[] = {
        {"other bytes", true, "3\nanders\n", NELU52_INPUT_CHANGED},
        {"the same bytes written again", true, "", 0},
        {"removed", true, nullptr, 0},
        {"made where there was none", false, "3\nneu\n", NELU52_INPUT_CHANGED},
        {"still none", false, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("Q_01.inp");
        NELU52_DATA writer;
        Fill(writer);
        if (c.there_at_read) {
            ASSERT_EQ(writer.write_file("Q_01.inp", nullptr), 0);
        }
        const std::string at_read = read_file("Q_01.inp");
        NELU52_DATA d;
        d.read_file("Q_01.inp", nullptr);
        if (!c.meanwhile) {
            std::filesystem::remove("Q_01.inp");
        } else {
            ASSERT_TRUE(write_file("Q_01.inp", *c.meanwhile ? std::string(c.meanwhile) : at_read));
        }
        const std::string before = read_file("Q_01.inp");
        d.balken_b = 199.0;
        EXPECT_EQ(d.write_file("Q_01.inp", nullptr), c.rc);
        if (c.rc == NELU52_INPUT_CHANGED) {
            EXPECT_EQ(read_file("Q_01.inp"), before);
        } else {
            EXPECT_NE(read_file("Q_01.inp").find("\n199 "), std::string::npos);
        }
    }
}

// A read-only input file is refused and stays as it was.
TEST_F(InputFile, ReadOnlyFileIsNotReplaced)
{
    ASSERT_TRUE(write_file("ro.inp", "3\nalt\n"));
    ASSERT_EQ(::chmod("ro.inp", 0444), 0);
    NELU52_DATA d;
    EXPECT_EQ(d.write_file("ro.inp", nullptr), 1);
    EXPECT_EQ(read_file("ro.inp"), "3\nalt\n");
    const QString why = NELU52_DATA::write_failure();
    EXPECT_TRUE(why.contains(QString::fromStdString(std::filesystem::current_path().string() + "/ro.inp")))
        << why.toStdString();
    EXPECT_TRUE(why.endsWith(QString::fromUtf8("die Datei ist schreibgeschützt."))) << why.toStdString();
    ::chmod("ro.inp", 0644);
    EXPECT_EQ(d.write_file("ro.inp", nullptr), 0);
    EXPECT_TRUE(NELU52_DATA::write_failure().isEmpty());
}

// A save into a folder that is gone names the folder.
TEST_F(InputFile, SaveIntoAMissingFolderSaysSo)
{
    NELU52_DATA d;
    EXPECT_EQ(d.write_file("weg/POS_01.inp", nullptr), 1);
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(NELU52_DATA::write_failure(),
              QString::fromUtf8("Die Datei „%1/weg/POS_01.inp“ konnte nicht geschrieben werden: der Ordner „%1/weg“ "
                                "existiert nicht.")
                  .arg(QString::fromStdString(here)));
}

// A write-protected position folder: the message names the file and the
// folder's protection. Root writes everywhere, so the save then runs as an
// ordinary user in a child process.
TEST_F(InputFile, SaveIntoAWriteProtectedFolderSaysSo)
{
    const std::string folder = std::filesystem::current_path().string() + "/nur_lesen";
    ASSERT_EQ(::mkdir(folder.c_str(), 0555), 0);
    ::chmod(folder.c_str(), 0555);
    ::chmod(std::filesystem::current_path().c_str(), 0755);
    ::chmod(std::filesystem::current_path().parent_path().c_str(), 0755); // the user reaches the folder
    const std::string expected = "Die Datei \xE2\x80\x9E" + folder +
                                 "/POS_01.inp\xE2\x80\x9C konnte nicht geschrieben werden: "
                                 "der Ordner \xE2\x80\x9E" +
                                 folder + "\xE2\x80\x9C ist schreibgesch\xC3\xBCtzt (keine Schreibrechte).";
    const kovtest::UserRun r = kovtest::Run_As_Ordinary_User([&folder](std::string* why) {
        NELU52_DATA d;
        const int rc = d.write_file((folder + "/POS_01.inp").c_str(), nullptr);
        *why = NELU52_DATA::write_failure().toStdString();
        return rc == 1 ? 0 : 2;
    });
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(r.exited);
    ASSERT_NE(r.exit_code, 3) << "cannot run as an ordinary user";
    EXPECT_EQ(r.exit_code, 0) << r.text;
    EXPECT_EQ(r.text, expected);
}

// A service class outside 1 to 3 is not taken: the class stays and the
// report names the line, the value and the range.
TEST_F(InputFile, ServiceClassOutOfRangeIsNotTaken)
{
    for (const char* cls : {"0", "4", "-1", "x"}) {
        ASSERT_TRUE(write_file("s.inp", std::string("3\n0 5 ") + cls + " 1\n"));
        NELU52_DATA d;
        d.nkl = 2;
        ASSERT_EQ(d.read_file("s.inp", nullptr), 2);
        EXPECT_EQ(d.nkl, 2) << cls;
        EXPECT_EQ(d.typ, 1);
        ASSERT_FALSE(d.read_problems.isEmpty());
        const QString expected =
            std::string(cls) == "x"
                ? QString::fromUtf8("Zeile 2: „x“ ist keine gültige Zahl für die Nutzungsklasse; verwendet wird 2")
                : QString::fromUtf8("Zeile 2: %1 für die Nutzungsklasse liegt außerhalb von 1 bis 3; verwendet wird 2")
                      .arg(QString::fromLatin1(cls));
        EXPECT_EQ(d.read_problems[0], expected);
    }
    ASSERT_TRUE(write_file("s.inp", "3\n0 5 3 1\n"));
    NELU52_DATA d;
    d.read_file("s.inp", nullptr);
    EXPECT_EQ(d.nkl, 3);
}

TEST_F(InputFile, NumbersThatAreNotFiniteAreNotTaken)
{
    ASSERT_TRUE(write_file("nan.inp", "3\n0 5 1 0\nnan 190 inf 100 -inf 30 1e999\n"));
    NELU52_DATA d;
    ASSERT_EQ(d.read_file("nan.inp", nullptr), 2);
    EXPECT_EQ(d.balken_b, 120.0);
    EXPECT_EQ(d.balken_hG, 190.0);
    EXPECT_EQ(d.strebe_leff, 1000.0);
    EXPECT_EQ(d.balken_tv1, 30.0);
    EXPECT_EQ(d.gamma, 60.0);
    ASSERT_GE(d.read_problems.size(), 4);
    EXPECT_EQ(d.read_problems[0], QString::fromUtf8("Zeile 3: „nan“ ist keine gültige Zahl für b; verwendet wird 120"));
    EXPECT_EQ(d.read_problems[3],
              QString::fromUtf8("Zeile 3: „1e999“ ist keine gültige Zahl für den Winkel gamma; verwendet wird 60"));
}

// Forces that an earlier version saved as "nan" are not taken, and the reader
// says so, naming the line: the damaged combination must not pass unseen. It
// writes no message itself: the window or the run without window does.
TEST_F(InputFile, NonFiniteForcesAreNotTakenAndReported)
{
    // t_v 50 mm: the depth that the "Max" switch of kTail gives (h_G 200 / 4).
    const std::string head = "3\n0 5 1 0\n140 200 2200 140 50 0 45\n2\nA\n10 20 3 4 20 4 3 0 0.6\nB\n";
    Msg_Reset();
    const int list = Msg_List_New();
    Msg_Set_Output_Mode(2);
    ASSERT_TRUE(write_file("nan.inp", head + "nan 20 -nan 4 20 4 -nan 3 0.9\n"));
    NELU52_DATA d;
    ASSERT_EQ(d.read_file("nan.inp", nullptr), 2);
    ASSERT_EQ(d.lasten.size(), 2);
    EXPECT_EQ(d.lasten[1].nd_strebe, 0.0);
    EXPECT_EQ(d.lasten[1].md_schwelle, 0.0);
    EXPECT_EQ(d.lasten[1].nd_schwelle, 20.0);
    ASSERT_GE(d.read_problems.size(), 2);
    EXPECT_EQ(d.read_problems[0],
              QString::fromUtf8("Zeile 8: „nan“ ist keine gültige Zahl für N_d der Strebe; verwendet wird 0"));
    EXPECT_EQ(d.read_problems[1],
              QString::fromUtf8("Zeile 8: „-nan“ ist keine gültige Zahl für M_d der Schwelle; verwendet wird 0"));
    EXPECT_EQ(Msg_List_Count(list), 0);

    // a sound file says nothing
    ASSERT_TRUE(write_file("ok.inp", head + "1 20 3 4 20 4 3 3 0.9\n" + kTail));
    ASSERT_EQ(d.read_file("ok.inp", nullptr), 0);
    EXPECT_TRUE(d.read_problems.isEmpty());
    Msg_Reset();
}

TEST_F(InputFile, WindowsLineEndsAndACountBeyondTheFile)
{
    // The most combinations a position holds (a larger count refuses the
    // file whole, below).
    ASSERT_TRUE(write_file("crlf.inp", "3\r\n0 7 2 1\r\n120 180 1000 100 30 30 60\r\n999\r\nK 1\r\n"
                                       "5 0 0 0 0 0 0 3 0.9\r\n"));
    NELU52_DATA d;
    ASSERT_EQ(d.read_file("crlf.inp", nullptr), 2);
    EXPECT_TRUE(d.read_problems.contains(QString::fromUtf8("Zeile 4 nennt 999 Lastkombinationen, gelesen wurden 1")))
        << d.read_problems.join('\n').toStdString();
    EXPECT_EQ(d.holzguete_sw, 7);
    EXPECT_EQ(d.gamma, 60.0);
    ASSERT_EQ(d.lasten.size(), 1);
    EXPECT_EQ(d.lasten[0].name, QStringLiteral("K 1"));
    EXPECT_EQ(d.lasten[0].kmod, 0.9);
}

// A line longer than 4,095 bytes is a damaged line, whatever it holds: cut
// short, "0.000...45e4102" (= 45) would become 0 and a long name another name.
// It is named by its number, nothing of it is taken, the file stays as it is
// and a save keeps its bytes beside it.
TEST_F(InputFile, OverlongLinesAreDamagedLines)
{
    const std::string head = "3\n0 5 1 0\n120 180 1000 100 30 30 60\n1\nK\n1 2 3 4 2 4 3 3 0.9\n";
    auto replace_line = [](std::string text, int line, const std::string& by) {
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
        return text.replace(at, text.find('\n', at) - at, by);
    };
    std::string many_values;
    for (int i = 0; i < 20000; ++i) many_values += i ? " 1" : "1";
    const std::string gamma_45 = "0." + std::string(4100, '0') + "45e4102";
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
        int combinations;
    } cases[] = {
        {"gamma", replace_line(head + kTail, 3, "120 180 1000 100 30 30 " + gamma_45),
         "Zeile 3 ist länger als 4095 Zeichen und wird nicht gelesen; die Abmessungen und der Winkel bleiben bei "
         "ihren Vorgaben",
         1},
        {"load name", replace_line(head + kTail, 5, std::string(5000, 'n')),
         "Zeile 5 ist länger als 4095 Zeichen und wird nicht gelesen; die Lastkombination Nr. 1 wird nicht gelesen", 0},
        {"many values", replace_line(head + kTail, 6, many_values),
         "Zeile 6 ist länger als 4095 Zeichen und wird nicht gelesen; die Lastkombination „K“ wird nicht gelesen", 0},
        {"version", replace_line(head + kTail, 1, "3" + std::string(4095, ' ')),
         "Zeile 1 ist länger als 4095 Zeichen und wird nicht gelesen; die Formatversion ist unbekannt", 1},
        {"text of the bolt", replace_line(head + kTail, 13, std::string(4096, 't') + "\r"),
         "Zeile 13 ist länger als 4095 Zeichen und wird nicht gelesen; der Text der Lagesicherung bleibt bei seiner "
         "Vorgabe",
         1},
    };
    const NELU52_DATA defaults;
    for (const auto& c : cases) {
        ASSERT_TRUE(write_file("long.inp", c.bytes));
        std::remove("long.inp.bak");
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("long.inp", nullptr), 2) << c.what;
        EXPECT_TRUE(d.read_problems.contains(QString::fromUtf8(c.problem)))
            << c.what << ": " << d.read_problems.join('\n').toStdString();
        EXPECT_EQ(d.lasten.size(), c.combinations) << c.what;
        if (c.what != std::string("version")) { // the lines after it are read as they are
            EXPECT_EQ(d.lagesicherung_text,
                      c.what == std::string("text of the bolt") ? defaults.lagesicherung_text : QStringLiteral("Text"))
                << c.what;
            EXPECT_EQ(d.holzguete_st, 3) << c.what;
        }
        EXPECT_EQ(read_file("long.inp"), c.bytes) << c.what;
        ASSERT_EQ(d.write_file("long.inp", nullptr), 0) << c.what;
        EXPECT_EQ(read_file("long.inp.bak"), c.bytes) << c.what;
    }
    // The dimensions and the angle keep their defaults, not 0 from a cut number.
    ASSERT_TRUE(write_file("long.inp", cases[0].bytes));
    NELU52_DATA d;
    d.read_file("long.inp", nullptr);
    EXPECT_EQ(d.gamma, defaults.gamma);
    EXPECT_EQ(d.balken_b, defaults.balken_b);

    // 4,095 bytes are a whole line, with either line end; one more is not.
    for (const char* end : {"", "\r"}) {
        ASSERT_TRUE(write_file("edge.inp", replace_line(head + kTail, 5, std::string(4095, 'n') + end)));
        NELU52_DATA edge;
        EXPECT_EQ(edge.read_file("edge.inp", nullptr), 0) << edge.read_problems.join('\n').toStdString();
        ASSERT_EQ(edge.lasten.size(), 1);
        EXPECT_EQ(edge.lasten[0].name, QString(4095, QLatin1Char('n')));
    }
    ASSERT_TRUE(write_file("edge.inp", replace_line(head + kTail, 5, std::string(4096, 'n'))));
    NELU52_DATA edge;
    EXPECT_EQ(edge.read_file("edge.inp", nullptr), 2);
    EXPECT_TRUE(edge.lasten.isEmpty());
}

TEST_F(InputFile, LineBreaksInTextsDoNotShiftTheFile)
{
    NELU52_DATA out;
    Fill(out);
    out.lasten[0].name = QStringLiteral("zwei\nZeilen");
    out.lagesicherung_text = QStringLiteral("a\r\nb");
    ASSERT_EQ(out.write_file("t.inp", nullptr), 0);
    NELU52_DATA in;
    in.read_file("t.inp", nullptr);
    EXPECT_EQ(in.lasten[0].name, QStringLiteral("zwei Zeilen"));
    EXPECT_EQ(in.lagesicherung_text, QStringLiteral("a  b"));
    EXPECT_EQ(in.holzguete_st, 3);
}

TEST_F(InputFile, MissingFileKeepsTheDefaultsAndPublishesTheAnnex)
{
    ScopedAnnex none(ScopedAnnex::kNone);
    NELU52_DATA d;
    EXPECT_EQ(d.read_file("fehlt.inp", "fehlt.nad"), 1);
    ASSERT_EQ(d.lasten.size(), 1);
    EXPECT_EQ(d.lasten[0].name, QString::fromUtf8("A ständig"));
    ASSERT_NE(ActiveNadEc5, nullptr);
    ASSERT_NE(ActiveNadEc3, nullptr);
    EXPECT_NE(ActiveNadEc9, nullptr);
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    // The supplied German annex: k_cr = 2.0 / f_v,k and gamma_M 1.3.
    EXPECT_EQ(ActiveNadEc5->k_cr_mode, 2);
    EXPECT_DOUBLE_EQ(ActiveNadEc5->gamma_m_solid, 1.3);
}

// What stands in the place of the input file or of the annex-name file
// instead of a regular file is never waited on and never read: the read ends
// at once with a damaged file's code and a note naming the file and what
// stands there, the form keeps its values, and the other file is read all
// the same. A folder is no missing first line.
TEST_F(InputFile, WhatIsNoRegularFileIsRefusedAtOnce)
{
    using kovtest::NotRegular;
    const std::string example = read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    for (NotRegular kind : {NotRegular::Fifo, NotRegular::LinkToDevZero, NotRegular::Folder}) {
        SCOPED_TRACE(kovtest::not_regular_name(kind));
        const std::string refused = "Unter dem Namen „" + dir.file("ABC_07.inp") +
                                    "“ steht keine gewöhnliche Datei, sondern " + kovtest::not_regular_words(kind) +
                                    "; es wird nichts daraus gelesen.";
        ASSERT_TRUE(kovtest::put_not_regular(dir.file("ABC_07.inp"), kind));
        ASSERT_TRUE(write_file("ABC_07.nad", "\n\nACTIV_NADNAME\n\xAE"
                                             "EC-Standardparameter\xAF\n0\n"));
        NELU52_DATA d;
        d.gamma = 45.0;
        {
            kovtest::Watchdog watchdog("reading the input file");
            EXPECT_EQ(d.read_file("ABC_07.inp", "ABC_07.nad"), 2);
        }
        EXPECT_EQ(d.read_problems, QStringList{QString::fromStdString(refused)});
        EXPECT_EQ(d.gamma, 45.0);
        ASSERT_EQ(d.lasten.size(), 1);
        EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");

        // The annex-name file in its turn, beside a good input file.
        ASSERT_TRUE(kovtest::put_not_regular(dir.file("ABC_07.inp"), NotRegular::Folder));
        std::filesystem::remove(dir.file("ABC_07.inp"));
        ASSERT_TRUE(write_file("ABC_07.inp", example));
        ASSERT_TRUE(kovtest::put_not_regular(dir.file("ABC_07.nad"), kind));
        Nad_Reset_Annex_State();
        NELU52_DATA e;
        {
            kovtest::Watchdog watchdog("reading the annex-name file");
            EXPECT_EQ(e.read_file("ABC_07.inp", "ABC_07.nad"), 2);
        }
        EXPECT_EQ(e.read_problems,
                  QStringList{QString::fromStdString(
                      "Unter dem Namen „" + dir.file("ABC_07.nad") + "“ steht keine gewöhnliche Datei, sondern " +
                      kovtest::not_regular_words(kind) + "; es wird nichts daraus gelesen.")});
        EXPECT_EQ(e.balken_b, 140.0); // the input file is read
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        std::filesystem::remove_all(dir.file("ABC_07.nad"));
    }
}

// A save over what stood in the input file's place: nothing of it can be
// kept as ".bak", and it is not replaced either (a rename over a FIFO or a
// device node behind a link would remove it for every program); the message
// names the file and what stands there, and nothing is written. (A link to a
// FIFO of the test's folder stands in for the link to a device: a fault here
// must not destroy /dev/zero of a test run with the rights to.)
TEST_F(InputFile, SavingOverWhatIsNoRegularFile)
{
    using kovtest::NotRegular;
    ASSERT_TRUE(kovtest::put_not_regular(dir.file("leitung"), NotRegular::Fifo));
    const struct {
        const char* what;
        std::function<bool()> put;
        std::string reason;
    } cases[] = {
        {"FIFO", [&] { return kovtest::put_not_regular(dir.file("ABC_07.inp"), NotRegular::Fifo); },
         "keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO)"},
        {"folder", [&] { return kovtest::put_not_regular(dir.file("ABC_07.inp"), NotRegular::Folder); }, "ein Ordner"},
        {"link to a FIFO", [&] { return ::symlink(dir.file("leitung").c_str(), dir.file("ABC_07.inp").c_str()) == 0; },
         "keine gewöhnliche Datei, sondern eine Verknüpfung auf eine benannte Pipe (FIFO) (" + dir.file("leitung") +
             ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.file("ABC_07.inp"));
        ASSERT_TRUE(c.put());
        NELU52_DATA d;
        ASSERT_EQ(d.read_file("ABC_07.inp", nullptr), 2);
        Fill(d);
        EXPECT_EQ(d.write_file("ABC_07.inp", nullptr), 1);
        EXPECT_EQ(NELU52_DATA::write_failure(),
                  QString::fromStdString("Die Datei „" + dir.file("ABC_07.inp") +
                                         "“ konnte nicht geschrieben werden: unter diesem Namen steht " + c.reason +
                                         "."));
        EXPECT_TRUE(Kov_Not_Regular_Kind(dir.file("ABC_07.inp").c_str()) != "");
        EXPECT_FALSE(kovtest::exists(dir.file("ABC_07.inp.bak")));
    }
    struct stat st;
    EXPECT_TRUE(::lstat(dir.file("leitung").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// An annex-name file whose name cannot be read (the guillemets of Latin-1, as
// an editor of that code page writes them) is warned of as a name that is not
// in the list; the German annex stands in, the note says so, quoting the line
// with its bytes outside ASCII by value (so that the window and the list show
// the same quotation), and the file stays as it is until the user chooses an
// annex.
TEST_F(InputFile, AnnexNameThatCannotBeReadIsToldAndKeptUntilTheUserChooses)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    const std::string latin1 = "\n\nACTIV_NADNAME\n\xAB"
                               "EC-Standardparameter\xBB\n0\n";
    const std::string vanished = "\n\nACTIV_NADNAME\n\xAE"
                                 "Alter Anhang\xAF\n0\n";
    const struct {
        std::string nad;
        const char* warned; // the requested name as the warning shows it (code page 850)
        const char* note;
    } cases[] = {
        {latin1,
         "\xAB"
         "EC-Standardparameter\xBB",
         "Der Name des Anwendungsdokuments der Position ist nicht lesbar (\"<AB>EC-Standardparameter<BB>\", Bytes "
         "außerhalb von ASCII hexadezimal in <>):\n"
         "alle Ergebnisse verwenden die Werte des Anwendungsdokuments \"Deutschland\"."},
        {vanished, "Alter Anhang",
         "Das Anwendungsdokument \"Alter Anhang\" der Position ist nicht vorhanden:\n"
         "alle Ergebnisse verwenden die Werte des Anwendungsdokuments \"Deutschland\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warned);
        Kov_Script_Clear_Log();
        Nad_Reset_Annex_State();
        ASSERT_TRUE(write_file("ABC_07.nad", c.nad));
        NELU52_DATA d;
        ASSERT_EQ(d.read_file("fehlt.inp", nullptr), 1);
        d.read_annex_file("ABC_07.nad");
        EXPECT_TRUE(d.read_problems.isEmpty());
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        // The German k_cr, not the recommended values' 0.67.
        ASSERT_NE(ActiveNadEc5, nullptr);
        EXPECT_EQ(ActiveNadEc5->k_cr_mode, 2);
        const std::string log = Kov_Script_Log_Text();
        EXPECT_NE(log.find(c.warned), std::string::npos) << log;
        EXPECT_NE(log.find("Warnung"), std::string::npos) << log;
        EXPECT_EQ(Nelu52_Annex_Note(), QString::fromUtf8(c.note));

        // Saved without a choice: the input is written, the annex-name file kept.
        Fill(d);
        EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
        EXPECT_EQ(read_file(dir.file("ABC_07.nad")), c.nad);
        // The user's choice reaches the file with the next save.
        Nad_Store_Choice("EC-Standardparameter", nullptr);
        EXPECT_EQ(Nelu52_Annex_Note(), QString());
        EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
        EXPECT_EQ(read_file(dir.file("ABC_07.nad")), std::string("\n\nACTIV_NADNAME\n\xAE"
                                                                 "EC-Standardparameter\xAF\n0\n"));
    }
    Kov_Set_Ui_Mode(-1);
}

// The annex-name file of a position that names "Meine" (gamma_M 1.5), cut at
// every byte: before the closing guillemet of the name it is damaged, warned
// of as a name that cannot be read, and kept by a save; never is "Mein"
// (gamma_M 1.1), whose name the cut may leave, taken instead. Cut after it,
// the name is whole and "Meine" is used.
TEST_F(InputFile, AnAnnexNameFileCutAtAnyByteIsWarnedOfAndKept)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    std::filesystem::create_directories(dir.root() + "/dram/NADS");
    const struct {
        int number;
        const char* name;
        double gamma_m;
    } users[] = {{1, "Mein", 1.1}, {2, "Meine", 1.5}};
    for (const auto& u : users) {
        NadRecord annex = apptest::User_Annex(u.name, 1);
        annex.ec5.gamma_m_solid = annex.ec5.gamma_m_glulam = u.gamma_m;
        const std::string file = dir.root() + "/dram/NADS/" + std::to_string(u.number) + ".NAD";
        ASSERT_EQ(Nad_Write_File_Replacing(file.c_str(), &annex), 1);
    }
    const std::string whole = "\n\nACTIV_NADNAME\n\xAE"
                              "Meine\xAF\n0\n";
    const size_t close = whole.find('\xAF');
    for (size_t n = 0; n <= whole.size(); ++n) {
        const std::string nad = whole.substr(0, n);
        SCOPED_TRACE(n);
        Kov_Script_Reset();
        Nad_Reset_Annex_State();
        ASSERT_TRUE(write_file("ABC_07.nad", nad));
        NELU52_DATA d;
        ASSERT_EQ(d.read_file("fehlt.inp", nullptr), 1);
        d.read_annex_file("ABC_07.nad");
        EXPECT_TRUE(d.read_problems.isEmpty()) << d.read_problems.join('\n').toStdString();
        const std::string log = Kov_Script_Log_Text();
        EXPECT_STRNE(Nad_Get_Active_Name(), "Mein");
        Fill(d);
        if (n > close) {
            EXPECT_STREQ(Nad_Get_Active_Name(), "Meine");
            EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.5);
            EXPECT_EQ(log.find("Warnung"), std::string::npos) << log;
            continue;
        }
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        EXPECT_EQ(Nad_Name_Read(nullptr), NAD_NAME_UNREADABLE);
        EXPECT_NE(log.find("Warnung"), std::string::npos) << log;
        EXPECT_TRUE(Nelu52_Annex_Note().startsWith(
            QString::fromUtf8("Der Name des Anwendungsdokuments der Position ist nicht lesbar")))
            << Nelu52_Annex_Note().toStdString();
        // Saved without a choice: the input is written, the annex-name file kept.
        EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
        EXPECT_EQ(read_file("ABC_07.nad"), nad);
    }
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// A user's annex that is listed but whose file holds a value the standards
// cannot have (gamma_M 0.5 for solid timber, below 1) is not called missing:
// the note names the file and the value; the German annex stands in. An annex
// that is not there at all is still called missing.
TEST_F(InputFile, AnAnnexThatCannotBeUsedIsNamedWithItsReason)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    std::filesystem::create_directories(dir.root() + "/dram/NADS");
    NadRecord annex = apptest::User_Annex("Meins", 1);
    annex.ec5.gamma_m_solid = 0.5;
    const std::string file = dir.root() + "/dram/NADS/1.NAD";
    ASSERT_EQ(Nad_Write_File_Replacing(file.c_str(), &annex), 1);
    Nad_Reset_Annex_State();
    ASSERT_TRUE(write_file("ABC_07.nad", "\n\nACTIV_NADNAME\n\xAE"
                                         "Meins\xAF\n0\n"));
    NELU52_DATA d;
    d.read_annex_file("ABC_07.nad");
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    const QString note = Nelu52_Annex_Note();
    const QStringList lines = note.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << note.toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf8("Das Anwendungsdokument \"Meins\" der Position ist nicht verwendbar:"));
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("Die Datei %1 ist nicht verwendbar: Der Wert 0,5 ist für ")
                                        .arg(QString::fromStdString(file))))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QLatin1Char(';'))) << lines[1].toStdString();
    EXPECT_EQ(lines[2],
              QString::fromUtf8("alle Ergebnisse verwenden die Werte des Anwendungsdokuments \"Deutschland\"."));
    EXPECT_FALSE(note.contains(QString::fromUtf8("nicht vorhanden")));

    // Mended in the editor, the annex is used, and nothing is noted.
    annex.ec5.gamma_m_solid = 1.3;
    ASSERT_EQ(Nad_Write_File_Replacing(file.c_str(), &annex), 1);
    Nad_Reset_Annex_State();
    d.read_annex_file("ABC_07.nad");
    EXPECT_STREQ(Nad_Get_Active_Name(), "Meins");
    EXPECT_EQ(Nelu52_Annex_Note(), QString());
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// The active user annex is found in its file by its name while another
// program removes, renumbers and writes the user's annexes, one step after
// the other: each step's outcome, the file its message names, and the γ_M in
// force after it.
TEST_F(InputFile, TheActiveAnnexIsFoundByItsNameWhateverItsNumber)
{
    namespace fs = std::filesystem;
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    const std::string nads = dir.root() + "/dram/NADS";
    fs::create_directories(nads);
    const auto annex_file = [&nads](int number, const char* name, double gamma) {
        NadRecord annex = apptest::User_Annex(name, 1);
        annex.ec5.gamma_m_solid = gamma;
        return Nad_Write_File_Replacing((nads + "/" + std::to_string(number) + ".NAD").c_str(), &annex) == 1;
    };
    ASSERT_TRUE(annex_file(1, "Anderes", 1.0));
    ASSERT_TRUE(annex_file(2, "Meins", 1.3));
    ASSERT_TRUE(annex_file(3, "Drittes", 1.1));
    Nad_Reset_Annex_State();
    ASSERT_TRUE(write_file("ABC_07.nad", "\n\nACTIV_NADNAME\n\xAE"
                                         "Meins\xAF\n0\n"));
    NELU52_DATA d;
    d.read_annex_file("ABC_07.nad");
    ASSERT_STREQ(Nad_Get_Active_Name(), "Meins");
    // The calculation computes with the published annex: after a re-read too.
    ASSERT_EQ(Nad_Published_Record(), Nad_Active_Record());
    const struct {
        const char* step;
        std::function<void()> meanwhile;
        Nelu52AnnexStand stand;
        const char* file; // named by the message
        double gamma;     // in force after the step
    } steps[] = {
        {"nothing", [] {}, NELU52_ANNEX_AS_READ, "", 1.3},
        {"rewritten with its own values", [&] { ASSERT_TRUE(annex_file(2, "Meins", 1.3)); }, NELU52_ANNEX_AS_READ, "",
         1.3},
        {"the first removed, the later ones renumbered",
         [&] {
             fs::remove(nads + "/1.NAD");
             fs::rename(nads + "/2.NAD", nads + "/1.NAD");
             fs::rename(nads + "/3.NAD", nads + "/2.NAD");
         },
         NELU52_ANNEX_AS_READ, "", 1.3},
        {"removed under its new number", [&] { fs::remove(nads + "/1.NAD"); }, NELU52_ANNEX_REMOVED, "1.NAD", 1.3},
        {"still removed", [] {}, NELU52_ANNEX_REMOVED, "1.NAD", 1.3},
        {"made again with another value", [&] { ASSERT_TRUE(annex_file(3, "Meins", 1.5)); }, NELU52_ANNEX_REREAD,
         "3.NAD", 1.5},
        {"nothing since it was read again", [] {}, NELU52_ANNEX_AS_READ, "", 1.5},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.meanwhile();
        QString text;
        EXPECT_EQ(Nelu52_Check_Annex_File(&text), s.stand);
        if (*s.file)
            EXPECT_TRUE(text.startsWith(QString::fromUtf8("Das Anwendungsdokument „Meins“ (Datei „%1/%2“)")
                                            .arg(QString::fromStdString(nads), QString::fromLatin1(s.file))))
                << text.toStdString();
        else
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        EXPECT_STREQ(Nad_Get_Active_Name(), "Meins");
        EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, s.gamma);
        EXPECT_DOUBLE_EQ(Mat_Gamma_M(MK_SOFTWOOD, 0, 0), s.gamma);
    }
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// The supplied annex or a user's annex file that the position cannot use is
// named in the note beside the results (and in the list) with what stands
// there, or with the value and its range: never only "kann nicht gelesen
// werden". A user's annex file that is no file cannot be listed (its name is
// inside): the annex the position names is not there, and the note names the
// file it could be in.
TEST_F(InputFile, AnAnnexFileThatCannotBeUsedIsNamedWithWhatStandsThere)
{
    using kovtest::NotRegular;
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    std::filesystem::create_directories(dir.root() + "/dram/NADS");
    const std::string german = dir.root() + "/data/NAD/Deutschland.NAD";
    const std::string user = dir.root() + "/dram/NADS/1.NAD";
    const std::string kept = german + ".weg";
    std::filesystem::copy_file(german, kept);
    NadRecord half = apptest::User_Annex("Deutschland", 1);
    half.ec5.gamma_m_solid = 0.5;
    const struct {
        const char* what;
        const char* named; // the annex the position names
        std::function<void()> put;
        const char* first;  // the note's first line
        std::string reason; // its second line starts so
    } cases[] = {
        {"supplied annex of gamma_M 0.5", "Deutschland",
         [&] { ASSERT_EQ(Nad_Write_File_Replacing(german.c_str(), &half), 1); },
         "Die Datei Deutschland.NAD des Anwendungsdokuments \"Deutschland\" der Position ist nicht verwendbar:",
         "Die Datei " + german + " ist nicht verwendbar: Der Wert 0,5 ist für "},
        {"supplied annex a FIFO", "Deutschland",
         [&] { ASSERT_TRUE(kovtest::put_not_regular(german, NotRegular::Fifo)); },
         "Die Datei Deutschland.NAD des Anwendungsdokuments \"Deutschland\" der Position ist nicht verwendbar:",
         "Die Datei " + german +
             " kann nicht gelesen werden: keine gewöhnliche Datei, sondern eine benannte Pipe "
             "(FIFO);"},
        {"user annex a folder", "Meins", [&] { ASSERT_TRUE(kovtest::put_not_regular(user, NotRegular::Folder)); },
         "Das Anwendungsdokument \"Meins\" der Position ist nicht vorhanden (nicht gelesen:",
         "Die Datei " + user + " kann nicht gelesen werden: keine gewöhnliche Datei, sondern ein Ordner);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(german);
        std::filesystem::copy_file(kept, german);
        std::filesystem::remove_all(user);
        c.put();
        Nad_Reset_Annex_State();
        ASSERT_TRUE(write_file("ABC_07.nad", std::string("\n\nACTIV_NADNAME\n\xAE") + c.named + "\xAF\n0\n"));
        NELU52_DATA d;
        {
            const kovtest::Watchdog watchdog("reading the annex");
            d.read_annex_file("ABC_07.nad");
        }
        const QStringList lines = Nelu52_Annex_Note().split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3) << Nelu52_Annex_Note().toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8(c.first));
        EXPECT_TRUE(lines[1].startsWith(QString::fromStdString(c.reason))) << lines[1].toStdString();
    }
    std::filesystem::remove_all(german);
    std::filesystem::rename(kept, german);
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

TEST_F(InputFile, AnnexNameFileIsWrittenAndActivatesItsAnnex)
{
    NELU52_DATA d;
    ASSERT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
    EXPECT_EQ(read_file("ABC_07.nad"), std::string("\n\nACTIV_NADNAME\n\xAE"
                                                   "Deutschland\xAF\n0\n"));

    ASSERT_TRUE(write_file("ABC_07.nad", "\n\nACTIV_NADNAME\n\xAE"
                                         "EC-Standardparameter\xAF\n0\n"));
    ASSERT_EQ(d.read_file("ABC_07.inp", "ABC_07.nad"), 0);
    EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
    ASSERT_NE(ActiveNadEc5, nullptr);
    EXPECT_EQ(ActiveNadEc5, Nad_Get_Ec5());
    EXPECT_EQ(ActiveNadEc3, Nad_Get_Ec3());
    EXPECT_EQ(ActiveNadEc9, Nad_Get_Ec9());
    EXPECT_EQ(ActiveNadEc5->k_cr_mode, 1);

    // Saving again names the annex now active.
    ASSERT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
    EXPECT_EQ(read_file("ABC_07.nad"), std::string("\n\nACTIV_NADNAME\n\xAE"
                                                   "EC-Standardparameter\xAF\n0\n"));
}

// A save without a change of annex writes the annex-name file back with the
// bytes it was read with: a blank before the end of the name, two blanks,
// CRLF line ends stay as they were.
TEST_F(InputFile, AnAnnexNameFileIsSavedByteForByteWhileTheAnnexStays)
{
    const std::string kept[] = {
        "\n\nACTIV_NADNAME\n\xAE"
        "Deutschland \xAF\n0\n",
        "\n\nACTIV_NADNAME\n\xAE"
        "EC-Standardparameter  \xAF\n0\n",
        "\r\n\r\nACTIV_NADNAME\r\n\xAE"
        "Deutschland\xAF\r\n0\r\n",
    };
    for (const std::string& bytes : kept) {
        SCOPED_TRACE(bytes);
        NELU52_DATA d;
        ASSERT_EQ(d.write_file("ABC_07.inp", nullptr), 0);
        ASSERT_TRUE(write_file("ABC_07.nad", bytes));
        ASSERT_EQ(d.read_file("ABC_07.inp", "ABC_07.nad"), 0);
        ASSERT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
        EXPECT_EQ(read_file("ABC_07.nad"), bytes);
        Nad_Reset_Annex_State();
    }
}

// An annex-name file that is there but cannot be read (a link to itself) names the
// position's annex all the same: warned of with the file and why, like a name that
// cannot be read, "Deutschland" stands in for it, the input file beside it is whole
// (not called damaged, no copy of it kept as .bak), and a save without a choice keeps
// the annex-name file as it is (before, the save replaced it unasked with
// "Deutschland"); the user's choice reaches it with the next save.
TEST_F(InputFile, AnAnnexNameFileThatCannotBeReadIsKeptUntilTheUserChooses)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    Nad_Reset_Annex_State();
    const std::string annex = dir.file("ABC_07.nad");
    std::filesystem::create_symlink(annex, annex);
    NELU52_DATA d;
    Fill(d);
    ASSERT_EQ(d.write_file("ABC_07.inp", nullptr), 0);
    const std::string input = read_file("ABC_07.inp");
    EXPECT_EQ(d.read_file("ABC_07.inp", "ABC_07.nad"), 0);
    EXPECT_TRUE(d.read_problems.isEmpty()) << d.read_problems.join("\n").toStdString();
    EXPECT_NE(std::string(Kov_Script_Log_Text())
                  .find("Der Name des Anwendungsdokuments der Position wird nicht gelesen: die "
                        "Datei \"" +
                        annex +
                        "\" kann nicht gelesen werden: zu viele symbolische Verkn\x81pfungen "
                        "hintereinander; die Datei bleibt, wie sie ist."),
              std::string::npos)
        << Kov_Script_Log_Text();
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_TRUE(Nelu52_Annex_Note().startsWith(
        QString::fromUtf8("Der Name des Anwendungsdokuments der Position ist nicht lesbar (die Datei „%1“ kann "
                          "nicht gelesen werden: ")
            .arg(QString::fromStdString(annex))))
        << Nelu52_Annex_Note().toStdString();

    EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0) << NELU52_DATA::write_failure().toStdString();
    ASSERT_TRUE(std::filesystem::is_symlink(annex));
    EXPECT_EQ(std::filesystem::read_symlink(annex), annex);
    EXPECT_EQ(read_file("ABC_07.inp"), input);
    EXPECT_FALSE(std::filesystem::exists(dir.file("ABC_07.inp.bak")));

    // The user's choice replaces it.
    Nad_Store_Choice("EC-Standardparameter", nullptr);
    EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0) << NELU52_DATA::write_failure().toStdString();
    EXPECT_FALSE(std::filesystem::is_symlink(annex));
    EXPECT_EQ(read_file(annex), std::string("\n\nACTIV_NADNAME\n\xAE"
                                            "EC-Standardparameter\xAF\n0\n"));
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// A position that names an annex the list does not hold ("A3"): "Deutschland"
// stands in, and a save without a choice keeps the name. The user who then
// chooses an annex in the dialog, the German one that stands in too, finds
// that choice in the position's file after the next save.
TEST_F(InputFile, TheChoiceOfTheAnnexThatStandsInForAMissingOneIsSaved)
{
    const std::string named = "\n\nACTIV_NADNAME\n\xAE"
                              "A3\xAF\n0\n";
    for (const char* choice : {"Deutschland", "EC-Standardparameter"}) {
        SCOPED_TRACE(choice);
        Nad_Reset_Annex_State();
        NELU52_DATA d;
        Fill(d);
        ASSERT_EQ(d.write_file("ABC_07.inp", nullptr), 0);
        ASSERT_TRUE(write_file("ABC_07.nad", named));
        ASSERT_EQ(d.read_file("ABC_07.inp", "ABC_07.nad"), 0);
        ASSERT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        ASSERT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0) << NELU52_DATA::write_failure().toStdString();
        EXPECT_EQ(read_file("ABC_07.nad"), named);
        // The dialog's OK.
        Nad_Store_Choice(choice, nullptr);
        ASSERT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0) << NELU52_DATA::write_failure().toStdString();
        EXPECT_EQ(read_file("ABC_07.nad"), std::string("\n\nACTIV_NADNAME\n\xAE") + choice + "\xAF\n0\n");
    }
    Nad_Reset_Annex_State();
}

TEST_F(InputFile, DataOperationsUseTheNamesOfTheStartUp)
{
    ASSERT_EQ(Nelu52_Set_Position("ABC", "7"), 1);
    NELU52_DATA out;
    Fill(out);
    ASSERT_EQ(out.write_data(), 0);
    EXPECT_EQ(read_file(dir.file("ABC_07.inp")), kGolden);
    EXPECT_FALSE(read_file(dir.file("ABC_07.nad")).empty());
    NELU52_DATA in;
    ASSERT_EQ(in.read_data(), 0);
    Expect_Same_Input(in, out);
}

TEST_F(InputFile, FailedWriteLeavesTheOldFileIntact)
{
    const std::string old = "3\n0 5 1 0\n";
    ASSERT_TRUE(write_file("ABC_07.inp", old));
    ASSERT_TRUE(write_file("ABC_07.nad", "alt"));

    // Files may grow to 64 bytes only: the write of the new file fails.
    NELU52_DATA d;
    Fill(d);
    int r = -1;
    {
        kovtest::FileSizeLimit full(64);
        r = d.write_file("ABC_07.inp", "ABC_07.nad");
    }

    EXPECT_EQ(r, 1);
    EXPECT_EQ(read_file("ABC_07.inp"), old);
    EXPECT_EQ(read_file("ABC_07.nad"), "alt");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.pos())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2);

    // A folder that does not exist cannot take the file.
    EXPECT_EQ(d.write_file("fehlt/ABC_07.inp", nullptr), 1);
}

// Each save that fails names the input file and its own reason: the file
// write-protected, a folder in its place, the disk full (the file-size limit
// stands in for it); the file stays as it was and no annex-name file is
// written.
TEST_F(InputFile, EachFailedSaveNamesItsReason)
{
    const struct {
        const char* what;
        size_t room; // 0: no limit
        std::string reason;
    } cases[] = {
        {"write-protected", 0, "die Datei ist schreibgesch\xC3\xBCtzt"},
        {"folder in its place", 0, "unter diesem Namen steht ein Ordner"},
        {"disk full", 64, Kov_System_Error_Text(EFBIG)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("F_01.inp");
        std::filesystem::remove("F_01.nad");
        if (c.what == std::string("folder in its place")) {
            ASSERT_TRUE(std::filesystem::create_directory("F_01.inp"));
        } else {
            ASSERT_TRUE(write_file("F_01.inp", "3\nalt\n"));
            if (c.what == std::string("write-protected")) {
                ASSERT_EQ(::chmod("F_01.inp", 0444), 0);
            }
        }
        NELU52_DATA d;
        Fill(d);
        int rc = -1;
        {
            std::optional<kovtest::FileSizeLimit> full;
            if (c.room) full.emplace(c.room);
            rc = d.write_file("F_01.inp", "F_01.nad");
        }
        EXPECT_EQ(rc, 1);
        EXPECT_EQ(NELU52_DATA::write_failure().toStdString(),
                  "Die Datei \xE2\x80\x9E" + dir.file("F_01.inp") +
                      "\xE2\x80\x9C konnte nicht geschrieben werden: " + c.reason + ".");
        if (c.what != std::string("folder in its place")) {
            EXPECT_EQ(read_file("F_01.inp"), "3\nalt\n");
        }
        EXPECT_FALSE(kovtest::exists("F_01.nad"));
        EXPECT_TRUE(kovtest::temporaries_beside(dir.file("F_01.inp")).empty());
        ::chmod("F_01.inp", 0644);
    }
}

// A damaged file is read as far as it goes; every place that could not be
// taken is named by its line, and reading changes no byte of the file.
TEST_F(InputFile, DamagedFilesAreReportedLineByLine)
{
    auto line_start = [](const std::string& text, int line) {
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
        return at;
    };
    std::string bad_number = kGolden;
    bad_number.replace(line_start(kGolden, 3), 3, "14O");
    std::string bad_type = kGolden;
    bad_type.replace(line_start(kGolden, 2), 7, "2 9 2 7");
    std::string more_rows = kGolden;
    more_rows.replace(line_start(kGolden, 4), 1, "3");
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
        int combinations;
    } cases[] = {
        {"cut after a name", kGolden.substr(0, line_start(kGolden, 6)),
         "Zeile 6 fehlt, die Datei endet vorher; die Lastkombination „LK 1: ständig“ und alle folgenden Angaben "
         "bleiben bei ihren Vorgaben",
         0},
        {"cut after the first combination", kGolden.substr(0, line_start(kGolden, 7)),
         "Zeile 4 nennt 2 Lastkombinationen, gelesen wurden 1", 1},
        {"bad number", bad_number, "Zeile 3: „14O“ ist keine gültige Zahl für b; verwendet wird 120", 2},
        {"bad type code", bad_type, "Zeile 2: 7 für den Bauteiltyp liegt außerhalb von 0 bis 3; verwendet wird 0", 2},
        {"count larger than the rows", more_rows,
         "Zeile 10 hat 2 statt 9 Werte; die Lastkombination „15.5 10 0“ wird nicht gelesen", 2},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(write_file("d.inp", c.bytes));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("d.inp", nullptr), 2) << c.what;
        EXPECT_TRUE(d.read_problems.contains(QString::fromUtf8(c.problem)))
            << c.what << ": " << d.read_problems.join('\n').toStdString();
        EXPECT_EQ(d.lasten.size(), c.combinations) << c.what;
        EXPECT_EQ(read_file("d.inp"), c.bytes) << c.what;
        const QString report = nelu52_read_problems_text("d.inp", d.read_problems, false);
        EXPECT_TRUE(report.startsWith(QString::fromUtf8("Die Eingabedatei d.inp ist beschädigt; es wird nicht "
                                                        "gerechnet:\n")))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QString::fromUtf8(c.problem))) << c.what;
    }
    // A save over the damaged file keeps its bytes beside it.
    NELU52_DATA d;
    ASSERT_TRUE(write_file("d.inp", bad_number));
    d.read_file("d.inp", nullptr);
    ASSERT_EQ(d.write_file("d.inp", nullptr), 0);
    EXPECT_EQ(read_file("d.inp.bak"), bad_number);
}

// A number line holds numbers in ASCII, separated by one blank: any other
// byte inside a value is damage of its line, named by its code where a reader
// would not see it (the no-break space 0xA0 before "5" was once passed over
// as white space, and the angle read as 5 degrees). The member keeps its
// value; reading changes no byte of the file.
TEST_F(InputFile, AByteThatIsNoPartOfANumberIsDamageOfItsLine)
{
    auto line_start = [](const std::string& text, int line) {
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
        return at;
    };
    // The text on line `line` replaced at its first `old`.
    auto changed = [&](int line, const std::string& old, const std::string& now) {
        std::string t = kGolden;
        t.replace(t.find(old, line_start(kGolden, line)), old.size(), now);
        return t;
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string problem; // the start of the note (the value used follows)
    } cases[] = {
        {"0xA0 before the angle",
         changed(3, "47.5",
                 "\xA0"
                 "5"),
         "Zeile 3: „\u00A05“ (darin das Byte 0xA0) ist keine gültige Zahl für den Winkel gamma; verwendet wird "},
        {"0xA0 after the angle", changed(3, "47.5", "47.5\xA0"),
         "Zeile 3: „47.5\u00A0“ (darin das Byte 0xA0) ist keine gültige Zahl für den Winkel gamma; verwendet wird "},
        {"0xA0 before the service class",
         changed(2, "2 3",
                 "\xA0"
                 "2 3"),
         "Zeile 2: „\u00A02“ (darin das Byte 0xA0) ist keine gültige Zahl für die Nutzungsklasse; verwendet wird "},
        {"0xA0 after k_mod", changed(8, "3 0.9", "3 0.9\xA0"),
         "Zeile 8: „0.9\u00A0“ (darin das Byte 0xA0) ist keine gültige Zahl für k_mod; verwendet wird "},
        {"0xA0 before the count",
         changed(4, "2",
                 "\xA0"
                 "2"),
         "Zeile 4: „\u00A02“ (darin das Byte 0xA0) ist keine Anzahl von Lastkombinationen; es wird keine gelesen"},
        {"0xA0 before the version", "\xA0" + kGolden,
         "Zeile 1: „\u00A03“ (darin das Byte 0xA0) ist keine bekannte Formatversion (1 bis 3)"},
        {"a tab inside h_D", changed(3, "160", "16\t0"),
         "Zeile 3: „16\t0“ (darin das Byte 0x09) ist keine gültige Zahl für h_D; verwendet wird "},
        {"a NUL inside l_eff",
         changed(3, "2750.5",
                 std::string("2750\0"
                             "5",
                             6)),
         std::string("Zeile 3: „2750") + '\0' +
             "5“ (darin das Byte 0x00) ist keine gültige Zahl für l_eff; verwendet wird "},
        {"a DEL after t_v1", changed(3, "25", "25\x7F"),
         "Zeile 3: „25\u007F“ (darin das Byte 0x7F) ist keine gültige Zahl für t_v1; verwendet wird "},
        {"an en dash for a minus",
         changed(8, "-1.2345e-05 0",
                 "\x96"
                 "1.2345e-05 0"),
         "Zeile 8: „\u20131.2345e-05“ (darin das Byte 0x96) ist keine gültige Zahl für N_d der Schwelle; verwendet "
         "wird "},
        {"a decimal comma", changed(3, "35.5", "35,5"),
         "Zeile 3: „35,5“ ist keine gültige Zahl für t_v2; verwendet wird "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_file("d.inp", c.bytes));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("d.inp", nullptr), 2);
        const QString problem = QString::fromUtf8(c.problem.data(), int(c.problem.size()));
        bool named = false;
        for (const QString& p : d.read_problems) named = named || p.startsWith(problem);
        EXPECT_TRUE(named) << d.read_problems.join('\n').toStdString();
        EXPECT_EQ(read_file("d.inp"), c.bytes);
    }
    // The file without them reads as it stands.
    ASSERT_TRUE(write_file("d.inp", kGolden));
    NELU52_DATA d;
    EXPECT_EQ(d.read_file("d.inp", nullptr), 0);
    EXPECT_TRUE(d.read_problems.isEmpty()) << d.read_problems.join('\n').toStdString();
    EXPECT_EQ(d.gamma, 47.5);
}

// A switch stored as anything but 0 or 1, a grade its timber kind does not
// offer and more table decimals than the options offer have no meaning: the
// file is damaged at that line, and the member keeps its value (never a
// value the window would then save as another one).
TEST_F(InputFile, SwitchesAndCodesWithoutMeaningAreDamage)
{
    const struct {
        int line;
        const char* values;
        const char* problem;
    } cases[] = {
        {2, "0 12 1 0", "Zeile 2: 12 für die Holzgüte der Schwelle liegt außerhalb von 0 bis 11; verwendet wird 5"},
        {2, "1 8 1 0", "Zeile 2: 8 für die Holzgüte der Schwelle liegt außerhalb von 0 bis 7; verwendet wird 5"},
        {9, "17 12 2", "Zeile 9: 2 für den optimalen Maßstab liegt außerhalb von 0 bis 1"},
        {10, "1 -1", "Zeile 10: -1 für die Grafik in der Liste liegt außerhalb von 0 bis 1"},
        {11, "1 2 1 0", "Zeile 11: 2 für den Nachweis Querkraft liegt außerhalb von 0 bis 1"},
        {12, "2", "Zeile 12: 2 für k_h der Schwelle liegt außerhalb von 0 bis 1"},
        {13, "1 1 1 2", "Zeile 13: 2 für das Schnittufer liegt außerhalb von 0 bis 1; verwendet wird 0"},
        {14, "5 0 0", "Zeile 14: 5 für die Nachkommastellen liegt außerhalb von 0 bis 4"},
        {16, "1 1 12 2", "Zeile 16: 2 für die Seite des Stirnversatzes liegt außerhalb von 0 bis 1; verwendet wird 0"},
        {17, "1 9 1 1", "Zeile 17: 9 für die Holzgüte der Strebe liegt außerhalb von 0 bis 7; verwendet wird 5"},
        {17, "0 5 1 7", "Zeile 17: 7 für „Strebe wie Schwelle“ liegt außerhalb von 0 bis 1"},
    };
    const QStringList golden = QString::fromLatin1(kGolden.c_str()).split(QLatin1Char('\n'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        QStringList lines = golden;
        ASSERT_GT(lines.size(), c.line);
        ASSERT_EQ(lines[c.line - 1].count(QLatin1Char(' ')), QString::fromLatin1(c.values).count(QLatin1Char(' ')))
            << lines[c.line - 1].toStdString();
        lines[c.line - 1] = QString::fromLatin1(c.values);
        ASSERT_TRUE(write_file("d.inp", lines.join(QLatin1Char('\n')).toStdString()));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("d.inp", nullptr), 2);
        EXPECT_EQ(d.read_problems.filter(QString::fromUtf8(c.problem)).size(), 1)
            << d.read_problems.join('\n').toStdString();
    }
    // The golden file itself holds only meaningful values.
    ASSERT_TRUE(write_file("d.inp", kGolden));
    NELU52_DATA d;
    EXPECT_EQ(d.read_file("d.inp", nullptr), 0) << d.read_problems.join('\n').toStdString();
}

// Letters, "inf", "nan" and an empty field in place of the first value of
// each line of numbers: never taken as a number, always named by its line;
// the member keeps the value it had (here the default, written back on save).
TEST_F(InputFile, TextWhereANumberBelongsIsNeverTaken)
{
    const struct {
        int line;
        const char* kept; // the first value of that line as a save writes it back
    } lines[] = {{2, "0"},  {3, "120"}, {6, "0"},  {8, "0"},  {9, "17"}, {10, "1"},
                 {11, "1"}, {12, "1"},  {13, "1"}, {14, "2"}, {16, "1"}, {17, "0"}};
    for (const auto& l : lines) {
        for (const char* bad : {"14O", "inf", "nan", ""}) {
            // Replace the first value of the line.
            std::string bytes = kGolden;
            size_t at = 0;
            for (int i = 1; i < l.line; ++i) at = bytes.find('\n', at) + 1;
            size_t end = at;
            while (bytes[end] != ' ' && bytes[end] != '\n') ++end;
            bytes.replace(at, end - at, bad);
            ASSERT_TRUE(write_file("f.inp", bytes));
            NELU52_DATA d;
            const std::string where = "line " + std::to_string(l.line) + " \"" + bad + "\"";
            ASSERT_EQ(d.read_file("f.inp", nullptr), 2) << where;
            ASSERT_EQ(d.read_problems.size(), 1) << where << ": " << d.read_problems.join('\n').toStdString();
            const QString problem = d.read_problems[0];
            EXPECT_TRUE(problem.startsWith(QStringLiteral("Zeile %1: ").arg(l.line))) << where << problem.toStdString();
            EXPECT_TRUE(problem.contains(*bad ? QString::fromUtf8("„%1“ ist keine gültige Zahl").arg(bad)
                                              : QStringLiteral("kein Wert")))
                << where << problem.toStdString();
            ASSERT_EQ(d.write_file("back.inp", nullptr), 0);
            const std::string back = read_file("back.inp");
            size_t b = 0;
            for (int i = 1; i < l.line; ++i) b = back.find('\n', b) + 1;
            const std::string first = back.substr(b, std::strlen(l.kept) + 1);
            EXPECT_TRUE(first == std::string(l.kept) + " " || first == std::string(l.kept) + "\n")
                << where << ": " << first;
        }
    }
}

} // namespace

// A "frei" k_mod outside the range of its field (0.001 to 1.1) is kept as the
// file stores it and refused as input no joint can have, named as stored,
// never rounded to a number that reads as inside the range (1.1000001 as "%g"
// gives 1.1, 0.0005 with the field's three decimals 0.001): the run without
// window writes a decimal point, the window a comma. Another class's k_mod is
// a copy of its class's value (see KmodOfAClassThatDisagreesIsDamage).
TEST_F(InputFile, AKmodOutsideItsRangeIsNamedAsStored)
{
    const struct {
        const char* stored;
        double value;
        int kled;
        const char* named; // with a point; nullptr: allowed
        const char* shown; // as the window names it
    } cases[] = {
        {"1.1000001", 1.1000001, 8, "k_mod = 1.1000001", "k_mod = 1,1000001"},
        {"1.10000000001", 1.10000000001, 8, "k_mod = 1.10000000001", "k_mod = 1,10000000001"},
        {"1.1000000000000001", 1.1000000000000001, 8, nullptr, nullptr}, // the same double as 1.1
        {"5", 5.0, 8, "k_mod = 5", "k_mod = 5"},
        {"-0.25", -0.25, 8, "k_mod = -0.25", "k_mod = -0,25"},
        {"0.0005", 0.0005, 8, "k_mod = 0.0005", "k_mod = 0,0005"},
        {"5e-324", 5e-324, 8, "k_mod = 4.940656458e-324", "k_mod = 4,940656458e-324"},
        {"0", 0.0, 8, "k_mod = 0", "k_mod = 0"},
        {"0.001", 0.001, 8, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(write_file("k.inp", std::string("3\n0 5 1 0\n120 180 1000 100 30 30 60\n1\nK\n20 0 5 2 0 2 5 ") +
                                            std::to_string(c.kled) + " " + c.stored + "\n" + kTail));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("k.inp", nullptr), 0) << d.read_problems.join('\n').toStdString();
        ASSERT_EQ(d.lasten.size(), 1);
        EXPECT_EQ(d.lasten[0].kmod, c.value);
        QStringList outside, impossible;
        EXPECT_EQ(Nelu52_Check_Input(d, &outside, &impossible), c.named ? 1 : 0);
        EXPECT_TRUE(outside.isEmpty()) << outside.join('\n').toStdString();
        if (!c.named) {
            EXPECT_TRUE(impossible.isEmpty()) << impossible.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(impossible.size(), 1);
        EXPECT_EQ(impossible[0],
                  QString::fromUtf8(c.named) +
                      QString::fromUtf8(" der Lastkombination „K“ liegt nicht im Bereich 0.001 bis 1.1"));
        Nelu52_Check_Input(d, nullptr, &impossible, true);
        EXPECT_EQ(impossible.value(0),
                  QString::fromUtf8(c.shown) + QString::fromUtf8(" der Lastkombination „K“ liegt "
                                                                 "nicht im Bereich 0,001 bis 1,1"));
    }
}

namespace {

// The example position's input file, and the same with its line `line`'s
// value number `value` (1-based) replaced by `by`.
std::string Example_Input() { return read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp"); }

std::string With_Value(std::string bytes, int line, int value, const std::string& by)
{
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = bytes.find('\n', at) + 1;
    for (int i = 1; i < value; ++i) at = bytes.find(' ', at) + 1;
    size_t end = at;
    while (bytes[end] != ' ' && bytes[end] != '\n') ++end;
    return bytes.replace(at, end - at, by);
}

} // namespace

// Every value of a load line is judged, also the sill's forces that the line
// repeats in the order N, V, M and that are not read (a save writes them anew
// from the first ones): text where a number belongs is damage wherever it
// stands. The line is named, nothing is taken from the text, and a save keeps
// the file as ".bak". Line 8 of the example is "42 0 2.8 14 0 14 2.8 3 0.9".
TEST_F(InputFile, GarbageInEveryValueOfALoadLineIsDamage)
{
    const std::string example = Example_Input();
    ASSERT_NE(example.find("\n42 0 2.8 14 0 14 2.8 3 0.9\n"), std::string::npos);
    for (int value = 1; value <= 9; ++value) {
        for (const char* bad : {"a4", "2S8", "inf", "nan", ""}) {
            const std::string where = "value " + std::to_string(value) + " \"" + bad + "\"";
            SCOPED_TRACE(where);
            const std::string damaged = With_Value(example, 8, value, bad);
            ASSERT_TRUE(write_file("VERSATZ_01.inp", damaged));
            std::filesystem::remove("VERSATZ_01.inp.bak");
            NELU52_DATA d;
            ASSERT_EQ(d.read_file("VERSATZ_01.inp", nullptr), 2);
            ASSERT_EQ(d.read_problems.size(), 1) << d.read_problems.join('\n').toStdString();
            const QString problem = d.read_problems[0];
            EXPECT_TRUE(problem.startsWith(QStringLiteral("Zeile 8: "))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(*bad ? QString::fromUtf8("„%1“ ist keine gültige Zahl").arg(bad)
                                              : QStringLiteral("kein Wert")))
                << problem.toStdString();
            EXPECT_EQ(d.write_file("VERSATZ_01.inp", nullptr), 0);
            EXPECT_EQ(read_file("VERSATZ_01.inp.bak"), damaged);
        }
    }
}

// No position is larger than its lines allow: 13 + 2n lines (n the count of
// its load combinations, line 4) of at most 4095 bytes and "\r\n" each. The
// example (n = 3: 19 lines, 19 x 4097 = 77 843 bytes) with empty lines up to
// that size is read; one byte more is damage, refused at once with nothing of
// it read, also when it is 2 GiB (a file with holes, which would take many
// seconds to read); a count that is no number allows 13 lines. A save keeps
// the refused file as ".bak".
TEST_F(InputFile, AFileLargerThanItsLinesAllowIsRefusedAtOnce)
{
    const std::string example = Example_Input();
    const std::string no_count = With_Value(example, 4, 1, "drei");
    const std::string nbsp_count = With_Value(example, 4, 1,
                                              "\xA0"
                                              "3");
    // Line 3 padded by blanks: without a line 4 at all, or with lines 1 to 3
    // beyond the bound of the most combinations, the refusal says so (its
    // head is read to find line 4).
    const auto line_three_to = [&](size_t size, bool with_rest) {
        size_t at = 0;
        for (int i = 0; i < 3; ++i) at = example.find('\n', at) + 1;
        const std::string head = example.substr(0, at - 1);
        const std::string rest = with_rest ? example.substr(at - 1) : std::string();
        return head + std::string(size - head.size() - rest.size(), ' ') + rest;
    };
    const struct {
        const char* what;
        std::string head;
        long long size;
        const char* refusal; // nullptr: read
    } cases[] = {
        {"at the bound", example, 77843, nullptr},
        {"no line 4", line_three_to(55000, false), 55000,
         "Die Datei ist 55000 Bytes groß; sie hat keine Zeile 4 mit einer Anzahl von Lastkombinationen, und eine "
         "Eingabedatei ohne Lastkombinationen hat 13 Zeilen zu höchstens 4095 Zeichen, also höchstens 53261 Bytes. Sie "
         "wird nicht gelesen; alle Angaben bleiben bei ihren Vorgaben"},
        {"line 4 beyond every bound", line_three_to(8239068, true), 8239068,
         "Die Datei ist 8239068 Bytes groß; eine Eingabedatei hat höchstens 999 Lastkombinationen und damit 2011 "
         "Zeilen zu höchstens 4095 Zeichen, also höchstens 8239067 Bytes. Sie wird nicht gelesen; alle Angaben bleiben "
         "bei ihren Vorgaben"},
        {"a byte more", example, 77844,
         "Die Datei ist 77844 Bytes groß; eine Eingabedatei mit 3 Lastkombinationen (Zeile 4) hat 19 Zeilen zu "
         "höchstens 4095 Zeichen, also höchstens 77843 Bytes. Sie wird nicht gelesen; alle Angaben bleiben bei ihren "
         "Vorgaben"},
        {"2 GiB", example, 2147483648LL,
         "Die Datei ist 2147483648 Bytes groß; eine Eingabedatei hat höchstens 999 Lastkombinationen und damit 2011 "
         "Zeilen zu höchstens 4095 Zeichen, also höchstens 8239067 Bytes. Sie wird nicht gelesen; alle Angaben bleiben "
         "bei ihren Vorgaben"},
        {"no count", no_count, 13 * 4097 + 1,
         "Die Datei ist 53262 Bytes groß; Zeile 4 nennt keine Anzahl von Lastkombinationen, und eine Eingabedatei ohne "
         "Lastkombinationen hat 13 Zeilen zu höchstens 4095 Zeichen, also höchstens 53261 Bytes. Sie wird nicht "
         "gelesen; alle Angaben bleiben bei ihren Vorgaben"},
        // A no-break space before the count makes the line no count: the
        // refusal says so instead of naming a count of 0.
        {"a no-break space", nbsp_count, 65536,
         "Die Datei ist 65536 Bytes groß; Zeile 4 nennt keine Anzahl von Lastkombinationen, und eine Eingabedatei ohne "
         "Lastkombinationen hat 13 Zeilen zu höchstens 4095 Zeichen, also höchstens 53261 Bytes. Sie wird nicht "
         "gelesen; alle Angaben bleiben bei ihren Vorgaben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("VERSATZ_01.inp.bak");
        ASSERT_TRUE(write_file("VERSATZ_01.inp", c.head));
        if (c.size < (1LL << 24)) {
            ASSERT_TRUE(write_file("VERSATZ_01.inp", c.head + std::string(size_t(c.size) - c.head.size(), '\n')));
        } else {
            ASSERT_EQ(::truncate("VERSATZ_01.inp", off_t(c.size)), 0);
        }
        NELU52_DATA d;
        const double b = d.balken_b;
        const kovtest::ReadCount start;
        const int rc = d.read_file("VERSATZ_01.inp", nullptr);
        const long long bytes_read = start.bytes();
        if (!c.refusal) {
            EXPECT_EQ(rc, 0) << d.read_problems.join('\n').toStdString();
            EXPECT_EQ(d.balken_b, 140.0);
            continue;
        }
        EXPECT_EQ(rc, 2);
        EXPECT_EQ(d.read_problems, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(d.balken_b, b);
        const bool near_head = c.head.size() < size_t(c.size);
        if (near_head) {
            EXPECT_LT(bytes_read, c.size); // the file is not read
        }
        if (c.size < (1LL << 24)) {
            const std::string refused = read_file("VERSATZ_01.inp");
            const int saved = d.write_file("VERSATZ_01.inp", nullptr);
            if (c.size <= 8239067) {
                // Kept as ".bak", whatever its lines: no line 4 included.
                EXPECT_EQ(saved, 0) << NELU52_DATA::write_failure().toStdString();
                EXPECT_EQ(read_file("VERSATZ_01.inp.bak"), refused);
            } else {
                // Larger than any input file: neither copied nor replaced, and told.
                EXPECT_EQ(saved, 1);
                EXPECT_TRUE(NELU52_DATA::write_failure().contains(QString::fromUtf8("größer als eine Eingabedatei")))
                    << NELU52_DATA::write_failure().toStdString();
                EXPECT_FALSE(std::filesystem::exists("VERSATZ_01.inp.bak"));
                EXPECT_EQ(read_file("VERSATZ_01.inp"), refused);
            }
        }
        std::filesystem::remove("VERSATZ_01.inp");
    }
}

// No position holds more than 999 load combinations (the list numbers its
// rows in three digits). A larger count on line 4 is refused at once with the
// count named, whatever the file holds behind it, and nothing is read: no
// memory is taken for what it claims, and of a claim of 999 999 999 padded
// to 2 GiB (a file with holes) no more is read than an input file may hold. 999 combinations, each on its two lines,
// are read.
TEST_F(InputFile, ACountAboveTheMostAPositionHoldsIsRefusedAtOnce)
{
    const std::string example = Example_Input();
    std::string most = With_Value(example, 4, 1, "999");
    {
        const size_t at = most.find("LK 1");
        const std::string pair = most.substr(at, most.find('\n', most.find('\n', at) + 1) + 1 - at);
        std::string pairs;
        for (int i = 0; i < 999; ++i) pairs += pair;
        const size_t end = most.find("\n", most.find("\n", most.find("LK 3")) + 1) + 1;
        most.replace(at, end - at, pairs);
    }
    const struct {
        const char* what;
        std::string head;
        long long size; // 0: as it is
        int read_count; // -1: refused
        const char* refusal;
    } cases[] = {
        {"999 combinations", most, 0, 999, nullptr},
        {"a claim of 1000", With_Value(example, 4, 1, "1000"), 0, -1,
         "Zeile 4 nennt 1000 Lastkombinationen; eine Position hat höchstens 999. Die Datei wird nicht gelesen; alle "
         "Angaben bleiben bei ihren Vorgaben"},
        {"a claim of 999999999 in 8 MB", With_Value(example, 4, 1, "999999999"), 8000000, -1,
         "Zeile 4 nennt 999999999 Lastkombinationen; eine Position hat höchstens 999. Die Datei wird nicht gelesen; "
         "alle Angaben bleiben bei ihren Vorgaben"},
        {"a claim of 999999999 padded to 2 GiB", With_Value(example, 4, 1, "999999999"), 2147483648LL, -1,
         "Die Datei ist 2147483648 Bytes groß; eine Eingabedatei hat höchstens 999 Lastkombinationen und damit 2011 "
         "Zeilen zu höchstens 4095 Zeichen, also höchstens 8239067 Bytes. Sie wird nicht gelesen; alle Angaben bleiben "
         "bei ihren Vorgaben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_file("VERSATZ_01.inp", c.head));
        if (c.size > 0) {
            ASSERT_EQ(::truncate("VERSATZ_01.inp", off_t(c.size)), 0);
        }
        NELU52_DATA d;
        const double b = d.balken_b;
        const kovtest::ReadCount start;
        const int rc = d.read_file("VERSATZ_01.inp", nullptr);
        const long long bytes_read = start.bytes();
        if (c.read_count >= 0) {
            EXPECT_EQ(rc, 0) << d.read_problems.join('\n').toStdString();
            EXPECT_EQ(d.lasten.size(), c.read_count);
            continue;
        }
        // Never more than an input file may hold (8239067 bytes), whatever it claims.
        EXPECT_LT(bytes_read, 8239067 + 4096);
        EXPECT_EQ(rc, 2);
        EXPECT_EQ(d.read_problems, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(d.balken_b, b);
        // Nothing taken for the claim: the defaults' one combination.
        EXPECT_LE(d.lasten.capacity(), 8);
        std::filesystem::remove("VERSATZ_01.inp");
    }
}

// A whole number alone on its line (the version on line 1, the count on line
// 4, the switch k_h of the sill on line 12 of this file) is read with blanks
// (spaces, tabs) before and after it passed over: " 3", "3 " and "\t3" are 3,
// on each of the three lines, and the file reads as without them. A blank
// between two values of such a line makes two values, named.
TEST_F(InputFile, AWholeNumberAloneOnItsLineIsReadWithTheBlanksAroundIt)
{
    auto with_line = [](int line, const std::string& text) {
        std::string t = kGolden;
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = t.find('\n', at) + 1;
        t.replace(at, t.find('\n', at) - at, text);
        return t;
    };
    const struct {
        int line;
        const char* text;
    } cases[] = {
        {1, " 3"},  {1, "3 "},   {1, "\t3"}, {1, " \t3\t "}, {4, " 2"},   {4, "2 "},
        {4, "\t2"}, {4, "2\t "}, {12, " 0"}, {12, "0 "},     {12, "\t0"}, {12, "  0\t"},
    };
    NELU52_DATA filled;
    Fill(filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " \"" + c.text + "\"");
        ASSERT_TRUE(write_file("w.inp", with_line(c.line, c.text)));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("w.inp", nullptr), 0) << d.read_problems.join('\n').toStdString();
        EXPECT_TRUE(d.read_problems.isEmpty());
        Expect_Same_Input(d, filled);
        // The default of k_h is 1: the file's 0 was taken.
        EXPECT_EQ(d.mit_kh_sw, 0);
        ASSERT_EQ(d.lasten.size(), 2);
    }
    // Two values on such a line are named as two, on each of the three.
    const struct {
        int line;
        const char* text;
        const char* problem;
    } two[] = {
        {1, "3 3", "Zeile 1 hat 2 Werte statt eines; die Formatversion ist unbekannt"},
        {12, "0\t0", "Zeile 12 hat 2 Werte statt eines; der Schalter k_h der Schwelle bleibt bei seiner Vorgabe"},
    };
    for (const auto& c : two) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(write_file("w.inp", with_line(c.line, c.text)));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("w.inp", nullptr), 2);
        ASSERT_FALSE(d.read_problems.isEmpty());
        EXPECT_EQ(d.read_problems[0].toStdString(), c.problem);
    }
}

namespace {

// A line of an input file at its longest, 4095 bytes: a value line with its
// first value led by zeros ("000...0120 180 ..." is 120 180 ...), a text
// line filled with "x".
std::string Longest(const std::string& line, bool text)
{
    return text ? line + std::string(4095 - line.size(), 'x') : std::string(4095 - line.size(), '0') + line;
}

// An input file of version 3 with CRLF line ends, every line at its longest
// but line 4, which is count as it stands, and n load combinations.
std::string Longest_Crlf_File(const std::string& count, int n)
{
    std::string t;
    for (const char* l : {"3", "0 7 2 1", "120 180 1000 100 30 30 60"}) t += Longest(l, false) + "\r\n";
    t += count + "\r\n";
    for (int i = 0; i < n; ++i)
        t += Longest("K " + std::to_string(i + 1), true) + "\r\n" + Longest("5 0 0 0 0 0 0 3 0.9", false) + "\r\n";
    const std::pair<const char*, bool> tail[] = {{"15.5 10 0", false}, {"0 1", false},      {"1 0 1 1", false},
                                                 {"0", false},         {"0 1 0 1", false},  {"3 0 0", false},
                                                 {"Text", true},       {"0 1 16 1", false}, {"1 3 0 0", false}};
    for (const auto& l : tail) t += Longest(l.first, l.second) + "\r\n";
    return t;
}

} // namespace

// The bound of an input file counts every line with its longest line end,
// Line 4 is read where it stands, however long line 3 is: the example with
// line 3 padded by blanks to 30 000 or 55 000 bytes (within the 77 843 of its
// three combinations) is read alike, the too long line 3 named and the
// example's three load combinations read.
TEST_F(InputFile, ALongLineThreeIsNamedNotLineFour)
{
    const std::string example = Example_Input();
    size_t at = 0;
    for (int i = 0; i < 3; ++i) at = example.find('\n', at) + 1;
    const std::string head = example.substr(0, at - 1), rest = example.substr(at - 1);
    for (size_t size : {30000u, 55000u}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(write_file("VERSATZ_01.inp", head + std::string(size - head.size() - rest.size(), ' ') + rest));
        NELU52_DATA d;
        EXPECT_EQ(d.read_file("VERSATZ_01.inp", nullptr), 2);
        EXPECT_EQ(d.read_problems, QStringList{QString::fromUtf8("Zeile 3 ist länger als 4095 Zeichen und wird nicht "
                                                                 "gelesen; die Abmessungen und der Winkel bleiben bei "
                                                                 "ihren Vorgaben")});
        ASSERT_EQ(d.lasten.size(), 3);
        std::filesystem::remove("VERSATZ_01.inp");
    }
}

// "\r\n": a file of 30 load combinations with CRLF line ends and every line
// at its longest (73 lines x 4097 = 299 081 bytes, the bound to the byte) is
// read whole. The count that sets the bound is read as the reading takes it:
// " 12" is 12 (36 lines x 4097 + 5 = 147 497 bytes, within 37 x 4097 =
// 151 589) and is read whole; "12 34" is no count and allows the 13 lines of
// no combination, never the 12 of its first value: that file (36 x 4097 + 7 =
// 147 499 bytes) is refused with nothing of it read.
TEST_F(InputFile, TheBoundCountsCrlfAndTheCountAsTheReadingTakesIt)
{
    const struct {
        const char* what;
        std::string bytes;
        long long size;
        int combinations; // -1: refused
        const char* refusal;
    } cases[] = {
        {"30 with CRLF", Longest_Crlf_File(Longest("30", false), 30), 299081, 30, nullptr},
        {"a count with a blank", Longest_Crlf_File(" 12", 12), 147497, 12, nullptr},
        {"a count of two values", Longest_Crlf_File("12 34", 12), 147499, -1,
         "Die Datei ist 147499 Bytes groß; Zeile 4 nennt keine Anzahl von Lastkombinationen, und eine Eingabedatei "
         "ohne Lastkombinationen hat 13 Zeilen zu höchstens 4095 Zeichen, also höchstens 53261 Bytes. Sie wird nicht "
         "gelesen; alle Angaben bleiben bei ihren Vorgaben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ((long long)c.bytes.size(), c.size);
        ASSERT_TRUE(write_file("VERSATZ_01.inp", c.bytes));
        NELU52_DATA d;
        const double b = d.balken_b;
        const int rc = d.read_file("VERSATZ_01.inp", nullptr);
        if (c.combinations >= 0) {
            EXPECT_EQ(rc, 0) << d.read_problems.join('\n').toStdString();
            EXPECT_EQ(d.lasten.size(), c.combinations);
            EXPECT_EQ(d.balken_b, 120.0);
            // The last line, after every combination, is read too.
            EXPECT_EQ(d.holzart_st, 1);
            EXPECT_EQ(d.holzguete_st, 3);
            EXPECT_EQ(d.mit_kh_sw, 0);
        } else {
            EXPECT_EQ(rc, 2);
            EXPECT_EQ(d.read_problems, QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(d.balken_b, b);
        }
        std::filesystem::remove("VERSATZ_01.inp");
        std::filesystem::remove("VERSATZ_01.inp.bak");
    }
}

// A save over an input file that was refused for its size keeps it as it is
// and writes no ".bak" of it: a file larger than any input file is no
// position's (a save would copy gigabytes of something else). The message
// names the file, its size, the bound and that it stays; a damaged file
// within the bound is still kept as ".bak" (above).
TEST_F(InputFile, ASaveOverAFileLargerThanAnyInputWritesNoBackup)
{
    const std::string example = Example_Input();
    ASSERT_TRUE(write_file("VERSATZ_01.inp", example));
    ASSERT_EQ(::truncate("VERSATZ_01.inp", off_t(2147483648LL)), 0);
    std::filesystem::remove("VERSATZ_01.inp.bak");
    NELU52_DATA d;
    ASSERT_EQ(d.read_file("VERSATZ_01.inp", nullptr), 2);
    const kovtest::ReadCount start;
    EXPECT_EQ(d.write_file("VERSATZ_01.inp", nullptr), 1);
    const long long bytes_read = start.bytes();
    EXPECT_LT(bytes_read, 1 << 20); // the 2 GiB are not copied
    EXPECT_FALSE(std::filesystem::exists("VERSATZ_01.inp.bak"));
    EXPECT_EQ(std::filesystem::file_size("VERSATZ_01.inp"), 2147483648ULL);
    const std::string path = Oli_Absolute_Path(Kov_Path("VERSATZ_01.inp"));
    EXPECT_EQ(
        NELU52_DATA::write_failure(),
        QString::fromUtf8("Die Datei „%1“ ist 2147483648 Bytes groß, größer als eine Eingabedatei sein kann "
                          "(höchstens 8239067 Bytes); sie ist keine Eingabedatei dieses Programms. Sie wird weder "
                          "als „%1.bak“ gesichert noch überschrieben; sie bleibt unverändert.")
            .arg(QString::fromStdString(path)));
    std::filesystem::remove("VERSATZ_01.inp");
}

// A carriage return inside a text line (a load combination's name, the text
// of the position fixing) is a line end to other readers, and a save would
// write a blank in its place: it is damage, named, and the text is taken
// with the blank; a save keeps the file as ".bak".
TEST_F(InputFile, ACarriageReturnInsideATextIsDamage)
{
    const std::string example = Example_Input();
    const struct {
        int line;
        std::string text;
        const char* problem;
    } cases[] = {
        {5, "LK 1:\r1,35 g",
         "Zeile 5: der Name der Lastkombination enthält einen Wagenrücklauf (CR); verwendet wird „LK 1: 1,35 g“"},
        {17, "Bolzen M12,\rbeidseitig",
         "Zeile 17: der Text der Lagesicherung enthält einen Wagenrücklauf (CR); verwendet wird „Bolzen M12, "
         "beidseitig“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string bytes = example;
        size_t at = 0;
        for (int i = 1; i < c.line; ++i) at = bytes.find('\n', at) + 1;
        bytes.replace(at, bytes.find('\n', at) - at, c.text);
        ASSERT_TRUE(write_file("VERSATZ_01.inp", bytes));
        std::filesystem::remove("VERSATZ_01.inp.bak");
        NELU52_DATA d;
        ASSERT_EQ(d.read_file("VERSATZ_01.inp", nullptr), 2);
        EXPECT_EQ(d.read_problems, QStringList{QString::fromUtf8(c.problem)});
        const QString taken = c.line == 5 ? d.lasten.value(0).name : d.lagesicherung_text;
        EXPECT_EQ(taken, QString::fromStdString(c.text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        EXPECT_EQ(d.write_file("VERSATZ_01.inp", nullptr), 0);
        EXPECT_EQ(read_file("VERSATZ_01.inp.bak"), bytes);
    }
}

// An annex-name file larger than its block can be is not read at all: the
// warning and the note of the window, the list and the run without window
// name the file, its size and the bound instead of an empty name, also for
// one of 2 GB (sparse, read not at all); the file stays as it is.
TEST_F(InputFile, AnAnnexNameFileOverItsBoundIsNamedWithSizeAndBound)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    const std::string kEc = "\n\nACTIV_NADNAME\n\xAE"
                            "EC-Standardparameter\xAF\n0\n";
    for (const long long size : {5LL * 4097 + 1, 2147483648LL}) {
        SCOPED_TRACE(size);
        Kov_Script_Reset();
        Nad_Reset_Annex_State();
        std::filesystem::remove("ABC_07.nad");
        ASSERT_TRUE(write_file("ABC_07.nad", kEc));
        ASSERT_EQ(::truncate("ABC_07.nad", off_t(size)), 0);
        NELU52_DATA d;
        ASSERT_EQ(d.read_file("fehlt.inp", nullptr), 1);
        d.read_annex_file("ABC_07.nad");
        EXPECT_TRUE(d.read_problems.isEmpty()) << d.read_problems.join('\n').toStdString();
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        EXPECT_EQ(Nad_Name_Read(nullptr), NAD_NAME_UNREADABLE);
        const std::string why = "die Datei \xE2\x80\x9E" + dir.file("ABC_07.nad") + "\xE2\x80\x9C ist " +
                                std::to_string(size) +
                                " Bytes gro\xC3\x9F; eine Datei mit dem Namen eines Anwendungsdokuments hat "
                                "h\xC3\xB6"
                                "chstens 20485 Bytes";
        // The warning is code page 850, which lacks the German quotes: the
        // file is quoted with straight ones, byte for byte.
        const std::string log = Kov_Script_Log_Text();
        EXPECT_NE(log.find("Der Name des Anwendungsdokuments der Position wird nicht gelesen: die Datei \"" +
                           dir.file("ABC_07.nad") + "\" ist " + std::to_string(size) +
                           " Bytes gro\xE1; eine Datei mit dem Namen eines Anwendungsdokuments hat h\x94"
                           "chstens 20485 Bytes; die Datei bleibt, wie sie ist."),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("die Datei ?"), std::string::npos) << log;
        EXPECT_EQ(Nelu52_Annex_Note().toStdString(),
                  "Der Name des Anwendungsdokuments der Position ist nicht lesbar (" + why +
                      "):\nalle Ergebnisse verwenden die Werte des Anwendungsdokuments \"Deutschland\".");
        Fill(d);
        EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
        EXPECT_EQ(std::filesystem::file_size("ABC_07.nad"), (unsigned long long)size);
        // A file that holds a name again is quoted as before.
        ASSERT_TRUE(write_file("ABC_07.nad", "Standard"));
        d.read_annex_file("ABC_07.nad");
        EXPECT_EQ(Nelu52_Annex_Note().toStdString(),
                  "Der Name des Anwendungsdokuments der Position ist nicht lesbar (\"Standard\"):\nalle Ergebnisse "
                  "verwenden die Werte des Anwendungsdokuments \"Deutschland\".");
    }
    std::filesystem::remove("ABC_07.nad");
    Kov_Set_Ui_Mode(-1);
}

// An annex-name file holds nothing but the annex's name. One that holds no
// name (zero bytes, another text, nothing, or more than the name's lines can
// be) is damaged: it is warned of as a name that cannot be read, the German
// annex stands in, and a save keeps the file until the user chooses an annex.
// A missing file means the German annex without a word.
TEST_F(InputFile, AnnexNameFileThatHoldsNoNameIsWarnedOfAndKept)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    const std::string kEc = "\n\nACTIV_NADNAME\n\xAE"
                            "EC-Standardparameter\xAF\n0\n";
    const struct {
        const char* what;
        std::optional<std::string> nad; // nullopt: no file
        const char* shown;              // the line standing for the name; nullptr: no warning
    } cases[] = {
        {"100 zero bytes", std::string(100, '\0'), ""},
        {"a bare word", std::string("Standard"), "Standard"},
        {"a bare word and its line end", std::string("Standard\r\n"), "Standard"},
        {"nothing", std::string(), ""},
        {"larger than its lines can be", kEc + std::string(5 * 4097 + 1 - kEc.size(), ' '), ""},
        {"no file", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kov_Script_Reset();
        Nad_Reset_Annex_State();
        std::filesystem::remove("ABC_07.nad");
        if (c.nad) {
            ASSERT_TRUE(write_file("ABC_07.nad", *c.nad));
        }
        NELU52_DATA d;
        ASSERT_EQ(d.read_file("fehlt.inp", nullptr), 1);
        d.read_annex_file("ABC_07.nad");
        EXPECT_TRUE(d.read_problems.isEmpty()) << d.read_problems.join('\n').toStdString();
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        const char* requested = nullptr;
        const std::string log = Kov_Script_Log_Text();
        Fill(d);
        if (!c.shown) {
            EXPECT_EQ(Nad_Name_Read(&requested), NAD_NAME_TAKEN);
            EXPECT_EQ(log.find("Warnung"), std::string::npos) << log;
            EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
            EXPECT_EQ(read_file("ABC_07.nad"), std::string("\n\nACTIV_NADNAME\n\xAE"
                                                           "Deutschland\xAF\n0\n"));
            continue;
        }
        EXPECT_EQ(Nad_Name_Read(&requested), NAD_NAME_UNREADABLE);
        EXPECT_EQ(std::string(requested), c.shown);
        EXPECT_NE(log.find("Warnung"), std::string::npos) << log;
        // Nothing to quote: the warning's line in the name's place says so.
        EXPECT_NE(log.find(std::string("Fill_Message ") + (*c.shown ? c.shown : "(kein Name lesbar)") + "\n"),
                  std::string::npos)
            << log;
        EXPECT_FALSE(Nelu52_Annex_Note().isEmpty());
        // Saved without a choice: the input is written, the annex-name file kept.
        EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
        EXPECT_EQ(read_file("ABC_07.nad"), *c.nad);
        // The user's choice reaches the file with the next save.
        Nad_Store_Choice("EC-Standardparameter", nullptr);
        EXPECT_EQ(d.write_file("ABC_07.inp", "ABC_07.nad"), 0);
        EXPECT_EQ(read_file("ABC_07.nad"), kEc);
    }
    Kov_Set_Ui_Mode(-1);
}
