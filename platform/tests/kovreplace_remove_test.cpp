// What the file service removes is the entry it checked, never a name after
// the check: a file another program puts in an entry's place between the
// check and the removal stays, on every path that removes. A folder that
// holds anything the service did not make is never called removable, and
// stays through later runs. A fill that throws leaves nothing behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovreplace.h"
#include "test_support/eachtest.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Kov_Fault_Disarm();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    Kov_Fault_On_Removal(nullptr);
    (void)Kov_Replace_Take_Left_Behind();
    (void)Kov_Replace_Take_Kept();
});

const char kOthers[] = "die Datei eines anderen Programms";

// Sets the times of an entry (not through a link) back by days.
void Age(const std::string& path, int days)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= days * 24L * 3600L + 60;
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// Another program saves by a rename: its complete file takes the name.
void Put_In_Place(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(write_file(path + ".andere", text));
    ASSERT_EQ(std::rename((path + ".andere").c_str(), path.c_str()), 0);
}

// The regular files under a folder that hold the text, every level.
std::vector<std::string> Holding(const std::string& folder, const std::string& text)
{
    std::vector<std::string> found;
    for (const auto& kv : kovtest::Files_Under(folder))
        if (kv.second == text) found.push_back(kv.first);
    return found;
}

// The names of a folder's entries beginning with prefix, from the root.
std::vector<std::string> Beginning(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// One path of the service that removes an entry: what it prepares in the
// test's folder d, the entry it will remove (its name ends so), and the act.
struct RemovalPath {
    const char* what;
    std::function<void(const std::string& d)> prepare;
    const char* entry; // the end of the removed entry's path
    std::function<void(const std::string& d)> act;
};

std::vector<RemovalPath> Removal_Paths()
{
    const auto nads_with = [](const std::string& d) {
        std::filesystem::create_directory(d + "/NADS");
        ASSERT_TRUE(write_file(d + "/NADS/1.NAD", "eins"));
        ASSERT_TRUE(write_file(d + "/NADS/2.NAD", "zwei"));
    };
    const auto given_up = [](const std::string& d, bool stop) {
        KovFolderReplacement r;
        ASSERT_EQ(Kov_Folder_Replace_Open((d + "/NADS").c_str(), &r), KOV_REPLACE_OK);
        ASSERT_EQ(Kov_Replace_By_Copy((d + "/NADS/2.NAD").c_str(), (r.temp + "/1.NAD").c_str()), KOV_REPLACE_OK);
        if (stop) Kov_Replace_Abandon_All();
        (void)Kov_Folder_Replace_Close(&r, 0);
    };
    return {
        {"a file removed as seen", [](const std::string& d) { ASSERT_TRUE(write_file(d + "/3.NAD", "drei")); },
         "/3.NAD",
         [](const std::string& d) {
             KovFolderEntry seen;
             ASSERT_TRUE(Kov_Entry_State((d + "/3.NAD").c_str(), &seen));
             EXPECT_EQ(Kov_Remove_File((d + "/3.NAD").c_str(), &seen), KOV_REPLACE_EXISTS);
         }},
        {"a file removed by its name", [](const std::string& d) { ASSERT_TRUE(write_file(d + "/3.NAD", "drei")); },
         "/3.NAD", [](const std::string& d) { EXPECT_NE(Kov_Remove_File((d + "/3.NAD").c_str()), KOV_REPLACE_OK); }},
        {"a file renamed on a share", [](const std::string& d) { ASSERT_TRUE(write_file(d + "/3.NAD", "drei")); },
         "/3.NAD",
         [](const std::string& d) {
             Kov_Fault_Set_Share(KOV_SHARE_NFS);
             (void)Kov_Rename_File((d + "/3.NAD").c_str(), (d + "/2.NAD").c_str());
             Kov_Fault_Set_Share(KOV_SHARE_NONE);
             EXPECT_EQ(read_file(d + "/2.NAD"), "drei");
         }},
        {"a crash's left-over file",
         [](const std::string& d) {
             ASSERT_TRUE(write_file(d + "/Pos.inp", "alt"));
             ASSERT_TRUE(write_file(d + "/Pos.inp.~kovtmp~a1B2c3", "halb"));
             Age(d + "/Pos.inp.~kovtmp~a1B2c3", 2);
         },
         ".~kovtmp~a1B2c3",
         [](const std::string& d) {
             EXPECT_EQ(Kov_Replace_File((d + "/Pos.inp").c_str(), [](FILE* f) { return std::fputs("neu", f) >= 0; }),
                       KOV_REPLACE_OK);
         }},
        {"a crash's left-over folder",
         [](const std::string& d) {
             std::filesystem::create_directory(d + "/NADS");
             std::filesystem::create_directory(d + "/NADS.~kovtmp~a1B2c3");
             ASSERT_TRUE(write_file(d + "/NADS.~kovtmp~a1B2c3/1.NAD", "eine Kopie"));
             Age(d + "/NADS.~kovtmp~a1B2c3/1.NAD", 2);
             Age(d + "/NADS.~kovtmp~a1B2c3", 2);
         },
         "~kovtmp~a1B2c3/1.NAD",
         [](const std::string& d) {
             KovFolderReplacement r;
             ASSERT_EQ(Kov_Folder_Replace_Open((d + "/NADS").c_str(), &r), KOV_REPLACE_OK);
             (void)Kov_Folder_Replace_Close(&r, 0);
         }},
        {"the old folder after the exchange", nads_with, "/1.NAD",
         [](const std::string& d) {
             KovFolderReplacement r;
             ASSERT_EQ(Kov_Folder_Replace_Open((d + "/NADS").c_str(), &r), KOV_REPLACE_OK);
             ASSERT_EQ(Kov_Folder_Replace_Take(&r, "1.NAD"), KOV_REPLACE_OK);
             ASSERT_EQ(Kov_Folder_Replace_Take(&r, "2.NAD"), KOV_REPLACE_OK);
             ASSERT_EQ(Kov_Replace_By_Copy((d + "/NADS/2.NAD").c_str(), (r.temp + "/1.NAD").c_str()), KOV_REPLACE_OK);
             EXPECT_EQ(Kov_Folder_Replace_Close(&r, 1), KOV_REPLACE_OK);
         }},
        {"the new folder given up", nads_with, "/1.NAD", [given_up](const std::string& d) { given_up(d, false); }},
        {"the new folder at a fatal stop", nads_with, "/1.NAD",
         [given_up](const std::string& d) { given_up(d, true); }},
    };
}

// Between the check of an entry and its removal another program puts its
// complete file in the entry's place (it saves by a rename): on every path
// that file stays, and where it is not under its own name it is named.
TEST(RemovalOfACheckedEntry, AFilePutInItsPlaceMeanwhileStays)
{
    for (const RemovalPath& p : Removal_Paths()) {
        SCOPED_TRACE(p.what);
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        p.prepare(tmp.path());
        const std::string entry = p.entry;
        std::string raced;
        Kov_Fault_On_Removal([&](const char* path) {
            const std::string s(path);
            if (!raced.empty() || s.size() < entry.size() || s.compare(s.size() - entry.size(), entry.size(), entry))
                return;
            raced = s;
            Put_In_Place(s, kOthers);
        });
        p.act(tmp.path());
        Kov_Fault_On_Removal(nullptr);
        ASSERT_FALSE(raced.empty()) << "the removal was not reached";
        const std::vector<std::string> holding = Holding(tmp.path(), kOthers);
        if (holding.size() != 1) {
            ADD_FAILURE() << "the other program's file is lost";
            continue;
        }
        const std::string at = tmp.path() + "/" + holding[0];
        if (at != raced) {
            bool named = false;
            for (const KovKept& k : Kov_Replace_Take_Kept()) named = named || k.path == at;
            // A fatal stop names nothing: the process ends next.
            EXPECT_TRUE(named || std::string(p.what).find("fatal") != std::string::npos) << at;
        }
        for (const std::string& left : Kov_Replace_Take_Left_Behind())
            EXPECT_TRUE(Holding(left, kOthers).empty() && left != at) << left << " is called removable";
    }
}

// A file that comes into a folder the service removes, after its own
// entries went and before the folder goes, keeps the folder: it is never
// called removable ("kann gelöscht werden"), the folder moves under a name
// no clean-up takes, the file is named, and a later run leaves it.
TEST(RemovalOfACheckedEntry, AFolderHoldingAForeignFileIsNeverCalledRemovable)
{
    for (const RemovalPath& p : Removal_Paths()) {
        if (std::string(p.entry).find('/') == std::string::npos || std::string(p.what).find("a file") == 0) continue;
        SCOPED_TRACE(p.what);
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        p.prepare(tmp.path());
        const std::string entry = p.entry;
        bool came = false;
        Kov_Fault_On_Removal([&](const char* path) {
            const std::string s(path);
            if (came || s.size() < entry.size() || s.compare(s.size() - entry.size(), entry.size(), entry)) return;
            came = true;
            ASSERT_TRUE(write_file(s.substr(0, s.rfind('/')) + "/Notiz.txt", kOthers));
        });
        p.act(tmp.path());
        Kov_Fault_On_Removal(nullptr);
        ASSERT_TRUE(came) << "the removal was not reached";
        if (Holding(tmp.path(), kOthers).size() != 1) {
            ADD_FAILURE() << "the other program's file is lost";
            continue;
        }
        const std::string at = tmp.path() + "/" + Holding(tmp.path(), kOthers)[0];
        EXPECT_NE(at.find(".~kovalt~"), std::string::npos) << at;
        bool named = false;
        for (const KovKept& k : Kov_Replace_Take_Kept()) named = named || k.path == at;
        EXPECT_TRUE(named || std::string(p.what).find("fatal") != std::string::npos) << at;
        for (const std::string& left : Kov_Replace_Take_Left_Behind())
            EXPECT_TRUE(Holding(left, kOthers).empty()) << left << " is called removable";
        // Later runs, a week on, leave it.
        for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.path())) Age(e.path().string(), 7);
        for (const std::string& folder : Beginning(tmp.path(), "NADS.")) Age(folder, 7);
        for (int run = 0; run < 2; ++run) {
            KovFolderReplacement r;
            ASSERT_EQ(Kov_Folder_Replace_Open((tmp / "NADS").c_str(), &r), KOV_REPLACE_OK);
            (void)Kov_Folder_Replace_Close(&r, run);
        }
        EXPECT_EQ(read_file(at), kOthers);
    }
}

// A new folder whose removal after a given-up replacement fails is named:
// when it holds only what the service made, as removable; when a file of
// another program came in too, the folder is kept and that file named, and
// only the service's own file that could not go is called removable.
TEST(RemovalOfACheckedEntry, ANewFolderThatCannotBeRemovedIsNamed)
{
    for (const bool foreign : {false, true}) {
        SCOPED_TRACE(foreign ? "with a foreign file" : "only the service's");
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        std::filesystem::create_directory(tmp / "NADS");
        ASSERT_TRUE(write_file(tmp / "NADS/1.NAD", "eins"));
        KovFolderReplacement r;
        ASSERT_EQ(Kov_Folder_Replace_Open((tmp / "NADS").c_str(), &r), KOV_REPLACE_OK);
        const std::string temp = r.temp;
        ASSERT_EQ(Kov_Replace_By_Copy((tmp / "NADS/1.NAD").c_str(), (temp + "/1.NAD").c_str()), KOV_REPLACE_OK);
        if (foreign) {
            ASSERT_TRUE(write_file(temp + "/Notiz.txt", kOthers));
        }
        Kov_Fault_Arm(KOV_FAULT_UNLINK, 1, true);
        EXPECT_EQ(Kov_Folder_Replace_Close(&r, 0), KOV_REPLACE_FILL_FAILED);
        Kov_Fault_Disarm();
        const std::vector<std::string> left = Kov_Replace_Take_Left_Behind();
        const std::vector<KovKept> kept = Kov_Replace_Take_Kept();
        if (!foreign) {
            EXPECT_EQ(left, std::vector<std::string>{temp});
            EXPECT_TRUE(kept.empty());
            continue;
        }
        const std::vector<std::string> aside = Beginning(tmp.path(), "NADS.~kovalt~");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read_file(aside[0] + "/Notiz.txt"), kOthers);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].path, aside[0] + "/Notiz.txt");
        EXPECT_EQ(left, std::vector<std::string>{aside[0] + "/1.NAD"}) << "only the service's own file is removable";
    }
}

// A fill that throws: the exception goes on to the caller, and the
// temporary file is closed and removed at once, the old file as it was.
TEST(ReplacementFill, AFillThatThrowsLeavesNoTemporaryFile)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "Pos.inp";
    const struct {
        const char* what;
        std::function<int(const std::function<bool(FILE*)>&)> write;
    } ways[] = {
        {"a replacement",
         [&](const std::function<bool(FILE*)>& fill) { return Kov_Replace_File(target.c_str(), fill); }},
        {"a new file",
         [&](const std::function<bool(FILE*)>& fill) { return Kov_Create_File((tmp / "Neu.inp").c_str(), fill); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(write_file(target, "alt"));
        bool thrown = false;
        try {
            (void)way.write([](FILE* f) -> bool {
                std::fputs("halb", f);
                throw std::runtime_error("voll");
            });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(read_file(target), "alt");
        EXPECT_FALSE(exists(tmp / "Neu.inp"));
        EXPECT_TRUE(kovtest::temporaries_beside(target).empty());
        EXPECT_TRUE(kovtest::temporaries_beside(tmp / "Neu.inp").empty());
    }
}

// A copy takes a file only up to its bound: a file beyond it (a sparse file
// of 2 GB) is refused at once, before a byte is read, and named with its
// size, as a FIFO in its place is refused with its kind; the target stays.
TEST(ReplacementByCopy, AFileBeyondTheBoundIsRefusedAtOnceWithItsName)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string from = tmp / "2.NAD", to = tmp / "1.NAD";
    ASSERT_TRUE(write_file(to, "eins"));
    const int fd = ::open(from.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(2) << 30), 0);
    ::close(fd);
    const std::clock_t start = std::clock();
    const std::string text = Kov_Replace_By_Copy_Failure(from.c_str(), to.c_str());
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 1.0) << "read before it was refused";
    EXPECT_NE(text.find(from), std::string::npos) << text;
    EXPECT_NE(text.find("2147483648 Bytes"), std::string::npos) << text;
    EXPECT_EQ(Kov_Replace_By_Copy(from.c_str(), to.c_str()), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(read_file(to), "eins");
    EXPECT_TRUE(kovtest::temporaries_beside(to).empty());
}

// Where the service writes, removes or renames, a name is the exact name:
// "notes.txt" is never taken for a "NOTES.TXT" beside it. A folder
// replacement that carries both (each copied into the new folder) keeps both.
TEST(CaseTwins, ANameIsNeverMatchedWithoutItsCase)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string d = tmp.path();
    const auto fill = [](FILE* f) { return std::fputs("neu", f) >= 0; };
    ASSERT_TRUE(write_file(d + "/NOTES.TXT", "UPPER-CASE NOTES"));
    EXPECT_EQ(Kov_Remove_File((d + "/notes.txt").c_str()), KOV_REPLACE_NO_NAME);
    EXPECT_EQ(Kov_Rename_File((d + "/notes.txt").c_str(), (d + "/n.txt").c_str()), KOV_REPLACE_NO_NAME);
    KovFolderEntry e;
    EXPECT_FALSE(Kov_Entry_State((d + "/notes.txt").c_str(), &e));
    EXPECT_EQ(Kov_Create_File((d + "/notes.txt").c_str(), fill), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(d + "/notes.txt"), "neu");
    ASSERT_TRUE(write_file(d + "/Quelle.txt", "lower-case notes"));
    EXPECT_EQ(Kov_Replace_By_Copy((d + "/Quelle.txt").c_str(), (d + "/notes.txt").c_str()), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(d + "/notes.txt"), "lower-case notes");
    EXPECT_EQ(read_file(d + "/NOTES.TXT"), "UPPER-CASE NOTES");

    // The annexes numbered anew, every other entry copied over.
    const std::string nads = d + "/NADS";
    std::filesystem::create_directory(nads);
    const kovtest::Files before = {
        {"1.NAD", "eins"}, {"2.NAD", "zwei"}, {"NOTES.TXT", "UPPER-CASE NOTES"}, {"notes.txt", "lower-case notes"}};
    for (const auto& kv : before) ASSERT_TRUE(write_file(nads + "/" + kv.first, kv.second));
    KovFolderReplacement r;
    ASSERT_EQ(Kov_Folder_Replace_Open(nads.c_str(), &r), KOV_REPLACE_OK);
    ASSERT_EQ(Kov_Folder_Replace_Take(&r, "1.NAD"), KOV_REPLACE_OK);
    for (const char* name : {"2.NAD", "NOTES.TXT", "notes.txt"}) {
        ASSERT_EQ(Kov_Folder_Replace_Take(&r, name), KOV_REPLACE_OK);
        const std::string as = std::string(name) == "2.NAD" ? "1.NAD" : name;
        EXPECT_EQ(Kov_Replace_By_Copy((nads + "/" + name).c_str(), (r.temp + "/" + as).c_str()), KOV_REPLACE_OK);
    }
    ASSERT_EQ(Kov_Folder_Replace_Close(&r, 1), KOV_REPLACE_OK);
    const kovtest::Files after = {
        {"1.NAD", "zwei"}, {"NOTES.TXT", "UPPER-CASE NOTES"}, {"notes.txt", "lower-case notes"}};
    EXPECT_EQ(kovtest::Files_Under(nads), after);
    EXPECT_TRUE(Kov_Replace_Take_Kept().empty());
    EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
}

} // namespace
