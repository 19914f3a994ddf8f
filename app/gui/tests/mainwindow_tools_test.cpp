// Leaving the main window and saving: "Ende" asks only when the input or the annex choice differs
// from the position's files; the annex choice is saved or discarded with the input; a new
// position left unsaved leaves no file behind.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "nad/nadlist.h"
#include "platform/kovpath.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;
using kovtest::read_file;

class LeavingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_Scripted_App();
        exec_.unset("EXEC");
        // The user's fonts and colours in the test's own DRAM.
        Nelu52_Set_Fonts_Name((dir.root() + "/dram").c_str());
    }
    void TearDown() override
    {
        win.reset();
        nelu52_fonts_name[0] = '\0';
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }

    // The example position as position 1, or a new position 2 without files.
    void open(bool example)
    {
        if (example)
            for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
                fs::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f),
                              fs::copy_options::overwrite_existing);
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", example ? "1" : "2"), 1);
        restart();
    }
    // The program started again for the same position.
    void restart()
    {
        win.reset();
        Nad_Reset_Annex_State();
        nelu52_data.set_defaults();
        win.reset(Nelu52_New_Main_Window());
        // Shown, as the program shows it: a dialog that goes is not the last
        // window.
        win->show();
        QApplication::processEvents();
    }

    template <class T> T* w(const char* name) { return win->findChild<T*>(QString::fromLatin1(name)); }
    static QWidget* visible(const char* name)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(name) && t->isVisible()) return t;
        return nullptr;
    }

    // "Nationaler Anhang", the annex listed as text chosen, OK.
    void choose_annex(const char* text)
    {
        w<QAction>("actionNationalerAnhang")->trigger();
        QApplication::processEvents();
        QWidget* d = visible("NA_SelectDialog");
        ASSERT_NE(d, nullptr);
        QRadioButton* chosen = nullptr;
        for (QRadioButton* rb : d->findChildren<QRadioButton*>())
            if (rb->text() == QString::fromUtf8(text)) chosen = rb;
        ASSERT_NE(chosen, nullptr) << text;
        chosen->click();
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QApplication::processEvents();
    }

    // "Ende", then the exit dialog's button (when it shows). 0 when the
    // program was told to quit, 7 when it still runs a while after the
    // answer; asked: whether the exit dialog showed.
    int leave(const char* button, bool* asked)
    {
        *asked = false;
        // Only this window's question counts: an earlier window's may still
        // stand where its program was left while a save failed.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("ExitDialog")) t->hide();
        return wintest::Exec_After(
            [this, button, asked] {
                w<QAction>("actionEnde")->trigger();
                QApplication::processEvents();
                if (QWidget* d = visible("ExitDialog")) {
                    *asked = true;
                    d->findChild<QPushButton*>(QString::fromLatin1(button))->click();
                    d->hide(); // the next window's "Ende" shows its own
                }
            },
            3000, 7);
    }

    // The Querkraft row after "Berechnung durchführen".
    QString shear()
    {
        w<QAction>("actionCalculation")->trigger();
        return w<QLabel>("erg_prozent_2")->text();
    }

    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.pos())) names.insert(e.path().filename().string());
        return names;
    }

    kovtest::ScopedEnv exec_;
    apptest::Workdir dir;
    std::unique_ptr<QMainWindow> win;
};

// Nothing changed: "Ende" leaves without asking, the position's files keep
// their bytes, and the window keeps its settings with the position.
// What the result rows show: each row's name, percentage, verdict and bar
// (value and style), the state line and the frame's style, a line each.
std::string shown_results(QMainWindow* win)
{
    QStringList shown;
    for (int i = 0; i < NELU52_CHECK_COUNT; ++i) {
        for (const char* label : {"erg_name_%1", "erg_prozent_%1", "erg_urteil_%1"}) {
            const QLabel* l = win->findChild<QLabel*>(QString::fromLatin1(label).arg(i));
            shown << (l ? l->text() + QLatin1Char('|') + l->styleSheet() : QStringLiteral("-"));
        }
        const QProgressBar* bar = win->findChild<QProgressBar*>(QStringLiteral("erg_balken_%1").arg(i));
        shown << (bar ? QString::number(bar->value()) + QLatin1Char('|') + bar->styleSheet() : QStringLiteral("-"));
    }
    const QLabel* state = win->findChild<QLabel*>(QStringLiteral("erg_status"));
    shown << (state && state->isVisibleTo(win) ? state->text() : QString());
    const QWidget* frame = win->findChild<QWidget*>(QStringLiteral("gb_ergebnisse"));
    shown << (frame ? frame->styleSheet() : QStringLiteral("-"));
    return shown.join(QLatin1Char('\n')).toStdString();
}

// "Daten sichern" changes no input: the results shown stay as they are,
// just calculated, or shown after a change of a field since; by the menu's
// commands and by the keys a user presses in the window (F9, Ctrl+S).
TEST_F(LeavingTest, ASaveLeavesTheResultsAsTheyAre)
{
    for (const bool by_keys : {false, true})
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(by_keys ? "F9 and Ctrl+S" : "the menu's commands");
            SCOPED_TRACE(changed ? "changed since the calculation" : "calculated");
            open(true);
            QApplication::setActiveWindow(win.get());
            if (by_keys)
                QTest::keyClick(win.get(), Qt::Key_F9);
            else
                w<QAction>("actionCalculation")->trigger();
            QApplication::processEvents();
            ASSERT_EQ(w<QLabel>("erg_prozent_0")->text(), QStringLiteral("82,37 %"));
            if (changed) {
                QAbstractSpinBox* b = w<QAbstractSpinBox>("ed_Balken_b");
                b->setFocus();
                b->selectAll();
                QTest::keyClicks(b, "150");
                QTest::keyClick(b, Qt::Key_Tab);
                QApplication::processEvents();
            }
            const std::string before = shown_results(win.get());
            if (by_keys)
                QTest::keyClick(win.get(), Qt::Key_S, Qt::ControlModifier);
            else
                w<QAction>("actionDaten_sichern")->trigger();
            QApplication::processEvents();
            EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")).find("\n150 200 2200 ") != std::string::npos,
                      changed);
            EXPECT_EQ(shown_results(win.get()), before);
        }
}

TEST_F(LeavingTest, UnchangedPositionLeavesWithoutAsking)
{
    open(true);
    const std::string inp = read_file(dir.file("VERSATZ_01.inp"));
    const std::string nad = read_file(dir.file("VERSATZ_01.nad"));
    w<QAction>("actionCalculation")->trigger();
    bool asked = true;
    EXPECT_EQ(leave("butAbbruch", &asked), 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.inp")), inp);
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad);
    EXPECT_TRUE(fs::exists(dir.file("VERSATZ_01.ini")));

    // An edit taken back is no change either; one that stays is asked about.
    restart();
    w<QSpinBox>("ed_Balken_hG")->setValue(220);
    w<QSpinBox>("ed_Balken_hG")->setValue(200);
    EXPECT_EQ(leave("butAbbruch", &asked), 0);
    EXPECT_FALSE(asked);
    restart();
    w<QSpinBox>("ed_Balken_hG")->setValue(220);
    EXPECT_EQ(leave("butAbbruch", &asked), 7);
    EXPECT_TRUE(asked);
}

// The choice of "EC-Standardparameter" is an unsaved change: "Ende" asks,
// "Ende ohne zu speichern" leaves the position's annex as it was (after a
// restart the German annex's k_cr gives Querkraft 78.77 %), "Daten sichern"
// and "Ende mit Speichern" keep it (58.78 % with the recommended k_cr 0.67).
TEST_F(LeavingTest, AnnexChoiceIsSavedOrDiscardedWithTheInput)
{
    open(true);
    const std::string nad = read_file(dir.file("VERSATZ_01.nad"));
    EXPECT_EQ(shear(), QStringLiteral("78,77 %"));
    choose_annex("EC-Standardparameter");
    EXPECT_EQ(shear(), QStringLiteral("58,78 %"));
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad); // not at once

    bool asked = false;
    EXPECT_EQ(leave("butExitNoSave", &asked), 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad);
    restart();
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_EQ(shear(), QStringLiteral("78,77 %"));

    const std::string ec = "\n\nACTIV_NADNAME\n\xAE"
                           "EC-Standardparameter\xAF\n0\n";
    for (const char* how : {"Daten sichern", "Ende mit Speichern"}) {
        SCOPED_TRACE(how);
        fs::copy_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.nad", dir.file("VERSATZ_01.nad"),
                      fs::copy_options::overwrite_existing);
        restart();
        choose_annex("EC-Standardparameter");
        if (std::string(how) == "Daten sichern") {
            w<QAction>("actionDaten_sichern")->trigger();
            EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), ec);
            // saved: nothing left to ask about
            EXPECT_EQ(leave("butAbbruch", &asked), 0);
            EXPECT_FALSE(asked);
        } else {
            EXPECT_EQ(leave("butExitSave", &asked), 0);
            EXPECT_TRUE(asked);
            EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), ec);
        }
        restart();
        EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
        EXPECT_EQ(shear(), QStringLiteral("58,78 %"));
    }
}

// Two windows on one position save in turn: the other one (here its data
// object, as its "Daten sichern" writes) saves b = 150, then this one, with
// h_G 240 typed, is asked before it replaces that file. "Nein" keeps the
// other's file, at "Daten sichern" and at "Ende mit Speichern" (the program
// then stays open); "Ja" replaces it, and the other window is asked in turn.
TEST_F(LeavingTest, TwoWindowsOnOnePositionSaveInTurn)
{
    open(true);
    const std::string inp = dir.file("VERSATZ_01.inp");
    ASSERT_NE(read_file(inp).find("\n140 200 2200 140 30 30 45\n"), std::string::npos);
    NELU52_DATA other;
    ASSERT_EQ(other.read_file(nelu52_inp_name, nullptr), 0);
    other.balken_b = 150.0;
    ASSERT_EQ(other.write_file(nelu52_inp_name, nullptr), 0);
    const std::string by_other = read_file(inp);
    ASSERT_NE(by_other.find("\n150 200 2200 140 30 30 45\n"), std::string::npos);

    QAbstractSpinBox* hG = w<QAbstractSpinBox>("ed_Balken_hG");
    hG->setFocus();
    hG->selectAll();
    QTest::keyClicks(hG, "240");
    QTest::keyClick(hG, Qt::Key_Tab);
    QApplication::processEvents();
    const QString question =
        QString::fromUtf8("QMessageBox Eingabedatei geändert: Die Eingabedatei „%1“ wurde geändert, seit dieses "
                          "Fenster sie gelesen oder gespeichert hat")
            .arg(QString::fromStdString(fs::current_path().string() + "/VERSATZ_01.inp"));
    const auto log = [] { return QString::fromUtf8(Kov_Script_Log_Text()); };

    Kov_Script_Reset();
    w<QAction>("actionDaten_sichern")->trigger(); // answered "Nein"
    EXPECT_TRUE(log().contains(question)) << log().toStdString();
    EXPECT_EQ(read_file(inp), by_other);
    bool asked = false;
    Kov_Script_Reset();
    Kov_Script_Push("qmessagebox", QMessageBox::No, nullptr);
    EXPECT_EQ(leave("butExitSave", &asked), 7);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(log().contains(question)) << log().toStdString();
    EXPECT_EQ(read_file(inp), by_other);
    EXPECT_FALSE(log().contains(QStringLiteral("QMessageBox Fehler"))) << log().toStdString();

    Kov_Script_Reset();
    Kov_Script_Push("qmessagebox", QMessageBox::Yes, nullptr);
    w<QAction>("actionDaten_sichern")->trigger();
    EXPECT_TRUE(log().contains(question)) << log().toStdString();
    const std::string by_this = read_file(inp);
    EXPECT_NE(by_this.find("\n140 240 2200 140 30 30 45\n"), std::string::npos) << by_this;
    // Saved: nothing left to ask when leaving.
    EXPECT_EQ(leave("butAbbruch", &asked), 0);
    EXPECT_FALSE(asked);

    other.balken_b = 160.0;
    EXPECT_EQ(other.write_file(nelu52_inp_name, nullptr), NELU52_INPUT_CHANGED);
    EXPECT_EQ(read_file(inp), by_this);
}

// The question before a save replaces another window's file, through the
// real box: Return answers "Nein" and keeps the other's file, at "Daten
// sichern" and at "Ende mit Speichern" (the program then stays open); so does
// Escape. The declined save writes nothing else either: neither the window
// settings nor the fonts and colours.
TEST_F(LeavingTest, ReturnAtTheChangedFileQuestionKeepsTheOthersFile)
{
    const wintest::TestFont font;
    for (const char* how : {"Daten sichern", "Ende mit Speichern"}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // Leaving that stays takes the watchdog's time: once is enough there.
            if (std::string(how) != "Daten sichern" && key != Qt::Key_Return) continue;
            SCOPED_TRACE(std::string(how) + " " + QKeySequence(key).toString().toStdString());
            open(true);
            const std::string inp = dir.file("VERSATZ_01.inp");
            NELU52_DATA other;
            ASSERT_EQ(other.read_file(nelu52_inp_name, nullptr), 0);
            other.balken_b = 150.0;
            ASSERT_EQ(other.write_file(nelu52_inp_name, nullptr), 0);
            const std::string by_other = read_file(inp);
            w<QSpinBox>("ed_Balken_hG")->setValue(240);
            wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(key)});
            if (std::string(how) == "Daten sichern") {
                w<QAction>("actionDaten_sichern")->trigger();
            } else {
                bool asked = false;
                EXPECT_EQ(leave("butExitSave", &asked), 7);
                EXPECT_TRUE(asked);
            }
            ASSERT_EQ(boxes.seen.size(), 1);
            EXPECT_TRUE(boxes.seen[0].startsWith(
                QString::fromUtf8("Eingabedatei geändert: Die Eingabedatei „%1“").arg(QString::fromStdString(inp))))
                << boxes.seen[0].toStdString();
            EXPECT_EQ(read_file(inp), by_other);
            EXPECT_FALSE(fs::exists(dir.file("VERSATZ_01.ini")));
            EXPECT_FALSE(fs::exists(Kov_Path(nelu52_fonts_name)));
        }
    }
}

// The input file stands as "VERSATZ_01.INP" (a copy from a Windows disk);
// the window reads it for the host's "VERSATZ_01.inp". "Daten sichern"
// replaces that file, and makes no second one beside it. Then another
// program saves "VERSATZ_01.inp" (b = 333): the host's name now finds its
// file, and the next save asks about it; Return keeps both files as they
// are, "Ja" replaces the file the question named.
TEST_F(LeavingTest, ASaveOfTheInputsNameInAnotherCaseMeanwhileIsAskedAbout)
{
    const wintest::TestFont font;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        fs::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f), fs::copy_options::overwrite_existing);
    const std::string read = dir.file("VERSATZ_01.INP"), other = dir.file("VERSATZ_01.inp");
    fs::rename(other, read);
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    restart();
    w<QSpinBox>("ed_Balken_hG")->setValue(240);
    w<QAction>("actionDaten_sichern")->trigger();
    const std::string saved = read_file(read);
    EXPECT_NE(saved.find("\n140 240 2200 140 30 30 45\n"), std::string::npos) << saved;
    EXPECT_FALSE(fs::exists(other));

    std::string by_other = saved;
    by_other.replace(by_other.find("\n140 240 "), 9, "\n333 240 ");
    ASSERT_TRUE(kovtest::write_file(other, by_other));
    w<QSpinBox>("ed_Balken_hG")->setValue(250);
    {
        wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(Qt::Key_Return)});
        w<QAction>("actionDaten_sichern")->trigger();
        ASSERT_EQ(boxes.seen.size(), 1);
        EXPECT_TRUE(
            boxes.seen[0].startsWith(QString::fromUtf8("Eingabedatei geändert: Die Eingabedatei „%1“ wurde geändert")
                                         .arg(QString::fromStdString(other))))
            << boxes.seen[0].toStdString();
    }
    EXPECT_EQ(read_file(other), by_other);
    EXPECT_EQ(read_file(read), saved);

    const auto ja = [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); };
    wintest::BoxAnswers boxes({ja});
    w<QAction>("actionDaten_sichern")->trigger();
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_NE(read_file(other).find("\n140 250 2200 140 30 30 45\n"), std::string::npos) << read_file(other);
    EXPECT_EQ(read_file(read), saved);
}

// "Ja" replaces the other window's file as the question named it. A third
// save while the question is open (the other window saves again) is asked
// about again when "Ja" is clicked; Return keeps it: nothing is lost unasked.
// A "Ja" to the new question then replaces the file as that one named it.
TEST_F(LeavingTest, JaWithAThirdSaveWhileTheQuestionIsOpenAsksAgain)
{
    const wintest::TestFont font;
    open(true);
    const std::string inp = dir.file("VERSATZ_01.inp");
    NELU52_DATA other;
    ASSERT_EQ(other.read_file(nelu52_inp_name, nullptr), 0);
    other.balken_b = 150.0;
    ASSERT_EQ(other.write_file(nelu52_inp_name, nullptr), 0);
    w<QSpinBox>("ed_Balken_hG")->setValue(240);
    std::string by_third;
    const auto third_save_then_ja = [&](QMessageBox* box) {
        other.balken_b = 170.0;
        ASSERT_EQ(other.write_file(nelu52_inp_name, nullptr), 0);
        by_third = read_file(inp);
        box->button(QMessageBox::Yes)->click();
    };
    {
        wintest::BoxAnswers boxes({third_save_then_ja, wintest::BoxAnswers::Key(Qt::Key_Return)});
        w<QAction>("actionDaten_sichern")->trigger();
        ASSERT_EQ(boxes.seen.size(), 2);
        EXPECT_EQ(boxes.seen[1].section(QLatin1Char(':'), 0, 0), QString::fromUtf8("Eingabedatei geändert"));
        EXPECT_NE(by_third.find("\n170 200 2200 140 30 30 45\n"), std::string::npos) << by_third;
        EXPECT_EQ(read_file(inp), by_third);
    }
    {
        wintest::BoxAnswers boxes({wintest::BoxAnswers::Click(QMessageBox::Yes)});
        w<QAction>("actionDaten_sichern")->trigger();
        ASSERT_EQ(boxes.seen.size(), 1);
        EXPECT_NE(read_file(inp).find("\n140 240 2200 140 30 30 45\n"), std::string::npos) << read_file(inp);
        // The save that went ahead keeps the window's settings with it.
        EXPECT_TRUE(fs::exists(dir.file("VERSATZ_01.ini")));
        EXPECT_TRUE(fs::exists(Kov_Path(nelu52_fonts_name)));
    }
}

// Two windows on one position: the other one chose "EC-Standardparameter" and
// saved (its save writes the same input and that annex), then this one,
// still on "Deutschland", saves. It is asked before it replaces the other's
// choice; "Nein" keeps it, at "Daten sichern" and at "Ende mit Speichern";
// "Ja" replaces it with this window's annex.
TEST_F(LeavingTest, TwoWindowsOnOnePositionTheOthersAnnexIsNotUndoneUnasked)
{
    open(true);
    const std::string inp = dir.file("VERSATZ_01.inp");
    const std::string nad = dir.file("VERSATZ_01.nad");
    const std::string input = read_file(inp);
    const std::string by_other = "\n\nACTIV_NADNAME\n\xAE"
                                 "EC-Standardparameter\xAF\n0\n";
    ASSERT_TRUE(kovtest::write_file(nad, by_other));
    const QString question =
        QString::fromUtf8("QMessageBox Anwendungsdokument geändert: Die Datei „%1“, die das Anwendungsdokument der "
                          "Position nennt, wurde geändert, seit dieses Fenster sie gelesen oder gespeichert hat (von "
                          "einem anderen Fenster dieser Position oder einem anderen Programm). Dieses Fenster rechnet "
                          "mit dem Anwendungsdokument „Deutschland“.")
            .arg(QString::fromStdString(nad));
    const auto log = [] { return QString::fromUtf8(Kov_Script_Log_Text()); };

    Kov_Script_Reset();
    Kov_Script_Push("qmessagebox", QMessageBox::No, nullptr);
    w<QAction>("actionDaten_sichern")->trigger();
    EXPECT_TRUE(log().contains(question)) << log().toStdString();
    EXPECT_EQ(read_file(nad), by_other);
    EXPECT_EQ(read_file(inp), input);
    bool asked = false;
    Kov_Script_Reset();
    Kov_Script_Push("qmessagebox", QMessageBox::No, nullptr);
    w<QSpinBox>("ed_Balken_b")->setValue(150); // something to save
    EXPECT_EQ(leave("butExitSave", &asked), 7);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(log().contains(question)) << log().toStdString();
    EXPECT_EQ(read_file(nad), by_other);
    EXPECT_EQ(read_file(inp), input);
    EXPECT_FALSE(log().contains(QStringLiteral("QMessageBox Fehler"))) << log().toStdString();

    Kov_Script_Reset();
    Kov_Script_Push("qmessagebox", QMessageBox::Yes, nullptr);
    w<QAction>("actionDaten_sichern")->trigger();
    EXPECT_TRUE(log().contains(question)) << log().toStdString();
    EXPECT_EQ(read_file(nad), std::string("\n\nACTIV_NADNAME\n\xAE"
                                          "Deutschland\xAF\n0\n"));
    EXPECT_NE(read_file(inp).find("\n150 200 2200 140 30 30 45\n"), std::string::npos) << read_file(inp);
}

// A new position (no input file): left without saving, with or without an
// edit, it leaves no file in the position's folder (no settings file either);
// saved, it has its input, its annex and its window settings.
TEST_F(LeavingTest, NewPositionLeftUnsavedLeavesNoFile)
{
    const std::set<std::string> before = files();
    open(false);
    bool asked = true;
    EXPECT_EQ(leave("butAbbruch", &asked), 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(files(), before);

    restart();
    w<QSpinBox>("ed_Balken_b")->setValue(140);
    choose_annex("EC-Standardparameter");
    EXPECT_EQ(leave("butExitNoSave", &asked), 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(files(), before);

    restart();
    w<QSpinBox>("ed_Balken_b")->setValue(140);
    EXPECT_EQ(leave("butExitSave", &asked), 0);
    EXPECT_TRUE(asked);
    for (const char* f : {"VERSATZ_02.inp", "VERSATZ_02.nad", "VERSATZ_02.ini"})
        EXPECT_TRUE(fs::exists(dir.file(f))) << f;
}

} // namespace
