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
#include "test_support/renameracer.h"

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

// The removal goes on while another program renames file after file onto
// the name: a file put in the entry's place that cannot go back under its
// name (another one took it meanwhile) is never removed, and every file the
// service leaves under a private name is named as displaced from the name.
TEST(RemovalOfACheckedEntry, AFileThatCannotGoBackUnderItsNameIsNamed)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string name = tmp / "3.NAD";
    std::filesystem::create_directory(tmp / "neu");
    kovtest::RenameRacer racer(name, tmp / "neu");
    Kov_Fault_On_Removal([&](const char*) {
        ASSERT_TRUE(write_file(tmp / "neu/erste", "neu"));
        ASSERT_EQ(std::rename((tmp / "neu/erste").c_str(), name.c_str()), 0);
        racer.go();
    });
    std::vector<KovKept> displaced;
    const auto start = std::chrono::steady_clock::now();
    // The racer must rename in the moment between two steps of the removal:
    // on a loaded machine that takes more attempts, so only time bounds them.
    while (displaced.empty()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) break;
        ASSERT_TRUE(write_file(name, "alt"));
        (void)Kov_Remove_File(name.c_str());
        racer.halt();
        for (const KovKept& k : Kov_Left_Over_Take())
            if (!k.displaced_from.empty()) displaced.push_back(k);
    }
    Kov_Fault_On_Removal(nullptr);
    ASSERT_FALSE(displaced.empty()) << "no file put in the entry's place was named";
    std::set<std::string> named;
    for (const KovKept& k : displaced) {
        EXPECT_EQ(k.displaced_from, name);
        EXPECT_EQ(k.folder, tmp.path());
        EXPECT_NE(k.path, name);
        EXPECT_EQ(read_file(k.path), "neu") << k.path << " does not hold the other program's file";
        named.insert(k.path);
    }
    for (const std::string& left : Beginning(tmp.path(), "3.NAD."))
        EXPECT_EQ(named.count(left), 1u) << left << " stands under a private name unnamed";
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
