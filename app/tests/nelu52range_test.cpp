// Tests of the input ranges: a typed text read as a whole (taken as typed or refused with
// a message that quotes it and names the range), a data object's input judged as outside
// a range or impossible for any joint, and the grades of the timber kinds, each read back
// from a stored file by its index.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <string>

#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/tests/app_fixture.h"
#include "test_support/annex/scopedannex.h"
#include "test_support/position/example_position.h"

namespace {

// A text typed into a field with its range, and what the judgement makes of it.
struct TypedCase {
    Nelu52Field field;
    const char* typed;
    double minimum, maximum;
    double taken;        // NAN: refused
    const char* message; // a part of the refusal's message
};

// Taken as typed without a word, or refused with the message and the value
// left as it was.
void Expect_Judged(const TypedCase& c)
{
    double v = -1.0;
    QString message;
    const int rc = Nelu52_Read_Typed(c.field, QString::fromUtf8(c.typed), c.minimum, c.maximum, &v, &message);
    if (std::isnan(c.taken)) {
        EXPECT_EQ(rc, 0) << c.typed;
        EXPECT_DOUBLE_EQ(v, -1.0) << c.typed;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.typed << " " << message.toStdString();
    } else {
        EXPECT_EQ(rc, 1) << c.typed;
        EXPECT_DOUBLE_EQ(v, c.taken) << c.typed;
        EXPECT_TRUE(message.isEmpty()) << c.typed << " " << message.toStdString();
    }
}

TEST(TypedText, IsTakenAsTypedOrRefusedWithTheTextAndTheRange)
{
    const TypedCase cases[] = {
        {NELU52_F_HD, "240", 20, 9999, 240, nullptr},
        {NELU52_F_B, "-10", 40, 999, NAN,
         "Der Wert -10 für b liegt außerhalb des zulässigen Bereichs von 40 bis 999 mm und wird nicht übernommen; "
         "der bisherige Wert bleibt."},
        {NELU52_F_B, "99999999999999", 40, 999, NAN, "Der Wert 99999999999999 für b liegt außerhalb"},
        {NELU52_F_B, "12,5", 40, 999, NAN,
         "Die Eingabe „12,5“ für b ist keine ganze Zahl und wird nicht übernommen; zulässig ist der Bereich von "
         "40 bis 999 mm, der bisherige Wert bleibt."},
        {NELU52_F_HG, "1.250", 60, 9999, NAN, "Die Eingabe „1.250“ für h_G ist keine ganze Zahl"},
        {NELU52_F_HG, "abc", 60, 9999, NAN, "Die Eingabe „abc“ für h_G ist keine ganze Zahl"},
        {NELU52_F_HG, "", 60, 9999, NAN, "Die Eingabe „“ für h_G ist keine ganze Zahl"},
        {NELU52_F_TV1, "1e3", 10, 50, NAN, "Die Eingabe „1e3“ für t_v1 ist keine ganze Zahl"},
        // a limit that depends on other fields is named as the range
        {NELU52_F_TV1, "30", 10, 16, NAN,
         "Der Wert 30 für t_v1 liegt außerhalb des zulässigen Bereichs von 10 bis 16 mm"},
        {NELU52_F_GAMMA, "45,5", 5, 80, 45.5, nullptr},
        {NELU52_F_GAMMA, "45.25", 5, 80, 45.25, nullptr},
        {NELU52_F_GAMMA, "4e1", 5, 80, NAN,
         "Die Eingabe „4e1“ für γ ist keine Zahl mit höchstens 2 Nachkommastellen und wird nicht übernommen; "
         "zulässig ist der Bereich von 5,00 bis 80,00 °"},
        {NELU52_F_GAMMA, "1e9", 5, 80, NAN, "Die Eingabe „1e9“ für γ ist keine Zahl"},
        {NELU52_F_GAMMA, "", 5, 80, NAN, "Die Eingabe „“ für γ ist keine Zahl"},
        {NELU52_F_GAMMA, "45,123", 5, 80, NAN, "„45,123“ für γ ist keine Zahl mit höchstens 2 Nachkommastellen"},
        {NELU52_F_GAMMA, "90", 5, 80, NAN,
         "Der Wert 90 für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis 80,00 °"},
        {NELU52_F_ND_STREBE, "20000", -9999, 9999, NAN,
         "Der Wert 20000 für N_d der Strebe liegt außerhalb des zulässigen Bereichs von -9999 bis 9999 kN"},
        {NELU52_F_ND_STREBE, "12345", -9999, 9999, NAN, "Der Wert 12345 für N_d der Strebe"},
        {NELU52_F_ND_STREBE, "-10", -9999, 9999, -10, nullptr},
        {NELU52_F_ND, "7,255", -9999, 9999, 7.255, nullptr}, // the table's decimals only show it
        {NELU52_F_MD, "", -9999, 9999, NAN, "Die Eingabe „“ für M_d der Schwelle ist keine Zahl"},
        {NELU52_F_KMOD, "1,5", 0.001, 1.1, NAN,
         "Der Wert 1,5 für k_mod liegt außerhalb des zulässigen Bereichs von 0,001 bis 1,100 und wird"},
        {NELU52_F_KMOD, "11", 0.001, 1.1, NAN, "Der Wert 11 für k_mod"},
        {NELU52_F_KMOD, "-1", 0.001, 1.1, NAN, "Der Wert -1 für k_mod"},
        {NELU52_F_KMOD, "1e9", 0.001, 1.1, NAN, "Die Eingabe „1e9“ für k_mod ist keine Zahl mit höchstens 3"},
        {NELU52_F_KMOD, "0,55", 0.001, 1.1, 0.55, nullptr},
        {NELU52_F_KMOD, "1.1", 0.001, 1.1, 1.1, nullptr},
        // Typed with a point outside the range: quoted as typed, and named
        // with a comma as the range is, so that the message reads one form.
        {NELU52_F_KMOD, "1.500", 0.001, 1.1, NAN,
         "Der Wert „1.500“ (= 1,5) für k_mod liegt außerhalb des zulässigen Bereichs von 0,001 bis 1,100 und wird "
         "nicht übernommen; der bisherige Wert bleibt."},
        {NELU52_F_KMOD, "0.0001", 0.001, 1.1, NAN, "„0.0001“ für k_mod ist keine Zahl mit höchstens 3"},
        {NELU52_F_KMOD, "-.5", 0.001, 1.1, NAN, "Der Wert „-.5“ (= -0,5) für k_mod liegt außerhalb"},
        {NELU52_F_GAMMA, "85.25", 5, 80, NAN,
         "Der Wert „85.25“ (= 85,25) für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis 80,00 °"},
        {NELU52_F_ND_STREBE, "12345.5", -9999, 9999, NAN,
         "Der Wert „12345.5“ (= 12345,5) für N_d der Strebe liegt außerhalb des zulässigen Bereichs von -9999 bis "
         "9999 kN"},
        // A force typed as digits, a point and three digits reads as 1,5 or as
        // 1500 to a German eye: refused, naming both readings. With a comma,
        // other decimals or an integer part of 0 it reads one way only.
        {NELU52_F_ND_STREBE, "1.500", -9999, 9999, NAN,
         "Die Eingabe „1.500“ für N_d der Strebe ist mehrdeutig: 1,5 kN (Punkt als Dezimalzeichen) oder 1500 kN "
         "(Punkt als Tausendertrennzeichen). Sie wird nicht übernommen, der bisherige Wert bleibt; bitte „1,5“ oder "
         "„1500“ eingeben."},
        {NELU52_F_ND, "12.250", -9999, 9999, NAN,
         "„12.250“ für N_d der Schwelle ist mehrdeutig: 12,25 kN (Punkt als Dezimalzeichen) oder 12250 kN"},
        {NELU52_F_VD, "-2.000", -9999, 9999, NAN,
         "„-2.000“ für V_d der Schwelle ist mehrdeutig: -2 kN (Punkt als Dezimalzeichen) oder -2000 kN"},
        {NELU52_F_MD, "1234.567", -9999, 9999, NAN,
         "„1234.567“ für M_d der Schwelle ist mehrdeutig: 1234,567 kNm (Punkt als Dezimalzeichen) oder 1234567 kNm"},
        {NELU52_F_ND_STREBE, "0.600", -9999, 9999, 0.6, nullptr},
        {NELU52_F_ND_STREBE, "-0.600", -9999, 9999, -0.6, nullptr},
        {NELU52_F_ND_STREBE, "12.5", -9999, 9999, 12.5, nullptr},
        {NELU52_F_ND_STREBE, "1.5000", -9999, 9999, 1.5, nullptr},
        {NELU52_F_ND_STREBE, "1,500", -9999, 9999, 1.5, nullptr},
        {NELU52_F_ND_STREBE, "12,250", -9999, 9999, 12.25, nullptr},
        {NELU52_F_ND_STREBE, "1500", -9999, 9999, 1500, nullptr},
        // k_mod and the angle take no such text silently: 1100 is no k_mod,
        // and the angle takes two decimals.
        {NELU52_F_KMOD, "1.100", 0.001, 1.1, 1.1, nullptr},
        {NELU52_F_GAMMA, "45.500", 5, 80, NAN, "„45.500“ für γ ist keine Zahl mit höchstens 2 Nachkommastellen"},
    };
    for (const auto& c : cases) Expect_Judged(c);
}

// The lower end of every field's range is taken as typed, the next value
// below it is refused naming the range (b 40 to 999, h_G 60 to 9999, h_D 20
// to 9999, t_v 10 up to the joint's limit, gamma 5.00 to 80.00, l_eff 10 to
// 9999, the forces -9999 to 9999, k_mod 0.001 to 1.100).
// A field that keeps the refused text for correction says so, in each form
// of the message: the text stays until corrected or Escape brings the value
// back (the value before does not stand in the field meanwhile).
TEST(TypedText, ARefusalForCorrectionSaysTheTextStaysUntilCorrectedOrEscape)
{
    const struct {
        Nelu52Field field;
        const char* typed;
        double minimum, maximum;
        const char* told; // the message's end
    } cases[] = {
        {NELU52_F_B, "-10", 40, 999,
         "und wird nicht übernommen; die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc "
         "den bisherigen Wert zurückholt."},
        {NELU52_F_B, "12,5", 40, 999,
         "zulässig ist der Bereich von 40 bis 999 mm, die Eingabe bleibt im Feld stehen, bis sie berichtigt ist "
         "oder die Taste Esc den bisherigen Wert zurückholt."},
        {NELU52_F_ND, "1.500", -9999, 9999,
         "Sie wird nicht übernommen, die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc "
         "den bisherigen Wert zurückholt; bitte „1,5“ oder „1500“ eingeben."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString refused = Nelu52_Refused_Text(c.field, QString::fromUtf8(c.typed), c.minimum, c.maximum);
        EXPECT_TRUE(refused.contains(QString::fromUtf8("der bisherige Wert bleibt"))) << refused.toStdString();
        const QString told = Nelu52_For_Correction(refused);
        EXPECT_TRUE(told.endsWith(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_FALSE(told.contains(QString::fromUtf8("der bisherige Wert bleibt"))) << told.toStdString();
    }
}

TEST(TypedText, TheLowerEndOfEachRangeIsTakenAndTheValueBelowRefused)
{
    const TypedCase cases[] = {
        {NELU52_F_B, "40", 40, 999, 40, nullptr},
        {NELU52_F_B, "39", 40, 999, NAN, "Der Wert 39 für b liegt außerhalb des zulässigen Bereichs von 40 bis 999 mm"},
        {NELU52_F_HG, "60", 60, 9999, 60, nullptr},
        {NELU52_F_HG, "59", 60, 9999, NAN, "Der Wert 59 für h_G liegt außerhalb des zulässigen Bereichs von 60 bis"},
        {NELU52_F_HD, "20", 20, 9999, 20, nullptr},
        {NELU52_F_HD, "19", 20, 9999, NAN, "Der Wert 19 für h_D liegt außerhalb des zulässigen Bereichs von 20 bis"},
        {NELU52_F_TV1, "10", 10, 50, 10, nullptr},
        {NELU52_F_TV1, "9", 10, 50, NAN, "Der Wert 9 für t_v1 liegt außerhalb des zulässigen Bereichs von 10 bis 50"},
        {NELU52_F_TV2, "10", 10, 33, 10, nullptr},
        {NELU52_F_TV2, "9", 10, 33, NAN, "Der Wert 9 für t_v2 liegt außerhalb des zulässigen Bereichs von 10 bis 33"},
        {NELU52_F_GAMMA, "5", 5, 80, 5, nullptr},
        {NELU52_F_GAMMA, "5,00", 5, 80, 5, nullptr},
        {NELU52_F_GAMMA, "4,99", 5, 80, NAN,
         "Der Wert 4,99 für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis 80,00 °"},
        {NELU52_F_LEFF, "10", 10, 9999, 10, nullptr},
        {NELU52_F_LEFF, "9", 10, 9999, NAN, "Der Wert 9 für l_eff liegt außerhalb des zulässigen Bereichs von 10 bis"},
        {NELU52_F_ND_STREBE, "-9999", -9999, 9999, -9999, nullptr},
        {NELU52_F_ND_STREBE, "-9999,01", -9999, 9999, NAN, "Der Wert -9999,01 für N_d der Strebe liegt außerhalb"},
        {NELU52_F_MD, "-9999", -9999, 9999, -9999, nullptr},
        {NELU52_F_KMOD, "0,001", 0.001, 1.1, 0.001, nullptr},
        {NELU52_F_KMOD, "0", 0.001, 1.1, NAN,
         "Der Wert 0 für k_mod liegt außerhalb des zulässigen Bereichs von 0,001 bis 1,100"},
    };
    for (const auto& c : cases) Expect_Judged(c);
}

// The example position (C24, b 140, h_G 200, h_D 140, t_v 30, gamma 45) with
// one value changed at a time.
struct Stored {
    const char* what;
    void (*change)(NELU52_DATA&);
    int impossible;
    const char* line; // the line reported; nullptr: nothing reported
};

void Example(NELU52_DATA& d)
{
    d.set_defaults();
    d.typ = 0;
    d.balken_b = 140;
    d.balken_hG = 200;
    d.strebe_leff = 2200;
    d.balken_hD = 140;
    d.balken_tv1 = 30;
    d.balken_tv2 = 30;
    d.gamma = 45;
    d.nw_strebe = 1;
}

TEST(StoredInput, OutsideARangeIsToldAndImpossibleInputIsNotComputed)
{
    const Stored cases[] = {
        {"the example", [](NELU52_DATA&) {}, 0, nullptr},
        {"b 1e10", [](NELU52_DATA& d) { d.balken_b = 1e10; }, 0,
         "b = 1e+10 mm liegt außerhalb des Bereichs 40 bis 999 mm"},
        {"b 1e9", [](NELU52_DATA& d) { d.balken_b = 1e9; }, 0,
         "b = 1000000000 mm liegt außerhalb des Bereichs 40 bis 999 mm"},
        {"b 140.5", [](NELU52_DATA& d) { d.balken_b = 140.5; }, 0, "b = 140.5 mm ist kein ganzer Millimeterwert"},
        // h_G 200 at 45 degrees: t_v at most 200 / 4 = 50 mm (h_D cos 45 = 99 mm)
        {"t_v1 above the limit", [](NELU52_DATA& d) { d.balken_tv1 = 60; }, 0,
         "t_v = 60 mm liegt außerhalb des Bereichs 10 bis 50 mm; der Versatz ist damit nicht nachgewiesen "
         "(NCI NA.12.1)"},
        // h_D 60 cos 45 = 42.4 mm lies below h_G / 4 = 50 mm: the strut governs.
        {"t_v1 above the strut's limit",
         [](NELU52_DATA& d) {
             d.balken_hD = 60;
             d.balken_tv1 = 43;
         },
         0,
         "t_v = 43 mm liegt außerhalb des Bereichs 10 bis 42 mm; der Versatz ist damit nicht nachgewiesen "
         "(h_D · cos γ)"},
        // The fields are named as the window labels them: a double notch has
        // t_v1 and t_v2, a front notch one t_v.
        {"t_v1 of a double notch above the limit",
         [](NELU52_DATA& d) {
             d.typ = 3;
             d.balken_tv1 = 60;
         },
         0, "t_v1 = 60 mm liegt außerhalb des Bereichs 10 bis 50 mm"},
        {"t_v2 of a front notch", [](NELU52_DATA& d) { d.balken_tv2 = 0; }, 0, nullptr},
        {"l_eff without the strut's check",
         [](NELU52_DATA& d) {
             d.nw_strebe = 0;
             d.strebe_leff = 0;
         },
         0, nullptr},
        {"gamma 85", [](NELU52_DATA& d) { d.gamma = 85; }, 0, "γ = 85° liegt außerhalb des Bereichs 5 bis 80°"},
        {"gamma 180", [](NELU52_DATA& d) { d.gamma = 180; }, 1,
         "γ = 180°: der Winkel zwischen Strebe und Schwelle muss über 0° und unter 90° liegen"},
        {"gamma 90", [](NELU52_DATA& d) { d.gamma = 90; }, 1, "γ = 90°"},
        {"gamma 0", [](NELU52_DATA& d) { d.gamma = 0; }, 1, "γ = 0°"},
        {"gamma -10", [](NELU52_DATA& d) { d.gamma = -10; }, 1, "γ = -10°"},
        {"b 0", [](NELU52_DATA& d) { d.balken_b = 0; }, 1, "b = 0 mm: eine Abmessung muss größer als 0 mm sein"},
        {"h_D -140", [](NELU52_DATA& d) { d.balken_hD = -140; }, 1, "h_D = -140 mm: eine Abmessung muss größer als 0"},
        {"t_v1 as deep as the sill", [](NELU52_DATA& d) { d.balken_tv1 = 200; }, 1,
         "t_v = 200 mm: der Versatz ist so tief wie die Schwelle (h_G = 200 mm) oder tiefer"},
        {"t_v2 of a heel notch below the sill",
         [](NELU52_DATA& d) {
             d.typ = 2;
             d.balken_tv2 = 250;
         },
         1, "t_v = 250 mm: der Versatz ist so tief wie die Schwelle"},
        {"N_d 20000",
         [](NELU52_DATA& d) {
             LoadCase lc;
             lc.name = "LK";
             lc.nd_strebe = 20000;
             d.lasten = {lc};
         },
         0, "N_d der Strebe = 20000 kN der Lastkombination „LK“ liegt außerhalb des Bereichs -9999 bis 9999 kN"},
        // The bolt: a real diameter that the choice does not offer is kept; a
        // hole (with its 1 mm of play) as wide as the sill, or no bolt at all,
        // is no joint; a bolt the joint does not use is not judged.
        {"bolt 13", [](NELU52_DATA& d) { d.d_bolzen = 13; }, 0,
         "Bolzen Ø = 13 mm ist keiner der angebotenen Durchmesser (6, 8, 10, 12, 14, 16, 20, 24 mm)"},
        {"bolt 12.5", [](NELU52_DATA& d) { d.d_bolzen = 12.5; }, 0, "Bolzen Ø = 12.5 mm ist keiner der angebotenen"},
        {"bolt 138 in b 140", [](NELU52_DATA& d) { d.d_bolzen = 138; }, 0, "Bolzen Ø = 138 mm ist keiner"},
        {"bolt 139 in b 140", [](NELU52_DATA& d) { d.d_bolzen = 139; }, 1,
         "Bolzen Ø = 139 mm: das Bolzenloch (Ø + 1 mm) ist so breit wie die Schwelle (b = 140 mm) oder breiter"},
        {"bolt 200", [](NELU52_DATA& d) { d.d_bolzen = 200; }, 1, "Bolzen Ø = 200 mm: das Bolzenloch"},
        {"bolt 0", [](NELU52_DATA& d) { d.d_bolzen = 0; }, 1, "Bolzen Ø = 0 mm: ein Bolzen muss dicker als 0 mm sein"},
        {"bolt 0 for its net section alone",
         [](NELU52_DATA& d) {
             d.lagesicherung_bolzen = 0;
             d.d_bolzen = 0;
         },
         1, "Bolzen Ø = 0 mm"},
        {"no bolt used",
         [](NELU52_DATA& d) {
             d.lagesicherung_bolzen = 0;
             d.querschnittsschwaechung = 0;
             d.d_bolzen = 0;
         },
         0, nullptr},
        // The graphic's size as its fields in the options show it: a size they
        // cannot show is kept, drawn with and told; not judged without graphic.
        {"graphic 150 cm wide", [](NELU52_DATA& d) { d.graf_breite = 150; }, 0,
         "Grafikbreite = 150 cm liegt außerhalb des Bereichs 0 bis 99.99 cm"},
        {"graphic -1 cm wide", [](NELU52_DATA& d) { d.graf_breite = -1; }, 0,
         "Grafikbreite = -1 cm liegt außerhalb des Bereichs 0 bis 99.99 cm"},
        {"graphic 12.345 cm high", [](NELU52_DATA& d) { d.graf_hoehe = 12.345; }, 0,
         "Grafikhöhe = 12.345 cm hat mehr als 2 Nachkommastellen; sie bleibt so erhalten"},
        {"graphic 99.99 by 0.01 cm",
         [](NELU52_DATA& d) {
             d.graf_breite = 99.99;
             d.graf_hoehe = 0.01;
         },
         0, nullptr},
        {"graphic 150 cm wide, not printed",
         [](NELU52_DATA& d) {
             d.graf_breite = 150;
             d.grafik = 0;
         },
         0, nullptr},
    };
    for (const Stored& c : cases) {
        NELU52_DATA d;
        Example(d);
        c.change(d);
        QStringList outside, impossible;
        EXPECT_EQ(Nelu52_Check_Input(d, &outside, &impossible), c.impossible) << c.what;
        const QStringList& where = c.impossible ? impossible : outside;
        if (!c.line) {
            EXPECT_TRUE(outside.isEmpty() && impossible.isEmpty())
                << c.what << " " << (outside + impossible).join('|').toStdString();
            continue;
        }
        // (a changed angle or depth may move the step depth's limit as well;
        // input that is no joint gives the step depth no limit to report)
        if (c.impossible) {
            EXPECT_EQ(outside.size(), 0) << c.what << " " << outside.join('|').toStdString();
        }
        bool found = false;
        for (const QString& l : where) found = found || l.startsWith(QString::fromUtf8(c.line));
        EXPECT_TRUE(found) << c.what << " " << where.join('|').toStdString();
    }
}

// A step depth typed above the limit the joint's dimensions give it is
// refused with that limit and the rule it comes from; a value outside the
// field's own range is refused without it.
TEST(TypedText, AStepDepthAboveTheJointsLimitNamesTheRule)
{
    const QString rule = QString::fromUtf8(
        " 50 mm ist die größte Einschnitttiefe, die h_G, h_D und γ zulassen (DIN EN 1995-1-1/NA, NCI NA.12.1); ein "
        "tieferer Versatz ist nicht nachgewiesen.");
    QString message;
    EXPECT_EQ(Nelu52_Read_Typed(NELU52_F_TV1, QStringLiteral("60"), 10, 50, nullptr, &message, QStringLiteral("t_v")),
              0);
    EXPECT_EQ(message, QString::fromUtf8("Der Wert 60 für t_v liegt außerhalb des zulässigen Bereichs von 10 bis 50 "
                                         "mm und wird nicht übernommen; der bisherige Wert bleibt.") +
                           rule);
    EXPECT_EQ(Nelu52_Read_Typed(NELU52_F_TV2, QStringLiteral("51"), 10, 50, nullptr, &message), 0);
    EXPECT_TRUE(message.endsWith(rule)) << message.toStdString();
    // Below the range, or above the field's own maximum: no rule of the joint.
    EXPECT_EQ(Nelu52_Read_Typed(NELU52_F_TV1, QStringLiteral("5"), 10, 50, nullptr, &message), 0);
    EXPECT_FALSE(message.contains(QStringLiteral("NCI"))) << message.toStdString();
    EXPECT_EQ(Nelu52_Read_Typed(NELU52_F_TV1, QStringLiteral("10000"), 10, 9999, nullptr, &message), 0);
    EXPECT_FALSE(message.contains(QStringLiteral("NCI"))) << message.toStdString();
    EXPECT_EQ(Nelu52_Read_Typed(NELU52_F_HG, QStringLiteral("10000"), 60, 50, nullptr, &message), 0);
    EXPECT_FALSE(message.contains(QStringLiteral("NCI"))) << message.toStdString();
}

// The one judgement of the step depths (limits by hand, app/tests/hand/step_depth_limits.py):
// with h_G 200 and h_D 140 the largest step is 50 mm at 45 degrees (h_G/4), 41 mm at 55
// degrees (50 - 16.67/2 = 41.67) and 33 mm at 60 degrees (h_G/6 = 33.3); h_D cos gamma
// (99.0, 80.3, 70.0 mm) is larger. With h_D 60 at 45 degrees: 60 cos 45 = 42.4 -> 42 mm.
// Only the steps the joint type uses count; the reason names the step as the window labels it.
// The heel of a double step must be deeper than its front step as well.
TEST(StepDepths, DeeperThanTheJointAllowsIsJudgedOnceWithItsReason)
{
    const struct {
        int typ;
        double gamma, hD, tv1, tv2;
        const char* reasons; // "; " between two; empty: none
    } cases[] = {
        {0, 45, 140, 50, 99, ""},
        {0, 45, 140, 51, 99, "t_v = 51 mm > max. 50 mm (NCI NA.12.1)"},
        {1, 55, 140, 41, 99, ""},
        {1, 55, 140, 42, 99, "t_v = 42 mm > max. 41 mm (NCI NA.12.1)"},
        {0, 60, 140, 33, 99, ""},
        {0, 60, 140, 34, 99, "t_v = 34 mm > max. 33 mm (NCI NA.12.1)"},
        {0, 60, 140, 33.5, 99, "t_v = 33.5 mm > max. 33 mm (NCI NA.12.1)"},
        {2, 60, 140, 99, 33, ""},
        {2, 60, 140, 99, 34, "t_v = 34 mm > max. 33 mm (NCI NA.12.1)"},
        {3, 60, 140, 34, 35, "t_v1 = 34 mm > max. 33 mm (NCI NA.12.1); t_v2 = 35 mm > max. 33 mm (NCI NA.12.1)"},
        {3, 45, 140, 40, 50, ""},
        // both at the limit: the heel runs through the front notch
        {3, 45, 140, 50, 50,
         "t_v2 = 50 mm ≤ t_v1 = 50 mm: die Scherfläche des Fersenversatzes läuft durch den "
         "Stirnversatz"},
        {0, 45, 60, 42, 99, ""},
        {0, 45, 60, 43, 99, "t_v = 43 mm > max. 42 mm (h_D · cos γ)"},
        // no joint: no limit to judge by
        {0, 90, 140, 60, 99, ""},
        {0, 45, -140, 60, 99, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + " " + std::to_string(c.gamma) + " " + std::to_string(c.tv1) + " " +
                     std::to_string(c.tv2));
        NELU52_DATA d;
        Example(d);
        d.typ = c.typ;
        d.gamma = c.gamma;
        d.balken_hD = c.hD;
        d.balken_tv1 = c.tv1;
        d.balken_tv2 = c.tv2;
        d.tv_zu_tief = Nelu52_Step_Depth_Excess(d);
        EXPECT_EQ(Nelu52_Step_Depth_Reasons(d), QString::fromUtf8(c.reasons));
        // The window writes the same with its decimal comma.
        EXPECT_EQ(Nelu52_Step_Depth_Reasons(d, true),
                  QString::fromUtf8(c.reasons).replace(QStringLiteral("33.5"), QStringLiteral("33,5")));
    }
}

// A sill and strut stored far beyond an int of millimetres (kept and computed
// as stored) have the limit of the rule in their own type, never one an int
// could hold: h_G = h_D = 1e10 mm at 45 degrees allow h_G/4 = 2.5e9 mm, so
// t_v = 2.2e9 mm is within it; 1e300 mm allow 2.5e299 mm
// (app/tests/hand/step_depth_limits.py). The window's row and the run
// without window print these reasons; the input's check keeps the field's
// own range.
TEST(StepDepths, TheLimitOfDimensionsBeyondAnIntIsTheRules)
{
    const struct {
        double h, tv;
        const char* reasons;
    } cases[] = {
        {1e10, 2.2e9, ""},
        {1e10, 2.5e9, ""},
        {1e10, 2.6e9, "t_v = 2600000000 mm > max. 2500000000 mm (NCI NA.12.1)"},
        {1e300, 2.2e299, ""},
        {1e300, 2.6e299, "t_v = 2.6e+299 mm > max. 2.5e+299 mm (NCI NA.12.1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " " + std::to_string(c.tv));
        NELU52_DATA d;
        Example(d);
        d.balken_hG = c.h;
        d.balken_hD = c.h;
        d.balken_tv1 = c.tv;
        d.tv_zu_tief = Nelu52_Step_Depth_Excess(d);
        EXPECT_EQ(Nelu52_Step_Depth_Reasons(d).toStdString(), c.reasons);
        QStringList outside, impossible;
        Nelu52_Check_Input(d, &outside, &impossible);
        const QString all = outside.join(QLatin1Char('|')) + impossible.join(QLatin1Char('|'));
        EXPECT_FALSE(all.contains(QStringLiteral("2147483647"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("außerhalb des Bereichs 10 bis 9999 mm"))) << all.toStdString();
    }
}

// "Max" of a step depth of a double step joint: the deepest whole millimetre
// the joint accepts, the deepest that keeps the heel 10 mm below the front
// step where one does, else the deepest accepted (never the shallowest). By
// hand (app/tests/hand/max_switch.py): gamma 30 deg, h_G = h_D = 160 mm give a
// limit of 160 / 4 = 40 mm (160 cos 30 deg = 138.6 mm). The heel beside a front
// step of 30 mm keeps the rule at 40 mm exactly; beside 31 to 39 mm no depth up
// to 40 keeps it and 40 mm is taken (not 32, 36 or 40 of the shallowest); beside
// 40 mm none is accepted at all and the limit is offered. The front step beside
// a heel of 40 mm keeps the rule at 30 mm; beside 20 mm at 10 mm, the field's
// least; beside 19 mm no depth of 10 mm or more keeps it and 18 mm is taken (not
// 10); beside 11 mm only 10 mm is accepted. Both switches: 40 and 30 mm.
TEST(StepDepths, MaxTakesTheDeepestDepthTheJointAccepts)
{
    const struct {
        int max_tv1, max_tv2;
        double tv1, tv2; // stored
        bool tv1_set, tv2_set;
        int tv1_max, tv2_max;
    } cases[] = {
        {0, 1, 30, 0, false, true, 0, 40},  {0, 1, 31, 0, false, true, 0, 40},  {0, 1, 35, 0, false, true, 0, 40},
        {0, 1, 39, 0, false, true, 0, 40},  {0, 1, 40, 0, false, true, 0, 40},  {1, 0, 0, 40, true, false, 30, 0},
        {1, 0, 0, 20, true, false, 10, 0},  {1, 0, 0, 19, true, false, 18, 0},  {1, 0, 0, 11, true, false, 10, 0},
        {1, 1, 12, 13, true, true, 30, 40}, {0, 0, 12, 13, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.max_tv1) + std::to_string(c.max_tv2) + " " + std::to_string(c.tv1) + " " +
                     std::to_string(c.tv2));
        NELU52_DATA d;
        d.typ = JOINT_DOPPELTER_VERSATZ;
        d.gamma = 30.0;
        d.balken_hG = 160.0;
        d.balken_hD = 160.0;
        d.balken_tv1 = c.tv1;
        d.balken_tv2 = c.tv2;
        d.max_tv1 = c.max_tv1;
        d.max_tv2 = c.max_tv2;
        const Nelu52MaxSteps m = Nelu52_Max_Steps(d);
        EXPECT_EQ(m.tv1, c.tv1_set);
        EXPECT_EQ(m.tv2, c.tv2_set);
        if (c.tv1_set) {
            EXPECT_EQ(m.tv1_depth, c.tv1_max);
        }
        if (c.tv2_set) {
            EXPECT_EQ(m.tv2_depth, c.tv2_max);
        }
        // The one judgement below it, asked directly, gives the same.
        if (c.tv2_set && !c.tv1_set) {
            EXPECT_EQ(Nelu52_Deepest_Step(d, NELU52_F_TV2, 40, 10), c.tv2_max);
        }
        if (c.tv1_set && !c.tv2_set) {
            EXPECT_EQ(Nelu52_Deepest_Step(d, NELU52_F_TV1, 40, 10), c.tv1_max);
        }
    }

    // The joint types: a front or breast notch takes its one step to the
    // limit, a heel notch its heel; the switch of a step the type has not
    // acts on nothing; nor does any switch of input that describes no joint.
    NELU52_DATA d;
    d.gamma = 30.0;
    d.balken_hG = 160.0;
    d.balken_hD = 160.0;
    d.max_tv1 = d.max_tv2 = 1;
    for (const int typ : {JOINT_STIRNVERSATZ, JOINT_BRUSTVERSATZ, JOINT_FERSENVERSATZ}) {
        d.typ = typ;
        const Nelu52MaxSteps m = Nelu52_Max_Steps(d);
        const bool heel = typ == JOINT_FERSENVERSATZ;
        EXPECT_EQ(m.tv1, !heel) << typ;
        EXPECT_EQ(m.tv2, heel) << typ;
        EXPECT_EQ(heel ? m.tv2_depth : m.tv1_depth, 40) << typ;
    }
    for (const double gamma : {0.0, 90.0, -5.0}) {
        d.gamma = gamma;
        const Nelu52MaxSteps m = Nelu52_Max_Steps(d);
        EXPECT_FALSE(m.tv1 || m.tv2) << gamma;
    }
}

// A stored value is named as stored: ten digits where they say it, more where
// a value needs them to read back as the same double.
TEST(StoredNumbers, AreNamedAsStored)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{140.5, "140.5"},
                 {1e10, "1e+10"},
                 {1e9, "1000000000"},
                 {1.1000001, "1.1000001"},
                 {1.10000000001, "1.10000000001"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {-0.25, "-0.25"},
                 {50.00000000001, "50.00000000001"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Nelu52_Number_Text(c.value).toStdString(), c.text);
        EXPECT_EQ(Nelu52_Number_Text(c.value).toDouble(), c.value) << c.text;
    }
}

// The grades of the four timber kinds (the names of EN 338, EN 14080 and
// DIN 1052 as the program shows them), in the order of their stored index.
const QStringList kGrades[NELU52_TIMBER_KIND_COUNT] = {
    {"C14", "C16 (S7)", "C18", "C20", "C22", "C24 (S10)", "C27", "C30 (S13)", "C35", "C40", "C45", "C50"},
    {"D18", "D24", "D30", "D35", "D40", "D50", "D60", "D70"},
    {"GL20h", "GL22h", "GL24h", "GL26h", "GL28h", "GL30h", "GL32h", "GL20c", "GL22c", "GL24c", "GL26c", "GL28c",
     "GL30c", "GL32c"},
    {"GL24h (BS11)", "GL24c (BS11)", "GL28h (BS14)", "GL28c (BS14)", "GL32h (BS16)", "GL32c (BS16)", "GL36h (BS18)",
     "GL36c (BS18)"},
};

// The same grades with an annex published and without one (the DIN 1052 rules
// list six hardwood grades of their own): a stored grade never depends on
// which annex was active when its file was read.
TEST(GradesOfTheJoint, AreTheGradesOfTheAnnexRulesWhateverAnnexIsActive)
{
    for (int annex : {int(ScopedAnnex::kNone), 0, 1}) {
        ScopedAnnex scope(annex);
        for (int kind = 0; kind < NELU52_TIMBER_KIND_COUNT; ++kind) {
            EXPECT_EQ(Nelu52_Grade_Names(kind), kGrades[kind]) << annex << " " << kind;
            EXPECT_EQ(Nelu52_Grade_Count(kind), kGrades[kind].size()) << annex << " " << kind;
        }
        // The material library has grades of further kinds (LVL, beech):
        // none of them is a timber of the joint.
        for (int kind : {-1, 4, 13, 17}) {
            EXPECT_TRUE(Nelu52_Grade_Names(kind).isEmpty()) << kind;
            EXPECT_EQ(Nelu52_Grade_Count(kind), 0) << kind;
        }
    }
}

// Every grade of every kind, of the sill and of the strut, is stored and read
// back as it was; the index past the last grade makes the file damaged, and
// the reader names the range of the kind's grades.
TEST(GradesOfTheJoint, EveryGradeIsReadBackFromAStoredFile)
{
    apptest::Workdir dir;
    Nad_Reset_Annex_State();
    for (int kind = 0; kind < NELU52_TIMBER_KIND_COUNT; ++kind) {
        const int count = kGrades[kind].size();
        for (int grade = 0; grade <= count; ++grade) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(grade));
            NELU52_DATA out;
            kovtest::Example_Position(out, 0);
            out.st_wie_sw = 0;
            out.holzart_sw = out.holzart_st = kind;
            out.holzguete_sw = out.holzguete_st = grade;
            ASSERT_EQ(out.write_file("g.inp", nullptr), 0);
            NELU52_DATA in;
            kovtest::Example_Position(in, 0);
            const int read = in.read_file("g.inp", nullptr);
            if (grade < count) {
                EXPECT_EQ(read, 0) << in.read_problems.join('\n').toStdString();
                EXPECT_EQ(in.holzart_sw, kind);
                EXPECT_EQ(in.holzguete_sw, grade);
                EXPECT_EQ(in.holzart_st, kind);
                EXPECT_EQ(in.holzguete_st, grade);
                continue;
            }
            EXPECT_EQ(read, 2);
            const QString range = QString::fromUtf8(" liegt außerhalb von 0 bis %1").arg(count - 1);
            EXPECT_EQ(in.read_problems.filter(QString::fromUtf8("für die Holzgüte der Schwelle") + range).size(), 1)
                << in.read_problems.join('\n').toStdString();
            EXPECT_EQ(in.read_problems.filter(QString::fromUtf8("für die Holzgüte der Strebe") + range).size(), 1)
                << in.read_problems.join('\n').toStdString();
        }
    }
    Nad_Reset_Annex_State();
}

} // namespace
