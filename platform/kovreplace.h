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
// - What the service deletes: only its own temporary file of this
//   replacement, while its name still names the file it made. Whatever else
//   stands beside the target is never touched, whatever its name or age: a
//   user's "<target>.bak001", "<target>.v2cop1", another writer's temporary
//   file, or what a kill left under a name of the service's own, which is
//   named instead (platform/kovleftover.h) each time the target is replaced
//   again. A backup is never written over a file of its name.
// - After the rename the folder is forced to the disk too; when the disk
//   reports a failure there, or the folder cannot be opened for it (too many
//   files open), the new file stands in the target's place, but the result
//   is KOV_REPLACE_NOT_SYNCED with errno that error: it may not be on the
//   disk. A sync that did not happen is never answered as done.
// - Every failure is reported by its code; nothing is left behind then. A
//   temporary file that could not be removed (an unlink refused) is noted by
//   its name for the caller to tell (Kov_Replace_Take_Left_Behind).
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

#include "platform/kovfolderlock.h"
#include "platform/kovleftover.h"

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
    KOV_REPLACE_STOPPED,       // the user stopped waiting for another writer: nothing was replaced
    KOV_REPLACE_NOT_LOCKED     // the folder's lock failed (KovFolderLock::failed(), errno its error): nothing was
                               // replaced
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

// A replacement of the file the caller read, and of no other: read is what
// the name named when the caller read it (Kov_Entry_State; its device,
// inode, size and last write are compared, and its last change where read
// gives one, so that an edit in place with its time set back is seen).
// Programs that take no lock (an editor, a sync client) may rename their own
// file into the name at any moment of the replacement, so the complete new
// file, first moved to a removal's private name of the target, changes
// places with whatever stands under the name in one step (renameat2
// RENAME_EXCHANGE): what comes out stands at once under a name that says it
// stood there, and is looked at. Where it is not the file read, the two
// change places again, the other program's file stands under its name as it
// was, the new file is removed, and the result is KOV_REPLACE_EXISTS (errno
// ESTALE; ENOENT where nothing stood there any more) with *now the identity
// of that file. Where the exchange back fails, the new file stands and the
// result is KOV_REPLACE_OK; the other program's file stays under the private
// name and is noted (Kov_Left_Over_Take, KOV_DISPLACED_OTHERS). The file read
// is removed only once it is out; an edit written into it after the exchange
// stays there, noted (KOV_DISPLACED_EDITED). Where the
// file system cannot exchange (a share), the name is looked at just before
// the rename instead, and what another program renames in between that look
// and the rename (microseconds) is still replaced. After KOV_REPLACE_OK or
// KOV_REPLACE_NOT_SYNCED *now is the identity of the file written, taken
// from its own descriptor before the rename, never by its name afterwards.
[[nodiscard]] int Kov_Replace_Read_File(const char* name, const struct KovFolderEntry& read,
                                        const std::function<bool(FILE*)>& fill, struct KovFolderEntry* now);

// A new file: written and synced beside its name like a replacement, it takes
// the name only when no file has it, in one step (a hard link), so a second
// writer that chose the same name meanwhile keeps its file. Only a file
// system without hard links (EPERM, ENOTSUP, ENOSYS) falls back to a rename
// that replaces nothing; a link that fails otherwise fails the new file
// (KOV_REPLACE_RENAME_FAILED, errno the link's error, never the fall-back's).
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
// What the entry `name` (Kov_Path, not through a link) is now, its name the
// path; false when nothing is there.
[[nodiscard]] bool Kov_Entry_State(const char* name, KovFolderEntry* e);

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
// A series of changes in one folder (a renumbering's moves) may leave the
// folder's sync to one Kov_Sync_Folder_Of after its last change, where the
// caller keeps a record of the series, synced before its first change, that
// names what a kill leaves to finish (KOV_SYNC_LATER); every other change
// syncs the folder at once (KOV_SYNC_EACH).
enum KovSync { KOV_SYNC_EACH, KOV_SYNC_LATER };
[[nodiscard]] int Kov_Remove_File(const char* name, const KovFolderEntry* as_seen = nullptr, int sync = KOV_SYNC_EACH);
// The removal of Kov_Remove_File without the folder's sync and without the
// test hook's count: for a caller that takes back what it wrote itself.
// Every removal of the service goes the same way: the entry is moved to a
// private name beside it ("<name>.~kovweg~XXXXXX"), replacing nothing,
// looked at there and removed only when it is the entry checked (as_seen,
// else what the name named when called); another file put in its place
// meanwhile goes back under its name (KOV_REPLACE_EXISTS, errno ESTALE).
// What cannot go back (its name taken again meanwhile) stays under the
// private name and is noted (Kov_Left_Over_Take); so is the entry itself
// when both its removal and its way back fail (KOV_REPLACE_RENAME_FAILED,
// errno the removal's error).
[[nodiscard]] int Kov_Remove_Entry(const char* name, const KovFolderEntry* as_seen);
// Gives the file (or link) `from` the name `to` in one step, only when no
// file has that name (KOV_REPLACE_EXISTS otherwise: nothing is replaced); on
// a share that cannot rename so, a second name is made and the first one
// removed. The results as Kov_Remove_File; under the test hook a rename.
[[nodiscard]] int Kov_Rename_File(const char* from, const char* to, int sync = KOV_SYNC_EACH);
// Forces the entries of the folder that holds `name` (Kov_Path) to the disk,
// after a series of changes made with KOV_SYNC_LATER: KOV_REPLACE_OK, or
// KOV_REPLACE_NOT_SYNCED (errno the disk's error) where the changes may not
// be on the disk. Under the test hook a folder's sync.
[[nodiscard]] int Kov_Sync_Folder_Of(const char* name);

// A caller that named what stands under the service's names in a folder
// (Kov_Left_Over_Note_Folder) and holds the folder (its lock) for a series
// of changes there, one file after the other (a renumbering's moves): while
// one lives, the service's removals and renames in that folder do not list
// it again for each name they change, so that the series costs by the files
// it changes, not by the folder's size. What they leave themselves is noted
// as always.
class KovLeftOverNamed {
public:
    explicit KovLeftOverNamed(const std::string& folder);
    ~KovLeftOverNamed();
    KovLeftOverNamed(const KovLeftOverNamed&) = delete;
    KovLeftOverNamed& operator=(const KovLeftOverNamed&) = delete;

private:
    std::string before_;
};

// Removes the temporary file of every replacement under way, each while it
// is still as made, without taking memory or closing streams: for a
// fatal stop, which ends the process next.
void Kov_Replace_Abandon_All();

// Why the replacement failed, in German words (UTF-8, lower case, no full
// stop), for the messages of tools: "die Datei ist schreibgeschützt".
const char* Kov_Replace_Text(int rc);
