// What a folder replacement carries into its new folder keeps what it was:
// its exact name beside a twin that differs only in case, its owner, its
// times, its permissions and its contents, by a second name of the same file
// where the folder allows it and by a copy elsewhere.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "test_support/eachtest.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::read_file;
using kovtest::write_file;

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Kov_Fault_Disarm();
    (void)Kov_Replace_Take_Left_Behind();
    (void)Kov_Replace_Take_Kept();
});

// What a carried entry must keep of itself.
struct Kept {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    time_t mtime;
    std::string bytes;
};

Kept Kept_Of(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return Kept{0, 0, 0, 0, "(fehlt)"};
    const std::string bytes = S_ISLNK(st.st_mode) ? std::filesystem::read_symlink(path).string() : read_file(path);
    return Kept{st.st_uid, st.st_gid, st.st_mode, st.st_mtime, bytes};
}

void Expect_Same(const Kept& a, const Kept& b, const std::string& what)
{
    EXPECT_EQ(a.uid, b.uid) << what;
    EXPECT_EQ(a.gid, b.gid) << what;
    EXPECT_EQ(a.mode, b.mode) << what;
    EXPECT_EQ(a.mtime, b.mtime) << what;
    EXPECT_EQ(a.bytes, b.bytes) << what;
}

// The annexes numbered anew (1.NAD goes, 2.NAD becomes 1.NAD), and the user's
// other files carried over: two notes whose names differ only in case, one
// of another user, days old. Carried by a second name, and by a copy where
// the folder refuses one (the test hook fails it); either way each keeps
// owner, times, permissions and contents, and the old folder goes whole.
TEST(FolderCarry, CaseTwinsSurviveARenumberingWithOwnersTimesAndContents)
{
    const bool root = ::geteuid() == 0;
    for (const bool by_copy : {false, true}) {
        SCOPED_TRACE(by_copy ? "by a copy" : "by a second name");
        kovtest::TempDir tmp("kovcarry_");
        ASSERT_TRUE(tmp.ok());
        const std::string nads = tmp / "NADS";
        std::filesystem::create_directory(nads);
        ASSERT_TRUE(write_file(nads + "/1.NAD", "eins"));
        ASSERT_TRUE(write_file(nads + "/2.NAD", "zwei"));
        ASSERT_TRUE(write_file(nads + "/notes.txt", "lower-case notes"));
        ASSERT_TRUE(write_file(nads + "/NOTES.TXT", "UPPER-CASE NOTES"));
        ASSERT_EQ(::chmod((nads + "/notes.txt").c_str(), 0640), 0);
        if (root) {
            ASSERT_EQ(::chown((nads + "/NOTES.TXT").c_str(), 65534, 65534), 0);
        }
        std::filesystem::create_symlink("2.NAD", nads + "/zwei");
        struct timespec t[2];
        ::clock_gettime(CLOCK_REALTIME, &t[0]);
        t[0].tv_sec -= 3 * 24 * 3600;
        t[1] = t[0];
        for (const char* name : {"2.NAD", "notes.txt", "NOTES.TXT", "zwei"})
            ASSERT_EQ(::utimensat(AT_FDCWD, (nads + "/" + name).c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
        const Kept two = Kept_Of(nads + "/2.NAD"), lower = Kept_Of(nads + "/notes.txt"),
                   upper = Kept_Of(nads + "/NOTES.TXT"), link = Kept_Of(nads + "/zwei");

        KovFolderReplacement r;
        ASSERT_EQ(Kov_Folder_Replace_Open(nads.c_str(), &r), KOV_REPLACE_OK);
        ASSERT_EQ(Kov_Folder_Replace_Take(&r, "1.NAD"), KOV_REPLACE_OK);
        // The second name refused: the hook fails the link of each carry.
        const auto refuse = [by_copy] {
            if (by_copy) Kov_Fault_Arm(KOV_FAULT_LINK, 1, false);
        };
        std::string not_kept = "?";
        refuse();
        EXPECT_EQ(Kov_Folder_Replace_Carry(&r, "2.NAD", "1.NAD", &not_kept), KOV_REPLACE_OK);
        EXPECT_EQ(not_kept, "");
        for (const char* name : {"NOTES.TXT", "notes.txt", "zwei"}) {
            refuse();
            EXPECT_EQ(Kov_Folder_Replace_Carry(&r, name, name, &not_kept), KOV_REPLACE_OK) << name;
            EXPECT_EQ(not_kept, root ? "" : not_kept) << name;
        }
        EXPECT_EQ(Kov_Folder_Replace_Carry(&r, "notes.txt", "notes.txt"), KOV_REPLACE_EXISTS);
        Kov_Fault_Disarm();
        ASSERT_EQ(Kov_Folder_Replace_Close(&r, 1), KOV_REPLACE_OK);

        const kovtest::Files after = {
            {"1.NAD", "zwei"}, {"NOTES.TXT", "UPPER-CASE NOTES"}, {"notes.txt", "lower-case notes"}};
        EXPECT_EQ(kovtest::Files_Under(nads), after);
        Expect_Same(Kept_Of(nads + "/1.NAD"), two, "1.NAD");
        Expect_Same(Kept_Of(nads + "/notes.txt"), lower, "notes.txt");
        if (root) Expect_Same(Kept_Of(nads + "/NOTES.TXT"), upper, "NOTES.TXT");
        Expect_Same(Kept_Of(nads + "/zwei"), link, "zwei");
        struct stat st;
        ASSERT_EQ(::lstat((nads + "/zwei").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(std::filesystem::read_symlink(nads + "/zwei").string(), "2.NAD");
        ASSERT_EQ(::lstat((nads + "/1.NAD").c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u) << "the old folder's name is gone";
        for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
            EXPECT_EQ(e.path().filename().string(), "NADS") << "nothing beside the folder";
        EXPECT_TRUE(Kov_Replace_Take_Kept().empty());
        EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    }
}

// A carry given up goes with the new folder: the old folder stays whole,
// its entries as they were (a second name removed again loses nothing).
TEST(FolderCarry, AGivenUpCarryLeavesTheOldFolderAsItWas)
{
    kovtest::TempDir tmp("kovcarry_");
    ASSERT_TRUE(tmp.ok());
    const std::string nads = tmp / "NADS";
    std::filesystem::create_directory(nads);
    ASSERT_TRUE(write_file(nads + "/2.NAD", "zwei"));
    ASSERT_TRUE(write_file(nads + "/Notiz.txt", "meine Notiz"));
    const kovtest::Files before = kovtest::Files_Under(nads);
    KovFolderReplacement r;
    ASSERT_EQ(Kov_Folder_Replace_Open(nads.c_str(), &r), KOV_REPLACE_OK);
    const std::string temp = r.temp;
    EXPECT_EQ(Kov_Folder_Replace_Carry(&r, "2.NAD", "1.NAD"), KOV_REPLACE_OK);
    EXPECT_EQ(Kov_Folder_Replace_Carry(&r, "Notiz.txt", "Notiz.txt"), KOV_REPLACE_OK);
    EXPECT_EQ(Kov_Folder_Replace_Carry(&r, "fehlt", "fehlt"), KOV_REPLACE_NO_NAME);
    EXPECT_EQ(Kov_Folder_Replace_Carry(&r, "../NADS/2.NAD", "x"), KOV_REPLACE_NO_NAME);
    EXPECT_EQ(Kov_Folder_Replace_Close(&r, 0), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(kovtest::Files_Under(nads), before);
    EXPECT_FALSE(kovtest::exists(temp));
    EXPECT_TRUE(Kov_Replace_Take_Kept().empty());
    EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
}

// A copy within a bound the caller gives: one byte more is refused at once.
TEST(FolderCarry, ACopyHoldsToTheBoundGiven)
{
    kovtest::TempDir tmp("kovcarry_");
    ASSERT_TRUE(tmp.ok());
    const std::string from = tmp / "2.NAD", to = tmp / "1.NAD";
    ASSERT_TRUE(write_file(from, std::string(100, 'x')));
    ASSERT_TRUE(write_file(to, "eins"));
    errno = 0;
    EXPECT_EQ(Kov_Replace_By_Copy(from.c_str(), to.c_str(), 99), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(read_file(to), "eins");
    EXPECT_EQ(Kov_Replace_By_Copy(from.c_str(), to.c_str(), 100), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(to), std::string(100, 'x'));
}

} // namespace
