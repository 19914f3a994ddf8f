// A reader of a folder that a writer changes file by file waits for the
// writer as long as it holds the folder, shows the wait after a moment, and
// after its bound (or when the user stops waiting) holds nothing and says
// the folder is busy: it never reads without the lock where the folder
// takes one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include <string>
#include <thread>
#include <vector>

#include "platform/kovclock.h"
#include "platform/kovfault.h"
#include "platform/kovfolderlock.h"
#include "platform/kovhost.h"
#include "platform/kovreplace.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/pacedclock.h"

namespace {

// Another writer: holds the folder's lock on a descriptor of its own, as a
// second program does (the process's own KovFolderLock counts as the
// reader's own).
class OtherWriter {
public:
    explicit OtherWriter(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY))
    {
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherWriter() { Let_Go(); }
    bool locked() const { return locked_; }
    void Let_Go()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool locked_ = false;
};

// One call of the waiter: the milliseconds waited (-1: the wait is over)
// and the act named then.
struct WaiterCall {
    int waited_ms;
    std::string title;
};

class FolderReadLock : public ::testing::Test {
protected:
    void TearDown() override
    {
        Kov_Folder_Lock_Set_Waiter(nullptr);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
    }
    // Installs a waiter that notes its calls and answers go_on.
    void Note_Waits(bool go_on)
    {
        Kov_Folder_Lock_Set_Waiter([this, go_on](const std::string&, int waited_ms, int) {
            calls.push_back(WaiterCall{waited_ms, KovFolderLockAct::title()});
            return go_on;
        });
    }

    kovtest::TempDir dir;
    std::vector<WaiterCall> calls;
};

// The writer lets go after a while: the reader has waited for it and holds
// the folder, and said nothing of the wait while it was short.
TEST_F(FolderReadLock, WaitsForTheWriterAsLongAsItHoldsTheFolder)
{
    ASSERT_TRUE(dir.ok());
    Note_Waits(true);
    OtherWriter writer(dir.path());
    ASSERT_TRUE(writer.locked());
    std::thread let_go([&writer] {
        KOVSleep(120);
        writer.Let_Go();
    });
    const int64_t start = Kov_Clock_Ms();
    {
        const KovFolderReadLock reader(dir / "1.NAD", 5000);
        EXPECT_GE(Kov_Clock_Ms() - start, 100) << "read while the writer held the folder";
        EXPECT_TRUE(reader.held());
        EXPECT_FALSE(reader.busy());
        EXPECT_FALSE(reader.unguarded());
    }
    let_go.join();
    EXPECT_TRUE(calls.empty()) << "a short wait is shown";
}

// The writer holds the folder through the whole bound: the reader holds
// nothing and says the folder is busy; the wait was shown after a moment,
// named a reading, and closed again. A user who stops waiting ends it at
// once, the same way.
TEST_F(FolderReadLock, AWriterHoldingThroughTheBoundLeavesTheFolderBusy)
{
    ASSERT_TRUE(dir.ok());
    const struct {
        const char* what;
        bool go_on;
        int bound_ms;
        int ends_at; // ms into the wait, its looks 5 ms apart
    } cases[] = {
        // At the first look past the whole bound.
        {"the whole bound", true, 700, 705},
        // At the look that first shows the wait (after the reader's quiet 300 ms): the stop.
        {"the user stops", false, 5000, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        Note_Waits(c.go_on);
        OtherWriter writer(dir.path());
        ASSERT_TRUE(writer.locked());
        // The wait's time passes only as it pauses, never with the machine's
        // speed: where it ends is counted in its looks.
        const kovtest::PacedClock clock;
        const int64_t start = clock.now();
        const KovFolderReadLock reader(dir / "1.NAD", c.bound_ms);
        const int64_t waited = clock.now() - start;
        EXPECT_FALSE(reader.held());
        EXPECT_TRUE(reader.busy());
        EXPECT_EQ(reader.stopped(), !c.go_on);
        EXPECT_FALSE(reader.unguarded());
        EXPECT_EQ(waited, c.ends_at);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_GE(calls.front().waited_ms, 200) << "shown at once";
        EXPECT_EQ(calls.front().title, "Lesen");
        EXPECT_EQ(calls.back().waited_ms, -1);
        EXPECT_TRUE(!c.go_on || calls.size() > 2u) << "the seconds waited are not shown";
    }
}

// A caller that names its act has its reading shown so.
TEST_F(FolderReadLock, TheWaitNamesTheActTheCallerNamed)
{
    ASSERT_TRUE(dir.ok());
    Note_Waits(false);
    OtherWriter writer(dir.path());
    ASSERT_TRUE(writer.locked());
    {
        const KovFolderLockAct act("Anwendungsdokumente", "Das Lesen der Anwendungsdokumente");
        const KovFolderReadLock reader(dir / "1.NAD", 5000);
        EXPECT_TRUE(reader.busy());
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().title, "Anwendungsdokumente");
    EXPECT_EQ(KovFolderLockAct::title(), "Speichern");
}

// A folder this process holds itself is held at once; one that takes no
// lock in any way is read unguarded, never called busy; a folder nobody
// holds is held at once.
TEST_F(FolderReadLock, OwnFoldersAndFoldersWithoutLocks)
{
    ASSERT_TRUE(dir.ok());
    Note_Waits(true);
    {
        const KovFolderLock mine({dir / "2.NAD"}, 100);
        ASSERT_FALSE(mine.busy());
        // At once: the reader never pauses to wait (its time passes only as it pauses).
        const kovtest::PacedClock clock;
        const KovFolderReadLock reader(dir / "1.NAD", 5000);
        EXPECT_EQ(clock.pauses(), 0);
        EXPECT_TRUE(reader.held());
        EXPECT_FALSE(reader.busy());
    }
    {
        const KovFolderReadLock free_folder(dir / "1.NAD", 5000);
        EXPECT_TRUE(free_folder.held());
    }
    Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
    {
        const KovFolderReadLock reader(dir / "1.NAD", 5000);
        EXPECT_FALSE(reader.held());
        EXPECT_FALSE(reader.busy());
        EXPECT_TRUE(reader.unguarded());
    }
    EXPECT_TRUE(calls.empty());
}

// A writer of two files of one folder locks the folder once: it never waits
// for itself (the waiter is not called, and would stop the wait), and holds
// the folder against another writer until it lets go; on a share too, where
// the lock is that of the service's lock file in the folder.
TEST_F(FolderReadLock, AWriterOfTwoFilesOfOneFolderLocksItOnce)
{
    ASSERT_TRUE(dir.ok());
    Note_Waits(false);
    for (const int share : {KOV_SHARE_NONE, KOV_SHARE_NFS}) {
        SCOPED_TRACE(share);
        Kov_Fault_Set_Share(share);
        {
            const KovFolderLock both({dir / "1.NAD", dir / "2.NAD", dir / "1.NAD"}, 5000);
            EXPECT_FALSE(both.busy());
            EXPECT_FALSE(both.stopped());
            EXPECT_TRUE(both.unguarded().empty());
            if (share == KOV_SHARE_NONE) {
                EXPECT_FALSE(OtherWriter(dir.path()).locked());
            }
        }
        if (share == KOV_SHARE_NONE) {
            EXPECT_TRUE(OtherWriter(dir.path()).locked());
        }
    }
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    EXPECT_TRUE(calls.empty());
}

// The folder as the lock names it, from the root.
std::string real_folder(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    const std::string folder = real ? real : "";
    std::free(real);
    return folder;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

const char kIoWords[] = "Ein-/Ausgabefehler des Datentr\xC3\xA4gers";

// What one run of a writer or a reader with a failing lock must show: it
// holds nothing (another writer takes the folder at once), says that its
// lock failed with the disk's error and the folder, never that another
// writer is busy or that the folder takes no lock, and locked no other
// file in its place.
void Expect_Lock_Failed(const std::string& folder, int err, bool failed, bool busy, bool unguarded,
                        const std::string& text)
{
    EXPECT_TRUE(failed);
    EXPECT_TRUE(busy) << "a failed lock lets the caller change something";
    EXPECT_FALSE(unguarded) << "a failed lock taken for a share without locks";
    EXPECT_EQ(err, EIO);
    EXPECT_EQ(text,
              "Der Ordner \u201E" + real_folder(folder) + "\u201C l\u00E4sst sich nicht sperren: " + kIoWords + ".");
    EXPECT_TRUE(OtherWriter(folder).locked()) << "the folder stays held";
}

// The folder's lock failing (flock with EIO, once or from on, at every try
// of it in turn: the first one, or one while another writer holds the
// folder and the run waits) is an error told with the folder and the disk's
// words: the writer and the reader hold nothing, change and read nothing,
// and never lock the service's lock file instead, where a second run, whose
// lock works, would not wait for them. Counted, not named: every try a run
// makes is failed in turn until the fault is no longer met.
TEST_F(FolderReadLock, ALockThatFailsIsAnErrorNeverAnotherLock)
{
    ASSERT_TRUE(dir.ok());
    const std::string file = dir / "1.NAD";
    for (const bool others_hold : {false, true}) {
        for (const bool reader : {false, true}) {
            // A run held by another writer waits 20 ms, its looks 5 ms apart.
            const auto run = [&](const kovtest::Fault* fault, int* met) {
                std::unique_ptr<OtherWriter> other(others_hold ? new OtherWriter(dir.path()) : nullptr);
                const kovtest::PacedClock clock;
                std::unique_ptr<kovtest::ArmedFault> armed(fault ? new kovtest::ArmedFault(*fault)
                                                                 : new kovtest::ArmedFault());
                bool failed, busy, unguarded, exclusive = false;
                int err;
                std::string text;
                if (reader) {
                    const KovFolderReadLock lock(file, 20);
                    failed = lock.failed(), busy = lock.busy(), unguarded = lock.unguarded(), err = lock.error();
                    text = lock.failure_text();
                    EXPECT_EQ(lock.held(), !busy);
                } else {
                    const KovFolderLock lock({file}, 20);
                    failed = lock.failed(), busy = lock.busy(), unguarded = !lock.unguarded().empty();
                    err = lock.error(), text = lock.failure_text(), exclusive = lock.exclusive();
                    EXPECT_EQ(lock.result(), failed ? KOV_REPLACE_NOT_LOCKED
                                             : busy ? KOV_REPLACE_BUSY
                                                    : KOV_REPLACE_OK);
                    EXPECT_EQ(lock.hold(), busy ? KOV_FOLDER_NOT_HELD : KOV_FOLDER_LOCKED);
                }
                *met = int(Kov_Fault_Count(KOV_FAULT_LOCK));
                armed.reset();
                other.reset();
                if (!fault || fault->n > *met) {
                    EXPECT_FALSE(failed);
                    EXPECT_EQ(busy, others_hold);
                    EXPECT_EQ(exclusive, !others_hold && !reader);
                    return;
                }
                Expect_Lock_Failed(dir.path(), err, failed, busy, unguarded, text);
                EXPECT_FALSE(exists(dir / ".~kovsperre~")) << "the lock file locked instead";
            };
            int tries = 0;
            run(nullptr, &tries);
            ASSERT_GE(tries, others_hold ? 4 : 1);
            for (long n = 1; n <= tries + 1; ++n) {
                for (const bool persistent : {false, true}) {
                    const kovtest::Fault fault{KOV_FAULT_LOCK, n, persistent};
                    SCOPED_TRACE(std::string(reader ? "reader " : "writer ") + (others_hold ? "waiting, " : "") +
                                 fault.name());
                    int met = 0;
                    run(&fault, &met);
                }
            }
        }
    }
}

// Only a share's own refusals of flock lead to the service's lock file
// (EBADF of a folder opened for reading, as NFS gives) or to no lock
// (ENOLCK, a share without locks), whether the share is pretended or flock
// itself answers so; any other answer, EBADF of the lock file opened for
// writing too, is a failure. The writer knows which hold it has: alone
// (on the folder or its lock file), unguarded, or none.
TEST_F(FolderReadLock, OnlyASharesRefusalLeadsToTheLockFileOrToNoLock)
{
    ASSERT_TRUE(dir.ok());
    enum Outcome { FOLDER, LOCK_FILE, UNGUARDED, FAILED };
    const struct {
        const char* what;
        int share;
        long n; // the flock that fails with err (0: none), persistent: and every later one
        bool persistent;
        int err;
        Outcome outcome;
        bool lock_file; // the service's lock file made
    } cases[] = {
        {"a local disk", KOV_SHARE_NONE, 0, false, 0, FOLDER, false},
        {"a network share", KOV_SHARE_NFS, 0, false, 0, LOCK_FILE, true},
        {"a share without locks", KOV_SHARE_NO_LOCKS, 0, false, 0, UNGUARDED, true},
        {"the folder refused as on NFS", KOV_SHARE_NONE, 1, false, EBADF, LOCK_FILE, true},
        {"no locks for the folder only", KOV_SHARE_NONE, 1, false, ENOLCK, LOCK_FILE, true},
        {"no locks at all", KOV_SHARE_NONE, 1, true, ENOLCK, UNGUARDED, true},
        {"the lock file, opened for writing, refused", KOV_SHARE_NONE, 1, true, EBADF, FAILED, true},
        {"the folder's flock failing", KOV_SHARE_NONE, 1, false, EIO, FAILED, false},
        {"the folder's flock failing from on", KOV_SHARE_NONE, 1, true, ENOSPC, FAILED, false},
        {"the lock file's flock failing on NFS", KOV_SHARE_NFS, 2, false, EIO, FAILED, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir / ".~kovsperre~");
        Kov_Fault_Set_Share(c.share);
        if (c.n > 0) {
            Kov_Fault_Arm(KOV_FAULT_LOCK, c.n, c.persistent);
            Kov_Fault_Set_Error(c.err);
        }
        {
            const KovFolderLock lock({dir / "P_01.inp"}, 20);
            const KovFolderHold hold = c.outcome == UNGUARDED ? KOV_FOLDER_UNGUARDED
                                       : c.outcome == FAILED  ? KOV_FOLDER_NOT_HELD
                                                              : KOV_FOLDER_LOCKED;
            EXPECT_EQ(lock.hold(), hold);
            EXPECT_EQ(lock.exclusive(), hold == KOV_FOLDER_LOCKED);
            EXPECT_EQ(lock.failed(), c.outcome == FAILED);
            EXPECT_EQ(lock.busy(), c.outcome == FAILED);
            EXPECT_EQ(lock.error(), c.outcome == FAILED ? c.err : 0);
            EXPECT_EQ(lock.result(), c.outcome == FAILED ? KOV_REPLACE_NOT_LOCKED : KOV_REPLACE_OK);
            EXPECT_EQ(lock.unguarded().size(), c.outcome == UNGUARDED ? 1u : 0u);
            EXPECT_EQ(lock.failure_text().empty(), c.outcome != FAILED);
            EXPECT_EQ(exists(dir / ".~kovsperre~"), c.lock_file);
            // The folder itself is locked where it took the lock; else another
            // writer still takes it.
            Kov_Fault_Disarm();
            if (c.share == KOV_SHARE_NONE) {
                EXPECT_EQ(OtherWriter(dir.path()).locked(), c.outcome != FOLDER);
            }
        }
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
    }
}

// A folder the lock cannot even look up (a link to itself in its place) is
// an error too, told with its words, never a folder taken for missing and
// left without a lock.
TEST_F(FolderReadLock, AFolderTheLockCannotLookUpIsAnError)
{
    ASSERT_TRUE(dir.ok());
    const std::string loop = dir / "Pos";
    std::filesystem::create_symlink("Pos", loop);
    const KovFolderLock lock({loop + "/P_01.inp"}, 20);
    EXPECT_TRUE(lock.failed());
    EXPECT_EQ(lock.error(), ELOOP);
    EXPECT_EQ(lock.hold(), KOV_FOLDER_NOT_HELD);
    EXPECT_TRUE(lock.unguarded().empty());
    EXPECT_EQ(lock.failure_text(), "Der Ordner \u201E" + loop +
                                       "\u201C l\u00E4sst sich nicht sperren: zu viele symbolische "
                                       "Verkn\u00FCpfungen hintereinander.");
    const KovFolderReadLock reader(loop + "/P_01.inp", 20);
    EXPECT_TRUE(reader.failed());
    EXPECT_TRUE(reader.busy());
    EXPECT_FALSE(reader.held());
    EXPECT_FALSE(reader.unguarded());
    // A folder that is not there needs no lock, as before.
    const KovFolderLock none({dir / "fehlt/P_01.inp"}, 20);
    EXPECT_FALSE(none.failed());
    EXPECT_EQ(none.hold(), KOV_FOLDER_LOCKED);
}

} // namespace
