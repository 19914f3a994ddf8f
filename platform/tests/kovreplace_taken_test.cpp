// What a folder replacement removes of the old folder after the exchange: an
// entry the caller took only while it is still the entry it was when taken.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/kovreplace.h"
#include "test_support/eachtest.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::read_file;
using kovtest::write_file;

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    (void)Kov_Replace_Take_Left_Behind();
    (void)Kov_Replace_Take_Kept();
});

// The file system stamps a change with a clock that may stand still for a few
// milliseconds: a change made within that while may carry the same time.
void let_the_clock_move() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

KovFolderEntry* taken_of(KovFolderReplacement* r, const std::string& name)
{
    for (KovFolderEntry& e : r->taken)
        if (e.name == name) return &e;
    return nullptr;
}

// What happens to the taken file "1.NAD" of the old folder between the take
// and the exchange: what a person does to it, or what the service noted of it
// differing from what it is in one thing alone (a file the user put in its
// place may share any other of them with the one taken).
struct TakenCase {
    const char* what;
    std::function<void(const std::string& file, KovFolderEntry* taken)> change;
    bool stays; // with the old folder, named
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

// The folder "NADS" with two files of the user, "1.NAD" and "2.NAD", is
// replaced by one that holds "1.NAD" only; both old files are taken. Between
// the take and the exchange, "1.NAD" in the old folder is left as it is or
// changed (Taken_Cases). An unchanged file is removed with the old folder; a changed one
// stays, with the old folder beside the target, and is named. "2.NAD", which
// nobody touched, is removed either way.
TEST(FolderReplaceTaken, AnEntryChangedAfterItWasTakenStaysAndIsNamed)
{
    for (const TakenCase& c : Taken_Cases()) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir tmp("kovtaken_");
        ASSERT_TRUE(tmp.ok());
        const std::string target = tmp / "NADS";
        std::filesystem::create_directory(target);
        ASSERT_TRUE(write_file(target + "/1.NAD", "old one"));
        ASSERT_TRUE(write_file(target + "/2.NAD", "old two"));
        KovFolderReplacement r;
        ASSERT_EQ(Kov_Folder_Replace_Open(target.c_str(), &r), KOV_REPLACE_OK);
        ASSERT_EQ(Kov_Folder_Replace_Take(&r, "1.NAD"), KOV_REPLACE_OK);
        ASSERT_EQ(Kov_Folder_Replace_Take(&r, "2.NAD"), KOV_REPLACE_OK);
        ASSERT_TRUE(write_file(r.temp + "/1.NAD", "new one"));
        KovFolderEntry* taken = taken_of(&r, "1.NAD");
        ASSERT_NE(taken, nullptr);
        c.change(target + "/1.NAD", taken);
        if (::testing::Test::HasFatalFailure()) return;
        const std::string kept_bytes = read_file(target + "/1.NAD");
        ASSERT_EQ(Kov_Folder_Replace_Close(&r, 1), KOV_REPLACE_OK);
        EXPECT_EQ(read_file(target + "/1.NAD"), "new one");
        EXPECT_FALSE(std::filesystem::exists(target + "/2.NAD"));

        std::vector<std::string> beside;
        for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
            if (e.path().filename() != "NADS") beside.push_back(e.path().string());
        const std::vector<KovKept> kept = Kov_Replace_Take_Kept();
        if (!c.stays) {
            EXPECT_TRUE(beside.empty()) << beside[0];
            EXPECT_TRUE(kept.empty()) << kept[0].path;
        } else {
            // The old folder stays under a name of its own beside the target,
            // with the changed file alone, named.
            ASSERT_EQ(beside.size(), 1u);
            EXPECT_EQ(beside[0].rfind(target + ".~kovalt~", 0), 0u) << beside[0];
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0].folder, beside[0]);
            EXPECT_EQ(kept[0].path, beside[0] + "/1.NAD");
            EXPECT_TRUE(kept[0].exchanged);
            EXPECT_EQ(read_file(kept[0].path), kept_bytes);
            EXPECT_FALSE(std::filesystem::exists(beside[0] + "/2.NAD"));
        }
        EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    }
}

} // namespace
