// NAD-Pflege's store beside the user's own files and on a network share: a
// user's copies beside the annexes survive every change, whatever their age;
// a removal on a share that cannot exchange two folders keeps its guarantee
// (the annexes are all the old ones or all the new ones, and the message says
// which) under every failing step; an annex that moves down keeps its own
// permissions; what the editor could not remove is named and the run fails;
// the message of a held lock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
             return Nad_Load(1, nullptr, r.get()) == 1 && Nad_Pflege_Add(r.get(), "Vier") == 4;
         }},
        {"an annex stored", KOV_SHARE_NONE,
         [] {
             nadtest::RecordBox r;
             Nad_Default_Blocks(r.get());
             if (Nad_Load(2, nullptr, r.get()) != 1) return false;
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
// another user's, survive a removal that numbers the later annexes anew (the
// folder is written anew beside the old one), and so does the annex that
// moves down: each keeps its contents, owner, permissions and times, whether
// it is carried by a second name of the same file or, on a folder that
// refuses one, copied; and nothing is said of them.
TEST_F(Annexes, CaseTwinsBesideTheAnnexesSurviveARenumbering)
{
    const bool root = ::geteuid() == 0;
    for (const bool copies : {false, true}) {
        SCOPED_TRACE(copies ? "copied" : "by a second name");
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
        int removed = 0;
        {
            kovtest::ArmedFault hook(Fault{copies ? KOV_FAULT_LINK : -1, copies ? 1L : 0L, true});
            removed = Nad_Pflege_Remove(1, "Eins");
        }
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
            // A second name is the same file; a copy is another one.
            EXPECT_EQ(now.st.st_ino == was.st.st_ino, !copies);
        }
        nadtest::RecordBox r;
        ASSERT_EQ(Nad_Load(1, nullptr, r.get()), 1);
        EXPECT_STREQ(r->name, "Zwei");
    }
}

// A renumbering made by an ordinary user in a folder that refuses second
// names (the hook refuses each one) copies another user's file all the same,
// under the name it had, and says what the copy could not keep: it now
// belongs to the user who ran the renumbering.
TEST_F(Annexes, ACopyThatCannotKeepItsOwnerSaysSo)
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
    const kovtest::UserRun r = kovtest::Run_As_Ordinary_User([](std::string* told) {
        Kov_Fault_Arm(KOV_FAULT_LINK, 1, true);
        const int done = Nad_Pflege_Remove(1, "Eins");
        Kov_Fault_Disarm();
        *told = done == 1 ? Nad_Pflege_Notice() : Nad_Pflege_Last_Failure().text;
        return done == 1 ? 0 : 2;
    });
    ASSERT_TRUE(r.exited);
    ASSERT_NE(r.exit_code, 3) << "cannot run as an ordinary user";
    EXPECT_EQ(r.exit_code, 0) << r.text;
    EXPECT_EQ(r.text, "\u201E" + notes +
                          "\u201C lie\u00DF sich beim Umnummerieren nur kopieren, weil f\u00FCr die Datei kein "
                          "zweiter Name angelegt werden konnte; nicht \u00FC"
                          "bernommen: der Eigent\u00FCmer (Benutzer 0) und die Gruppe (0).");
    EXPECT_EQ(kovtest::read_file(notes), "Notizen von root");
    struct stat st;
    ASSERT_EQ(::stat(notes.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    nadtest::RecordBox rec;
    ASSERT_EQ(Nad_Load(1, nullptr, rec.get()), 1);
    EXPECT_STREQ(rec->name, "Zwei");
}

struct RemovalCase {
    const char* name;
    int number;
    const char* annex;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class RemovalOnAShare : public Annexes, public ::testing::WithParamInterface<RemovalCase> {};

// On a share without the exchange of two folders, every step of a removal
// fails in turn (once, and from on): the annexes are all the old ones (and
// the failure says that nothing changed) or all the new ones, each once,
// whatever their numbers (and a file that kept its number is named); no
// file of the editor's own is left.
TEST_P(RemovalOnAShare, EveryStepFailingKeepsTheOldOrTheNewAnnexes)
{
    const RemovalCase& c = GetParam();
    Prepare();
    const Files before = Annex_Files(env.dram());
    Kov_Fault_Set_Share(KOV_SHARE_NFS);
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

    for (const Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Prepare();
        Kov_Fault_Set_Share(KOV_SHARE_NFS);
        kovtest::With_Fault(fault, [&] { removed = Nad_Pflege_Remove(c.number, c.annex) == 1; });
        const Files after = Annex_Files(env.dram());
        EXPECT_FALSE(Any_Own_Temporary(after));
        const std::map<std::string, int> annexes = Annexes_Of(after);
        if (!removed) {
            EXPECT_TRUE(after == before) << "the annexes are not all the old ones";
            EXPECT_EQ(Nad_Pflege_Last_Failure().text,
                      "Die Anwendungsdokumente im Ordner \u201E" + env.nads() +
                          "\u201C konnten nicht neu nummeriert werden: " + kovtest::Fault_Reason(fault.kind) +
                          ". Sie sind alle unver\u00E4ndert.");
            continue;
        }
        EXPECT_EQ(annexes, new_annexes) << "the annexes are not all the new ones";
        if (after == fresh) {
            EXPECT_EQ(Nad_Pflege_Notice(), "");
        } else {
            // A later file that could not move down keeps its number, said so.
            const std::string& notice = Nad_Pflege_Notice();
            EXPECT_EQ(notice.rfind("Das Anwendungsdokument ist entfernt, doch die Datei \u201E" + env.nads() + "/", 0),
                      0u)
                << notice;
            EXPECT_NE(notice.find(kovtest::Fault_Reason(fault.kind) +
                                  ". Sie und die Dateien danach behalten ihre Nummern; kein Anwendungsdokument fehlt."),
                      std::string::npos)
                << notice;
        }
    }
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
}

const RemovalCase kRemovals[] = {
    {"TheFirst", 1, "Eins"},
    {"TheSecond", 2, "Zwei"},
};

INSTANTIATE_TEST_SUITE_P(Annexes, RemovalOnAShare, ::testing::ValuesIn(kRemovals),
                         [](const ::testing::TestParamInfo<RemovalCase>& i) { return std::string(i.param.name); });

// An annex that moves down keeps the permissions of its own file, whether
// the folder is written anew or (on a share) the file is renamed: a
// write-protected or private annex stays so, and one that was readable is no
// more readable than before. Its owner stays where the file only moves.
TEST_F(Annexes, AMovedAnnexKeepsItsOwnPermissions)
{
    struct Own {
        mode_t mode;
        uid_t uid;
        gid_t gid;
    };
    const mode_t modes[] = {0644, 0640, 0400}; // 3.NAD: write-protected and private
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share == KOV_SHARE_NONE ? "folder written anew" : "on a share");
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
            if (share != KOV_SHARE_NONE) {
                EXPECT_EQ(st.st_uid, was->second.uid);
                EXPECT_EQ(st.st_gid, was->second.gid);
            }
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
    ASSERT_EQ(Nad_Load(1, nullptr, r.get()), 1);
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

// What comes into the user's folder while the annexes are numbered anew (a
// file manager, a copy by hand: the folder lock holds out only NAD-Pflege's
// runs), here at each step up to the exchange, is neither removed with the old
// folder nor taken for an annex: it stays, in the old folder beside the new
// one, is named, and the run ends with 2 though the annex is removed.
TEST_F(Annexes, WhatComesInAtTheExchangeSurvivesAndIsNamed)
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
        const std::string nads = env.nads();
        std::string err;
        {
            kovtest::ArmedFault counting;
            Kov_Fault_On_Step([&](int kind) {
                if (kind == KOV_FAULT_RENAME && !std::filesystem::exists(nads + "/" + c.name))
                    c.make(nads + "/" + c.name);
            });
            testing::internal::CaptureStderr();
            EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr), NAD_PFLEGE_FAILED);
            err = testing::internal::GetCapturedStderr();
        }
        EXPECT_TRUE(Nad_Pflege_Left_Behind());
        EXPECT_EQ(Nad_Pflege_User_Count(), 2);
        EXPECT_FALSE(std::filesystem::exists(nads + "/" + c.name)); // not among the annexes
        const std::vector<std::string> old = Beside_Nads(env.dram(), ".~kovalt~");
        ASSERT_EQ(old.size(), 1u) << err;
        EXPECT_TRUE(Beside_Nads(env.dram(), ".~kovtmp~").empty());
        // The old folder keeps only what came in; the annexes it held went.
        std::vector<std::string> in_old;
        for (const auto& e : std::filesystem::directory_iterator(old[0]))
            in_old.push_back(e.path().filename().string());
        EXPECT_EQ(in_old, std::vector<std::string>{c.name});
        if (std::string(c.name) == "Notiz.txt") {
            EXPECT_EQ(kovtest::read_file(old[0] + "/Notiz.txt"), "meine Notiz vom Montag");
        } else {
            EXPECT_EQ(kovtest::read_file(old[0] + "/fremd/a.txt"), "darin");
        }
        EXPECT_NE(err.find("\u201E" + old[0] + "/" + c.name + "\u201C kam w\u00E4hrend des Umnummerierens"),
                  std::string::npos)
            << err;
        std::filesystem::remove_all(old[0]);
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
    EXPECT_EQ(removed, 1) << Nad_Pflege_Last_Failure().text;
    EXPECT_EQ(kovtest::read_file(nads + "/Notiz.txt"), "meine Notiz");
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), "von Hand");
    EXPECT_TRUE(std::filesystem::exists(env.user_file(2))); // "Zwei" keeps its number
    EXPECT_NE(Nad_Pflege_Notice().find("2.NAD\u201C konnte nicht auf die Nummer 1 nachr\u00FCcken: eine Datei dieses "
                                       "Namens gibt es schon"),
              std::string::npos)
        << Nad_Pflege_Notice();
    EXPECT_TRUE(Beside_Nads(env.dram(), ".~kov").empty());
}

// On a share, where the new folder cannot take the old one's place, the
// annexes move down one by one and the new folder goes again with what
// NAD-Pflege put there: a file another writer saved into it meanwhile stays,
// with the folder beside the user's folder, and is named.
TEST_F(Annexes, WhatComesIntoTheNewFolderOnAShareSurvivesAndIsNamed)
{
    Prepare();
    Kov_Fault_Set_Share(KOV_SHARE_NFS);
    int removed = 0;
    {
        kovtest::ArmedFault counting;
        Kov_Fault_On_Step([&](int kind) {
            if (kind != KOV_FAULT_RENAME) return;
            for (const std::string& temp : Beside_Nads(env.dram(), ".~kovtmp~"))
                if (!std::filesystem::exists(temp + "/Notiz.txt"))
                    kovtest::write_file(temp + "/Notiz.txt", "meine Notiz");
        });
        removed = Nad_Pflege_Remove(1, "Eins");
    }
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    EXPECT_EQ(removed, 1) << Nad_Pflege_Last_Failure().text;
    EXPECT_EQ(Nad_Pflege_User_Count(), 2);
    EXPECT_TRUE(Beside_Nads(env.dram(), ".~kovtmp~").empty());
    const std::vector<std::string> aside = Beside_Nads(env.dram(), ".~kovalt~");
    ASSERT_EQ(aside.size(), 1u);
    std::vector<std::string> in_aside;
    for (const auto& e : std::filesystem::directory_iterator(aside[0]))
        in_aside.push_back(e.path().filename().string());
    EXPECT_EQ(in_aside, std::vector<std::string>{"Notiz.txt"}); // NAD-Pflege's copies went
    EXPECT_EQ(kovtest::read_file(aside[0] + "/Notiz.txt"), "meine Notiz");
    EXPECT_TRUE(Nad_Pflege_Left_Behind());
    EXPECT_NE(Nad_Pflege_Notice().find("\u201E" + aside[0] +
                                       "/Notiz.txt\u201C kam w\u00E4hrend des Umnummerierens in den neuen Ordner"),
              std::string::npos)
        << Nad_Pflege_Notice();
    std::filesystem::remove_all(aside[0]);
}

// An annex that another program saves into after NAD-Pflege read its name
// is not removed, however the removal goes (the folder written anew, on a
// share one file after another, the last annex alone): it keeps what was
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
        {"the folder written anew", KOV_SHARE_NONE, 1, "Eins", KOV_FAULT_OPEN},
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

// A week-old folder that an earlier run left behind is removed at the next
// renumbering only as far as it is NAD-Pflege's by its contents: a file
// written a minute ago in it keeps it whole, moved to a name that no later
// clean-up takes, and it is named there.
TEST_F(Annexes, ALeftOverFolderHoldingAYoungFileStaysAndIsNamed)
{
    Prepare();
    const std::string left = env.dram() + "/NADS.~kovtmp~ABCDEF";
    std::filesystem::create_directory(left);
    ASSERT_TRUE(kovtest::write_file(left + "/1.NAD", "eine alte Kopie"));
    age_by_days(left + "/1.NAD", 7);
    ASSERT_TRUE(kovtest::write_file(left + "/neu.txt", "eben geschrieben"));
    age_by_days(left, 7);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr), NAD_PFLEGE_CHANGED);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Nad_Pflege_User_Count(), 2);
    // Kept whole under a name that no clean-up takes, and named there.
    std::string kept;
    for (const auto& e : std::filesystem::directory_iterator(env.dram()))
        if (e.path().filename().string().rfind("NADS.~kovalt~", 0) == 0) kept = e.path().string();
    ASSERT_FALSE(kept.empty()) << err;
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_EQ(kovtest::read_file(kept + "/neu.txt"), "eben geschrieben");
    EXPECT_EQ(kovtest::read_file(kept + "/1.NAD"), "eine alte Kopie");
    EXPECT_NE(err.find("\u201E" + kept + "/neu.txt\u201C steht in \u201E" + kept + "\u201C"), std::string::npos) << err;
    EXPECT_EQ(err.find("1.NAD\u201C steht in"), std::string::npos) << err;
}

// A file under an annex's number that is no annex file (a text saved as
// "7.nad") is not renumbered: named, and nothing changes, whether the folder
// is written anew or (on a share) the files move one by one. One before the
// removed annex keeps its number and is no hindrance.
TEST_F(Annexes, AFileThatIsNoAnnexIsNamedAndLeft)
{
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share == KOV_SHARE_NONE ? "folder written anew" : "on a share");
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

// A removal made whose folder the disk then fails to sync (an input/output
// error, the test hook, at the last sync of the change) is told with the
// disk's error, as a window tells it: the last annex removed in one step, the
// folder written anew, the files moved one by one on a share.
TEST_F(Annexes, AChangeTheDiskMayNotHoldIsToldWithTheDisksError)
{
    const struct {
        const char* what;
        int number;
        int share;
    } cases[] = {
        {"the last annex", 3, KOV_SHARE_NONE},
        {"the folder written anew", 1, KOV_SHARE_NONE},
        {"on a share", 1, KOV_SHARE_NFS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        Kov_Fault_Set_Share(c.share);
        int done = 0;
        const FaultCounts counts = kovtest::Count_Faults([&] { done = Nad_Pflege_Remove(c.number); });
        ASSERT_EQ(done, 1) << Nad_Pflege_Last_Failure().text;
        ASSERT_GE(counts[KOV_FAULT_SYNC], 1);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Prepare();
        Kov_Fault_Set_Share(c.share);
        kovtest::With_Fault(Fault{KOV_FAULT_SYNC, counts[KOV_FAULT_SYNC], false},
                            [&] { done = Nad_Pflege_Remove(c.number); });
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(done, 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_EQ(Nad_Pflege_User_Count(), 2);
        EXPECT_EQ(Nad_Pflege_Notice(), "Die Anwendungsdokumente im Ordner \u201E" + env.nads() +
                                           "\u201C sind ge\u00E4ndert, doch der Datentr\u00E4ger meldet beim "
                                           "Sichern des Ordners einen Fehler (Ein-/Ausgabefehler des "
                                           "Datentr\u00E4gers): die \u00C4nderung ist wom\u00F6glich nicht auf "
                                           "dem Datentr\u00E4ger.");
    }
}

// A file under the number of the annex to remove, or of one that would move
// down, that is no annex file (notes saved as "3.NAD") is neither removed nor
// renumbered, on every way a removal takes: the last annex in one step, the
// folder written anew, the files moved one by one on a share, asked by a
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
// holes) is not read, removed, moved or copied into the folder written anew:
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
        const kovtest::Stopwatch start;
        const int done = Nad_Pflege_Remove(c.remove);
        const long long ms = start.cpu_ms();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_LT(ms, 1000);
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

// Sets or clears the immutable flag of a file: no unlink removes it then,
// not even root's, as under a file system that refuses every removal.
bool Set_Immutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Clears the flag of every file under a folder at the end of its scope.
struct Mutable_Again {
    std::string folder;
    ~Mutable_Again()
    {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) Set_Immutable(it->path().string(), false);
    }
};

// Where no unlink succeeds, what NAD-Pflege made and could not remove is
// named whether the change was made (the old folder stays with an annex's
// file) or failed (the new folder stays with a copy of an annex), and the
// run ends with 2 either way.
TEST_F(Annexes, WhatCannotBeRemovedIsNamedOnSuccessAndOnFailure)
{
    Prepare();
    const Mutable_Again again{env.dram()};
    if (!Set_Immutable(env.user_file(3), true) || !Set_Immutable(env.user_file(3), false))
        GTEST_SKIP() << "the file system keeps no immutable flag here";
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the change failed" : "the change was made");
        Prepare();
        std::string err;
        int result = -1;
        {
            kovtest::ArmedFault armed(Fault{KOV_FAULT_RENAME, fails ? 2L : 0L, true});
            // A folder without second names: each file in the new folder is a
            // copy of NAD-Pflege's own, not the user's file under a second name.
            Kov_Fault_Arm_Also(KOV_FAULT_LINK, 1, true);
            // The first copy in the new folder (what a failing change removes),
            // or the annex's file in the old one (what a made change removes).
            if (!fails) {
                ASSERT_TRUE(Set_Immutable(env.user_file(2), true));
            }
            Kov_Fault_On_Step([&](int kind) {
                if (kind != KOV_FAULT_RENAME || !fails) return;
                for (const std::string& f : Beside_Nads(env.dram(), ".~kovtmp~"))
                    if (std::filesystem::exists(f + "/1.NAD")) Set_Immutable(f + "/1.NAD", true);
            });
            testing::internal::CaptureStderr();
            result = Nad_Pflege_Instructions("Deutschland", "1", nullptr, nullptr);
            err = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(result, NAD_PFLEGE_FAILED);
        const std::vector<std::string> left = Beside_Nads(env.dram(), ".~kovtmp~");
        ASSERT_EQ(left.size(), 1u) << err;
        EXPECT_NE(err.find("\u201E" + left[0] + "\u201C hat NAD-Pflege angelegt und konnte es nicht wieder entfernen"),
                  std::string::npos)
            << err;
        EXPECT_EQ(Nad_Pflege_User_Count(), fails ? 3 : 2);
        if (fails) {
            EXPECT_NE(err.find("kann nicht entfernt werden"), std::string::npos) << err;
        }
        Set_Immutable(left[0] + "/1.NAD", false);
        Set_Immutable(left[0] + "/2.NAD", false);
        std::filesystem::remove_all(left[0]);
    }
}

} // namespace
