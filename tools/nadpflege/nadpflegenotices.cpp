// What a change of the user's annex files tells: its failure, in the words
// of the file service where it wrote, and the notices of what it left.
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/nadpflegechange.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

namespace nadpflege_change {

void add_notice(Change& c, const std::string& sentence) { c.notice += (c.notice.empty() ? "" : " ") + sentence; }

std::string nothing_changed(const Change& c)
{
    return c.finished_move ? "sonst wurde nichts ge\xC3\xA4ndert" : "es wurde nichts ge\xC3\xA4ndert";
}

// What the file service made beside the user's annexes and could not
// remove, and what a removal left under a name of its own (another
// program's file that could not go back, an annex whose removal failed, or
// what an earlier run left so): named, so that a change is never reported as
// clean over it. What an earlier way of renumbering left beside the folder
// (a whole folder beside NADS) is named too, on every run: it may hold the
// only copy of a user's file, and is never removed.
void note_left(Change& c, const std::vector<std::string>& files)
{
    for (const std::string& left : files) {
        c.left_behind = true;
        add_notice(c, "\xE2\x80\x9E" + Oli_Absolute_Path(left) +
                          "\xE2\x80\x9C hat NAD-Pflege angelegt und konnte es nicht wieder entfernen: es steht noch "
                          "neben den Anwendungsdokumenten und kann gel\xC3\xB6scht werden.");
    }
}

namespace {

// Names what the file service left under a name of its own (see note_left);
// what an earlier run of NAD-Pflege left of a renumbering, where the change
// holds the folder alone, is removed instead (drop_own_left_over).
void note_kept(Change& c, bool exclusive)
{
    note_left(c, Kov_Replace_Take_Left_Behind());
    for (const KovKept& kept : Kov_Left_Over_Take()) {
        if (drop_own_left_over(c, kept, exclusive)) continue;
        // What an earlier run left is named; only what this change left
        // makes it unclean.
        if (!kept.found) c.left_behind = true;
        if (std::find(c.named_kept.begin(), c.named_kept.end(), kept.path) != c.named_kept.end()) continue;
        c.named_kept.push_back(kept.path);
        add_notice(c, Kov_Kept_Text(kept));
    }
}

} // namespace

void note_left_behind(Change& c) { note_kept(c, false); }

// note_left_behind; whether this change left anything.
bool note_left_behind_now(Change& c)
{
    const bool before = c.left_behind;
    c.left_behind = false;
    note_left_behind(c);
    const bool now = c.left_behind;
    c.left_behind = before || now;
    return now;
}

// What stands in and beside the user's folder from earlier runs, named as
// a change begins (see note_left_behind).
void note_earlier_runs(Change& c, bool exclusive)
{
    const std::string folder = annex_folder();
    Kov_Left_Over_Note_Folder(folder.c_str());
    for (const std::string& left : Kov_Left_Over_Folders(folder.c_str())) {
        add_notice(c, "Der Ordner \xE2\x80\x9E" + Oli_Absolute_Path(left) +
                          "\xE2\x80\x9C hat ein fr\xC3\xBCheres Umnummerieren neben den Anwendungsdokumenten "
                          "zur\xC3\xBC"
                          "ckgelassen; er wurde nicht gel\xC3\xB6scht, da er Dateien des Benutzers "
                          "enthalten kann.");
    }
    note_kept(c, exclusive);
}

void note_beside_links(Change& c, const NadIndex& index)
{
    for (const NadIndexEntry& e : index.entries) {
        // A replacement through a link works beside the file it names.
        struct stat st;
        if (::lstat(e.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
        char* named = ::realpath(e.path.c_str(), nullptr);
        if (!named) continue;
        const std::string target = named;
        std::free(named);
        Kov_Note_Left_Over_Beside(target, {});
    }
    note_left_behind(c);
}

// The change was made, but the disk reported a failure (errno err) when the
// folder was synced: it may not be on the disk. Named with the disk's error,
// as a window names it.
void note_not_synced(Change& c, const std::string& folder, int err)
{
    c.notice += std::string(c.notice.empty() ? "" : " ") + "Die Anwendungsdokumente im Ordner \xE2\x80\x9E" +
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
void note_failure(Change& c, const std::string& file, const std::string& text)
{
    c.failure.file = file.empty() ? std::string() : Oli_Absolute_Path(Kov_Path(file.c_str()));
    c.failure.text = text;
    c.failure.reason = reason_of(text);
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
void note_not_a_file(Change& c, const std::string& name, const std::string& kind)
{
    c.failure.file = Oli_Absolute_Path(Kov_Path(name.c_str()));
    c.failure.reason = "keine gewöhnliche Datei, sondern " + kind;
    c.failure.text =
        "Unter dem Namen „" + c.failure.file + "“ steht " + c.failure.reason + "; " + nothing_changed(c) + ".";
}

// A file under an annex's number that is no annex file would be removed
// (slot 0) or take another number: nothing was changed.
void note_not_an_annex(Change& c, const std::string& file, int slot)
{
    c.failure.file = Oli_Absolute_Path(Kov_Path(file.c_str()));
    c.failure.reason = std::string("sie ist kein Anwendungsdokument (sie beginnt nicht mit \xE2\x80\x9E"
                                   "NAD/Version\xE2\x80\x9C und einer Nummer) und wird nicht ") +
                       (slot > 0 ? "umnummeriert" : "entfernt");
    c.failure.text =
        "Die Datei \xE2\x80\x9E" + c.failure.file +
        "\xE2\x80\x9C ist kein Anwendungsdokument (sie beginnt nicht mit \xE2\x80\x9E"
        "NAD/Version\xE2\x80\x9C und einer Nummer) und " +
        (slot > 0 ? "bek\xC3\xA4me die Nummer " + std::to_string(slot) : std::string("w\xC3\xBCrde entfernt")) + "; " +
        nothing_changed(c) + ".";
}

// A file under an annex's number that is not read (larger than an annex
// can be, or refused by the system): it is neither removed nor renumbered.
// Nothing was changed.
void note_not_read(Change& c, const std::string& file, int err)
{
    c.failure.file = Oli_Absolute_Path(Kov_Path(file.c_str()));
    c.failure.reason =
        err == EFBIG ? Kov_Too_Large_Reason(file.c_str(), NAD_FILE_MAX) : Kov_Unreadable_Reason(file.c_str(), err);
    c.failure.text = "Die Datei \xE2\x80\x9E" + c.failure.file +
                     "\xE2\x80\x9C kann nicht gelesen werden: " + c.failure.reason + "; " + nothing_changed(c) + ".";
}

void note_index_unread(Change& c, const NadIndex& index)
{
    c.failure.file = Oli_Absolute_Path(index.folder);
    c.failure.folder = true;
    c.failure.reason = index.unlisted() && index.list_error != 0 ? Kov_System_Error_Text(index.list_error)
                                                                 : std::string("der Ordner wurde nicht gelesen");
    std::string told = index.busy_text();
    if (!told.empty() && told.back() == '.') told.pop_back();
    c.failure.text = told + "; " + nothing_changed(c) + ".";
}

// The annexes after a removed one could not be renumbered (reason): the
// annexes are the old ones.
void note_renumbering_failure(Change& c, const std::string& folder, const std::string& reason)
{
    c.failure.file = Oli_Absolute_Path(folder);
    c.failure.folder = true;
    c.failure.reason = reason;
    c.failure.text = "Die Anwendungsdokumente im Ordner „" + c.failure.file +
                     "“ konnten nicht neu nummeriert werden: " + reason + ". Sie sind alle unverändert.";
}

// Another run kept the user's annexes locked, or the user stopped waiting
// for it (the wait box's "Abbrechen"): nothing was changed.
void note_busy(Change& c, const KovFolderLock& lock)
{
    const char* dram = KOVGetEnv("DRAM");
    c.failure.file = Oli_Absolute_Path(Kov_Path(dram ? dram : ""));
    c.failure.folder = true;
    if (lock.failed()) {
        // The lock itself failed: the disk's error, never another program's
        // hold, and no other lock was taken in its place.
        c.failure.reason = lock.error() != 0 ? Kov_System_Error_Text(lock.error())
                                             : std::string("der Ordner l\xC3\xA4sst sich nicht sperren");
        c.failure.text = lock.failure_text() + " Es wurde nichts ge\xC3\xA4ndert.";
        return;
    }
    if (lock.stopped()) {
        c.failure.reason = "das Warten auf das andere Programm, das gerade die Anwendungsdokumente \xC3\xA4ndert, "
                           "wurde abgebrochen";
        c.failure.text = "Im Ordner \xE2\x80\x9E" + c.failure.file +
                         "\xE2\x80\x9C \xC3\xA4ndert gerade ein anderes Programm die Anwendungsdokumente; das "
                         "Warten darauf wurde abgebrochen, es wurde nichts ge\xC3\xA4ndert.";
        return;
    }
    c.failure.reason = "ein anderes Programm \xC3\xA4ndert gerade die Anwendungsdokumente und gibt sie nicht frei";
    c.failure.text = "Im Ordner \xE2\x80\x9E" + c.failure.file +
                     "\xE2\x80\x9C \xC3\xA4ndert gerade ein anderes Programm die Anwendungsdokumente und gibt sie "
                     "nicht frei; es wurde nichts ge\xC3\xA4ndert.";
}

// The annex's file changed since NAD-Pflege read it (another program saved
// into it or put another file in its place): it is not removed.
void note_changed(Change& c, const std::string& file, bool left)
{
    note_failure(c, file, std::string());
    c.failure.reason = "die Datei wurde ge\xC3\xA4ndert, seit NAD-Pflege sie gelesen hat";
    c.failure.text = "Die Datei \xE2\x80\x9E" + c.failure.file +
                     "\xE2\x80\x9C wird nicht entfernt: " + c.failure.reason +
                     " (ein anderes Programm hat sie gespeichert)" + (left ? "." : "; " + nothing_changed(c) + ".");
}

// The file number names its annex so that stored from a record it would be
// renamed (Nad_Record_Keeps_Name). Nothing is changed.
void note_name_not_kept(Change& c, int number, const std::string& held)
{
    note_failure(c, user_file(number), std::string());
    c.failure.reason = Nad_Pflege_Unstorable_Name(held.c_str());
    c.failure.text = "Die Datei „" + c.failure.file + "“ wird nicht geändert: " + c.failure.reason +
                     ". Mit „Neu“ lässt sich eine Kopie unter einem kürzeren Namen anlegen.";
}

void note_renumbered(Change& c, int number, const std::string& held)
{
    note_failure(c, user_file(number), std::string());
    c.failure.reason = held.empty() ? std::string("die Datei gibt es nicht mehr")
                                    : "die Datei h\xC3\xA4lt inzwischen das Anwendungsdokument \xE2\x80\x9E" +
                                          Kov_Cp_To_Utf8(KOV_CP850, held) + "\xE2\x80\x9C";
    c.failure.text = "Die Datei \xE2\x80\x9E" + c.failure.file +
                     "\xE2\x80\x9C wird nicht ge\xC3\xA4ndert: " + c.failure.reason +
                     " (ein anderes Programm hat die Anwendungsdokumente umnummeriert).";
}

// The name of a new annex is refused as the annexes are under the lock:
// another run gave its new annex that name meanwhile. Nothing was written.
void note_name_refused(Change& c, const char* name, int why)
{
    c.failure = NadPflegeFailure();
    const std::string quoted = "\xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, name) + "\xE2\x80\x9C";
    if (why == NAD_PFLEGE_NAME_TAKEN) {
        c.failure.reason = "den Namen " + quoted + " hat inzwischen ein anderes Anwendungsdokument";
        c.failure.text =
            "Den Namen " + quoted + " hat inzwischen ein anderes Anwendungsdokument; es wurde nichts angelegt.";
        return;
    }
    c.failure.reason = Nad_Pflege_Name_Reason(why);
    c.failure.text = "Der Name " + quoted + " kann kein Anwendungsdokument benennen: " + c.failure.reason +
                     "; es wurde nichts angelegt.";
}

} // namespace nadpflege_change
