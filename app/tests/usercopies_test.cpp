// A user's own copies beside a position's files (a backup of the input, a
// copy of the list), days old, survive every save and print: the file
// service removes only its own left-overs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <string>

#include "app/nelu52data.h"
#include "app/print.h"
#include "app/tests/print_fixture.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

// Moves both the access and the modification time of path back by the given days plus one more
// minute, so 3 days comes to 259260 seconds before now; a link itself is changed and not the file
// it names, and a failure goes unreported.
void age_by_days(const std::string& path, int days)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    // The long factors keep the product in long arithmetic before it is taken from tv_sec.
    t[0].tv_sec -= days * 24L * 3600L + 60;
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

class UserCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every piece of shared state the saves and prints use is reset before each test, so
        // nothing carries over from an earlier test; the position must be set before the example
        // data is built for it.
        Nad_Reset_Annex_State();
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        env_.unset("EXEC");
        env_.unset("KOV_OLI_VIEWER");
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        printtest::Example_Position(d, 0);
    }
    void TearDown() override
    {
        Kov_Set_Ui_Mode(-1);
        Nad_Reset_Annex_State();
    }

    kovtest::ScopedEnv env_;
    NELU52_DATA d;
    apptest::Workdir dir;
};

TEST_F(UserCopies, SurviveSavesAndPrintsWhateverTheirAge)
{
    // Every name carries a position base name but ends in a suffix of the user's own choosing;
    // each file holds text naming itself, so any change or removal shows.
    const char* copies[] = {"VERSATZ_01.inp.bak001", "VERSATZ_01.inp.v2cop1", "VERSATZ_01.oli.v2cop1",
                            "VERSATZ_01.oli.bak001", "VERSATZ_01.nad.old123", "VERSATZ01.SPF.a1B2c3"};
    for (const char* c : copies) {
        ASSERT_TRUE(kovtest::write_file(dir.file(c), std::string("the user's ") + c));
        age_by_days(dir.file(c), 3);
    }
    const struct {
        const char* what;
        std::function<void()> run;
    } ways[] = {
        {"a save", [&] { EXPECT_EQ(d.write_file("VERSATZ_01.inp", "VERSATZ_01.nad"), 0); }},
        {"a print", [&] { Print_OliView(d); }},
        {"a second save", [&] { EXPECT_EQ(d.write_file("VERSATZ_01.inp", "VERSATZ_01.nad"), 0); }},
    };
    // The steps run in this order on the same files, and after each one every copy is read back
    // byte for byte; the trace names the step after which a copy changed.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        way.run();
        for (const char* c : copies) EXPECT_EQ(kovtest::read_file(dir.file(c)), std::string("the user's ") + c) << c;
    }
    // The print must really have written its own .oli file beside the copies.
    EXPECT_FALSE(kovtest::read_file(dir.file("VERSATZ_01.oli")).empty());
}

} // namespace
