#pragma once
// The one Qt application of a test program, made once before the first test in
// a global test environment, as a program makes it once at the start of main.
// A test that made its own would meet the one an earlier test left, of
// whatever class that test chose (a QGuiApplication where a widget test needs
// a QApplication), and the result would depend on the order of the tests.
// A fixture registers it at namespace scope:
//
//     [[maybe_unused]] const bool kApp = kovtest::make_application_once<QApplication>("platform_gui_tests");
//
// Qt chooses its platform once, when the application is made: with
// default_platform, a program started by hand without QT_QPA_PLATFORM gets
// that one (ctest gives "offscreen"), and the variable goes back at the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <string>

#include "platform/kovlocale.h"
#include "test_support/kovtestutil.h"

namespace kovtest {

template <class Application> class ApplicationEnvironment : public ::testing::Environment {
public:
    ApplicationEnvironment(const char* name, const char* default_platform)
        : name_(name), default_platform_(default_platform)
    {}

    void SetUp() override
    {
        if (default_platform_ && qgetenv("QT_QPA_PLATFORM").isEmpty()) env_.set("QT_QPA_PLATFORM", default_platform_);
        if (QCoreApplication::instance()) return;
        static int argc = 1;
        static char* argv[] = {nullptr, nullptr};
        static std::string name;
        name = name_;
        argv[0] = &name[0];
        new Application(argc, argv);
        // The application takes the locale of the environment: numbers are
        // read and written with a decimal point all the same.
        Kov_Numeric_C_Locale();
    }

private:
    const char* name_;
    const char* default_platform_;
    ScopedEnv env_;
};

// Registers the environment that makes the application of that class before
// the first test; returns true, for a namespace-scope constant.
template <class Application> inline bool make_application_once(const char* name, const char* default_platform = nullptr)
{
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<Application>(name, default_platform));
    return true;
}

} // namespace kovtest
