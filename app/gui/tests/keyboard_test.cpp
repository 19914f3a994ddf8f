// The main window from the keyboard alone: every command of the tool bar on its key.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "example_window_fixture.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

std::string Log() { return Kov_Script_Log_Text(); }

// The windows of the program shown now with this object name.
QWidget* Shown(const char* name)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String(name) && t->isVisible()) return t;
    for (QWidget* t : QApplication::allWidgets())
        if (t->objectName() == QLatin1String(name) && t->isWindow() && t->isVisible()) return t;
    return nullptr;
}

class KeyboardTest : public wintest::ExampleWindowFixture {
protected:
    // A key pressed where the focus is, as a person presses it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : win.get();
        QTest::keyClick(to, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
};

// Each command of the tool bar on its key, pressed while the focus is in a field of the form; its
// tooltip names the key; no two commands share one.
TEST_F(KeyboardTest, EveryCommandTakesItsKeyThroughTheWindow)
{
    const auto logged = [](const char* what) {
        return [what] { EXPECT_NE(Log().find(what), std::string::npos) << Log(); };
    };
    const std::string inp = dir.file("VERSATZ_01.inp");
    const struct {
        const char* action;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> before; // what the command needs to show its effect
        std::function<void()> check;  // what the command did, and closing what it opened
    } commands[] = {
        {"actionCalculation", Qt::Key_F9, Qt::NoModifier, [this] { w<QLabel>("erg_prozent_0")->clear(); },
         [this] { EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString::fromUtf8("82,37 %")); }},
        {"action_cal_auto", Qt::Key_F9, Qt::ShiftModifier, [] {},
         [this] {
             EXPECT_TRUE(w<QAction>("action_cal_auto")->isChecked());
             w<QAction>("action_cal_auto")->setChecked(false);
         }},
        {"actionDruckvorschau", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         logged("Quick_OLI_View VERSATZ VERSATZ_01.oli")},
        {"actionDrucken", Qt::Key_P, Qt::ControlModifier, [] {}, logged("Quick_OLI_Print VERSATZ VERSATZ_01.oli")},
        {"actionDaten_sichern", Qt::Key_S, Qt::ControlModifier, [&inp] { std::filesystem::remove(inp); },
         [&inp] { EXPECT_TRUE(std::filesystem::is_regular_file(inp)); }},
        {"actionEinstellungen", Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         [] {
             QWidget* d = Shown("OptionsDialog");
             ASSERT_NE(d, nullptr);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             EXPECT_FALSE(d->isVisible());
         }},
        {"actionNationalerAnhang", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         [] {
             QWidget* d = Shown("NA_SelectDialog");
             ASSERT_NE(d, nullptr);
             d->close();
         }},
        {"actionSchnittgr_import", Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         logged("Schnittgrößenkombinationen importiert")},
        {"actionHilfe", Qt::Key_F1, Qt::NoModifier, [] {}, logged("Helpview haupt")},
        // A change not saved: "Ende" asks.
        {"actionEnde", Qt::Key_Q, Qt::ControlModifier,
         [this] { w<QSpinBox>("ed_Balken_b")->setValue(w<QSpinBox>("ed_Balken_b")->value() + 10); },
         [] {
             QWidget* d = Shown("ExitDialog");
             ASSERT_NE(d, nullptr);
             d->close();
         }},
    };
    std::set<std::string> keys;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.action);
        QAction* a = w<QAction>(c.action);
        const QKeySequence key(int(c.modifiers) | c.key);
        EXPECT_TRUE(a->shortcuts().contains(key)) << a->shortcut().toString().toStdString();
        EXPECT_TRUE(a->toolTip().contains(key.toString(QKeySequence::NativeText))) << a->toolTip().toStdString();
        EXPECT_TRUE(keys.insert(key.toString().toStdString()).second);
        // The focus in a field of the form, as while typing.
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        QApplication::setActiveWindow(win.get());
        w<QSpinBox>("ed_Balken_b")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        c.before();
        Kov_Script_Clear_Log();
        QSignalSpy triggered(a, &QAction::triggered);
        press(c.key, c.modifiers);
        EXPECT_EQ(triggered.count(), 1);
        c.check();
        QApplication::processEvents();
    }
    // The tool bar is as it was: its commands in their places, no focus for it.
    EXPECT_EQ(w<QToolBar>("toolBar")->actions().size(), 11);
}

// The help names each command's key (in the German names of the keys).
TEST_F(KeyboardTest, TheHelpNamesTheKeys)
{
    const std::string help = kovtest::read_file(KOV_SOURCE_DIR "/data/HILFE/Q8_NELU52.html");
    ASSERT_FALSE(help.empty());
    for (QAction* a : w<QToolBar>("toolBar")->actions()) {
        if (a->isSeparator()) continue;
        SCOPED_TRACE(a->objectName().toStdString());
        ASSERT_FALSE(a->shortcut().isEmpty());
        const QString key = a->shortcut()
                                .toString(QKeySequence::PortableText)
                                .replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"))
                                .replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"));
        EXPECT_NE(help.find("<b>" + key.toStdString() + "</b>"), std::string::npos) << key.toStdString();
    }
}

// A hidden tool bar hides no key.
TEST_F(KeyboardTest, KeysActWithTheToolBarHidden)
{
    w<QToolBar>("toolBar")->hide();
    QSignalSpy triggered(w<QAction>("actionCalculation"), &QAction::triggered);
    w<QSpinBox>("ed_Balken_b")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_F9);
    EXPECT_EQ(triggered.count(), 1);
}

} // namespace
