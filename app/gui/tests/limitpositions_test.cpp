// Stored positions whose utilisation lies at the verdict's limit or a hair
// beside it, on every path: the run without window, the window's row, the
// output list of "Druckvorschau" (the step-joint page with its table and the
// summary) and the window's save read back. No printed number or percentage
// carries both verdicts, every comparison of the list is true of the numbers
// it prints, and saving changes no stored number.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "platform/kovscript.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

namespace {

// The positions of limitpositions/, made by derive.py beside them: the
// example's front notch (C24, b = 140, t_v = 30, gamma = 45 deg, k_mod 0.9,
// German annex) under one strut force N_d chosen as u S_1R,d with
// S_1R,d = 50.992049671276 kN, the other checks switched off. Worked by
// hand from the u that N_d gives (N_d / S_1R,d as derive.py prints it):
// every printed number is the decimal form of u to 15 significant digits,
// rounded with halves away from zero, and has as many decimals as make it
// read on the side of 1.001 (100.1 %) that u is on.
//   1.00098            met; "1.001" reads 1.001, met: three decimals,
//                      in percent two: 100.10.
//   1.00102            not met; 1.001 and 1.0010 would read as met: 1.00102,
//                      100.102 %.
//   1.0010000000001    15 digits 1.00100000000010, not met; 12 decimals still
//                      read 1.001000000000, 13 read 1.0010000000001.
//   1.0009999999999    met: 1.001, 100.10 %.
//   1.0010000000004999 15 digits 1.00100000000050, not met; at 12 decimals the
//                      half rounds up: 1.001000000001, 100.1000000001 %
//                      (the binary value printed "1.001000000000 > 1.001").
//   1.0004999999999999 15 digits 1.00050000000000, met; the half rounds up to
//                      1.001 in the table and in the verdict line alike:
//                      "1.001 <= 1.001"; 100.05 %.
//   0.99950000000000006 met; 1.000 in both, "1.000 <= 1"; 99.95 %.
struct Limit {
    const char* file;
    bool met;
    const char* percent;    // the window's row and the batch line, with a point
    const char* number;     // the bold maximum of the step-joint table
    const char* comparison; // the verdict line and the summary, code page 850
};

const Limit LIMITS[] = {
    {"grenze_100098.inp", true, "100.10", "1.001", "1.001 \xF3 1.001"},
    {"grenze_100102.inp", false, "100.102", "1.00102", "1.00102 > 1.001"},
    {"grenze_1001_plus_1e-13.inp", false, "100.10000000001", "1.0010000000001", "1.0010000000001 > 1.001"},
    {"grenze_1001_minus_1e-13.inp", true, "100.10", "1.001", "1.001 \xF3 1.001"},
    {"grenze_1001_plus_5e-13.inp", false, "100.1000000001", "1.001000000001", "1.001000000001 > 1.001"},
    {"grenze_10005.inp", true, "100.05", "1.001", "1.001 \xF3 1.001"},
    {"grenze_09995.inp", true, "99.95", "1.000", "1.000 \xF3 1"},
};

const char OK[] = "\xCE{C 1 0 160 0}\xCEHok.";
const char NOT_OK[] = "\xCE{C 1 230 0 0}\xCEHnicht ok. !!";

std::string fixture(const char* name) { return std::string(KOV_SOURCE_DIR) + "/app/gui/tests/limitpositions/" + name; }

// The run without window on the position in the working folder: its line of
// the step-joint check after "Versatz: ".
std::string batch_line(const std::string& pos)
{
    kovtest::ToolOptions o;
    o.unset = {"KOV_CUROB_PRIVAT_DATAPATH", "_KOV_CWD_", "KOV_UI_MODE"};
    o.set = {"KOV_CUROB_PRIVAT_DATAPATH=" + pos, "_KOV_CWD_=" + pos, "KOV_UI_MODE=batch", "LANG=de_DE.UTF-8"};
    const kovtest::ToolRun r =
        kovtest::Run_Tool({std::string(KOV_BINARY_DIR) + "/app/nelu52", "VERSATZ", "0", "1", "1"}, o);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::string lead = "\nVersatz: ";
    const std::string out = "\n" + r.out;
    const size_t at = out.find(lead);
    if (at == std::string::npos) return "(keine Zeile) " + r.out;
    const size_t from = at + lead.size();
    return out.substr(from, out.find('\n', from) - from);
}

// Every comparison the list prints before an arrow: "a <= b" or "a > b".
struct Printed {
    std::string left, relation, right, rest;
};

std::vector<Printed> comparisons(const std::string& list)
{
    static const std::regex re("([-0-9.]+) (\xF3|>) ([-0-9.]+) \x88 ([^\n]*)");
    std::vector<Printed> out;
    for (std::sregex_iterator i(list.begin(), list.end(), re), end; i != end; ++i)
        out.push_back({(*i)[1], (*i)[2], (*i)[3], (*i)[4]});
    return out;
}

// The bold cells of the step-joint table's last column (its "u"): the row
// of the list table whose cells are separated by the table's rules.
std::string step_table_maximum(const std::string& list)
{
    const size_t page = list.find("Druck in den Kontaktfl");
    const size_t verdict = list.find("u\xCE\\max", page);
    const std::string table = list.substr(page, verdict - page);
    static const std::regex bold("\xCE"
                                 "b *([-0-9.]+) *\xCE"
                                 "r");
    std::string last;
    for (std::sregex_iterator i(table.begin(), table.end(), bold), end; i != end; ++i) last = (*i)[1];
    return last;
}

template <class T> T* child(QMainWindow* win, const char* name) { return wintest::Child<T>(win, QLatin1String(name)); }

// The window on the stored position, calculated: its first row as the run
// without window prints it, and whether bar and frame show a pass.
struct WindowRow {
    std::string text;
    bool green_bar = false;
    bool green_frame = false;
};

WindowRow window_row(QMainWindow* win)
{
    child<QAction>(win, "actionCalculation")->trigger();
    QApplication::processEvents();
    WindowRow r;
    const QString percent = child<QLabel>(win, "erg_prozent_0")->text();
    const QString verdict = child<QLabel>(win, "erg_urteil_0")->text();
    r.text = (QString(percent).replace(QLatin1Char(','), QLatin1Char('.')) + QLatin1Char(' ') + verdict).toStdString();
    r.green_bar = child<QProgressBar>(win, "erg_balken_0")->styleSheet().contains("#006400");
    r.green_frame = child<QGroupBox>(win, "gb_ergebnisse")->styleSheet().contains("color : green");
    return r;
}

// "Daten sichern", then the window closed: the file holds `stored` byte for
// byte, reads back into *back, and the run without window and the window
// opened anew show `row`; the window is closed again at the end.
void save_and_reopen(std::unique_ptr<QMainWindow>& win, apptest::Workdir& dir, const std::string& stored,
                     const std::string& row, NELU52_DATA* back)
{
    child<QAction>(win.get(), "actionDaten_sichern")->trigger();
    QApplication::processEvents();
    win.reset();
    QApplication::processEvents();
    EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), stored);
    EXPECT_EQ(back->read_file("VERSATZ_01.inp", nullptr), 0);
    EXPECT_EQ(batch_line(dir.pos()), row);
    win = wintest::Open_Position_Window();
    EXPECT_EQ(window_row(win.get()).text, row);
    win.reset();
    QApplication::processEvents();
}

} // namespace

TEST(LimitPositions, OneNumberOneVerdictOnEveryPathAndTheSaveKeepsEveryDouble)
{
    wintest::Ensure_App();
    const wintest::TestFont font;
    // Each printed text with the verdicts it was printed beside.
    std::map<std::string, std::set<bool>> verdicts;
    for (const Limit& c : LIMITS) {
        SCOPED_TRACE(c.file);
        apptest::Workdir dir;
        const std::string stored = kovtest::read_file(fixture(c.file));
        ASSERT_FALSE(stored.empty());
        ASSERT_TRUE(dir.store_position(stored));
        const std::string words = c.met ? "erfüllt" : "nicht erfüllt";
        const std::string row = std::string(c.percent) + " % " + words;

        // ---- without window
        EXPECT_EQ(batch_line(dir.pos()), row);

        // ---- the window: the row, its bar and the frame
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        const WindowRow shown = window_row(win.get());
        EXPECT_EQ(shown.text, row);
        EXPECT_EQ(shown.green_bar, c.met);
        EXPECT_EQ(shown.green_frame, c.met);

        // ---- the list of "Druckvorschau"
        child<QAction>(win.get(), "actionDruckvorschau")->trigger();
        QApplication::processEvents();
        const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
        ASSERT_FALSE(list.empty());
        const std::string verdict = std::string(" \x88 ") + (c.met ? OK : NOT_OK);
        EXPECT_NE(list.find("u\xCE\\max\xCEr = " + std::string(c.comparison) + verdict), std::string::npos) << list;
        EXPECT_NE(list.find("u\xCE\\max,Ges\xCEr\xCE"
                            "b = " +
                            std::string(c.comparison) + verdict),
                  std::string::npos)
            << list;
        // The table's bold maximum reads as the number of its verdict line.
        const std::string maximum = step_table_maximum(list);
        EXPECT_EQ(maximum, c.number) << list;
        EXPECT_EQ(std::string(c.comparison).rfind(maximum + " ", 0), 0u) << c.comparison;
        // Every comparison is true of the numbers printed.
        const std::vector<Printed> printed = comparisons(list);
        EXPECT_EQ(printed.size(), 2u) << list;
        for (const Printed& p : printed) {
            const double l = std::strtod(p.left.c_str(), nullptr), r = std::strtod(p.right.c_str(), nullptr);
            EXPECT_TRUE(p.relation == ">" ? l > r : l <= r) << p.left << " " << p.relation << " " << p.right;
            EXPECT_EQ(p.relation == "\xF3", c.met) << p.rest;
            verdicts[p.left].insert(p.relation == "\xF3");
        }
        verdicts[c.percent + std::string(" %")].insert(c.met);
        verdicts[maximum].insert(c.met);

        // ---- "Daten sichern" writes every number back as it was stored, and
        // the position read back gives the same verdicts.
        NELU52_DATA back;
        save_and_reopen(win, dir, stored, row, &back);
        ASSERT_EQ(back.lasten.size(), 1);
        const std::string load_line = stored.substr(stored.find("(kurz)\n") + 7);
        EXPECT_EQ(back.lasten[0].nd_strebe, std::strtod(load_line.c_str(), nullptr));
        EXPECT_EQ(back.lasten[0].kmod, 0.9);
        Kov_Set_Ui_Mode(-1);
    }
    // No printed number or percentage stands beside both verdicts.
    for (const auto& v : verdicts) EXPECT_EQ(v.second.size(), 1u) << v.first;
    EXPECT_TRUE(verdicts.count("1.001") && verdicts.count("1.00102")) << "the table of cases covers both sides";
}

namespace {

// The positions of limitpositions/ made by derive_gamma.py: the angle stored
// with more decimals than its field shows, N_d = 51.0430417215 kN. By hand
// (derive_gamma.py prints u for the stored angle and for the angle the field
// would show):
//   44.999999995       u = 1.00099999998, met: 100.10 %; at 45 it would be
//                      1.00100000001, not met: "100.100000001 %".
//   45.000000005       u = 1.00100000004, not met: nine decimals of percent
//                      read it on its side, 100.100000004 %.
//   30.000000009       the fore-wood governs, u = 0.95016: 95.02 %.
//   45.00000000000001  u as at 45 to the last digit, 100.100000001 %, not met;
//                      a save that wrote 45 would change the stored number.
struct StoredAngle {
    const char* file;
    const char* gamma; // as stored
    const char* row;   // the step joint's line without window
};

const StoredAngle ANGLES[] = {
    {"winkel_44_999999995.inp", "44.999999995", "100.10 % erfüllt"},
    {"winkel_45_000000005.inp", "45.000000005", "100.100000004 % nicht erfüllt"},
    {"winkel_30_000000009.inp", "30.000000009", "95.02 % erfüllt"},
    {"winkel_45_00000000000001.inp", "45.00000000000001", "100.100000001 % nicht erfüllt"},
};

} // namespace

// A stored angle that its field of two decimals cannot show is kept to its
// last digit, as a length that is no whole millimetre is: the window shows it
// as stored, names it when it opens the file as the run without window does,
// computes with it (the same verdict as without window), and "Daten sichern"
// writes it back bit for bit; the verdicts are the same after the save.
TEST(LimitPositions, AStoredAngleIsKeptToItsLastDigit)
{
    wintest::Ensure_App();
    const wintest::TestFont font;
    for (const StoredAngle& c : ANGLES) {
        SCOPED_TRACE(c.file);
        apptest::Workdir dir;
        const std::string stored = kovtest::read_file(fixture(c.file));
        ASSERT_NE(stored.find(std::string(" 30 30 ") + c.gamma + "\n"), std::string::npos);
        ASSERT_TRUE(dir.store_position(stored));
        const std::string named =
            std::string("γ = ") + c.gamma + "° hat mehr als 2 Nachkommastellen; er bleibt so erhalten";

        // ---- without window
        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        EXPECT_EQ(batch_line(dir.pos()), c.row);

        // ---- the window: the field shows the angle as stored, the message
        // names it with a decimal comma, the row is the batch line's
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        const QString comma = QString::fromLatin1(c.gamma).replace(QLatin1Char('.'), QLatin1Char(','));
        EXPECT_EQ(child<QAbstractSpinBox>(win.get(), "ed_gamma")->text(), comma);
        const QString log = QString::fromUtf8(Kov_Script_Log_Text());
        EXPECT_TRUE(log.contains(QString::fromUtf8(named.c_str()).replace(QString::fromLatin1(c.gamma), comma)))
            << log.toStdString();
        EXPECT_EQ(window_row(win.get()).text, c.row);

        // ---- saved bit for bit, the same verdicts after
        NELU52_DATA back;
        save_and_reopen(win, dir, stored, c.row, &back);
        EXPECT_EQ(back.gamma, std::strtod(c.gamma, nullptr));
        Kov_Set_Ui_Mode(-1);
    }
}

// A stored angle that its field of two decimals cannot show reads whole in the field, with the
// text cursor at its beginning and at its end (before, the narrow field showed the end of
// "44,999999995", "99995", with the cursor there); an angle typed then gives the field the
// form's width again.
TEST(LimitPositions, AStoredAngleReadsWholeInItsField)
{
    wintest::Ensure_App();
    const wintest::TestFont font;
    int form_width = 0;
    for (const StoredAngle& c : ANGLES) {
        SCOPED_TRACE(c.file);
        apptest::Workdir dir;
        ASSERT_TRUE(dir.store_position(kovtest::read_file(fixture(c.file))));
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        win->show();
        QApplication::processEvents();
        QAbstractSpinBox* gamma = child<QAbstractSpinBox>(win.get(), "ed_gamma");
        QLineEdit* edit = gamma->findChild<QLineEdit*>();
        ASSERT_EQ(edit->text(), QString::fromLatin1(c.gamma).replace(QLatin1Char('.'), QLatin1Char(',')));
        gamma->setFocus();
        QApplication::processEvents();
        const int advance = edit->fontMetrics().horizontalAdvance(edit->text());
        // The text cursor stands where its character boundary is drawn: at the end, the text's
        // beginning lies within the field; at the beginning, its end.
        edit->end(false);
        const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_GE(end - advance, 0) << edit->width();
        EXPECT_LT(end, edit->width());
        edit->home(false);
        const int begin = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_GE(begin, 0);
        EXPECT_LE(begin + advance, edit->width()) << edit->width();
        form_width = std::max(form_width, gamma->width());
        // Typed, the angle is the user's, and the field has the form's width again.
        gamma->setFocus();
        gamma->selectAll();
        QTest::keyClicks(gamma, QStringLiteral("45"));
        QTest::keyClick(gamma, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(edit->text(), QStringLiteral("45,00"));
        EXPECT_LT(gamma->minimumSizeHint().width(), form_width);
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}
