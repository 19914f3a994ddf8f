// A user annex stored by its number, as every writer of the user's annex
// folder stores: under the folder's lock, on the name its index holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "nad/nadfile.h"
#include "nad/nadstore.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovfolderlock.h"
#include "test_support/eachtest.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] { Kov_Folder_Lock_Set_Wait(-1); });

// While another writer holds the folder through the whole wait, nothing is
// written or removed (0); once it lets go, the annex is written into the
// file of its number in the case the folder's index holds it ("2.nad"), and
// removed from it, never a second file "2.NAD" beside it.
TEST(AnnexStore, WritesUnderTheFoldersLockIntoTheFileTheIndexNames)
{
    nadtest::AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    const std::string lower = env.nads() + "/2.nad";
    ASSERT_TRUE(kovtest::write_file(lower, "NAD/Version 1\n"));
    nadtest::RecordBox r;
    nadtest::Default_Blocks(r.get());
    r->flag_index = 5;
    r->na_de = 1;
    std::snprintf(r->name, sizeof r->name, "%s", "Zwei");
    Kov_Folder_Lock_Set_Wait(50);
    {
        const KovFolderLock other({env.nads()}); // another writer changing the annexes
        ASSERT_FALSE(other.busy());
        EXPECT_EQ(Nad_Store_User_Nad(2, r.get()), 0);
        EXPECT_EQ(Nad_Store_User_Nad(2, nullptr), 0);
    }
    EXPECT_EQ(kovtest::read_file(lower), "NAD/Version 1\n");
    Kov_Folder_Lock_Set_Wait(-1);
    EXPECT_EQ(Nad_Store_User_Nad(2, r.get()), 1);
    EXPECT_NE(kovtest::read_file(lower).find("Zwei"), std::string::npos);
    EXPECT_FALSE(kovtest::Files_Under(env.nads()).count("2.NAD"));
    EXPECT_EQ(Nad_Store_User_Nad(2, nullptr), 1);
    EXPECT_TRUE(kovtest::Files_Under(env.nads()).empty());
}

} // namespace
