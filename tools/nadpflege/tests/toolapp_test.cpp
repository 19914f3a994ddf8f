// A tool's window must not change how numbers are written: the annex editor
// stores what its fields show.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "nad/nadfile.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovlocale.h"
#include "test_support/kovtestutil.h"
#include "tools/toolargs.h"

namespace {

// The environment and the C locale of the process come back after the test:
// the tool's start sets both.
class ToolApplication : public ::testing::Test {
protected:
    void SetUp() override { locale_ = std::setlocale(LC_ALL, nullptr); }
    void TearDown() override { std::setlocale(LC_ALL, locale_.c_str()); }

    kovtest::ScopedEnv env_;

private:
    std::string locale_;
};

} // namespace

TEST_F(ToolApplication, KeepsTheDecimalPointUnderAGermanEnvironment)
{
    const char* german = Kov_Try_German_Locale();
    if (!german) GTEST_SKIP() << "no German locale installed";
    // QApplication takes the locale from the environment, as a user's session has it.
    env_.set("LC_ALL", german);
    env_.set("QT_QPA_PLATFORM", "offscreen");
    // The tool finds itself a runtime folder when the session names none.
    env_.keep("XDG_RUNTIME_DIR");
    int argc = 1;
    char name[] = "NAD-Pflege";
    char* argv[] = {name, nullptr};
    const auto app = Tool_Make_Application(argc, argv);
    ASSERT_NE(app, nullptr);

    char shown[16];
    std::snprintf(shown, sizeof shown, "%4.2f", 1.25);
    EXPECT_STREQ(shown, "1.25");
    EXPECT_DOUBLE_EQ(std::strtod("1.25", nullptr), 1.25);

    // An annex written now reads back with the same values.
    nadtest::RecordBox a;
    nadtest::Default_Blocks(a.get());
    a->ec5.gamma_m_lvl = 1.25;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Nad_Write_File(f, a.get());
    std::rewind(f);
    nadtest::RecordBox b;
    nadtest::Default_Blocks(b.get());
    EXPECT_EQ(Nad_Read_File(f, b.get()), 1);
    std::fclose(f);
    EXPECT_DOUBLE_EQ(b->ec5.gamma_m_lvl, 1.25);
}
