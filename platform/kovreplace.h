#pragma once
// The one way a file is replaced: the new version is written into a temporary
// file of a name of its own beside the target ("<target>.~kovtmp~XXXXXX", made
// by mkstemp: a marker no user types, then six letters and digits), forced to
// the disk, and renamed over the target only when it is complete. So a failed save (a full disk, a refused write, a
// crash) leaves the old file as it was, and two writers of one file (two windows on one position, a print while a save
// runs) never meet in one temporary file: each one either puts its whole text in the target's place or reports a
// failure.
//
// - The name goes through Kov_Path (Windows separators, case of the folders);
//   its last part is matched exactly. A caller that names a user's file as
//   the host does (in any case) resolves it with Kov_Path first, so that the
//   file it read is the one replaced, never a second one beside it.
// - A link stays a link: the file it names is replaced, beside that file. A
//   link that names nothing is replaced itself.
// - Only a regular file is replaced: a folder, a FIFO, a device or a socket
//   under the name (or behind the link) is refused.
// - A target without any write permission is not replaced (a rename would
//   replace it even where writing into it is refused).
// - The new file keeps the permissions of the old one; a new file gets the
//   usual ones (0666 less the umask).
// - Only the file this replacement made is renamed: when its name no longer
//   names that file (someone removed or replaced it), the replacement fails. A
//   writer that closed the stream and wrote by the name may have replaced the
//   file itself: then any regular file of that name is taken.
// - What the service deletes: only its own temporary files, judged by what
//   they are, not by their name alone. Another writer's temporary file is
//   never touched. A crash's left-over is removed when the same target is
//   replaced again only when it is all of: a name of the own pattern (the
//   marker and six letters or digits, nothing more or less), a regular file,
//   with no other name, of this user, untouched for a day. Nothing else
//   beside the target is ever removed, whatever its age: a user's
//   "<target>.bak001", "<target>.v2cop1", a link, a second name or another
//   user's file of the own pattern stays. A backup is never written over a
//   file of its name.
// - After the rename the folder is forced to the disk too; when the disk
//   reports a failure there the new file stands in the target's place, but
//   the result is KOV_REPLACE_NOT_SYNCED: it may not be on the disk.
// - Every failure is reported by its code; nothing is left behind then. A
//   temporary file or folder that could not be removed (an unlink refused) is
//   noted by its name for the caller to tell (Kov_Replace_Take_Left_Behind).
// - A fatal stop while a replacement is under way removes its temporary file
//   while the name still names the file made (Kov_Replace_Abandon_All): the
//   process ends, the old file stays.
// - Its steps (making the temporary file, each write into it, the sync, the
//   rename, the removal of its temporary file) can be counted and failed one
//   by one by the test hook of platform/kovfault.h.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

enum KovReplaceResult {
    KOV_REPLACE_OK = 0,
    KOV_REPLACE_NO_NAME,       // no name given, or the name is a folder or another file that is not regular
    KOV_REPLACE_READ_ONLY,     // the target is write-protected
    KOV_REPLACE_NO_TEMP,       // the temporary file cannot be made beside the target
    KOV_REPLACE_FILL_FAILED,   // the caller's writer reported a failure
    KOV_REPLACE_WRITE_FAILED,  // writing, flushing or syncing the new file failed
    KOV_REPLACE_RENAME_FAILED, // the complete new file could not take the target's place
    KOV_REPLACE_EXISTS,        // a new file was asked for and the name is taken
    KOV_REPLACE_BUSY,          // another writer holds the folder (KovFolderLock) and does not let go
    KOV_REPLACE_NOT_SYNCED,    // replaced, but the disk reported a failure when the folder was synced
    KOV_REPLACE_STOPPED        // the user stopped waiting for another writer: nothing was replaced
};

// A replacement under way: Kov_Replace_Open makes the temporary file and opens
// it for writing; Kov_Replace_Close either puts it in the target's place or
// removes it. Writers that want the temporary file's name (a PDF or picture
// writer that opens files itself) write into `temp` while it is open.
struct KovReplacement {
    std::string target;         // the file that is replaced (a link's target)
    std::string temp;           // the temporary file beside it, unique to this replacement
    FILE* f = nullptr;          // open on temp between Open and Close
    int fd = -1;                // the descriptor under f (f may be the test hook's stream)
    unsigned long long dev = 0; // the temporary file's device and inode: what
    unsigned long long ino = 0; // Close renames must still be this file
};

// KOV_REPLACE_OK with r->f open ("wb"), else the failure (r->f NULL).
[[nodiscard]] int Kov_Replace_Open(const char* name, KovReplacement* r);
// keep != 0: flushes, syncs and renames the temporary file over the target
// (KOV_REPLACE_OK, or the failure after removing it); keep == 0: removes the
// temporary file and returns KOV_REPLACE_FILL_FAILED. Closes r->f either way;
// a writer that closed the stream itself sets r->f to NULL before.
[[nodiscard]] int Kov_Replace_Close(KovReplacement* r, int keep);

// The whole replacement in one call: fill writes the new contents into the
// stream and returns true when it succeeded.
[[nodiscard]] int Kov_Replace_File(const char* name, const std::function<bool(FILE*)>& fill);

// A new file: written and synced beside its name like a replacement, it takes
// the name only when no file has it, in one step (a hard link), so a second
// writer that chose the same name meanwhile keeps its file.
// KOV_REPLACE_EXISTS when the name is taken (nothing is written then), or the
// failures above. A backup is made by it (the damaged input's "<name>.bak",
// else the first free "<name>.bak2", "<name>.bak3", ...): a backup never
// replaces a file of its name.
[[nodiscard]] int Kov_Create_File(const char* name, const std::function<bool(FILE*)>& fill);

// The most a copy takes by default: the largest file the program reads at all
// (a picture, platform/kovnamedfile.h).
const size_t KOV_COPY_MAX = size_t(256) << 20;

// A copy of the file `from` replaces `to` (KOV_REPLACE_FILL_FAILED when `from`
// cannot be read; errno EFBIG when it holds more than `limit` bytes, refused
// before a byte of it is read, ENXIO or EISDIR when it is no regular file).
[[nodiscard]] int Kov_Replace_By_Copy(const char* from, const char* to, size_t limit = KOV_COPY_MAX);

// What an entry of a folder is at one moment (Kov_Entry_State): a removal
// that was decided on by what the caller read goes only while the entry is
// still so (Kov_Remove_File).
struct KovFolderEntry {
    std::string name; // its path
    unsigned long long dev = 0, ino = 0, size = 0;
    unsigned mode = 0;
    long long mtime_ns = 0, ctime_ns = 0;
};
// What a removal of the service left under a name of its own beside the
// name it removed ("<name>.~kovweg~XXXXXX"), since the last call, in the
// order met; the list is emptied. Such an entry is either a file another
// program put in the place of the entry being removed, which could not go
// back under its name (another file took it meanwhile), or the entry itself,
// whose removal failed and which could not go back either, or what a run
// stopped between the two steps of a removal left (found beside a name when
// the service next replaces, creates, removes or renames a file of that
// name). Nothing of it is ever removed by the service: the caller names it.
struct KovKept {
    std::string path;           // the entry, from the root, where it is now
    std::string folder;         // the folder that holds it, from the root
    std::string displaced_from; // the name it had, from the root
    int error = 0;              // not 0: the entry is the one being removed; its removal failed with this
                                // error, and so did its way back under its name
    bool found = false;         // true: found there, left by an earlier removal (a run stopped between
                                // its two steps, or one of the two cases above)
};
std::vector<KovKept> Kov_Replace_Take_Kept();
// Notes (Kov_Replace_Take_Kept) every entry that a removal left under its
// private name in the folder `folder` (Kov_Path), whatever name it had: for a
// program that names what stands in a folder it changes.
void Kov_Replace_Note_Aside(const char* folder);
// The folders that an earlier way of changing the folder `folder` (Kov_Path)
// as a whole left beside it ("<folder>.~kovtmp~XXXXXX", "<folder>.~kovalt~XXXXXX",
// whatever they hold), from the root, sorted. The service never removes
// them: they may hold the only copy of a user's file.
std::vector<std::string> Kov_Replace_Left_Folders(const char* folder);

// The temporary files and folders beside their targets that the service made
// and could not remove since the last call (an unlink or rmdir refused), from
// the root, in the order met; the list is emptied. A caller names them,
// whether it reports success or failure, so that nothing stays beside the
// user's files unsaid.
std::vector<std::string> Kov_Replace_Take_Left_Behind();

// What the entry `name` (Kov_Path, not through a link) is now, its name the
// path; false when nothing is there.
[[nodiscard]] bool Kov_Entry_State(const char* name, KovFolderEntry* e);
// Whether two states are of the same entry, unchanged (the same file, kind,
// permissions, size, last change and last change of its inode).
bool Kov_Same_Entry(const KovFolderEntry& a, const KovFolderEntry& b);

// Removes the file (or link) `name` in one step (Kov_Path), where a folder
// of files changes one file at a time (an annex removed, the later ones
// moving down one by one). With as_seen (Kov_Entry_State when the caller
// read it) only while the name still names that entry unchanged: a file
// another writer saved or put there since stays (KOV_REPLACE_EXISTS, errno
// ESTALE). KOV_REPLACE_OK, KOV_REPLACE_NO_NAME (nothing, or a folder, of that
// name), KOV_REPLACE_RENAME_FAILED (errno the reason) or
// KOV_REPLACE_NOT_SYNCED (removed, the folder's sync failed). Under the test
// hook a rename, and its last step (the entry gone from its private name)
// an unlink.
[[nodiscard]] int Kov_Remove_File(const char* name, const KovFolderEntry* as_seen = nullptr);
// The removal of Kov_Remove_File without the folder's sync and without the
// test hook's count: for a caller that takes back what it wrote itself.
// Every removal of the service goes the same way: the entry is moved to a
// private name beside it ("<name>.~kovweg~XXXXXX"), replacing nothing,
// looked at there and removed only when it is the entry checked (as_seen,
// else what the name named when called); another file put in its place
// meanwhile goes back under its name (KOV_REPLACE_EXISTS, errno ESTALE).
// What cannot go back (its name taken again meanwhile) stays under the
// private name and is noted (Kov_Replace_Take_Kept); so is the entry itself
// when both its removal and its way back fail (KOV_REPLACE_RENAME_FAILED,
// errno the removal's error).
[[nodiscard]] int Kov_Remove_Entry(const char* name, const KovFolderEntry* as_seen);
// Gives the file (or link) `from` the name `to` in one step, only when no
// file has that name (KOV_REPLACE_EXISTS otherwise: nothing is replaced); on
// a share that cannot rename so, a second name is made and the first one
// removed. The results as Kov_Remove_File; under the test hook a rename.
[[nodiscard]] int Kov_Rename_File(const char* from, const char* to);

// Removes the temporary file of every replacement under way, each while it
// is still as made, without taking memory or closing streams: for a
// fatal stop, which ends the process next.
void Kov_Replace_Abandon_All();

// Why the replacement failed, in German words (UTF-8, lower case, no full
// stop), for the messages of tools: "die Datei ist schreibgeschützt".
const char* Kov_Replace_Text(int rc);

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
// On a network share (NFS), where a folder opened for reading takes no lock,
// the lock is taken on the service's lock file in the folder (".~kovsperre~",
// opened for writing, made once and never removed nor written; no user file
// bears that name). Where even that is refused (a share without any locks),
// the writer goes on unguarded: the folder is in unguarded(), and the caller
// tells the user once (unguarded_to_tell()) that two windows saving there are
// not guarded against each other. Two writers in one process on such a share
// are guarded only where the share's locks are per descriptor.
//
// The wait is shown: a program with windows installs a waiter
// (Kov_Folder_Lock_Set_Waiter) that is called as the wait starts and at each
// look at the lock, and by which the user can stop waiting (stopped()).
// Without one the writer waits its whole bound.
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

    // Another writer held a folder through the whole wait: nothing is locked
    // and nothing may be replaced (KOV_REPLACE_BUSY).
    bool busy() const { return !busy_folder_.empty(); }
    // That folder, from the root.
    const std::string& busy_folder() const { return busy_folder_; }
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
    bool wait_for(int fd, const std::string& folder, int wait_ms);

    std::vector<int> fds_;
    std::vector<std::string> folders_; // locked, from the root
    std::string busy_folder_;
    std::vector<std::string> unguarded_;
    bool stopped_ = false;
};

// A reader that reads several files of a folder that such a writer changes
// together (the annex list, while NAD-Pflege moves the user's annexes down
// one by one) holds the same lock shared for the moment of its read: it then
// finds the files before the change or after it, never some of each. Readers
// do not hold each other up. The lock of the folder of `file`, as
// KovFolderLock takes it; where another process holds it through the whole
// wait (ms), or the folder takes no lock, the reader goes on without it
// (held() false) and must read again while the folder changes. A folder this
// process holds locked itself counts as held.
class KovFolderReadLock {
public:
    KovFolderReadLock(const std::string& file, int wait_ms);
    ~KovFolderReadLock();
    KovFolderReadLock(const KovFolderReadLock&) = delete;
    KovFolderReadLock& operator=(const KovFolderReadLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// How long a writer waits for a folder that another one holds, in ms; a value
// below 0 restores the default of 10 000 (a save takes milliseconds). For tests.
void Kov_Folder_Lock_Set_Wait(int ms);

// Whether a wait that began at the clock reading start_ms (Kov_Clock_Ms,
// whole milliseconds) has surely lasted wait_ms at the reading now_ms: only a
// reading past the bound says so, the bound's own may come up to a
// millisecond early.
bool Kov_Folder_Lock_Waited_Whole(int64_t start_ms, int64_t now_ms, int wait_ms);

// Shows the wait for a folder that another writer holds: called with
// waited_ms 0 as the wait starts, with the milliseconds waited at each look
// at the lock (every few ms), and with -1 when the wait is over (locked or
// given up; the answer is not read then). false: the user stops waiting.
using KovFolderLockWaiter = std::function<bool(const std::string& folder, int waited_ms, int bound_ms)>;
// Installs it (an empty function: none); the program with windows does.
void Kov_Folder_Lock_Set_Waiter(KovFolderLockWaiter waiter);
// What the writer that may wait is doing, for the waiter to name it (UTF-8):
// a title ("Speichern") and the act as the subject of a sentence ("Das
// Speichern"). A writer whose change is no plain save names it for the span
// of the change; "Speichern" and "Das Speichern" otherwise.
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
// The folders told of by unguarded_to_tell() may be told again. For tests.
void Kov_Folder_Lock_Reset_Told();
