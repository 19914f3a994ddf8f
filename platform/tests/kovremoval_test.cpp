// The one removal of the file service at the edges of its check: a file
// rewritten in place after the check, a file put in its place that cannot go
// back under its name, a name as long as the system allows, and a rename
// beside a name that differs only in its case.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;

// The names in folder d that begin with prefix, from the root.
std::set<std::string> Beginning(const std::string& d, const std::string& prefix)
{
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(d))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.insert(e.path().string());
    return found;
}

// Sets the last change of a file back by a day, as a file saved yesterday.
void Age_A_Day(const std::string& path)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 24L * 3600L;
    t[1] = t[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
}

// Another program writes into the file where it stands, as many bytes as
// it held: the same file and size, a new last change.
void Rewrite_In_Place(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
    ::close(fd);
}

// A file saved yesterday and rewritten in place after the service checked
// it, before it goes: it stays with the new contents, whether the caller
// gave the state it read or the name alone.
TEST(RemovalOfACheckedEntry, AFileRewrittenInPlaceWithTheSameSizeStays)
{
    for (const bool as_seen : {true, false}) {
        SCOPED_TRACE(as_seen ? "as seen" : "by its name");
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        const std::string file = tmp / "3.NAD";
        ASSERT_TRUE(write_file(file, "eins"));
        Age_A_Day(file);
        KovFolderEntry seen;
        ASSERT_TRUE(Kov_Entry_State(file.c_str(), &seen));
        int hooked = 0;
        Kov_Fault_On_Removal([&](const char*) {
            if (hooked++ == 0) Rewrite_In_Place(file, "EINS");
        });
        EXPECT_EQ(Kov_Remove_File(file.c_str(), as_seen ? &seen : nullptr), KOV_REPLACE_EXISTS);
        EXPECT_EQ(errno, ESTALE);
        Kov_Fault_On_Removal(nullptr);
        EXPECT_EQ(hooked, 1);
        EXPECT_EQ(read_file(file), "EINS");
        EXPECT_TRUE(Beginning(tmp.path(), "3.NAD.").empty());
    }
}

// Another program that holds the file open writes into it where it stands,
// as many bytes as it held and with its last write set back, right after
// the removal moved it to its private name: the same file, size and last
// write as checked. Only its change time, moved past the folder's by the
// edit, tells it; the edit goes back under the name and stays, whether the
// caller gave the state it read or the name alone.
TEST(RemovalOfACheckedEntry, AFileEditedInPlaceAfterItWentAsideStays)
{
    for (const bool as_seen : {true, false}) {
        SCOPED_TRACE(as_seen ? "as seen" : "by its name");
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        const std::string file = tmp / "3.NAD";
        ASSERT_TRUE(write_file(file, "eins"));
        Age_A_Day(file);
        KovFolderEntry seen;
        ASSERT_TRUE(Kov_Entry_State(file.c_str(), &seen));
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        int edits = 0;
        Kov_Fault_On_Aside([&](const char*) {
            ++edits;
            // Written until the system gives the file a change time past the
            // folder's, which the move aside set (a clock's tick later on a
            // coarse clock).
            struct stat folder, st;
            ASSERT_EQ(::stat(tmp.path().c_str(), &folder), 0);
            for (int i = 0; i < 1000000; ++i) {
                ASSERT_EQ(::pwrite(fd, "EINS", 4, 0), 4);
                struct timespec t[2];
                t[0].tv_nsec = UTIME_OMIT;
                t[1].tv_sec = seen.mtime_ns / 1000000000LL;
                t[1].tv_nsec = seen.mtime_ns % 1000000000LL;
                ASSERT_EQ(::futimens(fd, t), 0);
                ASSERT_EQ(::fstat(fd, &st), 0);
                if (st.st_ctim.tv_sec > folder.st_ctim.tv_sec ||
                    (st.st_ctim.tv_sec == folder.st_ctim.tv_sec && st.st_ctim.tv_nsec > folder.st_ctim.tv_nsec))
                    break;
            }
            EXPECT_EQ(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, seen.mtime_ns);
            EXPECT_EQ((unsigned long long)st.st_size, seen.size);
        });
        errno = 0;
        EXPECT_EQ(Kov_Remove_File(file.c_str(), as_seen ? &seen : nullptr), KOV_REPLACE_EXISTS);
        EXPECT_EQ(errno, ESTALE);
        Kov_Fault_On_Aside(nullptr);
        ::close(fd);
        EXPECT_EQ(edits, 1);
        EXPECT_EQ(read_file(file), "EINS") << "the edit was removed";
        EXPECT_TRUE(Beginning(tmp.path(), "3.NAD.").empty());
    }
}

// Another program puts a file in the entry's place after the check, and
// another one under its name while the service looks at the first under its
// private name: the first cannot go back under its name, is never removed,
// and is named as displaced from the name.
TEST(RemovalOfACheckedEntry, AFileThatCannotGoBackUnderItsNameIsNamed)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string name = tmp / "3.NAD";
    std::filesystem::create_directory(tmp / "neu");
    const auto put = [&](const char* file, const char* text) {
        const std::string made = tmp / "neu" + "/" + file;
        ASSERT_TRUE(write_file(made, text));
        ASSERT_EQ(std::rename(made.c_str(), name.c_str()), 0);
    };
    Kov_Fault_On_Removal([&](const char*) { put("erste", "erste"); });
    Kov_Fault_On_Aside([&](const char*) { put("zweite", "zweite"); });
    ASSERT_TRUE(write_file(name, "alt"));
    (void)Kov_Remove_File(name.c_str());
    Kov_Fault_On_Removal(nullptr);
    Kov_Fault_On_Aside(nullptr);
    std::vector<KovKept> displaced;
    for (const KovKept& k : Kov_Left_Over_Take())
        if (!k.displaced_from.empty()) displaced.push_back(k);
    ASSERT_EQ(displaced.size(), 1u) << "the file put in the entry's place is not named once";
    EXPECT_EQ(displaced[0].displaced_from, name);
    EXPECT_EQ(displaced[0].folder, tmp.path());
    EXPECT_NE(displaced[0].path, name);
    EXPECT_EQ(read_file(displaced[0].path), "erste") << displaced[0].path << " does not hold the other program's file";
    EXPECT_EQ(read_file(name), "zweite");
    EXPECT_EQ(Beginning(tmp.path(), "3.NAD."), std::set<std::string>{displaced[0].path})
        << "a file stands under a private name unnamed";
}

// A name as long as a folder entry may be is removed as any other; the
// private name it passes through keeps within the system's bound.
TEST(RemovalOfACheckedEntry, ANameOfEveryLengthIsRemoved)
{
    for (const size_t length :
         {size_t(1), size_t(200), size_t(NAME_MAX - 15), size_t(NAME_MAX - 1), size_t(NAME_MAX)}) {
        SCOPED_TRACE(length);
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        const std::string file = tmp / std::string(length, 'a');
        ASSERT_TRUE(write_file(file, "eins"));
        EXPECT_EQ(Kov_Remove_File(file.c_str()), KOV_REPLACE_OK) << std::strerror(errno);
        EXPECT_FALSE(exists(file));
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    }
}

// A rename gives a file a name that only a name of another case has beside
// it ("notes.txt" beside "NOTES.TXT"): both stand, each with its own text,
// also on a share that cannot rename without replacing.
TEST(CaseTwins, ARenameToTheLowerCaseTwinOfAFileGoesThrough)
{
    for (const KovFaultShare share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share == KOV_SHARE_NONE ? "local" : "share");
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        ASSERT_TRUE(write_file(tmp / "NOTES.TXT", "UPPER-CASE NOTES"));
        ASSERT_TRUE(write_file(tmp / "a.txt", "lower-case notes"));
        Kov_Fault_Set_Share(share);
        EXPECT_EQ(Kov_Rename_File((tmp / "a.txt").c_str(), (tmp / "notes.txt").c_str()), KOV_REPLACE_OK);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(read_file(tmp / "notes.txt"), "lower-case notes");
        EXPECT_EQ(read_file(tmp / "NOTES.TXT"), "UPPER-CASE NOTES");
        EXPECT_FALSE(exists(tmp / "a.txt"));
    }
}

} // namespace
