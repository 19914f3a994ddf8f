// NAD-Pflege acts on the names the user's folder holds: a save replaces the
// file of its number in the case it stands, a removal closes every gap in the
// numbers, a move a share left under two numbers is finished by the next
// run (and a second name the user gave a file himself is kept), what the
// file service left under a name of its own is named and kept, and a later
// annex another program removed in the middle of a renumbering makes the run
// fail with the reason.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovreplace.h"
#include "test_support/eachtest.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "tools/nadpflege/nadpflege.h"

namespace {

using kovtest::Files;

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Kov_Fault_Disarm();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    Kov_Fault_On_Removal(nullptr);
    Kov_Folder_Lock_Reset_Told();
    Nad_Pflege_Reset();
});

class Names : public ::testing::Test {
protected:
    void TearDown() override
    {
        Kov_Fault_On_Removal(nullptr);
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
    }
    // The user's annexes under the numbers given (in that order the names
    // "A1", "A2", ...), and nothing else in the folder.
    void Annexes(const std::vector<int>& numbers)
    {
        std::error_code ec;
        std::filesystem::remove_all(env.nads(), ec);
        std::filesystem::create_directories(env.nads());
        for (size_t i = 0; i < numbers.size(); ++i) {
            nadtest::RecordBox r;
            Nad_Default_Blocks(r.get());
            r->flag_index = 5;
            r->na_de = 1;
            std::snprintf(r->name, sizeof r->name, "A%zu", i + 1);
            r->ec5.gamma_m_connections = 1.3 + double(i + 1) / 100.0;
            ASSERT_EQ(Nad_Store_User_Nad(numbers[i], r.get()), 1);
        }
        Nad_Reset_Annex_State();
        Nad_Build_List();
    }
    // The folder's files, by name, each holding the annex named.
    std::map<std::string, std::string> Named() const
    {
        std::map<std::string, std::string> named;
        for (const auto& f : kovtest::Files_Under(env.nads())) {
            const size_t at = f.second.find('\xAE'), end = f.second.find('\xAF');
            named[f.first] =
                at == std::string::npos || end == std::string::npos ? f.second : f.second.substr(at + 1, end - at - 1);
        }
        return named;
    }
    // Annex 1 removed on a share by a run killed after the first move down
    // made its second name (A2 as 1.NAD) and before its first name (2.NAD)
    // went: one annex under two numbers, as a kill leaves it.
    void KilledBetweenLinkAndUnlink()
    {
        const int share = Kov_Fault_Share();
        Kov_Fault_Set_Share(KOV_SHARE_NFS);
        const std::string first = env.user_file(2);
        const pid_t pid = kovtest::Fork_Alone();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Kov_Fault_On_Removal([first](const char* path) {
                if (first == path) ::_exit(9);
            });
            (void)Nad_Pflege_Remove(1, "A1");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        Kov_Fault_Set_Share(share);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
        struct stat one, two;
        ASSERT_EQ(::stat(env.user_file(1).c_str(), &one), 0);
        ASSERT_EQ(::stat(env.user_file(2).c_str(), &two), 0);
        ASSERT_EQ(one.st_ino, two.st_ino);
    }
    // Whether the two names are one file.
    static bool OneFile(const std::string& a, const std::string& b)
    {
        struct stat x, y;
        return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
    }
    nadtest::AnnexEnv env;
};

// Annex 2 stored as "2.nad" (copied from a Windows disk), changed and saved,
// in the folder and on a share: the save replaces "2.nad", no "2.NAD"
// appears beside it, and a later removal of annex 2 removes the saved annex,
// annex 3 moving down.
TEST_F(Names, ASaveOfAnAnnexInAnotherCaseKeepsOneFileOfItsNumber)
{
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share == KOV_SHARE_NONE ? "in the folder" : "on a share");
        Annexes({1, 2, 3});
        const std::string lower = env.nads() + "/2.nad";
        ASSERT_EQ(std::rename(env.user_file(2).c_str(), lower.c_str()), 0);
        nadtest::RecordBox r;
        Nad_Default_Blocks(r.get());
        ASSERT_EQ(nadtest::Load_User_Number(2, r.get()), 1);
        r->ec5.gamma_m_connections = 1.45;
        Kov_Fault_Set_Share(share);
        EXPECT_EQ(Nad_Pflege_Store(2, r.get()), 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_EQ(Nad_Pflege_Notice(), "");
        const std::map<std::string, std::string> saved = {{"1.NAD", "A1"}, {"2.nad", "A2"}, {"3.NAD", "A3"}};
        EXPECT_EQ(Named(), saved);
        nadtest::RecordBox back;
        Nad_Default_Blocks(back.get());
        ASSERT_EQ(nadtest::Load_User_Number(2, back.get()), 1);
        EXPECT_DOUBLE_EQ(back->ec5.gamma_m_connections, 1.45);

        EXPECT_EQ(Nad_Pflege_Remove(2, "A2"), 1) << Nad_Pflege_Last_Failure().text;
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(Nad_Pflege_Notice(), "");
        const std::map<std::string, std::string> removed = {{"1.NAD", "A1"}, {"2.NAD", "A3"}};
        EXPECT_EQ(Named(), removed);
    }
}

// A gap in the numbers (a move an earlier run could not make) closes with
// the next removal, wherever it stands: before the removed number, after it,
// and with the last annex removed; every annex takes its place in the list.
TEST_F(Names, EveryGapClosesWithTheNextRemoval)
{
    const struct {
        std::vector<int> numbers; // of "A1", "A2", ...
        int removed;
        std::map<std::string, std::string> after;
    } cases[] = {
        {{2, 3, 4}, 2, {{"1.NAD", "A2"}, {"2.NAD", "A3"}}},
        {{2, 3, 4}, 3, {{"1.NAD", "A1"}, {"2.NAD", "A3"}}},
        {{1, 3, 5}, 3, {{"1.NAD", "A1"}, {"2.NAD", "A3"}}},
        {{1, 3, 5}, 1, {{"1.NAD", "A2"}, {"2.NAD", "A3"}}},
        {{2, 4}, 4, {{"1.NAD", "A1"}}},
        {{1, 2, 4}, 1, {{"1.NAD", "A2"}, {"2.NAD", "A3"}}},
    };
    for (const auto& c : cases) {
        std::string numbers;
        for (const int n : c.numbers) numbers += std::to_string(n) + " ";
        SCOPED_TRACE("annexes " + numbers + "removing " + std::to_string(c.removed));
        Annexes(c.numbers);
        EXPECT_EQ(Nad_Pflege_Remove(c.removed), 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_EQ(Nad_Pflege_Notice(), "");
        EXPECT_EQ(Named(), c.after);
    }
}

// A move on a share is a second name, then the removal of the first: a kill
// between them leaves one annex as 1.NAD and 2.NAD (one file). The next run,
// whatever it changes, removes the higher name, says so, and goes on with
// the annexes as they are then: a script's addition, a removal and a save.
TEST_F(Names, AMoveAShareLeftUnderTwoNumbersIsFinishedByTheNextRun)
{
    const struct {
        const char* what;
        const char* remove; // a script's instructions
        const char* add;
        std::map<std::string, std::string> after;
    } cases[] = {
        {"an addition", nullptr, "Neu", {{"1.NAD", "A2"}, {"2.NAD", "Neu"}, {"3.NAD", "A3"}}},
        {"a removal", "3", nullptr, {{"1.NAD", "A2"}}},
        {"a save", nullptr, nullptr, {{"1.NAD", "A2"}, {"3.NAD", "A3"}}},
    };
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (share == KOV_SHARE_NONE ? " in the folder" : " on a share"));
            Annexes({1, 2, 3});
            // "A1" removed, and "A2" stopped between its two names.
            KilledBetweenLinkAndUnlink();
            Kov_Fault_Set_Share(share);
            std::string told;
            if (c.remove || c.add) {
                testing::internal::CaptureStderr();
                EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", c.remove, c.add, nullptr), NAD_PFLEGE_CHANGED);
                told = testing::internal::GetCapturedStderr();
            } else {
                nadtest::RecordBox r;
                Nad_Default_Blocks(r.get());
                ASSERT_EQ(nadtest::Load_User_Number(3, r.get()), 1);
                r->ec5.gamma_m_connections = 1.45;
                EXPECT_EQ(Nad_Pflege_Store(3, r.get()), 1) << Nad_Pflege_Last_Failure().text;
                told = Nad_Pflege_Notice();
            }
            Kov_Fault_Set_Share(KOV_SHARE_NONE);
            EXPECT_EQ(Named(), c.after);
            EXPECT_NE(told.find("\u201E" + env.user_file(2) + "\u201C war ein zweiter Name von \u201E" +
                                env.user_file(1) +
                                "\u201C, den ein unterbrochenes Umnummerieren zur\u00FCckgelassen hat; er wurde "
                                "entfernt, das Anwendungsdokument \u201EA2\u201C hat die Nummer 1."),
                      std::string::npos)
                << told;
            EXPECT_EQ(told.find("angelegt"), std::string::npos) << told;
            // Said once: the next run finds nothing to finish.
            testing::internal::CaptureStderr();
            EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Noch eins", nullptr), NAD_PFLEGE_CHANGED);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        }
}

// A second name the user gave an annex's file himself (7.NAD, a hard link of
// 3.NAD) is his, no move an interrupted renumbering left: it stays through a
// run that changes nothing (a removal refused), and a removal moves it down
// with the others (to 3.NAD, beside 2.NAD), in the folder and on a share;
// the next run keeps it there.
TEST_F(Names, AUsersHardLinkIsKeptByEveryRun)
{
    const struct {
        const char* remove;
        int result;
        std::map<std::string, std::string> after; // and 4.NAD the next run's "Neu"
        const char* linked[2];
    } cases[] = {
        {"99",
         NAD_PFLEGE_FAILED,
         {{"1.NAD", "A1"}, {"2.NAD", "A2"}, {"3.NAD", "A3"}, {"7.NAD", "A3"}},
         {"3.NAD", "7.NAD"}},
        {"1", NAD_PFLEGE_CHANGED, {{"1.NAD", "A2"}, {"2.NAD", "A3"}, {"3.NAD", "A3"}}, {"2.NAD", "3.NAD"}},
    };
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("removing ") + c.remove +
                         (share == KOV_SHARE_NONE ? " in the folder" : " on a share"));
            Annexes({1, 2, 3});
            ASSERT_EQ(::link(env.user_file(3).c_str(), env.user_file(7).c_str()), 0);
            Kov_Fault_Set_Share(share);
            testing::internal::CaptureStderr();
            EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", c.remove, nullptr, nullptr), c.result);
            std::string told = testing::internal::GetCapturedStderr();
            testing::internal::CaptureStderr();
            EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Neu", nullptr), NAD_PFLEGE_CHANGED);
            told += testing::internal::GetCapturedStderr();
            Kov_Fault_Set_Share(KOV_SHARE_NONE);
            std::map<std::string, std::string> after = c.after;
            after["4.NAD"] = "Neu";
            EXPECT_EQ(Named(), after);
            EXPECT_TRUE(OneFile(env.nads() + "/" + c.linked[0], env.nads() + "/" + c.linked[1]));
            EXPECT_EQ(told.find("zweiter Name"), std::string::npos) << told;
        }
}

// What stands under the name of the record of a renumbering's moves and is
// no such record (damaged, or another program's text) finishes no move: both
// names of the annex stay, and so does that file, byte for byte. A record of
// another file's move finishes none either, and stays too: it does not
// match the files, and is named.
TEST_F(Names, ADamagedOrForeignRecordOfMovesRemovesNothing)
{
    const std::string record = "Umnummerieren.NAD-Pflege";
    for (const int damage : {0, 1, 2, 3}) {
        SCOPED_TRACE("damage " + std::to_string(damage));
        Annexes({1, 2, 3});
        KilledBetweenLinkAndUnlink();
        const std::string path = env.nads() + "/" + record;
        std::string text = kovtest::read_file(path);
        ASSERT_EQ(text.compare(0, 26, "NAD-Pflege: Umnummerieren\n"), 0) << text;
        if (damage == 0) text = "meine Notizen zum Umnummerieren\n";
        if (damage == 1) text.pop_back(); // the last line cut
        if (damage == 2) text.insert(26, "x");
        if (damage == 3) { // the move of another file: its inode one more
            struct stat st;
            ASSERT_EQ(::stat(env.user_file(2).c_str(), &st), 0);
            const std::string ino = " " + std::to_string(st.st_ino) + "\n";
            const size_t at = text.find(ino);
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, ino.size(), " " + std::to_string(st.st_ino + 1) + "\n");
        }
        ASSERT_EQ(std::remove(path.c_str()), 0);
        ASSERT_TRUE(kovtest::write_file(path, text));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Neu", nullptr), NAD_PFLEGE_CHANGED);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.find("zweiter Name"), std::string::npos) << told;
        EXPECT_TRUE(OneFile(env.user_file(1), env.user_file(2)));
        EXPECT_EQ(kovtest::read_file(path), text);
        EXPECT_NE(told.find("\u201E" + path + "\u201C"), std::string::npos) << told;
    }
}

// The record of a renumbering's moves that a killed run left (annex 1
// removed on a share, A2 under 1.NAD and 2.NAD, the record naming the moves
// 2 to 1 and 3 to 2) and that does not match the files, or cannot be read,
// or something of the user's under its name: every run names it, with the
// moves it lists and what to do, and finishes nothing; it stays as it is;
// a removal that would renumber is refused naming it, and changes nothing.
TEST_F(Names, ARecordOfMovesThatDoesNotMatchOrCannotBeReadIsKeptAndNamed)
{
    const std::string record = "Umnummerieren.NAD-Pflege";
    const std::string kept_ours = "\u201C ist der Bericht eines abgebrochenen Umnummerierens, doch er passt nicht zu "
                                  "den Dateien im Ordner",
                      unreadable = "\u201C ist der Bericht eines abgebrochenen Umnummerierens, der nicht gelesen "
                                   "werden kann (",
                      users = ", den NAD-Pflege f\u00FCr den Bericht eines Umnummerierens braucht, steht ";
    const char* listed = "Nr. 2 bis 3 auf 1 bis 2";
    const std::string to_do = "Der Bericht kann gel\u00F6scht werden, sobald jedes Anwendungsdokument nur unter "
                              "einer Nummer steht; solange er dort steht, nummeriert NAD-Pflege nicht um.";
    enum Put { kCopied, kOtherDevice, kEmpty, kCut, kHeadOnly, kText, kFolder, kFifo, kLink };
    const struct {
        const char* what;
        Put put;
        std::string said;  // after the record's quoted name
        const char* lists; // the moves it names (those of its lines that read)
    } cases[] = {
        {"the folder copied (the annex's two names one new file)", kCopied, kept_ours, listed},
        {"its device another", kOtherDevice, kept_ours, listed},
        {"empty", kEmpty, unreadable + "er ist leer)", nullptr},
        {"cut in its last line", kCut, unreadable + "er bricht in Zeile 3 ab)", "Nr. 2 auf 1"},
        {"its head only", kHeadOnly, unreadable + "er nennt keine Verschiebung)", nullptr},
        {"another program's text", kText, users + "eine Datei, die NAD-Pflege nicht geschrieben hat", nullptr},
        {"a folder", kFolder, users + "ein Ordner", nullptr},
        {"a FIFO", kFifo, users + "eine benannte Pipe (FIFO)", nullptr},
        {"a link", kLink, users + "eine Verkn\u00FCpfung", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Annexes({1, 2, 3});
        KilledBetweenLinkAndUnlink();
        const std::string path = env.nads() + "/" + record;
        std::string text = kovtest::read_file(path);
        ASSERT_EQ(text.compare(0, 26, "NAD-Pflege: Umnummerieren\n"), 0) << text;
        if (c.put == kCopied) { // as "cp -a" copies it: the two names one file, a new one
            // The copy made while the old file lives, so that it is another.
            const std::string copy = env.dram() + "/Kopie";
            ASSERT_TRUE(kovtest::write_file(copy, kovtest::read_file(env.user_file(1))));
            ASSERT_EQ(std::remove(env.user_file(1).c_str()), 0);
            ASSERT_EQ(std::remove(env.user_file(2).c_str()), 0);
            ASSERT_EQ(std::rename(copy.c_str(), env.user_file(1).c_str()), 0);
            ASSERT_EQ(::link(env.user_file(1).c_str(), env.user_file(2).c_str()), 0);
        }
        if (c.put != kCopied) {
            ASSERT_EQ(std::remove(path.c_str()), 0);
        }
        if (c.put == kOtherDevice) {
            struct stat st;
            ASSERT_EQ(::stat(env.user_file(3).c_str(), &st), 0);
            const std::string dev = " " + std::to_string(st.st_dev) + " ";
            for (size_t at = text.find(dev); at != std::string::npos; at = text.find(dev, at + 1))
                text.replace(at, dev.size(), " " + std::to_string(st.st_dev + 1) + " ");
        }
        if (c.put == kEmpty) text.clear();
        if (c.put == kCut) text.pop_back();
        if (c.put == kHeadOnly) text = "NAD-Pflege: Umnummerieren\n";
        if (c.put == kText) text = "meine Notizen zum Umnummerieren\n";
        if (c.put == kFolder) {
            ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        }
        if (c.put == kFifo) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        }
        if (c.put == kLink) {
            ASSERT_TRUE(kovtest::write_file(env.dram() + "/Notiz.txt", "meine Notiz"));
            ASSERT_EQ(::symlink((env.dram() + "/Notiz.txt").c_str(), path.c_str()), 0);
        }
        const bool file = c.put < kFolder;
        if (file && c.put != kCopied) {
            ASSERT_TRUE(kovtest::write_file(path, text));
        }
        const std::map<std::string, std::string> before = Named();
        const std::string said = "\u201E" + path + (c.put < kText ? c.said : "\u201C" + c.said);
        for (const char* run : {"Neu", (const char*)nullptr, "Noch eins"}) {
            SCOPED_TRACE(run ? run : "a removal of annex 1");
            testing::internal::CaptureStderr();
            EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", run ? nullptr : "1", run, nullptr),
                      run ? NAD_PFLEGE_CHANGED : NAD_PFLEGE_FAILED);
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_NE(told.find(said), std::string::npos) << told;
            const std::string lists = c.lists ? " Er nennt die Verschiebungen " + std::string(c.lists) + "." : "";
            EXPECT_EQ(told.find(" Er nennt die Verschiebungen") == std::string::npos, !c.lists) << told;
            EXPECT_NE(told.find(lists), std::string::npos) << told;
            if (c.put < kText) {
                EXPECT_NE(told.find(to_do), std::string::npos) << told;
            }
            EXPECT_EQ(told.find("zweiter Name"), std::string::npos) << told;
            if (!run) { // refused, naming what stands there
                EXPECT_NE(told.find("konnten nicht neu nummeriert werden: " +
                                    (c.put < kText ? "dort steht noch der Bericht \u201E" + path + "\u201C"
                                                   : "unter dem Namen \u201E" + path + "\u201C")),
                          std::string::npos)
                    << told;
                std::map<std::string, std::string> now = Named();
                now.erase("4.NAD");
                EXPECT_EQ(now, before);
            }
            EXPECT_TRUE(OneFile(env.user_file(1), env.user_file(2)));
            struct stat st;
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            if (file) {
                EXPECT_EQ(kovtest::read_file(path), text);
            }
            EXPECT_EQ(S_ISDIR(st.st_mode), c.put == kFolder);
            EXPECT_EQ(S_ISFIFO(st.st_mode), c.put == kFifo);
            EXPECT_EQ(S_ISLNK(st.st_mode), c.put == kLink);
        }
        if (c.put == kFolder) ::rmdir(path.c_str());
    }
}

// A move of an annex that is a link into a team's folder (2.NAD names the
// team's file), killed on a share between its second name and the removal
// of its first: the next run finishes it as it finishes a file's, the link
// goes from 2.NAD and stays as 1.NAD, the team's file untouched; the record
// goes.
TEST_F(Names, AMoveOfALinkIntoATeamFolderIsFinishedByTheNextRun)
{
    Annexes({1, 2, 3});
    const std::string team = env.dram() + "/Team", shared = team + "/Zwei.NAD";
    std::error_code ec;
    std::filesystem::remove_all(team, ec);
    std::filesystem::create_directories(team);
    const std::string a2 = kovtest::read_file(env.user_file(2));
    ASSERT_TRUE(kovtest::write_file(shared, a2));
    ASSERT_EQ(std::remove(env.user_file(2).c_str()), 0);
    ASSERT_EQ(::symlink(shared.c_str(), env.user_file(2).c_str()), 0);
    KilledBetweenLinkAndUnlink();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Neu", nullptr), NAD_PFLEGE_CHANGED);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("\u201E" + env.user_file(2) + "\u201C war ein zweiter Name von \u201E" + env.user_file(1) +
                        "\u201C, den ein unterbrochenes Umnummerieren zur\u00FCckgelassen hat; er wurde entfernt, "
                        "das Anwendungsdokument \u201EA2\u201C hat die Nummer 1."),
              std::string::npos)
        << told;
    // 2.NAD is free again: the new annex took it.
    struct stat st;
    ASSERT_EQ(::lstat(env.user_file(2).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_NE(kovtest::read_file(env.user_file(2)).find("\xAENeu\xAF"), std::string::npos);
    ASSERT_EQ(::lstat(env.user_file(1).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), a2);
    EXPECT_EQ(kovtest::read_file(shared), a2);
    EXPECT_FALSE(std::filesystem::exists(env.nads() + "/Umnummerieren.NAD-Pflege"));
    std::filesystem::remove_all(team, ec);
}

// The record of the moves under failing steps. A second name the next run
// cannot remove keeps the record, so that the run after it finishes the
// move. A record that cannot be written (each step of its write failing)
// stops the removal before anything changes, naming the record; so does a
// record whose folder's sync fails, with the disk's error.
TEST_F(Names, TheRecordOfMovesUnderFailingSteps)
{
    const std::string path = env.nads() + "/Umnummerieren.NAD-Pflege";
    {
        SCOPED_TRACE("a second name that cannot be removed");
        Annexes({1, 2, 3});
        KilledBetweenLinkAndUnlink();
        testing::internal::CaptureStderr();
        {
            kovtest::ArmedFault broken_disk(kovtest::Fault{KOV_FAULT_RENAME, 1, false});
            EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Neu", nullptr), NAD_PFLEGE_CHANGED);
        }
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("\u201E" + env.user_file(2) + "\u201C ist ein zweiter Name von \u201E" + env.user_file(1) +
                            "\u201C, den ein unterbrochenes Umnummerieren zur\u00FCckgelassen "
                            "hat; er konnte nicht entfernt werden ("),
                  std::string::npos)
            << told;
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(OneFile(env.user_file(1), env.user_file(2)));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Noch eins", nullptr), NAD_PFLEGE_CHANGED);
        told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("\u201E" + env.user_file(2) + "\u201C war ein zweiter Name"), std::string::npos) << told;
        EXPECT_FALSE(std::filesystem::exists(path));
        const std::map<std::string, std::string> after = {
            {"1.NAD", "A2"}, {"2.NAD", "Noch eins"}, {"3.NAD", "A3"}, {"4.NAD", "Neu"}};
        EXPECT_EQ(Named(), after);
    }
    // The first open, write, flush and rename of a renumbering are its
    // record's.
    for (const int kind : {KOV_FAULT_OPEN, KOV_FAULT_WRITE, KOV_FAULT_FLUSH, KOV_FAULT_RENAME}) {
        SCOPED_TRACE(std::string("the record's ") + Kov_Fault_Kind_Name(kind) + " failing");
        Annexes({1, 2, 3});
        const std::map<std::string, std::string> before = Named();
        {
            kovtest::ArmedFault broken_disk(kovtest::Fault{kind, 1, false});
            EXPECT_EQ(Nad_Pflege_Remove(1, "A1"), 0);
        }
        EXPECT_EQ(Named(), before);
        EXPECT_FALSE(std::filesystem::exists(path));
        const std::string text = Nad_Pflege_Last_Failure().text;
        EXPECT_NE(text.find("konnten nicht neu nummeriert werden: die Datei \u201E" + path +
                            "\u201C konnte nicht geschrieben werden: "),
                  std::string::npos)
            << text;
    }
    {
        // The disk does not confirm the record's name: a kill from then on
        // could leave moves no record names. Nothing moves.
        SCOPED_TRACE("the record's folder sync failing");
        Annexes({1, 2, 3});
        const std::map<std::string, std::string> before = Named();
        {
            kovtest::ArmedFault broken_disk(kovtest::Fault{KOV_FAULT_SYNC, 1, false});
            EXPECT_EQ(Nad_Pflege_Remove(1, "A1"), 0);
        }
        EXPECT_EQ(Named(), before);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(Nad_Pflege_Last_Failure().changed);
        EXPECT_EQ(Nad_Pflege_Last_Failure().text,
                  "Die Anwendungsdokumente im Ordner \u201E" + env.nads() +
                      "\u201C konnten nicht neu nummeriert werden: der Datentr\u00E4ger meldet beim Sichern des "
                      "Berichts \u201E" +
                      path + "\u201C einen Fehler (" + Kov_System_Error_Text(EIO) +
                      "). Sie sind alle unver\u00E4ndert.");
        EXPECT_EQ(Nad_Pflege_Notice(), "");
    }
}

// A save that first finishes a move left under two numbers and then is
// refused (the annex changed since it was read) has changed that much: its
// failure says that nothing else was changed, never that nothing was. A
// refused save without a move to finish still says that nothing was.
TEST_F(Names, AFailureAfterAFinishedMoveDoesNotSayNothingWasChanged)
{
    const struct {
        bool interrupted;
        const char* said;
    } cases[] = {
        {true, "; sonst wurde nichts ge\u00E4ndert."},
        {false, "; es wurde nichts ge\u00E4ndert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interrupted ? "after a finished move" : "without a move");
        Annexes({1, 2, 3});
        if (c.interrupted) KilledBetweenLinkAndUnlink();
        nadtest::RecordBox r;
        Nad_Default_Blocks(r.get());
        ASSERT_EQ(nadtest::Load_User_Number(3, r.get()), 1);
        NadFileId stale; // not the file's identity: another program saved it
        EXPECT_EQ(Nad_Pflege_Store(3, r.get(), &stale), -1);
        const std::string text = Nad_Pflege_Last_Failure().text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(Nad_Pflege_Notice().find("war ein zweiter Name") != std::string::npos, c.interrupted)
            << Nad_Pflege_Notice();
    }
}

// A removal whose second move down the disk refuses stops there and fails:
// the annexes after the one that could not move keep their numbers, as the
// failure says, also where a gap after it would let a later one move on past
// it (annex 6 into the free number 4).
TEST_F(Names, AFailedMoveStopsTheMovesAfterIt)
{
    const struct {
        std::vector<int> numbers;
        std::map<std::string, std::string> after;
    } cases[] = {
        {{1, 2, 3, 4}, {{"1.NAD", "A2"}, {"3.NAD", "A3"}, {"4.NAD", "A4"}}},
        {{1, 2, 3, 5, 6}, {{"1.NAD", "A2"}, {"3.NAD", "A3"}, {"5.NAD", "A4"}, {"6.NAD", "A5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.numbers));
        Annexes(c.numbers);
        {
            // The record of the moves, the removal, the first move down, then
            // the second one refused; the disk takes every later one.
            kovtest::ArmedFault broken_disk(kovtest::Fault{KOV_FAULT_RENAME, 4, false});
            EXPECT_EQ(Nad_Pflege_Remove(1, "A1"), 0);
        }
        EXPECT_EQ(Named(), c.after);
        EXPECT_TRUE(Nad_Pflege_Last_Failure().changed);
        EXPECT_EQ(Nad_Pflege_Notice(), "");
        EXPECT_EQ(Nad_Pflege_Last_Failure().text, "Das Anwendungsdokument ist entfernt, doch die Datei \u201E" +
                                                      env.user_file(3) +
                                                      "\u201C konnte nicht auf die Nummer 2 nachr\u00FC"
                                                      "cken: " +
                                                      Kov_System_Error_Text(EIO) +
                                                      ". Sie und die Dateien danach behalten ihre Nummern; kein "
                                                      "Anwendungsdokument fehlt.");
    }
}

// On a share a move that cannot remove its first name, nor its second one
// again, leaves the annex under both numbers: the run names both and says
// that the next run finishes it, never that NAD-Pflege made a file that can
// be deleted; the next run does. A file stands there under both names only
// while a mount holds it, which only root may make.
TEST_F(Names, AMoveAShareCouldNotFinishIsNamedAndFinishedByTheNextRun)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root mounts a file";
    Annexes({1, 2, 3});
    const std::string held = env.dram() + "/gehalten";
    ASSERT_TRUE(kovtest::write_file(held, "ein Halt"));
    std::vector<std::string> mounted;
    Kov_Fault_On_Removal([&](const char* path) {
        const std::string p = path;
        // The second name is made after the removed annex's file is gone.
        if (p != env.user_file(2) && (p != env.user_file(1) || mounted.empty())) return;
        // The name is a mount point now: it cannot be renamed or removed.
        if (::mount(held.c_str(), path, nullptr, MS_BIND, nullptr) == 0) mounted.push_back(p);
    });
    Kov_Fault_Set_Share(KOV_SHARE_NFS);
    testing::internal::CaptureStderr();
    const int result = Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr);
    const std::string told = testing::internal::GetCapturedStderr();
    Kov_Fault_On_Removal(nullptr);
    for (const std::string& m : mounted) ::umount2(m.c_str(), MNT_DETACH);
    if (mounted.size() != 2) GTEST_SKIP() << "no mount here: " << std::strerror(errno);
    EXPECT_EQ(result, NAD_PFLEGE_FAILED);
    struct stat one, two;
    ASSERT_EQ(::stat(env.user_file(1).c_str(), &one), 0);
    ASSERT_EQ(::stat(env.user_file(2).c_str(), &two), 0);
    EXPECT_EQ(one.st_ino, two.st_ino);
    EXPECT_NE(told.find("\u201E" + env.user_file(2) +
                        "\u201C konnte nicht auf die Nummer 1 nachr\u00FC"
                        "cken: " +
                        Kov_System_Error_Text(EBUSY) + "; die Datei steht nun unter beiden Nummern, als \u201E" +
                        env.user_file(1) + "\u201C und als \u201E" + env.user_file(2) +
                        "\u201C. Der n\u00E4chste Lauf der NAD-Pflege entfernt \u201E" + env.user_file(2) + "\u201C."),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("angelegt"), std::string::npos) << told;
    EXPECT_EQ(told.find("kann gel\u00F6scht werden"), std::string::npos) << told;

    testing::internal::CaptureStderr();
    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Neu", nullptr), NAD_PFLEGE_CHANGED);
    const std::string next = testing::internal::GetCapturedStderr();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    EXPECT_NE(next.find("\u201E" + env.user_file(2) + "\u201C war ein zweiter Name von \u201E" + env.user_file(1)),
              std::string::npos)
        << next;
    const std::map<std::string, std::string> after = {{"1.NAD", "A2"}, {"2.NAD", "Neu"}, {"3.NAD", "A3"}};
    EXPECT_EQ(Named(), after);
}

// A temporary file of the file service three days old beside an annex (what
// a killed save left) is named by every later run, an addition, a save and a
// removal, and kept byte for byte: only the user removes it.
TEST_F(Names, ALeftOverTemporaryFileIsNamedAndKeptByEveryRun)
{
    Annexes({1, 2, 3});
    const std::string temp = env.user_file(3) + ".~kovtmp~a1B2c3";
    ASSERT_TRUE(kovtest::write_file(temp, "halb geschrieben"));
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3 * 24L * 3600L;
    t[1] = t[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, temp.c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
    const struct {
        const char* what;
        const char* remove;
        const char* add;
    } runs[] = {{"an addition", nullptr, "Vier"}, {"a save", nullptr, nullptr}, {"a removal", "1", nullptr}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        std::string told;
        if (run.remove || run.add) {
            testing::internal::CaptureStderr();
            (void)Nad_Pflege_Instructions("Deutschland", run.remove, run.add, nullptr);
            told = testing::internal::GetCapturedStderr();
        } else {
            nadtest::RecordBox r;
            Nad_Default_Blocks(r.get());
            ASSERT_EQ(nadtest::Load_User_Number(3, r.get()), 1);
            EXPECT_EQ(Nad_Pflege_Store(3, r.get()), 1) << Nad_Pflege_Last_Failure().text;
            told = Nad_Pflege_Notice();
        }
        EXPECT_NE(told.find("\u201E" + temp + "\u201C"), std::string::npos) << told;
        EXPECT_EQ(kovtest::read_file(temp), "halb geschrieben");
    }
}

// Another program removes a later annex between the list and its move:
// the run says that the renumbering failed and why, naming the file, and
// fails; it never reports the removal as clean over the gap.
TEST_F(Names, ALaterAnnexRemovedByAnotherProgramMakesTheRenumberingFail)
{
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share == KOV_SHARE_NONE ? "in the folder" : "on a share");
        Annexes({1, 2, 3});
        const std::string gone = env.user_file(2);
        // Once the removed annex is gone, the other program removes annex 2.
        Kov_Fault_On_Removal([&](const char* path) {
            if (std::string(path) == env.user_file(1)) std::remove(gone.c_str());
        });
        Kov_Fault_Set_Share(share);
        EXPECT_EQ(Nad_Pflege_Remove(1, "A1"), 0);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Kov_Fault_On_Removal(nullptr);
        const NadPflegeFailure& f = Nad_Pflege_Last_Failure();
        EXPECT_EQ(f.text, "Das Anwendungsdokument ist entfernt, doch die Anwendungsdokumente im Ordner \u201E" +
                              env.nads() + "\u201C konnten nicht neu nummeriert werden: die Datei \u201E" + gone +
                              "\u201C gibt es nicht mehr (ein anderes Programm hat sie entfernt). Die Dateien "
                              "danach behalten ihre Nummern.");
        EXPECT_TRUE(f.changed);
        const std::map<std::string, std::string> after = {{"3.NAD", "A3"}};
        EXPECT_EQ(Named(), after);

        // A script's run says so and fails.
        Annexes({1, 2, 3});
        Kov_Fault_On_Removal([&](const char* path) {
            if (std::string(path) == env.user_file(1)) std::remove(gone.c_str());
        });
        testing::internal::CaptureStderr();
        Kov_Fault_Set_Share(share);
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr), NAD_PFLEGE_FAILED);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        const std::string told = testing::internal::GetCapturedStderr();
        Kov_Fault_On_Removal(nullptr);
        EXPECT_NE(told.find("gibt es nicht mehr (ein anderes Programm hat sie entfernt)"), std::string::npos) << told;
    }
}

// Annex 1 of 1, 2, 3 removed by another program just before this run removes
// it: the run does not say it removed annex 1 and renumbered while it moved
// nothing; it fails naming the folder, and annexes 2 and 3 stay, once each.
TEST_F(Names, TheRemovedAnnexRemovedByAnotherProgramWithLaterAnnexesToMoveFails)
{
    Annexes({1, 2, 3});
    const std::string own = env.user_file(1);
    Kov_Fault_On_Removal([&](const char* path) {
        if (std::string(path) == own) std::remove(own.c_str());
    });
    EXPECT_EQ(Nad_Pflege_Remove(1, "A1"), 0);
    Kov_Fault_On_Removal(nullptr);
    const NadPflegeFailure& f = Nad_Pflege_Last_Failure();
    EXPECT_NE(f.text.find("konnten nicht neu nummeriert werden"), std::string::npos) << f.text;
    EXPECT_NE(f.text.find(env.nads()), std::string::npos) << f.text;
    const std::map<std::string, std::string> after = {{"2.NAD", "A2"}, {"3.NAD", "A3"}};
    EXPECT_EQ(Named(), after);
}

} // namespace
