// A reader of a folder that a writer changes file by file waits for the
// writer as long as it holds the folder, shows the wait after a moment, and
// after its bound (or when the user stops waiting) holds nothing and says
// the folder is busy: it never reads without the lock where the folder
// takes one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/kovclock.h"
#include "platform/kovfault.h"
#include "platform/kovfolderlock.h"
#include "platform/kovhost.h"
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

} // namespace
