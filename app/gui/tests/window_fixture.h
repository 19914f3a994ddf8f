#pragma once
// A Qt application for the widget tests (offscreen), German as the default
// locale as the program's start-up sets it, and the compiled-in pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "app/gui/resources.h"
#include "nad/nadlist.h"
#include "platform/kovlocale.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace wintest {

// Qt chooses its platform once, when the application is made, and the one
// application serves every test of the program: the choice is a setting of the
// whole program, not of one test. ctest gives "offscreen"; a program started by
// hand without it draws offscreen too, and the variable goes back when the
// program ends.
class OffscreenPlatform : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) env_.set("QT_QPA_PLATFORM", "offscreen");
    }

private:
    kovtest::ScopedEnv env_;
};

inline ::testing::Environment* const kOffscreenPlatform = ::testing::AddGlobalTestEnvironment(new OffscreenPlatform);

inline QApplication* Ensure_App()
{
    if (!qApp) {
        static int argc = 1;
        static char name[] = "nelu52_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        Kov_Numeric_C_Locale();
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Kov_App_Init_Resources();
    return qobject_cast<QApplication*>(qApp);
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

} // namespace wintest
