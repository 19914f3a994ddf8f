// Stored positions on every path: the run without window (its lines with their verdict words
// and its exit code), the window (its result rows, its messages, its bolt choice), the output
// list that "Druckvorschau" writes, and the window's save read back. One input gives one
// answer everywhere; a value with a meaning is kept, a value without one makes a damaged file
// that nothing computes until the user confirms what stands in for it; a check switched off
// says so and never shows a utilisation.
#include <cctype>
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStringList>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "platform/kovscript.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

namespace {

// The batch's and the list's reason as the window shows it: the same words,
// each number with a decimal comma (a point between two digits).
std::string With_Decimal_Comma(std::string text)
{
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '.' && std::isdigit((unsigned char)text[i - 1]) && std::isdigit((unsigned char)text[i + 1]))
            text[i] = ',';
    return text;
}

// What becomes of a stored position.
enum Kind {
    COMPUTED,   // computed as stored, exit 1
    NO_LOADS,   // nothing loaded: nothing verified, exit 1
    IMPOSSIBLE, // a value no joint can have: nothing computed anywhere, exit 3
    DAMAGED,    // a value without meaning: exit 3; the window computes once the user confirms
};

const char* const CHECKS[4] = {"Versatz", "Biegung und Normalkraft der Schwelle", "Querkraft der Schwelle",
                               "Stabilitätsnachweis der Strebe"};

struct Position {
    const char* file; // beside this test, in storedpositions/: the example position with one change
    Kind kind;
    // A line that the run without window writes to standard error and the
    // window shows when it opens the file; nullptr: nothing to report.
    const char* reported;
    // COMPUTED: each check's line of the run without window after "<name>: ";
    // nullptr where only the verdict is pinned ("erfüllt") and the number is
    // compared between the paths.
    const char* rows[4];
    const char* bolt; // the bolt choice as the window shows it
    // DAMAGED: the line the window's save writes with the value that stood
    // in (its number and text; 0 for none named). Every other position is
    // saved back byte for byte.
    int saved_line;
    const char* saved;
};

// The example's results (82.37 / 36.87 / 78.77 / 32.16 %) are the worked example of
// docs/engineering.md. The bolt of 13 mm leaves the step and the strut as they are and
// narrows the sill's net section to b_n = 140 - 13 - 1 = 126 mm, h_n = 200 - 30 = 170 mm
// (A_n = 21420 mm², W_n = 126 · 170² / 6 = 606900 mm³); C24 (f_m,k 24, f_t,0,k 14.5,
// f_v,k 4.0 N/mm²), γ_M 1.3, k_cr = 2.0 / f_v,k = 0.5, the left cut (the sill's forces left of
// the joint). Combination 2 (k_mod 0.9, N_strebe 42 kN, M 2.8 kNm, V 14 kN) governs:
// bending right: H = 42 cos 45° = 29.698 kN, M = 2.8 - 29.698 · 0.015 = 2.3545 kNm,
// u = 2.3545e6 / 606900 / 16.615 + 29698 / 21420 / 10.038 = 0.2335 + 0.1381 = 0.3716;
// shear right: V = 14 - 42 sin 45° = -15.698 kN, τ = 1.5 · 15698 / 21420 = 1.0993 N/mm²,
// u = 1.0993 / (0.5 · 0.9 · 4.0 / 1.3) = 0.7940. (With 12 mm the same sums give the
// example's 36.87 and 78.77 %.)
const Position POSITIONS[] = {
    {"bolzen13.inp",
     COMPUTED,
     "Bolzen Ø = 13 mm ist keiner der angebotenen Durchmesser (6, 8, 10, 12, 14, 16, 20, 24 mm); er bleibt so "
     "erhalten",
     {"82.37 % erfüllt", "37.16 % erfüllt", "79.40 % erfüllt", "32.16 % erfüllt"},
     "13 mm",
     0,
     nullptr},
    // A bolt a hair beside an offered one is no offered one either: the
    // choice shows it, and window, batch and save keep it as stored.
    {"bolzen12eps.inp",
     COMPUTED,
     "Bolzen Ø = 12.00000000001 mm ist keiner der angebotenen Durchmesser (6, 8, 10, 12, 14, 16, 20, 24 mm); er "
     "bleibt so erhalten",
     {nullptr, nullptr, nullptr, nullptr},
     "12,00000000001 mm",
     0,
     nullptr},
    {"bolzen200.inp",
     IMPOSSIBLE,
     "Bolzen Ø = 200 mm: das Bolzenloch (Ø + 1 mm) ist so breit wie die Schwelle (b = 140 mm) oder breiter",
     {},
     "200 mm",
     0,
     nullptr},
    {"b140komma5.inp",
     COMPUTED,
     "b = 140.5 mm ist kein ganzer Millimeterwert",
     {nullptr, nullptr, nullptr, nullptr},
     "12 mm",
     0,
     nullptr},
    {"nachweise_aus.inp",
     COMPUTED,
     nullptr,
     {"82.37 % erfüllt", "nicht geführt", "nicht geführt", "nicht geführt"},
     "12 mm",
     0,
     nullptr},
    {"ohne_lasten.inp", NO_LOADS, nullptr, {}, "12 mm", 0, nullptr},
    // A "frei" k_mod below the field's 0.001 was computed with, without a word
    // (0.0005), or made every check infinite without a reason (5e-324, the
    // smallest double, stored as a save writes it, "4.94066e-324", and named
    // with the ten digits that give it back).
    {"kmod_00005.inp",
     IMPOSSIBLE,
     "k_mod = 0.0005 der Lastkombination „LK 2: 1,35 g + 1,5 s (kurz)“ liegt nicht im Bereich 0.001 bis 1.1",
     {},
     "12 mm",
     0,
     nullptr},
    {"kmod_5e-324.inp",
     IMPOSSIBLE,
     "k_mod = 4.940656458e-324 der Lastkombination „LK 2: 1,35 g + 1,5 s (kurz)“ liegt nicht im Bereich 0.001 bis "
     "1.1",
     {},
     "12 mm",
     0,
     nullptr},
    {"stirn_gleich2.inp",
     DAMAGED,
     "Zeile 18: 2 für die Seite des Stirnversatzes liegt außerhalb von 0 bis 1; verwendet wird 0",
     {},
     "12 mm",
     18,
     "1 1 12 0"},
    {"schnittufer2.inp",
     DAMAGED,
     "Zeile 15: 2 für das Schnittufer liegt außerhalb von 0 bis 1; verwendet wird 0",
     {},
     "12 mm",
     15,
     "1 1 1 0"},
    {"zeile4096.inp", DAMAGED, "Zeile 17 ist länger als 4095 Zeichen und wird nicht gelesen", {}, "12 mm", 0, nullptr},
    {"version4.inp", DAMAGED, "Zeile 1: „4“ ist keine bekannte Formatversion (1 bis 3)", {}, "12 mm", 0, nullptr},
    // The example with version 1 (one flipped bit of "3") and a bolt of 24 mm
    // in line 18, which version 1 does not hold: the stored bolt is no longer
    // read, the file is damaged, and its save keeps it as ".bak".
    {"version1_spaeter.inp",
     DAMAGED,
     "Zeile 17 gehört nicht mehr zu einer Eingabedatei der Formatversion 1, deren Angaben mit Zeile 16 enden; sie und "
     "alle folgenden Zeilen werden nicht gelesen",
     {},
     "12 mm",
     18,
     "1 1 12 0"},
    // Version 2 and the strut's own timber in line 19.
    {"version2_spaeter.inp",
     DAMAGED,
     "Zeile 19 gehört nicht mehr zu einer Eingabedatei der Formatversion 2, deren Angaben mit Zeile 18 enden; sie und "
     "alle folgenden Zeilen werden nicht gelesen",
     {},
     "12 mm",
     19,
     "0 5 1 1"},
    {"b_nan.inp",
     DAMAGED,
     "Zeile 3: „nan“ ist keine gültige Zahl für b; verwendet wird 120",
     {},
     "12 mm",
     3,
     "120 200 2200 140 30 30 45"},
    // The angle 45 stored as "\xA05": the no-break space once passed for
    // white space, and the joint was computed at 5 degrees without a word.
    {"gamma_a0.inp",
     DAMAGED,
     "Zeile 3: „\u00A05“ (darin das Byte 0xA0) ist keine gültige Zahl für den Winkel gamma; verwendet wird 60",
     {},
     "12 mm",
     3,
     "140 200 2200 140 30 30 60"},
    {"typ9.inp",
     DAMAGED,
     "Zeile 2: 9 für den Bauteiltyp liegt außerhalb von 0 bis 3; verwendet wird 0",
     {},
     "12 mm",
     2,
     "0 5 1 0"},
    {"nkl0.inp",
     DAMAGED,
     "Zeile 2: 0 für die Nutzungsklasse liegt außerhalb von 1 bis 3; verwendet wird 1",
     {},
     "12 mm",
     2,
     "0 5 1 0"},
    {"guete99.inp",
     DAMAGED,
     "Zeile 2: 99 für die Holzgüte der Schwelle liegt außerhalb von 0 bis 11; verwendet wird 5",
     {},
     "12 mm",
     2,
     "0 5 1 0"},
};

// How often needle stands in hay.
int count_of(const std::string& hay, const std::string& needle)
{
    int n = 0;
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + needle.size())) ++n;
    return n;
}

std::string fixture(const char* name) { return std::string(KOV_SOURCE_DIR) + "/app/gui/tests/storedpositions/" + name; }

// The text after "<name>: " on the line of a check in the run's output.
std::string batch_row(const std::string& out, const char* check)
{
    const std::string lead = std::string("\n") + check + ": ";
    const size_t at = out.find(lead);
    if (at == std::string::npos) return "(keine Zeile)";
    const size_t from = at + lead.size();
    return out.substr(from, out.find('\n', from) - from);
}

// The verdict of a check in the output list (code page 850): its page's
// verdict line, or the line that says that it was not made.
std::string list_verdict(const std::string& list, int check)
{
    static const char* const headings[4] = {"Druck in den Kontaktfl\x84"
                                            "chen",
                                            "Biegung und Normalkraft der Schwelle", "Querkraft der Schwelle",
                                            "Stabilit\x84tsnachweis der Strebe"};
    const size_t results = list.find("Druck in den Kontaktfl");
    const size_t at = list.find(headings[check], results);
    if (results == std::string::npos || at == std::string::npos) return "(keine Seite)";
    size_t end = list.size();
    for (const char* next : {"Biegung und Normalkraft der Schwelle", "Querkraft der Schwelle",
                             "Stabilit\x84tsnachweis der Strebe", "Zusammenfassung"}) {
        if (std::strcmp(next, headings[check]) == 0) continue; // its own heading, also in the bookmarks
        const size_t n = list.find(next, at + 1);
        if (n != std::string::npos && n < end && n > at) end = n;
    }
    const std::string page = list.substr(at, end - at);
    if (page.find("Nachweis nicht gef\x81hrt") != std::string::npos) return "nicht geführt";
    if (page.find("nicht ok.") != std::string::npos || page.find("Nachweis nicht erf\x81llt") != std::string::npos)
        return "nicht erfüllt";
    if (page.find("ok.") != std::string::npos) return "erfüllt";
    return "(kein Urteil)";
}

// The verdict word at the end of a row ("… % erfüllt" or "nicht geführt").
std::string verdict_of(const std::string& row)
{
    for (const char* v : {"nicht erfüllt", "nicht geführt", "erfüllt"})
        if (row.size() >= std::strlen(v) && row.compare(row.size() - std::strlen(v), std::string::npos, v) == 0)
            return v;
    return row;
}

class StoredPositions : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_App();
        old_font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    }
    void TearDown() override
    {
        Kov_Set_Ui_Mode(-1);
        QApplication::setFont(old_font);
    }
    QFont old_font;
};

template <class T> T* child(QMainWindow* win, const QString& name)
{
    T* p = win->findChild<T*>(name);
    EXPECT_NE(p, nullptr) << name.toStdString();
    return p;
}

QString row_label(QMainWindow* win, const char* what, int i)
{
    return child<QLabel>(win, QStringLiteral("erg_%1_%2").arg(QLatin1String(what)).arg(i))->text();
}

// The window's row as the run without window prints it (its decimal point).
std::string window_row(QMainWindow* win, int i)
{
    const QString percent = row_label(win, "prozent", i), verdict = row_label(win, "urteil", i);
    if (percent.isEmpty()) return verdict.toStdString();
    return (QString(percent).replace(QLatin1Char(','), QLatin1Char('.')) + QLatin1Char(' ') + verdict).toStdString();
}

TEST_F(StoredPositions, EveryPathGivesTheSameAnswerAndTheSaveKeepsWhatWasKept)
{
    for (const Position& c : POSITIONS) {
        SCOPED_TRACE(c.file);
        apptest::Workdir dir;
        const std::string stored = kovtest::read_file(fixture(c.file));
        ASSERT_FALSE(stored.empty());
        ASSERT_TRUE(wintest::Put_Position(dir, stored));
        const bool computed = c.kind == COMPUTED || c.kind == NO_LOADS;

        // ---- without window
        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        EXPECT_EQ(r.exit_code, computed ? 1 : 3) << r.err;
        if (c.reported) {
            EXPECT_NE(r.err.find(c.reported), std::string::npos) << r.err;
        }
        if (!computed) {
            EXPECT_EQ(r.out.find('%'), std::string::npos) << r.out;
        }
        if (c.kind == NO_LOADS) {
            EXPECT_NE(r.out.find("keine Lastkombination"), std::string::npos) << r.out;
        }
        std::string batch[4];
        for (int i = 0; i < 4 && c.kind == COMPUTED; ++i) {
            batch[i] = batch_row("\n" + r.out, CHECKS[i]);
            if (c.rows[i])
                EXPECT_EQ(batch[i], c.rows[i]) << CHECKS[i];
            else
                EXPECT_EQ(verdict_of(batch[i]), "erfüllt") << batch[i];
        }
        EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), stored);

        // ---- the window on the same file
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        QString log = QString::fromUtf8(Kov_Script_Log_Text());
        if (c.reported) {
            // The window writes the same line with its decimal comma.
            const QString shown =
                QString::fromUtf8(c.reported)
                    .replace(QRegularExpression(QStringLiteral("(\\d)\\.(\\d)")), QStringLiteral("\\1,\\2"));
            EXPECT_TRUE(log.contains(shown)) << log.toStdString();
        }
        QComboBox* bolt = child<QComboBox>(win.get(), QStringLiteral("cob_d_bolzen"));
        EXPECT_EQ(bolt->currentText().trimmed(), QString::fromUtf8(c.bolt));

        // "Berechnung": a damaged file's stand-ins are asked about first;
        // unconfirmed ("Nicht rechnen", the escape answer) nothing is computed.
        Kov_Script_Clear_Log();
        child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        log = QString::fromUtf8(Kov_Script_Log_Text());
        EXPECT_EQ(log.contains(QString::fromUtf8("QMessageBox Eingabedatei beschädigt")), c.kind == DAMAGED)
            << log.toStdString();
        QGroupBox* frame = child<QGroupBox>(win.get(), QStringLiteral("gb_ergebnisse"));
        QLabel* status = child<QLabel>(win.get(), QStringLiteral("erg_status"));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(CHECKS[i]);
            if (c.kind == COMPUTED) {
                EXPECT_EQ(window_row(win.get(), i), batch[i]);
                if (batch[i] == "nicht geführt") {
                    EXPECT_FALSE(child<QProgressBar>(win.get(), QStringLiteral("erg_balken_%1").arg(i))
                                     ->styleSheet()
                                     .contains(QStringLiteral("#006400")));
                    EXPECT_EQ(child<QProgressBar>(win.get(), QStringLiteral("erg_balken_%1").arg(i))->value(), 0);
                }
            } else {
                EXPECT_EQ(row_label(win.get(), "prozent", i), QString());
                EXPECT_EQ(row_label(win.get(), "urteil", i), QString());
            }
        }
        if (c.kind == COMPUTED) {
            EXPECT_TRUE(frame->styleSheet().contains(QStringLiteral("color : green")))
                << frame->styleSheet().toStdString();
        } else {
            EXPECT_FALSE(frame->styleSheet().contains(QStringLiteral("green"))) << frame->styleSheet().toStdString();
            EXPECT_TRUE(status->isVisibleTo(win.get()));
            EXPECT_TRUE(status->text().startsWith(c.kind == NO_LOADS ? QStringLiteral("keine Lastkombination")
                                                                     : QStringLiteral("nicht gerechnet")))
                << status->text().toStdString();
        }

        // ---- the list of "Druckvorschau": only of input that is computed
        child<QAction>(win.get(), QStringLiteral("actionDruckvorschau"))->trigger();
        QApplication::processEvents();
        const bool listed = std::filesystem::exists(dir.file("VERSATZ_01.oli"));
        EXPECT_EQ(listed, computed);
        if (listed) {
            const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
            for (int i = 0; i < 4 && c.kind == COMPUTED; ++i)
                EXPECT_EQ(list_verdict(list, i), verdict_of(batch[i])) << CHECKS[i];
            if (c.kind == NO_LOADS) {
                EXPECT_NE(list.find("kein Nachweis gef\x81hrt"), std::string::npos);
            }
        }

        // A damaged file's stand-ins, once confirmed, are computed as typed.
        if (c.kind == DAMAGED) {
            Kov_Script_Push("qmessagebox", QMessageBox::Yes, nullptr);
            child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(row_label(win.get(), "prozent", 0).endsWith(QStringLiteral(" %")))
                << row_label(win.get(), "prozent", 0).toStdString();
            EXPECT_FALSE(status->isVisibleTo(win.get())) << status->text().toStdString();
        }

        // ---- saving writes back what was kept; a damaged file stays beside
        // the save as it was.
        child<QAction>(win.get(), QStringLiteral("actionDaten_sichern"))->trigger();
        QApplication::processEvents();
        const std::string saved = kovtest::read_file(dir.file("VERSATZ_01.inp"));
        if (c.kind == DAMAGED) {
            EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp.bak")), stored);
            if (c.saved_line > 0) {
                const QStringList lines = QString::fromLatin1(saved.c_str()).split(QLatin1Char('\n'));
                ASSERT_GT(lines.size(), c.saved_line);
                EXPECT_EQ(lines[c.saved_line - 1].toStdString(), c.saved);
            }
        } else {
            EXPECT_EQ(saved, stored);
            EXPECT_FALSE(std::filesystem::exists(dir.file("VERSATZ_01.inp.bak")));
        }
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}

// The window on position, stored as the input file in dir, and the entries of its bolt
// choice, "|" between them.
std::unique_ptr<QMainWindow> bolt_window_of(apptest::Workdir& dir, const std::string& position, QString* entries)
{
    EXPECT_TRUE(wintest::Put_Position(dir, position));
    std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
    QComboBox* bolt = child<QComboBox>(win.get(), QStringLiteral("cob_d_bolzen"));
    QStringList shown;
    for (int i = 0; i < bolt->count(); ++i) shown << bolt->itemText(i).trimmed();
    *entries = shown.join(QLatin1Char('|'));
    return win;
}

std::unique_ptr<QMainWindow> bolt_window(apptest::Workdir& dir, const char* file, QString* entries)
{
    return bolt_window_of(dir, kovtest::read_file(fixture(file)), entries);
}

// The bolt that the choice did not offer stays what the user sees until the
// user picks another one; the offered ones keep their order around it.
TEST_F(StoredPositions, AKeptBoltStandsAmongTheOfferedOnesBySize)
{
    apptest::Workdir dir;
    QString entries;
    std::unique_ptr<QMainWindow> win = bolt_window(dir, "bolzen13.inp", &entries);
    QComboBox* bolt = child<QComboBox>(win.get(), QStringLiteral("cob_d_bolzen"));
    EXPECT_EQ(entries, QStringLiteral("6 mm|8 mm|10 mm|12 mm|13 mm|14 mm|16 mm|20 mm|24 mm"));
    EXPECT_EQ(bolt->currentData().toDouble(), 13.0);
    // Picking 16 mm is an input like any other: it is computed and saved.
    bolt->setCurrentIndex(bolt->findData(16.0));
    child<QAction>(win.get(), QStringLiteral("actionDaten_sichern"))->trigger();
    const QStringList lines =
        QString::fromLatin1(kovtest::read_file(dir.file("VERSATZ_01.inp")).c_str()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 18);
    EXPECT_EQ(lines[17], QStringLiteral("1 1 16 0"));
    win.reset();
    QApplication::processEvents();
}

// A stored bolt the choice offers is its entry, the first and the last
// alike: never a second entry of the same diameter. One beyond either end
// stands before the first or after the last.
TEST_F(StoredPositions, AStoredBoltIsItsOfferedEntryAtEitherEnd)
{
    const struct {
        const char* line;
        const char* entries;
        int current;
    } cases[] = {
        {"1 1 6 0", "6 mm|8 mm|10 mm|12 mm|14 mm|16 mm|20 mm|24 mm", 0},
        {"1 1 24 0", "6 mm|8 mm|10 mm|12 mm|14 mm|16 mm|20 mm|24 mm", 7},
        {"1 1 5 0", "5 mm|6 mm|8 mm|10 mm|12 mm|14 mm|16 mm|20 mm|24 mm", 0},
        {"1 1 25 0", "6 mm|8 mm|10 mm|12 mm|14 mm|16 mm|20 mm|24 mm|25 mm", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        apptest::Workdir dir;
        std::string position = kovtest::read_file(fixture("bolzen13.inp"));
        const size_t at = position.find("\n1 1 13 0\n");
        ASSERT_NE(at, std::string::npos);
        position.replace(at + 1, 8, c.line);
        QString entries;
        std::unique_ptr<QMainWindow> win = bolt_window_of(dir, position, &entries);
        QComboBox* bolt = child<QComboBox>(win.get(), QStringLiteral("cob_d_bolzen"));
        EXPECT_EQ(entries.toStdString(), c.entries);
        EXPECT_EQ(bolt->currentIndex(), c.current);
        win.reset();
        QApplication::processEvents();
    }
}

// A bolt of 12.00000000001 mm is no entry of the choice, however close to 12
// it lies: it has an entry of its own, the window computes with it and the
// list prints it as stored.
TEST_F(StoredPositions, ABoltBesideAnOfferedOneIsComputedAndPrintedAsStored)
{
    apptest::Workdir dir;
    QString entries;
    std::unique_ptr<QMainWindow> win = bolt_window(dir, "bolzen12eps.inp", &entries);
    QComboBox* bolt = child<QComboBox>(win.get(), QStringLiteral("cob_d_bolzen"));
    EXPECT_EQ(entries, QStringLiteral("6 mm|8 mm|10 mm|12 mm|12,00000000001 mm|14 mm|16 mm|20 mm|24 mm"));
    EXPECT_EQ(bolt->currentData().toDouble(), 12.00000000001);
    child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(nelu52_data.d_bolzen, 12.00000000001);
    child<QAction>(win.get(), QStringLiteral("actionDruckvorschau"))->trigger();
    QApplication::processEvents();
    const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
    EXPECT_EQ(count_of(list, "Lagesicherung mit Bolzen \x8C 12.00000000001 mm"), 1) << list;
    win.reset();
    QApplication::processEvents();
}

// A percentage shows only digits it holds, alike in window and batch: the
// example with N_d = 1e13 kN in combination 2 and a bolt of 12 mm puts
// V = 14 - 1e13 sin 45° kN on the net section 127 · 170 = 21590 mm², so
// u = 1.5 · 7.0710678118654e15 / 21590 / (0.5 · 0.9 · 4.0 / 1.3)
// = 354808868125.942 (the digits after the 15th hang on the order of the
// sums): 100·u = 3.54808868125942...e+13, never "35480886812594.20", a
// digit the value does not have.
TEST_F(StoredPositions, APercentageShowsOnlyTheDigitsItHoldsInWindowAndBatch)
{
    apptest::Workdir dir;
    ASSERT_TRUE(wintest::Put_Position(dir, kovtest::read_file(fixture("nd1e13.inp"))));
    const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
    const std::string batch = batch_row("\n" + r.out, CHECKS[2]);
    EXPECT_TRUE(std::regex_match(batch, std::regex("3\\.54808868125942[0-9]*e\\+13 % nicht erfüllt"))) << r.out;
    std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
    child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(window_row(win.get(), i), batch_row("\n" + r.out, CHECKS[i])) << i;
    win.reset();
    QApplication::processEvents();
}

// Saving a damaged file's position is the user's decision for what the
// window shows: the damaged file stays beside it as ".bak", and the values
// saved are computed from then on without a question.
TEST_F(StoredPositions, SavingADamagedPositionTakesItsStandInsAsInput)
{
    apptest::Workdir dir;
    const std::string stored = kovtest::read_file(fixture("schnittufer2.inp"));
    ASSERT_TRUE(wintest::Put_Position(dir, stored));
    std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
    QLabel* status = child<QLabel>(win.get(), QStringLiteral("erg_status"));
    EXPECT_EQ(status->text(), QString::fromUtf8("nicht gerechnet – Ersatzwerte nicht bestätigt"));
    child<QAction>(win.get(), QStringLiteral("actionDaten_sichern"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp.bak")), stored);
    EXPECT_EQ(status->text(), QStringLiteral("nicht gerechnet"));
    Kov_Script_Clear_Log();
    child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(QString::fromUtf8(Kov_Script_Log_Text()).contains(QStringLiteral("QMessageBox")))
        << Kov_Script_Log_Text();
    // The right cut that stood in for the switch of 2: combination 2 puts
    // V = 14 + 42 sin 45° = 43.698 kN on the net section 127 · 170 mm, so
    // τ = 1.5 · 43698 / 21590 = 3.036 N/mm² against 0.5 · 0.9 · 4.0 / 1.3 =
    // 1.385 N/mm²: 219.27 %, not met.
    EXPECT_EQ(window_row(win.get(), 2), "219.27 % nicht erfüllt");
    win.reset();
    QApplication::processEvents();
}

// The question before a damaged file's stand-ins are computed names the file
// and its backup from the root, as every message about a file does, so that
// two windows on positions of two folders ask about the file each means; its
// default answer (Return) keeps the stand-ins uncomputed.
TEST_F(StoredPositions, TheQuestionAboutStandInsNamesTheFileFromTheRootAndKeepsByDefault)
{
    apptest::Workdir dir;
    ASSERT_TRUE(wintest::Put_Position(dir, kovtest::read_file(fixture("schnittufer2.inp"))));
    std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
    QLabel* status = child<QLabel>(win.get(), QStringLiteral("erg_status"));
    ASSERT_EQ(status->text(), QString::fromUtf8("nicht gerechnet – Ersatzwerte nicht bestätigt"));
    {
        wintest::BoxAnswers boxes({[](QMessageBox* box) {
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
            EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("Nicht rechnen"));
            QTest::keyClick(box, Qt::Key_Return);
        }});
        child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        ASSERT_EQ(boxes.seen.size(), 1);
        const QString input = QString::fromStdString(dir.file("VERSATZ_01.inp"));
        EXPECT_TRUE(boxes.seen[0].contains(QString::fromUtf8("Die Eingabedatei „%1“ ist beschädigt.").arg(input)))
            << boxes.seen[0].toStdString();
        EXPECT_TRUE(boxes.seen[0].contains(QString::fromUtf8("bleibt als „%1.bak“ erhalten").arg(input)))
            << boxes.seen[0].toStdString();
    }
    EXPECT_EQ(status->text(), QString::fromUtf8("nicht gerechnet – Ersatzwerte nicht bestätigt"));
    EXPECT_EQ(row_label(win.get(), "prozent", 0), QString());
    win.reset();
    QApplication::processEvents();
}

// Ctrl+S after the damage message, with a file of the backup's name there
// already (the user's own, or the backup of an earlier damaged file): it
// stays byte for byte, the damaged bytes are kept beside it under a name no
// file had, and the window says where.
TEST_F(StoredPositions, CtrlSOverADamagedPositionKeepsAFileOfTheBackupsName)
{
    apptest::Workdir dir;
    const std::string stored = kovtest::read_file(fixture("schnittufer2.inp"));
    ASSERT_TRUE(wintest::Put_Position(dir, stored));
    const std::string own = "Meine eigene Sicherung vom Montag\n";
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp.bak"), own));
    std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
    EXPECT_NE(std::string(Kov_Script_Log_Text()).find(NELU52_READ_PROBLEMS_TITLE), std::string::npos)
        << Kov_Script_Log_Text();
    Kov_Script_Clear_Log();
    // The focus in a field of the form, as while typing.
    win->show();
    QApplication::setActiveWindow(win.get());
    child<QAbstractSpinBox>(win.get(), QStringLiteral("ed_Balken_b"))->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : win.get(), Qt::Key_S,
                    Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp.bak")), own);
    EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp.bak2")), stored);
    EXPECT_NE(kovtest::read_file(dir.file("VERSATZ_01.inp")), stored);
    const std::string log = Kov_Script_Log_Text();
    EXPECT_NE(log.find("Die Eingabedatei \xE2\x80\x9E" + dir.file("VERSATZ_01.inp") +
                       "\xE2\x80\x9C war besch\xC3\xA4"
                       "digt; ihr bisheriger Inhalt ist unver\xC3\xA4ndert als "
                       "\xE2\x80\x9E" +
                       dir.file("VERSATZ_01.inp.bak2") + "\xE2\x80\x9C gesichert. Die Datei \xE2\x80\x9E" +
                       dir.file("VERSATZ_01.inp.bak") + "\xE2\x80\x9C gab es schon; sie bleibt, wie sie ist."),
              std::string::npos)
        << log;
    win.reset();
    QApplication::processEvents();
}

// A step deeper than the joint allows is part of the joint's verification on
// every path: the run without window, the window's row and the list's page and
// summary give the same verdict and the same reason (the depth, its limit, NCI
// NA.12.1); at the limit the joint is verified as usual. The example position
// (front notch, h_G 200, h_D 140) at three angles; the largest step depth by hand
// (app/tests/hand/step_depth_limits.py): h_G/4 = 50 mm at 45 degrees, 50 + (33.33 -
// 50)(55 - 50)/10 = 41.67 -> 41 mm at 55 degrees, h_G/6 = 33.33 -> 33 mm at 60
// degrees (h_D cos gamma = 99.0, 80.3, 70.0 mm is larger). tiefe60.inp is the example
// with t_v 60 at 45 degrees, which a run without window once passed ("Versatz: 41.18 %
// erfüllt"). The stored depth stays as stored, and typing the depth above the limit into
// the window is refused with the same limit and rule.
TEST_F(StoredPositions, AStepDeeperThanTheJointAllowsIsNotVerifiedOnEveryPath)
{
    const struct {
        const char* gamma;
        int limit;
        int depth;
    } cases[] = {{"45", 50, 50}, {"45", 50, 51}, {"45", 50, 60}, {"55", 41, 41},
                 {"55", 41, 42}, {"60", 33, 33}, {"60", 33, 34}};
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    for (const auto& c : cases) {
        const std::string trace = std::string("gamma ") + c.gamma + ", t_v " + std::to_string(c.depth);
        SCOPED_TRACE(trace);
        const bool over = c.depth > c.limit;
        const std::string line3 = "140 200 2200 140 " + std::to_string(c.depth) + " 30 " + c.gamma;
        std::string stored = example;
        stored.replace(stored.find("140 200 2200 140 30 30 45"), 25, line3);
        if (c.depth == 60) {
            EXPECT_EQ(kovtest::read_file(fixture("tiefe60.inp")), stored);
        }
        apptest::Workdir dir;
        ASSERT_TRUE(wintest::Put_Position(dir, stored));
        const std::string reason =
            "t_v = " + std::to_string(c.depth) + " mm > max. " + std::to_string(c.limit) + " mm (NCI NA.12.1)";

        // ---- without window
        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        const std::string batch = batch_row("\n" + r.out, CHECKS[0]);
        if (over) {
            EXPECT_EQ(batch, "nicht erfüllt, " + reason);
        } else {
            EXPECT_EQ(batch.find("NCI"), std::string::npos) << batch;
            EXPECT_NE(batch.find(" % "), std::string::npos) << batch;
        }
        // The sill's checks are made as before.
        EXPECT_NE(batch_row("\n" + r.out, CHECKS[2]).find(" % "), std::string::npos) << r.out;

        // ---- the window on the same file
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        const QStringList name = row_label(win.get(), "name", 0).split(QLatin1Char('\n'));
        EXPECT_EQ(name.value(0), QStringLiteral("Versatz"));
        if (over) {
            EXPECT_EQ(name.size(), 2);
            EXPECT_EQ(name.value(1).toStdString(), reason);
            EXPECT_EQ(row_label(win.get(), "urteil", 0), QString::fromUtf8("nicht erfüllt"));
            EXPECT_EQ(row_label(win.get(), "prozent", 0), QString::fromUtf8("∞"));
            EXPECT_TRUE(child<QGroupBox>(win.get(), QStringLiteral("gb_ergebnisse"))
                            ->styleSheet()
                            .contains(QStringLiteral("color : red")));
        } else {
            EXPECT_EQ(name.size(), 1);
            EXPECT_EQ(window_row(win.get(), 0), batch);
        }
        for (int i = 1; i < 4; ++i) EXPECT_EQ(window_row(win.get(), i), batch_row("\n" + r.out, CHECKS[i])) << i;

        // ---- the list of "Druckvorschau"
        child<QAction>(win.get(), QStringLiteral("actionDruckvorschau"))->trigger();
        QApplication::processEvents();
        const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list_verdict(list, 0), verdict_of(over ? "nicht erfüllt" : batch));
        const std::string depth =
            "t\xCE\\v\xCEr = " + std::to_string(c.depth) + " mm > max. " + std::to_string(c.limit) + " mm";
        // The reasons are wrapped to the page's width.
        const std::string text = apptest::Unwrapped(list);
        EXPECT_EQ(count_of(text, "Einschnitttiefe " + depth + " nach DIN EN 1995-1-1/NA, NCI NA.12.1"), over ? 1 : 0);
        EXPECT_EQ(count_of(text, "Versatz nicht nachgewiesen: " + depth + " (NCI NA.12.1)"), over ? 1 : 0);
        if (over) {
            EXPECT_LT(list.find("Zusammenfassung"), list.find("Versatz nicht nachgewiesen: "));
        }

        // ---- typing the next depth at the limit is refused with the limit and the rule
        if (!over) {
            QAbstractSpinBox* tv1 = child<QAbstractSpinBox>(win.get(), QStringLiteral("ed_Balken_tv1"));
            tv1->setFocus();
            tv1->selectAll();
            Kov_Script_Clear_Log();
            QTest::keyClicks(tv1, QString::number(c.limit + 1));
            QTest::keyClick(tv1, Qt::Key_Return);
            QApplication::processEvents();
            const QString log = QString::fromUtf8(Kov_Script_Log_Text());
            EXPECT_TRUE(log.contains(QString::fromUtf8(" %1 mm ist die größte Einschnitttiefe, die h_G, h_D und γ "
                                                       "zulassen (DIN EN 1995-1-1/NA, NCI NA.12.1)")
                                         .arg(c.limit)))
                << log.toStdString();
            QMetaObject::invokeMethod(win.get(), "maske2data");
            EXPECT_EQ(nelu52_data.balken_tv1, c.limit);
        }

        // ---- saving keeps the stored depth
        child<QAction>(win.get(), QStringLiteral("actionDaten_sichern"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), stored);
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}

// Sizes stored at the far end of the range of numbers give one answer on every path:
// a notch 8e305 mm wide is worked out (app/tests/hand/wide_notch.py: u far below 1); a
// front step of 100 mm at 60 degrees as wide as the largest double has a contact
// resistance beyond the range of numbers (wide_notch.py), and a strut of l_eff 1e150 mm
// and more buckling factors beyond it (app/tests/hand/strut_slender.py): the run without
// window and the window's row say "nicht berechenbar" with the same reason, never an
// infinite utilisation without one.
TEST_F(StoredPositions, SizesAtTheFarEndOfTheRangeGiveOneAnswerOnEveryPath)
{
    const std::string beyond = " größer als der Zahlenbereich der Rechnung";
    const std::string strut = "nicht berechenbar: k_y², k_z² mit l_eff = ";
    const struct {
        const char* line3;
        int check;
        std::string row; // empty: worked out and verified
    } cases[] = {
        {"8e+305 200 2200 140 30 30 45", 0, ""},
        {"1.7976931348623157e+308 600 2200 240 100 30 60", 0,
         "nicht erfüllt, nicht berechenbar: S_1R,d mit b = 1.7976931348623157e+308 mm, t_v = 100 mm" + beyond},
        {"140 200 1e+150 140 30 30 45", 3, "nicht erfüllt, " + strut + "1e+150 mm, b = 140 mm, h_D = 140 mm" + beyond},
        {"140 200 1e+300 140 30 30 45", 3, "nicht erfüllt, " + strut + "1e+300 mm, b = 140 mm, h_D = 140 mm" + beyond},
        {"140 200 1.7976931348623157e+308 140 30 30 45", 3,
         "nicht erfüllt, " + strut + "1.7976931348623157e+308 mm, b = 140 mm, h_D = 140 mm" + beyond},
    };
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line3);
        std::string stored = example;
        stored.replace(stored.find("140 200 2200 140 30 30 45"), 25, c.line3);
        apptest::Workdir dir;
        ASSERT_TRUE(wintest::Put_Position(dir, stored));

        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        const std::string batch = batch_row("\n" + r.out, CHECKS[c.check]);
        if (c.row.empty()) {
            EXPECT_EQ(batch, "0.00 % erfüllt") << r.out;
        } else {
            EXPECT_EQ(batch, c.row) << r.out;
        }

        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        const QStringList name = row_label(win.get(), "name", c.check).split(QLatin1Char('\n'));
        EXPECT_EQ(name.value(0).toStdString(), CHECKS[c.check]);
        if (c.row.empty()) {
            EXPECT_EQ(name.size(), 1);
            EXPECT_EQ(window_row(win.get(), c.check), batch);
        } else {
            EXPECT_EQ("nicht erfüllt, " + name.mid(1).join(QLatin1Char(' ')).toStdString(), With_Decimal_Comma(c.row));
            EXPECT_EQ(row_label(win.get(), "urteil", c.check), QString::fromUtf8("nicht erfüllt"));
        }
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}

// Loads stored far beyond their ranges: the example position with N_d of its strut in LK 2
// (k_mod 0.9) at 1e305 and 1e306 kN. Every utilisation that a double holds is worked out
// and the run without window gives its percentage (app/tests/hand/huge_loads.py: u_SE
// 1.961e303 / e304, the sill's right edge 4.306e302 / e303 and its shear 3.548e303 / e304,
// the largest of the combinations); only the strut's u at its ends, (sigma_c / f_c,d)² =
// 1.2e605 / e607, is no number, and its line says so with the quantity and the load. A
// percentage shows every digit of its ratio, in exponent form: the script's nine first digits
// lead it.
TEST_F(StoredPositions, LoadsFarBeyondTheirRangesGiveTheirPercentagesWithoutWindow)
{
    const std::string beyond = " kN größer als der Zahlenbereich der Rechnung";
    const struct {
        const char* load;
        std::string rows[4]; // patterns
    } cases[] = {
        {"1e+305",
         {"1\\.96109002[0-9]*e\\+305 % nicht erfüllt", "4\\.30616577[0-9]*e\\+304 % nicht erfüllt",
          "3\\.54808868[0-9]*e\\+305 % nicht erfüllt",
          "nicht erfüllt, nicht berechenbar: u_σ mit N_d der Strebe = 1e\\+305" + beyond}},
        {"1e+306",
         {"1\\.96109002[0-9]*e\\+306 % nicht erfüllt", "4\\.30616577[0-9]*e\\+305 % nicht erfüllt",
          "3\\.54808868[0-9]*e\\+306 % nicht erfüllt",
          "nicht erfüllt, nicht berechenbar: u_σ mit N_d der Strebe = 1e\\+306" + beyond}},
    };
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.load);
        std::string stored = example;
        stored.replace(stored.find("\n42 0 2.8"), 3, std::string("\n") + c.load);
        apptest::Workdir dir;
        ASSERT_TRUE(wintest::Put_Position(dir, stored));
        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        for (int check = 0; check < 4; ++check)
            EXPECT_TRUE(std::regex_match(batch_row("\n" + r.out, CHECKS[check]), std::regex(c.rows[check])))
                << c.rows[check] << "\n"
                << r.out;
        Kov_Set_Ui_Mode(-1);
    }
}

// One combination of the example position beyond computation (LK 3's strut at the largest
// double: its fore-wood length exceeds the range of numbers) marks only itself on every
// path. Beside a strut in tension (LK 1 at -10 kN, not held by the step: u = ∞) the step
// joint's largest utilisation is that ∞: the window's row shows "∞" and "nicht erfüllt"
// with the reason below the check's name, as the list's page gives "u_max = ∞ > 1" with
// the reason below its table. Where the other combinations pass, the one without a
// utilisation leaves it open: no percentage in the window, "u_max nicht berechenbar" in
// the list. The run without window says "nicht erfüllt" and the reason in both.
TEST_F(StoredPositions, OneCombinationBeyondComputationGivesOneAnswerOnEveryPath)
{
    const std::string why = "nicht berechenbar: l_v mit N_d der Strebe = 1.7976931348623157e+308 kN größer als der "
                            "Zahlenbereich der Rechnung";
    const struct {
        const char* lk1;
        const char* percent;
        const char* page; // the verdict line of the list's page
    } cases[] = {
        {"-10", "∞", " u\xCE\\max\xCEr = \xEC > 1 \x88 "},
        {"18.5", "", " u\xCE\\max\xCEr nicht berechenbar \x88 "},
    };
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lk1);
        std::string stored = example;
        stored.replace(stored.find("\n18.5 0 1.2 "), 5, std::string("\n") + c.lk1);
        stored.replace(stored.find("\n35.4 0 2.3 "), 5, "\n1.7976931348623157e+308");
        apptest::Workdir dir;
        ASSERT_TRUE(wintest::Put_Position(dir, stored));

        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        EXPECT_EQ(batch_row("\n" + r.out, CHECKS[0]), "nicht erfüllt, " + why) << r.out;

        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        const QStringList name = row_label(win.get(), "name", 0).split(QLatin1Char('\n'));
        EXPECT_EQ(name.value(0).toStdString(), CHECKS[0]);
        EXPECT_EQ(name.mid(1).join(QLatin1Char(' ')).toStdString(), With_Decimal_Comma(why));
        EXPECT_EQ(row_label(win.get(), "prozent", 0).toStdString(), c.percent);
        EXPECT_EQ(row_label(win.get(), "urteil", 0), QString::fromUtf8("nicht erfüllt"));

        child<QAction>(win.get(), QStringLiteral("actionDruckvorschau"))->trigger();
        QApplication::processEvents();
        const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
        const size_t page = list.find("Druck in den Kontaktfl", list.find("Druck in den Kontaktfl") + 1);
        ASSERT_NE(page, std::string::npos) << list;
        const std::string verdict = list.substr(page, list.find("Biegung und Normalkraft", page) - page);
        EXPECT_NE(verdict.find(std::string(c.page) + "\xCE{C 1 230 0 0}Nachweis nicht erf\x81llt !!"),
                  std::string::npos)
            << verdict;
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}

// The heel of a double step joint is sheared along a plane at its depth t_v2 that must
// pass below the front notch through solid wood: a heel not deeper than its front step
// leaves the joint not verified on every path, with the reason (once "Versatz: 30.40 %
// erfüllt" and "ok." with t_v1 = 40, t_v2 = 30); the reason stands alone there, without the
// carpenters' advice, which beside it would read as if 10 mm were only recommended. A heel
// less than 10 mm deeper is verified, and the carpenters' rule is added, with its source and
// reason, by the list (page and summary), the line without window and the window's
// explanation of the row (shown when pointed at). The example position as a
// double step joint with t_v1 = 40 mm (limit 50 mm at 45 degrees); its step joint by hand
// (app/tests/hand/double_step.py): t_v2 = 41 mm 46.71 %, t_v2 = 45 mm 42.56 %, t_v2 = 50 mm
// 38.30 %.
TEST_F(StoredPositions, AHeelNotDeeperThanItsFrontStepIsNotVerifiedOnEveryPath)
{
    const struct {
        int tv2;
        const char* row; // the step joint's line without window
        bool note;       // the list recommends a heel 10 mm deeper
    } cases[] = {
        {30,
         "nicht erfüllt, t_v2 = 30 mm ≤ t_v1 = 40 mm: die Scherfläche des Fersenversatzes läuft durch den "
         "Stirnversatz",
         false},
        {40,
         "nicht erfüllt, t_v2 = 40 mm ≤ t_v1 = 40 mm: die Scherfläche des Fersenversatzes läuft durch den "
         "Stirnversatz",
         false},
        {41, "46.71 % erfüllt", true},
        {45, "42.56 % erfüllt", true},
        {50, "38.30 % erfüllt", false},
    };
    const std::string advice = "empfohlen t_v2 ≥ t_v1 + 10 mm nach der Zimmermannsregel (nicht aus DIN EN 1995-1-1 "
                               "oder ihrem Nationalen Anhang), damit die Scherflächen von Stirn- und Fersenversatz "
                               "nicht zusammenfallen";
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    for (const auto& c : cases) {
        SCOPED_TRACE("t_v2 " + std::to_string(c.tv2));
        const bool broken = c.tv2 <= 40;
        std::string stored = example;
        stored.replace(stored.find("\n0 5 1 0\n"), 9, "\n0 5 1 3\n");
        stored.replace(stored.find("140 200 2200 140 30 30 45"), 25,
                       "140 200 2200 140 40 " + std::to_string(c.tv2) + " 45");
        apptest::Workdir dir;
        ASSERT_TRUE(wintest::Put_Position(dir, stored));

        // ---- without window
        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(batch_row("\n" + r.out, CHECKS[0]),
                  c.row + (c.note ? (broken ? "; " : ", ") + advice : std::string()));

        // ---- the window on the same file: the row gives the reason below the check's name
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        // The reason stands below the check's name, broken into lines as wide as the widest
        // check name, so that the window keeps its width.
        const QStringList name = row_label(win.get(), "name", 0).split(QLatin1Char('\n'));
        if (broken) {
            ASSERT_GE(name.size(), 3);
            EXPECT_EQ("nicht erfüllt, " + name.mid(1).join(QLatin1Char(' ')).toStdString(), With_Decimal_Comma(c.row));
            const QFontMetrics fm(child<QLabel>(win.get(), QStringLiteral("erg_name_0"))->font());
            for (const QString& line : name)
                EXPECT_LE(fm.horizontalAdvance(line), fm.horizontalAdvance(QString::fromUtf8(CHECKS[1])))
                    << line.toStdString();
            EXPECT_EQ(row_label(win.get(), "prozent", 0), QString::fromUtf8("∞"));
            EXPECT_EQ(row_label(win.get(), "urteil", 0), QString::fromUtf8("nicht erfüllt"));
        } else {
            EXPECT_EQ(name.size(), 1);
            EXPECT_EQ(window_row(win.get(), 0), c.row);
        }
        for (int i = 1; i < 4; ++i) EXPECT_EQ(window_row(win.get(), i), batch_row("\n" + r.out, CHECKS[i])) << i;
        // The row's explanation names the sources of both rules.
        const std::string why = child<QLabel>(win.get(), QStringLiteral("erg_name_0"))->toolTip().toStdString();
        EXPECT_EQ(count_of(why, "das folgt aus der Geometrie, nicht aus DIN EN 1995-1-1 oder ihrem Nationalen Anhang."),
                  broken ? 1 : 0)
            << why;
        EXPECT_EQ(count_of(why, "E" + advice.substr(1) + "."), c.note ? 1 : 0) << why;

        // ---- the list of "Druckvorschau": its page and its summary
        child<QAction>(win.get(), QStringLiteral("actionDruckvorschau"))->trigger();
        QApplication::processEvents();
        const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list_verdict(list, 0), verdict_of(broken ? "nicht erfüllt" : c.row));
        // The reasons and the note are wrapped to the page's width.
        const std::string text = apptest::Unwrapped(list);
        const std::string depths = "t\xCE\\v2\xCEr = " + std::to_string(c.tv2) +
                                   " mm \xF3 t\xCE\\v1\xCEr = 40 mm: die "
                                   "Scherfl\x84"
                                   "che des Fersenversatzes l\x84uft durch den Stirnversatz";
        EXPECT_EQ(count_of(text, "Einschnitttiefe " + depths +
                                     " statt darunter durch volles Holz (eine Folge der Geometrie, nicht aus DIN EN "
                                     "1995-1-1 oder ihrem Nationalen Anhang): Versatz nicht nachgewiesen"),
                  broken ? 1 : 0);
        EXPECT_EQ(count_of(text, "Versatz nicht nachgewiesen: " + depths), broken ? 1 : 0);
        // On the page, and in the summary under the step joint's name.
        const std::string note = "t\xCE\\v2\xCEr = " + std::to_string(c.tv2) +
                                 " mm, t\xCE\\v1\xCEr = 40 mm: empfohlen t\xCE\\v2\xCEr \xF2 t\xCE\\v1\xCEr + 10 mm "
                                 "nach der Zimmermannsregel (nicht aus DIN EN 1995-1-1 oder ihrem Nationalen "
                                 "Anhang), damit die Scherfl\x84"
                                 "chen von Stirn- und Fersenversatz nicht zusammenfallen";
        EXPECT_EQ(count_of(text, note), c.note ? 2 : 0);
        EXPECT_EQ(count_of(text, "Versatz: " + note), c.note ? 1 : 0);

        // ---- saving keeps the stored depths
        child<QAction>(win.get(), QStringLiteral("actionDaten_sichern"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), stored);
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}

// The damage note of a "Max" switch of the example position (line 16) whose
// step depth is not the one it gives.
std::string Max_Note(const char* name, int stored, int used)
{
    return QString::fromUtf8("Zeile 16: „Max“ ist für %1 gesetzt, aber %1 = %2 mm ist nicht die Tiefe, die „Max“ bei "
                             "h_G = 200 mm, h_D = 140 mm und γ = 45° ergibt (%3 mm); die beiden Angaben widersprechen "
                             "sich, verwendet wird %3 mm")
        .arg(QString::fromLatin1(name))
        .arg(stored)
        .arg(used)
        .toStdString();
}

// "Daten sichern" of the window on the example position stored as stored:
// the file unchanged and no backup when depths is empty; else the damaged
// file kept as ".bak" and line 3 saved with the depths ("t_v1 t_v2").
void Expect_Saved_Depths(QMainWindow* win, apptest::Workdir& dir, const std::string& stored, const std::string& depths)
{
    child<QAction>(win, QStringLiteral("actionDaten_sichern"))->trigger();
    QApplication::processEvents();
    const std::string saved = kovtest::read_file(dir.file("VERSATZ_01.inp"));
    if (depths.empty()) {
        EXPECT_EQ(saved, stored);
        EXPECT_FALSE(std::filesystem::exists(dir.file("VERSATZ_01.inp.bak")));
        return;
    }
    EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp.bak")), stored);
    EXPECT_NE(saved.find("\n140 200 2200 140 " + depths + " 45\n"), std::string::npos) << saved;
}

// The list that "Druckvorschau" writes of what the window computed: the step
// joint's verdict line compares as step_joint ("= 0.494 \xF3 1"), and every
// check has the verdict of its row in the window.
void Expect_Listed_As_Shown(QMainWindow* win, apptest::Workdir& dir, const char* step_joint)
{
    child<QAction>(win, QStringLiteral("actionDruckvorschau"))->trigger();
    QApplication::processEvents();
    const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
    const size_t page = list.find("Druck in den Kontaktfl");
    ASSERT_NE(page, std::string::npos) << list;
    EXPECT_EQ(list.find(std::string("u\xCE\\max\xCEr ") + step_joint, page), list.find("u\xCE\\max\xCEr = ", page))
        << list.substr(page, 3000);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list_verdict(list, i), verdict_of(window_row(win, i))) << i;
}

// A "Max" switch of the input file and the depth it stands beside are two copies of one
// value: "Max" says the depth is the deepest the joint allows. A depth that is not that one
// (once "Versatz: 29.42 % erfüllt" without window and 17.6 % with t_v moved to 50 mm in the
// window, which then saved the moved depth without a word) is damage on every path: the run
// without window names it and computes nothing, the window names it, shows the switch's
// depth, computes it once the user confirms it, lists what it computed and keeps the file
// as ".bak" when it saves. A depth that agrees with its switch changes nothing. The example
// position (h_G 200, h_D 140, 45 deg, limit 50 mm) by hand (app/tests/hand/max_switch.py):
// a front notch at 50 mm 49.42 %; a double step with both switches 40 / 50 mm, 38.30 %.
TEST_F(StoredPositions, AStoredMaxSwitchGivesTheSameDepthOnEveryPath)
{
    const struct {
        int typ;
        const char* depths; // t_v1 t_v2 of line 3
        const char* switches;
        int tv1, tv2; // the depths computed with
        std::vector<std::string> named;
        const char* row;  // the step joint's row
        const char* list; // the step joint's verdict line in the list
    } cases[] = {
        {0, "30 30", "1 0", 50, 30, {Max_Note("t_v", 30, 50)}, "49.42 % erfüllt", "= 0.494 \xF3 1"},
        {0, "60 30", "1 0", 50, 30, {Max_Note("t_v", 60, 50)}, "49.42 % erfüllt", "= 0.494 \xF3 1"},
        {3,
         "10 20",
         "1 1",
         40,
         50,
         {Max_Note("t_v1", 10, 40), Max_Note("t_v2", 20, 50)},
         "38.30 % erfüllt",
         "= 0.383 \xF3 1"},
        {0, "50 30", "1 0", 50, 30, {}, "49.42 % erfüllt", "= 0.494 \xF3 1"},
        {3, "40 50", "1 1", 40, 50, {}, "38.30 % erfüllt", "= 0.383 \xF3 1"},
    };
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + ": " + c.depths + ", " + c.switches);
        const bool damaged = !c.named.empty();
        std::string stored = example;
        stored.replace(stored.find("\n0 5 1 0\n"), 9, "\n0 5 1 " + std::to_string(c.typ) + "\n");
        stored.replace(stored.find("140 200 2200 140 30 30 45"), 25,
                       std::string("140 200 2200 140 ") + c.depths + " 45");
        stored.replace(stored.find("\n2 0 0\n"), 7, std::string("\n2 ") + c.switches + "\n");
        apptest::Workdir dir;
        ASSERT_TRUE(wintest::Put_Position(dir, stored));

        // ---- without window: a damaged file is named and not computed
        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        EXPECT_EQ(r.exit_code, damaged ? 3 : 1) << r.err;
        for (const std::string& n : c.named) EXPECT_EQ(count_of(r.err, n), 1) << r.err;
        if (damaged) {
            EXPECT_EQ(r.out.find('%'), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(batch_row("\n" + r.out, CHECKS[0]), c.row);
            EXPECT_EQ(r.err.find("Max"), std::string::npos) << r.err;
        }

        // ---- the window: the same words, the switch's depth
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        const std::string opened = Kov_Script_Log_Text();
        for (const std::string& n : c.named) EXPECT_GE(count_of(opened, n), 1) << opened;
        EXPECT_EQ(count_of(opened, "Eingabedatei besch") > 0, damaged) << opened;
        EXPECT_EQ(child<QAbstractSpinBox>(win.get(), QStringLiteral("ed_Balken_tv1"))->text().toInt(), c.tv1);
        if (c.typ == 3) {
            EXPECT_EQ(child<QAbstractSpinBox>(win.get(), QStringLiteral("ed_Balken_tv2"))->text().toInt(), c.tv2);
        }
        if (damaged) Kov_Script_Push("qmessagebox", QMessageBox::Yes, nullptr);
        child<QAction>(win.get(), QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(window_row(win.get(), 0), c.row);
        EXPECT_EQ(nelu52_data.balken_tv1, c.tv1);
        EXPECT_EQ(nelu52_data.balken_tv2, c.tv2);
        for (int i = 1; i < 4 && !damaged; ++i)
            EXPECT_EQ(window_row(win.get(), i), batch_row("\n" + r.out, CHECKS[i])) << i;
        Expect_Listed_As_Shown(win.get(), dir, c.list);

        // ---- saving: the depths computed with; a damaged file stays beside it
        Expect_Saved_Depths(win.get(), dir, stored,
                            damaged ? std::to_string(c.tv1) + " " + std::to_string(c.typ == 3 ? c.tv2 : 30)
                                    : std::string());
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}

// An older position file may hold "€" and an en dash (in the system's code
// page, which the input file uses), which the list's code page 850 lacks: the
// window shows them, a save writes them back byte for byte, and the list prints
// "?" and says in which field it stands for which characters.
TEST_F(StoredPositions, CharactersTheListCannotHoldAreKeptAndNamedInTheList)
{
    apptest::Workdir dir;
    const std::string stored = kovtest::read_file(fixture("zeichen.inp"));
    ASSERT_NE(stored.find("LK 2: Schnee \x96 5 \x80 Zulage\n"), std::string::npos);
    ASSERT_TRUE(wintest::Put_Position(dir, stored));
    std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
    QStandardItemModel* m = win->findChild<QStandardItemModel*>(QStringLiteral("model_lasten"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->item(1, 0)->text(), QString::fromUtf8("LK 2: Schnee – 5 € Zulage"));
    EXPECT_EQ(child<QLineEdit>(win.get(), QStringLiteral("le_lagesicherung"))->text(),
              QString::fromUtf8("Flachstahl – beidseitig"));
    child<QAction>(win.get(), QStringLiteral("actionDruckvorschau"))->trigger();
    QApplication::processEvents();
    // The notes are wrapped to the page's width.
    const std::string list = apptest::Unwrapped(kovtest::read_file(dir.file("VERSATZ_01.oli")));
    EXPECT_NE(list.find("LK 2: Schnee ? 5 ? Zulage"), std::string::npos);
    EXPECT_NE(list.find("Lagesicherung: Flachstahl ? beidseitig"), std::string::npos);
    const std::string why = " enth\x84lt Zeichen, die die Druckliste nicht darstellen kann (";
    EXPECT_EQ(
        count_of(list, "Hinweis: Der Name der Lastkombination Nr. 2" + why + "U+2013 EN DASH, U+20AC EURO SIGN);"), 1);
    EXPECT_EQ(count_of(list, "Hinweis: Der Text der Lagesicherung" + why + "U+2013 EN DASH);"), 1);
    EXPECT_EQ(count_of(list, "Hinweis:"), 2);
    child<QAction>(win.get(), QStringLiteral("actionDaten_sichern"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), stored);
    win.reset();
    QApplication::processEvents();
}

} // namespace
