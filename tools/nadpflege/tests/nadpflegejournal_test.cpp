// NAD-Pflege's record of a renumbering's moves is a journal: a dead run's
// record is finished only while the folder is held alone with a real lock;
// a failed move makes the run fail with the disk's error; what a killed run
// of NAD-Pflege left under the file service's names is its own, judged by
// what it holds, and removed with a word, while anything else there stays;
// a device or an inode reads as written, however large; and a file the disk
// does not let be read is told as unread, never as gone, renumbered by
// another program, no annex, or the user's.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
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

using kovtest::Fault;
using kovtest::FaultCounts;

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Kov_Fault_Disarm();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    Kov_Fault_On_Removal(nullptr);
    Kov_Fault_On_Aside(nullptr);
    Kov_Folder_Lock_Reset_Told();
    Nad_Pflege_Reset();
});

const char kRecord[] = "Umnummerieren.NAD-Pflege";

class Journal : public ::testing::Test {
protected:
    void TearDown() override
    {
        Kov_Fault_On_Removal(nullptr);
        Kov_Fault_On_Aside(nullptr);
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
    }
    // The user's annexes 1 to count, named "A1", "A2", ..., and nothing else
    // in the folder.
    void Annexes(int count)
    {
        std::error_code ec;
        std::filesystem::remove_all(env.nads(), ec);
        std::filesystem::create_directories(env.nads());
        for (int n = 1; n <= count; ++n) {
            nadtest::RecordBox r;
            Nad_Default_Blocks(r.get());
            r->flag_index = 5;
            r->na_de = 1;
            std::snprintf(r->name, sizeof r->name, "A%d", n);
            r->ec5.gamma_m_connections = 1.3 + double(n) / 100.0;
            ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
        }
        Nad_Reset_Annex_State();
        Nad_Build_List();
    }
    // The folder's files, by name, each holding the annex named (or its
    // bytes where it holds none).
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
    // The names in the folder that hold the marker.
    std::vector<std::string> Marked(const std::string& marker) const
    {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(env.nads()))
            if (e.path().filename().string().find(marker) != std::string::npos) found.push_back(e.path().string());
        return found;
    }
    // Annex 1 removed (on the share given) by a run killed where the
    // service set the entry at `path` aside under its private name.
    void KilledAside(int share, const std::string& path)
    {
        Kov_Fault_Set_Share(share);
        const pid_t pid = kovtest::Fork_Alone();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Kov_Fault_On_Aside([path](const char* aside) {
                if (path == aside) ::_exit(9);
            });
            (void)Nad_Pflege_Remove(1, "A1");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
    }
    // A script's "Neu" (name) on the share given: its exit code, and what
    // it said on standard error.
    std::pair<int, std::string> Script_Adds(const char* name, int share = KOV_SHARE_NONE)
    {
        Kov_Fault_Set_Share(share);
        testing::internal::CaptureStderr();
        const int result = Nad_Pflege_Instructions("Deutschland", nullptr, name, nullptr);
        const std::string told = testing::internal::GetCapturedStderr();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        return {result, told};
    }
    std::string Quoted(const std::string& path) const { return "\u201E" + path + "\u201C"; }
    static bool OneFile(const std::string& a, const std::string& b)
    {
        struct stat x, y;
        return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
    }
    nadtest::AnnexEnv env;
};

// Annex 1 of three removed on a share by a run killed as the first move down
// set the old name of its file (2.NAD) aside: A2 stands as 1.NAD and under
// 2.NAD's private name, and the record names the moves. The next run holds
// the folder alone, with the folder's lock or (on a share) its lock file:
// it finds the private name to be a second name of the file the record
// moved, removes it with a word, and the record with it. On a folder that
// takes no lock another run may be making those moves right now: the record
// and the private name are named and left as they are, and the run's own
// change is made beside them.
TEST_F(Journal, ADeadRunsRecordIsFinishedOnlyUnderARealLock)
{
    const struct {
        const char* what;
        int share;
        bool finished;
    } cases[] = {
        {"the folder's lock", KOV_SHARE_NONE, true},
        {"a share's lock file", KOV_SHARE_NFS, true},
        {"a share without locks", KOV_SHARE_NO_LOCKS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Annexes(3);
        KilledAside(KOV_SHARE_NFS, env.user_file(2));
        const std::string record = env.nads() + "/" + kRecord;
        const std::vector<std::string> aside = Marked(".~kovweg~");
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_TRUE(OneFile(aside[0], env.user_file(1)));
        const std::string written = kovtest::read_file(record);
        ASSERT_NE(written, "");

        const auto [result, told] = Script_Adds("Neu", c.share);
        EXPECT_EQ(result, NAD_PFLEGE_CHANGED) << told;
        EXPECT_EQ(told.find("eines anderen Programms"), std::string::npos) << told;
        if (c.finished) {
            EXPECT_NE(told.find(Quoted(aside[0]) + " war ein zweiter Name von " + Quoted(env.user_file(1)) +
                                ", den ein unterbrochenes Umnummerieren zur\u00FCckgelassen hat; er wurde entfernt."),
                      std::string::npos)
                << told;
            EXPECT_FALSE(std::filesystem::exists(record));
            EXPECT_TRUE(Marked(".~kov").empty());
            const std::map<std::string, std::string> after = {{"1.NAD", "A2"}, {"2.NAD", "Neu"}, {"3.NAD", "A3"}};
            EXPECT_EQ(Named(), after);
            continue;
        }
        EXPECT_NE(told.find("Im Ordner steht der Bericht " + Quoted(record) +
                            " eines Umnummerierens; er nennt die Verschiebungen Nr. 2 bis 3 auf 1 bis 2. Der Ordner "
                            "nimmt keine Sperre an"),
                  std::string::npos)
            << told;
        EXPECT_EQ(kovtest::read_file(record), written);
        EXPECT_TRUE(OneFile(aside[0], env.user_file(1)));
        EXPECT_NE(told.find(Quoted(aside[0]) + " ist ein zweiter Name von " + Quoted(env.user_file(1)) +
                            ", den ein Umnummerieren der NAD-Pflege angelegt hat"),
                  std::string::npos)
            << told;
        const std::map<std::string, std::string> after = {{"1.NAD", "A2"},
                                                          {"2.NAD", "Neu"},
                                                          {"3.NAD", "A3"},
                                                          {aside[0].substr(env.nads().size() + 1), "A2"},
                                                          {kRecord, written}};
        EXPECT_EQ(Named(), after);
    }
}

// A move down that the disk refuses (an input/output error, a full disk, no
// right to write the folder) stops the renumbering there: the annex is
// removed, the later ones keep their numbers, and the run fails (exit 2)
// naming the file and the disk's error, as one does whose later annex
// another program removed.
TEST_F(Journal, AFailedMoveEndsTheRunWithTheDisksError)
{
    for (const int err : {EIO, ENOSPC, EACCES}) {
        SCOPED_TRACE(Kov_System_Error_Text(err));
        Annexes(4);
        Kov_Fault_Arm(KOV_FAULT_RENAME, 4, false); // the record, the removal, the first move, the second one
        Kov_Fault_Set_Error(err);
        testing::internal::CaptureStderr();
        const int result = Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr);
        const std::string told = testing::internal::GetCapturedStderr();
        Kov_Fault_Disarm();
        EXPECT_EQ(result, NAD_PFLEGE_FAILED) << told;
        EXPECT_NE(told.find(Quoted(env.user_file(3)) +
                            " konnte nicht auf die Nummer 2 nachr\u00FCcken: " + Kov_System_Error_Text(err) +
                            ". Sie und die Dateien danach behalten ihre Nummern; kein Anwendungsdokument fehlt."),
                  std::string::npos)
            << told;
        const std::map<std::string, std::string> after = {{"1.NAD", "A2"}, {"3.NAD", "A3"}, {"4.NAD", "A4"}};
        EXPECT_EQ(Named(), after);
    }
}

// What stands under the file service's names beside the annexes after a
// killed run of NAD-Pflege is judged by what it holds: the record of moves
// under the private name of its removal, and the record's temporary file
// holding the beginning of a record, are NAD-Pflege's own and removed with a
// word by the next run; the same names holding anything else (a user's
// notes), and a private name of an annex's number that is no second name of
// a file the record moved, stay byte for byte and are named.
TEST_F(Journal, TheProgramsOwnLeftOversAreRemovedWithAWordAndNothingElse)
{
    const std::string record_bytes = "NAD-Pflege: Umnummerieren\n2 1 ";
    const struct {
        const char* what;
        bool killed;       // a removal killed as its record was set aside
        const char* name;  // else: a file put here by hand
        std::string bytes; // what it holds
        const char* said;  // the words the next run says of it
        bool removed;
    } cases[] = {
        {"the record set aside by its removal", true, nullptr, "",
         " war der Bericht eines Umnummerierens, den ein abgebrochener Lauf der NAD-Pflege schon entfernte, als er "
         "abbrach; es wurde entfernt.",
         true},
        {"the record's temporary file", false, "Umnummerieren.NAD-Pflege.~kovtmp~ab12CD", record_bytes,
         " hatte ein abgebrochener Lauf der NAD-Pflege beim Schreiben des Berichts eines Umnummerierens angelegt; es "
         "wurde entfernt.",
         true},
        {"notes under the record's temporary name", false, "Umnummerieren.NAD-Pflege.~kovtmp~ab12CD", "Meine Notizen\n",
         "es wurde nicht gel\u00F6scht", false},
        {"notes under the record's private name", false, "Umnummerieren.NAD-Pflege.~kovweg~ab12CD", "Meine Notizen\n",
         "womöglich", false},
        {"notes under an annex's private name", false, "2.NAD.~kovweg~ab12CD", "Meine Notizen\n", "womöglich", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Annexes(3);
        std::string path;
        std::string bytes = c.bytes;
        if (c.killed) {
            KilledAside(KOV_SHARE_NONE, env.nads() + "/" + kRecord);
            const std::vector<std::string> aside = Marked(".~kovweg~");
            ASSERT_EQ(aside.size(), 1u);
            path = aside[0];
            bytes = kovtest::read_file(path);
            ASSERT_EQ(bytes.rfind("NAD-Pflege: Umnummerieren\n", 0), 0u) << bytes;
        } else {
            path = env.nads() + "/" + c.name;
            ASSERT_TRUE(kovtest::write_file(path, bytes));
        }
        const auto [result, told] = Script_Adds("Neu");
        EXPECT_EQ(result, NAD_PFLEGE_CHANGED) << told;
        EXPECT_NE(told.find(Quoted(path) + (c.removed ? c.said : "")), std::string::npos) << told;
        if (!c.removed) EXPECT_NE(told.find(c.said), std::string::npos) << told;
        EXPECT_EQ(std::filesystem::exists(path), !c.removed);
        if (!c.removed) EXPECT_EQ(kovtest::read_file(path), bytes);
        std::map<std::string, std::string> after;
        if (c.killed)
            after = {{"1.NAD", "A2"}, {"2.NAD", "A3"}, {"3.NAD", "Neu"}};
        else
            after = {{"1.NAD", "A1"}, {"2.NAD", "A2"}, {"3.NAD", "A3"}, {"4.NAD", "Neu"}};
        if (!c.removed) after[path.substr(env.nads().size() + 1)] = bytes;
        EXPECT_EQ(Named(), after);
    }
}

// A record's device and inode are written unsigned, up to 2^64 - 1, and
// read as written: a record of a file whose inode is 2^63 or more (a
// share's) is the program's own record, named as one that does not match
// the files here, never called damaged; a number beyond 64 bits, or with a
// sign, is damage.
TEST_F(Journal, ADeviceOrInodeReadsAsWrittenHoweverLarge)
{
    const std::string ours = "doch er passt nicht zu den Dateien im Ordner";
    const std::string damaged = "der nicht gelesen werden kann (Zeile 2 ist besch\u00E4digt)";
    const struct {
        const char* line;
        std::string said;
    } cases[] = {
        {"2 1 66 9223372036854775808", ours},
        {"2 1 18446744073709551615 18446744073709551615", ours},
        {"2 1 66 123", ours},
        {"2 1 66 18446744073709551616", damaged},
        {"2 1 66 -1", damaged},
        {"2 1 66 +5", damaged},
        {"2 1 66 123456789012345678901", damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Annexes(2);
        const std::string record = env.nads() + "/" + kRecord;
        const std::string bytes = std::string("NAD-Pflege: Umnummerieren\n") + c.line + "\n";
        ASSERT_TRUE(kovtest::write_file(record, bytes));
        const auto [result, told] = Script_Adds("Neu");
        EXPECT_EQ(result, NAD_PFLEGE_CHANGED) << told;
        EXPECT_NE(told.find(Quoted(record) + " ist der Bericht eines abgebrochenen Umnummerierens, " + c.said),
                  std::string::npos)
            << told;
        EXPECT_EQ(kovtest::read_file(record), bytes);
    }
}

// Every read of a command failing in turn (once, and from on), with a
// record of moves in the folder that does not match it: no run calls a file
// the disk did not let be read gone, renumbered by another program, no
// annex, damaged or the user's, a run that failed says that a file cannot
// be read, and afterwards every annex stands under one number with its
// bytes, and the record as it was. The sweep must meet the record's read
// and an annex's.
TEST_F(Journal, AFileTheDiskDoesNotLetBeReadIsToldAsUnread)
{
    const std::string record_bytes = "NAD-Pflege: Umnummerieren\n7 6 1 2\n";
    const struct {
        const char* what;
        std::function<int()> command; // 1 when done
    } commands[] = {
        {"the sheet's save of annex 2",
         [] {
             nadtest::RecordBox r;
             Nad_Default_Blocks(r.get());
             r->flag_index = 5;
             r->na_de = 1;
             std::snprintf(r->name, sizeof r->name, "A2");
             r->ec5.gamma_m_connections = 1.45;
             return Nad_Pflege_Store(2, r.get());
         }},
        {"the sheet's removal of annex 3", [] { return Nad_Pflege_Remove(3, "A3"); }},
        {"a script's removal of annex 3", [] { return Nad_Pflege_Remove(3); }},
        {"a copy of annex 2", [] { return Nad_Pflege_Add_Copy("A2", "Neu") > 0 ? 1 : 0; }},
    };
    const char* never[] = {"gibt es nicht mehr", "ist kein Anwendungsdokument", "umnummeriert)", "entfernt)",
                           "nicht geschrieben hat"};
    bool record_unread = false, annex_unread = false;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        Annexes(3);
        const std::string record = env.nads() + "/" + kRecord;
        ASSERT_TRUE(kovtest::write_file(record, record_bytes));
        const FaultCounts counts = kovtest::Count_Faults([&] { EXPECT_EQ(c.command(), 1); });
        ASSERT_GE(counts[KOV_FAULT_READ], 3);
        for (long n = 1; n <= counts[KOV_FAULT_READ]; ++n)
            for (const bool persistent : {false, true}) {
                const Fault fault{KOV_FAULT_READ, n, persistent};
                SCOPED_TRACE(fault.name());
                Annexes(3);
                ASSERT_TRUE(kovtest::write_file(record, record_bytes));
                std::map<std::string, std::string> before = Named();
                before.erase(kRecord);
                int done = 0;
                kovtest::With_Fault(fault, [&] { done = c.command(); });
                const std::string text = Nad_Pflege_Last_Failure().text, notice = Nad_Pflege_Notice();
                for (const char* words : never) {
                    EXPECT_EQ(text.find(words), std::string::npos) << text;
                    EXPECT_EQ(notice.find(words), std::string::npos) << notice;
                }
                if (notice.find(Quoted(record) + " ist der Bericht eines abgebrochenen Umnummerierens, der nicht "
                                                 "gelesen werden kann (") != std::string::npos)
                    record_unread = true;
                if (done != 1) {
                    EXPECT_NE(text.find("gelesen werden"), std::string::npos) << text;
                    annex_unread = true;
                }
                EXPECT_EQ(kovtest::read_file(record), record_bytes);
                // Each annex once, its bytes whole.
                std::map<std::string, int> annexes;
                for (const auto& f : kovtest::Files_Under(env.nads()))
                    if (f.first != kRecord) ++annexes[f.second];
                for (const auto& a : annexes) EXPECT_EQ(a.second, 1);
                if (done != 1) {
                    std::map<std::string, std::string> after = Named();
                    after.erase(kRecord);
                    EXPECT_EQ(after, before);
                }
            }
    }
    EXPECT_TRUE(record_unread);
    EXPECT_TRUE(annex_unread);
}

// A file NAD-Pflege could not remove early in a change (a dead run's
// temporary file of its record, which another program replaced in the
// moment of its removal) makes the run fail, though every later step of the
// change leaves nothing.
TEST_F(Journal, WhatAChangeLeftEarlyMakesTheRunFail)
{
    Annexes(2);
    const std::string temp = env.nads() + "/Umnummerieren.NAD-Pflege.~kovtmp~ab12CD";
    ASSERT_TRUE(kovtest::write_file(temp, "NAD-Pflege: Umnummerieren\n2 1 "));
    Kov_Fault_On_Removal([&](const char* path) {
        if (temp != path) return;
        const std::string other = env.nads() + "/anderes";
        kovtest::write_file(other, "NAD-Pflege: Umnummerieren\n");
        std::filesystem::rename(other, temp);
    });
    const auto [result, told] = Script_Adds("Neu");
    Kov_Fault_On_Removal(nullptr);
    EXPECT_EQ(result, NAD_PFLEGE_FAILED) << told;
    EXPECT_NE(told.find(Quoted(temp)), std::string::npos) << told;
    EXPECT_EQ(told.find("wurde entfernt"), std::string::npos) << told;
    EXPECT_TRUE(std::filesystem::exists(temp));
    EXPECT_EQ(Named()["3.NAD"], "Neu");
}

// The record's temporary file of a dead run is removed only by a run that
// holds the folder alone: on a folder that takes no lock it may be a live
// run's record being written, and stays byte for byte, named.
TEST_F(Journal, TheRecordsTemporaryFileIsRemovedOnlyUnderARealLock)
{
    const struct {
        int share;
        bool removed;
    } cases[] = {{KOV_SHARE_NONE, true}, {KOV_SHARE_NFS, true}, {KOV_SHARE_NO_LOCKS, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        Annexes(2);
        const std::string temp = env.nads() + "/Umnummerieren.NAD-Pflege.~kovtmp~ab12CD";
        const std::string bytes = "NAD-Pflege: Umnummerieren\n2 1 ";
        ASSERT_TRUE(kovtest::write_file(temp, bytes));
        const auto [result, told] = Script_Adds("Neu", c.share);
        EXPECT_EQ(result, NAD_PFLEGE_CHANGED) << told;
        EXPECT_EQ(std::filesystem::exists(temp), !c.removed);
        EXPECT_NE(told.find(Quoted(temp)), std::string::npos) << told;
        if (!c.removed) EXPECT_EQ(kovtest::read_file(temp), bytes);
        EXPECT_EQ(Named()["3.NAD"], "Neu");
    }
}

// "Neu" as a copy of a user annex whose file the disk does not let be read
// (each read failing in turn, from on): never a copy of another annex, and
// where the index could not read the file that may hold it, the failure is
// the source's, named as unread (what the sheet and a script tell), not
// the general failure of a save.
TEST_F(Journal, ACopyOfAnAnnexThatCannotBeReadIsRefusedAsUnread)
{
    Annexes(3);
    const FaultCounts counts = kovtest::Count_Faults([&] { EXPECT_EQ(Nad_Pflege_Add_Copy("A2", "Neu"), 4); });
    bool met = false;
    for (long n = 1; n <= counts[KOV_FAULT_READ]; ++n)
        for (const bool persistent : {false, true}) {
            const Fault fault{KOV_FAULT_READ, n, persistent};
            SCOPED_TRACE(fault.name());
            Annexes(3);
            int number = 0;
            kovtest::With_Fault(fault, [&] { number = Nad_Pflege_Add_Copy("A2", "Neu"); });
            const NadPflegeFailure& f = Nad_Pflege_Last_Failure();
            if (number == 4) continue;
            EXPECT_EQ(number, 0);
            EXPECT_FALSE(f.source_gone);
            EXPECT_TRUE(f.source_unread) << f.text;
            if (f.text.rfind("Das Anwendungsdokument \u201EA2\u201C kann in ", 0) == 0) met = true;
            EXPECT_FALSE(std::filesystem::exists(env.user_file(4)));
        }
    EXPECT_TRUE(met);
}

} // namespace
