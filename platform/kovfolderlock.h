#pragma once
// The lock of a folder that a writer holds while it changes files there, and
// that a reader holding several files of one change together holds shared.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A writer that decides on what files hold before it replaces them (a save
// that must not replace unasked what another window saved meanwhile) holds
// the lock of their folders from that check to its last replacement: no other
// such writer checks or replaces a file there in between, so that the check
// and the replacement are one step. The system drops the lock when the
// process ends in any way, so a crashed writer never blocks the folder; a
// writer that holds it through the whole wait makes the next one give up
// (busy()) instead of waiting for ever. Readers (but for one that must find
// several files of one change together, KovFolderReadLock), and writers that
// decide nothing (a run without a window, a print), take no lock and are
// never stopped: the service replaces a file whole by a rename.
//
// On a network share (NFS), where a folder opened for reading takes no lock
// (flock refuses it with EBADF), the lock is taken on the service's lock
// file in the folder (".~kovsperre~", opened for writing, made once and never
// removed nor written; no user file bears that name). Where even that is
// refused (a share without any locks: ENOLCK; or a lock file that this user
// may only read, or may not make, where the share refuses a lock on a file
// opened for reading), the writer goes on unguarded: the folder is in
// unguarded(), and the caller tells the user once (unguarded_to_tell()) that
// two windows saving there are not guarded against each other. Two writers
// in one process on such a share are guarded only where the share's locks
// are per descriptor.
//
// Only those refusals lead to the lock file or to no lock. Any other failure
// (the folder cannot be opened or looked up, flock fails with EIO or any
// other error while it is taken or waited for, something not a plain file
// stands under the lock file's name) is the disk's error: nothing is held
// and nothing may be changed (failed(), busy() too), and the caller tells
// it with the folder and the error (failure_text(), or the result
// KOV_REPLACE_NOT_LOCKED with error() for Kov_Write_Failure_Text). No other
// file is ever locked in its place, so a second run never passes a folder
// that the first one holds. hold() tells the caller which hold it has.
//
// The wait is shown: a program with windows installs a waiter
// (Kov_Folder_Lock_Set_Waiter) that is called as the wait starts and at each
// look at the lock, and by which the user can stop waiting (stopped()).
// Without one the writer waits its whole bound.
// What a writer holds (KovFolderLock::hold()).
enum KovFolderHold {
    // Every folder of the files is locked exclusively, by its own lock or its
    // lock file's: no other writer that takes the lock changes anything there
    // until it is let go. A folder that does not exist needs no lock.
    KOV_FOLDER_LOCKED,
    // The writer goes on, but a folder takes no lock in any way (unguarded():
    // a share without locks): another writer is not kept out. A change that
    // is safe only while no other run acts (finishing a dead run's record)
    // is not made here; it is named and left.
    KOV_FOLDER_UNGUARDED,
    // Nothing is held (busy(): held by another writer through the whole
    // wait, the wait stopped, or the lock failed): nothing may be changed.
    KOV_FOLDER_NOT_HELD
};

class KovFolderLock {
public:
    // Locks the folder of each file (names through Kov_Path; a link's folder
    // is that of the file it names, as the service replaces that one), each
    // folder once and in the order of their paths, so that two writers never
    // wait for each other. A folder that does not exist is not locked.
    // wait_ms: how long to wait for a held folder (below 0: the set wait).
    explicit KovFolderLock(const std::vector<std::string>& files, int wait_ms = -1);
    ~KovFolderLock();
    KovFolderLock(const KovFolderLock&) = delete;
    KovFolderLock& operator=(const KovFolderLock&) = delete;

    // Nothing is locked and nothing may be replaced: another writer held a
    // folder through the whole wait (KOV_REPLACE_BUSY), the user stopped
    // waiting (stopped()), or its lock failed (failed()).
    bool busy() const { return !busy_folder_.empty(); }
    // That folder, from the root.
    const std::string& busy_folder() const { return busy_folder_; }
    // The lock of busy_folder() failed (busy() too): the disk's error, not
    // another writer (KOV_REPLACE_NOT_LOCKED).
    bool failed() const { return failed_; }
    // Its error number; 0 where something not a plain file stands under the
    // lock file's name.
    int error() const { return error_; }
    // "Der Ordner „<folder>“ lässt sich nicht sperren: <reason>." (UTF-8);
    // "" unless failed().
    std::string failure_text() const;
    // What a save that could not go on says of it (kovreplace.h): KOV_REPLACE_BUSY,
    // KOV_REPLACE_STOPPED or KOV_REPLACE_NOT_LOCKED (with error(), for
    // Kov_Write_Failure_Text); KOV_REPLACE_OK while the writer may go on.
    int result() const;
    // Which hold the writer has: locked alone, unguarded, or none.
    KovFolderHold hold() const;
    // Every folder is locked exclusively by a real lock (KOV_FOLDER_LOCKED).
    bool exclusive() const { return hold() == KOV_FOLDER_LOCKED; }
    // The wait ended because the user stopped it (busy() too): nothing may
    // be replaced (KOV_REPLACE_STOPPED).
    bool stopped() const { return stopped_; }
    // The folders that take no lock in any way, from the root; the writer
    // goes on there unguarded.
    const std::vector<std::string>& unguarded() const { return unguarded_; }
    // The German words (UTF-8) that tell the user of each of them, for the
    // folders not told before in this process; "" when there is nothing new.
    std::string unguarded_to_tell() const;

private:
    void give_up(const std::string& folder, int err);

    std::vector<int> fds_;
    std::vector<std::string> folders_; // locked, from the root
    std::string busy_folder_;
    std::vector<std::string> unguarded_;
    bool stopped_ = false;
    bool failed_ = false;
    int error_ = 0;
};

// A reader that reads several files of a folder that such a writer changes
// together (the annex list, while NAD-Pflege moves the user's annexes down
// one by one) holds the same lock shared for the moment of its read: it then
// finds the files before the change or after it, never some of each. Readers
// do not hold each other up. The lock of the folder of `file`, as
// KovFolderLock takes it; a folder this process holds locked itself counts
// as held.
//
// A reader that meets a writer waits for it as long as the writer holds the
// folder, up to wait_ms (below 0: the set wait of Kov_Folder_Lock_Set_Wait),
// and shows the wait through the waiter after a moment (the act named as
// the caller named it with KovFolderLockAct, else "Lesen"), by which the
// user can stop waiting. A writer that holds the folder through the whole
// wait, or a user who stopped waiting, leaves the folder busy(): nothing is
// held, and the caller reads nothing and acts on nothing, but tells that the
// folder is busy. Only a folder that takes no lock in any way (unguarded(),
// a share without locks) is read without it, again while it changes. A lock
// that fails otherwise (as KovFolderLock's) leaves the folder busy() and
// failed(): nothing is read, and the caller tells the disk's error.
class KovFolderReadLock {
public:
    KovFolderReadLock(const std::string& file, int wait_ms);
    ~KovFolderReadLock();
    KovFolderReadLock(const KovFolderReadLock&) = delete;
    KovFolderReadLock& operator=(const KovFolderReadLock&) = delete;
    // The folder is locked shared (or held by this process): read it.
    bool held() const { return held_; }
    // A writer held the folder through the whole wait, or the user stopped
    // waiting (stopped() too): read nothing.
    bool busy() const { return busy_; }
    bool stopped() const { return stopped_; }
    // The folder takes no lock in any way: read it again while it changes.
    bool unguarded() const { return unguarded_; }
    // The lock failed (busy() too): error() the disk's error (0: no plain
    // file under the lock file's name), failure_text() its sentence.
    bool failed() const { return failed_; }
    int error() const { return error_; }
    std::string failure_text() const;

private:
    void fail(const std::string& folder, int err);

    int fd_ = -1;
    bool failed_ = false;
    int error_ = 0;
    std::string failed_folder_;
    bool held_ = false;
    bool busy_ = false;
    bool stopped_ = false;
    bool unguarded_ = false;
};

// How long a writer or reader waits for a folder that another writer holds, in ms; a value
// below 0 restores the default of 10 000 (a save takes milliseconds). For tests.
void Kov_Folder_Lock_Set_Wait(int ms);

// Whether a wait that began at the clock reading start_ms (Kov_Clock_Ms,
// whole milliseconds) has surely lasted wait_ms at the reading now_ms: only a
// reading past the bound says so, the bound's own may come up to a
// millisecond early.
bool Kov_Folder_Lock_Waited_Whole(int64_t start_ms, int64_t now_ms, int wait_ms);

// Shows the wait for a folder that another writer holds: called with
// waited_ms 0 as a writer's wait starts (a reader's after a moment, with the
// milliseconds waited), with the milliseconds waited at each look
// at the lock (every few ms), and with -1 when the wait is over (locked or
// given up; the answer is not read then). false: the user stops waiting.
using KovFolderLockWaiter = std::function<bool(const std::string& folder, int waited_ms, int bound_ms)>;
// Installs it (an empty function: none); the program with windows does.
void Kov_Folder_Lock_Set_Waiter(KovFolderLockWaiter waiter);
// What the writer or reader that may wait is doing, for the waiter to name
// it (UTF-8): a title ("Speichern") and the act as the subject of a sentence
// ("Das Speichern"). A change that is no plain save, or a reading, names it
// for its span; "Speichern" and "Das Speichern" otherwise, and "Lesen" and
// "Das Lesen" for a reader that names nothing.
class KovFolderLockAct {
public:
    KovFolderLockAct(std::string title, std::string subject);
    ~KovFolderLockAct(); // the act named before again
    KovFolderLockAct(const KovFolderLockAct&) = delete;
    KovFolderLockAct& operator=(const KovFolderLockAct&) = delete;
    static const std::string& title();
    static const std::string& subject();

private:
    std::string title_before_, subject_before_;
};
// Why the lock of `folder` failed with err (UTF-8, without a full stop): the
// words of err (Kov_System_Error_Text), or for 0 that something not a plain
// file stands under the lock file's name.
std::string Kov_Folder_Lock_Failure_Reason(const std::string& folder, int err);
// "Der Ordner „<folder>“ lässt sich nicht sperren: <reason>." (UTF-8).
std::string Kov_Folder_Lock_Failure_Text(const std::string& folder, int err);

// The folders told of by unguarded_to_tell() may be told again. For tests.
void Kov_Folder_Lock_Reset_Told();
