// NAD-Pflege's store beside the user's own files and on a network share: a
// user's copies beside the annexes survive every change, whatever their age;
// a removal, whose later annexes move down one by one in the user's folder,
// keeps its guarantee (every annex there once, and the message says what
// changed) under every failing step; an annex that moves down keeps its own
// file; what a removal left is named and the run fails; the message of a
// held lock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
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
using kovtest::Files;

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Kov_Fault_Disarm();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    Kov_Folder_Lock_Reset_Told();
    Nad_Pflege_Reset();
});

void age_by_days(const std::string& path, int days)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= days * 24L * 3600L + 60;
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// The files under DRAM without the service's lock file, which a run on a
// share makes once and leaves.
Files Annex_Files(const std::string& dram)
{
    Files files = kovtest::Files_Under(dram);
    files.erase(".~kovsperre~");
    return files;
}

// Each annex's bytes, however they are numbered, and how often.
std::map<std::string, int> Annexes_Of(const Files& files)
{
    std::map<std::string, int> annexes;
    for (const auto& f : files)
        if (f.first.rfind("NADS/", 0) == 0) ++annexes[f.second];
    return annexes;
}

bool Any_Own_Temporary(const Files& files)
{
    for (const auto& f : files)
        if (f.first.find("~kovtmp~") != std::string::npos) return true;
    return false;
}

class Annexes : public ::testing::Test {
protected:
    // Three user annexes of different lengths.
    void Prepare()
    {
        std::error_code ec;
        std::filesystem::remove_all(env.nads(), ec);
        std::filesystem::create_directories(env.nads());
        const char* names[] = {"Eins", "Zwei", "Drei mit einem langen Namen"};
        for (int n = 1; n <= 3; ++n) {
            nadtest::RecordBox r;
            Nad_Default_Blocks(r.get());
            r->flag_index = 4 + n;
            r->na_de = 1;
            std::snprintf(r->name, sizeof r->name, "%s", names[n - 1]);
            r->ec5.gamma_m_connections = 1.3 + n / 100.0;
            ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
        }
        Nad_Reset_Annex_State();
        Nad_Build_List();
    }

    nadtest::AnnexEnv env;
};

// The user's own copies beside the annexes and beside their folder, days
// old, survive an annex added, stored and removed (in one step, and on a
// share), and no file of the editor's own is left.
TEST_F(Annexes, AUsersCopiesBesideThemSurviveEveryChange)
{
    const struct {
        const char* what;
        int share;
        std::function<bool()> change;
    } changes[] = {
        {"an annex added", KOV_SHARE_NONE,
         [] {
             nadtest::RecordBox r;
             Nad_Default_Blocks(r.get());
             return nadtest::Load_User_Number(1, r.get()) == 1 && Nad_Pflege_Add(r.get(), "Vier") == 4;
         }},
        {"an annex stored", KOV_SHARE_NONE,
         [] {
             nadtest::RecordBox r;
             Nad_Default_Blocks(r.get());
             if (nadtest::Load_User_Number(2, r.get()) != 1) return false;
             r->ec5.gamma_m_connections = 1.45;
             return Nad_Pflege_Store(2, r.get()) == 1;
         }},
        {"the first annex removed", KOV_SHARE_NONE, [] { return Nad_Pflege_Remove(1, "Eins") == 1; }},
        {"the last annex removed", KOV_SHARE_NONE, [] { return Nad_Pflege_Remove(3) == 1; }},
        {"the first annex removed on a share", KOV_SHARE_NFS, [] { return Nad_Pflege_Remove(1, "Eins") == 1; }},
    };
    const char* folders[] = {"NADS.bak001", "NADS.old123", "NADS.a1B2c3", "NADS.v2cop1"};
    const char* files[] = {"NADS/1.NAD.bak001", "NADS/2.NAD.v2cop1", "NADS/3.NAD.a1B2c3", "NADS/4.NAD.old123"};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        Prepare();
        for (const char* f : folders) {
            std::filesystem::create_directories(env.dram() + "/" + f);
            ASSERT_TRUE(kovtest::write_file(env.dram() + "/" + f + "/1.NAD", std::string("copy in ") + f));
            age_by_days(env.dram() + "/" + f, 5);
        }
        for (const char* f : files) {
            ASSERT_TRUE(kovtest::write_file(env.dram() + "/" + f, std::string("copy ") + f));
            age_by_days(env.dram() + "/" + f, 5);
        }
        Kov_Fault_Set_Share(c.share);
        EXPECT_TRUE(c.change()) << Nad_Pflege_Last_Failure().text;
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(Nad_Pflege_Notice(), "");
        const Files after = Annex_Files(env.dram());
        for (const char* f : folders)
            EXPECT_EQ(kovtest::read_file(env.dram() + "/" + f + "/1.NAD"), std::string("copy in ") + f) << f;
        for (const char* f : files) EXPECT_EQ(kovtest::read_file(env.dram() + "/" + f), std::string("copy ") + f) << f;
        EXPECT_FALSE(Any_Own_Temporary(after));
        for (const char* f : folders) std::filesystem::remove_all(env.dram() + "/" + f);
    }
}

// What a kept entry must still be after a renumbering.
struct KeptFile {
    std::string bytes;
    struct stat st;
};

KeptFile Kept_File(const std::string& path)
{
    KeptFile k{kovtest::read_file(path), {}};
    if (::lstat(path.c_str(), &k.st) != 0) k.bytes = "(fehlt)";
    return k;
}

// Two files of the user's whose names differ only in case, one of them
// another user's, survive a removal that numbers the later annexes anew,
// untouched, and so does the annex that moves down: each is the same file
// with its contents, owner, permissions and times; and nothing is said of
// them.
TEST_F(Annexes, CaseTwinsBesideTheAnnexesSurviveARenumbering)
{
    const bool root = ::geteuid() == 0;
    {
        Prepare();
        const struct {
            const char* name;
            const char* text;
        } twins[] = {{"notes.txt", "lower-case notes"}, {"NOTES.TXT", "UPPER-CASE NOTES"}};
        for (const auto& t : twins) ASSERT_TRUE(kovtest::write_file(env.nads() + "/" + t.name, t.text));
        ASSERT_EQ(::chmod((env.nads() + "/notes.txt").c_str(), 0640), 0);
        if (root) {
            ASSERT_EQ(::chown((env.nads() + "/NOTES.TXT").c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(env.user_file(2).c_str(), 65534, 65534), 0);
        }
        std::map<std::string, KeptFile> before;
        for (const std::string name : {"notes.txt", "NOTES.TXT", "2.NAD"}) {
            age_by_days(env.nads() + "/" + name, 3);
            before[name] = Kept_File(env.nads() + "/" + name);
        }
        const int removed = Nad_Pflege_Remove(1, "Eins");
        ASSERT_EQ(removed, 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_EQ(Nad_Pflege_Notice(), "");
        for (const auto& [name, was] : before) {
            SCOPED_TRACE(name);
            // The annex of 2.NAD is 1.NAD now.
            const KeptFile now = Kept_File(env.nads() + "/" + (name == "2.NAD" ? "1.NAD" : name));
            EXPECT_EQ(now.bytes, was.bytes);
            EXPECT_EQ(now.st.st_mode, was.st.st_mode);
            EXPECT_EQ(now.st.st_uid, was.st.st_uid);
            EXPECT_EQ(now.st.st_gid, was.st.st_gid);
            EXPECT_EQ(now.st.st_mtim.tv_sec, was.st.st_mtim.tv_sec);
            EXPECT_EQ(now.st.st_mtim.tv_nsec, was.st.st_mtim.tv_nsec);
            EXPECT_EQ(now.st.st_ino, was.st.st_ino);
        }
        nadtest::RecordBox r;
        ASSERT_EQ(nadtest::Load_User_Number(1, r.get()), 1);
        EXPECT_STREQ(r->name, "Zwei");
    }
}

// A renumbering made by an ordinary user leaves another user's file in the
// folder as it is, root's still, and says nothing of it; the folder stays
// the one it was, its owner's.
TEST_F(Annexes, AnotherUsersFileStaysTheirsThroughARenumbering)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a file of another user";
    Prepare();
    const std::string notes = env.nads() + "/notes.txt";
    ASSERT_TRUE(kovtest::write_file(notes, "Notizen von root"));
    ASSERT_EQ(::chmod(notes.c_str(), 0644), 0);
    // The ordinary user's folders (a temporary folder is the owner's alone),
    // with root's file in them.
    ASSERT_EQ(::chmod(std::filesystem::path(env.dram()).parent_path().c_str(), 0755), 0);
    for (const std::string& path : {env.dram(), env.nads(), env.user_file(1), env.user_file(2), env.user_file(3)})
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0) << path;
    struct stat folder_was;
    ASSERT_EQ(::stat(env.nads().c_str(), &folder_was), 0);
    const kovtest::UserRun r = kovtest::Run_As_Ordinary_User([](std::string* told) {
        const int done = Nad_Pflege_Remove(1, "Eins");
        *told = done == 1 ? Nad_Pflege_Notice() : Nad_Pflege_Last_Failure().text;
        return done == 1 ? 0 : 2;
    });
    ASSERT_TRUE(r.exited);
    ASSERT_NE(r.exit_code, 3) << "cannot run as an ordinary user";
    EXPECT_EQ(r.exit_code, 0) << r.text;
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(kovtest::read_file(notes), "Notizen von root");
    struct stat st;
    ASSERT_EQ(::stat(notes.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(env.nads().c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, folder_was.st_ino);
    EXPECT_EQ(st.st_uid, folder_was.st_uid);
    nadtest::RecordBox rec;
    ASSERT_EQ(nadtest::Load_User_Number(1, rec.get()), 1);
    EXPECT_STREQ(rec->name, "Zwei");
}

struct RemovalCase {
    const char* name;
    int number;
    const char* annex;
    int share;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class RemovalInPlace : public Annexes, public ::testing::WithParamInterface<RemovalCase> {};

// On every file system, every step of a removal fails in turn (once, and
// from on): the annexes are all the old ones (and the failure says that
// nothing changed) or all the new ones, each once, whatever their numbers;
// no file of the editor's own is left but the record of the moves, where
// the folder's sync after them failed. A run where a step failed does not
// succeed: a later file that kept its number, or moves the disk may not
// hold (the record then kept), make it fail, saying what stands.
TEST_P(RemovalInPlace, EveryStepFailingKeepsTheOldOrTheNewAnnexes)
{
    const RemovalCase& c = GetParam();
    Prepare();
    const Files before = Annex_Files(env.dram());
    Kov_Fault_Set_Share(c.share);
    bool removed = false;
    const FaultCounts counts = kovtest::Count_Faults([&] { removed = Nad_Pflege_Remove(c.number, c.annex) == 1; });
    ASSERT_TRUE(removed) << Nad_Pflege_Last_Failure().text;
    const Files fresh = Annex_Files(env.dram());
    EXPECT_EQ(Nad_Pflege_Notice(), "");
    // Moved down as in one step: the numbers are closed.
    EXPECT_EQ(fresh.size() + 1, before.size());
    EXPECT_EQ(fresh.count("NADS/3.NAD"), 0u);
    const std::map<std::string, int> old_annexes = Annexes_Of(before), new_annexes = Annexes_Of(fresh);
    ASSERT_NE(old_annexes, new_annexes);
    const std::string record = "NADS/Umnummerieren.NAD-Pflege";
    const std::string folder = "\u201E" + env.nads() + "\u201C";

    for (const Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Prepare();
        Kov_Fault_Set_Share(c.share);
        kovtest::With_Fault(fault, [&] { removed = Nad_Pflege_Remove(c.number, c.annex) == 1; });
        Files after = Annex_Files(env.dram());
        EXPECT_FALSE(Any_Own_Temporary(after));
        const bool kept = after.erase(record) > 0;
        const std::string text = Nad_Pflege_Last_Failure().text;
        const std::string reason = kovtest::Fault_Reason(fault.kind);
        if (removed) {
            EXPECT_FALSE(kept);
            EXPECT_EQ(after, fresh);
            EXPECT_EQ(Nad_Pflege_Notice(), "");
            continue;
        }
        if (!Nad_Pflege_Last_Failure().changed) {
            EXPECT_FALSE(kept);
            EXPECT_TRUE(after == before) << "the annexes are not all the old ones";
            // A step of the record of the moves, written and synced before
            // the first one, names the record.
            const std::string head = "Die Anwendungsdokumente im Ordner " + folder +
                                     " konnten nicht neu nummeriert werden: ",
                              tail = ". Sie sind alle unver\u00E4ndert.",
                              of_record = "\u201E" + env.nads() + "/Umnummerieren.NAD-Pflege\u201C";
            EXPECT_TRUE(text == head + reason + tail ||
                        text ==
                            head + "die Datei " + of_record + " konnte nicht geschrieben werden: " + reason + tail ||
                        text == head + "der Datentr\u00E4ger meldet beim Sichern des Berichts " + of_record +
                                    " einen Fehler (" + reason + ")" + tail)
                << text;
            continue;
        }
        EXPECT_EQ(Annexes_Of(after), new_annexes) << "the annexes are not all the new ones";
        if (kept) {
            // Every move made, the folder's sync after them failed.
            EXPECT_EQ(after, fresh);
            EXPECT_EQ(text.rfind("Das Anwendungsdokument ist entfernt und die Anwendungsdokumente im Ordner " + folder +
                                     " sind neu nummeriert, doch der Datentr\u00E4ger meldet beim Sichern "
                                     "des Ordners einen Fehler (" +
                                     reason + ")",
                                 0),
                      0u)
                << text;
            continue;
        }
        // A later file that could not move down keeps its number, said so.
        EXPECT_NE(after, fresh);
        EXPECT_EQ(text.rfind("Das Anwendungsdokument ist entfernt, doch die Datei \u201E" + env.nads() + "/", 0), 0u)
            << text;
        EXPECT_NE(
            text.find(reason + ". Sie und die Dateien danach behalten ihre Nummern; kein Anwendungsdokument fehlt."),
            std::string::npos)
            << text;
    }
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
}

const RemovalCase kRemovals[] = {
    {"TheFirst", 1, "Eins", KOV_SHARE_NONE},
    {"TheSecond", 2, "Zwei", KOV_SHARE_NONE},
    {"TheFirstOnAShare", 1, "Eins", KOV_SHARE_NFS},
    {"TheSecondOnAShare", 2, "Zwei", KOV_SHARE_NFS},
};

INSTANTIATE_TEST_SUITE_P(Annexes, RemovalInPlace, ::testing::ValuesIn(kRemovals),
                         [](const ::testing::TestParamInfo<RemovalCase>& i) { return std::string(i.param.name); });

// An annex that moves down keeps its own file, on every file system: a
// write-protected or private annex stays so, and one that was readable is no
// more readable than before; its owner stays.
TEST_F(Annexes, AMovedAnnexKeepsItsOwnPermissions)
{
    struct Own {
        mode_t mode;
        uid_t uid;
        gid_t gid;
    };
    const mode_t modes[] = {0644, 0640, 0400}; // 3.NAD: write-protected and private
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share == KOV_SHARE_NONE ? "in the folder" : "on a share");
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Prepare();
        std::map<std::string, Own> own; // by the annex's bytes
        for (int n = 1; n <= 3; ++n) {
            ASSERT_EQ(::chmod(env.user_file(n).c_str(), modes[n - 1]), 0);
            struct stat st;
            ASSERT_EQ(::stat(env.user_file(n).c_str(), &st), 0);
            own[kovtest::read_file(env.user_file(n))] = {st.st_mode & 07777, st.st_uid, st.st_gid};
        }
        Kov_Fault_Set_Share(share);
        ASSERT_EQ(Nad_Pflege_Remove(1, "Eins"), 1) << Nad_Pflege_Last_Failure().text;
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            const auto was = own.find(kovtest::read_file(env.user_file(n)));
            ASSERT_NE(was, own.end());
            struct stat st;
            ASSERT_EQ(::stat(env.user_file(n).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, was->second.mode);
            EXPECT_EQ(st.st_uid, was->second.uid);
            EXPECT_EQ(st.st_gid, was->second.gid);
        }
        EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
    }
}

// On a share without any locks the editor still changes the annexes, and
// says that two runs there are not guarded against each other.
TEST_F(Annexes, AFolderWithoutLocksIsTold)
{
    Prepare();
    Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
    nadtest::RecordBox r;
    Nad_Default_Blocks(r.get());
    ASSERT_EQ(nadtest::Load_User_Number(1, r.get()), 1);
    EXPECT_EQ(Nad_Pflege_Add(r.get(), "Vier"), 4);
    EXPECT_NE(Nad_Pflege_Notice().find("l\u00E4sst sich keine Sperre setzen"), std::string::npos)
        << Nad_Pflege_Notice();
    EXPECT_FALSE(Nad_Pflege_Left_Behind());
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
}

// The entries beside the user's folder whose names begin with a marker.
std::vector<std::string> Beside_Nads(const std::string& dram, const std::string& marker)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dram))
        if (e.path().filename().string().rfind("NADS" + marker, 0) == 0) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// What comes into the user's folder while the annexes move down (a file
// manager, a copy by hand, a sync client that makes and removes a file of
// its own: the folder lock holds out only NAD-Pflege's runs), here at each
// step, stays where it was put and is neither moved nor named: eight
// renumberings in a row, each while another program makes or removes a
// file there, all end 0 with every annex once and nothing beside the folder.
TEST_F(Annexes, WhatComesAndGoesWhileTheAnnexesMoveDownIsLeftAlone)
{
    const struct {
        const char* what;
        const char* name;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"a file", "Notiz.txt", [](const std::string& p) { kovtest::write_file(p, "meine Notiz vom Montag"); }},
        {"a folder", "fremd",
         [](const std::string& p) {
             std::filesystem::create_directory(p);
             kovtest::write_file(p + "/a.txt", "darin");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        const std::string nads = env.nads(), path = nads + "/" + c.name;
        for (int run = 0; run < 8; ++run) {
            SCOPED_TRACE(run);
            // Back to three annexes; the other program's entry as it left it.
            if (Nad_Pflege_User_Count() < 3) {
                nadtest::RecordBox r;
                Nad_Default_Blocks(r.get());
                ASSERT_EQ(nadtest::Load_User_Number(1, r.get()), 1);
                ASSERT_GT(Nad_Pflege_Add(r.get(), ("Neu " + std::to_string(run)).c_str()), 0);
            }
            // The annexes alone, without the other program's entry.
            const auto annexes = [&] {
                std::map<std::string, int> found = Annexes_Of(Annex_Files(env.dram()));
                if (std::filesystem::is_regular_file(path)) found.erase(kovtest::read_file(path));
                if (std::filesystem::is_directory(path)) found.erase("darin");
                return found;
            };
            const std::map<std::string, int> before = annexes();
            int steps = 0;
            std::string err;
            int result = -1;
            {
                kovtest::ArmedFault counting;
                Kov_Fault_On_Step([&](int kind) {
                    if (kind != KOV_FAULT_RENAME) return;
                    std::error_code ec;
                    if (++steps % 2 == 1) {
                        if (!std::filesystem::exists(path)) c.make(path);
                    } else {
                        std::filesystem::remove_all(path, ec);
                    }
                });
                testing::internal::CaptureStderr();
                result = Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr);
                err = testing::internal::GetCapturedStderr();
            }
            EXPECT_EQ(result, NAD_PFLEGE_CHANGED) << err;
            EXPECT_EQ(err, "");
            EXPECT_GE(steps, 2);
            EXPECT_FALSE(Nad_Pflege_Left_Behind());
            EXPECT_EQ(Nad_Pflege_User_Count(), 2);
            // Each annex but the first once, under the numbers 1 and 2.
            const std::map<std::string, int> after = annexes();
            EXPECT_EQ(after.size() + 1, before.size());
            for (const auto& a : after) EXPECT_EQ(a.second, 1);
            EXPECT_TRUE(std::filesystem::exists(env.user_file(1)));
            EXPECT_TRUE(std::filesystem::exists(env.user_file(2)));
            EXPECT_TRUE(Beside_Nads(env.dram(), ".").empty());
        }
    }
}

// On a share, where the annexes move down one by one without an exchange,
// what comes into the folder meanwhile stays where it was put: a file of
// another name untouched, a file put under the number a later annex was to
// take kept byte for byte, that annex keeping its own number, said so.
TEST_F(Annexes, WhatComesInOnAShareSurvivesAndIsNamed)
{
    Prepare();
    const std::string nads = env.nads();
    Kov_Fault_Set_Share(KOV_SHARE_NFS);
    int removed = 0;
    {
        kovtest::ArmedFault counting;
        Kov_Fault_On_Step([&](int kind) {
            if (kind != KOV_FAULT_RENAME) return;
            if (!std::filesystem::exists(nads + "/Notiz.txt")) kovtest::write_file(nads + "/Notiz.txt", "meine Notiz");
            // Once the removed annex's file is gone, its number is taken by hand.
            if (!std::filesystem::exists(env.user_file(1))) kovtest::write_file(env.user_file(1), "von Hand");
        });
        removed = Nad_Pflege_Remove(1, "Eins");
    }
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(Nad_Pflege_Last_Failure().changed);
    EXPECT_EQ(kovtest::read_file(nads + "/Notiz.txt"), "meine Notiz");
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), "von Hand");
    EXPECT_TRUE(std::filesystem::exists(env.user_file(2))); // "Zwei" keeps its number
    EXPECT_NE(Nad_Pflege_Last_Failure().text.find(
                  "2.NAD\u201C konnte nicht auf die Nummer 1 nachr\u00FCcken: eine Datei dieses "
                  "Namens gibt es schon"),
              std::string::npos)
        << Nad_Pflege_Last_Failure().text;
    EXPECT_TRUE(Beside_Nads(env.dram(), ".~kov").empty());
}

// An annex that another program saves into after NAD-Pflege read its name
// is not removed, however the removal goes (the later annexes moving down,
// on a share too, the last annex alone): it keeps what was
// saved, the run fails with the reason, and nothing else changes.
TEST_F(Annexes, AnAnnexSavedIntoAfterItWasReadIsNotRemoved)
{
    const struct {
        const char* what;
        int share;
        int number;
        const char* name;
        int step; // the step of the file service at which the other program saves
    } cases[] = {
        {"the later annexes moving down", KOV_SHARE_NONE, 1, "Eins", KOV_FAULT_RENAME},
        {"on a share", KOV_SHARE_NFS, 1, "Eins", KOV_FAULT_RENAME},
        {"the last annex", KOV_SHARE_NONE, 3, "Drei mit einem langen Namen", KOV_FAULT_RENAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        const std::string file = env.user_file(c.number);
        const std::string saved = kovtest::read_file(file) + "gespeichert von einem anderen Programm\n";
        Files expected = Annex_Files(env.dram());
        Kov_Fault_Set_Share(c.share);
        int removed = 0;
        {
            kovtest::ArmedFault counting;
            bool done = false;
            Kov_Fault_On_Step([&](int kind) {
                if (kind != c.step || done) return;
                done = true;
                FILE* f = std::fopen(file.c_str(), "ab");
                if (!f) return;
                std::fputs("gespeichert von einem anderen Programm\n", f);
                std::fclose(f);
            });
            removed = Nad_Pflege_Remove(c.number, c.name);
        }
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(removed, 0);
        EXPECT_EQ(kovtest::read_file(file), saved);
        Files after = Annex_Files(env.dram());
        for (auto& f : expected)
            if (env.dram() + "/" + f.first == file) f.second = saved;
        EXPECT_EQ(after, expected);
        EXPECT_NE(Nad_Pflege_Last_Failure().text.find("wird nicht entfernt: die Datei wurde ge\u00E4ndert, seit "
                                                      "NAD-Pflege sie gelesen hat"),
                  std::string::npos)
            << Nad_Pflege_Last_Failure().text;
        EXPECT_TRUE(Beside_Nads(env.dram(), ".~kov").empty());
    }
}

// Folders an earlier way of renumbering left beside the user's folder (a
// new folder not finished, an old one kept for what came in) are never
// removed nor emptied, whatever their age or contents: every run names
// them, and ends as its change did.
TEST_F(Annexes, FoldersEarlierRunsLeftBesideTheAnnexesStayAndAreNamed)
{
    Prepare();
    const std::string unfinished = env.dram() + "/NADS.~kovtmp~ABCDEF", kept = env.dram() + "/NADS.~kovalt~a1B2c3";
    for (const std::string& left : {unfinished, kept}) {
        std::filesystem::create_directory(left);
        ASSERT_TRUE(kovtest::write_file(left + "/1.NAD", "eine alte Kopie"));
        age_by_days(left + "/1.NAD", 7);
        age_by_days(left, 7);
    }
    ASSERT_TRUE(kovtest::write_file(kept + "/Notiz.txt", "meine Notiz"));
    for (const char* remove : {"1", "2"}) {
        SCOPED_TRACE(remove);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", remove, nullptr, nullptr), NAD_PFLEGE_CHANGED);
        const std::string err = testing::internal::GetCapturedStderr();
        for (const std::string& left : {unfinished, kept})
            EXPECT_NE(err.find("Der Ordner \u201E" + left + "\u201C hat ein fr\u00FCheres Umnummerieren"),
                      std::string::npos)
                << err;
        EXPECT_EQ(kovtest::read_file(unfinished + "/1.NAD"), "eine alte Kopie");
        EXPECT_EQ(kovtest::read_file(kept + "/1.NAD"), "eine alte Kopie");
        EXPECT_EQ(kovtest::read_file(kept + "/Notiz.txt"), "meine Notiz");
    }
    EXPECT_EQ(Nad_Pflege_User_Count(), 1);
}

// A file under an annex's number that is no annex file (a text saved as
// "7.nad") is not renumbered: named, and nothing changes, in the folder and
// on a share. One before the
// removed annex keeps its number and is no hindrance.
TEST_F(Annexes, AFileThatIsNoAnnexIsNamedAndLeft)
{
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share == KOV_SHARE_NONE ? "in the folder" : "on a share");
        Prepare();
        ASSERT_TRUE(kovtest::write_file(env.nads() + "/7.nad", "Nur eine Notiz, kein Anwendungsdokument.\n"));
        const Files before = Annex_Files(env.dram());
        Kov_Fault_Set_Share(share);
        EXPECT_EQ(Nad_Pflege_Remove(1, "Eins"), 0);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(Annex_Files(env.dram()), before);
        EXPECT_EQ(Nad_Pflege_Last_Failure().file, env.nads() + "/7.nad");
        EXPECT_EQ(Nad_Pflege_Last_Failure().text,
                  "Die Datei \u201E" + env.nads() +
                      "/7.nad\u201C ist kein Anwendungsdokument (sie beginnt nicht mit \u201ENAD/Version\u201C und "
                      "einer Nummer) und bek\u00E4me die Nummer 3; es wurde nichts ge\u00E4ndert.");
        EXPECT_TRUE(Beside_Nads(env.dram(), ".~kov").empty());
    }
    // Before the removed annex: carried as it is.
    Prepare();
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), "Nur eine Notiz.\n"));
    EXPECT_EQ(Nad_Pflege_Remove(2), 1) << Nad_Pflege_Last_Failure().text;
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), "Nur eine Notiz.\n");
    EXPECT_EQ(Nad_Pflege_User_Count(), 2);
}

// The folder's last sync failing (the disk's error) after a removal. The
// last annex alone, removed in one step: removed, and the disk's error told.
// A removal whose later annexes moved down: the moves are made, but the
// record of them stays, as they may not be on the disk, and the run fails
// saying so; the next run, whose sync holds, removes the record (the moves
// it names all made) and says nothing more.
TEST_F(Annexes, AChangeTheDiskMayNotHoldIsToldWithTheDisksError)
{
    const struct {
        const char* what;
        int number;
        int share;
        bool renumbers;
    } cases[] = {
        {"the last annex", 3, KOV_SHARE_NONE, false},
        {"the later annexes moved down", 1, KOV_SHARE_NONE, true},
        {"on a share", 1, KOV_SHARE_NFS, true},
    };
    const std::string error = "der Datentr\u00E4ger meldet beim Sichern des Ordners einen Fehler (Ein-/Ausgabefehler "
                              "des Datentr\u00E4gers): die \u00C4nderung ist wom\u00F6glich nicht auf dem "
                              "Datentr\u00E4ger";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        const std::string record = env.nads() + "/Umnummerieren.NAD-Pflege";
        Kov_Fault_Set_Share(c.share);
        int done = 0;
        const FaultCounts counts = kovtest::Count_Faults([&] { done = Nad_Pflege_Remove(c.number); });
        ASSERT_EQ(done, 1) << Nad_Pflege_Last_Failure().text;
        ASSERT_GE(counts[KOV_FAULT_SYNC], 1);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Prepare();
        const std::string second = kovtest::read_file(env.user_file(2)), third = kovtest::read_file(env.user_file(3));
        Kov_Fault_Set_Share(c.share);
        kovtest::With_Fault(Fault{KOV_FAULT_SYNC, counts[KOV_FAULT_SYNC], false},
                            [&] { done = Nad_Pflege_Remove(c.number); });
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(Nad_Pflege_User_Count(), 2);
        if (!c.renumbers) {
            EXPECT_EQ(done, 1) << Nad_Pflege_Last_Failure().text;
            EXPECT_EQ(Nad_Pflege_Notice(), "Die Anwendungsdokumente im Ordner \u201E" + env.nads() +
                                               "\u201C sind ge\u00E4ndert, doch " + error + ".");
            continue;
        }
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(Nad_Pflege_Last_Failure().changed);
        EXPECT_EQ(Nad_Pflege_Last_Failure().text,
                  "Das Anwendungsdokument ist entfernt und die Anwendungsdokumente im Ordner \u201E" + env.nads() +
                      "\u201C sind neu nummeriert, doch " + error + ". Der Bericht \u201E" + record +
                      "\u201C der Verschiebungen bleibt stehen; der n\u00E4chste Lauf der NAD-Pflege beendet das "
                      "Umnummerieren.");
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), second);
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), third);
        EXPECT_TRUE(std::filesystem::exists(record));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Neu", nullptr), NAD_PFLEGE_CHANGED);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(std::filesystem::exists(record));
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), second);
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), third);
        EXPECT_EQ(Nad_Pflege_User_Count(), 3);
    }
}

// A file under the number of the annex to remove, or of one that would move
// down, that is no annex file (notes saved as "3.NAD") is neither removed nor
// renumbered, on every way a removal takes: the last annex in one step, the
// later files moved down one by one, in the folder and on a share, asked by a
// script (no name) or by the window (the name it shows). Named, and nothing
// changes.
TEST_F(Annexes, AFileThatIsNoAnnexIsNeverRemovedOrMoved)
{
    const std::string removed = "w\u00FCrde entfernt";
    const struct {
        int at;     // the number the notes stand under
        int remove; // the annex to remove
        std::string what;
    } cases[] = {
        {3, 3, removed},
        {2, 2, removed},
        {1, 1, removed},
        {3, 1, "bek\u00E4me die Nummer 2"},
        {2, 1, "bek\u00E4me die Nummer 1"},
    };
    const char* names[] = {"Eins", "Zwei", "Drei mit einem langen Namen"};
    for (const auto& c : cases)
        for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS})
            for (const bool window : {false, true}) {
                SCOPED_TRACE(std::to_string(c.at) + ".NAD, removing " + std::to_string(c.remove) +
                             (share == KOV_SHARE_NONE ? "" : ", on a share") + (window ? ", from the window" : ""));
                Prepare();
                const std::string notes = env.user_file(c.at);
                ASSERT_TRUE(kovtest::write_file(notes, "Meine Notizen zum Projekt\n"));
                const Files before = Annex_Files(env.dram());
                Kov_Fault_Set_Share(share);
                EXPECT_EQ(Nad_Pflege_Remove(c.remove, window ? names[c.remove - 1] : nullptr), 0);
                Kov_Fault_Set_Share(KOV_SHARE_NONE);
                EXPECT_EQ(Annex_Files(env.dram()), before);
                EXPECT_EQ(Nad_Pflege_Last_Failure().file, notes);
                EXPECT_EQ(Nad_Pflege_Last_Failure().text,
                          "Die Datei \u201E" + notes +
                              "\u201C ist kein Anwendungsdokument (sie beginnt nicht mit \u201ENAD/Version\u201C und "
                              "einer Nummer) und " +
                              c.what + "; es wurde nichts ge\u00E4ndert.");
                EXPECT_TRUE(Beside_Nads(env.dram(), ".~kov").empty());
            }
}

// A file under an annex's number larger than an annex can be (2 GiB with
// holes) is not read, removed or moved:
// the removal is refused at once, by the file's size, naming it and the
// bound, and nothing changes. A removal in one step beside it goes on.
TEST_F(Annexes, AFileLargerThanAnAnnexIsLeftAtOnce)
{
    const struct {
        int at, remove, share;
    } cases[] = {
        {2, 1, KOV_SHARE_NONE}, {2, 1, KOV_SHARE_NFS},  {1, 2, KOV_SHARE_NONE},
        {2, 2, KOV_SHARE_NONE}, {3, 3, KOV_SHARE_NONE}, {1, 3, KOV_SHARE_NONE},
    };
    const long long size = 2147483648LL;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at) + ".NAD, removing " + std::to_string(c.remove) +
                     (c.share == KOV_SHARE_NONE ? "" : ", on a share"));
        Prepare();
        const std::string big = env.user_file(c.at);
        ASSERT_TRUE(kovtest::write_file(big, "NAD/Version 1\n"));
        ASSERT_EQ(::truncate(big.c_str(), off_t(size)), 0);
        struct stat was {};
        ASSERT_EQ(::stat(big.c_str(), &was), 0);
        std::map<int, std::string> others;
        for (int n = 1; n <= 3; ++n)
            if (n != c.at) others[n] = kovtest::read_file(env.user_file(n));
        Kov_Fault_Set_Share(c.share);
        const kovtest::ReadCount start;
        const int done = Nad_Pflege_Remove(c.remove);
        const long long bytes_read = start.bytes();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_LT(bytes_read, 1 << 20); // the other annexes, not the 2 GiB
        struct stat is {};
        ASSERT_EQ(::stat(big.c_str(), &is), 0);
        EXPECT_EQ(is.st_ino, was.st_ino);
        EXPECT_EQ(is.st_size, off_t(size));
        EXPECT_TRUE(Beside_Nads(env.dram(), ".~kov").empty());
        if (c.remove == 3 && c.at != 3) {
            // The last annex alone goes; the large file is not touched.
            EXPECT_EQ(done, 1) << Nad_Pflege_Last_Failure().text;
            EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
            continue;
        }
        EXPECT_EQ(done, 0);
        for (const auto& o : others) EXPECT_EQ(kovtest::read_file(env.user_file(o.first)), o.second) << o.first;
        EXPECT_EQ(Nad_Pflege_Last_Failure().file, big);
        EXPECT_EQ(Nad_Pflege_Last_Failure().text, "Die Datei \u201E" + big +
                                                      "\u201C kann nicht gelesen werden: die Datei ist 2147483648 "
                                                      "Bytes gro\u00DF; eine Datei dieser Art hat h\u00F6chstens "
                                                      "65536 Bytes; es wurde nichts ge\u00E4ndert.");
    }
}

// The removal's last step fails (the disk refuses to remove the annex's
// file) while another program saves under its name: the annex's file can go
// neither away nor back and stays under a name of the service's own beside
// it. The run ends 2 and names it with the disk's error, never saying that
// nothing changed; every later run names it with the name it had, and it is
// never removed.
TEST_F(Annexes, WhatARemovalLeavesIsNamedWithTheDisksErrorAndByTheNextRun)
{
    for (const int number : {3, 1}) {
        SCOPED_TRACE(number == 3 ? "the last annex" : "the later annexes moving down");
        Prepare();
        const std::string file = env.user_file(number), bytes = kovtest::read_file(file);
        std::string err;
        int result = -1;
        {
            // A renumbering first removes the temporary file of its record
            // of the moves.
            const long unlink = number == 1 ? 2 : 1;
            kovtest::ArmedFault armed(Fault{KOV_FAULT_UNLINK, unlink, false});
            Kov_Fault_On_Step([&, seen = 0L](int kind) mutable {
                if (kind == KOV_FAULT_UNLINK && ++seen == unlink)
                    kovtest::write_file(file, "von einem anderen Programm");
            });
            testing::internal::CaptureStderr();
            result = Nad_Pflege_Instructions("Deutschland", std::to_string(number).c_str(), nullptr, nullptr);
            err = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(result, NAD_PFLEGE_FAILED);
        std::vector<std::string> aside;
        for (const auto& e : std::filesystem::directory_iterator(env.nads()))
            if (e.path().filename().string().rfind(std::to_string(number) + ".NAD.~kovweg~", 0) == 0)
                aside.push_back(e.path().string());
        ASSERT_EQ(aside.size(), 1u) << err;
        EXPECT_EQ(kovtest::read_file(aside[0]), bytes);
        EXPECT_EQ(kovtest::read_file(file), "von einem anderen Programm");
        EXPECT_NE(err.find("\u201E" + file + "\u201C konnte nicht entfernt werden (" + Kov_System_Error_Text(EBUSY) +
                           ") und auch nicht unter ihren Namen zur\u00FCck; sie steht nun als \u201E" + aside[0] +
                           "\u201C daneben"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("es wurde nichts ge\u00E4ndert"), std::string::npos) << err;
        EXPECT_EQ(err.find("Sie sind alle unver\u00E4ndert"), std::string::npos) << err;
        // The next run, whatever it changes, names it.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Vier", nullptr), NAD_PFLEGE_CHANGED);
        err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("\u201E" + aside[0] + "\u201C steht neben \u201E" + file + "\u201C"), std::string::npos)
            << err;
        EXPECT_EQ(kovtest::read_file(aside[0]), bytes);
    }
}

// A renumbering leaves the user's folder what it is: a team's folder of
// another owner and group, with the set-group bit and an extended attribute,
// keeps its inode, owner, group, permissions and attribute; a file of the
// user's with two names keeps both; the run ends 0 and nothing stands beside
// the folder.
TEST_F(Annexes, ARenumberingLeavesTheFolderAndTheUsersFilesAsTheyAre)
{
    Prepare();
    const std::string nads = env.nads();
    ASSERT_TRUE(kovtest::write_file(nads + "/a.txt", "eine Datei mit zwei Namen"));
    ASSERT_EQ(::link((nads + "/a.txt").c_str(), (nads + "/b.txt").c_str()), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(nads.c_str(), 65534, 100), 0);
    }
    ASSERT_EQ(::chmod(nads.c_str(), 02775), 0);
    const char* attribute = ::setxattr(nads.c_str(), "user.kov_team", "Statik", 6, 0) == 0 ? "user.kov_team" : nullptr;
    struct stat was;
    ASSERT_EQ(::stat(nads.c_str(), &was), 0);
    struct stat a_was;
    ASSERT_EQ(::stat((nads + "/a.txt").c_str(), &a_was), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct stat is;
    ASSERT_EQ(::stat(nads.c_str(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(is.st_uid, was.st_uid);
    EXPECT_EQ(is.st_gid, was.st_gid);
    EXPECT_EQ(is.st_mode, was.st_mode);
    if (attribute) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(nads.c_str(), attribute, value, sizeof value), 6);
        EXPECT_STREQ(value, "Statik");
    }
    for (const char* name : {"/a.txt", "/b.txt"}) {
        struct stat st;
        ASSERT_EQ(::stat((nads + name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_ino, a_was.st_ino) << name;
        EXPECT_EQ(st.st_nlink, 2u) << name;
    }
    EXPECT_EQ(Nad_Pflege_User_Count(), 2);
    EXPECT_TRUE(Beside_Nads(env.dram(), ".").empty());
}

// NADS mounted on its own (a share mounted there, here a bind mount, which
// only root may make): a renumbering moves the annexes within it and ends 0.
TEST_F(Annexes, AFolderMountedOnItsOwnIsRenumbered)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root mounts a folder";
    Prepare();
    const std::string elsewhere = env.dram() + "/../anderswo";
    std::error_code ec;
    std::filesystem::remove_all(elsewhere, ec);
    std::filesystem::rename(env.nads(), elsewhere);
    std::filesystem::create_directory(env.nads());
    if (::mount(elsewhere.c_str(), env.nads().c_str(), nullptr, MS_BIND, nullptr) != 0) {
        std::filesystem::remove(env.nads());
        std::filesystem::rename(elsewhere, env.nads());
        GTEST_SKIP() << "no mount here: " << std::strerror(errno);
    }
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{env.nads()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    nadtest::RecordBox r;
    ASSERT_EQ(nadtest::Load_User_Number(1, r.get()), 1);
    EXPECT_STREQ(r->name, "Zwei");
    EXPECT_EQ(Nad_Pflege_User_Count(), 2);
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/1.NAD"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/3.NAD"));
}

// A run killed before each step of a renumbering in turn (the removal's
// move aside, its unlink, each move down, each sync), then the next run: at
// every such point the list shows every annex at most once and "Zwei" and
// "Drei" surely, the user's note in the folder stays where it was; the next
// run names what the killed one left under a name of its own and removes
// "Zwei"; "Drei" then stands in its place in the list (2 where "Eins"
// stayed, else 1), every gap closed.
TEST_F(Annexes, AKillBeforeEveryStepLosesNothingAndTheNextRunCloses)
{
    Prepare();
    FaultCounts counts{};
    ASSERT_TRUE(kovtest::write_file(env.nads() + "/Notiz.txt", "meine Notiz"));
    counts = kovtest::Count_Faults([&] { ASSERT_EQ(Nad_Pflege_Remove(1, "Eins"), 1); });
    long steps = 0;
    // The readers' and the lock's calls (read and the kinds after it) run no step.
    for (int k = 0; k < KOV_FAULT_KINDS; ++k) steps += k >= KOV_FAULT_READ ? 0 : counts[size_t(k)];
    ASSERT_GE(steps, 5);
    for (long kill = 1; kill <= steps; ++kill) {
        SCOPED_TRACE("killed before step " + std::to_string(kill));
        Prepare();
        ASSERT_TRUE(kovtest::write_file(env.nads() + "/Notiz.txt", "meine Notiz"));
        const pid_t pid = kovtest::Fork_Alone();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            long step = 0;
            Kov_Fault_Count_Only();
            Kov_Fault_On_Step([&](int) {
                if (++step == kill) ::_exit(9);
            });
            (void)Nad_Pflege_Remove(1, "Eins");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 9);
        Nad_Build_List();
        std::map<std::string, int> listed;
        int zwei = 0;
        for (int i = 2; i < NadList.count; ++i) {
            ++listed[NadList.names[i]];
            if (std::string(NadList.names[i]) == "Zwei") zwei = NadList.user_number[i];
        }
        for (const auto& l : listed) EXPECT_EQ(l.second, 1) << l.first;
        EXPECT_EQ(listed.count("Zwei"), 1u);
        EXPECT_EQ(listed.count("Drei mit einem langen Namen"), 1u);
        EXPECT_EQ(kovtest::read_file(env.nads() + "/Notiz.txt"), "meine Notiz");
        // The next run. What the killed run left of the temporary file of
        // its record of the moves is its own, removed with a word.
        std::vector<std::string> aside, record_temps;
        for (const auto& e : std::filesystem::directory_iterator(env.nads())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("Umnummerieren.NAD-Pflege.~kovtmp~", 0) == 0)
                record_temps.push_back(e.path().string());
            else if (name.find(".~kovweg~") != std::string::npos)
                aside.push_back(e.path().string());
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", std::to_string(zwei).c_str(), nullptr, nullptr),
                  NAD_PFLEGE_CHANGED);
        const std::string err = testing::internal::GetCapturedStderr();
        for (const std::string& a : aside)
            EXPECT_NE(err.find("\u201E" + a + "\u201C steht neben"), std::string::npos) << err;
        for (const std::string& t : record_temps) {
            EXPECT_NE(err.find("\u201E" + t +
                               "\u201C hatte ein abgebrochener Lauf der NAD-Pflege beim Schreiben des Berichts eines "
                               "Umnummerierens angelegt; es wurde entfernt."),
                      std::string::npos)
                << err;
            EXPECT_FALSE(std::filesystem::exists(t));
        }
        if (aside.empty() && record_temps.empty()) {
            EXPECT_EQ(err, "");
        }
        EXPECT_FALSE(std::filesystem::exists(env.nads() + "/Umnummerieren.NAD-Pflege"));
        Nad_Build_List();
        ASSERT_GE(NadList.count, 3);
        int drei = 0;
        for (int i = 2; i < NadList.count; ++i)
            if (std::string(NadList.names[i]) == "Drei mit einem langen Namen") drei = NadList.user_number[i];
        EXPECT_EQ(drei, listed.count("Eins") ? 2 : 1);
        EXPECT_EQ(kovtest::read_file(env.nads() + "/Notiz.txt"), "meine Notiz");
    }
}

// Annexes stored as "1.nad" and "3.nad" (as a copy from a Windows disk
// leaves them) are removed and moved down as the list shows them, by the
// window (which names the annex) and by a script, in the folder and on a
// share: the file the list read is the one removed or moved, in the case it
// bears. A number without an annex is refused naming its file, which is not
// there in any case.
TEST_F(Annexes, AnnexesInAnotherCaseAreRemovedAndMovedAsListed)
{
    const char* names[] = {"Eins", "Zwei", "Drei mit einem langen Namen"};
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS})
        for (const bool window : {false, true})
            for (const int remove : {3, 1}) {
                SCOPED_TRACE(std::string(share == KOV_SHARE_NONE ? "in the folder" : "on a share") +
                             (window ? ", by the window" : ", by a script") + ", removing " + std::to_string(remove));
                Prepare();
                const std::string lower1 = env.nads() + "/1.nad", lower3 = env.nads() + "/3.nad";
                ASSERT_EQ(std::rename(env.user_file(1).c_str(), lower1.c_str()), 0);
                ASSERT_EQ(std::rename(env.user_file(3).c_str(), lower3.c_str()), 0);
                const std::string two = kovtest::read_file(env.user_file(2)), three = kovtest::read_file(lower3);
                ASSERT_EQ(Nad_Pflege_User_Count(), 3);
                Kov_Fault_Set_Share(share);
                std::string err;
                if (window) {
                    EXPECT_EQ(Nad_Pflege_Remove(remove, names[remove - 1]), 1) << Nad_Pflege_Last_Failure().text;
                } else {
                    testing::internal::CaptureStderr();
                    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", std::to_string(remove).c_str(), nullptr, nullptr),
                              NAD_PFLEGE_CHANGED);
                    err = testing::internal::GetCapturedStderr();
                }
                Kov_Fault_Set_Share(KOV_SHARE_NONE);
                EXPECT_EQ(err, "");
                Files expected;
                if (remove == 3) {
                    expected = {{"NADS/1.nad", kovtest::read_file(lower1)}, {"NADS/2.NAD", two}};
                } else {
                    expected = {{"NADS/1.NAD", two}, {"NADS/2.NAD", three}};
                }
                EXPECT_EQ(Annex_Files(env.dram()), expected);
                EXPECT_EQ(Nad_Pflege_User_Count(), 2);
                // No annex 4: refused, naming the one name of it, which nothing bears.
                EXPECT_EQ(Nad_Pflege_Remove(4), 0);
                EXPECT_EQ(Nad_Pflege_Last_Failure().text, "Die Datei \u201E" + env.user_file(4) +
                                                              "\u201C gibt es nicht; es wurde nichts ge\u00E4ndert.");
            }
}

} // namespace
