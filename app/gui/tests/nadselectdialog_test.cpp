// The national-annex choice: the annex list with the user's annexes (and the
// once-only move of the old single definition file), OK and Abort, the annex
// editor, and the choice kept with the position.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/dialogsapi.h"
#include "app/gui/fontscolours.h"
#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "base/kovmem.h"
#include "base/kovtxt.h"
#include "nad/nadactive.h"
#include "nad/nadec0.h"
#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "platform/kovcp.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;
using kovtest::read_file;
using kovtest::write_file;

class AnnexDialogTest : public ::testing::Test {
protected:
    // EXEC and the annex editor's answers, as before at the end of each test.
    kovtest::ScopedEnv env_;
    void SetUp() override
    {
        wintest::Ensure_App();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        env_.unset("EXEC");
        ASSERT_EQ(Nelu52_Set_Position("TEST", "1"), 1);
        dialog.reset(Nelu52_New_NA_SelectDialog());
    }
    void TearDown() override
    {
        dialog.reset();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }

    std::string nads() const { return wd.root() + "/dram/NADS"; }
    std::string user_file(int n) const { return nads() + "/" + std::to_string(n) + ".NAD"; }

    // A user annex file with only its head line, as the list reads it.
    void head_only(int n, int flag, const std::string& name)
    {
        fs::create_directories(nads());
        ASSERT_TRUE(
            write_file(user_file(n), "NAD/Version 1\n\n " + std::to_string(flag) + " \xAE" + name + "\xAF 0\n"));
    }

    QGridLayout* grid() { return dialog->findChild<QGridLayout*>(QStringLiteral("gridLayout_na")); }
    int rows()
    {
        int n = 0;
        while (grid()->itemAtPosition(n, 0)) ++n;
        return n;
    }
    QRadioButton* radio(int i)
    {
        QLayoutItem* it = grid()->itemAtPosition(i, 0);
        return it ? qobject_cast<QRadioButton*>(it->widget()) : nullptr;
    }
    QLabel* flag(int i)
    {
        QLayoutItem* it = grid()->itemAtPosition(i, 1);
        return it ? qobject_cast<QLabel*>(it->widget()) : nullptr;
    }
    QPushButton* ok() { return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }
    QPushButton* abort() { return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Abort); }
    QPushButton* tool() { return dialog->findChild<QPushButton*>(QStringLiteral("pb_tool")); }
    std::string active() const { return NadActiveName ? NadActiveName : "(null)"; }

    apptest::Workdir wd;
    std::unique_ptr<QDialog> dialog;
};

bool same_picture(const QLabel* label, const char* resource)
{
    const QPixmap p = label->pixmap(Qt::ReturnByValue);
    if (p.isNull()) return false;
    return p.toImage() == QPixmap(QString::fromLatin1(resource)).toImage();
}

// One annex block of the old single definition file: "#NAD", flag and name,
// the EC2 body, then the EC5 body under its keyword line.
std::string old_block(int flag, const std::string& name, const NadEc5Record* ec5)
{
    NadEc2Record ec2;
    Nad_Default_Ec2(&ec2);
    std::string s = "#NAD\n " + std::to_string(flag) + " \xAE" + name + "\xAF\n";
    s += kovtest::written_by([&](FILE* f) { Nad_Write_Ec2(f, &ec2); });
    if (ec5) s += " EC5 Parameter\n" + kovtest::written_by([&](FILE* f) { Nad_Write_Ec5(f, ec5); }) + "EC5 Ende\n";
    return s;
}

TEST_F(AnnexDialogTest, FreshStartShowsTheTwoBuiltInAnnexesWithGermanyChosen)
{
    dialog->show();
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(radio(0)->text(), QStringLiteral("EC-Standardparameter"));
    EXPECT_EQ(radio(1)->text(), QStringLiteral("Deutschland"));
    EXPECT_FALSE(radio(0)->isChecked());
    EXPECT_TRUE(radio(1)->isChecked());
    EXPECT_TRUE(same_picture(flag(0), ":/Flags/images/ef20.ico"));
    EXPECT_TRUE(same_picture(flag(1), ":/Flags/images/ef19.ico"));
    EXPECT_EQ(flag(0)->size(), QSize(26, 19));
    EXPECT_EQ(active(), "Deutschland");
    // the user's storage exists from now on, so no later move takes place
    EXPECT_TRUE(fs::is_directory(nads()));
    EXPECT_TRUE(fs::is_empty(nads()));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nationaler Anhang"));
    EXPECT_FALSE(tool()->icon().isNull());
}

// The dialog opens with the focus on the chosen annex (Germany, the second name), not on the
// list's frame: the arrow keys go from name to name, and Tab from the chosen name to the editor's
// button, to OK and "Abbrechen", then back to the chosen name; the list's frame is no stop.
TEST_F(AnnexDialogTest, OpensWithTheFocusOnTheChosenAnnex)
{
    wintest::TestFont font;
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    ASSERT_EQ(rows(), 2);
    ASSERT_TRUE(radio(1)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), radio(1));
    std::vector<QWidget*> stops;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops.push_back(QApplication::focusWidget());
        if (stops.back() == radio(1)) break;
    }
    const std::vector<QWidget*> expected = {tool(), ok(), abort(), radio(1)};
    EXPECT_EQ(stops, expected);
    // The arrow keys choose among the names.
    QTest::keyClick(radio(1), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), radio(0));
    EXPECT_TRUE(radio(0)->isChecked());
    dialog->close();
}

TEST_F(AnnexDialogTest, OldFileWithThreeBlocksBecomesThreeUserAnnexesInBlockOrder)
{
    NadEc5Record two;
    Nad_Default_Ec5(&two);
    two.gamma_m_connections = 1.4;
    two.gamma_m_solid = 1.2;
    // "#NAD" after a blank starts no block
    const std::string old = "Alte NAD-Definitionen\n" + old_block(3, "Alt Eins", nullptr) + " #NAD\n" +
                            old_block(4, "Alt Zwei", &two) + old_block(5, cp850("Größe"), nullptr);
    ASSERT_TRUE(write_file(wd.root() + "/dram/NADs-EC2.DEF", old));

    dialog->show();
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(radio(2)->text(), QStringLiteral("Alt Eins"));
    EXPECT_EQ(radio(3)->text(), QStringLiteral("Alt Zwei"));
    EXPECT_EQ(radio(4)->text(), QString::fromUtf8("Größe"));
    EXPECT_TRUE(same_picture(flag(2), ":/Flags/images/ef04.ico"));
    EXPECT_TRUE(same_picture(flag(4), ":/Flags/images/ef06.ico"));
    EXPECT_TRUE(fs::exists(user_file(3)));
    EXPECT_FALSE(fs::exists(user_file(4)));
    EXPECT_EQ(read_file(wd.root() + "/dram/NADs-EC2.DEF"), old);
    EXPECT_TRUE(radio(1)->isChecked());

    // the moved annex carries its values into the checks once chosen
    radio(3)->click();
    ok()->click();
    EXPECT_EQ(active(), "Alt Zwei");
    ASSERT_NE(ActiveNadEc5, nullptr);
    EXPECT_DOUBLE_EQ(ActiveNadEc5->gamma_m_connections, 1.4);
    EXPECT_DOUBLE_EQ(ActiveNadEc5->gamma_m_solid, 1.2);
}

// A user folder that cannot be made (a file of its name in DRAM) leaves the
// user's annexes out of the list: the dialog tells the user once, in German,
// naming the folder and the reason, also when it is opened again.
TEST_F(AnnexDialogTest, AUserFolderThatCannotBeMadeIsToldOnce)
{
    ASSERT_TRUE(write_file(nads(), "eine Datei\n"));
    ASSERT_TRUE(write_file(wd.root() + "/dram/NADs-EC2.DEF", old_block(3, "Alt Eins", nullptr)));
    dialog->show();
    EXPECT_EQ(rows(), 2);
    const std::string warning = "Warning Anwendungsdokumente: Der Ordner " + nads() +
                                " für die eigenen Anwendungsdokumente kann nicht angelegt werden: an seiner Stelle "
                                "steht eine Datei dieses Namens.\nDie eigenen Anwendungsdokumente werden nicht "
                                "angeboten, bis er angelegt werden kann.";
    std::string log = Kov_Script_Log_Text();
    EXPECT_NE(log.find(warning), std::string::npos) << log;
    dialog->hide();
    dialog->show();
    log = Kov_Script_Log_Text();
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << log;
    EXPECT_EQ(read_file(nads()), "eine Datei\n");
}

TEST_F(AnnexDialogTest, ExistingUserFolderKeepsTheOldFileUnmoved)
{
    fs::create_directories(nads());
    ASSERT_TRUE(write_file(wd.root() + "/dram/NADs-EC2.DEF", old_block(3, "Alt Eins", nullptr)));
    dialog->show();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(fs::exists(user_file(1)));
}

// A missing number (3.NAD) hides no annex after it.
TEST_F(AnnexDialogTest, ListShowsTheAnnexesPastAMissingNumber)
{
    head_only(1, 3, "Eins");
    head_only(2, 25, "Zwei"); // no picture for this flag index
    head_only(4, 5, "Vier");
    dialog->show();
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(radio(2)->text(), QStringLiteral("Eins"));
    EXPECT_EQ(radio(3)->text(), QStringLiteral("Zwei"));
    EXPECT_EQ(radio(4)->text(), QStringLiteral("Vier"));
    EXPECT_TRUE(flag(3)->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(flag(4)->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(radio(3)->isEnabled());
    EXPECT_TRUE(radio(4)->isEnabled());
    // the row after the last entry takes the free room
    EXPECT_EQ(grid()->rowStretch(5), 2);
}

TEST_F(AnnexDialogTest, ListStopsAtItsCapacityAndCutsLongNames)
{
    fs::create_directories(nads());
    const std::string long_name(400, 'L');
    for (int n = 1; n <= NAD_LIST_MAX + 3; ++n) head_only(n, 3, n == 1 ? long_name : "Nr " + std::to_string(n));
    dialog->show();
    // The five annexes beyond the list's room are counted below it.
    ASSERT_EQ(rows(), NAD_LIST_MAX + 1);
    EXPECT_EQ(radio(NAD_LIST_MAX - 1)->text(), QStringLiteral("Nr 298"));
    const QLabel* beyond = dialog->findChild<QLabel*>(QStringLiteral("lb_beyond"));
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(grid()->itemAtPosition(NAD_LIST_MAX, 0)->widget(), beyond);
    EXPECT_EQ(beyond->text(), QString::fromUtf8("Im Ordner „%1“ stehen 5 weitere Anwendungsdokumente über die 298 "
                                                "hinaus, die diese Liste fasst; eine Position, die eines davon "
                                                "nennt, verwendet es.")
                                  .arg(QString::fromStdString(nads())));
    const QString cut = radio(2)->text();
    EXPECT_GT(cut.size(), 0);
    EXPECT_LT(cut.size(), 256);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("LLLL")));
}

// Names wider than the room the screen gives the dialog are cut with "…" and
// shown whole on hover; every flag stays in sight beside its name, and the
// dialog stays on the screen. A smaller font or shorter names give the width
// back. An '&' of a name is shown, never taken as a shortcut mark.
TEST_F(AnnexDialogTest, LongNamesLeaveTheFlagsInSight)
{
    const std::string longest(TXT_GUILLEMETS_SIZE - 1, 'W'); // the longest name the list reads
    const std::string editors(NAD_NAME_SIZE - 1, 'W');       // the longest the editor gives
    head_only(1, 3, "Holz & Bau");
    head_only(2, 3, editors);
    head_only(3, 3, longest);
    const QStringList names = {QStringLiteral("EC-Standardparameter"), QStringLiteral("Deutschland"),
                               QStringLiteral("Holz & Bau"), QString::fromStdString(editors),
                               QString::fromStdString(longest)};
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QScrollArea* area = dialog->findChild<QScrollArea*>(QStringLiteral("sc_na_area"));
    ASSERT_NE(area, nullptr);
    int widest = 0;
    for (int points : {10, 12}) {
        SCOPED_TRACE(points);
        dialog->setFont(QFont(QStringLiteral("Arial"), points));
        dialog->show();
        QApplication::processEvents();
        ASSERT_EQ(rows(), names.size());
        EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
        // The list never needs to scroll sideways: every name fits its room.
        EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width());
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        const QRect view = area->viewport()->rect();
        for (int i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(i);
            const QRect shown(flag(i)->mapTo(area->viewport(), QPoint(0, 0)), flag(i)->size());
            EXPECT_TRUE(view.contains(shown));
            EXPECT_TRUE(screen.contains(QRect(flag(i)->mapToGlobal(QPoint(0, 0)), flag(i)->size())));
            EXPECT_LT(radio(i)->geometry().right(), flag(i)->geometry().left());
            const bool whole = radio(i)->width() >= radio(i)->sizeHint().width();
            EXPECT_EQ(radio(i)->toolTip(), whole ? QString() : names[i]);
            EXPECT_TRUE(QKeySequence::mnemonic(radio(i)->text()).isEmpty());
        }
        EXPECT_FALSE(radio(4)->toolTip().isEmpty()); // 99 letters W: wider than the screen
        EXPECT_TRUE(radio(3)->toolTip().isEmpty());  // 27 letters W: whole
        widest = dialog->width();
        dialog->hide();
    }
    fs::remove(user_file(3));
    dialog->setFont(QFont(QStringLiteral("Arial"), 10));
    dialog->show();
    QApplication::processEvents();
    EXPECT_LT(dialog->width(), widest);
    for (int i = 0; i < rows(); ++i) EXPECT_TRUE(radio(i)->toolTip().isEmpty()) << i;
}

// OK makes the choice active and published at once; it is an edit of the
// position, written to the position's annex-name file with its input (and
// read from it after a restart), never before.
// The dialog opened from the main window stands over it, centred, not at
// the screen's corner.
TEST_F(AnnexDialogTest, OpensOverTheMainWindow)
{
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    win->setGeometry(300, 200, 900, 600);
    win->show();
    QApplication::processEvents();
    QAction* choose = win->findChild<QAction*>(QStringLiteral("actionNationalerAnhang"));
    ASSERT_NE(choose, nullptr);
    choose->trigger();
    QApplication::processEvents();
    QDialog* shown = nullptr;
    for (QDialog* d : win->findChildren<QDialog*>())
        if (d->isVisible()) shown = d;
    ASSERT_NE(shown, nullptr);
    const QPoint centre = shown->frameGeometry().center();
    EXPECT_TRUE(win->frameGeometry().contains(centre)) << centre.x() << "," << centre.y();
    EXPECT_LE(std::abs(centre.x() - win->frameGeometry().center().x()), 2);
    shown->close();
    win.reset();
    QApplication::processEvents();
}

// The annexes' names stand in the font chosen for the window, as every
// other text of the dialog (the window's style sheets keep Qt from handing
// the dialog's font down to the names made when it is shown).
TEST_F(AnnexDialogTest, NamesStandInTheWindowsFont)
{
    head_only(1, 3, "Eins");
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    const QFont chosen(QStringLiteral("Arial"), 12);
    Nelu52_Update_All_Widgets(chosen);
    win->show();
    QApplication::processEvents();
    win->findChild<QAction*>(QStringLiteral("actionNationalerAnhang"))->trigger();
    QApplication::processEvents();
    QDialog* shown = nullptr;
    for (QDialog* d : win->findChildren<QDialog*>())
        if (d->isVisible()) shown = d;
    ASSERT_NE(shown, nullptr);
    QList<QWidget*> texts;
    for (QRadioButton* rb : shown->findChildren<QRadioButton*>()) texts.append(rb);
    EXPECT_EQ(texts.size(), 3);
    texts.append(shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    for (QWidget* x : texts) {
        EXPECT_EQ(x->font().family(), chosen.family());
        EXPECT_EQ(x->font().pointSize(), 12);
    }
    shown->close();
    win.reset();
    QApplication::processEvents();
}

TEST_F(AnnexDialogTest, OkMakesTheChoiceActiveAndThePositionKeepsItWhenSaved)
{
    Nad_Publish_Active_Blocks();
    ASSERT_NE(ActiveNadEc5, nullptr);
    EXPECT_NE(ActiveNadEc5->na_de, 0); // the German annex is active at start
    ASSERT_TRUE(write_file(wd.file("TEST_01.nad"), "\n\nACTIV_NADNAME\n\xAE"
                                                   "Deutschland\xAF\n0\n"));
    // The position read as the program reads it: the data object holds these
    // files as read, not another test's annex-name file (whose bytes a save
    // of the same annex would write back).
    ASSERT_TRUE(write_file(wd.file("TEST_01.inp"),
                           kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp")));
    ASSERT_EQ(nelu52_data.read_data(), 0);

    QSignalSpy changed(dialog.get(), SIGNAL(naChanged()));
    dialog->show();
    radio(0)->click();
    ok()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(active(), "EC-Standardparameter");
    // the same pointer, now with the recommended values
    EXPECT_EQ(ActiveNadEc5->na_de, 0);
    EXPECT_EQ(ActiveNadEc5, Nad_Get_Ec5());
    // not yet stored with the position
    EXPECT_EQ(read_file(wd.file("TEST_01.nad")), "\n\nACTIV_NADNAME\n\xAE"
                                                 "Deutschland\xAF\n0\n");
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("QMessageBox"), std::string::npos);

    // saved with the position's input, it names the same annex after a restart
    ASSERT_EQ(nelu52_data.write_data(), 0);
    EXPECT_EQ(read_file(wd.file("TEST_01.nad")), "\n\nACTIV_NADNAME\n\xAE"
                                                 "EC-Standardparameter\xAF\n0\n");
    Nad_Reset_Annex_State();
    ASSERT_EQ(nelu52_data.read_data(), 0);
    EXPECT_EQ(active(), "EC-Standardparameter");
    ASSERT_NE(ActiveNadEc5, nullptr);
    EXPECT_EQ(ActiveNadEc5->na_de, 0);
}

// The position's annex not listed (removed by another program): no name is
// chosen, and OK waits for one; neither its click nor Return stores anything
// or opens a warning. Choosing a name makes it available. (Before, OK opened
// a warning whose only way out was Return.)
TEST_F(AnnexDialogTest, OkWaitsForAChoiceWhileNoneIsMade)
{
    head_only(1, 3, "Eins");
    Nad_Build_List();
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveName = Mem_Strdup("nicht vorhanden");
    QSignalSpy changed(dialog.get(), SIGNAL(naChanged()));
    dialog->show();
    QApplication::processEvents();
    ASSERT_GT(rows(), 0);
    for (int i = 0; i < rows(); ++i) EXPECT_FALSE(radio(i)->isChecked());
    EXPECT_FALSE(ok()->isEnabled());
    ok()->click();
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(fs::exists(wd.file("TEST_01.nad")));
    EXPECT_EQ(active(), "nicht vorhanden");
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("Warnung"), std::string::npos) << Kov_Script_Log_Text();
    // A name chosen: OK takes it.
    radio(0)->click();
    EXPECT_TRUE(ok()->isEnabled());
    ok()->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(active(), "nicht vorhanden");
}

TEST_F(AnnexDialogTest, AbortAndClosingChangeNothing)
{
    QSignalSpy changed(dialog.get(), SIGNAL(naChanged()));
    dialog->show();
    radio(0)->click();
    abort()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(active(), "Deutschland");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(fs::exists(wd.file("TEST_01.nad")));

    // shown again, the selection follows the active annex
    dialog->show();
    EXPECT_TRUE(radio(1)->isChecked());
    EXPECT_FALSE(radio(0)->isChecked());
    radio(0)->click();
    dialog->close();
    EXPECT_EQ(active(), "Deutschland");
    EXPECT_EQ(changed.count(), 0);
}

// A position whose annex-name file cannot be written: the choice is active
// at once without a word (nothing is written yet); the save says so.
TEST_F(AnnexDialogTest, ChoiceOfAPositionThatCannotKeepItIsActiveAndTheSaveTells)
{
    std::snprintf(nelu52_nad_name, sizeof nelu52_nad_name, "%s", "fehlt/TEST_01.nad");
    dialog->show();
    radio(0)->click();
    ok()->click();
    EXPECT_EQ(active(), "EC-Standardparameter");
    ASSERT_NE(ActiveNadEc5, nullptr);
    EXPECT_EQ(ActiveNadEc5->na_de, 0);
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("QMessageBox"), std::string::npos);
    EXPECT_EQ(nelu52_data.write_data(), 2);
    EXPECT_NE(NELU52_DATA::write_failure().indexOf(QStringLiteral("TEST_01.nad")), -1)
        << NELU52_DATA::write_failure().toStdString();
}

// The editor's button shows only a flag and a pencil: its tip says what it
// starts.
TEST_F(AnnexDialogTest, TheEditorButtonSaysWhatItStarts)
{
    dialog->show();
    EXPECT_EQ(tool()->toolTip(), QStringLiteral("Anwendungsdokumente bearbeiten: startet die NAD-Pflege"));
    EXPECT_TRUE(tool()->text().isEmpty());
}

TEST_F(AnnexDialogTest, EditorIsNotStartedWithoutExec)
{
    dialog->show();
    tool()->click();
    const std::string log = Kov_Script_Log_Text();
    EXPECT_NE(log.find("QMessageBox Fehler: Die NAD-Pflege kann nicht gestartet werden"), std::string::npos) << log;
    EXPECT_EQ(log.find("KOVSpawnv"), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rows(), 2);
}

TEST_F(AnnexDialogTest, EditorRunIsWaitedForAndItsAnnexesAppearAtOnce)
{
    env_.set("EXEC", KOV_TOOLS_DIR);
    const std::string args = wd.root() + "/temp/args.txt";
    env_.set("KOV_NAD_PFLEGE_ARGS", args.c_str());
    env_.set("KOV_NAD_PFLEGE_NEU", "Meine Werte");
    env_.set("KOV_NAD_PFLEGE_GAMMA_M", "1.25");
    dialog->show();
    tool()->click();
    env_.unset("KOV_NAD_PFLEGE_NEU");
    env_.unset("KOV_NAD_PFLEGE_GAMMA_M");
    EXPECT_EQ(read_file(args), "Deutschland\n");
    EXPECT_NE(std::string(Kov_Script_Log_Text()).find("KOVSpawnv 0 " KOV_TOOLS_DIR "\\NAD-Pflege Deutschland"),
              std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(radio(2)->text(), QStringLiteral("Meine Werte"));
    EXPECT_TRUE(radio(1)->isChecked());

    radio(2)->click();
    ok()->click();
    EXPECT_EQ(active(), "Meine Werte");
    ASSERT_NE(ActiveNadEc5, nullptr);
    EXPECT_DOUBLE_EQ(ActiveNadEc5->gamma_m_solid, 1.25);
    EXPECT_DOUBLE_EQ(ActiveNadEc5->gamma_m_glulam, 1.25);

    // the editor removes it again; the list follows without reopening
    dialog->show();
    env_.set("KOV_NAD_PFLEGE_LOESCHE", "1");
    tool()->click();
    env_.unset("KOV_NAD_PFLEGE_LOESCHE");
    EXPECT_EQ(read_file(args), "Meine Werte\n");
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(fs::exists(user_file(1)));
}

// A user annex made with the editor, chosen, the position saved, the program
// started again: the annex is still the chosen one, with its values.
TEST_F(AnnexDialogTest, UserAnnexFromTheEditorSurvivesSaveAndRestart)
{
    env_.set("EXEC", KOV_TOOLS_DIR);
    env_.set("KOV_NAD_PFLEGE_NEU", "Projekt X");
    env_.set("KOV_NAD_PFLEGE_GAMMA_M", "1.4");
    dialog->show();
    tool()->click();
    env_.unset("KOV_NAD_PFLEGE_NEU");
    env_.unset("KOV_NAD_PFLEGE_GAMMA_M");
    ASSERT_EQ(rows(), 3);
    radio(2)->click();
    ok()->click();
    ASSERT_EQ(nelu52_data.write_data(), 0);

    dialog.reset();
    Nad_Reset_Annex_State();
    nelu52_data.set_defaults();
    ASSERT_EQ(nelu52_data.read_data(), 0);
    EXPECT_EQ(active(), "Projekt X");
    ASSERT_NE(ActiveNadEc5, nullptr);
    EXPECT_DOUBLE_EQ(ActiveNadEc5->gamma_m_solid, 1.4);

    dialog.reset(Nelu52_New_NA_SelectDialog());
    dialog->show();
    ASSERT_EQ(rows(), 3);
    EXPECT_TRUE(radio(2)->isChecked());
}

} // namespace
