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
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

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

// Whether the file is an annex file, as Nad_Is_Annex_File judges it: 1 an
// annex file, 0 read and none, -1 not read (*err the system's error; ENOENT
// where nothing stands there). A read the disk broke off is -1, never 0.
int annex_file_read(const std::string& file, int* err)
{
    const int annex = Nad_Is_Annex_File(file.c_str());
    *err = annex < 0 ? (errno != 0 ? errno : EIO) : 0;
    return annex;
}

// Every removal of an annex passes here before anything changes, in one step
// or with the annexes moving to their places: the file it removes and each
// one it moves must be an annex file that NAD-Pflege reads (a text saved as
// "3.NAD" is the user's, not an annex to remove or renumber) and no larger
// than an annex can be (refused at once, by its size, before a byte is
// read). False with the file named and why.
bool annexes_to_change(Change& c, const std::vector<int>& numbers, size_t removed)
{
    const bool renumbering = renumbers(numbers, removed);
    for (size_t i = renumbering ? 0 : removed; i < numbers.size(); ++i) {
        const bool moves = i != removed && numbers[i] != place_of(i, removed);
        if (!renumbering && i != removed) break;
        const std::string file = annex_file(c, numbers[i]);
        const std::string kind = not_a_file(file);
        if (!kind.empty()) {
            note_not_a_file(c, file, kind);
            return false;
        }
        int err = 0;
        const int annex = annex_file_read(file, &err);
        if (annex < 0 && err != ENOENT) {
            note_not_read(c, file, err);
            return false;
        }
        if (annex == 0 && (i == removed || moves)) {
            note_not_an_annex(c, file, i == removed ? 0 : place_of(i, removed));
            return false;
        }
    }
    return true;
}

// The removal of an annex's file failed (errno err): nothing was changed,
// unless the file service left it, or a file another program put in its
// place, under a name of its own beside it (named then, as a change).
void note_removal_failed(Change& c, const std::string& file, bool renumbering, int err)
{
    const std::string reason = Kov_System_Error_Text(err != 0 ? err : EIO);
    const bool left = note_left_behind_now(c);
    if (renumbering) {
        note_renumbering_failure(c, annex_folder(), reason);
        if (left)
            c.failure.text = "Die Anwendungsdokumente im Ordner \xE2\x80\x9E" + c.failure.file +
                             "\xE2\x80\x9C konnten nicht neu nummeriert werden: " + reason + ".";
        return;
    }
    note_failure(c, file, std::string());
    c.failure.reason = reason;
    c.failure.text = "Die Datei \xE2\x80\x9E" + c.failure.file +
                     "\xE2\x80\x9C konnte nicht entfernt werden: " + reason +
                     (left ? "." : "; " + nothing_changed(c) + ".");
}

// A later annex's file another program removed between the list and its
// move (from): the annex is removed, but the renumbering stops there, and
// the run fails saying so; the files after it keep their numbers.
void note_move_source_gone(Change& c, const std::string& from, bool later)
{
    c.failure.file = Oli_Absolute_Path(annex_folder());
    c.failure.folder = true;
    c.failure.changed = true;
    c.failure.reason = "die Datei \xE2\x80\x9E" + Oli_Absolute_Path(Kov_Path(from.c_str())) +
                       "\xE2\x80\x9C gibt es nicht mehr (ein anderes Programm hat sie entfernt)";
    c.failure.text = "Das Anwendungsdokument ist entfernt, doch die Anwendungsdokumente im Ordner \xE2\x80\x9E" +
                     c.failure.file + "\xE2\x80\x9C konnten nicht neu nummeriert werden: " + c.failure.reason + "." +
                     (later ? " Die Dateien danach behalten ihre Nummern." : "");
}

// A later annex's file (from) could not move to its place (to): it keeps its
// number, and so do the ones after it; the run fails saying so (the annex
// is removed, the renumbering is not done). Where a share's move made the
// second name and could remove neither name again, the file stands under
// both numbers: said so, and the next run finishes the move (finish_moves).
// twin: the entry of the number whose own file moved away, where a file of
// it in another case stands, not read; null otherwise. Whether the file
// stands under both numbers.
bool note_move_failed(Change& c, const std::string& from, const std::string& to, int slot, int rc, int err,
                      const NadIndexEntry* twin)
{
    const std::string reason =
        twin ? "dort steht die Datei \xE2\x80\x9E" + Oli_Absolute_Path(c.index.folder + "/" + twin->twins[0]) +
                   "\xE2\x80\x9C, die nicht gelesen wird: ihr Name unterscheidet sich von \xE2\x80\x9E" + twin->file +
                   "\xE2\x80\x9C nur in der Gro\xC3\x9F- und Kleinschreibung"
        : rc == KOV_REPLACE_EXISTS ? Kov_Replace_Text(rc)
                                   : Kov_System_Error_Text(err != 0 ? err : EIO);
    const std::string second = Kov_Path_Exact(to.c_str());
    std::vector<std::string> left = Kov_Replace_Take_Left_Behind();
    const auto twice = std::find(left.begin(), left.end(), second);
    const bool both = twice != left.end();
    const std::string could_not = "die Datei \xE2\x80\x9E" + Oli_Absolute_Path(from) +
                                  "\xE2\x80\x9C konnte nicht auf die Nummer " + std::to_string(slot) +
                                  " nachr\xC3\xBC"
                                  "cken: " +
                                  reason;
    c.failure.file = Oli_Absolute_Path(annex_folder());
    c.failure.folder = true;
    c.failure.changed = true;
    c.failure.reason = could_not;
    c.failure.text = "Das Anwendungsdokument ist entfernt, doch " + could_not;
    if (!both) {
        c.failure.text += ". Sie und die Dateien danach behalten ihre Nummern; kein Anwendungsdokument fehlt.";
    } else {
        left.erase(twice);
        c.left_behind = true;
        c.failure.text += "; die Datei steht nun unter beiden Nummern, als \xE2\x80\x9E" + Oli_Absolute_Path(second) +
                          "\xE2\x80\x9C und als \xE2\x80\x9E" + Oli_Absolute_Path(from) +
                          "\xE2\x80\x9C. Der n\xC3\xA4"
                          "chste Lauf der NAD-Pflege entfernt \xE2\x80\x9E" +
                          Oli_Absolute_Path(from) + "\xE2\x80\x9C.";
    }
    note_left(c, left);
    return both;
}

// The moves a removal of numbers[removed] makes: each file whose number is
// not its place, by its identity now.
std::vector<Move> planned_moves(Change& c, const std::vector<int>& numbers, size_t removed)
{
    std::vector<Move> moves;
    for (size_t i = 0; i < numbers.size(); ++i) {
        KovFolderEntry now;
        const int slot = place_of(i, removed);
        if (i == removed || numbers[i] == slot || !Kov_Entry_State(annex_file(c, numbers[i]).c_str(), &now)) continue;
        Move m;
        m.from = numbers[i];
        m.to = slot;
        m.dev = now.dev;
        m.ino = now.ino;
        moves.push_back(m);
    }
    return moves;
}

// The moves of a renumbering are made (all, or up to one that failed): the
// folder is synced once, and the record of the moves goes, unless keep (a
// move left half done, which the next run finishes). Where the sync fails
// the record stays too, as the moves may not be on the disk: the next run
// finishes it (finish_moves) once its sync holds. Whether the folder was
// synced; the failure noted where it was not.
bool end_renumbering(Change& c, const KovFolderEntry& record, bool keep)
{
    errno = 0;
    if (Kov_Sync_Folder_Of(record.name.c_str()) != KOV_REPLACE_OK) {
        const int err = errno != 0 ? errno : EIO;
        const std::string kept = "Der Bericht \xE2\x80\x9E" + Oli_Absolute_Path(record.name) +
                                 "\xE2\x80\x9C der Verschiebungen bleibt stehen; der n\xC3\xA4"
                                 "chste Lauf der NAD-Pflege beendet das Umnummerieren.";
        const std::string error =
            "der Datentr\xC3\xA4ger meldet beim Sichern des Ordners einen Fehler (" + Kov_System_Error_Text(err) + ")";
        if (!c.failure.text.empty()) {
            add_notice(c, "Beim Sichern des Ordners meldet der Datentr\xC3\xA4ger au\xC3\x9F"
                          "erdem einen Fehler (" +
                              Kov_System_Error_Text(err) +
                              "): die Verschiebungen sind wom\xC3\xB6glich nicht auf dem Datentr\xC3\xA4ger. " + kept);
            return false;
        }
        c.failure.file = Oli_Absolute_Path(annex_folder());
        c.failure.folder = true;
        c.failure.changed = true;
        c.failure.reason = error;
        c.failure.text = "Das Anwendungsdokument ist entfernt und die Anwendungsdokumente im Ordner \xE2\x80\x9E" +
                         c.failure.file + "\xE2\x80\x9C sind neu nummeriert, doch " + error +
                         ": die \xC3\x84nderung ist wom\xC3\xB6glich nicht auf dem Datentr\xC3\xA4ger. " + kept;
        return false;
    }
    if (!keep) remove_moves_record(c, record);
    return true;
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
// there twice, and the user is told: the run fails (failure.changed), as
// one does where another program removed a file before its move or where
// the folder's sync after the last move fails (the record of the moves then
// stays for the next run). 1 when the annex is gone and the renumbering done
// and on the disk; 0 with the failure noted. progress is told of each move
// made (may be empty).
int remove_annex(Change& c, const std::vector<int>& numbers, size_t removed, const KovFolderEntry& seen,
                 const NadPflegeMoves& progress)
{
    const std::string file = seen.name;
    const int moves = moves_of(numbers, removed);
    const bool renumbering = moves > 0;
    // What stands beside the annexes under the service's names was named as
    // the change began, under the lock it holds: not looked for again at
    // each move.
    const KovLeftOverNamed named(annex_folder());
    KovFolderEntry record;
    if (renumbering && !write_moves_record(c, planned_moves(c, numbers, removed), &record)) return 0;
    // The record, synced, names what a kill leaves to finish: the folder is
    // synced once, after the last move, not at each.
    errno = 0;
    int rc = Kov_Remove_File(file.c_str(), &seen, renumbering ? KOV_SYNC_LATER : KOV_SYNC_EACH);
    const int err = errno;
    // An annex not removed moves none: the record goes again.
    if (renumbering && rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) remove_moves_record(c, record);
    if (rc == KOV_REPLACE_NO_NAME && err == ENOENT && !renumbering) return 1; // gone meanwhile
    if (rc == KOV_REPLACE_EXISTS) {
        note_changed(c, file, note_left_behind_now(c));
        return 0;
    }
    if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) {
        note_removal_failed(c, file, renumbering, err);
        return 0;
    }
    // A removal alone syncs its folder at once; a renumbering's removal and
    // moves are synced together after the last move (end_renumbering).
    if (rc == KOV_REPLACE_NOT_SYNCED) note_not_synced(c, annex_folder(), err);
    int moved = 0;
    bool keep_record = false, failed = false;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int slot = place_of(i, removed);
        if (i == removed || numbers[i] == slot) continue;
        const std::string from = annex_file(c, numbers[i]), to = user_file(slot);
        // The free number in no case: "2.nad" is the annex 2 as well. The
        // index read under the lock knows every case of every number; a
        // number it holds is free once its file moved away (or was the one
        // removed), unless a second case of it stands there. The exact name
        // is looked at as well, for a program that takes no lock.
        const NadIndexEntry* held = c.index.of_number(slot);
        const bool vacated = slot == numbers[removed] || std::binary_search(numbers.begin(), numbers.end(), slot);
        struct stat st;
        const bool taken = (held && (!vacated || !held->twins.empty() || !held->regular)) ||
                           ::lstat(Kov_Path_Exact(to.c_str()).c_str(), &st) == 0;
        // What keeps the number where its own file moved away: a file of it
        // in another case, which no reader reads, named as such.
        const NadIndexEntry* twin = held && vacated && !held->twins.empty() ? held : nullptr;
        errno = 0;
        rc = taken ? KOV_REPLACE_EXISTS : Kov_Rename_File(from.c_str(), to.c_str(), KOV_SYNC_LATER);
        const int move_err = errno;
        if (rc == KOV_REPLACE_OK) {
            if (progress) progress(++moved, moves);
            continue;
        }
        failed = true;
        if (rc == KOV_REPLACE_NO_NAME && move_err == ENOENT) {
            note_move_source_gone(c, from, i + 1 < numbers.size());
            break;
        }
        // A move that left the file under both numbers keeps its record,
        // so that the next run finishes it.
        keep_record = note_move_failed(c, from, to, slot, rc, move_err, twin);
        break;
    }
    const bool synced = !renumbering || end_renumbering(c, record, keep_record);
    note_left_behind(c);
    return failed || !synced ? 0 : 1;
}

int remove_held(Change& c, int number, const char* name, const NadPflegeMoves& progress);

} // namespace

int Nad_Pflege_Remove(int number, const char* name, const NadPflegeMoves& progress)
{
    return run_change([&](Change& c) {
        return with_annexes(c, [&](const NadHold&) { return remove_held(c, number, name, progress); });
    });
}

namespace {

// Nad_Pflege_Remove under the folder's hold.
int remove_held(Change& c, int number, const char* name, const NadPflegeMoves& progress)
{
    const std::string file = number > 0 ? annex_file(c, number) : user_file(number);
    const std::string kind = number > 0 ? not_a_file(file) : std::string();
    if (!kind.empty()) {
        note_not_a_file(c, file, kind);
        return 0;
    }
    // The file as it is before its name is read: it is removed only while it
    // is still so, not after another program saved into it.
    KovFolderEntry seen;
    const bool there = number > 0 && Kov_Entry_State(file.c_str(), &seen);
    const std::vector<int> numbers = indexed_numbers(c);
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    if (!there) {
        note_failure(c, file, std::string());
        c.failure.reason = "die Datei gibt es nicht";
        c.failure.text = "Die Datei „" + c.failure.file + "“ gibt es nicht; " + nothing_changed(c) + ".";
        return 0;
    }
    if (at == numbers.end()) { // a file the list does not take for an annex
        note_not_an_annex(c, file, 0);
        return 0;
    }
    const size_t removed = size_t(at - numbers.begin());
    // Told before the checks, which read every file that moves.
    const int moves = moves_of(numbers, removed);
    if (moves > 0 && progress) progress(0, moves);
    if (!annexes_to_change(c, numbers, removed)) return 0;
    if (name) {
        if (note_unread_number(c, number)) return 0;
        const std::string held = name_of_number(c, number);
        if (!Nad_Same_Name(held.c_str(), name)) {
            note_renumbered(c, number, held);
            return 0;
        }
    }
    return remove_annex(c, numbers, removed, seen, progress);
}

} // namespace
