// The removal of an annex, with the later files moving down to close every
// gap, and the finishing of a move an interrupted run left half done.
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/nadpflegechange.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

namespace nadpflege_change {

namespace {

// The record of a renumbering's moves, written beside the annexes under the
// folder's lock before the first move and removed after the last one: a
// move on a share is a second name, then the removal of the first, and only
// what this record names was made so by NAD-Pflege. A second name the user
// gave an annex's file (a hard link) is his, and stays.
const char kMovesRecord[] = "Umnummerieren.NAD-Pflege";
const char kMovesHead[] = "NAD-Pflege: Umnummerieren";
// A record holds a few lines per move; anything larger is none of ours.
const size_t kMovesRecordMax = size_t(1) << 20;

// One move of a renumbering: the file (device and inode) from one number to
// another.
struct Move {
    long from = 0, to = 0;
    unsigned long long dev = 0, ino = 0;
};

std::string moves_record() { return annex_folder() + "/" + kMovesRecord; }

// A line "<from> <to> <device> <inode>" of a record, each a whole number and
// nothing else.
bool read_move(const std::string& line, Move* m)
{
    long fields[4] = {0, 0, 0, 0};
    const long lowest[] = {1, 1, 0, 0};
    size_t at = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t end = i < 3 ? line.find(' ', at) : line.size();
        if (end == std::string::npos) return false;
        const std::string field = line.substr(at, end - at);
        if (Kov_Read_Whole_In(field.c_str(), lowest[i], LONG_MAX, &fields[i]) != KOV_NUMBER_OK) return false;
        at = end + 1;
    }
    m->from = fields[0];
    m->to = fields[1];
    m->dev = (unsigned long long)fields[2];
    m->ino = fields[3];
    return true;
}

// The moves of the record that stands beside the annexes (*entry: what
// stood there when read), judged by what it holds: its head, then one move
// a line and nothing else. False where there is none, or where what stands
// under its name is not such a record (damaged, or the user's): it names
// no move then and is never removed.
bool read_moves(std::vector<Move>* moves, KovFolderEntry* entry)
{
    const std::string path = moves_record();
    std::string bytes;
    if (!Kov_Entry_State(path.c_str(), entry) || !S_ISREG(entry->mode) ||
        !Kov_Read_File_Within(path.c_str(), kMovesRecordMax, &bytes).empty())
        return false;
    const std::string head = std::string(kMovesHead) + "\n";
    if (bytes.compare(0, head.size(), head) != 0 || bytes.back() != '\n') return false;
    for (size_t at = head.size(); at < bytes.size();) {
        const size_t end = bytes.find('\n', at);
        Move m;
        if (!read_move(bytes.substr(at, end - at), &m)) return false;
        moves->push_back(m);
        at = end + 1;
    }
    return !moves->empty();
}

// Whether the record names the move of the file `file` from the number of
// names[i] to the number of a lower name of it.
bool recorded(const std::vector<Move>& moves, const std::vector<const NadIndexEntry*>& names, size_t i,
              const KovFolderEntry& file)
{
    for (const Move& m : moves)
        for (size_t j = 0; j < i; ++j)
            if (m.from == names[i]->number && m.to == names[j]->number && m.dev == file.dev && m.ino == file.ino)
                return true;
    return false;
}

// Removes the record of moves (as it was read: entry), which NAD-Pflege
// wrote itself; named where it cannot go.
void remove_moves_record(const KovFolderEntry& entry)
{
    const KovFaultUncounted own;
    const int rc = Kov_Remove_Entry(entry.name.c_str(), &entry);
    if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED && rc != KOV_REPLACE_NO_NAME) note_left({entry.name});
}

// Writes the record of the moves a removal makes (numbers[i] to its place,
// each file by its identity now), before the first one; *entry: the record
// as written. False with the renumbering's failure noted: nothing changed.
bool write_moves_record(const std::vector<Move>& moves, KovFolderEntry* entry)
{
    std::string text = std::string(kMovesHead) + "\n";
    for (const Move& m : moves)
        text += std::to_string(m.from) + " " + std::to_string(m.to) + " " + std::to_string(m.dev) + " " +
                std::to_string(m.ino) + "\n";
    const std::string path = moves_record();
    int write_err = 0;
    errno = 0;
    const KovFaultUncounted own;
    const int rc = Kov_Create_File(path.c_str(), [&text, &write_err](FILE* f) {
        errno = 0;
        const bool all = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        write_err = Kov_Stream_Write_Error(f);
        return all && write_err == 0;
    });
    const int err = write_err != 0 ? write_err : errno;
    if ((rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED) && Kov_Entry_State(path.c_str(), entry)) return true;
    (void)note_left_behind_now();
    note_renumbering_failure(annex_folder(), "die Datei \xE2\x80\x9E" + Oli_Absolute_Path(path) +
                                                 "\xE2\x80\x9C konnte nicht geschrieben werden: " +
                                                 reason_of(Kov_Write_Failure_Text(path.c_str(), rc, err)));
    return false;
}

} // namespace

// A move on a share is a second name, then the removal of the first: a run
// killed between them, or one whose removal failed, leaves one annex under
// two numbers (one file). The move is finished as it was meant, where the
// record of the moves names it: the higher name goes, while it is still
// that file, and the user is told; the lower number keeps the annex. Any
// other second name is the user's own and stays. The record goes once
// nothing it names is left to finish. Under the folder's lock, as a change
// begins, on the index read under it. Whether it removed a name.
bool finish_moves(const NadIndex& index)
{
    std::vector<Move> moves;
    KovFolderEntry record;
    if (!read_moves(&moves, &record)) return false;
    bool finished = false, unfinished = false;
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
            if (!recorded(moves, names, i, higher)) continue;
            const std::string lower = Oli_Absolute_Path(names[0]->path);
            errno = 0;
            const int rc = Kov_Remove_File(higher.name.c_str(), &higher);
            const int err = errno;
            const std::string second = "\xE2\x80\x9E" + Oli_Absolute_Path(higher.name) + "\xE2\x80\x9C ";
            const std::string of = " Name von \xE2\x80\x9E" + lower +
                                   "\xE2\x80\x9C, den ein unterbrochenes Umnummerieren zur\xC3\xBC"
                                   "ckgelassen hat; er ";
            if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) {
                unfinished = true;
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
    if (!unfinished) remove_moves_record(record);
    return finished;
}

} // namespace nadpflege_change

using namespace nadpflege_change;

namespace {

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
bool note_move_failed(const std::string& from, const std::string& to, int slot, int rc, int err,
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
    const bool both = twice != left.end();
    const std::string moved = "Das Anwendungsdokument ist entfernt, doch die Datei \xE2\x80\x9E" +
                              Oli_Absolute_Path(from) + "\xE2\x80\x9C konnte nicht auf die Nummer " +
                              std::to_string(slot) +
                              " nachr\xC3\xBC"
                              "cken: " +
                              reason;
    if (!both) {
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
    return both;
}

// The moves a removal of numbers[removed] makes: each file whose number is
// not its place, by its identity now.
std::vector<Move> planned_moves(const std::vector<int>& numbers, size_t removed)
{
    std::vector<Move> moves;
    for (size_t i = 0; i < numbers.size(); ++i) {
        KovFolderEntry now;
        const int slot = place_of(i, removed);
        if (i == removed || numbers[i] == slot || !Kov_Entry_State(annex_file(numbers[i]).c_str(), &now)) continue;
        Move m;
        m.from = numbers[i];
        m.to = slot;
        m.dev = now.dev;
        m.ino = now.ino;
        moves.push_back(m);
    }
    return moves;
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
    bool renumbering = moves > 0;
    // What stands beside the annexes under the service's names was named as
    // the change began, under the lock it holds: not looked for again at
    // each move.
    const KovLeftOverNamed named(annex_folder());
    KovFolderEntry record;
    if (renumbering && !write_moves_record(planned_moves(numbers, removed), &record)) return 0;
    errno = 0;
    int rc = Kov_Remove_File(file.c_str(), &seen);
    const int err = errno;
    // An annex not removed moves none: the record goes again.
    if (renumbering && rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) remove_moves_record(record);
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
            remove_moves_record(record);
            note_left_behind();
            return 0;
        }
        // A move that left the file under both numbers keeps its record,
        // so that the next run finishes it.
        if (note_move_failed(from, to, slot, rc, move_err, twin)) renumbering = false;
        break;
    }
    if (renumbering) remove_moves_record(record);
    note_left_behind();
    return 1;
}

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
