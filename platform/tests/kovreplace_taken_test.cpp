// What a removal decided on by what the caller read removes: the entry only
// while it is still the entry it was when read (Kov_Entry_State).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/kovreplace.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::read_file;
using kovtest::write_file;

// The file system stamps a change with a clock that may stand still for a few
// milliseconds: a change made within that while may carry the same time.
void let_the_clock_move() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// What happens to the file "1.NAD" between the read and its removal: what a
// person does to it, or what the caller noted of it
// differing from what it is in one thing alone (a file the user put in its
// place may share any other of them with the one taken).
struct TakenCase {
    const char* what;
    std::function<void(const std::string& file, KovFolderEntry* taken)> change;
    bool stays; // not removed
};

std::vector<TakenCase> Taken_Cases()
{
    return {
        {"unchanged", [](const std::string&, KovFolderEntry*) {}, false},
        // What a person does to the file meanwhile.
        {"another file put in its place (same name, other inode)",
         [](const std::string& file, KovFolderEntry*) {
             ASSERT_TRUE(write_file(file + ".neu", "old one"));
             ASSERT_EQ(std::rename((file + ".neu").c_str(), file.c_str()), 0);
         },
         true},
        {"written to (same inode, other size)",
         [](const std::string& file, KovFolderEntry*) {
             FILE* f = std::fopen(file.c_str(), "ab");
             ASSERT_NE(f, nullptr);
             std::fputs(" and more", f);
             std::fclose(f);
         },
         true},
        {"overwritten with as many bytes (same inode and size, other time of the last write)",
         [](const std::string& file, KovFolderEntry*) {
             let_the_clock_move();
             FILE* f = std::fopen(file.c_str(), "r+b");
             ASSERT_NE(f, nullptr);
             std::fputs("OLD ONE", f);
             std::fclose(f);
         },
         true},
        {"its permissions set again as they were (only the time of the last change differs)",
         [](const std::string& file, KovFolderEntry*) {
             let_the_clock_move();
             struct stat st;
             ASSERT_EQ(::lstat(file.c_str(), &st), 0);
             ASSERT_EQ(::chmod(file.c_str(), st.st_mode & 07777), 0);
         },
         true},
        // What the service noted at the take differs in one field alone.
        {"taken on another device", [](const std::string&, KovFolderEntry* t) { t->dev += 1; }, true},
        {"taken as another inode", [](const std::string&, KovFolderEntry* t) { t->ino += 1; }, true},
        {"taken with another size", [](const std::string&, KovFolderEntry* t) { t->size += 1; }, true},
        {"taken with another kind or permissions", [](const std::string&, KovFolderEntry* t) { t->mode ^= 0100; },
         true},
        {"taken with another time of the last write", [](const std::string&, KovFolderEntry* t) { t->mtime_ns -= 1; },
         true},
        {"taken with another time of the last change", [](const std::string&, KovFolderEntry* t) { t->ctime_ns -= 1; },
         true},
    };
}

// The file "1.NAD" is read (its state noted), then left as it is or
// changed (Taken_Cases), then removed as read: an unchanged file goes; a
// changed one stays under its name as it is, and the removal says so. Its
// neighbour "2.NAD" is never touched.
TEST(RemovalAsRead, AnEntryChangedAfterItWasReadStays)
{
    for (const TakenCase& c : Taken_Cases()) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir tmp("kovtaken_");
        ASSERT_TRUE(tmp.ok());
        const std::string target = tmp / "NADS";
        std::filesystem::create_directory(target);
        ASSERT_TRUE(write_file(target + "/1.NAD", "old one"));
        ASSERT_TRUE(write_file(target + "/2.NAD", "old two"));
        KovFolderEntry taken;
        ASSERT_TRUE(Kov_Entry_State((target + "/1.NAD").c_str(), &taken));
        c.change(target + "/1.NAD", &taken);
        if (::testing::Test::HasFatalFailure()) return;
        const std::string kept_bytes = read_file(target + "/1.NAD");
        errno = 0;
        const int rc = Kov_Remove_File((target + "/1.NAD").c_str(), &taken);
        if (!c.stays) {
            EXPECT_EQ(rc, KOV_REPLACE_OK);
            EXPECT_FALSE(std::filesystem::exists(target + "/1.NAD"));
        } else {
            EXPECT_EQ(rc, KOV_REPLACE_EXISTS);
            EXPECT_EQ(errno, ESTALE);
            EXPECT_EQ(read_file(target + "/1.NAD"), kept_bytes);
        }
        EXPECT_EQ(read_file(target + "/2.NAD"), "old two");
        std::vector<std::string> beside;
        for (const auto& e : std::filesystem::directory_iterator(target))
            if (e.path().filename() != "1.NAD" && e.path().filename() != "2.NAD") beside.push_back(e.path().string());
        EXPECT_TRUE(beside.empty()) << beside[0];
        EXPECT_TRUE(Kov_Left_Over_Take().empty());
        EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    }
}

} // namespace
