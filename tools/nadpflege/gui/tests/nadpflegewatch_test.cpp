// NAD-Pflege's sheet is told by the system when the user's folder changes,
// in the program's event loop: a new annex file and an annex saved into in
// place show in its list at the next moment between events, without the
// look it makes about once a second where nothing tells it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovfault.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "sheets/maskstate.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "test_support/xvfb.h"
#include "tools/nadpflege/gui/nadpflegewindow.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

namespace {

using pflegetest::click_id;
using pflegetest::listed;
using pflegetest::then;

class Watch : public ::testing::Test {
public:
    void SetUp() override
    {
        pflegetest::start_script();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        std::filesystem::create_directories(env.nads());
    }
    void TearDown() override { pflegetest::end_script(); }
    void store_user(int n, const char* name) { nadtest::Store_User(n, name); }
    nadtest::AnnexEnv env;
};

// Told, the sheet shows the change at once: the events the program's wait
// handles, then one moment between events.
TEST_F(Watch, TheListShowsAChangeItIsToldOfAtOnce)
{
    const struct {
        const char* what;
        std::function<void(Watch*)> change;
        std::vector<std::string> after;
    } cases[] = {
        {"a new annex", [](Watch* t) { t->store_user(2, "Zwei"); }, {"Eins", "Zwei"}},
        {"an annex saved into in place",
         [](Watch* t) {
             std::string bytes = kovtest::read_file(t->env.user_file(1));
             const size_t at = bytes.find("Eins");
             bytes.replace(at, 4, "Erst");
             std::FILE* f = std::fopen(t->env.user_file(1).c_str(), "r+b");
             ASSERT_NE(f, nullptr);
             std::fwrite(bytes.data(), 1, bytes.size(), f);
             std::fclose(f);
         },
         {"Erst"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins");
        Kov_Script_Reset();
        const std::vector<std::string> first = {"EC-Standardparameter", "Deutschland", "Eins"};
        std::vector<std::string> then_ = {"EC-Standardparameter", "Deutschland"};
        then_.insert(then_.end(), c.after.begin(), c.after.end());
        then([&] {
            EXPECT_EQ(listed(), first);
            c.change(this);
            // What the program's wait does between the sheet's looks.
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            Kov_Ui_Push_Idle(100);
        });
        then([&] { EXPECT_EQ(listed(), then_); });
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
    }
}

namespace {

// Counts the time-outs that end the program's waits (and any other timer of
// the program's thread but the test's own): each is a wake-up of the idle
// sheet.
class WakeUps : public QObject {
public:
    WakeUps() { QCoreApplication::instance()->installEventFilter(this); }
    ~WakeUps() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::atomic<int> count{0};

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Timer && !qobject_cast<QTimer*>(o)) ++count;
        return false;
    }
};

} // namespace

// The sheet shown in the program's window waits without waking while nothing
// happens, though it follows the folder: where the watcher tells of changes,
// its news wakes the wait, and the list shows the new annex at once. Runs on
// the virtual display of the test below, which names it in its environment.
TEST_F(Watch, AnIdleSheetOnADisplaySleepsUntilTheWatcherTellsOfAChange)
{
    if (!std::getenv("KOV_TEST_IDLE_SHEET") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP()
            << "runs on a virtual display, started by WatchOnADisplay.AnIdleSheetSleepsUntilTheWatcherTellsOfAChange";
    store_user(1, "Eins");
    Nad_Pflege_Install_Window(); // as the program's main does
    Kov_Set_Ui_Mode(KOV_UI_INTERACTIVE);
    ASSERT_EQ(Kov_Ui_Mode(), KOV_UI_INTERACTIVE);
    WakeUps wake_ups;
    int idle = -1;
    qint64 shown_after = -1;
    QElapsedTimer since_change;
    QTimer step;
    int phase = 0;
    const std::vector<std::string> both = {"EC-Standardparameter", "Deutschland", "Eins", "Zwei"};
    const auto close = [] {
        int x1, y1, x2, y2;
        if (Kov_Ui_Sheet_Rect(NAD_PFLEGE_CLOSE, &x1, &y1, &x2, &y2)) Kov_Ui_Push_Click((x1 + x2) / 2, (y1 + y2) / 2);
    };
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (phase == 0) { // the sheet stands: a second of idleness from now
            wake_ups.count = 0;
            step.start(1000);
            phase = 1;
        } else if (phase == 1) {
            idle = wake_ups.count;
            since_change.start();
            store_user(2, "Zwei");
            step.start(10);
            phase = 2;
        } else if (listed() == both || since_change.elapsed() > 5000) {
            shown_after = since_change.elapsed();
            step.stop();
            close();
        }
    });
    step.start(1000);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    std::printf("wake-ups in a second of idleness: %d; the new annex listed after %lld ms\n", idle,
                static_cast<long long>(shown_after));
    EXPECT_GE(idle, 0) << "the sheet did not wait";
    EXPECT_LE(idle, 1) << "wake-ups in a second of idleness";
    EXPECT_GE(shown_after, 0);
    EXPECT_LT(shown_after, 1000) << "the new annex shows in the list after " << shown_after << " ms";
}

TEST(WatchOnADisplay, AnIdleSheetSleepsUntilTheWatcherTellsOfAChange)
{
    kovtest::Expect_Own_Test_Passes_On_A_Display("Watch.AnIdleSheetOnADisplaySleepsUntilTheWatcherTellsOfAChange",
                                                 "KOV_TEST_IDLE_SHEET");
}

} // namespace
