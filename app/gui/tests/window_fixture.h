#pragma once
// A Qt application for the widget tests (offscreen), German as the default
// locale as the program's start-up sets it, and the compiled-in pictures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gui/mainwindowapi.h"
#include "app/gui/resources.h"
#include "app/gui/uimessage.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "nad/nadlist.h"
#include "platform/kovlocale.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace wintest {

// The one application of the program, made before the first test in a global
// test environment (window_fixture.cpp), as the program makes it at the start
// of main: German as the default locale and the compiled-in pictures.
// Waits (up to ms) until the window manager has framed the shown window with
// the frame it says it drew (_NET_FRAME_EXTENTS) and the window has fitted
// itself to it: no watch of its frame runs, the frame lies within the
// screen's free area, Qt has the places X has (unscaled) and they stand
// still. A loaded machine delays the window manager by any time: a test
// reads the window only then. false when that did not come.
bool Wait_Framed(QWidget* win, int ms = 60000);

// Runs the tests of this test program that `filter` names on a virtual display
// of their own, 1366 x 768 as a laptop's, under a window manager, on Qt's xcb
// platform with `switch_on` (VARIABLE=1) set, which lets them run there (run
// anywhere else, they skip); expects `passed` in their output. A layout ("de")
// is set as the display's keyboard layout before they start.
void Run_On_A_Laptop_Display(const std::string& filter, const std::string& switch_on, int timeout_ms,
                             const std::string& passed, const std::string& layout = "");

inline QApplication* Ensure_App()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Kov_App_Init_Resources();
    return qobject_cast<QApplication*>(qApp);
}

// Runs the application's event loop with action as its first event: what
// the program quit with when the action ended it, code when it still runs ms
// after the action. The while starts once the action is done: what it does
// (a save) may take seconds on a busy machine, and a quit comes within it.
// The limit's timer goes with this call, so that it can never end an event
// loop of a later test.
inline int Exec_After(const std::function<void()>& action, int ms, int code)
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &limit, [code] { QCoreApplication::exit(code); });
    QTimer::singleShot(0, &limit, [&action, &limit, ms] {
        action();
        limit.start(ms);
    });
    return QCoreApplication::exec();
}

// The start of a dialog test: the application, no annex chosen, and the
// scripted mode with an empty queue and log.
inline QApplication* Ensure_Scripted_App()
{
    QApplication* app = Ensure_App();
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    return app;
}

// The position "VERSATZ" 1 in dir: the example's title and annex-name files
// beside an input file of the given bytes.
inline bool Put_Position(apptest::Workdir& dir, const std::string& input)
{
    for (const char* f : {"VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    return kovtest::write_file(dir.file("VERSATZ_01.inp"), input);
}

// The program without a window (batch mode, a German terminal) on the
// position "VERSATZ" 1 of dir, as the host starts it.
inline kovtest::ToolRun Run_Without_Window(apptest::Workdir& dir)
{
    kovtest::ToolOptions o;
    o.unset = {"KOV_CUROB_PRIVAT_DATAPATH", "_KOV_CWD_", "KOV_UI_MODE"};
    o.set = {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos(), "KOV_UI_MODE=batch",
             "LANG=de_DE.UTF-8"};
    return kovtest::Run_Tool({std::string(KOV_BINARY_DIR) + "/app/nelu52", "VERSATZ", "0", "1", "1"}, o);
}

// The window on the position "VERSATZ" 1 of the working folder as the program
// opens it, in scripted mode (messages logged, questions answered from the
// script).
inline std::unique_ptr<QMainWindow> Open_Position_Window()
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    EXPECT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    QApplication::processEvents();
    return win;
}

// The widget tests' own font for as long as it lives: DejaVu Sans 10 (or the
// font given, as the toolkit's font of a desktop), and the application's font
// again afterwards.
class TestFont {
public:
    explicit TestFont(const QFont& font = QFont(QStringLiteral("DejaVu Sans"), 10)) : old_(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~TestFont() { QApplication::setFont(old_); }
    TestFont(const TestFont&) = delete;
    TestFont& operator=(const TestFont&) = delete;

private:
    QFont old_;
};

// The message boxes that a window shows in an interactive run, answered as
// a person answers them: each box that becomes the active modal window is
// noted ("<title>: <text>") and handed to the next answer (a key pressed on
// it, a button clicked, something done while it is open); a box beyond the
// answers is closed with Escape and fails the test. While it lives, the
// window's message boxes are shown as in an interactive run.
class BoxAnswers {
public:
    using Answer = std::function<void(QMessageBox*)>;
    explicit BoxAnswers(std::vector<Answer> answers) : answers_(std::move(answers))
    {
        Ui_Message_Box_Shown_In_Tests(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
        timer_.start(10);
    }
    ~BoxAnswers() { Ui_Message_Box_Shown_In_Tests(false); }
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    // A key on the box, as a person presses it.
    static Answer Key(Qt::Key key)
    {
        return [key](QMessageBox* box) { QTest::keyClick(box, key); };
    }
    // The box's button.
    static Answer Click(QMessageBox::StandardButton button)
    {
        return [button](QMessageBox* box) {
            QAbstractButton* b = box->button(button);
            ASSERT_NE(b, nullptr);
            b->click();
        };
    }

    QStringList seen;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == last_) return;
        last_ = box;
        seen << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (seen.size() > int(answers_.size())) {
            ADD_FAILURE() << "a box not expected: " << seen.back().toStdString();
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        answers_[size_t(seen.size() - 1)](box);
    }

    std::vector<Answer> answers_;
    QPointer<QMessageBox> last_;
    QTimer timer_;
};

// A child of a window by its object name; a missing one fails the test.
template <class T> T* Child(const QObject* parent, const QString& name)
{
    T* p = parent->findChild<T*>(name);
    EXPECT_NE(p, nullptr) << name.toStdString();
    return p;
}

} // namespace wintest
