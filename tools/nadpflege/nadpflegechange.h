#pragma once
// Inside of NAD-Pflege's changes to the user's annex files, shared by its
// store, addition, removal and renumbering and the host script's
// instructions: the folder as a change found it under its lock, the change's
// frame, and what a change tells (its failure and its notices). Every
// function here runs inside a change (with_annexes), on one thread, and a
// step that reads the folder's index or tells something takes the change
// (Change) it works for.
#include <functional>
#include <string>
#include <vector>

#include "nad/nadindex.h"
#include "tools/nadpflege/nadpflege.h"

class KovFolderLock;
struct KovFolderEntry;
struct KovKept;

namespace nadpflege_change {

// ---- the change (nadpflegechange.cpp) ----

// One change of the user's annexes, made by run_change for that change
// alone and handed by reference to each of its steps: the folder as the
// change found it under its lock and hold, and what the change must tell.
struct Change {
    // Every numbered file by its exact name, with its annex's name and
    // identity (nad/nadindex.h), as read under the change's hold
    // (with_annexes). A change acts on these names only.
    NadIndex index;
    NadPflegeFailure failure;
    // What a change that was made must still tell (see Nad_Pflege_Notice).
    std::string notice;
    bool left_behind = false;
    // This change began by finishing a move an earlier run left half done.
    bool finished_move = false;
    // The change holds the folder's lock alone (a real lock, not a folder
    // that takes none): what an earlier run left of a renumbering is a dead
    // run's, to be finished; without it, it may be a live run's, and is
    // only named.
    bool exclusive = false;
    // What the file service left under a name of its own that this change
    // named already: each is named once, though every step beside it finds
    // it again.
    std::vector<std::string> named_kept;
};

// The host's name of the user's file of number n (DRAM\NADS\n.NAD).
std::string user_file(int n);
// The file of annex n as the index holds it, named exactly.
std::string annex_file(const Change& c, int n);
// The numbers of the regular files of the index, ascending.
std::vector<int> indexed_numbers(const Change& c);
// The user's annex folder, from the root as the host names it.
std::string annex_folder();
// Runs change under the folder's lock with the index read under it.
int with_annexes(Change& c, const std::function<int(const NadHold&)>& change);
// Runs one change: a change object of its own begins (nothing failed,
// nothing to tell, nothing left behind) and is handed to steps; what it told
// (its failure, its notices, whether it left something) is then the last
// change's outcome, which the program and the sheet read after it
// (Nad_Pflege_Last_Failure, Nad_Pflege_Notice, Nad_Pflege_Left_Behind).
// steps' result.
int run_change(const std::function<int(Change&)>& steps);
// Where the index holds number but could not read its file (a regular file
// whose open or read the disk refused, or something else than a file under
// its name): the failure names the file and the disk's error (or what
// stands there), nothing changed, and true; false where it was read or the
// index holds no such number. Whoever finds no name for a number asks here
// before calling the file gone or renumbered.
bool note_unread_number(Change& c, int number);
// The name of the annex that the user's file number holds now (code page
// 850); "" when there is none.
std::string name_of_number(const Change& c, int number);

// ---- the record of a renumbering's moves (nadpflegemoves.cpp) ----

// One move of a renumbering: the file (device and inode, not through a
// link) from one number to another.
struct Move {
    long from = 0, to = 0;
    unsigned long long dev = 0, ino = 0;
};

// A renumbering writes the record of its moves (numbers to their places,
// each file by its identity now), synced with its folder, before the first
// one; *entry: the record as written. False with the renumbering's failure
// noted (what stands under the record's name, where something does; the
// disk's error where the record or its folder could not be synced, the
// record then removed again): nothing changed.
bool write_moves_record(Change& c, const std::vector<Move>& moves, KovFolderEntry* entry);
// Removes the record of moves (as written: entry) once its moves are made
// and the folder synced; named where it cannot go.
void remove_moves_record(Change& c, const KovFolderEntry& entry);
// The record a change finds as it begins, under the folder's exclusive
// lock (Change::exclusive), is a dead run's. Where its lines match the files
// as a kill leaves them, the move it left half done (one file under two
// numbers) is finished: the higher name goes, said so, and so does the
// record, once the folder is synced; where a name cannot go or the sync
// fails, the record stays for the next run. Where the folder takes no lock
// the record may be a live run's: it is named with its moves and left. A record whose lines do not match
// (a folder copied, another disk), one that cannot be read, and anything of
// the user's under its name are kept and named with what they list and what
// to do. Whether a name was removed.
bool finish_moves(Change& c, const NadIndex& index);
// What a change found under a name of the file service's own (kept, found
// as the change began) that is NAD-Pflege's
// own left-over of a renumbering, judged by what it holds: the record's
// temporary copy, or the record under the private name of its removal,
// holding the beginning of a record; or a second name of a moved annex's
// file under the private name of a move's removal of its old name (the file
// the record names, standing under its new number). Where the change holds
// the folder alone (exclusive) removed with a word (or named where it cannot
// go); else it may be a live run's, and is named as NAD-Pflege's and left.
// True for such a left-over; false for anything else.
bool drop_own_left_over(Change& c, const KovKept& kept, bool exclusive);

// ---- what a change tells (nadpflegenotices.cpp) ----

void add_notice(Change& c, const std::string& sentence);
void note_left(Change& c, const std::vector<std::string>& files);
void note_left_behind(Change& c);
bool note_left_behind_now(Change& c);
// exclusive: the change holds the folder's lock alone, so that what an
// earlier run left of its record of moves is a dead run's.
void note_earlier_runs(Change& c, bool exclusive);
// What stands beside the files that the annexes linked into the folder
// name (a team's files), named as what stands in the folder is.
void note_beside_links(Change& c, const NadIndex& index);
void note_not_synced(Change& c, const std::string& folder, int err);
// The reason in a message of the file service about a failed write.
std::string reason_of(const std::string& text);
void note_failure(Change& c, const std::string& file, const std::string& text);
std::string not_a_file(const std::string& name);
void note_not_a_file(Change& c, const std::string& name, const std::string& kind);
void note_not_an_annex(Change& c, const std::string& file, int slot);
void note_not_read(Change& c, const std::string& file, int err);
// The index of the user's annexes read nothing (its listing or its read
// lock failed): the folder and the disk's error (NadIndex::busy_text).
void note_index_unread(Change& c, const NadIndex& index);
void note_renumbering_failure(Change& c, const std::string& folder, const std::string& reason);
void note_busy(Change& c, const KovFolderLock& lock);
// left: the removal left a file under a name of its own (named), so that
// not nothing changed.
void note_changed(Change& c, const std::string& file, bool left);
// How a failure ends that changed nothing itself: "es wurde nichts
// geändert", or "sonst wurde nichts geändert" where the change began by
// finishing a move an interrupted run left half done (said in the notice).
std::string nothing_changed(const Change& c);
// The file number holds another annex than the one named: another run
// renumbered the annexes since the caller looked. Nothing is changed.
void note_renumbered(Change& c, int number, const std::string& held);
void note_name_not_kept(Change& c, int number, const std::string& held);
void note_name_refused(Change& c, const char* name, int why);

} // namespace nadpflege_change
