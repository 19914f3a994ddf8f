// A change of the user's annex files: one at a time under the folder's
// lock, on the folder as read under it, and what the change left to tell.
#include "tools/nadpflege/nadpflegechange.h"
#include "tools/nadpflege/nadpflege.h"

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

namespace nadpflege_change {

std::string user_file(int n)
{
    const char* dram = KOVGetEnv("DRAM");
    return std::string(dram ? dram : "") + "\\NADS\\" + std::to_string(n) + ".NAD";
}

// The file of annex n as the index holds it, in whatever case the file
// bears ("3.nad" copied from a Windows disk), named exactly, so that the
// list, the save, the removal and the renumbering name the same file; the
// host's name looked up once where the index has none.
std::string annex_file(const Change& c, int n)
{
    const NadIndexEntry* e = c.index.of_number(n);
    return e ? e->path : Kov_Path(user_file(n).c_str());
}

// The numbers of the regular files of the index, ascending.
std::vector<int> indexed_numbers(const Change& c)
{
    std::vector<int> numbers;
    for (const NadIndexEntry& e : c.index.entries)
        if (e.regular) numbers.push_back(e.number);
    return numbers;
}

// The user's annex folder, from the root as the host names it.
std::string annex_folder()
{
    const char* dram = KOVGetEnv("DRAM");
    return Kov_Path((std::string(dram ? dram : "") + "\\NADS").c_str());
}

namespace {

// What the last change told, kept after its change object is gone: the
// program, the sheet and the tests read it after the call that made the
// change returns (Nad_Pflege_Last_Failure, Nad_Pflege_Notice,
// Nad_Pflege_Left_Behind). Only run_change writes it, as a change ends.
struct Outcome {
    NadPflegeFailure failure;
    std::string notice;
    bool left_behind = false;
};
Outcome& last_outcome()
{
    static Outcome* outcome = new Outcome();
    return *outcome;
}

// How long a run waits while another one changes the user's annexes.
const int kLockWaitMs = 30000;
int g_lock_wait_ms = kLockWaitMs;

// The user's annexes are changed by one run at a time (a host script while
// the sheet is open, two scripts): each change holds the lock of the folder
// that holds NADS (the file service's KovFolderLock, on a share too) and
// reads the numbers afresh under it, so no two runs take one number or shift
// the numbers under each other. The system drops the lock when a run ends in
// any way. Where the folder takes no lock at all the runs go without, and the
// user is told; a new file still never replaces another one
// (Kov_Create_File).
// Whether the lock holds the folder for this run alone: taken, and a real
// lock (the folder's, or on a share its lock file), not a folder that takes
// none, where any other run may be changing it at the same time.
bool held_alone(const KovFolderLock& lock) { return lock.exclusive(); }

std::unique_ptr<KovFolderLock> lock_annexes(Change& c)
{
    const char* dram = KOVGetEnv("DRAM");
    std::vector<std::string> files;
    if (dram) files.push_back(std::string(dram) + "\\NADS");
    std::unique_ptr<KovFolderLock> lock(new KovFolderLock(files, g_lock_wait_ms));
    const std::string unguarded = lock->unguarded_to_tell();
    if (!unguarded.empty()) c.notice += (c.notice.empty() ? "" : " ") + unguarded;
    c.index = NadIndex();
    c.exclusive = held_alone(*lock);
    if (!lock->busy()) note_earlier_runs(c, c.exclusive);
    return lock;
}

} // namespace

// Runs change under the folder's lock (lock_annexes), with the index read
// under it (Change::index) and the hold of that read, which every read of a user
// annex's file takes: the change acts on the folder as that index found
// it. An interrupted move an earlier run left is finished first, and the
// index read again then. 0 with the failure noted where another run held the
// folder through the wait.
int with_annexes(Change& c, const std::function<int(const NadHold&)>& change)
{
    const auto lock = lock_annexes(c);
    if (lock->busy()) {
        note_busy(c, *lock);
        return 0;
    }
    int result = 0;
    // An index that read nothing (its listing or its lock failed) holds no
    // annex: a change on it would call every annex gone. The disk's error is
    // told and nothing is changed.
    const auto unread = [&](const NadHold& hold) {
        if (!hold.index().busy()) return false;
        note_index_unread(c, hold.index());
        result = 0;
        return true;
    };
    const auto held = [&](const NadHold& hold) {
        if (unread(hold)) return;
        c.index = hold.index();
        note_beside_links(c, hold.index());
        result = change(hold);
    };
    (void)Nad_Read_Index_Holding([&](const NadHold& hold) {
        if (unread(hold)) return;
        if (!finish_moves(c, hold.index())) return held(hold);
        (void)Nad_Read_Index_Holding(held);
    });
    return result;
}

int run_change(const std::function<int(Change&)>& steps)
{
    // What the file service noted before belongs to no change of this one.
    (void)Kov_Replace_Take_Left_Behind();
    (void)Kov_Left_Over_Take();
    last_outcome() = Outcome();
    Change c;
    const int result = steps(c);
    Outcome& told = last_outcome();
    told.failure = c.failure;
    told.notice = c.notice;
    told.left_behind = c.left_behind;
    return result;
}

bool note_unread_number(Change& c, int number)
{
    const NadIndexEntry* e = c.index.of_number(number);
    if (!e || e->read) return false;
    if (e->regular) {
        note_not_read(c, e->path, e->error != 0 ? e->error : EIO);
        return true;
    }
    const std::string kind = not_a_file(e->path);
    note_not_a_file(c, e->path, kind.empty() ? std::string("keine gew\xC3\xB6hnliche Datei") : kind);
    return true;
}

// The name of the annex that the user's file number holds now (code page
// 850, as the index read it under the lock); "" when there is none.
std::string name_of_number(const Change& c, int number)
{
    const NadIndexEntry* e = c.index.of_number(number);
    return e && e->read ? e->name : std::string();
}

} // namespace nadpflege_change

using namespace nadpflege_change;

int Nad_Pflege_User_Count() { return (int)Nad_User_Numbers().size(); }

// A change that began by finishing an interrupted move (said in the
// notice) changed that much before it failed: its failure says so where it
// is composed (nothing_changed).
const NadPflegeFailure& Nad_Pflege_Last_Failure() { return last_outcome().failure; }

const std::string& Nad_Pflege_Notice() { return last_outcome().notice; }

bool Nad_Pflege_Left_Behind() { return last_outcome().left_behind; }

void Nad_Pflege_Set_Lock_Wait(int ms) { g_lock_wait_ms = ms < 0 ? kLockWaitMs : ms; }
