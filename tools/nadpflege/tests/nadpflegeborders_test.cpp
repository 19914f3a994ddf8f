// The annex editor's store at the borders of its rules, through its public
// calls: which names in the user's folder are annex numbers, the largest
// count of user annexes and the one beyond it, and a removal whose file
// cannot be removed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "tools/nadpflege/nadpflege.h"

namespace {

using nadtest::AnnexEnv;

class StoreBorders : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nad_Pflege_Reset();
        std::filesystem::create_directories(env.nads());
    }
    void TearDown() override { Nad_Pflege_Reset(); }

    void Store(int n, const char* name)
    {
        nadtest::RecordBox r;
        Nad_Default_Blocks(r.get());
        r->flag_index = 5;
        r->na_de = 1;
        std::snprintf(r->name, sizeof r->name, "%s", name);
        ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
    }

    // A copy of the German annex to add.
    int Add(const char* name)
    {
        nadtest::RecordBox r;
        Nad_Default_Blocks(r.get());
        r->na_de = 1;
        return Nad_Pflege_Add(r.get(), name);
    }

    AnnexEnv env;
};

// "01.NAD" names no annex number and "3.NAD" and "3.nad" are one annex: the
// folder holds one user annex, and a new one takes number 1, the first that no
// annex has; the other files stay as they were.
TEST_F(StoreBorders, NumbersOfAFolderWithALeadingZeroAndTwoCases)
{
    Store(3, "Drei");
    const std::string three = kovtest::read_file(env.user_file(3));
    ASSERT_TRUE(kovtest::write_file(env.nads() + "/01.NAD", three));
    ASSERT_TRUE(kovtest::write_file(env.nads() + "/3.nad", three));
    EXPECT_EQ(Nad_Pflege_User_Count(), 1);
    EXPECT_EQ(Add("Neu"), 1);
    EXPECT_EQ(Nad_Pflege_User_Count(), 2);
    EXPECT_EQ(kovtest::read_file(env.nads() + "/01.NAD"), three);
    EXPECT_EQ(kovtest::read_file(env.nads() + "/3.nad"), three);
    EXPECT_EQ(kovtest::read_file(env.user_file(3)), three);
    // The next one takes 2, not 3 or 4.
    EXPECT_EQ(Add("Noch eins"), 2);
    EXPECT_EQ(Nad_Pflege_User_Count(), 3);
}

// The list shows 2 supplied and up to 298 user annexes: with 297 a new one is
// added as number 298, with 298 the next is refused, saying why, and nothing
// is written.
TEST_F(StoreBorders, TheLargestCountOfUserAnnexesAndTheOneBeyond)
{
    for (int n = 1; n <= 297; ++n)
        ASSERT_TRUE(kovtest::write_file(env.user_file(n), "NAD/Version 1\n\n 5 \xAE"
                                                          "A" +
                                                              std::to_string(n) + "\xAF 0\n"));
    EXPECT_EQ(Nad_Pflege_User_Count(), 297);
    EXPECT_EQ(Add("Die letzte"), 298);
    EXPECT_EQ(Nad_Pflege_User_Count(), 298);
    EXPECT_EQ(Add("Eine zu viel"), 0);
    EXPECT_EQ(Nad_Pflege_Last_Failure().text,
              "Es gibt schon 298 eigene Anwendungsdokumente, mehr zeigt die Liste nicht.");
    EXPECT_FALSE(kovtest::exists(env.user_file(299)));
    EXPECT_EQ(Nad_Pflege_User_Count(), 298);
}

// A removal whose file cannot be removed (the user's folder write-protected
// for the ordinary user the run is made as) is reported as failed, naming the
// file, and every annex stays: the last annex (removed alone) and the first
// (the later ones moving down).
TEST_F(StoreBorders, ARemovalThatCannotRemoveIsReportedAsFailed)
{
    Store(1, "Eins");
    Store(2, "Zwei");
    const std::string one = kovtest::read_file(env.user_file(1));
    const std::string two = kovtest::read_file(env.user_file(2));
    const struct {
        int number;
        const char* name;
    } cases[] = {{2, "Zwei"}, {1, "Eins"}};
    // The ordinary user reaches the folder (a temporary folder is the owner's alone).
    const std::string root = std::filesystem::path(env.dram()).parent_path().string();
    struct stat root_mode {};
    ASSERT_EQ(::stat(root.c_str(), &root_mode), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_EQ(::chmod(env.nads().c_str(), 0555), 0);
        const kovtest::UserRun r = kovtest::Run_As_Ordinary_User([&c](std::string* told) {
            const int done = Nad_Pflege_Remove(c.number, c.name);
            *told = Nad_Pflege_Last_Failure().text;
            return done == 0 ? 0 : 2;
        });
        ::chmod(env.nads().c_str(), 0755);
        ASSERT_TRUE(r.exited);
        ASSERT_NE(r.exit_code, 3) << "cannot run as an ordinary user";
        const std::string& told = r.text;
        EXPECT_EQ(r.exit_code, 0) << "reported as removed: " << told;
        EXPECT_NE(told, "");
        EXPECT_NE(told.find(env.nads()), std::string::npos) << told;
        EXPECT_EQ(told.find("gibt es nicht"), std::string::npos) << told;
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), one);
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), two);
        EXPECT_EQ(Nad_User_Numbers(), (std::vector<int>{1, 2}));
    }
    ::chmod(root.c_str(), root_mode.st_mode & 07777);
}

} // namespace
