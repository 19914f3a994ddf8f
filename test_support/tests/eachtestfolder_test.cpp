// Every test of a program works in an empty folder of its own: what it writes
// into its working folder (as the window tests write the position's settings
// file) reaches neither the folder the program was started in nor the next test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support/kovtestutil.h"

namespace {

// The working folder is new and empty, and not the one the program was
// started in; the settings file written into it lands there.
void expect_a_fresh_folder_and_write_into_it()
{
    namespace fs = std::filesystem;
    const fs::path here = fs::current_path();
    EXPECT_EQ(here.filename().string().rfind("kovtest_cwd_", 0), 0u) << here;
    EXPECT_TRUE(fs::is_empty(here)) << here;
    ASSERT_TRUE(kovtest::write_file("VERSATZ_01.ini", "[Fenster]\nGeometrie=1\n"));
    EXPECT_TRUE(fs::exists(here / "VERSATZ_01.ini"));
}

} // namespace

// Two tests that write the same file: whichever runs second finds nothing of
// the first, in any order.
TEST(EachTestFolder, ATestStartsInAnEmptyFolderOfItsOwn) { expect_a_fresh_folder_and_write_into_it(); }

TEST(EachTestFolder, TheNextTestFindsNothingOfTheOneBefore) { expect_a_fresh_folder_and_write_into_it(); }
