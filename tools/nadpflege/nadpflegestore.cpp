// The user's annex files as the editor changes them: names of new annexes,
// adding a copy, removing with the later files moving down, and the
// instructions of host scripts.
#include "tools/nadpflege/nadpflege.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadrange.h"
#include "nad/nadselect.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovtextrule.h"

namespace {

const char* const kGermany = "Deutschland";
std::string user_file(int n)
{
    const char* dram = KOVGetEnv("DRAM");
    return std::string(dram ? dram : "") + "\\NADS\\" + std::to_string(n) + ".NAD";
}

// The user's folder as a change found it under its lock: every numbered
// file by its exact name, with its annex's name and identity
// (nad/nadindex.h). A change acts on these names only.
NadIndex g_index;

// The file of annex n as the index holds it, in whatever case the file
// bears ("3.nad" copied from a Windows disk), named exactly, so that the
// list, the save, the removal and the renumbering name the same file; the
// host's name looked up once where the index has none.
std::string annex_file(int n)
{
    const NadIndexEntry* e = g_index.of_number(n);
    return e ? e->path : Kov_Path(user_file(n).c_str());
}

// The numbers of the regular files of the index, ascending.
std::vector<int> indexed_numbers()
{
    std::vector<int> numbers;
    for (const NadIndexEntry& e : g_index.entries)
        if (e.regular) numbers.push_back(e.number);
    return numbers;
}

// The user's annex folder, from the root as the host names it.
std::string annex_folder()
{
    const char* dram = KOVGetEnv("DRAM");
    return Kov_Path((std::string(dram ? dram : "") + "\\NADS").c_str());
}

NadPflegeFailure g_failure;
// What a change that was made must still tell (see Nad_Pflege_Notice).
std::string g_notice;
bool g_left_behind = false;
// This change began by finishing a move an earlier run left half done.
bool g_finished_move = false;
// What the file service left under a name of its own that this change named
// already: each is named once, though every step beside it finds it again.
std::vector<std::string> g_named_kept;

// How long a run waits while another one changes the user's annexes.
const int kLockWaitMs = 30000;
int g_lock_wait_ms = kLockWaitMs;

void note_earlier_runs();
bool finish_moves(const NadIndex& index);
void note_busy(const KovFolderLock& lock);

// The user's annexes are changed by one run at a time (a host script while
// the sheet is open, two scripts): each change holds the lock of the folder
// that holds NADS (the file service's KovFolderLock, on a share too) and
// reads the numbers afresh under it, so no two runs take one number or shift
// the numbers under each other. The system drops the lock when a run ends in
// any way. Where the folder takes no lock at all the runs go without, and the
// user is told; a new file still never replaces another one
// (Kov_Create_File).
std::unique_ptr<KovFolderLock> lock_annexes()
{
    const char* dram = KOVGetEnv("DRAM");
    std::vector<std::string> files;
    if (dram) files.push_back(std::string(dram) + "\\NADS");
    std::unique_ptr<KovFolderLock> lock(new KovFolderLock(files, g_lock_wait_ms));
    const std::string unguarded = lock->unguarded_to_tell();
    if (!unguarded.empty()) g_notice += (g_notice.empty() ? "" : " ") + unguarded;
    g_index = NadIndex();
    if (!lock->busy()) note_earlier_runs();
    return lock;
}

// Runs change under the folder's lock (lock_annexes), with the index read
// under it (g_index) and the hold of that read, which every read of a user
// annex's file takes: the change acts on the folder as that index found
// it. An interrupted move an earlier run left is finished first, and the
// index read again then. 0 with the failure noted where another run held the
// folder through the wait.
int with_annexes(const std::function<int(const NadHold&)>& change)
{
    const auto lock = lock_annexes();
    if (lock->busy()) {
        note_busy(*lock);
        return 0;
    }
    int result = 0;
    const auto held = [&](const NadHold& hold) {
        g_index = hold.index();
        result = change(hold);
    };
    (void)Nad_Read_Index_Holding([&](const NadHold& hold) {
        if (!finish_moves(hold.index())) return held(hold);
        (void)Nad_Read_Index_Holding(held);
    });
    return result;
}

// A change begins: nothing failed, nothing to tell, nothing left behind.
void begin_change()
{
    g_failure = NadPflegeFailure();
    g_notice.clear();
    g_left_behind = false;
    g_finished_move = false;
    g_named_kept.clear();
    (void)Kov_Replace_Take_Left_Behind();
    (void)Kov_Left_Over_Take();
}

void add_notice(const std::string& sentence) { g_notice += (g_notice.empty() ? "" : " ") + sentence; }

// What the file service made beside the user's annexes and could not
// remove, and what a removal left under a name of its own (another
// program's file that could not go back, an annex whose removal failed, or
// what an earlier run left so): named, so that a change is never reported as
// clean over it. What an earlier way of renumbering left beside the folder
// (a whole folder beside NADS) is named too, on every run: it may hold the
// only copy of a user's file, and is never removed.
void note_left(const std::vector<std::string>& files)
{
    for (const std::string& left : files) {
        g_left_behind = true;
        add_notice("\xE2\x80\x9E" + Oli_Absolute_Path(left) +
                   "\xE2\x80\x9C hat NAD-Pflege angelegt und konnte es nicht wieder entfernen: es steht noch "
                   "neben den Anwendungsdokumenten und kann gel\xC3\xB6scht werden.");
    }
}

void note_left_behind()
{
    note_left(Kov_Replace_Take_Left_Behind());
    for (const KovKept& kept : Kov_Left_Over_Take()) {
        // What an earlier run left is named; only what this change left
        // makes it unclean.
        if (!kept.found) g_left_behind = true;
        if (std::find(g_named_kept.begin(), g_named_kept.end(), kept.path) != g_named_kept.end()) continue;
        g_named_kept.push_back(kept.path);
        add_notice(Kov_Kept_Text(kept));
    }
}

// note_left_behind; whether this change left anything.
bool note_left_behind_now()
{
    const bool before = g_left_behind;
    g_left_behind = false;
    note_left_behind();
    const bool now = g_left_behind;
    g_left_behind = before || now;
    return now;
}

// What stands in and beside the user's folder from earlier runs, named as
// a change begins (see note_left_behind).
void note_earlier_runs()
{
    const std::string folder = annex_folder();
    Kov_Left_Over_Note_Folder(folder.c_str());
    for (const std::string& left : Kov_Left_Over_Folders(folder.c_str())) {
        add_notice("Der Ordner \xE2\x80\x9E" + Oli_Absolute_Path(left) +
                   "\xE2\x80\x9C hat ein fr\xC3\xBCheres Umnummerieren neben den Anwendungsdokumenten "
                   "zur\xC3\xBC"
                   "ckgelassen; er wurde nicht gel\xC3\xB6scht, da er Dateien des Benutzers "
                   "enthalten kann.");
    }
    note_left_behind();
}

// A move on a share is a second name, then the removal of the first: a run
// killed between them, or one whose removal failed, leaves one annex under
// two numbers (one file). The move is finished as it was meant: the higher
// name goes, while it is still that file, and the user is told; the lower
// number keeps the annex. Under the folder's lock, as a change begins, on
// the index read under it. Whether it removed a name.
bool finish_moves(const NadIndex& index)
{
    bool finished = false;
    std::map<std::pair<unsigned long long, unsigned long long>, std::vector<const NadIndexEntry*>> files;
    std::map<const NadIndexEntry*, KovFolderEntry> seen;
    for (const NadIndexEntry& e : index.entries) {
        KovFolderEntry state;
        // The entry itself, not a link: two links to one file are no move.
        if (!e.regular || !Kov_Entry_State(e.path.c_str(), &state) || !S_ISREG(state.mode)) continue;
        seen[&e] = state;
        files[{state.dev, state.ino}].push_back(&e);
    }
    for (const auto& file : files) {
        const std::vector<const NadIndexEntry*>& names = file.second; // ascending numbers
        for (size_t i = 1; i < names.size(); ++i) {
            const KovFolderEntry& higher = seen[names[i]];
            const std::string lower = Oli_Absolute_Path(names[0]->path);
            errno = 0;
            const int rc = Kov_Remove_File(higher.name.c_str(), &higher);
            const int err = errno;
            const std::string second = "\xE2\x80\x9E" + Oli_Absolute_Path(higher.name) + "\xE2\x80\x9C ";
            const std::string of = " Name von \xE2\x80\x9E" + lower +
                                   "\xE2\x80\x9C, den ein unterbrochenes Umnummerieren zur\xC3\xBC"
                                   "ckgelassen hat; er ";
            if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) {
                add_notice(second + "ist ein zweiter" + of + "konnte nicht entfernt werden (" +
                           (rc == KOV_REPLACE_EXISTS ? std::string(Kov_Replace_Text(rc))
                                                     : Kov_System_Error_Text(err != 0 ? err : EIO)) +
                           ").");
                continue;
            }
            g_finished_move = finished = true;
            add_notice(second + "war ein zweiter" + of + "wurde entfernt, das Anwendungsdokument \xE2\x80\x9E" +
                       Kov_Cp_To_Utf8(KOV_CP850, names[0]->name) + "\xE2\x80\x9C hat die Nummer " +
                       std::to_string(names[0]->number) + ".");
        }
    }
    return finished;
}

// The change was made, but the disk reported a failure (errno err) when the
// folder was synced: it may not be on the disk. Named with the disk's error,
// as a window names it.
void note_not_synced(const std::string& folder, int err)
{
    g_notice += std::string(g_notice.empty() ? "" : " ") + "Die Anwendungsdokumente im Ordner \xE2\x80\x9E" +
                Oli_Absolute_Path(folder) +
                "\xE2\x80\x9C sind ge\xC3\xA4ndert, doch der Datentr\xC3\xA4ger meldet beim Sichern des Ordners "
                "einen Fehler (" +
                Kov_System_Error_Text(err != 0 ? err : EIO) +
                "): die \xC3\x84nderung ist wom\xC3\xB6glich nicht auf dem Datentr\xC3\xA4ger.";
}

// The reason in a message of the file service about a failed write.
std::string reason_of(const std::string& text)
{
    const std::string mark = " konnte nicht geschrieben werden: ";
    const size_t at = text.find(mark);
    std::string reason = at == std::string::npos ? text : text.substr(at + mark.size());
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    return reason;
}

// Notes the failure of a write (its message from the file service).
void note_failure(const std::string& file, const std::string& text)
{
    g_failure.file = file.empty() ? std::string() : Oli_Absolute_Path(Kov_Path(file.c_str()));
    g_failure.text = text;
    g_failure.reason = reason_of(text);
}

// What stands under the name of an annex file instead of a file the list
// can read, in words ("eine benannte Pipe (FIFO)", "ein Ordner"); "" for a
// regular file and where nothing stands.
std::string not_a_file(const std::string& name)
{
    const std::string kind = Kov_Not_Regular_Kind(name.c_str());
    if (!kind.empty()) return kind;
    const std::string path = Kov_Path(name.c_str());
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0)
        return "eine Verknüpfung, deren Ziel fehlt";
    return std::string();
}

// Something that is no annex file stands under the name: nothing was changed.
void note_not_a_file(const std::string& name, const std::string& kind)
{
    g_failure.file = Oli_Absolute_Path(Kov_Path(name.c_str()));
    g_failure.reason = "keine gewöhnliche Datei, sondern " + kind;
    g_failure.text =
        "Unter dem Namen „" + g_failure.file + "“ steht " + g_failure.reason + "; es wurde nichts geändert.";
}

// A file under an annex's number that is no annex file would be removed
// (slot 0) or take another number: nothing was changed.
void note_not_an_annex(const std::string& file, int slot)
{
    g_failure.file = Oli_Absolute_Path(Kov_Path(file.c_str()));
    g_failure.reason = std::string("sie ist kein Anwendungsdokument (sie beginnt nicht mit \xE2\x80\x9E"
                                   "NAD/Version\xE2\x80\x9C und einer Nummer) und wird nicht ") +
                       (slot > 0 ? "umnummeriert" : "entfernt");
    g_failure.text =
        "Die Datei \xE2\x80\x9E" + g_failure.file +
        "\xE2\x80\x9C ist kein Anwendungsdokument (sie beginnt nicht mit \xE2\x80\x9E"
        "NAD/Version\xE2\x80\x9C und einer Nummer) und " +
        (slot > 0 ? "bek\xC3\xA4me die Nummer " + std::to_string(slot) : std::string("w\xC3\xBCrde entfernt")) +
        "; es wurde nichts ge\xC3\xA4ndert.";
}

// A file under an annex's number that is not read (larger than an annex
// can be, or refused by the system): it is neither removed nor renumbered.
// Nothing was changed.
void note_not_read(const std::string& file, int err)
{
    g_failure.file = Oli_Absolute_Path(Kov_Path(file.c_str()));
    g_failure.reason =
        err == EFBIG ? Kov_Too_Large_Reason(file.c_str(), NAD_FILE_MAX) : Kov_Unreadable_Reason(file.c_str(), err);
    g_failure.text = "Die Datei \xE2\x80\x9E" + g_failure.file +
                     "\xE2\x80\x9C kann nicht gelesen werden: " + g_failure.reason +
                     "; es wurde nichts ge\xC3\xA4ndert.";
}

// The annexes after a removed one could not be renumbered (reason): the
// annexes are the old ones.
void note_renumbering_failure(const std::string& folder, const std::string& reason)
{
    g_failure.file = Oli_Absolute_Path(folder);
    g_failure.folder = true;
    g_failure.reason = reason;
    g_failure.text = "Die Anwendungsdokumente im Ordner „" + g_failure.file +
                     "“ konnten nicht neu nummeriert werden: " + reason + ". Sie sind alle unverändert.";
}

// Another run kept the user's annexes locked, or the user stopped waiting
// for it (the wait box's "Abbrechen"): nothing was changed.
void note_busy(const KovFolderLock& lock)
{
    const char* dram = KOVGetEnv("DRAM");
    g_failure.file = Oli_Absolute_Path(Kov_Path(dram ? dram : ""));
    g_failure.folder = true;
    if (lock.stopped()) {
        g_failure.reason = "das Warten auf das andere Programm, das gerade die Anwendungsdokumente \xC3\xA4ndert, "
                           "wurde abgebrochen";
        g_failure.text = "Im Ordner \xE2\x80\x9E" + g_failure.file +
                         "\xE2\x80\x9C \xC3\xA4ndert gerade ein anderes Programm die Anwendungsdokumente; das "
                         "Warten darauf wurde abgebrochen, es wurde nichts ge\xC3\xA4ndert.";
        return;
    }
    g_failure.reason = "ein anderes Programm \xC3\xA4ndert gerade die Anwendungsdokumente und gibt sie nicht frei";
    g_failure.text = "Im Ordner \xE2\x80\x9E" + g_failure.file +
                     "\xE2\x80\x9C \xC3\xA4ndert gerade ein anderes Programm die Anwendungsdokumente und gibt sie "
                     "nicht frei; es wurde nichts ge\xC3\xA4ndert.";
}

// The name of the annex that the user's file number holds now (code page
// 850, as the index read it under the lock); "" when there is none.
std::string name_of_number(int number)
{
    const NadIndexEntry* e = g_index.of_number(number);
    return e && e->read ? e->name : std::string();
}

// The annex's file changed since NAD-Pflege read it (another program saved
// into it or put another file in its place): it is not removed.
void note_changed(const std::string& file)
{
    note_failure(file, std::string());
    g_failure.reason = "die Datei wurde ge\xC3\xA4ndert, seit NAD-Pflege sie gelesen hat";
    g_failure.text = "Die Datei \xE2\x80\x9E" + g_failure.file +
                     "\xE2\x80\x9C wird nicht entfernt: " + g_failure.reason +
                     " (ein anderes Programm hat sie gespeichert); es wurde nichts ge\xC3\xA4ndert.";
}

// The file number holds another annex than the one named: another run
// renumbered the annexes since the caller looked. Nothing is changed.
void note_renumbered(int number, const std::string& held);

// The file number names its annex so that stored from a record it would be
// renamed (Nad_Record_Keeps_Name). Nothing is changed.
void note_name_not_kept(int number, const std::string& held)
{
    note_failure(user_file(number), std::string());
    g_failure.reason = Nad_Pflege_Unstorable_Name(held.c_str());
    g_failure.text = "Die Datei „" + g_failure.file + "“ wird nicht geändert: " + g_failure.reason +
                     ". Mit „Neu“ lässt sich eine Kopie unter einem kürzeren Namen anlegen.";
}

void note_renumbered(int number, const std::string& held)
{
    note_failure(user_file(number), std::string());
    g_failure.reason = held.empty() ? std::string("die Datei gibt es nicht mehr")
                                    : "die Datei h\xC3\xA4lt inzwischen das Anwendungsdokument \xE2\x80\x9E" +
                                          Kov_Cp_To_Utf8(KOV_CP850, held) + "\xE2\x80\x9C";
    g_failure.text = "Die Datei \xE2\x80\x9E" + g_failure.file +
                     "\xE2\x80\x9C wird nicht ge\xC3\xA4ndert: " + g_failure.reason +
                     " (ein anderes Programm hat die Anwendungsdokumente umnummeriert).";
}

// A whole number and nothing else (the one reader of numbers from outside).
bool parse_int(const char* text, int* out)
{
    long v = 0;
    if (Kov_Read_Whole_In(text, INT_MIN, INT_MAX, &v) != KOV_NUMBER_OK) return false;
    *out = int(v);
    return true;
}

// The name of a new annex is refused as the annexes are under the lock:
// another run gave its new annex that name meanwhile. Nothing was written.
void note_name_refused(const char* name, int why)
{
    g_failure = NadPflegeFailure();
    const std::string quoted = "\xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, name) + "\xE2\x80\x9C";
    if (why == NAD_PFLEGE_NAME_TAKEN) {
        g_failure.reason = "den Namen " + quoted + " hat inzwischen ein anderes Anwendungsdokument";
        g_failure.text =
            "Den Namen " + quoted + " hat inzwischen ein anderes Anwendungsdokument; es wurde nichts angelegt.";
        return;
    }
    g_failure.reason = Nad_Pflege_Name_Reason(why);
    g_failure.text = "Der Name " + quoted + " kann kein Anwendungsdokument benennen: " + g_failure.reason +
                     "; es wurde nichts angelegt.";
}

// A longer name is refused whole: cut, it would name another annex than the
// one the script asked for.
void refuse_name(const char* name, int why)
{
    // A character the window refuses is named with the window's message.
    const std::string refusal = Nad_Pflege_Name_Refusal(name);
    const std::string reason = refusal.empty() ? Nad_Pflege_Name_Reason(why) + "." : refusal;
    Kov_Fprintf(stderr, "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"%s\" kann kein neues Anwendungsdokument benennen: %s\n",
                Kov_Cp850_To_Console(name).c_str(), Kov_Utf8_To_Console(reason).c_str());
}

// The number the annex at numbers[i] has in the list once numbers[removed]
// is gone: its place (1, 2, 3, ...), so that a renumbering closes every gap.
int place_of(size_t i, size_t removed) { return int(i < removed ? i + 1 : i); }

// How many annexes a removal moves to their places: those after the removed
// one, and those behind a gap.
int moves_of(const std::vector<int>& numbers, size_t removed)
{
    int moves = 0;
    for (size_t i = 0; i < numbers.size(); ++i)
        if (i != removed && numbers[i] != place_of(i, removed)) ++moves;
    return moves;
}

// Whether a removal moves any annex.
bool renumbers(const std::vector<int>& numbers, size_t removed) { return moves_of(numbers, removed) > 0; }

// Every removal of an annex passes here before anything changes, in one step
// or with the annexes moving to their places: the file it removes and each
// one it moves must be an annex file that NAD-Pflege reads (a text saved as
// "3.NAD" is the user's, not an annex to remove or renumber) and no larger
// than an annex can be (refused at once, by its size, before a byte is
// read). False with the file named and why.
bool annexes_to_change(const std::vector<int>& numbers, size_t removed)
{
    const bool renumbering = renumbers(numbers, removed);
    for (size_t i = renumbering ? 0 : removed; i < numbers.size(); ++i) {
        const bool moves = i != removed && numbers[i] != place_of(i, removed);
        if (!renumbering && i != removed) break;
        const std::string file = annex_file(numbers[i]);
        const std::string kind = not_a_file(file);
        if (!kind.empty()) {
            note_not_a_file(file, kind);
            return false;
        }
        errno = 0;
        const int annex = Nad_Is_Annex_File(file.c_str());
        const int err = errno != 0 ? errno : EIO;
        if (annex < 0 && err != ENOENT) {
            note_not_read(file, err);
            return false;
        }
        if (annex == 0 && (i == removed || moves)) {
            note_not_an_annex(file, i == removed ? 0 : place_of(i, removed));
            return false;
        }
    }
    return true;
}

// The removal of an annex's file failed (errno err): nothing was changed,
// unless the file service left it, or a file another program put in its
// place, under a name of its own beside it (named then, as a change).
void note_removal_failed(const std::string& file, bool renumbering, int err)
{
    const std::string reason = Kov_System_Error_Text(err != 0 ? err : EIO);
    const bool left = note_left_behind_now();
    if (renumbering) {
        note_renumbering_failure(annex_folder(), reason);
        if (left)
            g_failure.text = "Die Anwendungsdokumente im Ordner \xE2\x80\x9E" + g_failure.file +
                             "\xE2\x80\x9C konnten nicht neu nummeriert werden: " + reason + ".";
        return;
    }
    note_failure(file, std::string());
    g_failure.reason = reason;
    g_failure.text = "Die Datei \xE2\x80\x9E" + g_failure.file +
                     "\xE2\x80\x9C konnte nicht entfernt werden: " + reason +
                     (left ? "." : "; es wurde nichts ge\xC3\xA4ndert.");
}

// A later annex's file another program removed between the list and its
// move (from): the annex is removed, but the renumbering stops there, and
// the run fails saying so; the files after it keep their numbers.
void note_move_source_gone(const std::string& from, bool later)
{
    g_failure.file = Oli_Absolute_Path(annex_folder());
    g_failure.folder = true;
    g_failure.changed = true;
    g_failure.reason = "die Datei \xE2\x80\x9E" + Oli_Absolute_Path(Kov_Path(from.c_str())) +
                       "\xE2\x80\x9C gibt es nicht mehr (ein anderes Programm hat sie entfernt)";
    g_failure.text = "Das Anwendungsdokument ist entfernt, doch die Anwendungsdokumente im Ordner \xE2\x80\x9E" +
                     g_failure.file + "\xE2\x80\x9C konnten nicht neu nummeriert werden: " + g_failure.reason + "." +
                     (later ? " Die Dateien danach behalten ihre Nummern." : "");
}

// A later annex's file (from) could not move to its place (to): it keeps its
// number, and so do the ones after it, said so. Where a share's move made
// the second name and could remove neither name again, the file stands under
// both numbers: said so, and the next run finishes the move (finish_moves).
// twin: the entry of the number whose own file moved away, where a file of
// it in another case stands, not read; null otherwise.
void note_move_failed(const std::string& from, const std::string& to, int slot, int rc, int err,
                      const NadIndexEntry* twin)
{
    const std::string reason =
        twin ? "dort steht die Datei \xE2\x80\x9E" + Oli_Absolute_Path(g_index.folder + "/" + twin->twins[0]) +
                   "\xE2\x80\x9C, die nicht gelesen wird: ihr Name unterscheidet sich von \xE2\x80\x9E" + twin->file +
                   "\xE2\x80\x9C nur in der Gro\xC3\x9F- und Kleinschreibung"
        : rc == KOV_REPLACE_EXISTS ? Kov_Replace_Text(rc)
                                   : Kov_System_Error_Text(err != 0 ? err : EIO);
    const std::string second = Kov_Path_Exact(to.c_str());
    std::vector<std::string> left = Kov_Replace_Take_Left_Behind();
    const auto twice = std::find(left.begin(), left.end(), second);
    const std::string moved = "Das Anwendungsdokument ist entfernt, doch die Datei \xE2\x80\x9E" +
                              Oli_Absolute_Path(from) + "\xE2\x80\x9C konnte nicht auf die Nummer " +
                              std::to_string(slot) +
                              " nachr\xC3\xBC"
                              "cken: " +
                              reason;
    if (twice == left.end()) {
        add_notice(moved + ". Sie und die Dateien danach behalten ihre Nummern; kein Anwendungsdokument fehlt.");
    } else {
        left.erase(twice);
        g_left_behind = true;
        add_notice(moved + "; die Datei steht nun unter beiden Nummern, als \xE2\x80\x9E" + Oli_Absolute_Path(second) +
                   "\xE2\x80\x9C und als \xE2\x80\x9E" + Oli_Absolute_Path(from) +
                   "\xE2\x80\x9C. Der n\xC3\xA4"
                   "chste Lauf der NAD-Pflege entfernt \xE2\x80\x9E" +
                   Oli_Absolute_Path(from) + "\xE2\x80\x9C.");
    }
    note_left(left);
}

// Removes annex numbers[removed], whose file was `seen` when its name was
// read. Its file goes in one step (from then on the annexes are the new
// ones), then each other file whose number is not its place in the list
// moves there (1, 2, 3, ...: every gap closes), in ascending order, one
// rename each, never over another file, in the user's own folder: nothing
// else in it is opened, moved, copied or re-owned, and the folder stays what
// it is (its owner, permissions, attributes, mount). A failed removal
// changes nothing; a file that cannot move keeps its number, and so do the
// ones after it (a gap, which the list reads past and the next removal
// closes, as after a run stopped between two moves): no annex is lost or
// there twice, and the user is told. A file another program removed before
// its move ends the renumbering as failed. 1 when the annex is gone and the
// renumbering done; 0 with the failure noted. progress is told of each move
// made (may be empty).
int remove_annex(const std::vector<int>& numbers, size_t removed, const KovFolderEntry& seen,
                 const NadPflegeMoves& progress)
{
    const std::string file = seen.name;
    const int moves = moves_of(numbers, removed);
    const bool renumbering = moves > 0;
    // What stands beside the annexes under the service's names was named as
    // the change began, under the lock it holds: not looked for again at
    // each move.
    const KovLeftOverNamed named(annex_folder());
    errno = 0;
    int rc = Kov_Remove_File(file.c_str(), &seen);
    const int err = errno;
    if (rc == KOV_REPLACE_NO_NAME && err == ENOENT && !renumbering) return 1; // gone meanwhile
    if (rc == KOV_REPLACE_EXISTS) {
        const bool left = note_left_behind_now();
        note_changed(file);
        if (left) g_failure.text.replace(g_failure.text.rfind("; es wurde nichts"), std::string::npos, ".");
        return 0;
    }
    if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) {
        note_removal_failed(file, renumbering, err);
        return 0;
    }
    bool told = false;
    if (rc == KOV_REPLACE_NOT_SYNCED) {
        note_not_synced(annex_folder(), err);
        told = true;
    }
    int moved = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int slot = place_of(i, removed);
        if (i == removed || numbers[i] == slot) continue;
        const std::string from = annex_file(numbers[i]), to = user_file(slot);
        // The free number in no case: "2.nad" is the annex 2 as well. The
        // index read under the lock knows every case of every number; a
        // number it holds is free once its file moved away (or was the one
        // removed), unless a second case of it stands there. The exact name
        // is looked at as well, for a program that takes no lock.
        const NadIndexEntry* held = g_index.of_number(slot);
        const bool vacated = slot == numbers[removed] || std::binary_search(numbers.begin(), numbers.end(), slot);
        struct stat st;
        const bool taken = (held && (!vacated || !held->twins.empty() || !held->regular)) ||
                           ::lstat(Kov_Path_Exact(to.c_str()).c_str(), &st) == 0;
        // What keeps the number where its own file moved away: a file of it
        // in another case, which no reader reads, named as such.
        const NadIndexEntry* twin = held && vacated && !held->twins.empty() ? held : nullptr;
        errno = 0;
        rc = taken ? KOV_REPLACE_EXISTS : Kov_Rename_File(from.c_str(), to.c_str());
        const int move_err = errno;
        if (rc == KOV_REPLACE_NOT_SYNCED && !told) {
            note_not_synced(annex_folder(), move_err);
            told = true;
        }
        if (rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED) {
            if (progress) progress(++moved, moves);
            continue;
        }
        if (rc == KOV_REPLACE_NO_NAME && move_err == ENOENT) {
            note_move_source_gone(from, i + 1 < numbers.size());
            note_left_behind();
            return 0;
        }
        note_move_failed(from, to, slot, rc, move_err, twin);
        break;
    }
    note_left_behind();
    return 1;
}

// The file of an annex (held, code page 850) is not the one the caller read
// it from: another program saved into it or replaced it since. Nothing is
// written.
void note_changed_since_read(const std::string& file, const std::string& held)
{
    note_failure(file, std::string());
    g_failure.changed_since_read = true;
    g_failure.reason = "die Datei wurde ge\xC3\xA4ndert, seit NAD-Pflege sie gelesen hat";
    g_failure.text = "Die Datei \xE2\x80\x9E" + g_failure.file +
                     "\xE2\x80\x9C wird nicht ersetzt: das Anwendungsdokument \xE2\x80\x9E" +
                     Kov_Cp_To_Utf8(KOV_CP850, held) +
                     "\xE2\x80\x9C darin wurde von einem anderen Programm ge\xC3\xA4ndert, seit NAD-Pflege es "
                     "gelesen hat; es wurde nichts ge\xC3\xA4ndert.";
}

// A file's identity as the index keeps it and as the file service compares it.
KovFolderEntry entry_of_id(const NadFileId& id)
{
    KovFolderEntry e;
    e.dev = id.dev;
    e.ino = id.ino;
    e.size = id.size;
    e.mtime_ns = id.mtime_ns;
    e.ctime_ns = id.ctime_ns;
    return e;
}

NadFileId id_of_entry(const KovFolderEntry& e)
{
    NadFileId id;
    id.dev = e.dev;
    id.ino = e.ino;
    id.size = e.size;
    id.mtime_ns = e.mtime_ns;
    id.ctime_ns = e.ctime_ns;
    return id;
}

int store_held(const NadHold& hold, int number, const NadRecord* r, NadFileId* id);

// Stores r as annex number; with id, only over the file *id names (see
// Nad_Pflege_Store).
int store_annex(int number, const NadRecord* r, NadFileId* id)
{
    begin_change();
    if (!r || number <= 0 || !KOVGetEnv("DRAM") || !Nad_Check_Record(r, nullptr)) return 0;
    const NadFileId read = id ? *id : NadFileId();
    return with_annexes([&](const NadHold& hold) {
        int stored = store_held(hold, number, r, id);
        // Where the folder takes no lock, another run's renumbering may move
        // the file read to another number between the index and the
        // replacement. Found again by its name with the identity read, it is
        // followed there, as a renumbering is no change; a file of another
        // identity is a change, asked about. Under the lock no renumbering
        // comes between.
        for (int tries = 0; stored < 0 && hold.index().state == NAD_INDEX_UNGUARDED && tries < 3; ++tries) {
            bool followed = false;
            (void)Nad_Read_Index_Holding([&](const NadHold& again) {
                const NadIndexEntry* e = again.index().of_name(r->name);
                NadFileId moved;
                if (!e || e->number == number || !Nad_File_Is(e->path, read, &moved)) return;
                followed = true;
                number = e->number;
                g_index = again.index();
                g_failure = NadPflegeFailure();
                *id = moved;
                stored = store_held(again, number, r, id);
            });
            if (!followed) break;
        }
        return stored;
    });
}

// store_annex under the folder's hold.
int store_held(const NadHold& hold, int number, const NadRecord* r, NadFileId* id)
{
    // Names are the keys of the annexes: a file of this number that holds
    // another annex now is not replaced by this one.
    const std::string held = name_of_number(number);
    if (!Nad_Record_Keeps_Name(held.c_str())) {
        note_name_not_kept(number, held);
        return 0;
    }
    if (!Nad_Same_Name(held.c_str(), r->name)) {
        note_renumbered(number, held);
        return 0;
    }
    // The file the list read, in the case it stands ("2.nad" copied from a
    // Windows disk): a number never gets a second file.
    const std::string file = annex_file(number);
    // Another program saved the annex since the caller read it: its change
    // is not written over unasked. The file read, only renamed since (by
    // another run's renumbering), is the one read.
    const NadIndexEntry* e = hold.index().of_number(number);
    NadFileId moved;
    if (id && e && e->id != *id && !Nad_File_Is(e->path, *id, &moved)) {
        *id = e->id;
        note_changed_since_read(file, held);
        return -1;
    }
    if (id && e && e->id != *id) *id = moved;
    // With an identity only the file read is displaced, also where another
    // program (an editor, a sync client) renames its own file into the name
    // while this one is written: its file goes back and the user is asked.
    // The bytes written are kept with the file's identity: the next store
    // knows its own file by them, however it was renamed since.
    int write_err = 0;
    const std::string bytes = Nad_Written_Form(r);
    const auto fill = [&bytes, &write_err](FILE* f) {
        errno = 0;
        if (bytes.empty()) {
            write_err = ENOMEM;
            return false;
        }
        (void)std::fwrite(bytes.data(), 1, bytes.size(), f);
        write_err = Kov_Stream_Write_Error(f);
        return write_err == 0 && std::ferror(f) == 0;
    };
    KovFolderEntry now;
    errno = 0;
    const int rc =
        id ? Kov_Replace_Read_File(file.c_str(), entry_of_id(*id), fill, &now) : Kov_Replace_File(file.c_str(), fill);
    const int err = write_err != 0 ? write_err : errno;
    if (rc == KOV_REPLACE_EXISTS && id) {
        note_left_behind();
        *id = id_of_entry(now);
        note_changed_since_read(file, held);
        return -1;
    }
    // The file written stands under its name, also where the folder's sync
    // failed (said, as after a removal): a save that is made. The caller's
    // next store is made against the file written, as its own descriptor
    // gave it, never against what the name names by then.
    if (rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED) {
        note_left_behind();
        if (id) {
            *id = id_of_entry(now);
            id->bytes = bytes;
        }
        if (rc == KOV_REPLACE_NOT_SYNCED) note_not_synced(annex_folder(), err);
        return 1;
    }
    const std::string failure = Kov_Write_Failure_Text(file.c_str(), rc, err);
    note_left_behind();
    note_failure(file, failure);
    return 0;
}

} // namespace

int Nad_Pflege_Check_Name(const char* name, char* out)
{
    if (!name) name = "";
    const char* begin = name;
    while (*begin == ' ') ++begin;
    size_t len = std::strlen(begin);
    while (len > 0 && begin[len - 1] == ' ') --len;
    const size_t kept = len < size_t(NAD_NAME_SIZE - 1) ? len : size_t(NAD_NAME_SIZE - 1);
    if (out) {
        std::memcpy(out, begin, kept);
        out[kept] = '\0';
    }
    const std::string trimmed(begin, len);
    if (len == 0) return NAD_PFLEGE_NAME_EMPTY;
    if (!Nad_Name_Fits_Record(trimmed.c_str())) return NAD_PFLEGE_NAME_TOO_LONG;
    for (size_t i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(begin[i]);
        // 0xAE and 0xAF enclose the name in the annex and position files;
        // the rest is the one rule of a typed name, the window's.
        if (c == 0xAE || c == 0xAF || Kov_Text_Char_Fault(Kov_Cp_Code_Point(KOV_CP850, c)) != KOV_TEXT_KEPT)
            return NAD_PFLEGE_NAME_BAD_BYTE;
    }
    if (Nad_Same_Name(trimmed.c_str(), NAD_LOCAL_NAME) || Nad_List_Index(trimmed.c_str()) >= 0)
        return NAD_PFLEGE_NAME_TAKEN;
    return NAD_PFLEGE_NAME_OK;
}

std::string Nad_Pflege_Name_Refusal(const char* name, bool cp850)
{
    const QString text = QString::fromStdString(Kov_Cp_To_Utf8(KOV_CP850, name ? name : ""));
    return Kov_Text_Refusal(text, QStringLiteral("im Namen des Anwendungsdokuments"), cp850).toStdString();
}

std::string Nad_Pflege_Name_Reason(int why)
{
    switch (why) {
        case NAD_PFLEGE_NAME_OK: return std::string();
        case NAD_PFLEGE_NAME_EMPTY: return "der Name ist leer";
        case NAD_PFLEGE_NAME_TOO_LONG:
            return "der Name darf höchstens " + std::to_string(NAD_NAME_SIZE - 1) + " Zeichen lang sein";
        case NAD_PFLEGE_NAME_TAKEN: return "ein Anwendungsdokument dieses Namens gibt es schon";
        default: return "der Name darf keine Steuerzeichen und weder « noch » enthalten";
    }
}

std::string Nad_Pflege_Unstorable_Name(const char* name)
{
    if (Nad_Record_Keeps_Name(name)) return std::string();
    const std::string limit = std::to_string(NAD_NAME_SIZE - 1);
    const std::string named = "der Name „" + Kov_Cp_To_Utf8(KOV_CP850, name) + "“ ";
    const std::string lost = " fänden es die Positionen nicht mehr, die es nennen";
    if (!Nad_Name_Fits_Record(name))
        return named + "ist " + std::to_string(std::strlen(name)) +
               " Zeichen lang; gespeichert wird ein Anwendungsdokument mit höchstens " + limit +
               " Zeichen Namen, und unter seinen ersten " + limit + " Zeichen" + lost;
    return named +
           "geht über mehr als eine Zeile; gespeichert stünde ein Leerzeichen für jeden Zeilenumbruch, und "
           "unter diesem Namen" +
           lost;
}

int Nad_Pflege_User_Count() { return (int)Nad_User_Numbers().size(); }

int Nad_Pflege_Load_Supplied(int i, NadRecord* r)
{
    if (!r || i < 0 || i > 1 || i >= NadList.count) return 0;
    Nad_Default_Blocks(r);
    r->flag_index = NadList.flag_index[i];
    r->user_defined = 0;
    r->na_de = 0;
    Kov_Snprintf(r->name, sizeof r->name, "%s", NadList.names[i] ? NadList.names[i] : "");
    return Nad_Load_Supplied(i == 0 ? "Standard" : kGermany, r);
}

const NadPflegeFailure& Nad_Pflege_Last_Failure()
{
    // A change that began by finishing an interrupted move (said in the
    // notice) changed that much before it failed: its failure does not say
    // that nothing was changed.
    const std::string nothing = "es wurde nichts ge\xC3\xA4ndert";
    const size_t at = g_finished_move ? g_failure.text.find(nothing) : std::string::npos;
    if (at != std::string::npos) g_failure.text.replace(at, nothing.size(), "sonst wurde nichts ge\xC3\xA4ndert");
    return g_failure;
}

const std::string& Nad_Pflege_Notice() { return g_notice; }

bool Nad_Pflege_Left_Behind() { return g_left_behind; }

void Nad_Pflege_Set_Lock_Wait(int ms) { g_lock_wait_ms = ms < 0 ? kLockWaitMs : ms; }

int Nad_Pflege_Store(int number, const NadRecord* r) { return store_annex(number, r, nullptr); }

int Nad_Pflege_Store(int number, const NadRecord* r, NadFileId* id) { return store_annex(number, r, id); }

namespace {

// The source of a copy, the user annex source (code page 850), read into r
// by its exact name as the index found it under the hold the caller holds:
// false with the failure noted (source_gone or source_unread). Where the
// folder takes no lock, a file another program moved or replaced between
// the index and the read is looked up again by its name, as any read of a
// user annex is (Nad_Read_Named), never taken for unreadable; what was read
// of the wrong file is not kept.
bool read_source(const NadHold& hold, const char* source, NadRecord* r)
{
    const std::string gone = "Das Anwendungsdokument \xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, source) +
                             "\xE2\x80\x9C gibt es nicht mehr (ein anderes Programm hat es entfernt).";
    const NadIndexEntry* e = hold.index().of_name(source);
    if (!e) {
        g_failure.source_gone = true;
        g_failure.text = gone;
        return false;
    }
    Nad_Default_Blocks(r);
    r->flag_index = e->flag_index;
    r->user_defined = 1;
    r->na_de = 0;
    Kov_Snprintf(r->name, sizeof r->name, "%s", e->name.c_str());
    const std::unique_ptr<NadRecord> start(new NadRecord(*r));
    int loaded = Nad_Load_Entry(hold, *e, r);
    if (loaded < 0) {
        *r = *start;
        const NadNamedRead again = Nad_Read_Named(source, r);
        // The look again runs under this run's own hold of the folder, so no
        // other program that takes the lock can hold it now: a busy index
        // cannot come here, and whether it is asked makes no difference to a
        // user. Asked all the same, so that a busy folder is never called gone.
        if (!again.found && !again.index.busy()) {
            g_failure.source_gone = true;
            g_failure.text = gone;
            return false;
        }
        loaded = again.loaded;
    }
    if (loaded == 1) return true;
    g_failure.source_unread = true;
    g_failure.text = *Nad_Load_Fault()
                         ? std::string(Nad_Load_Fault())
                         : "Die Datei des Anwendungsdokuments \xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, source) +
                               "\xE2\x80\x9C kann nicht gelesen werden.";
    return false;
}

int add_locked(const NadRecord* r, const char* name);

// What every addition does first: a change begins, the user's folder is
// made where it is missing, and the record that source gives under the
// folder's hold (null: nothing to add, the failure noted) is added under
// the name.
int add_annex(const char* name, const std::function<const NadRecord*(const NadHold&)>& source)
{
    if (!KOVGetEnv("DRAM")) return 0;
    Safeguard_Proper_Version(); // makes the user's folder when it is missing
    return with_annexes([&](const NadHold& hold) {
        const NadRecord* r = source(hold);
        return r ? add_locked(r, name) : 0;
    });
}

} // namespace

int Nad_Pflege_Add(const NadRecord* r, const char* name)
{
    begin_change();
    if (!r) return 0;
    return add_annex(name, [r](const NadHold&) { return r; });
}

int Nad_Pflege_Add_Copy(const char* source, const char* name, const std::function<void(NadRecord*)>& adjust)
{
    begin_change();
    if (!source) return 0;
    std::unique_ptr<NadRecord> r(new NadRecord());
    return add_annex(name, [&](const NadHold& hold) -> const NadRecord* {
        if (!read_source(hold, source, r.get())) return nullptr;
        if (adjust) adjust(r.get());
        return r.get();
    });
}

namespace {

// Nad_Pflege_Add under the lock it holds.
int add_locked(const NadRecord* r, const char* name)
{
    // The names as the index read under the lock has them, not read again.
    Nad_Build_List(g_index);
    char checked[NAD_NAME_SIZE];
    const int why = Nad_Pflege_Check_Name(name, checked);
    if (why != NAD_PFLEGE_NAME_OK) {
        note_name_refused(checked, why);
        return 0;
    }
    const std::vector<int> numbers = indexed_numbers();
    // The list shows no more: an annex beyond it could never be chosen.
    if ((int)numbers.size() + 3 > NAD_LIST_MAX) {
        g_failure.reason = "es gibt schon " + std::to_string(numbers.size()) +
                           " eigene Anwendungsdokumente, mehr zeigt die Liste nicht";
        g_failure.text = "Es gibt schon " + std::to_string(numbers.size()) +
                         " eigene Anwendungsdokumente, mehr zeigt die Liste nicht.";
        return 0;
    }
    std::unique_ptr<NadRecord> copy(new NadRecord(*r));
    std::memcpy(copy->name, checked, sizeof copy->name);
    copy->user_defined = 1;
    if (!Nad_Check_Record(copy.get(), nullptr)) return 0;
    // The first number without an annex, so that a reader that stops at the
    // first missing number finds the new one too. What stands there instead
    // of a file is named, never passed by; a file that takes the number
    // meanwhile (a run that holds no lock) keeps it, and the next one is tried.
    for (int number = 1; number > 0; ++number) {
        if (std::binary_search(numbers.begin(), numbers.end(), number)) continue;
        const std::string file = user_file(number);
        const std::string kind = not_a_file(file);
        if (!kind.empty()) {
            note_not_a_file(file, kind);
            return 0;
        }
        // A file of the number in another case ("4.nad") that came meanwhile.
        struct stat st;
        if (::lstat(Kov_Path(file.c_str()).c_str(), &st) == 0) continue;
        int write_err = 0;
        errno = 0;
        const int rc = Kov_Create_File(file.c_str(), [&copy, &write_err](FILE* f) {
            errno = 0;
            Nad_Write_File(f, copy.get());
            write_err = Kov_Stream_Write_Error(f);
            return write_err == 0 && std::ferror(f) == 0;
        });
        const int err = write_err != 0 ? write_err : errno;
        // What the service left beside the annexes (a second name of the
        // new file it could not remove) is named whatever else happened,
        // and makes the run fail: also where the new file stands and only
        // the folder's sync failed.
        note_left_behind();
        if (rc == KOV_REPLACE_EXISTS) continue;
        if (rc == KOV_REPLACE_OK) return number;
        // The new file stands under its number; only the folder's sync
        // failed: the annex is added, said as after a removal.
        if (rc == KOV_REPLACE_NOT_SYNCED) {
            note_not_synced(annex_folder(), err);
            return number;
        }
        note_failure(file, Kov_Write_Failure_Text(file.c_str(), rc, err));
        return 0;
    }
    return 0;
}

} // namespace

namespace {

int remove_held(int number, const char* name, const NadPflegeMoves& progress);

} // namespace

int Nad_Pflege_Remove(int number, const char* name, const NadPflegeMoves& progress)
{
    begin_change();
    return with_annexes([&](const NadHold&) { return remove_held(number, name, progress); });
}

namespace {

// Nad_Pflege_Remove under the folder's hold.
int remove_held(int number, const char* name, const NadPflegeMoves& progress)
{
    const std::string file = number > 0 ? annex_file(number) : user_file(number);
    const std::string kind = number > 0 ? not_a_file(file) : std::string();
    if (!kind.empty()) {
        note_not_a_file(file, kind);
        return 0;
    }
    // The file as it is before its name is read: it is removed only while it
    // is still so, not after another program saved into it.
    KovFolderEntry seen;
    const bool there = number > 0 && Kov_Entry_State(file.c_str(), &seen);
    const std::vector<int> numbers = indexed_numbers();
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    if (!there) {
        note_failure(file, std::string());
        g_failure.reason = "die Datei gibt es nicht";
        g_failure.text = "Die Datei „" + g_failure.file + "“ gibt es nicht; es wurde nichts geändert.";
        return 0;
    }
    if (at == numbers.end()) { // a file the list does not take for an annex
        note_not_an_annex(file, 0);
        return 0;
    }
    const size_t removed = size_t(at - numbers.begin());
    // Told before the checks, which read every file that moves.
    const int moves = moves_of(numbers, removed);
    if (moves > 0 && progress) progress(0, moves);
    if (!annexes_to_change(numbers, removed)) return 0;
    if (name) {
        const std::string held = name_of_number(number);
        if (!Nad_Same_Name(held.c_str(), name)) {
            note_renumbered(number, held);
            return 0;
        }
    }
    return remove_annex(numbers, removed, seen, progress);
}

} // namespace

int Nad_Pflege_Gamma_M(const char* text, double* out, std::string* why)
{
    if (!text || !*text) return 0;
    std::unique_ptr<NadRecord> r(new NadRecord());
    NadRangeFault fault;
    const NadRangeKind* kind = Nad_Range_Of(r.get(), &r->ec5.gamma_m_solid, &fault);
    // A decimal point or, as everywhere else in the system, one decimal comma;
    // a hexadecimal number, "inf", "nan" or text after the number is none.
    double g = 0.0;
    if (Kov_Read_Number(text, &g) != KOV_NUMBER_OK || !Nad_Range_Holds(kind, g)) {
        if (why)
            *why = "KOV_NAD_PFLEGE_GAMMA_M=\"" + std::string(text) + "\": gamma_M von Vollholz und " +
                   "Brettschichtholz muss eine Zahl " + Nad_Range_Text(kind) + " sein.";
        return -1;
    }
    if (out) *out = g;
    return 1;
}

bool Nad_Pflege_Name_Of_Environment(const char* text, std::string* cp850_name)
{
    unsigned lacking = 0;
    if (Kov_Console_To_Cp850(text ? text : "", cp850_name, &lacking)) return true;
    // The window's message about the name: it names the first character the
    // window refuses, which may stand before the one code page 850 lacks.
    const QString field = QStringLiteral("im Namen des Anwendungsdokuments");
    QString refusal = Kov_Text_Refusal(QString::fromStdString(Kov_Console_To_Utf8(text ? text : "")), field);
    if (refusal.isEmpty()) refusal = Kov_Text_Refusal(QString::fromUcs4(&lacking, 1), field);
    // The name as the script set it, in the terminal's own character set.
    Kov_Fprintf(
        stderr, "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"%s\"%s", Kov_Utf8_To_Console(text ? text : "").c_str(),
        Kov_Utf8_To_Console(" kann kein neues Anwendungsdokument benennen: " + refusal.toStdString() + "\n").c_str());
    return false;
}

namespace {

// What a change must still tell, made or failed, goes to standard error;
// what it left behind makes the run fail (exit 2), so a script never takes it
// for a clean change.
void tell_notice(int* result)
{
    if (Nad_Pflege_Notice().empty()) return;
    Kov_Fprintf(stderr, "NAD-Pflege: %s\n", Kov_Utf8_To_Console(Nad_Pflege_Notice()).c_str());
    if (Nad_Pflege_Left_Behind()) *result = NAD_PFLEGE_FAILED;
}

// A change that failed (what, for the console): why, then what it must still
// tell (what it left behind beside the user's annexes).
int tell_failure(const std::string& what)
{
    const std::string why = Nad_Pflege_Last_Failure().text;
    Kov_Fprintf(stderr, "NAD-Pflege: %s%s%s\n", what.c_str(), why.empty() ? "" : ". ",
                Kov_Utf8_To_Console(why).c_str());
    int result = NAD_PFLEGE_FAILED;
    tell_notice(&result);
    return result;
}

// The source of the script's copy, which cannot be read: named with its
// file and what stands there, or the value and its range.
int tell_unread_source(const char* name, const std::string& why)
{
    Kov_Fprintf(stderr, "NAD-Pflege: das zu kopierende Anwendungsdokument \"%s\" kann nicht gelesen werden%s%s\n",
                Kov_Cp850_To_Console(name).c_str(), why.empty() ? "" : ". ", Kov_Utf8_To_Console(why).c_str());
    int result = NAD_PFLEGE_FAILED;
    tell_notice(&result);
    return result;
}

// The script's "Neu": a copy of the annex named active ("Deutschland" when
// that is not listed) under the name checked, with gamma_M where given. A
// user annex is read by its name under the same hold of the folder's lock as
// the addition, as the sheet's "Neu" reads it: a renumbering by another run
// since the list was read never makes it a copy of another annex.
// NAD_PFLEGE_CHANGED when added, else NAD_PFLEGE_FAILED with the reason told.
int add_copy(const char* active, const char* checked, const double* gamma)
{
    int base = Nad_List_Index(active);
    if (base < 0) base = 1;
    const auto adjust = [gamma](NadRecord* r) {
        if (!gamma) return;
        r->ec5.gamma_m_solid = *gamma;
        r->ec5.gamma_m_glulam = *gamma;
    };
    const std::string source = NadList.names[base] ? NadList.names[base] : "";
    int number = 0;
    if (NadList.user_number[base] > 0) {
        number = Nad_Pflege_Add_Copy(source.c_str(), checked, adjust);
        if (!number && Nad_Pflege_Last_Failure().source_unread)
            return tell_unread_source(source.c_str(), Nad_Pflege_Last_Failure().text);
    } else {
        std::unique_ptr<NadRecord> r(new NadRecord());
        if (!Nad_Pflege_Load_Supplied(base, r.get())) return tell_unread_source(source.c_str(), Nad_Load_Fault());
        adjust(r.get());
        number = Nad_Pflege_Add(r.get(), checked);
    }
    if (!number)
        return tell_failure("das neue Anwendungsdokument \"" + Kov_Cp850_To_Console(checked) +
                            Kov_Utf8_To_Console("\" kann nicht gespeichert werden"));
    return NAD_PFLEGE_CHANGED;
}

} // namespace

int Nad_Pflege_Instructions(const char* active, const char* remove, const char* add, const char* gamma_m)
{
    int result = NAD_PFLEGE_UNCHANGED;
    // Checked before anything changes: a refused value leaves every file as it was.
    double gamma = 0.0;
    std::string why;
    const int with_gamma = add && *add ? Nad_Pflege_Gamma_M(gamma_m, &gamma, &why) : 0;
    if (with_gamma < 0) {
        Kov_Fprintf(stderr, "NAD-Pflege: %s\n", Kov_Utf8_To_Console(why).c_str());
        return NAD_PFLEGE_FAILED;
    }
    // So is the number of the annex to remove, which must be a whole number.
    int number = 0;
    if (remove && *remove && !parse_int(remove, &number)) {
        Kov_Fprintf(stderr, "NAD-Pflege: KOV_NAD_PFLEGE_LOESCHE=\"%s\"%s", Kov_Utf8_To_Console(remove).c_str(),
                    Kov_Utf8_To_Console(" ist keine ganze Zahl; zulässig ist die Nummer eines "
                                        "Anwendungsdokuments des Benutzers (1, 2, ...).\n")
                        .c_str());
        return NAD_PFLEGE_FAILED;
    }
    // So is a name no annex can have (whether a listed annex has it is seen
    // after the removal, which may free it).
    if (add && *add) {
        const int name_why = Nad_Pflege_Check_Name(add, nullptr);
        if (name_why != NAD_PFLEGE_NAME_OK && name_why != NAD_PFLEGE_NAME_TAKEN) {
            refuse_name(add, name_why);
            return NAD_PFLEGE_FAILED;
        }
    }
    // Without the user's folder no annex can be removed or added: the reason
    // comes first, once.
    Nad_Build_List();
    const std::string failure = Safeguard_Error_To_Tell();
    if (!failure.empty()) Kov_Fprintf(stderr, "NAD-Pflege: %s\n", Kov_Utf8_To_Console(failure).c_str());
    if (remove && *remove) {
        if (!Nad_Pflege_Remove(number))
            return tell_failure(Nad_Pflege_Last_Failure().changed
                                    ? "das Umnummerieren nach dem Entfernen des Anwendungsdokuments Nr. " +
                                          Kov_Utf8_To_Console(remove) + Kov_Utf8_To_Console(" ist gescheitert")
                                    : "das Anwendungsdokument Nr. " + Kov_Utf8_To_Console(remove) +
                                          Kov_Utf8_To_Console(" kann nicht entfernt werden"));
        result = NAD_PFLEGE_CHANGED;
        tell_notice(&result);
    }
    if (add && *add) {
        Nad_Build_List();
        char checked[NAD_NAME_SIZE];
        const int why = Nad_Pflege_Check_Name(add, checked);
        if (why != NAD_PFLEGE_NAME_OK) {
            refuse_name(add, why);
            return NAD_PFLEGE_FAILED;
        }
        const int added = add_copy(active, checked, with_gamma > 0 ? &gamma : nullptr);
        if (added != NAD_PFLEGE_CHANGED) return added;
        result = NAD_PFLEGE_CHANGED;
        tell_notice(&result);
    }
    return result;
}
