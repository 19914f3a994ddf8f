// NAD-Pflege's name of a new annex typed on a German keyboard through the X
// server, as a person types it: a dead key and a compose sequence give the
// letter the desktop composes, stored as its byte of code page 850 in the
// annex file; AltGr+E, the euro sign, is refused with its message and the
// rest of the name kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovfault.h"
#include "platform/kovscript.h"
#include "screen/gui/kovscreenwindow.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "sheets/maskstate.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "tools/nadpflege/gui/nadpflegewindow.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"
// Last: Xlib's names.
#include "test_support/x11/x11windows.h"
#include "test_support/x11/xinput.h"

#include <X11/keysym.h>

namespace {

// The time a step through the X server may take on a loaded machine.
const int X_WAIT_MS = 30000;

// The user's steps while the sheet runs in the program's event loop: each
// waits between the program's events until what it waits for holds, then
// acts. A step that waits in vain fails the test, and the user then closes
// every box and the sheet, so that the sheet returns.
class User : public QObject {
public:
    User()
    {
        QObject::connect(&tick_, &QTimer::timeout, this, [this] { step(); });
        tick_.start(10);
        since_.start();
    }
    // What the user sees, said when a step waits in vain.
    std::function<std::string()> describe;
    void then(const std::string& what, std::function<bool()> ready, std::function<void()> act)
    {
        steps_.push_back({what, std::move(ready), std::move(act)});
    }

private:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void step()
    {
        if (given_up_) {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
            Kov_Ui_Push_Close();
            return;
        }
        // After the last step the sheet has closed, and the user with it.
        if (steps_.empty() || !steps_.front().ready()) {
            if (since_.elapsed() < X_WAIT_MS) return;
            ADD_FAILURE() << "waited in vain: " << (steps_.empty() ? "the sheet closed" : steps_.front().what)
                          << " (sheets open: " << Mask_Depth() << "; " << (describe ? describe() : std::string())
                          << ")";
            given_up_ = true;
            return;
        }
        const Step s = steps_.front();
        steps_.pop_front();
        s.act();
        since_.restart();
    }
    std::deque<Step> steps_;
    QTimer tick_;
    QElapsedTimer since_;
    bool given_up_ = false;
};

class TypedName : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!std::getenv("KOV_TEST_TYPED_NAME") || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs on a virtual display with a German keyboard, started by "
                            "TypedNameOnADisplay.DeadKeysComposeAndAltGrInTheNewAnnexsName";
        pflegetest::start_script();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        std::filesystem::create_directories(env.nads());
        ASSERT_TRUE(x.ok()) << "no XTest on the display";
        Nad_Pflege_Install_Window(); // as the program's main does
    }
    void TearDown() override
    {
        if (!IsSkipped()) pflegetest::end_script();
    }

    // The screen's window shown and active, the keyboard's keys going to it: for the window
    // manager and for Qt, with no box over it. (Qt's active widget is not asked: a window
    // hidden and shown again while it kept Qt's focus is not told so again.)
    bool window_active()
    {
        KovScreenWindow* w = KovScreenWindow::instance();
        return w->isVisible() && QGuiApplication::focusWindow() == w->windowHandle() &&
               kovtest::X_Active_Window(x.x()) == Window(w->winId()) && !QApplication::activeModalWidget();
    }
    // The window framed by the window manager, with its title bar, and placed: where Qt has it,
    // the X server has it too, three looks in a row (a click is aimed by Qt's place).
    bool placed()
    {
        KovScreenWindow* w = KovScreenWindow::instance();
        const QRect outer = w->frameGeometry(), inner = w->geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        int at_x = 0, at_y = 0;
        Window child = 0;
        const bool same =
            w->isVisible() && frame.top() > 0 && w->placedWith(frame) &&
            XTranslateCoordinates(x.x(), Window(w->winId()), DefaultRootWindow(x.x()), 0, 0, &at_x, &at_y, &child) &&
            w->mapToGlobal(QPoint(0, 0)) == QPoint(at_x, at_y);
        still_ = same ? still_ + 1 : 0;
        return still_ >= 3;
    }
    // The window made the active one as a user makes it, where the window manager has not: a
    // click on its title bar.
    void activate()
    {
        if (window_active()) return;
        KovScreenWindow* w = KovScreenWindow::instance();
        const QRect frame = w->frameGeometry(), inside = w->geometry();
        x.click(frame.center().x(), (frame.top() + inside.top()) / 2);
    }
    // A click through the X server into the middle of the innermost sheet's element.
    void click_id(int id)
    {
        int x1, y1, x2, y2;
        ASSERT_EQ(Kov_Ui_Sheet_Rect(id, &x1, &y1, &x2, &y2), 1) << "no element " << id;
        KovScreenWindow* w = KovScreenWindow::instance();
        ASSERT_EQ(w->canvasFactor(), 1);
        const QPoint at = w->mapToGlobal(QPoint((x1 + x2) / 2, (y1 + y2) / 2) - w->canvasView().topLeft());
        x.click(at.x(), at.y());
    }

    // The user of one case: "Neu" clicked, the name typed by keys(), Return, and the sheet
    // closed once the name sheet has gone.
    // What the user sees, for a step that waited in vain.
    std::string state()
    {
        KovScreenWindow* w = KovScreenWindow::instance();
        return std::string("the window ") + (w->isVisible() ? "shown" : "hidden") + ", active for Qt " +
               (QGuiApplication::focusWindow() == w->windowHandle() ? "yes" : "no") + ", for the window manager " +
               (kovtest::X_Active_Window(x.x()) == Window(w->winId()) ? "yes" : "no") + ", a box " +
               (QApplication::activeModalWidget() ? "open" : "none");
    }
    void type_new_name(User& user, const std::function<void()>& keys)
    {
        user.describe = [this] { return state(); };
        user.then(
            "the sheet shown and placed in its frame", [this] { return placed() && Mask_Depth() == 1; },
            [this] { activate(); });
        user.then(
            "the sheet active", [this] { return window_active(); }, [this] { click_id(NAD_PFLEGE_NEW); });
        user.then(
            "the name sheet of \"Neu\"", [this] { return window_active() && Mask_Depth() == 2; }, keys);
    }
    void close_after_the_name(User& user)
    {
        user.then(
            "the name typed", [] { return true; }, [this] { x.tap(XK_Return); });
        user.then(
            "the name sheet closed", [this] { return window_active() && Mask_Depth() == 1; },
            [this] { click_id(NAD_PFLEGE_CLOSE); });
    }
    // The name as the annex file 2.NAD holds it: between « and », code page 850.
    std::string stored_name()
    {
        const std::string bytes = kovtest::read_file(env.user_file(2));
        const size_t from = bytes.find('\xAE'), to = bytes.find('\xAF');
        if (from == std::string::npos || to == std::string::npos || to < from) return "(none in: " + bytes + ")";
        return bytes.substr(from + 1, to - from - 1);
    }

    nadtest::AnnexEnv env;
    kovtest::XInput x;
    int still_ = 0; // looks in a row that found the window placed
};

// "Café Liège Née" with the dead keys of a German keyboard (´ then e, Shift+´ for ` then e), and
// "Café" with the compose key (Multi_key, ', e): é and è are code page 850's bytes 0x82 and
// 0x8A in the annex file.
TEST_F(TypedName, ADeadKeyAndAComposeSequenceGiveTheComposedLetter)
{
    for (unsigned long sym : {XK_dead_acute, XK_dead_grave, XK_Multi_key, XK_apostrophe})
        ASSERT_TRUE(x.has_key(sym)) << "no key for keysym " << std::hex << sym << " on the display's keyboard";
    const struct {
        const char* what;
        std::function<void(kovtest::XInput&)> keys;
        const char* stored;
    } cases[] = {
        {"dead keys",
         [](kovtest::XInput& x) {
             x.type("Caf");
             x.tap(XK_dead_acute);
             x.type("e Li");
             x.chord({XK_Shift_L}, XK_dead_grave); // the key of ´ with Shift
             x.type("ege N");
             x.tap(XK_dead_acute);
             x.type("ee"); // the letter composed, then the same key again at once
         },
         "Caf\x82 Li\x8A"
         "ge N\x82"
         "e"},
        {"a compose sequence",
         [](kovtest::XInput& x) {
             x.type("Caf");
             x.tap(XK_Multi_key);
             x.chord({XK_Shift_L}, XK_apostrophe); // Shift+# on a German keyboard
             x.type("e");
         },
         "Caf\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        nadtest::Store_User(1, "Eins");
        Kov_Set_Ui_Mode(KOV_UI_INTERACTIVE);
        {
            User user;
            type_new_name(user, [this, &c] { c.keys(x); });
            close_after_the_name(user);
            EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
        }
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        EXPECT_EQ(stored_name(), c.stored);
    }
}

// AltGr+E gives the euro sign, which code page 850 lacks: the window says so, naming it, and
// the name keeps what was typed before it; after the message the name goes on.
TEST_F(TypedName, TheEuroSignIsRefusedWithItsMessage)
{
    ASSERT_TRUE(x.has_key(XK_ISO_Level3_Shift));
    nadtest::Store_User(1, "Eins");
    QString told;
    Kov_Set_Ui_Mode(KOV_UI_INTERACTIVE);
    {
        User user;
        type_new_name(user, [this] {
            x.type("Preis ");
            x.chord({XK_ISO_Level3_Shift}, XK_e);
        });
        user.then(
            "the message about the euro sign",
            [this] {
                const QWidget* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && QGuiApplication::focusWindow() == box->windowHandle() &&
                       kovtest::X_Active_Window(x.x()) == Window(box->winId());
            },
            [this, &told] {
                told = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text();
                x.tap(XK_Return);
            });
        user.then(
            "the message closed", [this] { return window_active(); }, [this] { x.type("Eur"); });
        close_after_the_name(user);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
    }
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    EXPECT_EQ(told.toStdString(), "Das Zeichen U+20AC im Namen des Anwendungsdokuments gibt es im Zeichensatz der "
                                  "Ausgabeliste (Codepage 850) nicht; es wird nicht übernommen.");
    EXPECT_EQ(stored_name(), "Preis Eur");
}

// The tests above on a virtual display of their own with a window manager, whose keyboard has
// the German layout and the Menu key as the compose key, as a user sets them.
TEST(TypedNameOnADisplay, DeadKeysComposeAndAltGrInTheNewAnnexsName)
{
    for (const char* tool : {"Xvfb", "openbox", "setxkbmap"})
        ASSERT_FALSE(kovtest::Find_On_Path(tool).empty()) << tool << " missing (scripts/setup.sh installs it)";
    kovtest::VirtualDisplay display;
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    const kovtest::WindowManager wm(display.name());
    ASSERT_TRUE(wm.running()) << "openbox does not manage the display";
    kovtest::ToolOptions layout;
    layout.timeout_ms = 30000;
    const kovtest::ToolRun set = kovtest::Run_Tool(
        {"setxkbmap", "-display", display.name(), "-layout", "de", "-option", "compose:menu"}, layout);
    ASSERT_EQ(set.exit_code, 0) << set.out << set.err;
    kovtest::ToolOptions o;
    o.unset = {"KOV_UI_MODE", "WAYLAND_DISPLAY", "QT_IM_MODULE", "XMODIFIERS"};
    o.set = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.name(), "KOV_TEST_TYPED_NAME=1",
             "ASAN_OPTIONS=detect_leaks=0"};
    o.timeout_ms = 200000;
    const kovtest::ToolRun r = kovtest::Run_Own_Test("TypedName.*", o);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 2 tests"), std::string::npos) << r.out;
}

} // namespace
