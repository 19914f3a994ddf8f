// Tests of the screen's Qt window: clicks, keys and wheel notches arrive in the event queue as
// host codes, closing asks like Escape, and a wait runs the window's events; the window fits a
// small screen with its frame, shows the canvas 1:1 (scrolled where it must, following the
// innermost sheet) and is the canvas itself where the screen holds it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/kovcp.h"
#include "platform/kovpalette.h"
#include "platform/kovscript.h"
#include "platform/kovtextrule.h"
#include "screen/gui/kovscreenwindow.h"
#include "screen/kovedit.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "screen/kovscreenimage.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "test_support/typedchars.h"
#include "test_support/xvfb.h"

namespace {

class ScreenWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Kov_Screen_Window_Install();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Ui_Reset();
        Kov_Ui_Sheets_Reset();
    }
    void TearDown() override
    {
        Kov_Ui_Sheets_Reset();
        Kov_Set_Ui_Mode(-1);
    }
};

} // namespace

TEST_F(ScreenWindow, ClickArrivesInTheQueueAtItsPoint)
{
    KovScreenWindow w;
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    ASSERT_GE(Kov_Ui_Pending(), 2);
    int kind;
    while ((kind = Get_Mouse_Event()) == KOV_EV_MOVE) {}
    EXPECT_EQ(kind, KOV_EV_PRESS);
    EXPECT_EQ(M_XPOS, 100);
    EXPECT_EQ(M_YPOS, 50);
    EXPECT_EQ(M_LEFT, 1);
    EXPECT_EQ(Get_Mouse_Event(), KOV_EV_RELEASE);
    EXPECT_EQ(M_LEFT, 0);
    QTest::mouseClick(&w, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
    while (Get_Mouse_Event() != KOV_EV_PRESS) {}
    EXPECT_EQ(M_RIGHT, 1);
    EXPECT_EQ(getkeymask(), 1);
}

TEST_F(ScreenWindow, KeysArriveAsHostCodes)
{
    KovScreenWindow w;
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClick(&w, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ä"));
    QApplication::sendEvent(&w, &umlaut);
    EXPECT_EQ(getkey(), 315);
    EXPECT_EQ(getkey(), 373);
    EXPECT_EQ(getkey(), 13);
    EXPECT_EQ(getkey(), 3);
    EXPECT_EQ(getkey(), 0x84);
    EXPECT_EQ(hitkey(), -1);
}

// A typed character that code page 850 lacks reaches no sheet as another
// one: no key is queued and the user is told which character was refused.
// A character the code page holds is taken as its byte.
TEST_F(ScreenWindow, ACharacterOutsideTheCodePageIsRefusedWithAMessage)
{
    KovScreenWindow w;
    Kov_Script_Reset();
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("€"));
    QApplication::sendEvent(&w, &euro);
    QApplication::processEvents();
    EXPECT_EQ(hitkey(), -1);
    const std::string log = Kov_Script_Log_Text();
    EXPECT_NE(log.find("Set_Message_Title Eingabe nicht \x81"
                       "bernommen"),
              std::string::npos)
        << log;
    // Named by its code alone: the screen cannot draw it, and its English name is no word of the window.
    EXPECT_NE(log.find("Fill_Message Das Zeichen U+20AC in der Eingabe gibt es im Zeichensatz der "
                       "Ausgabeliste (Codepage 850) nicht; es wird nicht \x81"
                       "bernommen."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Draw_Message"), std::string::npos) << log;
    Kov_Script_Reset();
    QKeyEvent squared(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("²"));
    QApplication::sendEvent(&w, &squared);
    QApplication::processEvents();
    EXPECT_EQ(getkey(), 0xFD);
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("Fill_Message"), std::string::npos);
}

// The keys of the screen follow the one rule of a typed text, the window's:
// a character it refuses reaches no sheet, and the user is told with the
// window's message, the field named as the open sheet names it; one it keeps
// is taken as its byte of code page 850.
TEST_F(ScreenWindow, TypedCharactersFollowTheWindowsRule)
{
    KovScreenWindow w;
    const QString field = QStringLiteral("im Namen des Anwendungsdokuments");
    Kov_Text_Set_Typed_Field(field);
    for (const kovtest::TypedChar& c : kovtest::Typed_Chars()) {
        SCOPED_TRACE(c.code);
        const QString text = QString::fromUtf8(c.utf8);
        // Keys that send a control character have codes of their own (Tab,
        // Escape); the rest are passed over: no character to refuse.
        if (c.code < 0xA0 && c.fault == KOV_TEXT_UNSEEN) {
            EXPECT_EQ(Kov_Key_Code(Qt::Key_unknown, Qt::NoModifier, text), -1);
            continue;
        }
        Kov_Script_Reset();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(&w, &typed);
        QApplication::processEvents();
        const std::string log = Kov_Script_Log_Text();
        if (c.fault == KOV_TEXT_KEPT) {
            EXPECT_EQ(getkey(), Kov_Cp_Byte_Of(KOV_CP850, c.code));
            EXPECT_EQ(log.find("Fill_Message"), std::string::npos) << log;
            continue;
        }
        EXPECT_EQ(hitkey(), -1);
        const std::string message = Kov_Text_Refusal(text, field, true).toStdString();
        EXPECT_NE(message.find(" im Namen des Anwendungsdokuments " + kovtest::Typed_Char_Reason(c.fault)),
                  std::string::npos)
            << message;
        bool told = false;
        for (int i = 0; i < Kov_Script_Log_Count(); ++i)
            told = told || Kov_Script_Log_Line(i) == "Fill_Message " + Kov_Utf8_To_Cp(KOV_CP850, message);
        EXPECT_TRUE(told) << log;
    }
    Kov_Text_Set_Typed_Field(QString());
}

namespace {

// The text an input method commits to the window (a dead key's or a compose
// sequence's letter, a word chosen in an input method's list), with a
// pre-edit text shown meanwhile, as the desktop sends it.
void commit(QWidget* w, const QString& text, const QString& preedit = QString())
{
    QInputMethodEvent shown(preedit, {});
    if (!preedit.isEmpty()) QApplication::sendEvent(w, &shown);
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

// The keys queued, in order.
std::string queued_keys()
{
    std::string keys;
    while (hitkey() != -1) keys += char(getkey());
    return keys;
}

} // namespace

// The window takes the desktop's composed text: it asks for the input
// method, and a text committed is queued as the keys of its characters in
// code page 850 where the one rule keeps each; where it refuses one, no key
// of the text is queued and the message names every character refused. A
// text still being composed (pre-edit) is no input.
TEST_F(ScreenWindow, AnInputMethodsTextIsTakenByTheOneRule)
{
    KovScreenWindow w;
    EXPECT_TRUE(w.testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodQueryEvent asked(Qt::ImEnabled);
    QApplication::sendEvent(&w, &asked);
    EXPECT_TRUE(asked.value(Qt::ImEnabled).toBool());
    const struct {
        const char* committed;
        const char* preedit;
        const char* keys;    // code page 850; null: refused
        const char* refused; // the message (code page 850)
    } cases[] = {
        {"\xC3\xA9", "\xC2\xB4", "\x82", nullptr},      // é, after a dead acute shown
        {"Li\xC3\xA8ge", nullptr, "Li\x8Age", nullptr}, // Liège, a word at once
        {"", "\xC2\xB4", "", nullptr},                  // only shown, still being composed
        {"\xE2\x82\xAC", nullptr, nullptr,
         "Das Zeichen U+20AC in der Eingabe gibt es im Zeichensatz der "
         "Ausgabeliste (Codepage 850) nicht; es wird nicht \x81"
         "bernommen."},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xC3\xAA", nullptr, nullptr,
         "Das Zeichen U+20AC in der Eingabe gibt es im Zeichensatz der Ausgabeliste (Codepage 850) nicht; es wird "
         "nicht \x81"
         "bernommen. Das Zeichen \"\x88\" (U+00EA) in der Eingabe st\x81nde in der Ausgabeliste als anderes Zeichen "
         "(die Liste schreibt mit seinem Code ein Symbol); es wird nicht \x81"
         "bernommen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.committed);
        Kov_Script_Reset();
        commit(&w, QString::fromUtf8(c.committed), c.preedit ? QString::fromUtf8(c.preedit) : QString());
        const std::string log = Kov_Script_Log_Text();
        if (c.keys) {
            EXPECT_EQ(queued_keys(), c.keys);
            EXPECT_EQ(log.find("Fill_Message"), std::string::npos) << log;
            continue;
        }
        EXPECT_EQ(queued_keys(), "");
        EXPECT_NE(log.find(std::string("Fill_Message ") + c.refused + "\n"), std::string::npos) << log;
        EXPECT_NE(log.find("Set_Message_Title Eingabe nicht \x81"
                           "bernommen"),
                  std::string::npos)
            << log;
    }
    // NUL, which Ctrl+Space may send, is no character either.
    Kov_Script_Reset();
    commit(&w, QString(QChar(0)));
    QKeyEvent nul(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QString(QChar(0)));
    QApplication::sendEvent(&w, &nul);
    QApplication::processEvents();
    EXPECT_EQ(queued_keys(), "");
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("Fill_Message"), std::string::npos);
    // Every character of the table, committed alone, is judged as the key
    // that types it: kept as its byte, or refused with the window's message.
    const QString field = QStringLiteral("im Namen des Anwendungsdokuments");
    Kov_Text_Set_Typed_Field(field);
    for (const kovtest::TypedChar& c : kovtest::Typed_Chars()) {
        SCOPED_TRACE(c.code);
        Kov_Script_Reset();
        const QString text = QString::fromUtf8(c.utf8);
        commit(&w, text);
        const std::string log = Kov_Script_Log_Text();
        if (c.fault == KOV_TEXT_KEPT) {
            EXPECT_EQ(queued_keys(), std::string(1, char(Kov_Cp_Byte_Of(KOV_CP850, c.code))));
            continue;
        }
        EXPECT_EQ(queued_keys(), "");
        // A control character, which a key sends without a code of its own, is passed over as the key's.
        if (c.code < 0xA0) {
            EXPECT_EQ(log.find("Fill_Message"), std::string::npos) << log;
            continue;
        }
        const std::string message = Kov_Utf8_To_Cp(KOV_CP850, Kov_Text_Refusal(text, field, true).toStdString());
        EXPECT_NE(log.find("Fill_Message " + message + "\n"), std::string::npos) << log;
    }
    Kov_Text_Set_Typed_Field(QString());
}

// While an edit box of the sheets is open, the window tells an input method
// where its text cursor stands (for the method's list of words), in the
// window's units; elsewhere the window's own answer.
TEST_F(ScreenWindow, AnInputMethodIsToldWhereTheEditBoxsCursorStands)
{
    KovScreenWindow* w = KovScreenWindow::instance();
    static QRect seen;
    seen = QRect();
    Kov_Ui_Set_Idle_Hook([](const char*) {
        QInputMethodQueryEvent asked(Qt::ImCursorRectangle);
        QApplication::sendEvent(KovScreenWindow::instance(), &asked);
        seen = asked.value(Qt::ImCursorRectangle).toRect();
        Kov_Ui_Push_Key(KOV_KEY_ESCAPE);
    });
    char text[16] = "Abc";
    // The box at (100, 50): its text from x 108, three characters of 8
    // pixels, the cursor after them from 11 above the base line (y 64) to 3
    // below it.
    Short_Edit_Text(100, 50, text, 10, 0);
    Kov_Ui_Set_Idle_Hook(nullptr);
    const QPoint view = w->canvasView().topLeft();
    EXPECT_EQ(seen, QRect(QPoint(132, 53) - view, QSize(1, 15)));
    QInputMethodQueryEvent asked(Qt::ImCursorRectangle);
    QApplication::sendEvent(w, &asked);
    EXPECT_NE(asked.value(Qt::ImCursorRectangle).toRect(), seen);
}

TEST_F(ScreenWindow, OneWheelNotchUpGivesPlusOne)
{
    KovScreenWindow w;
    QWheelEvent up(QPointF(30, 40), QPointF(w.mapToGlobal(QPoint(30, 40))), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &up);
    QWheelEvent half(QPointF(30, 40), QPointF(w.mapToGlobal(QPoint(30, 40))), QPoint(), QPoint(0, -60), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &half);
    EXPECT_EQ(Kov_Ui_Pending(), 1); // half a notch waits for the other half
    QApplication::sendEvent(&w, &half);
    EXPECT_EQ(Get_Mouse_Event(), KOV_EV_WHEEL);
    EXPECT_EQ(M_SCROLL, 1);
    EXPECT_EQ(M_XPOS, 30);
    EXPECT_EQ(Get_Mouse_Event(), KOV_EV_WHEEL);
    EXPECT_EQ(M_SCROLL, -1);
}

TEST_F(ScreenWindow, ClosingTheWindowAsksLikeEscape)
{
    KovScreenWindow w;
    EXPECT_FALSE(w.close());
    EXPECT_EQ(getkey(), 27);
}

TEST(ScreenKeys, TranslationTable)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int code;
    } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, "", 315},
        {Qt::Key_F10, Qt::NoModifier, "", 324},
        {Qt::Key_Home, Qt::NoModifier, "", 327},
        {Qt::Key_Up, Qt::NoModifier, "", 328},
        {Qt::Key_PageUp, Qt::NoModifier, "", 329},
        {Qt::Key_Left, Qt::NoModifier, "", 331},
        {Qt::Key_Right, Qt::NoModifier, "", 333},
        {Qt::Key_End, Qt::NoModifier, "", 335},
        {Qt::Key_Down, Qt::NoModifier, "", 336},
        {Qt::Key_PageDown, Qt::NoModifier, "", 337},
        {Qt::Key_Delete, Qt::NoModifier, "", 339},
        {Qt::Key_End, Qt::ControlModifier, "", 373},
        {Qt::Key_Home, Qt::ControlModifier, "", 375},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},
        {Qt::Key_A, Qt::ControlModifier, "\x01", 1},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 3},
        {Qt::Key_V, Qt::ControlModifier, "\x16", 22},
        {Qt::Key_X, Qt::ControlModifier, "\x18", 24},
        {Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_Space, Qt::NoModifier, " ", ' '},
        {Qt::Key_Shift, Qt::ShiftModifier, "", -1},
        {Qt::Key_unknown, Qt::NoModifier, "\xC3\x9F", 0xE1},   // ß
        {Qt::Key_unknown, Qt::NoModifier, "\xE2\x82\xAC", -1}, // the euro sign has no byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kov_Key_Code(c.key, c.mods, QString::fromUtf8(c.text)), c.code) << c.key << " " << c.text;
    EXPECT_EQ(Kov_Modifier_Bits(Qt::ShiftModifier), 1);
    EXPECT_EQ(Kov_Modifier_Bits(Qt::ControlModifier | Qt::AltModifier), 6);
}

TEST_F(ScreenWindow, WaitRunsTheWindowsEventsUntilInputOrTime)
{
    KovScreenWindow* w = KovScreenWindow::instance();
    QTimer::singleShot(20, w, [w] { QTest::keyClick(w, Qt::Key_F1); });
    EXPECT_EQ(w->waitForInput(5000), 1);
    EXPECT_EQ(getkey(), 315);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(w->waitForInput(60), 0);
    EXPECT_GE(t.elapsed(), 55);
    EXPECT_EQ(w->waitForInput(0), 0);
}

namespace {

// Counts the events of one kind that reach the objects of the program's thread.
class EventCount : public QObject {
public:
    explicit EventCount(QEvent::Type type) : type_(type) { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == type_) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

} // namespace

// An idle sheet waits again and again: a canvas painted as it is is not
// painted anew; one drawn into is, before the wait.
TEST_F(ScreenWindow, AWaitPaintsTheCanvasOnlyWhenItWasDrawnInto)
{
    KovScreenWindow* w = KovScreenWindow::instance();
    w->show();
    // The paints of the window just shown come when the system gets to them,
    // later on a loaded machine: waited out until a wait passes without one.
    // A wait that painted every time would end this after 5 s, and fail below.
    for (int i = 0; i < 250; ++i) {
        EventCount settling(QEvent::Paint);
        w->waitForInput(20);
        if (i >= 2 && settling.count == 0) break;
    }
    // Ten idle waits: a wait that painted the unchanged canvas would paint ten
    // times; one late paint of the system's own (a loaded machine) is no
    // paint of the waits.
    EventCount paints(QEvent::Paint);
    for (int i = 0; i < 10; ++i) w->waitForInput(10);
    w->waitForInput(0);
    EXPECT_LE(paints.count, 1);
    paints.count = 0;
    pxFgc(14);
    pxDot(5, 5);
    w->waitForInput(0);
    EXPECT_GE(paints.count, 1);
    w->hide();
}

// A wait ends at once when another thread pushes an event, and sleeps until
// then: no timer looks at the queue meanwhile.
TEST_F(ScreenWindow, AWaitSleepsUntilAnotherThreadPushes)
{
    KovScreenWindow* w = KovScreenWindow::instance();
    w->waitForInput(0);
    EventCount timers(QEvent::Timer);
    QElapsedTimer t;
    t.start();
    std::thread pusher([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Kov_Ui_Push_Key(13);
    });
    const int got = w->waitForInput(20000);
    const qint64 waited = t.elapsed();
    pusher.join();
    EXPECT_EQ(got, 1);
    EXPECT_GE(waited, 350);
    EXPECT_LT(waited, 10000);
    EXPECT_LE(timers.count, 3);
    EXPECT_EQ(getkey(), 13);
}

namespace {

std::atomic<int> g_between_calls{0};
void count_between() { ++g_between_calls; }

} // namespace

// A sheet's function between events runs every 100 ms while the sheet waits;
// one that runs only when woken lets the idle sheet sleep, and runs at once
// when another thread wakes the wait (a watcher's news), without a user's
// event. Runs on the virtual display of the test below, which names it in its
// environment.
TEST_F(ScreenWindow, OnADisplayAnIdleSheetRunsItsFunctionBetweenEventsOnlyWhenWoken)
{
    if (!std::getenv("KOV_TEST_IDLE_SHEET") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on a virtual display, started by "
                        "ScreenWindowOnADisplay.AnIdleSheetRunsItsFunctionBetweenEventsOnlyWhenWoken";
    const struct {
        int period;
        int least, most; // calls while the sheet waits 600 ms idle
    } cases[] = {{KOV_CALL_ALLWAYS_EVERY, 4, 8}, {0, 1, 1}};
    Kov_Set_Ui_Mode(KOV_UI_INTERACTIVE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        Kov_Ui_Sheets_Reset();
        Define_Prop_Sheet(100, 100, 400, 300, 1, 0, "Warten", 20, 1);
        Add_Single_Button_to_PS(300, 260, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Set_Windows_Break_Button(2);
        Define_Call_Allways_Function(count_between);
        Activate_Call_Allways_Function(1);
        Set_Call_Allways_Period(c.period);
        Activate_Prop_Sheet();
        g_between_calls = 0;
        int idle = -1, woken = -1;
        qint64 woken_after = -1;
        std::thread waker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            idle = g_between_calls;
            QElapsedTimer t;
            t.start();
            Kov_Ui_Push_Idle(0);
            while (g_between_calls == idle && t.elapsed() < 5000)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            woken_after = t.elapsed();
            woken = g_between_calls;
            Kov_Ui_Push_Key(KOV_KEY_ESCAPE);
        });
        EXPECT_EQ(Edit_Prop_Sheet(), 2);
        waker.join();
        EXPECT_GE(idle, c.least);
        EXPECT_LE(idle, c.most);
        EXPECT_GT(woken, idle);
        EXPECT_LT(woken_after, 1000);
        Undefine_Prop_Sheet();
    }
}

TEST(ScreenWindowOnADisplay, AnIdleSheetRunsItsFunctionBetweenEventsOnlyWhenWoken)
{
    kovtest::Expect_Own_Test_Passes_On_A_Display(
        "ScreenWindow.OnADisplayAnIdleSheetRunsItsFunctionBetweenEventsOnlyWhenWoken", "KOV_TEST_IDLE_SHEET");
}

namespace {

// The width of a scroll bar in the tests' style.
int bar_width(const QWidget& w) { return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w); }

QScrollBar* bar(const QWidget& w, Qt::Orientation o)
{
    for (QScrollBar* b : w.findChildren<QScrollBar*>())
        if (b->orientation() == o) return b;
    return nullptr;
}

// A canvas in which every pixel has a colour of its own (red the low bits of
// x, green those of y, blue the high bits of both): a picture shown a pixel
// off is another picture.
void draw_pattern()
{
    for (int y = 0; y < NPIXEL_Y; ++y)
        for (int x = 0; x < NPIXEL_X; ++x) {
            pxFgc(Nearest_RGB_Color(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 4));
            pxDot(x, y);
        }
}

// The window's picture, as the window system gets it.
QImage picture(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A mouse event of the window system at a point of the window (QTest takes
// the point (0, 0) for the window's middle).
void mouse(QWidget& w, QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The canvas pixel of the next event of that kind in the queue ((-1, -1):
// none), the events before it passed over.
QPoint next_at(int kind)
{
    while (Kov_Ui_Pending() > 0)
        if (Get_Mouse_Event() == kind) return QPoint(M_XPOS, M_YPOS);
    return QPoint(-1, -1);
}

} // namespace

// The window with its frame fits the screen's free area: the canvas whole
// where it fits, else the part that does, with a scroll bar for what is
// left, and a second one where the first takes the room the canvas needed.
// (The frame of a window manager such as openbox: 1 pixel borders and a title
// bar of 19 pixels; 1366 x 768 the laptop, 1366 x 741 the same under a panel
// of 27 pixels with a title bar of 37.)
TEST_F(ScreenWindow, FitsTheFreeAreaWithItsFrame)
{
    KovScreenWindow probe;
    const int b = bar_width(probe);
    struct Case {
        const char* what;
        QRect area;
        QMargins frame;
        QSize canvas, window, view;
        bool hbar, vbar;
    } cases[] = {
        {"laptop", {0, 0, 1366, 768}, {1, 20, 1, 1}, {1024, 768}, {1024 + b, 747}, {1024, 747}, false, true},
        {"laptop, panel", {0, 27, 1366, 741}, {0, 37, 0, 0}, {1024, 768}, {1024 + b, 704}, {1024, 704}, false, true},
        {"large", {0, 0, 1920, 1080}, {1, 20, 1, 1}, {1024, 768}, {1024, 768}, {1024, 768}, false, false},
        {"just", {0, 0, 1026, 789}, {1, 20, 1, 1}, {1024, 768}, {1024, 768}, {1024, 768}, false, false},
        {"no frame", {0, 0, 1024, 768}, {0, 0, 0, 0}, {1024, 768}, {1024, 768}, {1024, 768}, false, false},
        {"one row short", {0, 0, 1024, 767}, {0, 0, 0, 0}, {1024, 768}, {1024, 767}, {1024 - b, 767 - b}, true, true},
        {"narrow", {0, 0, 1030, 700}, {0, 0, 0, 0}, {1024, 768}, {1030, 700}, {1030 - b, 700 - b}, true, true},
        {"small", {0, 0, 800, 600}, {4, 30, 4, 4}, {1024, 768}, {792, 566}, {792 - b, 566 - b}, true, true},
        {"tiny", {0, 0, 150, 100}, {0, 0, 0, 0}, {1024, 768}, {200 + b, 200 + b}, {200, 200}, true, true},
        {"other canvas", {0, 0, 1366, 768}, {1, 20, 1, 1}, {1280, 800}, {1280 + b, 747}, {1280, 747}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::ScopedEnv env("KOV_SCREEN",
                               (std::to_string(c.canvas.width()) + "x" + std::to_string(c.canvas.height())).c_str());
        Kov_Ui_Reset();
        KovScreenWindow w;
        w.fitTo(c.area, c.frame);
        EXPECT_EQ(w.size(), c.window);
        EXPECT_EQ(w.canvasView().size(), c.view);
        EXPECT_EQ(bar(w, Qt::Horizontal)->isVisibleTo(&w), c.hbar);
        EXPECT_EQ(bar(w, Qt::Vertical)->isVisibleTo(&w), c.vbar);
        // The scroll bars reach every canvas pixel.
        EXPECT_EQ(bar(w, Qt::Horizontal)->maximum(), c.canvas.width() - c.view.width());
        EXPECT_EQ(bar(w, Qt::Vertical)->maximum(), c.canvas.height() - c.view.height());
    }
    Kov_Ui_Reset();
}

// Scrolled, the window shows the canvas 1:1 from the scroll position on, and
// a click, a move and a wheel notch arrive at the canvas pixel that the
// window shows under the pointer; the first and the last pixel of the canvas
// are both within reach. The corner between two scroll bars is no canvas.
TEST_F(ScreenWindow, AClickLandsOnTheCanvasPixelUnderThePointer)
{
    draw_pattern();
    const QImage canvas = Kov_Screen_Image().convertToFormat(QImage::Format_RGB32);
    KovScreenWindow w;
    const int b = bar_width(w);
    // 1366 x 768 less a frame of 1, 20, 1, 1: 747 of the 768 rows, 21 to scroll.
    w.fitTo(QRect(0, 0, 1366, 768), QMargins(1, 20, 1, 1));
    ASSERT_EQ(w.canvasView().size(), QSize(1024, 747));
    struct Case {
        int scroll;   // rows scrolled
        QPoint at;    // in the window
        QPoint pixel; // of the canvas
    } cases[] = {
        {0, {0, 0}, {0, 0}},         {0, {100, 50}, {100, 50}},
        {21, {100, 50}, {100, 71}},  {21, {1023, 746}, {1023, 767}},
        {7, {512, 400}, {512, 407}}, {0, {1023, 746}, {1023, 746}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scroll) + ": " + std::to_string(c.at.x()) + " " + std::to_string(c.at.y()));
        bar(w, Qt::Vertical)->setValue(c.scroll);
        EXPECT_EQ(w.canvasView().topLeft(), QPoint(0, c.scroll));
        const QImage shown = picture(w);
        EXPECT_EQ(shown.pixel(c.at), canvas.pixel(c.pixel));
        Kov_Ui_Events_Reset();
        mouse(w, QEvent::MouseMove, c.at);
        mouse(w, QEvent::MouseButtonPress, c.at);
        mouse(w, QEvent::MouseButtonRelease, c.at);
        EXPECT_EQ(next_at(KOV_EV_MOVE), c.pixel);
        EXPECT_EQ(next_at(KOV_EV_PRESS), c.pixel);
        EXPECT_EQ(next_at(KOV_EV_RELEASE), c.pixel);
        Kov_Ui_Events_Reset();
        QWheelEvent notch(QPointF(c.at), QPointF(w.mapToGlobal(c.at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &notch);
        EXPECT_EQ(next_at(KOV_EV_WHEEL), c.pixel);
    }

    // Both bars: 800 x 600 without a frame shows 786 x 586; the corner
    // between the bars takes no click.
    w.fitTo(QRect(0, 0, 800, 600), QMargins());
    ASSERT_EQ(w.canvasView().size(), QSize(800 - b, 600 - b));
    bar(w, Qt::Horizontal)->setValue(bar(w, Qt::Horizontal)->maximum());
    bar(w, Qt::Vertical)->setValue(bar(w, Qt::Vertical)->maximum());
    Kov_Ui_Events_Reset();
    mouse(w, QEvent::MouseButtonPress, QPoint(800 - b / 2, 600 - b / 2));
    EXPECT_EQ(next_at(KOV_EV_PRESS), QPoint(-1, -1));
    mouse(w, QEvent::MouseButtonPress, QPoint(800 - b - 1, 600 - b - 1));
    EXPECT_EQ(next_at(KOV_EV_PRESS), QPoint(1023, 767));
    // What the window shows is the canvas's lower right part, 1:1.
    EXPECT_EQ(picture(w).copy(0, 0, 800 - b, 600 - b), canvas.copy(1024 - 800 + b, 768 - 600 + b, 800 - b, 600 - b));
}

// Where the screen holds the canvas and the frame, the window is the canvas:
// its picture is the canvas's, byte for byte, as without a fit.
TEST_F(ScreenWindow, AtAScreenThatHoldsTheCanvasThePictureIsTheCanvas)
{
    draw_pattern();
    const QImage canvas = Kov_Screen_Image().convertToFormat(QImage::Format_RGB32);
    for (const QRect& area : {QRect(0, 0, 1920, 1080), QRect(0, 0, 1280, 1024), QRect(-1024, 0, 1026, 789)}) {
        KovScreenWindow w;
        w.fitTo(area, QMargins(1, 20, 1, 1));
        EXPECT_EQ(w.size(), QSize(1024, 768));
        EXPECT_TRUE(w.findChildren<QScrollBar*>().size() == 2 && !bar(w, Qt::Vertical)->isVisibleTo(&w) &&
                    !bar(w, Qt::Horizontal)->isVisibleTo(&w));
        const QImage shown = picture(w);
        ASSERT_EQ(shown.size(), canvas.size());
        EXPECT_TRUE(shown == canvas);
    }
    KovScreenWindow unfitted;
    EXPECT_TRUE(picture(unfitted) == canvas);
}

// Where the window shows a part of the canvas, the innermost sheet is in
// view: whole where it fits, else its lower edge with the buttons. A sheet
// the user has scrolled stays where the user put it until another sheet
// comes or goes.
TEST_F(ScreenWindow, TheInnermostSheetStaysInView)
{
    KovScreenWindow w;
    // 747 of 768 rows shown; without a sheet the middle: rows 10 to 756.
    w.fitTo(QRect(0, 0, 1366, 768), QMargins(1, 20, 1, 1));
    EXPECT_EQ(w.canvasView(), QRect(0, 10, 1024, 747));
    QScrollBar* rows = bar(w, Qt::Vertical);

    Define_Prop_Sheet(100, 0, 923, 767, 1, 0, "Ganze H\x94he", 20, 1);
    Add_Single_Button_to_PS(823, 737, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(Kov_Ui_Sheet_Rect(1, &x1, &y1, &x2, &y2), 1);
    const QRect ok(QPoint(x1, y1), QPoint(x2, y2));
    w.keepSheetInView();
    EXPECT_EQ(w.canvasView(), QRect(0, 21, 1024, 747));
    EXPECT_TRUE(w.canvasView().contains(ok)) << x1 << " " << y1 << " " << x2 << " " << y2;

    // Scrolled up to the title by the user, it stays there.
    rows->setValue(0);
    w.keepSheetInView();
    EXPECT_EQ(w.canvasView().y(), 0);

    // A sheet over it, high up, is shown whole with as little scrolling as
    // may be; a low one too.
    rows->setValue(21);
    Define_Prop_Sheet(300, 5, 700, 300, 1, 0, "Oben", 20, 1);
    w.keepSheetInView();
    EXPECT_EQ(w.canvasView().y(), 5);
    Undefine_Prop_Sheet();
    Define_Prop_Sheet(300, 600, 700, 760, 1, 0, "Unten", 20, 1);
    w.keepSheetInView();
    EXPECT_EQ(w.canvasView().y(), 760 - 747 + 1);
    Undefine_Prop_Sheet();

    // Back at the whole sheet: its buttons again.
    rows->setValue(0);
    w.keepSheetInView();
    EXPECT_EQ(w.canvasView().y(), 21);
    Undefine_Prop_Sheet();
}

// A window framed after it was fitted (a window manager that frames late, or
// frames anew) fits again with the frame it got and is put inside the free
// area, its frame too; a window the user moves afterwards stays where the
// user put it.
TEST_F(ScreenWindow, AWindowFramedLaterFitsAgainInsideTheArea)
{
    const QRect area(0, 0, 1100, 700);
    KovScreenWindow w;
    // Fitted for no frame: 1038 x 700 (a vertical bar of 14 pixels beside
    // 1024 x 700 of the canvas).
    w.fitTo(area, QMargins());
    EXPECT_EQ(w.size(), QSize(1024 + bar_width(w), 700));
    w.move(200, 100);
    w.show();
    QApplication::processEvents();
    // The test platform frames every window.
    const QRect g = w.geometry(), f = w.frameGeometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    ASSERT_FALSE(m.isNull());
    w.settle();
    QApplication::processEvents();
    const int room_h = 700 - m.top() - m.bottom();
    EXPECT_EQ(w.size(), QSize(1024 + bar_width(w), room_h));
    EXPECT_EQ(w.canvasView(), QRect(0, w.canvasView().y(), 1024, room_h));
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.frameGeometry().x() << " " << w.frameGeometry().y();
    // Moved right only as far as needed, and to the top.
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(1100 - w.frameGeometry().width(), 0));

    // Seen inside at the next look, it is placed; moved by the user now, it
    // stays.
    w.settle();
    w.move(-100, 50);
    QApplication::processEvents();
    const QRect put = w.frameGeometry();
    ASSERT_FALSE(area.contains(put));
    w.settle();
    QApplication::processEvents();
    EXPECT_EQ(w.frameGeometry(), put);
    w.hide();
}
