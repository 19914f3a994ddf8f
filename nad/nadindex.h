#pragma once
// The one reader of the user's annex folder %DRAM%\NADS: every part of the
// program that wants to know which annexes stand there (the annex list, the
// window's check of its annex, NAD-Pflege's sheet and its changes) reads this
// index and acts on its names, never on a folder listing of its own.
//
// The index is read under the lock of the folder that holds NADS, held
// shared (KovFolderReadLock), so that a renumbering (NAD-Pflege moving the
// annexes down one by one under the same lock, exclusively) is either not
// begun or done. A reader that meets such a writer waits for it as long as
// the writer holds the folder, up to a bound; then the index is busy and
// holds nothing, and the caller acts on nothing. A writer that holds the
// folder itself (KovFolderLock on "%DRAM%\NADS" in this process) reads the
// index at once: a lock this process holds counts as held. Only where the
// folder takes no lock at all (a share without locks) is the folder read
// without it, read again while it changes under the read.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// What makes a file the one that was read: the same device and inode, size,
// time of its last write and time of its last change. A replacement (a save
// through the file service) makes a new inode; an edit in place changes the
// write time, and the change time also where its writer sets the write time
// back. A rename moves the change time as well (another run's renumbering
// moves the file read), so where only the change time differs the bytes
// decide (Nad_File_Is): the ones the program read or wrote are kept with the
// identity, an annex file being small.
struct NadFileId {
    unsigned long long dev = 0, ino = 0, size = 0;
    long long mtime_ns = 0, ctime_ns = 0;
    // The file's bytes as this program read or wrote them; "" where they
    // were not kept (the index reads heads only). Not part of the identity.
    std::string bytes;
    bool operator==(const NadFileId& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime_ns == o.mtime_ns && ctime_ns == o.ctime_ns;
    }
    bool operator!=(const NadFileId& o) const { return !(*this == o); }
};

// Whether the file that path names now (a link followed) is the one id
// names: its identity, or the same file with only its change time moved
// and the bytes kept with id (NadFileId::bytes) in it, as a rename leaves
// it. A file whose change time moved while its bytes are not known, or
// differ, is another program's edit. *now (when given): the identity the
// file has now, with id's bytes, where it is the one. *err (when given): the
// system's error of an open or a read that failed (then false: it could not
// be told, which is no change), else 0.
bool Nad_File_Is(const std::string& path, const NadFileId& id, NadFileId* now, int* err = nullptr);

// The identity of what the name path (exact, as the file system takes it; a
// link is followed) names now, by one stat; false when nothing is there.
bool Nad_File_Id(const std::string& path, NadFileId* id);

// The identity of the file st describes; true.
struct stat;
bool Nad_File_Id_Of(const struct stat& st, NadFileId* id);

// One numbered file of the folder: "<n>.NAD" in any case, n from 1 in decimal
// without leading zeros.
struct NadIndexEntry {
    int number = 0;
    std::string file;     // its name in the folder, in the case it stands there ("2.nad")
    std::string path;     // from the folder's path (NadIndex::folder) on: folder + "/" + file
    bool regular = false; // a regular file stands there (through a link too), read or not
    bool read = false;    // its head was read; flag_index and name hold what it says
    int flag_index = 0;   // flag row of its head line
    std::string name;     // the annex's name of its head line (code page 850); "" where the file cuts it
    std::string unread;   // not read: "Die Datei <path> kann nicht gelesen werden: <reason>." (UTF-8)
    // Not read although a regular file stands there: the system's error of
    // its open or of a read the disk broke off (no right to read it, an
    // input/output error); 0 where it was read or something else stands there.
    int error = 0;
    NadFileId id; // of the file read (of what stands there where nothing was read)
    // Further files of the same number in another case ("2.NAD" beside
    // "2.nad"), not read: the number is the one file above, as a name through
    // Kov_Path finds it (the exact "<n>.NAD" first).
    std::vector<std::string> twins;
};

enum NadIndexState {
    NAD_INDEX_NONE,      // no DRAM, or no folder NADS: no user annexes
    NAD_INDEX_READ,      // read whole under the folder's lock
    NAD_INDEX_UNGUARDED, // the folder takes no lock: read again while it changed during the read
    NAD_INDEX_BUSY,      // another program held the folder through the whole wait: nothing read
    NAD_INDEX_UNLISTED   // the folder's listing or its lock failed: nothing read
};

struct NadIndex {
    NadIndexState state = NAD_INDEX_NONE;
    std::string folder;                 // NADS through Kov_Path; "" without DRAM
    std::vector<NadIndexEntry> entries; // every numbered file, by ascending number
    // The numbered files after the last entry, not looked at: the read was
    // bounded (Nad_Read_Index_Holding's heads_max); 0 for a whole read.
    int beyond = 0;
    // The system's error of the listing that failed (NAD_INDEX_UNLISTED); 0 otherwise.
    int list_error = 0;
    // The sentence of a lock of the folder that failed (NAD_INDEX_UNLISTED
    // as well): the disk's error, never another program; "" otherwise.
    std::string lock_failure;
    // Nothing was read: another program held the folder through the whole
    // wait, or its listing failed. Either way the index holds no entry, and
    // no annex may be called gone or missing for it: whoever meets it acts
    // on nothing and tells busy_text().
    bool busy() const { return state == NAD_INDEX_BUSY || state == NAD_INDEX_UNLISTED; }
    // The folder's listing or its lock failed (busy() as well): the disk's
    // error, not another program.
    bool unlisted() const { return state == NAD_INDEX_UNLISTED; }
    // The entry of number n; null when there is none.
    const NadIndexEntry* of_number(int n) const;
    // The read entry whose annex the name names (Nad_Same_Name; the one spelt
    // exactly as asked first, else the lowest number); null when none does.
    const NadIndexEntry* of_name(const char* name) const;
    // Where no read entry holds the annex the name names (code page 850)
    // while files of the folder that could hold one could not be read (a
    // regular file whose open or read the disk refused, not one larger than
    // an annex file can be): the German words (UTF-8) that it may stand
    // there, naming each such file and the disk's error, "Das
    // Anwendungsdokument „A3“ kann in der Datei …/3.NAD stehen, die nicht
    // gelesen werden kann: Ein-/Ausgabefehler des Datenträgers." Never
    // called removed, missing or replaced by another: whoever does not find
    // a name asks here first. "" where a read entry holds the name or no
    // such file stands.
    std::string may_hold(const char* name) const;
    // The sentences of the files of the folder that are not read, one a line
    // (UTF-8): each unread entry's (NadIndexEntry::unread), and for each twin
    // of an entry that it is not read and which file holds its number; ""
    // when every file was read. Whoever names the folder's unread files
    // names these.
    std::string unread() const;
    // The German words (UTF-8) why nothing was read, naming the folder: that
    // another program holds it, or for a listing that failed
    // Kov_Unlistable_Text ("Der Ordner …/NADS kann nicht gelesen werden:
    // Ein-/Ausgabefehler des Datenträgers."); "" when it was read.
    std::string busy_text() const;
};

// Reads the index under the folder's lock, waiting for a writer up to wait_ms
// (below 0: the set wait, Nad_Index_Set_Wait).
NadIndex Nad_Read_Index(int wait_ms = -1);

// The hold of the folder's lock under which an index was read, for as long
// as what it is handed to runs: the only key to a user annex's file. Every
// read of one (Nad_Load_Entry) takes it, with an entry of its own index, so
// that a file is read only as the index read under the same hold names it: a
// number or an entry kept from an earlier look cannot be read from, as no
// hold outlives its look. Made only by Nad_Read_Index_Holding; a writer that
// holds the folder's lock itself (NAD-Pflege) reads its index so, under its
// own lock, which counts as held.
class NadHold {
public:
    const NadIndex& index() const { return index_; }
    // Whether e is an entry of this hold's index (that entry itself, not a
    // copy kept from elsewhere).
    bool holds(const NadIndexEntry& e) const
    {
        return !index_.entries.empty() && &e >= &index_.entries.front() && &e <= &index_.entries.back();
    }
    NadHold(const NadHold&) = delete;
    NadHold& operator=(const NadHold&) = delete;

private:
    // Made only where the index is read, under its lock.
    friend NadIndex Nad_Read_Index_Holding(const std::function<void(const NadHold&)>& use, int wait_ms,
                                           size_t heads_max);
    explicit NadHold(const NadIndex& index) : index_(index) {}
    const NadIndex& index_;
};

// The same as Nad_Read_Index, and hands the hold of the lock that read it
// (with the index, also a busy or an empty one) to use, when given, while it
// is still held: a file use reads by an entry's exact name is the one the index
// found, as no writer that takes the lock acts in between. Where the folder
// takes no lock, use follows the read at once; a file gone or replaced
// meanwhile is for use to look up again. The heads of at most heads_max read
// files are read; the numbered files after them are only counted
// (NadIndex::beyond).
NadIndex Nad_Read_Index_Holding(const std::function<void(const NadHold&)>& use, int wait_ms = -1,
                                size_t heads_max = size_t(-1));

// For tests: called before each look at the user's annex folder, each read
// of its index (before its lock is taken) and each read of a user annex's
// file (before it is opened), so that a test can let another program act
// just there; null: none.
void Nad_Set_Look_Hook(std::function<void()> hook);
void Nad_Look_Hook_Call();

// How often the index was read (Nad_Read_Index, Nad_Read_Index_Holding)
// since the process began: what following a change costs is counted by it
// (tests).
long Nad_Index_Reads();

// How long a reader waits for a writer that holds the folder; below 0 the
// default of 10 000 ms, as long as a save waits (a renumbering takes
// milliseconds). For tests.
void Nad_Index_Set_Wait(int ms);

// The user annex file that the active annex was last read from: by an
// activation (Nad_Activate), or found again unchanged by its name under
// another number (Nad_Active_File_Is). number 0 while the active annex is
// no user annex read from its file.
struct NadReadFile {
    int number = 0;
    std::string path; // through Kov_Path, in the case the file stands there
    NadFileId id;
};
const NadReadFile& Nad_Active_File();
// The active annex's values stand unchanged in the entry's file (the file
// read was replaced by the same values, or moved to another number): the
// next look is at that file.
void Nad_Active_File_Is(const NadIndexEntry& e);
