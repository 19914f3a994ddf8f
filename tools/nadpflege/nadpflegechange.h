#pragma once
// Inside of NAD-Pflege's changes to the user's annex files, shared by its
// store, addition, removal and renumbering and the host script's
// instructions: the folder as a change found it under its lock, the change's
// frame, and what a change tells (its failure and its notices). Every
// function here runs inside a change (with_annexes), on one thread.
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

// The user's folder as a change found it under its lock: every numbered
// file by its exact name, with its annex's name and identity
// (nad/nadindex.h). A change acts on these names only.
extern NadIndex g_index;
extern NadPflegeFailure g_failure;
// What a change that was made must still tell (see Nad_Pflege_Notice).
extern std::string g_notice;
extern bool g_left_behind;
// This change began by finishing a move an earlier run left half done.
extern bool g_finished_move;
// What the file service left under a name of its own that this change named
// already: each is named once, though every step beside it finds it again.
extern std::vector<std::string> g_named_kept;

// The host's name of the user's file of number n (DRAM\NADS\n.NAD).
std::string user_file(int n);
// The file of annex n as the index holds it, named exactly.
std::string annex_file(int n);
// The numbers of the regular files of the index, ascending.
std::vector<int> indexed_numbers();
// The user's annex folder, from the root as the host names it.
std::string annex_folder();
// Runs change under the folder's lock with the index read under it.
int with_annexes(const std::function<int(const NadHold&)>& change);
// A change begins: nothing failed, nothing to tell, nothing left behind.
void begin_change();
// The name of the annex that the user's file number holds now (code page
// 850); "" when there is none.
std::string name_of_number(int number);

// ---- the record of a renumbering's moves (nadpflegemoves.cpp) ----

// One move of a renumbering: the file (device and inode, not through a
// link) from one number to another.
struct Move {
    long from = 0, to = 0;
    unsigned long long dev = 0, ino = 0;
};

// A renumbering writes the record of its moves (numbers to their places,
// each file by its identity now), synced, before the first one; *entry: the
// record as written; *sync_err: the disk's error where the folder's sync
// after it failed (0 where it did not), for the caller to tell. False
// with the renumbering's failure noted (what stands under the record's name,
// where something does): nothing changed.
bool write_moves_record(const std::vector<Move>& moves, KovFolderEntry* entry, int* sync_err);
// Removes the record of moves (as written: entry) once its moves are made
// and the folder synced; named where it cannot go.
void remove_moves_record(const KovFolderEntry& entry);
// The record a change finds as it begins, under the folder's exclusive
// lock, is a dead run's. Where its lines match the files as a kill leaves
// them, the move it left half done (one file under two numbers) is finished:
// the higher name goes, said so, and so does the record; where a name cannot
// go, the record stays for the next run. A record whose lines do not match
// (a folder copied, another disk), one that cannot be read, and anything of
// the user's under its name are kept and named with what they list and what
// to do. Whether a name was removed.
bool finish_moves(const NadIndex& index);
// What a change found under the name of a record that an earlier run's
// temporary copy of the record (kept, found as the change began) is: where
// it holds the beginning of a record, the program's left-over, removed with
// a word (or named where it cannot go), and true; false for anything else.
bool drop_record_temporary(const KovKept& kept);

// ---- what a change tells (nadpflegenotices.cpp) ----

void add_notice(const std::string& sentence);
void note_left(const std::vector<std::string>& files);
void note_left_behind();
bool note_left_behind_now();
// exclusive: the change holds the folder's lock alone, so that what an
// earlier run left of its record of moves is a dead run's.
void note_earlier_runs(bool exclusive);
// What stands beside the files that the annexes linked into the folder
// name (a team's files), named as what stands in the folder is.
void note_beside_links(const NadIndex& index);
void note_not_synced(const std::string& folder, int err);
// The reason in a message of the file service about a failed write.
std::string reason_of(const std::string& text);
void note_failure(const std::string& file, const std::string& text);
std::string not_a_file(const std::string& name);
void note_not_a_file(const std::string& name, const std::string& kind);
void note_not_an_annex(const std::string& file, int slot);
void note_not_read(const std::string& file, int err);
void note_renumbering_failure(const std::string& folder, const std::string& reason);
void note_busy(const KovFolderLock& lock);
// left: the removal left a file under a name of its own (named), so that
// not nothing changed.
void note_changed(const std::string& file, bool left);
// How a failure ends that changed nothing itself: "es wurde nichts
// geändert", or "sonst wurde nichts geändert" where the change began by
// finishing a move an interrupted run left half done (said in the notice).
std::string nothing_changed();
// The file number holds another annex than the one named: another run
// renumbered the annexes since the caller looked. Nothing is changed.
void note_renumbered(int number, const std::string& held);
void note_name_not_kept(int number, const std::string& held);
void note_name_refused(const char* name, int why);

} // namespace nadpflege_change
