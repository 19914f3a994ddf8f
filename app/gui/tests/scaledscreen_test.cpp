// The options dialog on a scaled screen (a device-pixel ratio of 2 on a 1920 x 1080 display,
// 960 x 540 logical pixels) under a window manager: it opens with its title bar, its frame and
// its buttons within the screen, as the main window does; and the main window's load table at
// 150 % and 200 %.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "platform/kovclock.h"
#include "platform/kovscript.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

// Last: Xlib defines names (Bool, Status, None, ...) that Qt's headers use.
#include "test_support/x11/x11windows.h"

#include <X11/Xatom.h>

namespace {

// The example position's main window at the tests' fonts, shown on the display the parent test
// started; closed before its folder goes.
struct ExampleWindow {
    wintest::TestFont font;
    apptest::Workdir dir;
    std::unique_ptr<QMainWindow> win;
    ~ExampleWindow()
    {
        win.reset();
        QApplication::processEvents();
    }
    // false where the position cannot be chosen.
    bool show()
    {
        for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        if (Nelu52_Set_Position("VERSATZ", "1") != 1) return false;
        nelu52_data.set_defaults();
        win.reset(Nelu52_New_Main_Window());
        win->show();
        return true;
    }
};

// The program's part `child` run on the display (under its window manager) with the scaling
// the case sets; its output, which must say that it passed.
std::string Run_On_The_Display(const kovtest::VirtualDisplay& display, const char* child,
                               const std::vector<std::string>& scaling)
{
    kovtest::ToolOptions o;
    o.unset = {"KOV_UI_MODE",
               "WAYLAND_DISPLAY",
               "QT_SCALE_FACTOR",
               "QT_SCREEN_SCALE_FACTORS",
               "QT_AUTO_SCREEN_SCALE_FACTOR",
               "QT_ENABLE_HIGHDPI_SCALING"};
    o.set = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.name(), "KOV_TEST_SCALED_SCREEN=1",
             "ASAN_OPTIONS=detect_leaks=0"};
    o.set.insert(o.set.end(), scaling.begin(), scaling.end());
    o.timeout_ms = 120000;
    const kovtest::ToolRun r = kovtest::Run_Own_Test(child, o);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out << r.err;
    return r.out;
}

} // namespace

// The program's part: runs on the display the test below starts, at the ratio its case names.
TEST(ScaledScreen, TheOptionsDialogOnTheDisplay)
{
    if (qEnvironmentVariableIsEmpty("KOV_TEST_SCALED_SCREEN") ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on the display ScaledScreen.TheOptionsDialogFitsA1920x1080ScreenAtRatio2 starts";
    wintest::Ensure_Scripted_App();
    ExampleWindow example;
    ASSERT_TRUE(example.show());
    std::unique_ptr<QMainWindow>& win = example.win;
    ASSERT_TRUE(wintest::Wait_Framed(win.get())) << "the window manager frames no window";
    QApplication::setActiveWindow(win.get());
    EXPECT_DOUBLE_EQ(win->devicePixelRatioF(), 2.0);

    // "Einstellungen" of the tool bar.
    QAction* open = win->findChild<QAction*>(QStringLiteral("actionEinstellungen"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    QDialog* options = win->findChild<QDialog*>(QStringLiteral("OptionsDialog"));
    ASSERT_NE(options, nullptr);
    // Once the window manager has framed the dialog as it says it did.
    ASSERT_TRUE(wintest::Wait_Framed(options)) << "the dialog is not framed, or not within the screen";
    const QRect area = options->screen()->availableGeometry();
    const QRect frame = options->frameGeometry();
    const double ratio = options->devicePixelRatioF();
    std::printf("options dialog %gx%g+%g+%g device pixels (ratio %g) on %gx%g\n", frame.width() * ratio,
                frame.height() * ratio, frame.x() * ratio, frame.y() * ratio, ratio, area.width() * ratio,
                area.height() * ratio);
    EXPECT_DOUBLE_EQ(ratio, 2.0);
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                      << " on " << area.width() << "x" << area.height();
    EXPECT_GT(options->geometry().top(), frame.top()) << "a title bar";
    // OK, "Abbrechen" and "Hilfe" whole within the dialog.
    QDialogButtonBox* box = options->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons())
        EXPECT_TRUE(options->rect().contains(QRect(b->mapTo(options, QPoint(0, 0)), b->size())));
    options->reject();
}

// At Xft.dpi 144 (which Qt takes as a ratio of 2) and with QT_SCALE_FACTOR=2 on a 1920 x 1080
// display under openbox, the options dialog opens with its frame within the screen.
TEST(ScaledScreen, TheOptionsDialogFitsA1920x1080ScreenAtRatio2)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    const struct {
        const char* name;
        const char* resources; // the X resources of the display, as a desktop sets them
        std::vector<std::string> set;
    } cases[] = {{"Xft.dpi 144", "Xft.dpi:\t144\n", {"QT_AUTO_SCREEN_SCALE_FACTOR=1"}},
                 {"QT_SCALE_FACTOR=2", nullptr, {"QT_SCALE_FACTOR=2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::VirtualDisplay display("1920x1080x24");
        ASSERT_NE(display.x(), nullptr) << "no virtual display";
        if (c.resources) {
            Display* x = display.x();
            XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "RESOURCE_MANAGER", False), XA_STRING, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(c.resources),
                            int(std::strlen(c.resources)));
            XSync(x, False);
        }
        kovtest::WindowManager wm(display.name());
        ASSERT_TRUE(wm.running()) << "openbox missing (scripts/setup.sh installs it)";
        const std::string out = Run_On_The_Display(display, "ScaledScreen.TheOptionsDialogOnTheDisplay", c.set);
        const size_t seen = out.find("options dialog");
        if (seen != std::string::npos)
            std::printf("%s: %s\n", c.name, out.substr(seen, out.find('\n', seen) - seen).c_str());
    }
}

// The program's part: the example's load table on the display the test below starts.
TEST(ScaledScreen, TheLoadTableOnTheDisplay)
{
    if (qEnvironmentVariableIsEmpty("KOV_TEST_SCALED_SCREEN") ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on the display ScaledScreen.TheLoadTableKeepsItsForcesInView starts";
    wintest::Ensure_Scripted_App();
    ExampleWindow example;
    ASSERT_TRUE(example.show());
    std::unique_ptr<QMainWindow>& win = example.win;
    ASSERT_TRUE(wintest::Wait_Framed(win.get())) << "the window is not framed, or does not stand still";
    QTabWidget* tabs = win->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QTableView* table = win->findChild<QTableView*>(QStringLiteral("tv_lasten"));
    QScrollArea* form = win->findChild<QScrollArea*>(QStringLiteral("sa_form"));
    ASSERT_TRUE(tabs && table && form);
    tabs->setCurrentIndex(1);
    // The form is laid out once the window system has answered: wait for the state read below.
    const auto cells_in_view = [&] {
        const QRect view = form->viewport()->rect();
        for (int r = 0; r < table->model()->rowCount(); ++r)
            for (int c = 1; c <= 7; ++c) {
                const QRect cell = table->visualRect(table->model()->index(r, c));
                if (!view.contains(QRect(table->viewport()->mapTo(form->viewport(), cell.topLeft()), cell.size())))
                    return false;
            }
        return form->horizontalScrollBar()->value() == 0;
    };
    EXPECT_TRUE(QTest::qWaitFor(cells_in_view, 60000)) << "the form's cells never came into view";
    std::printf("window %dx%d, form view %d wide, table %d wide (ratio %g)\n", win->width(), win->height(),
                form->viewport()->width(), table->width(), win->devicePixelRatioF());
    // The form as it opens, not scrolled sideways: the forces, the class, k_mod and the delete
    // cell of every row in view; the name column gives way, its names elided.
    ASSERT_EQ(form->horizontalScrollBar()->value(), 0);
    const QRect view = form->viewport()->rect();
    for (int r = 0; r < table->model()->rowCount(); ++r)
        for (int c = 1; c <= 7; ++c) {
            const QRect cell = table->visualRect(table->model()->index(r, c));
            const QRect seen(table->viewport()->mapTo(form->viewport(), cell.topLeft()), cell.size());
            EXPECT_TRUE(view.contains(seen)) << "row " << r << ", column " << c << " at " << seen.x() << ".."
                                             << seen.right() << " of " << view.width();
        }
    const int name = table->horizontalHeader()->sectionSize(0);
    EXPECT_GE(name, table->fontMetrics().horizontalAdvance(QStringLiteral("Name")));
}

// At 150 % on a 1366 x 768 screen and at 200 % on a 1920 x 1080 one (QT_SCALE_FACTOR), under
// a window manager, the load table shows its forces, the class and k_mod in view, and the name
// column gives way (before, the names stretched over the form's scrolled width and only the
// strut's N_d stood in view).
TEST(ScaledScreen, TheLoadTableKeepsItsForcesInView)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    const struct {
        const char* screen;
        const char* factor;
    } cases[] = {{"1366x768x24", "1.5"}, {"1920x1080x24", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " at " + c.factor);
        kovtest::VirtualDisplay display(c.screen);
        ASSERT_NE(display.x(), nullptr) << "no virtual display";
        kovtest::WindowManager wm(display.name());
        ASSERT_TRUE(wm.running()) << "openbox missing (scripts/setup.sh installs it)";
        const std::string out = Run_On_The_Display(display, "ScaledScreen.TheLoadTableOnTheDisplay",
                                                   {std::string("QT_SCALE_FACTOR=") + c.factor});
        const size_t seen = out.find("window ");
        if (seen != std::string::npos) std::printf("%s\n", out.substr(seen, out.find('\n', seen) - seen).c_str());
    }
}

namespace {

// Where the results column stands in the window, its sideways scroll position, how much of its
// width its view hides, and the form's sideways scroll range.
struct ColumnPlace {
    QPoint at;          // the column's top left corner in the window
    int scrolled = 0;   // the sideways scroll position of the column's view
    int hidden = 0;     // the column's width beyond its view (under its scroll bar)
    int form_range = 0; // the sideways scroll range of the form
};

ColumnPlace Place_Of(QMainWindow* win)
{
    QScrollArea* results = win->findChild<QScrollArea*>(QStringLiteral("sa_ergebnisse"));
    QScrollArea* form = win->findChild<QScrollArea*>(QStringLiteral("sa_form"));
    ColumnPlace p;
    p.at = results->widget()->mapTo(win, QPoint(0, 0));
    p.scrolled = results->horizontalScrollBar()->value();
    p.hidden = results->widget()->width() - results->viewport()->width();
    p.form_range = form->horizontalScrollBar()->maximum();
    return p;
}

} // namespace

// The program's part: the example's window on the display the test below starts; the tabs
// are switched by a click on each, by Ctrl+Tab and by Ctrl+Shift+Tab.
TEST(ScaledScreen, TheResultsColumnOnTheDisplay)
{
    if (qEnvironmentVariableIsEmpty("KOV_TEST_SCALED_SCREEN") ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on the display ScaledScreen.TheResultsColumnKeepsItsPlaceAcrossTabs starts";
    wintest::Ensure_Scripted_App();
    ExampleWindow example;
    ASSERT_TRUE(example.show());
    std::unique_ptr<QMainWindow>& win = example.win;
    ASSERT_TRUE(wintest::Wait_Framed(win.get())) << "the window is not framed, or does not stand still";
    QApplication::setActiveWindow(win.get());
    QTabWidget* tabs = win->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    const ColumnPlace start = Place_Of(win.get());
    const QRect area = win->screen()->availableGeometry();
    std::printf("window %dx%d (frame %dx%d) on %dx%d, column at %d (scrolled %d), form range %d\n", win->width(),
                win->height(), win->frameGeometry().width(), win->frameGeometry().height(), area.width(), area.height(),
                start.at.x(), start.scrolled, start.form_range);
    EXPECT_EQ(start.scrolled, 0);
    EXPECT_LE(start.hidden, 0) << "the column's right edge is hidden under its scroll bar";
    // A sideways scroll bar of the form only where the window already takes the screen's width.
    if (start.form_range > 0) {
        EXPECT_GE(win->frameGeometry().width(), area.width() - 2)
            << "the form scrolls " << start.form_range << " px sideways beside free room";
    }
    auto expect_in_place = [&](const std::string& how) {
        // The new tab is laid out once the window system has answered: wait for the place read below.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const ColumnPlace now = Place_Of(win.get());
                return now.at == start.at && now.scrolled == 0 && now.hidden <= 0;
            },
            60000))
            << how << ": the column never came to its place";
        const ColumnPlace now = Place_Of(win.get());
        EXPECT_EQ(now.at, start.at) << how << ": the column moved from " << start.at.x() << " to " << now.at.x();
        EXPECT_EQ(now.scrolled, 0) << how;
        EXPECT_LE(now.hidden, 0) << how;
    };
    for (int k = 0; k < tabs->count(); ++k) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(k).center());
        ASSERT_EQ(tabs->currentIndex(), k);
        expect_in_place("click on tab " + std::to_string(k + 1));
        // The window as it shows each tab, for a look.
        win->grab().save(QString::fromStdString(kovtest::artefact_dir("scaled_results_column") + "/" +
                                                std::to_string(area.width()) + "x" + std::to_string(area.height()) +
                                                "-tab" + std::to_string(k + 1) + ".png"));
    }
    for (int k = 0; k < 2 * tabs->count(); ++k) {
        const Qt::KeyboardModifiers mods =
            Qt::ControlModifier | (k < tabs->count() ? Qt::NoModifier : Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tabs, Qt::Key_Tab, mods);
        expect_in_place(std::string(k < tabs->count() ? "Ctrl+Tab" : "Ctrl+Shift+Tab") + " to tab " +
                        std::to_string(tabs->currentIndex() + 1));
    }
}

// At 150 % on a 1366 x 768 screen (QT_SCALE_FACTOR=1.5) and on a 1920 x 1080 one, under a
// window manager, the column of sketch, checks and results stays where it opened across every
// change of the tab, each of its texts whole ("Nachweise", not "lachweise"); the form scrolls
// sideways only where the window takes the screen's width.
TEST(ScaledScreen, TheResultsColumnKeepsItsPlaceAcrossTabs)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    for (const char* screen : {"1366x768x24", "1920x1080x24"}) {
        SCOPED_TRACE(screen);
        kovtest::VirtualDisplay display(screen);
        ASSERT_NE(display.x(), nullptr) << "no virtual display";
        kovtest::WindowManager wm(display.name());
        ASSERT_TRUE(wm.running()) << "openbox missing (scripts/setup.sh installs it)";
        const std::string out =
            Run_On_The_Display(display, "ScaledScreen.TheResultsColumnOnTheDisplay", {"QT_SCALE_FACTOR=1.5"});
        const size_t seen = out.find("window ");
        if (seen != std::string::npos) std::printf("%s\n", out.substr(seen, out.find('\n', seen) - seen).c_str());
    }
}
