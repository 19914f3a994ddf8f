// Fonts and colours of the main window, and the two settings files that keep
// them (the user's fonts-and-colours file, the position's window settings).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <memory>
#include <string>

#include "app/gui/dialogsapi.h"
#include "app/gui/fontscolours.h"
#include "app/gui/mainwindowapi.h"
#include "app/gui/settings.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"
#include "window_fixture.h"

namespace {

using kovtest::read_file;

const char* const kBackground = "QMainWindow {background-color:#e1e1e1; }";
const char* const kToolBar = "QToolBar {background-color:#d0d0d0; }";
const char* const kHeaders =
    "QHeaderView::section {background-color:#ffffff;}QTableCornerButton::section {background-color:#ffffff;}";

// Same family, size, weight and slant (widget fonts carry their own resolve
// marks, so == would also compare those).
::testing::AssertionResult Same_Font(const QFont& a, const QFont& b)
{
    if (a.family() == b.family() && a.pointSizeF() == b.pointSizeF() && a.weight() == b.weight() &&
        a.italic() == b.italic())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.toString().toStdString() << " vs " << b.toString().toStdString();
}

class FontsColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_Scripted_App();
        ASSERT_EQ(Nelu52_Set_Position("TEST", "1"), 1);
        Nelu52_Set_Fonts_Name(std::getenv("DRAM"));
        nelu52_inp_name[0] = '\0'; // the window starts from the data object's defaults
        nelu52_data.set_defaults();
        // A combination with a force: its results get the frame's colours.
        nelu52_data.lasten[0].vd_schwelle = 2.0;
        open_window();
    }
    void TearDown() override
    {
        win.reset();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }

    void open_window()
    {
        win.reset();
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
    }

    template <class T> T* w(const char* name)
    {
        T* p = win->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    QTableView* table() { return w<QTableView>("tv_lasten"); }
    QString result_box() { return w<QGroupBox>("gb_ergebnisse")->styleSheet(); }
    void display(int calc) { ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "display_nachweise", Q_ARG(int, calc))); }
    std::string fonts_file() const { return wd.root() + "/dram/nelu52_fonts"; }
    QString fonts_path() const { return QString::fromStdString(fonts_file()); }

    apptest::Workdir wd;
    std::unique_ptr<QMainWindow> win;
};

TEST_F(FontsColoursTest, FontsFileWithFontButNoColoursGivesTheDefaultColours)
{
    {
        QSettings s(fonts_path(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Font"), QFont(QStringLiteral("DejaVu Serif"), 13));
    }
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
    EXPECT_EQ(w<QTabWidget>("tabWidget")->styleSheet(), QStringLiteral("QTabWidget {background-color:#e1e1e1; }"));
    EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QString::fromLatin1(kToolBar));
    EXPECT_EQ(table()->styleSheet(), QString::fromLatin1(kHeaders));
    // nothing is calculated yet: the result box stays neutral, never in the OK colour
    EXPECT_TRUE(result_box().contains(QStringLiteral("#EBEBEB"))) << result_box().toStdString();
    EXPECT_FALSE(result_box().contains(QStringLiteral("#bcffcf"))) << result_box().toStdString();
    // Colours are shown for results of the input on screen: calculate once.
    display(1);
    nelu52_data.eta_gesamt = 1.5;
    display(0);
    EXPECT_TRUE(result_box().contains(QStringLiteral("background-color: #ff9999;"))) << result_box().toStdString();
    nelu52_data.eta_gesamt = 0.5;
    display(0);
    EXPECT_TRUE(result_box().contains(QStringLiteral("background-color: #bcffcf;"))) << result_box().toStdString();
}

// The first start, without fonts of the user's, shows the window's own font
// (Arial 10) in every widget and in the load table, not the toolkit's (here
// DejaVu Sans 8): what "Daten sichern" then writes, so that the start after it
// shows every widget in the same font, in a window of the same size. Before,
// the form under the window's style sheets showed the toolkit's font at the
// first start, and every later start Arial 10 in another window.
TEST_F(FontsColoursTest, FirstStartShowsTheFontsThatDatenSichernKeeps)
{
    const wintest::TestFont toolkit_font(QFont(QStringLiteral("DejaVu Sans"), 8));
    ASSERT_TRUE(read_file(fonts_file()).empty());
    const QRect laptop(0, 0, 1366 - 8, 768 - 44);
    // Each widget's class, name and font, and the window's size fitted to a
    // laptop's screen.
    auto look = [&](QStringList* fonts, QSize* size) {
        open_window();
        ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, laptop)));
        QApplication::processEvents();
        QList<QWidget*> all = win->findChildren<QWidget*>();
        all.prepend(win.get());
        for (QWidget* x : all)
            *fonts << QString::fromLatin1(x->metaObject()->className()) + QLatin1Char(' ') + x->objectName() +
                          QStringLiteral(": ") + x->font().toString();
        *size = win->size();
    };
    QStringList first, after_save;
    QSize first_size, size_after_save;
    ASSERT_NO_FATAL_FAILURE(look(&first, &first_size));
    for (QWidget* x : {static_cast<QWidget*>(w<QTabWidget>("tabWidget")), static_cast<QWidget*>(table()),
                       static_cast<QWidget*>(w<QGroupBox>("gb_ergebnisse"))})
        EXPECT_TRUE(Same_Font(x->font(), QFont(QStringLiteral("Arial"), 10))) << x->objectName().toStdString();

    w<QAction>("actionDaten_sichern")->trigger();
    const std::string saved = read_file(fonts_file());
    EXPECT_NE(saved.find("\nFont=\"Arial,10,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nFontTable=\"Arial,10,"), std::string::npos) << saved;

    ASSERT_NO_FATAL_FAILURE(look(&after_save, &size_after_save));
    ASSERT_EQ(first.size(), after_save.size());
    for (int i = 0; i < first.size(); ++i) EXPECT_EQ(after_save[i].toStdString(), first[i].toStdString());
    EXPECT_EQ(size_after_save, first_size);
}

TEST_F(FontsColoursTest, FontsFileWithoutFontIgnoresItsColours)
{
    const QFont before = win->font();
    {
        QSettings s(fonts_path(), QSettings::IniFormat);
        s.setValue(QStringLiteral("MainWindowBackground"), QColor(1, 2, 3));
        s.setValue(QStringLiteral("ToolBarBackground"), QColor(1, 2, 3));
    }
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
    EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QString::fromLatin1(kToolBar));
    EXPECT_TRUE(Same_Font(win->font(), before));
}

TEST_F(FontsColoursTest, UnusableColourInTheFileTakesItsDefault)
{
    {
        QSettings s(fonts_path(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Font"), win->font());
        s.setValue(QStringLiteral("MainWindowBackground"), QStringLiteral("keine Farbe"));
        s.setValue(QStringLiteral("ToolBarBackground"), QColor(10, 20, 30));
    }
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
    EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QStringLiteral("QToolBar {background-color:#0a141e; }"));
}

// A stored colour whose colour-model byte is none of Qt's (9 here) must never reach
// Qt's colour reader: that colour takes its default, the rest of the file
// counts, and a save writes a file that QSettings itself reads back.
TEST_F(FontsColoursTest, ColourWithAnInvalidModelTakesItsDefault)
{
    const std::string file =
        "[General]\n"
        "Font=\"DejaVu Serif,13,-1,5,50,0,0,0,0,0\"\n"
        "MainWindowBackground=@Variant(\\0\\0\\0\\x43\\x9\\xff\\xff\\xd0\\xd0\\xd0\\xd0\\xd0"
        "\\xd0\\0\\0)\n"
        "ToolBarBackground=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\n\\n\\x14\\x14\\x1e\\x1e\\0\\0)\n"
        "TableHeaderBackground=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff)\n";
    ASSERT_TRUE(kovtest::write_file(fonts_file(), file));
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
    EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QStringLiteral("QToolBar {background-color:#0a141e; }"));
    EXPECT_EQ(table()->styleSheet(), QString::fromLatin1(kHeaders));

    Nelu52_Save_Fonts_Colors(win.get());
    QSettings s(fonts_path(), QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("MainWindowBackground")).value<QColor>(), QColor(225, 225, 225));
    EXPECT_EQ(s.value(QStringLiteral("ToolBarBackground")).value<QColor>(), QColor(10, 20, 30));
    EXPECT_EQ(s.value(QStringLiteral("Font")).value<QFont>().family(), QStringLiteral("DejaVu Serif"));
}

// The values that QSettings writes (fonts and colours stored as variants,
// escaped bytes) read back through the program's own reader, in both files.
TEST_F(FontsColoursTest, FilesWrittenByQSettingsStillRead)
{
    {
        QSettings s(fonts_path(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Font"), QFont(QStringLiteral("DejaVu Sans Mono"), 12));
        s.setValue(QStringLiteral("FontTable"), QFont(QStringLiteral("DejaVu Serif"), 8));
        s.setValue(QStringLiteral("MainWindowBackground"), QColor(1, 2, 3));
        s.setValue(QStringLiteral("ErgWindowBackground_ok"), QColor::fromHsv(120, 200, 100));
    }
    display(1); // current results that pass: the frame shows the OK colour read
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(win->font().pointSize(), 12);
    EXPECT_EQ(table()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(win->styleSheet(), QStringLiteral("QMainWindow {background-color:#010203; }"));
    EXPECT_TRUE(result_box().contains(QColor::fromHsv(120, 200, 100).name())) << result_box().toStdString();
}

// Bytes that are no settings file at all: the defaults, no fault, and the
// next save leaves a file that reads back.
TEST_F(FontsColoursTest, BinaryFontsFileGivesTheDefaultsAndIsWrittenAnew)
{
    std::string junk = "[General]\nFont=";
    for (int i = 0; i < 5000; ++i) junk += char((i * 131 + 7) % 256);
    ASSERT_TRUE(kovtest::write_file(fonts_file(), junk));
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
    EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QString::fromLatin1(kToolBar));

    win->setFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    Nelu52_Save_Fonts_Colors(win.get());
    open_window();
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->font().family(), QStringLiteral("DejaVu Serif"));
}

TEST_F(FontsColoursTest, SavedFontsAndColoursComeBackInTheNextRun)
{
    Kov_Script_Push("qfontdialog", 0, "DejaVu Serif,11,-1,5,50,0,0,0,0,0");
    Nelu52_Set_Application_Font(win.get());
    Kov_Script_Push("qfontdialog", 0, "DejaVu Sans Mono,9,-1,5,75,0,0,0,0,0");
    Nelu52_Set_Tabellen_Font(win.get());
    const char* answers[5] = {"#102030", "#203040", "#304050", "#405060", "#506070"};
    for (const char* a : answers) Kov_Script_Push("qcolordialog", 0, a);
    Nelu52_Set_Color_Background(win.get());
    Nelu52_Set_Color_Ergwin_Ok(win.get());
    Nelu52_Set_Color_Ergwin_Fehler(win.get());
    Nelu52_Set_Color_Buttonleiste(win.get());
    Nelu52_Set_Color_Tabheader(win.get());
    EXPECT_EQ(Kov_Script_Pending("qcolordialog"), 0);
    Nelu52_Save_Fonts_Colors(win.get());
    const std::string text = read_file(fonts_file());
    for (const char* key : {"Font=", "FontTable=", "MainWindowBackground=", "ErgWindowBackground_ok=",
                            "ErgWindowBackground_fehler=", "ToolBarBackground=", "TableHeaderBackground="})
        EXPECT_NE(text.find(key), std::string::npos) << key;

    open_window();
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(win->font().pointSize(), 11);
    EXPECT_EQ(table()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(table()->font().pointSize(), 9);
    // the headers follow the application font, the table keeps its own
    EXPECT_EQ(table()->horizontalHeader()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(table()->verticalHeader()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(win->styleSheet(), QStringLiteral("QMainWindow {background-color:#102030; }"));
    EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QStringLiteral("QToolBar {background-color:#405060; }"));
    EXPECT_EQ(table()->styleSheet(), QStringLiteral("QHeaderView::section {background-color:#506070;}"
                                                    "QTableCornerButton::section {background-color:#506070;}"));
    display(1); // colours are shown for results of the input on screen
    nelu52_data.eta_gesamt = 0.5;
    display(0);
    EXPECT_TRUE(result_box().contains(QStringLiteral("#203040")));
    nelu52_data.eta_gesamt = 1.2;
    display(0);
    EXPECT_TRUE(result_box().contains(QStringLiteral("#304050")));
}

TEST_F(FontsColoursTest, CancelledColourDialogKeepsTheOldColour)
{
    Nelu52_Set_Application_Default_Color(win.get());
    const QString box = result_box();
    for (int mode : {KOV_UI_SCRIPTED, KOV_UI_BATCH}) {
        Kov_Set_Ui_Mode(mode);
        Nelu52_Set_Color_Background(win.get());
        Nelu52_Set_Color_Buttonleiste(win.get());
        Nelu52_Set_Color_Tabheader(win.get());
        Nelu52_Set_Color_Ergwin_Ok(win.get());
        Nelu52_Set_Color_Ergwin_Fehler(win.get());
        EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
        EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QString::fromLatin1(kToolBar));
        EXPECT_EQ(table()->styleSheet(), QString::fromLatin1(kHeaders));
        EXPECT_EQ(result_box(), box);
    }
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    // the saved colours are the old ones, not black
    Nelu52_Save_Fonts_Colors(win.get());
    open_window();
    Nelu52_Load_Fonts_Colors(win.get());
    EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
}

// "Standardfarben wiederherstellen" paints the frame by its result state
// alone: neutral before any calculation (and without loads), the OK or the
// error colour by the limit of 1.001 for current results.
TEST_F(FontsColoursTest, DefaultColoursJudgeTheResultBoxAbove1001)
{
    nelu52_data.eta_gesamt = 0.5;
    Nelu52_Set_Application_Default_Color(win.get());
    EXPECT_TRUE(result_box().contains(QStringLiteral("#EBEBEB"))) << result_box().toStdString();
    EXPECT_FALSE(result_box().contains(QStringLiteral("#bcffcf"))) << result_box().toStdString();
    display(1);
    nelu52_data.eta_gesamt = 1.005;
    Nelu52_Set_Application_Default_Color(win.get());
    EXPECT_TRUE(result_box().contains(QStringLiteral("background-color: #ff9999;"))) << result_box().toStdString();
    nelu52_data.eta_gesamt = 1.001;
    Nelu52_Set_Application_Default_Color(win.get());
    EXPECT_TRUE(result_box().contains(QStringLiteral("background-color: #bcffcf;"))) << result_box().toStdString();
    // Without a loaded combination nothing was verified: neutral again.
    nelu52_data.lasten[0].vd_schwelle = 0.0;
    QStandardItemModel* rows = w<QStandardItemModel>("model_lasten");
    rows->item(0, 4)->setData(0.0, Qt::EditRole);
    display(1);
    Nelu52_Set_Application_Default_Color(win.get());
    EXPECT_TRUE(result_box().contains(QStringLiteral("#EBEBEB"))) << result_box().toStdString();
}

// A calculation whose verdict stays leaves the result box styled as it was:
// styling the box anew would style every widget in it again, at each
// calculation and twice while the window is built.
TEST_F(FontsColoursTest, ACalculationWithTheSameVerdictLeavesTheResultBoxStyled)
{
    QGroupBox* box = w<QGroupBox>("gb_ergebnisse");
    display(1);
    const QString sheet = result_box();
    ASSERT_TRUE(sheet.contains(QStringLiteral("#bcffcf"))) << sheet.toStdString();
    box->ensurePolished();
    struct Restyled : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::StyleChange) ++count;
            return false;
        }
    } restyled;
    box->installEventFilter(&restyled);
    display(1);
    box->removeEventFilter(&restyled);
    EXPECT_EQ(result_box(), sheet);
    EXPECT_EQ(restyled.count, 0);
}

// The window's sheets come before its widgets are first polished: building
// the window styles a polished widget anew only where a sheet changes after
// the window is arranged (the result box's, the fields' marks, the moves
// into the scroll areas), never the whole form again. Each widget's sheet stays what the
// colours give.
TEST_F(FontsColoursTest, BuildingTheWindowStylesItsPolishedWidgetsAnewOnlyWhereASheetChanges)
{
    win.reset();
    struct Restyled : QObject {
        QSet<QObject*> polished;
        int again = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Polish) polished.insert(o);
            if (e->type() == QEvent::StyleChange && polished.contains(o)) ++again;
            return false;
        }
    } restyled;
    qApp->installEventFilter(&restyled);
    win.reset(Nelu52_New_Main_Window());
    qApp->removeEventFilter(&restyled);
    const int widgets = win->findChildren<QWidget*>().size();
    // Counted here: 245 restyles of 188 widgets. When the window's sheets came
    // after the form was arranged and polished, 528: every widget of the form
    // was styled anew, some several times.
    EXPECT_GT(widgets, 150);
    EXPECT_GT(int(restyled.polished.size()), 150);
    EXPECT_LT(restyled.again, 2 * widgets) << restyled.again << " of " << widgets;
    EXPECT_EQ(win->styleSheet(), QString::fromLatin1(kBackground));
    EXPECT_EQ(w<QTabWidget>("tabWidget")->styleSheet(), QStringLiteral("QTabWidget {background-color:#e1e1e1; }"));
    EXPECT_EQ(w<QToolBar>("toolBar")->styleSheet(), QString::fromLatin1(kToolBar));
    EXPECT_EQ(table()->styleSheet(), QString::fromLatin1(kHeaders));
}

// The window makes its dialogs when they are first opened: one opened after
// a colour and a font were chosen shows them as if it had been there all along,
// and a colour chosen while it exists reaches it too.
TEST_F(FontsColoursTest, BackgroundColourAndFontReachTheOptionsDialogOpenedLater)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "set_application_default_color"));
    Kov_Script_Push("qcolordialog", 0, "#0a0b0c");
    Nelu52_Set_Color_Background(win.get());
    EXPECT_EQ(w<QTabWidget>("tabWidget")->styleSheet(), QStringLiteral("QTabWidget {background-color:#0a0b0c; }"));
    const QFont courier(QStringLiteral("Courier"), 13);
    Nelu52_Update_All_Widgets(courier);
    ASSERT_EQ(win->findChild<QDialog*>(QStringLiteral("OptionsDialog")), nullptr);

    w<QAction>("actionEinstellungen")->trigger();
    QDialog* options = win->findChild<QDialog*>(QStringLiteral("OptionsDialog"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->styleSheet(), QStringLiteral("QDialog {background-color:#0a0b0c; }"));
    EXPECT_TRUE(Same_Font(options->font(), courier));
    EXPECT_TRUE(Same_Font(options->findChild<QPushButton*>(QStringLiteral("pb_bildschirmfont"))->font(), courier));
    // The button that restores the fonts keeps its own family, at the
    // largest offered size.
    EXPECT_TRUE(Same_Font(options->findChild<QPushButton*>(QStringLiteral("pb_font_default"))->font(),
                          QFont(QStringLiteral("Arial"), 12)));

    Kov_Script_Push("qcolordialog", 0, "#102030");
    Nelu52_Set_Color_Background(win.get());
    EXPECT_EQ(options->styleSheet(), QStringLiteral("QDialog {background-color:#102030; }"));
    options->hide();
}

// The button that restores the fonts keeps its own family (Arial, of its
// form) at the size of the others, within the offered sizes.
TEST_F(FontsColoursTest, ApplicationFontSparesTheTablesAndTheRestoreButtonsFamily)
{
    std::unique_ptr<QDialog> options(Nelu52_New_OptionsDialog());
    QPushButton* restore = options->findChild<QPushButton*>(QStringLiteral("pb_font_default"));
    QPushButton* other = options->findChild<QPushButton*>(QStringLiteral("pb_bildschirmfont"));
    ASSERT_TRUE(restore && other);
    const QFont table_font = table()->font();

    const QFont courier(QStringLiteral("Courier"), 13);
    Nelu52_Update_All_Widgets(courier);
    EXPECT_TRUE(Same_Font(table()->font(), table_font));
    EXPECT_TRUE(Same_Font(restore->font(), QFont(QStringLiteral("Arial"), 12)));
    EXPECT_TRUE(Same_Font(options->font(), courier));
    EXPECT_TRUE(Same_Font(other->font(), courier));
    EXPECT_TRUE(Same_Font(win->font(), courier));
    EXPECT_TRUE(Same_Font(table()->horizontalHeader()->font(), courier));
    EXPECT_TRUE(Same_Font(w<QGroupBox>("gb_ergebnisse")->font(), courier));

    // a cancelled font dialog applies the font it started with
    Kov_Set_Ui_Mode(KOV_UI_BATCH);
    Nelu52_Set_Application_Font(win.get());
    EXPECT_TRUE(Same_Font(other->font(), courier));
}

TEST_F(FontsColoursTest, DefaultFontsAreArial10ForTheTableToo)
{
    Kov_Script_Push("qfontdialog", 0, "DejaVu Sans Mono,9,-1,5,75,0,0,0,0,0");
    Nelu52_Set_Tabellen_Font(win.get());
    EXPECT_EQ(table()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(table()->horizontalHeader()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(table()->verticalHeader()->font().family(), QStringLiteral("DejaVu Sans Mono"));

    // a later application font changes the headers, not the table
    Kov_Script_Push("qfontdialog", 0, "DejaVu Serif,12,-1,5,50,0,0,0,0,0");
    Nelu52_Set_Application_Font(win.get());
    EXPECT_EQ(table()->horizontalHeader()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(table()->font().family(), QStringLiteral("DejaVu Sans Mono"));

    Nelu52_Set_Application_Default_Font(win.get());
    const QFont arial(QStringLiteral("Arial"), 10);
    EXPECT_TRUE(Same_Font(table()->font(), arial));
    EXPECT_TRUE(Same_Font(table()->horizontalHeader()->font(), arial));
    EXPECT_TRUE(Same_Font(table()->verticalHeader()->font(), arial));
    EXPECT_TRUE(Same_Font(win->font(), arial));
    EXPECT_TRUE(Same_Font(w<QToolBar>("toolBar")->font(), arial));
}

class WindowSettingsTest : public FontsColoursTest {};

TEST_F(WindowSettingsTest, WindowGeometrySurvivesARestart)
{
    win->show();
    win->setGeometry(37, 41, 1000, 720);
    QApplication::processEvents();
    const QRect before = win->geometry();
    Nelu52_Save_Settings(win.get());
    const std::string text = read_file(wd.file("TEST_01.ini"));
    EXPECT_NE(text.find("mainwindowGeometry="), std::string::npos);
    EXPECT_NE(text.find("mainwindowState="), std::string::npos);
    EXPECT_NE(text.find("Font="), std::string::npos);

    open_window();
    Nelu52_Load_Settings(win.get());
    win->show();
    QApplication::processEvents();
    EXPECT_EQ(win->geometry(), before);
}

// A settings file that QSettings wrote (escaped bytes) restores the window.
TEST_F(WindowSettingsTest, GeometryWrittenByQSettingsIsRestored)
{
    win->show();
    win->setGeometry(53, 61, 980, 700);
    QApplication::processEvents();
    const QRect before = win->geometry();
    {
        QSettings s(QString::fromStdString(wd.file("TEST_01.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("mainwindowGeometry"), win->saveGeometry());
        s.setValue(QStringLiteral("mainwindowState"), win->saveState(0));
        s.setValue(QStringLiteral("Font"), win->font());
    }
    open_window();
    Nelu52_Load_Settings(win.get());
    win->show();
    QApplication::processEvents();
    EXPECT_EQ(win->geometry(), before);
}

TEST_F(WindowSettingsTest, FirstStartCentresTheWindowOnTheScreen)
{
    win->move(0, 0);
    Nelu52_Load_Settings(win.get());
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(win->x(), (s.width() - 1) / 2 - (win->width() - 1) / 2);
    EXPECT_EQ(win->y(), (s.height() - 1) / 2 - (win->height() - 1) / 2);

    // an unusable file centres it as well
    ASSERT_TRUE(kovtest::write_file(wd.file("TEST_01.ini"), "[General]\nmainwindowGeometry=kaputt\n"));
    win->move(0, 0);
    Nelu52_Load_Settings(win.get());
    EXPECT_EQ(win->x(), (s.width() - 1) / 2 - (win->width() - 1) / 2);
}

// A window-settings or fonts file larger than a settings file can be is no
// settings file of this program's: it is not read, the warning says that it
// stays as it is, and a save leaves it byte for byte and says so, naming the
// file, its size and the bound.
TEST_F(WindowSettingsTest, ASettingsFileOverItsBoundIsKeptAndSaidSo)
{
    const std::string big = "[General]\n" + std::string(1 << 20, ';');
    const struct {
        const char* what;
        std::string file;
        std::function<void()> load, save;
        const char* failure;
    } files[] = {
        {"window settings", wd.file("TEST_01.ini"), [this] { Nelu52_Load_Settings(win.get()); },
         [this] { Nelu52_Save_Settings(win.get()); }, "Die Fenstereinstellungen der Position"},
        {"fonts and colours", fonts_file(), [this] { Nelu52_Load_Fonts_Colors(win.get()); },
         [this] { Nelu52_Save_Fonts_Colors(win.get()); }, "Die Schriften und Farben"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(kovtest::write_file(f.file, big));
        const std::string size = std::to_string(big.size());
        Kov_Script_Reset();
        f.load();
        std::string log = Kov_Script_Log_Text();
        EXPECT_NE(log.find(f.file + "\xE2\x80\x9C kann nicht gelesen werden: die Datei ist " + size +
                           " Bytes gro\xC3\x9F; eine Datei dieser Art hat h\xC3\xB6"
                           "chstens 1048576 Bytes. Sie "
                           "bleibt, wie sie ist: die Einstellungen werden nicht in ihr gespeichert."),
                  std::string::npos)
            << log;
        Kov_Script_Reset();
        f.save();
        log = Kov_Script_Log_Text();
        EXPECT_EQ(read_file(f.file), big);
        EXPECT_NE(log.find(std::string(f.failure) +
                           " k\xC3\xB6nnen nicht gespeichert werden.\nDie Datei "
                           "\xE2\x80\x9E" +
                           f.file + "\xE2\x80\x9C ist " + size +
                           " Bytes gro\xC3\x9F; eine Datei dieser Art hat h\xC3\xB6"
                           "chstens 1048576 Bytes. Sie ist "
                           "keine Einstellungsdatei dieses Programms und bleibt, wie sie ist."),
                  std::string::npos)
            << log;
        EXPECT_TRUE(kovtest::temporaries_beside(f.file).empty());
        // One of the usual size is written again.
        std::filesystem::remove(f.file);
        f.save();
        EXPECT_EQ(read_file(f.file).rfind("[General]\n", 0), 0u);
        EXPECT_LT(read_file(f.file).size(), 4096u);
    }
}

} // namespace
