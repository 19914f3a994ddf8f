// What the file service names beside a target (its own left-overs, whatever
// their age; never a user's copy) and removes there (nothing), what it names
// when it cannot remove its own temporary file, the folder's sync after the
// rename, and the folder lock on a share and while the user waits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovreplace.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/pacedclock.h"
#include "test_support/runtool.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;

// Sets the times of a file or folder (not through a link) back by days.
void age_by_days(const std::string& path, int days)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= days * 24L * 3600L + (days ? 60 : 0);
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// Sets the times of a file or folder (not through a link) back by minutes.
void age_by_minutes(const std::string& path, long minutes)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= minutes * 60L;
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

enum What { FILE_, FOLDER, LINK, SECOND_NAME };

// One name beside the target "Pos", how old it is and whether the service
// names it as a left-over of its own.
struct Beside {
    const char* name; // "Pos" stands for the target's name
    What what;
    int days;
    bool named;
};

const Beside kBeside[] = {
    // The service's own: the marker and six letters or digits of any mix,
    // of any age.
    {"Pos.~kovtmp~a1B2c3", FILE_, 2, true},
    {"Pos.~kovtmp~abcdef", FILE_, 2, true},
    {"Pos.~kovtmp~123456", FILE_, 2, true},
    {"Pos.~kovtmp~Zz9Yy8", FILE_, 0, true},
    // A user's copies, however old.
    {"Pos.bak001", FILE_, 30, false},
    {"Pos.v2cop1", FILE_, 30, false},
    {"Pos.a1B2c3", FILE_, 30, false},
    {"Pos.old123", FILE_, 30, false},
    // Around the own names: one letter less or more, another sign, the
    // marker in another case or without its dot, another target.
    {"Pos.~kovtmp~a1B2c", FILE_, 30, false},
    {"Pos.~kovtmp~a1B2c3d", FILE_, 30, false},
    {"Pos.~kovtmp~a1B2-3", FILE_, 30, false},
    {"Pos.~kovtmp~a1B2_3", FILE_, 30, false},
    {"Pos.~KOVTMP~a1B2c3", FILE_, 30, false},
    {"Pos~kovtmp~a1B2c3", FILE_, 30, false},
    {"Pos.kovtmp~a1B2c3", FILE_, 30, false},
    {"PosX.~kovtmp~a1B2c3", FILE_, 30, false},
    {"Other.~kovtmp~a1B2c3", FILE_, 30, false},
    // An own name that the service never makes so (a link, a second name of
    // another file) is still named by its name: naming removes nothing.
    {"Pos.~kovtmp~lnk123", LINK, 30, true},
    {"Pos.~kovtmp~two222", SECOND_NAME, 30, true},
};

// Puts each name of the table beside target, aged.
void Put_Beside(const std::string& d, const std::string& target_name)
{
    for (const Beside& b : kBeside) {
        std::string name = b.name;
        name.replace(0, 3, target_name);
        const std::string path = d + "/" + name;
        if (b.what == LINK) {
            std::filesystem::create_symlink(d + "/elsewhere.txt", path);
        } else if (b.what == SECOND_NAME) {
            ASSERT_EQ(::link((d + "/elsewhere.txt").c_str(), path.c_str()), 0);
        } else {
            ASSERT_TRUE(write_file(path, "the user's"));
        }
        age_by_days(path, b.days);
    }
}

void Expect_None_Removed_Own_Named(const std::string& d, const std::string& target_name, const std::string& what)
{
    std::vector<std::string> named;
    for (const KovKept& k : Kov_Left_Over_Take()) named.push_back(k.path);
    for (const Beside& b : kBeside) {
        std::string name = b.name;
        name.replace(0, 3, target_name);
        struct stat st;
        EXPECT_EQ(::lstat((d + "/" + name).c_str(), &st), 0) << what << ": " << name << " is removed";
        const bool is_named = std::find(named.begin(), named.end(), d + "/" + name) != named.end();
        EXPECT_EQ(is_named, b.named) << what << ": " << name;
    }
    EXPECT_EQ(read_file(d + "/elsewhere.txt"), "another file");
}

// Every way the service writes beside a file (a save, a print's two steps,
// a new annex file) removes none of the names beside it, whatever their age,
// and names those of its own pattern.
TEST(NamesBesideATarget, NothingIsRemovedAndTheServicesOwnNamesAreNamed)
{
    const struct {
        const char* what;
        const char* target; // its name in the folder
        std::function<int(const std::string& path)> write;
    } ways[] = {
        {"a save", "VERSATZ_01.inp",
         [](const std::string& p) {
             return Kov_Replace_File(p.c_str(), [](FILE* f) { return std::fputs("neu", f) >= 0; });
         }},
        {"a print", "VERSATZ_01.oli",
         [](const std::string& p) {
             KovReplacement r;
             const int rc = Kov_Replace_Open(p.c_str(), &r);
             if (rc != KOV_REPLACE_OK) return rc;
             std::fputs("Liste", r.f);
             return Kov_Replace_Close(&r, 1);
         }},
        {"a new annex file", "5.NAD",
         [](const std::string& p) {
             ::unlink(p.c_str());
             return Kov_Create_File(p.c_str(), [](FILE* f) { return std::fputs("neu", f) >= 0; });
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        kovtest::TempDir tmp("kovown_");
        ASSERT_TRUE(tmp.ok());
        const std::string d = tmp.path();
        ASSERT_TRUE(write_file(d + "/elsewhere.txt", "another file"));
        const std::string target = d + "/" + way.target;
        ASSERT_TRUE(write_file(target, "alt"));
        Put_Beside(d, way.target);
        EXPECT_EQ(way.write(target), KOV_REPLACE_OK);
        Expect_None_Removed_Own_Named(d, way.target, way.what);
        EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    }
}

// One left-over beside a target per case, each differing from a crash's
// temporary file of the service in one thing.
struct GuardCase {
    const char* what;
    // Makes the left-over at path (aged by the test afterwards unless it
    // ages itself) and returns its age in minutes.
    std::function<long(const std::string& path, const std::string& d)> make;
};

std::vector<GuardCase> Guard_Cases()
{
    const uid_t other = 65534; // "nobody"
    const long kDay = 24 * 60;
    const auto file = [](const std::string& p, const std::string&) { return write_file(p, "alt") ? 2 * 1440L : -1; };
    return {
        // A file beside a file.
        {"own file, two days old", file},
        {"own file, a day and a minute old",
         [](const std::string& p, const std::string&) { return write_file(p, "alt") ? kDay + 1 : -1; }},
        {"own file, a minute short of a day",
         [](const std::string& p, const std::string&) { return write_file(p, "alt") ? kDay - 1 : -1; }},
        {"another user's file",
         [other](const std::string& p, const std::string&) {
             return write_file(p, "alt") && ::lchown(p.c_str(), other, other) == 0 ? 2 * 1440L : -1;
         }},
        {"a second name of a file",
         [](const std::string& p, const std::string& d) {
             write_file(d + "/anders.txt", "alt");
             return ::link((d + "/anders.txt").c_str(), p.c_str()) == 0 ? 2 * 1440L : -1;
         }},
        {"a FIFO",
         [](const std::string& p, const std::string&) { return ::mkfifo(p.c_str(), 0600) == 0 ? 2 * 1440L : -1; }},
        {"a folder beside a file",
         [](const std::string& p, const std::string&) {
             return std::filesystem::create_directory(p) ? 2 * 1440L : -1;
         }},
    };
}

// A left-over of the service's pattern beside a target is kept whatever it
// is (its age, kind, link count or owner) and named by the replacement, with
// the name it had, as a replacement's temporary file.
TEST(NamesBesideATarget, ALeftOverIsKeptAndNamedWhateverItIs)
{
    for (const GuardCase& c : Guard_Cases()) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir tmp("kovown_");
        ASSERT_TRUE(tmp.ok());
        const std::string target = tmp / "VERSATZ_01.inp";
        ASSERT_TRUE(write_file(target, "alt"));
        const std::string left = target + ".~kovtmp~a1B2c3";
        const long minutes = c.make(left, tmp.path());
        ASSERT_GE(minutes, 0);
        age_by_minutes(left, minutes);
        EXPECT_EQ(Kov_Replace_File(target.c_str(), [](FILE* f) { return std::fputs("neu", f) >= 0; }), KOV_REPLACE_OK);
        struct stat st;
        EXPECT_EQ(::lstat(left.c_str(), &st), 0);
        const std::vector<KovKept> kept = Kov_Left_Over_Take();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].path, left);
        EXPECT_EQ(kept[0].displaced_from, target);
        EXPECT_TRUE(kept[0].found);
        EXPECT_TRUE(kept[0].temp);
        EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    }
}

// Removing or renaming a file is refused for a folder under its name, with
// the reason that names a folder, not a failed rename; the folder stays.
TEST(RemoveFile, AFolderIsRefusedAsAFolder)
{
    kovtest::TempDir tmp("kovown_");
    ASSERT_TRUE(tmp.ok());
    std::filesystem::create_directories(tmp / "3.NAD/innen");
    errno = 0;
    EXPECT_EQ(Kov_Remove_File((tmp / "3.NAD").c_str()), KOV_REPLACE_NO_NAME);
    EXPECT_EQ(errno, EISDIR);
    errno = 0;
    EXPECT_EQ(Kov_Rename_File((tmp / "3.NAD").c_str(), (tmp / "2.NAD").c_str()), KOV_REPLACE_NO_NAME);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "3.NAD/innen"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "2.NAD"));
}

// A file removed as the caller saw it goes only while it is still so: one
// another writer saved into or put in its place since stays, reported as not
// the file seen.
TEST(RemoveFile, OnlyTheFileAsSeenIsRemoved)
{
    const struct {
        const char* what;
        std::function<void(const std::string& path)> meanwhile;
        int rc;
    } cases[] = {
        {"unchanged", [](const std::string&) {}, KOV_REPLACE_OK},
        {"saved into",
         [](const std::string& p) {
             FILE* f = std::fopen(p.c_str(), "ab");
             std::fputs(" und mehr", f);
             std::fclose(f);
         },
         KOV_REPLACE_EXISTS},
        {"another file in its place",
         [](const std::string& p) {
             write_file(p + ".x", "ein anderes");
             std::rename((p + ".x").c_str(), p.c_str());
         },
         KOV_REPLACE_EXISTS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir tmp("kovown_");
        ASSERT_TRUE(tmp.ok());
        const std::string path = tmp / "3.NAD";
        ASSERT_TRUE(write_file(path, "drei"));
        KovFolderEntry seen;
        ASSERT_TRUE(Kov_Entry_State(path.c_str(), &seen));
        c.meanwhile(path);
        errno = 0;
        EXPECT_EQ(Kov_Remove_File(path.c_str(), &seen), c.rc);
        EXPECT_EQ(exists(path), c.rc != KOV_REPLACE_OK);
        if (c.rc != KOV_REPLACE_OK) {
            EXPECT_EQ(errno, ESTALE);
        }
    }
}

// The disk reports a failure when the folder is synced after the rename: the
// new file stands, and the caller learns that it may not be on the disk.
TEST(FolderSync, AFailureAfterTheRenameIsReported)
{
    kovtest::TempDir tmp("kovown_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "VERSATZ_01.inp";
    ASSERT_TRUE(write_file(target, "alt"));
    const auto fill = [](FILE* f) { return std::fputs("neu", f) >= 0; };
    const struct {
        const char* what;
        std::function<int()> write;
        int rc;
    } cases[] = {
        {"a replacement", [&] { return Kov_Replace_File(target.c_str(), fill); }, KOV_REPLACE_NOT_SYNCED},
        {"a new file",
         [&] {
             ::unlink(target.c_str());
             return Kov_Create_File(target.c_str(), fill);
         },
         KOV_REPLACE_NOT_SYNCED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_file(target, "alt"));
        Kov_Fault_Arm(KOV_FAULT_SYNC, 1, false);
        errno = 0;
        const int rc = c.write();
        const int err = errno;
        Kov_Fault_Disarm();
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(err, EIO);
        EXPECT_EQ(read_file(target), "neu");
        EXPECT_TRUE(kovtest::temporaries_beside(target).empty());
        const std::string text = Kov_Write_Failure_Text(target.c_str(), rc, err);
        EXPECT_NE(text.find("ist wom\u00F6glich nicht gespeichert"), std::string::npos) << text;
        EXPECT_NE(text.find("Ein-/Ausgabefehler"), std::string::npos) << text;
    }
}

// A process of its own that holds the lock of the folders of files until it
// is killed (the share pretended as in this process); its id once it holds
// them, -1 when it could not.
pid_t Hold_Lock(const std::vector<std::string>& files)
{
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = kovtest::Fork_Alone();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test program
        ::close(ready[0]);
        KovFolderLock lock(files, 5000);
        const char held = lock.busy() || !lock.unguarded().empty() ? 'b' : 'h';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool ok = pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 'h';
    ::close(ready[0]);
    if (!ok && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return ok ? pid : -1;
}

void End(pid_t pid)
{
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int st = 0;
    ::waitpid(pid, &st, 0);
}

// On a network share a folder opened for reading takes no lock: the service
// locks its own lock file there instead, so another writer still waits and
// gives up. On a share without any locks the writer goes on unguarded, and
// the user is told so once per folder.
TEST(FolderLockOnAShare, IsStillHeldOrTheUserIsToldOnce)
{
    const struct {
        const char* what;
        int share;
        bool guarded;
    } cases[] = {
        {"a local disk", KOV_SHARE_NONE, true},
        {"a network share", KOV_SHARE_NFS, true},
        {"a share without locks", KOV_SHARE_NO_LOCKS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir tmp("kovown_");
        ASSERT_TRUE(tmp.ok());
        const std::string file = tmp / "P_01.inp";
        Kov_Fault_Set_Share(c.share);
        Kov_Folder_Lock_Reset_Told();
        if (c.guarded) {
            const pid_t holder = Hold_Lock({file});
            ASSERT_GT(holder, 0);
            {
                const KovFolderLock lock({file}, 60);
                EXPECT_TRUE(lock.busy());
                EXPECT_TRUE(lock.unguarded().empty());
                EXPECT_EQ(lock.unguarded_to_tell(), "");
            }
            End(holder);
            const KovFolderLock after({file}, 60);
            EXPECT_FALSE(after.busy());
            // The lock file is there only where the folder took no lock.
            EXPECT_EQ(exists(tmp / ".~kovsperre~"), c.share == KOV_SHARE_NFS);
        } else {
            const KovFolderLock lock({file}, 60);
            EXPECT_FALSE(lock.busy());
            char* real = ::realpath(tmp.path().c_str(), nullptr);
            ASSERT_NE(real, nullptr);
            const std::string folder = real;
            std::free(real);
            EXPECT_EQ(lock.unguarded(), std::vector<std::string>{folder});
            EXPECT_EQ(lock.unguarded_to_tell(),
                      "Im Ordner \u201E" + folder +
                          "\u201C l\u00E4sst sich keine Sperre setzen (ein Netzlaufwerk ohne Sperren?): zwei Fenster "
                          "oder Programme, die dort zugleich speichern, sind nicht gegeneinander gesch\u00FCtzt, und "
                          "eines kann ersetzen, was das andere eben gespeichert hat.");
            const KovFolderLock again({file}, 60);
            EXPECT_EQ(again.unguarded().size(), 1u);
            EXPECT_EQ(again.unguarded_to_tell(), ""); // once
        }
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
    }
}

// A file of the lock file's name that is no plain file (a link a user or
// another program put there) is neither followed nor taken for the lock: the
// folder is not locked and the writer changes nothing there, told why (a
// writer that went on unguarded would not keep a second one out).
TEST(FolderLockOnAShare, ALinkInTheLockFilesPlaceIsNotFollowed)
{
    kovtest::TempDir tmp("kovown_");
    ASSERT_TRUE(tmp.ok());
    ASSERT_TRUE(write_file(tmp / "fremd.txt", "not ours"));
    std::filesystem::create_symlink(tmp / "fremd.txt", tmp / ".~kovsperre~");
    Kov_Fault_Set_Share(KOV_SHARE_NFS);
    const KovFolderLock lock({tmp / "P_01.inp"}, 60);
    EXPECT_TRUE(lock.unguarded().empty());
    EXPECT_TRUE(lock.failed());
    EXPECT_EQ(lock.error(), 0);
    EXPECT_EQ(lock.result(), KOV_REPLACE_NOT_LOCKED);
    char* real = ::realpath(tmp.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string folder = real;
    std::free(real);
    EXPECT_EQ(lock.failure_text(), "Der Ordner \u201E" + folder +
                                       "\u201C l\u00E4sst sich nicht sperren: unter dem Namen \u201E" + folder +
                                       "/.~kovsperre~\u201C, den das Programm f\u00FCr die Sperre des Ordners "
                                       "braucht, steht keine gew\u00F6hnliche Datei.");
    EXPECT_EQ(Kov_Write_Failure_Text((tmp / "P_01.inp").c_str(), lock.result(), lock.error()),
              "Die Datei \u201E" + folder + "/P_01.inp\u201C wurde nicht gespeichert: der Ordner \u201E" + folder +
                  "\u201C l\u00E4sst sich nicht sperren (unter dem Namen \u201E" + folder +
                  "/.~kovsperre~\u201C, den das Programm f\u00FCr die Sperre des Ordners braucht, steht keine "
                  "gew\u00F6hnliche Datei); sie ist unver\u00E4ndert.");
    EXPECT_EQ(read_file(tmp / "fremd.txt"), "not ours");
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
}

// The wait gives up only when the whole wait has surely passed: on the
// clock's whole milliseconds a reading at the bound may be up to a
// millisecond early, only one past it is not.
TEST(FolderLockWait, GivesUpOnlyAfterTheWholeWait)
{
    const struct {
        int64_t start, now;
        int wait;
        bool whole;
    } rule[] = {
        {1000, 1152, 152, false}, {1000, 1153, 152, true}, {1000, 1000, 0, false},
        {1000, 1001, 0, true},    {1000, 1007, 7, false},  {1000, 1008, 7, true},
    };
    for (const auto& r : rule)
        EXPECT_EQ(Kov_Folder_Lock_Waited_Whole(r.start, r.now, r.wait), r.whole) << r.now << " " << r.wait;

    // Held in this process, the wait's time passing only as it pauses (a
    // look every 5 ms): at a bound that is no multiple of the look, and at one
    // that is, where a reading falls on the bound itself, the writer gives up
    // at its first reading past the whole bound, never at or before it, nor
    // a look later.
    kovtest::TempDir tmp("kovown_");
    ASSERT_TRUE(tmp.ok());
    const KovFolderLock held({tmp / "P_01.inp"});
    ASSERT_FALSE(held.busy());
    const struct {
        int bound, given_up;
    } waits[] = {{7, 10}, {10, 15}, {23, 25}, {150, 155}, {152, 155}};
    for (const auto& w : waits) {
        const kovtest::PacedClock clock;
        const int64_t start = clock.now();
        const KovFolderLock second({tmp / "P_01.nad"}, w.bound);
        EXPECT_TRUE(second.busy());
        EXPECT_EQ(clock.now() - start, w.given_up) << w.bound;
    }
}

// The wait is shown from its start (waited 0), at each look and at its end
// (-1); the user who stops it makes the writer give up at once (stopped),
// without a waiter it runs its bound; a folder that is free shows nothing.
TEST(FolderLockWait, IsShownFromItsStartAndTheUserCanStopIt)
{
    kovtest::TempDir tmp("kovown_");
    ASSERT_TRUE(tmp.ok());
    std::vector<int> seen;
    int stop_after = -1; // looks until the user stops, -1: never
    Kov_Folder_Lock_Set_Waiter([&](const std::string& folder, int waited, int bound) {
        EXPECT_NE(folder.find("kovown_"), std::string::npos) << folder;
        EXPECT_EQ(bound, 400);
        seen.push_back(waited);
        return stop_after < 0 || int(seen.size()) <= stop_after;
    });
    {
        const KovFolderLock free_folder({tmp / "P_01.inp"}, 400);
        EXPECT_FALSE(free_folder.busy());
        EXPECT_TRUE(seen.empty());
    }
    const KovFolderLock held({tmp / "P_01.inp"});
    stop_after = 2;
    {
        // The wait's time passes only as it pauses, a look every 5 ms: the
        // user stops it at the third look, 10 ms into the 400, and it ends
        // there, looking no more.
        const kovtest::PacedClock clock;
        const int64_t start = clock.now();
        const KovFolderLock stopped({tmp / "P_01.nad"}, 400);
        EXPECT_TRUE(stopped.busy());
        EXPECT_TRUE(stopped.stopped());
        EXPECT_EQ(clock.now() - start, 10);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 5, 10, -1}));

    seen.clear();
    stop_after = -1;
    const KovFolderLock whole({tmp / "P_01.nad"}, 400);
    EXPECT_TRUE(whole.busy());
    EXPECT_FALSE(whole.stopped());
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_GE(seen[seen.size() - 2], 350);
    EXPECT_EQ(seen.back(), -1);
    EXPECT_EQ(Kov_Write_Failure_Text((tmp / "P_01.inp").c_str(), KOV_REPLACE_STOPPED, 0).rfind("Die Datei \u201E", 0),
              0u);
}

} // namespace

namespace {

// One lock in the code: no file of the program but the file service's takes
// a lock of its own on a file or folder (flock, lockf, fcntl's record locks),
// so that every writer waits for every other in the same way.
TEST(OneLock, OnlyTheFileServiceLocks)
{
    const std::filesystem::path root(KOV_SOURCE_DIR);
    std::vector<std::string> lockers;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name == ".git" || name == "tests" ||
                                   name == "test_support" || name == "fuzz" || name == "bench")) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c")) continue;
        const std::string text = read_file(it->path().string());
        for (const char* call : {"flock(", "lockf(", "F_SETLK", "F_OFD_SETLK"})
            if (text.find(call) != std::string::npos)
                lockers.push_back(std::filesystem::relative(it->path(), root).string() + ": " + call);
    }
    EXPECT_EQ(lockers, (std::vector<std::string>{"platform/kovfolderlock.cpp: flock("}));
}

} // namespace
