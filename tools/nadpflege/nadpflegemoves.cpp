// The record of a renumbering's moves: written and synced beside the
// annexes before the first move, removed after the last one, and at the
// start of every change (under the folder's exclusive lock, so that no
// other run is writing one) taken for what it is, a dead run's record: the
// move it names is finished where its lines match the files, and the record
// is kept and named where they do not or where it cannot be read.
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/nadpflegechange.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "nad/nadindex.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovleftover.h"
#include "platform/kovnumread.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

namespace nadpflege_change {

namespace {

// Only what this record names was made so by NAD-Pflege: a second name the
// user gave an annex's file (a hard link) is his, and stays.
const char kMovesRecord[] = "Umnummerieren.NAD-Pflege";
const char kMovesHead[] = "NAD-Pflege: Umnummerieren";
// A record holds a few lines per move; anything larger is none of ours.
const size_t kMovesRecordMax = size_t(1) << 20;

// A path between German quotation marks.
std::string quoted(const std::string& path) { return "\xE2\x80\x9E" + Oli_Absolute_Path(path) + "\xE2\x80\x9C"; }

std::string moves_record() { return annex_folder() + "/" + kMovesRecord; }

std::string head_line() { return std::string(kMovesHead) + "\n"; }

// A device or an inode of a record as it writes them, unsigned 64-bit
// (0 to 2^64 - 1, digits only): an inode of 2^63 or more (a share's, a
// file system's of 64-bit inodes) reads as written. The project's one reader
// of whole numbers (platform/kovnumread.h) goes to LONG_MAX; a longer field
// is read by it in two parts, the last 18 digits and the ones before them.
bool read_unsigned(const std::string& field, unsigned long long* value)
{
    if (field.empty() || field.size() > 20 || field.find_first_not_of("0123456789") != std::string::npos) return false;
    const size_t low_digits = field.size() < 18 ? field.size() : 18;
    const unsigned long long scale = 1000000000000000000ULL; // 10^18
    long high = 0, low = 0;
    const std::string head = field.substr(0, field.size() - low_digits);
    const std::string tail = field.substr(field.size() - low_digits);
    if (!head.empty() && Kov_Read_Whole_In(head.c_str(), 0, 99, &high) != KOV_NUMBER_OK) return false;
    if (Kov_Read_Whole_In(tail.c_str(), 0, long(scale - 1), &low) != KOV_NUMBER_OK) return false;
    if ((unsigned long long)high > (ULLONG_MAX - (unsigned long long)low) / scale) return false;
    *value = (unsigned long long)high * scale + (unsigned long long)low;
    return true;
}

// A line "<from> <to> <device> <inode>" of a record, each a whole number and
// nothing else: the numbers from 1, the device and the inode as written.
bool read_move(const std::string& line, Move* m)
{
    std::string fields[4];
    size_t at = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t end = i < 3 ? line.find(' ', at) : line.size();
        if (end == std::string::npos) return false;
        fields[i] = line.substr(at, end - at);
        at = end + 1;
    }
    return Kov_Read_Whole_In(fields[0].c_str(), 1, LONG_MAX, &m->from) == KOV_NUMBER_OK &&
           Kov_Read_Whole_In(fields[1].c_str(), 1, LONG_MAX, &m->to) == KOV_NUMBER_OK &&
           read_unsigned(fields[2], &m->dev) && read_unsigned(fields[3], &m->ino);
}

// Whether bytes are the beginning of a record as NAD-Pflege writes one (the
// whole record too): what a write of it broken off leaves.
bool record_beginning(const std::string& bytes)
{
    const std::string head = head_line();
    if (bytes.size() <= head.size()) return head.compare(0, bytes.size(), bytes) == 0;
    if (bytes.compare(0, head.size(), head) != 0) return false;
    return bytes.find_first_not_of("0123456789 \n", head.size()) == std::string::npos;
}

enum RecordKind {
    RECORD_NONE,       // nothing stands under the name
    RECORD_OURS,       // a record whose every line reads
    RECORD_DAMAGED,    // begins as a record does, but is cut, empty or names no move
    RECORD_UNREADABLE, // a regular file the disk does not let be read
    RECORD_USERS       // anything else: a folder, a link, a FIFO, another program's text
};

// What stands under the record's name, judged by what it is and holds.
struct Record {
    RecordKind kind = RECORD_NONE;
    KovFolderEntry entry;    // as it stood when read
    std::vector<Move> moves; // the lines that read, up to the first that does not
    std::string why;         // DAMAGED, UNREADABLE: why it cannot be read; USERS: what it is
};

Record read_record()
{
    Record r;
    const std::string path = moves_record();
    if (!Kov_Entry_State(path.c_str(), &r.entry)) return r;
    if (S_ISLNK(r.entry.mode) || !S_ISREG(r.entry.mode)) {
        r.kind = RECORD_USERS;
        r.why = S_ISLNK(r.entry.mode) ? std::string("eine Verkn\xC3\xBCpfung") : Kov_Not_Regular_Kind(path.c_str());
        if (r.why.empty()) r.why = "keine gew\xC3\xB6hnliche Datei";
        return r;
    }
    std::string bytes;
    const std::string failed = Kov_Read_File_Within(path.c_str(), kMovesRecordMax, &bytes);
    if (!failed.empty() && r.entry.size <= kMovesRecordMax) {
        r.kind = RECORD_UNREADABLE;
        r.why = failed;
        return r;
    }
    const std::string head = head_line();
    if (!failed.empty() || (bytes.compare(0, head.size(), head) != 0 && !record_beginning(bytes))) {
        r.kind = RECORD_USERS;
        r.why = "eine Datei, die NAD-Pflege nicht geschrieben hat";
        return r;
    }
    r.kind = RECORD_DAMAGED;
    if (bytes.empty()) {
        r.why = "er ist leer";
        return r;
    }
    if (bytes.size() < head.size()) {
        r.why = "er bricht in seiner ersten Zeile ab";
        return r;
    }
    for (size_t at = head.size(), line = 2; at < bytes.size(); ++line) {
        const size_t end = bytes.find('\n', at);
        Move m;
        if (end == std::string::npos || !read_move(bytes.substr(at, end - at), &m)) {
            r.why = end == std::string::npos ? "er bricht in Zeile " + std::to_string(line) + " ab"
                                             : "Zeile " + std::to_string(line) +
                                                   " ist besch\xC3\xA4"
                                                   "digt";
            return r;
        }
        r.moves.push_back(m);
        at = end + 1;
    }
    if (r.moves.empty()) {
        r.why = "er nennt keine Verschiebung";
        return r;
    }
    r.kind = RECORD_OURS;
    return r;
}

// The moves of a record in words: "Nr. 2 auf 1, Nr. 4 bis 9 auf 3 bis 8"
// (a run of moves by one place each as one).
std::string moves_in_words(const std::vector<Move>& moves)
{
    std::string words;
    for (size_t i = 0; i < moves.size();) {
        size_t j = i;
        while (j + 1 < moves.size() && moves[j + 1].from == moves[j].from + 1 && moves[j + 1].to == moves[j].to + 1)
            ++j;
        words += std::string(words.empty() ? "Nr. " : ", Nr. ") + std::to_string(moves[i].from) +
                 (j > i ? " bis " + std::to_string(moves[j].from) : std::string()) + " auf " +
                 std::to_string(moves[i].to) + (j > i ? " bis " + std::to_string(moves[j].to) : std::string());
        i = j + 1;
    }
    return words;
}

// What the user may do about a record NAD-Pflege keeps.
std::string what_to_do()
{
    return "Ein Anwendungsdokument kann danach unter zwei Nummern stehen (dieselbe Datei, oder eine Kopie davon "
           "unter der h\xC3\xB6heren Nummer): die Datei unter der h\xC3\xB6heren Nummer kann dann gel\xC3\xB6scht "
           "werden. Der Bericht kann gel\xC3\xB6scht werden, sobald jedes Anwendungsdokument nur unter einer Nummer "
           "steht; solange er dort steht, nummeriert NAD-Pflege nicht um.";
}

// Names what stands under the record's name and is kept: a record whose
// lines do not match the files (a folder copied, or on another disk), one
// that cannot be read, or something of the user's.
void name_kept(Change& c, const Record& r)
{
    const std::string name = quoted(r.entry.name);
    const std::string listed =
        r.moves.empty() ? std::string() : " Er nennt die Verschiebungen " + moves_in_words(r.moves) + ".";
    switch (r.kind) {
        case RECORD_OURS:
            add_notice(c,
                       name +
                           " ist der Bericht eines abgebrochenen Umnummerierens, doch er passt nicht zu den Dateien im "
                           "Ordner (etwa weil der Ordner kopiert wurde oder auf einem anderen Datentr\xC3\xA4ger "
                           "liegt): NAD-Pflege beendet es nicht und l\xC3\xA4sst den Bericht stehen." +
                           listed + " " + what_to_do());
            return;
        case RECORD_DAMAGED:
        case RECORD_UNREADABLE:
            add_notice(c, name +
                              " ist der Bericht eines abgebrochenen Umnummerierens, der nicht gelesen werden kann (" +
                              r.why + "): NAD-Pflege beendet es nicht und l\xC3\xA4sst den Bericht stehen." + listed +
                              " " + what_to_do());
            return;
        case RECORD_USERS:
            add_notice(c, "Unter dem Namen " + name +
                              ", den NAD-Pflege f\xC3\xBCr den Bericht eines Umnummerierens braucht, steht " + r.why +
                              " und kein solcher Bericht: NAD-Pflege l\xC3\xA4sst es, wie es ist, und nummeriert nicht "
                              "um, solange dort etwas steht (umbenannt oder verschoben gibt es den Namen frei).");
            return;
        default: return;
    }
}

// Names a record of moves found where the folder takes no lock: another
// run may be making its moves right now, so nothing is finished and the
// record stays.
void name_unguarded(Change& c, const Record& r)
{
    add_notice(c, "Im Ordner steht der Bericht " + quoted(r.entry.name) +
                      " eines Umnummerierens; er nennt die Verschiebungen " + moves_in_words(r.moves) +
                      ". Der Ordner nimmt keine Sperre an, so kann NAD-Pflege nicht erkennen, ob ein anderer Lauf "
                      "gerade umnummeriert oder ein abgebrochener den Bericht zur\xC3\xBC"
                      "ckgelassen hat: es beendet nichts und l\xC3\xA4sst den Bericht stehen. " +
                      what_to_do());
}

// Names a dead run's record whose moves are all made but whose folder the
// disk does not confirm (err): it stays, and the next run tries again.
void name_not_synced(Change& c, const Record& r, int err)
{
    add_notice(c, quoted(r.entry.name) +
                      " ist der Bericht eines Umnummerierens, dessen Verschiebungen alle gemacht sind; der "
                      "Datentr\xC3\xA4ger meldet beim Sichern des Ordners einen Fehler (" +
                      Kov_System_Error_Text(err != 0 ? err : EIO) +
                      "), darum bleibt der Bericht stehen, bis ein sp\xC3\xA4terer Lauf der NAD-Pflege den Ordner "
                      "sichern kann.");
}

// The file of number n as it stands in the folder now (not through a link);
// false where the index holds none or nothing stands there.
bool file_of(const NadIndex& index, long n, KovFolderEntry* state)
{
    const NadIndexEntry* e = n <= INT_MAX ? index.of_number(int(n)) : nullptr;
    return e && Kov_Entry_State(e->path.c_str(), state);
}

bool is_file(const KovFolderEntry& e, const Move& m) { return e.dev == m.dev && e.ino == m.ino; }

// Whether the record's lines match the files as a run killed during its
// moves leaves them, the moves made in the record's order: every move up to
// the last one that reached its number (`last`) stands at its new number,
// every later one at its old number, each file by its device and inode. The
// last one may stand under both numbers (a share's second name made, the
// first not yet removed): *half then its old number's file.
bool record_matches(const NadIndex& index, const std::vector<Move>& moves, KovFolderEntry* half)
{
    std::vector<bool> at_from(moves.size()), at_to(moves.size());
    long last = -1;
    for (size_t i = 0; i < moves.size(); ++i) {
        KovFolderEntry e;
        at_from[i] = file_of(index, moves[i].from, &e) && is_file(e, moves[i]);
        at_to[i] = file_of(index, moves[i].to, &e) && is_file(e, moves[i]);
        if (at_to[i]) last = long(i);
    }
    for (size_t i = 0; i < moves.size(); ++i)
        if (long(i) < last ? !at_to[i] : long(i) > last && !at_from[i]) return false;
    *half = KovFolderEntry();
    if (last >= 0 && at_from[size_t(last)]) (void)file_of(index, moves[size_t(last)].from, half);
    return true;
}

} // namespace

std::string record_standing()
{
    const Record r = read_record();
    if (r.kind == RECORD_NONE) return std::string();
    const std::string name = quoted(r.entry.name);
    return r.kind == RECORD_USERS ? "unter dem Namen " + name +
                                        ", den NAD-Pflege f\xC3\xBCr den Bericht des "
                                        "Umnummerierens braucht, steht " +
                                        r.why
                                  : "dort steht noch der Bericht " + name +
                                        " eines fr\xC3\xBCheren Umnummerierens, den NAD-Pflege nicht beenden kann";
}

bool write_moves_record(Change& c, const std::vector<Move>& moves, KovFolderEntry* entry)
{
    std::string text = head_line();
    for (const Move& m : moves)
        text += std::to_string(m.from) + " " + std::to_string(m.to) + " " + std::to_string(m.dev) + " " +
                std::to_string(m.ino) + "\n";
    const std::string path = moves_record();
    int write_err = 0;
    errno = 0;
    const int rc = Kov_Create_File(path.c_str(), [&text, &write_err](FILE* f) {
        errno = 0;
        const bool all = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        write_err = Kov_Stream_Write_Error(f);
        return all && write_err == 0;
    });
    const int err = write_err != 0 ? write_err : errno;
    if (rc == KOV_REPLACE_OK && Kov_Entry_State(path.c_str(), entry)) return true;
    if (rc == KOV_REPLACE_NOT_SYNCED) {
        // The record stands, but the disk did not confirm its name: a kill
        // or a power cut from now on could leave moves it does not name.
        // Nothing moves, and the record goes again.
        KovFolderEntry written;
        if (Kov_Entry_State(path.c_str(), &written)) remove_moves_record(c, written);
        (void)note_left_behind_now(c);
        note_renumbering_failure(c, annex_folder(),
                                 "der Datentr\xC3\xA4ger meldet beim Sichern des Berichts " + quoted(path) +
                                     " einen Fehler (" + Kov_System_Error_Text(err != 0 ? err : EIO) + ")");
        return false;
    }
    (void)note_left_behind_now(c);
    const std::string standing = rc == KOV_REPLACE_EXISTS ? record_standing() : std::string();
    note_renumbering_failure(c, annex_folder(),
                             !standing.empty() ? standing
                                               : "die Datei " + quoted(path) + " konnte nicht geschrieben werden: " +
                                                     reason_of(Kov_Write_Failure_Text(path.c_str(), rc, err)));
    return false;
}

void remove_moves_record(Change& c, const KovFolderEntry& entry)
{
    const int rc = Kov_Remove_Entry(entry.name.c_str(), &entry);
    if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED && rc != KOV_REPLACE_NO_NAME) note_left(c, {entry.name});
}

bool finish_moves(Change& c, const NadIndex& index)
{
    const Record record = read_record();
    if (record.kind == RECORD_NONE) return false;
    // Where the folder takes no lock, the record may be a live run's, whose
    // moves are under way: it is named and left, never finished.
    if (record.kind == RECORD_OURS && !c.exclusive) {
        name_unguarded(c, record);
        return false;
    }
    KovFolderEntry higher;
    if (record.kind != RECORD_OURS || !record_matches(index, record.moves, &higher)) {
        name_kept(c, record);
        return false;
    }
    if (higher.name.empty()) { // nothing left half done
        // Every move it names is made; the record goes once the folder
        // holds them on the disk (the dead run's last sync may have failed).
        errno = 0;
        if (Kov_Sync_Folder_Of(record.entry.name.c_str()) != KOV_REPLACE_OK) {
            name_not_synced(c, record, errno);
            return false;
        }
        remove_moves_record(c, record.entry);
        return false;
    }
    // The move left half done: its file under both numbers. The higher name
    // goes, while it is still that file; the lower number keeps the annex.
    const Move* half = nullptr;
    for (const Move& m : record.moves)
        if (is_file(higher, m)) half = &m;
    const NadIndexEntry* lower = index.of_number(int(half->to));
    errno = 0;
    const int rc = Kov_Remove_File(higher.name.c_str(), &higher);
    const int err = errno;
    const std::string second = quoted(higher.name) + " ";
    const std::string of = " Name von " + quoted(lower->path) +
                           ", den ein unterbrochenes Umnummerieren zur\xC3\xBC"
                           "ckgelassen hat; er ";
    if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) {
        // The record stays, so that the next run finishes the move.
        add_notice(c, second + "ist ein zweiter" + of + "konnte nicht entfernt werden (" +
                          (rc == KOV_REPLACE_EXISTS ? std::string(Kov_Replace_Text(rc))
                                                    : Kov_System_Error_Text(err != 0 ? err : EIO)) +
                          ").");
        return false;
    }
    c.finished_move = true;
    add_notice(c, second + "war ein zweiter" + of + "wurde entfernt, das Anwendungsdokument " + "\xE2\x80\x9E" +
                      Kov_Cp_To_Utf8(KOV_CP850, lower->name) + "\xE2\x80\x9C" + " hat die Nummer " +
                      std::to_string(lower->number) + ".");
    remove_moves_record(c, record.entry);
    return true;
}

namespace {

// What the record's own temporary or aside name holds, where kept is one of
// them: the record's temporary file (or it under the private name of its
// removal, which a kill stopped), or the record itself under the private
// name of its removal. What a run removes the record for (its moves made and
// on the disk, or none made) holds when it is set aside, so neither is ever
// needed again. Removed with a word where it holds the beginning of a record
// as NAD-Pflege writes one (named as NAD-Pflege's, and left, unless remove),
// and true; false for anything else.
bool drop_record_left_over(Change& c, const KovKept& kept, bool remove)
{
    std::string of_temp;
    const std::string from = kept.displaced_from.substr(kept.displaced_from.rfind('/') + 1);
    const bool in_folder = Kov_Folder_Of(kept.displaced_from) == annex_folder();
    const bool aside_of_temp =
        !kept.temp && Kov_Own_Name(from.c_str(), KOV_TEMP_MARKER, &of_temp) && of_temp == kMovesRecord && in_folder;
    const bool aside_of_record = !kept.temp && kept.displaced_from == moves_record();
    const bool temp = kept.temp && kept.displaced_from == moves_record();
    if (!(aside_of_temp || aside_of_record || temp)) return false;
    KovFolderEntry entry;
    std::string bytes;
    if (!Kov_Entry_State(kept.path.c_str(), &entry) || !S_ISREG(entry.mode) ||
        !Kov_Read_File_Within(kept.path.c_str(), kMovesRecordMax, &bytes).empty() || !record_beginning(bytes))
        return false;
    if (!remove) {
        add_notice(c, quoted(kept.path) +
                          " hat ein Lauf der NAD-Pflege, der abgebrochen wurde oder eben noch umnummeriert, beim "
                          "Schreiben oder Entfernen des Berichts eines Umnummerierens angelegt; es wurde nicht "
                          "entfernt, da der Ordner keine Sperre annimmt.");
        return true;
    }
    const int rc = Kov_Remove_Entry(kept.path.c_str(), &entry);
    if (rc == KOV_REPLACE_NO_NAME) return true;
    if (rc != KOV_REPLACE_OK) {
        note_left(c, {kept.path});
        return true;
    }
    add_notice(c, quoted(kept.path) + (aside_of_record
                                           ? " war der Bericht eines Umnummerierens, den ein abgebrochener Lauf der "
                                             "NAD-Pflege schon entfernte, als er abbrach; es wurde entfernt."
                                           : " hatte ein abgebrochener Lauf der NAD-Pflege beim Schreiben des Berichts "
                                             "eines Umnummerierens angelegt; es wurde entfernt."));
    return true;
}

// Where kept is the private name under which a move on a share removes a
// file's old name once its new one is made: the record of moves names that
// file (device and inode), and the file stands under the move's new number,
// one file with it. Removing it removes only a second name of an annex's
// file, which a kill left: done with a word (named as NAD-Pflege's, and
// left, unless remove), and true; false for anything else, which is named
// as what stands beside the annexes.
bool drop_move_aside(Change& c, const KovKept& kept, bool remove)
{
    if (kept.temp || Kov_Folder_Of(kept.displaced_from) != annex_folder()) return false;
    KovFolderEntry aside;
    if (!Kov_Entry_State(kept.path.c_str(), &aside)) return false;
    const Record record = read_record();
    if (record.kind != RECORD_OURS) return false;
    for (const Move& m : record.moves) {
        if (!is_file(aside, m)) continue;
        KovFolderEntry moved;
        const std::string to = Kov_Path(user_file(int(m.to)).c_str());
        if (m.to > INT_MAX || !Kov_Entry_State(to.c_str(), &moved) || !is_file(moved, m)) return false;
        if (!remove) {
            add_notice(c, quoted(kept.path) + " ist ein zweiter Name von " + quoted(to) +
                              ", den ein Umnummerieren der NAD-Pflege angelegt hat, das abgebrochen wurde oder eben "
                              "noch l\xC3\xA4uft; er wurde nicht entfernt, da der Ordner keine Sperre annimmt.");
            return true;
        }
        const int rc = Kov_Remove_Entry(kept.path.c_str(), &aside);
        if (rc == KOV_REPLACE_NO_NAME) return true;
        if (rc != KOV_REPLACE_OK) {
            note_left(c, {kept.path});
            return true;
        }
        add_notice(c, quoted(kept.path) + " war ein zweiter Name von " + quoted(to) +
                          ", den ein unterbrochenes Umnummerieren zur\xC3\xBC"
                          "ckgelassen hat; er wurde entfernt.");
        return true;
    }
    return false;
}

} // namespace

bool drop_own_left_over(Change& c, const KovKept& kept, bool exclusive)
{
    if (!kept.found) return false;
    return drop_record_left_over(c, kept, exclusive) || drop_move_aside(c, kept, exclusive);
}

} // namespace nadpflege_change
