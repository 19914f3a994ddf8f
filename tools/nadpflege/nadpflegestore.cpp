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
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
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

NadPflegeFailure g_failure;
// What a change that was made must still tell (see Nad_Pflege_Notice).
std::string g_notice;
bool g_left_behind = false;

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
std::unique_ptr<KovFolderLock> lock_annexes()
{
    const char* dram = KOVGetEnv("DRAM");
    std::vector<std::string> files;
    if (dram) files.push_back(std::string(dram) + "\\NADS");
    std::unique_ptr<KovFolderLock> lock(new KovFolderLock(files, g_lock_wait_ms));
    const std::string unguarded = lock->unguarded_to_tell();
    if (!unguarded.empty()) g_notice += (g_notice.empty() ? "" : " ") + unguarded;
    return lock;
}

// A change begins: nothing failed, nothing to tell, nothing left behind.
void begin_change()
{
    g_failure = NadPflegeFailure();
    g_notice.clear();
    g_left_behind = false;
    (void)Kov_Replace_Take_Left_Behind();
    (void)Kov_Replace_Take_Kept();
}

void add_notice(const std::string& sentence) { g_notice += (g_notice.empty() ? "" : " ") + sentence; }

// What the file service made beside the user's annexes and could not remove:
// named, so that a change is never reported as clean over it.
// What the file service kept because it is not NAD-Pflege's by its
// contents: an entry that came into the user's folder (or changed) while the
// annexes were numbered anew, now in the old folder beside it, which makes
// the change unclean; an entry that came into the new folder while it was
// filled, which stays with it beside the user's folder when the change fails
// or goes the share's way; an entry in a folder an earlier run left behind.
void note_left_behind()
{
    for (const std::string& left : Kov_Replace_Take_Left_Behind()) {
        g_left_behind = true;
        add_notice("\xE2\x80\x9E" + Oli_Absolute_Path(left) +
                   "\xE2\x80\x9C hat NAD-Pflege angelegt und konnte es nicht wieder entfernen: es steht noch "
                   "neben den Anwendungsdokumenten und kann gel\xC3\xB6scht werden.");
    }
    for (const KovKept& kept : Kov_Replace_Take_Kept()) {
        const std::string path = Oli_Absolute_Path(kept.path), folder = Oli_Absolute_Path(kept.folder);
        if (!kept.displaced_from.empty()) {
            g_left_behind = true;
            add_notice("\xE2\x80\x9E" + Oli_Absolute_Path(kept.displaced_from) +
                       "\xE2\x80\x9C wurde w\xC3\xA4hrend des Entfernens durch eine andere Datei ersetzt; diese "
                       "wurde nicht gel\xC3\xB6scht, konnte aber nicht unter ihren Namen zur\xC3\xBC"
                       "ck, weil inzwischen eine weitere Datei ihn tr\xC3\xA4gt, und steht nun als \xE2\x80\x9E" +
                       path + "\xE2\x80\x9C daneben.");
        } else if (kept.unfinished) {
            g_left_behind = true;
            add_notice("\xE2\x80\x9E" + path +
                       "\xE2\x80\x9C kam w\xC3\xA4hrend des Umnummerierens in den neuen Ordner \xE2\x80\x9E" + folder +
                       "\xE2\x80\x9C, den NAD-Pflege angelegt hatte, stammt aber nicht von NAD-Pflege: der "
                       "Ordner bleibt mit allem, was er enth\xC3\xA4lt, neben den Anwendungsdokumenten stehen und "
                       "wurde nicht gel\xC3\xB6scht.");
        } else if (kept.exchanged) {
            g_left_behind = true;
            add_notice("\xE2\x80\x9E" + path +
                       "\xE2\x80\x9C kam w\xC3\xA4hrend des Umnummerierens in den Ordner der "
                       "Anwendungsdokumente oder wurde dabei ge\xC3\xA4ndert; es ist nicht unter den neu "
                       "nummerierten Anwendungsdokumenten, sondern steht mit dem alten Ordner \xE2\x80\x9E" +
                       folder + "\xE2\x80\x9C daneben und wurde nicht gel\xC3\xB6scht.");
        } else {
            add_notice("\xE2\x80\x9E" + path + "\xE2\x80\x9C steht in \xE2\x80\x9E" + folder +
                       "\xE2\x80\x9C, einem Ordner, den eine abgebrochene \xC3\x84nderung von NAD-Pflege "
                       "hinterlassen hat, stammt aber nicht von NAD-Pflege oder ist j\xC3\xBCnger als ein Tag: "
                       "der Ordner bleibt mit allem, was er enth\xC3\xA4lt, stehen.");
        }
    }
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
// can be, or refused by the system): it is neither removed nor moved into
// the folder written anew. Nothing was changed.
void note_not_read(const std::string& file, int err)
{
    g_failure.file = Oli_Absolute_Path(Kov_Path(file.c_str()));
    g_failure.reason =
        err == EFBIG ? Kov_Too_Large_Reason(file.c_str(), NAD_FILE_MAX) : Kov_Unreadable_Reason(file.c_str(), err);
    g_failure.text = "Die Datei \xE2\x80\x9E" + g_failure.file +
                     "\xE2\x80\x9C kann nicht gelesen werden: " + g_failure.reason +
                     "; es wurde nichts ge\xC3\xA4ndert.";
}

// The user's folder could not be written anew: the annexes are the old ones.
void note_folder_failure(const std::string& folder, const std::string& reason)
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
// 850, as the list reads it); "" when there is none. Builds the list anew.
std::string name_of_number(int number)
{
    Nad_Build_List();
    for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i)
        if (NadList.user_number[i] == number) return NadList.names[i] ? NadList.names[i] : "";
    return std::string();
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

// One entry of the user's folder as the folder written anew holds it.
struct Carried {
    std::string from;  // the entry in the folder now
    std::string entry; // its name there
    std::string name;  // its name in the new folder
    bool drop = false; // the annex removed: left out of the new folder
};

mode_t mode_of(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// How entry `name` of the folder is carried into the new one: the annex of
// index `removed` in numbers is left out, the later ones take the numbers
// from it on, each with the permissions of its own file, as on a share where
// the file moves by a rename: a write-protected or private annex stays so
// (the permissions of the number it takes would open it). False, the reason
// noted, for what cannot be carried (something else than a file or a link)
// and for a write-protected file whose number another annex would take.
bool plan_entry(const std::string& folder, const std::string& name, const std::vector<int>& numbers, size_t removed,
                const std::map<std::string, size_t>& annex_at, std::vector<Carried>* plan)
{
    Carried c;
    c.from = folder + "/" + name;
    c.entry = name;
    c.name = name;
    const auto annex = annex_at.find(name);
    if (annex != annex_at.end() && annex->second == removed) {
        c.drop = true;
        plan->push_back(c);
        return true;
    }
    // A file, or a link to one (or to nothing), is carried; a link is made anew.
    struct stat st, named;
    if (::lstat(c.from.c_str(), &st) != 0) return true; // gone meanwhile
    const bool file =
        S_ISLNK(st.st_mode) ? ::stat(c.from.c_str(), &named) != 0 || S_ISREG(named.st_mode) : S_ISREG(st.st_mode);
    if (!file) {
        note_not_a_file(c.from, Kov_Not_Regular_Kind(c.from.c_str()));
        return false;
    }
    if (annex != annex_at.end() && annex->second > removed) {
        const int slot = numbers[removed] + int(annex->second - removed) - 1;
        c.name = std::to_string(slot) + ".NAD";
        if (std::binary_search(numbers.begin(), numbers.end(), slot)) {
            const std::string replaced = Kov_Path(user_file(slot).c_str());
            if ((mode_of(replaced) & 0222) == 0) {
                note_failure(replaced, Kov_Write_Failure_Text(replaced.c_str(), KOV_REPLACE_READ_ONLY, 0));
                g_failure.text += " Es wurde nichts geändert.";
                return false;
            }
        }
    }
    plan->push_back(c);
    return true;
}

// Every removal of an annex passes here before anything changes, in one step
// or with the later annexes moving down: the file it removes and each one it
// moves must be an annex file that NAD-Pflege reads (a text saved as "3.NAD"
// is the user's, not an annex to remove or renumber) and no larger than an
// annex can be (refused at once, by its size, before a byte is read). False
// with the file named and why.
bool annexes_to_change(const std::vector<int>& numbers, size_t removed)
{
    const bool renumbering = removed + 1 < numbers.size();
    for (size_t i = renumbering ? 0 : removed; i < numbers.size(); ++i) {
        const std::string file = user_file(numbers[i]);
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
        if (annex == 0 && i >= removed) {
            note_not_an_annex(file, i == removed ? 0 : numbers[removed] + int(i - removed) - 1);
            return false;
        }
    }
    return true;
}

// Every entry of the folder as the new folder holds it (see plan_entry).
bool plan_renumbering(const std::string& folder, const std::vector<int>& numbers, size_t removed,
                      std::vector<Carried>* plan)
{
    // The file of each annex by its name in the folder (its case as found).
    std::map<std::string, size_t> annex_at;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::string path = Kov_Path(user_file(numbers[i]).c_str());
        annex_at[path.substr(path.rfind('/') + 1)] = i;
    }
    DIR* d = ::opendir(folder.c_str());
    if (!d) {
        note_folder_failure(folder, Kov_System_Error_Text(errno));
        return false;
    }
    std::vector<std::string> names;
    while (const struct dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end()); // the same steps in the same order each time
    for (const std::string& name : names)
        if (!plan_entry(folder, name, numbers, removed, annex_at, plan)) return false;
    return true;
}

// On a file system that cannot exchange two folders (a network share): the
// annex's file goes in one step (from then on the annexes are the new ones),
// then each later file moves down into the free number before it, one step
// each, never over another file. A failed removal changes nothing; a file
// that cannot move keeps its number, and so do the ones after it (a gap,
// which the list reads past): no annex is lost or there twice, and the user
// is told. 1 when the annex is gone; 0 with the failure noted.
int renumber_in_place(const std::string& folder, const std::vector<int>& numbers, size_t removed,
                      const KovFolderEntry& seen)
{
    errno = 0;
    int rc = Kov_Remove_File(user_file(numbers[removed]).c_str(), &seen);
    if (rc == KOV_REPLACE_EXISTS) {
        note_changed(user_file(numbers[removed]));
        return 0;
    }
    if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) {
        note_folder_failure(folder, Kov_System_Error_Text(errno != 0 ? errno : EIO));
        return 0;
    }
    if (rc == KOV_REPLACE_NOT_SYNCED) note_not_synced(folder, errno);
    for (size_t i = removed + 1; i < numbers.size(); ++i) {
        const int slot = numbers[removed] + int(i - removed) - 1;
        if (numbers[i] == slot) continue;
        const std::string from = user_file(numbers[i]);
        errno = 0;
        rc = Kov_Rename_File(from.c_str(), user_file(slot).c_str());
        if (rc == KOV_REPLACE_NOT_SYNCED && g_notice.empty()) note_not_synced(folder, errno);
        if (rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED) continue;
        const std::string reason =
            rc == KOV_REPLACE_EXISTS ? Kov_Replace_Text(rc) : Kov_System_Error_Text(errno != 0 ? errno : EIO);
        g_notice += std::string(g_notice.empty() ? "" : " ") +
                    "Das Anwendungsdokument ist entfernt, doch die Datei \xE2\x80\x9E" +
                    Oli_Absolute_Path(Kov_Path(from.c_str())) + "\xE2\x80\x9C konnte nicht auf die Nummer " +
                    std::to_string(slot) +
                    " nachr\xC3\xBC"
                    "cken: " +
                    reason + ". Sie und die Dateien danach behalten ihre Nummern; kein Anwendungsdokument fehlt.";
        return 1;
    }
    return 1;
}

// Puts one entry into the new folder as a second name of the same file, so
// that another user's file keeps its owner, and every file its times and
// permissions. Where the folder refuses a second name the entry is copied,
// and what the copy could not keep goes into *told, a sentence to tell once
// the new folder stands. False with the reason noted.
bool carry(const Carried& c, KovFolderReplacement* r, const std::string& folder, std::vector<std::string>* told)
{
    std::string not_kept;
    errno = 0;
    const int rc = Kov_Folder_Replace_Carry(r, c.entry.c_str(), c.name.c_str(), &not_kept);
    const int err = errno;
    if (rc != KOV_REPLACE_OK) {
        // A file too large to copy is named with its size: a second name
        // would have carried it.
        g_failure.reason = rc == KOV_REPLACE_FILL_FAILED && err == EFBIG
                               ? "\xE2\x80\x9E" + Oli_Absolute_Path(c.from) + "\xE2\x80\x9C wird nicht kopiert: " +
                                     Kov_Too_Large_Reason(c.from.c_str(), KOV_COPY_MAX)
                               : Kov_Write_Failure_Reason((r->temp + "/" + c.name).c_str(), rc, err);
        return false;
    }
    if (!not_kept.empty())
        told->push_back("\xE2\x80\x9E" + Oli_Absolute_Path(folder + "/" + c.name) +
                        "\xE2\x80\x9C lie\xC3\x9F sich beim Umnummerieren nur kopieren, weil f\xC3\xBCr die "
                        "Datei kein zweiter Name angelegt werden konnte; nicht \xC3\xBC"
                        "bernommen: " +
                        not_kept + ".");
    return true;
}

// Removes annex numbers[removed], whose file was `seen` when its name was
// read; the later ones move down into the numbers from it on (closing any
// gap after it). Several files change, and a reader must find the old
// annexes or the new ones: the folder is written anew beside the old one and
// takes its place in one step. 1 when done; 0 with the folder as it was and
// the failure noted.
int renumber_without(const std::vector<int>& numbers, size_t removed, const KovFolderEntry& seen)
{
    const char* dram = KOVGetEnv("DRAM");
    const std::string folder = Kov_Path((std::string(dram ? dram : "") + "\\NADS").c_str());
    std::vector<Carried> plan;
    if (!plan_renumbering(folder, numbers, removed, &plan)) return 0;
    KovFolderReplacement r;
    errno = 0;
    int rc = Kov_Folder_Replace_Open(folder.c_str(), &r);
    if (rc != KOV_REPLACE_OK) {
        const int err = errno;
        note_folder_failure(folder, rc == KOV_REPLACE_READ_ONLY ? "der Ordner ist schreibgeschützt"
                                                                : Kov_Write_Failure_Reason(folder.c_str(), rc, err));
        return 0;
    }
    // Each entry is taken as it stands before it is carried: after the
    // exchange the old folder loses only what was taken and is still as it
    // was then.
    std::vector<std::string> copied;
    for (const Carried& c : plan) {
        if (!c.drop) {
            if (carry(c, &r, folder, &copied)) continue;
            const std::string reason = g_failure.reason;
            (void)Kov_Folder_Replace_Close(&r, 0);
            note_folder_failure(folder, reason);
            return 0;
        }
        // The removed annex goes with the old folder only as NAD-Pflege read it.
        if (Kov_Folder_Replace_Take(&r, c.entry.c_str()) != KOV_REPLACE_OK || !Kov_Same_Entry(r.taken.back(), seen)) {
            (void)Kov_Folder_Replace_Close(&r, 0);
            note_changed(c.from);
            return 0;
        }
    }
    errno = 0;
    rc = Kov_Folder_Replace_Close(&r, 1);
    const int closed = errno;
    if (rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED)
        for (const std::string& sentence : copied) add_notice(sentence);
    if (rc == KOV_REPLACE_NOT_SYNCED) note_not_synced(folder, closed);
    if (rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED) return 1;
    if (closed == ENOTSUP) return renumber_in_place(folder, numbers, removed, seen);
    note_folder_failure(folder, Kov_System_Error_Text(closed));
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

int Nad_Pflege_Load_Entry(int i, NadRecord* r)
{
    if (!r || i < 0 || i >= NadList.count || i >= NAD_LIST_MAX) return 0;
    const int number = NadList.user_number[i];
    Nad_Default_Blocks(r);
    r->flag_index = NadList.flag_index[i];
    r->user_defined = number > 0 ? 1 : 0;
    r->na_de = 0;
    Kov_Snprintf(r->name, sizeof r->name, "%s", NadList.names[i] ? NadList.names[i] : "");
    return Nad_Load(number, i == 0 ? "Standard" : kGermany, r);
}

const NadPflegeFailure& Nad_Pflege_Last_Failure() { return g_failure; }

const std::string& Nad_Pflege_Notice() { return g_notice; }

bool Nad_Pflege_Left_Behind() { return g_left_behind; }

void Nad_Pflege_Set_Lock_Wait(int ms) { g_lock_wait_ms = ms < 0 ? kLockWaitMs : ms; }

int Nad_Pflege_Store(int number, const NadRecord* r)
{
    begin_change();
    if (!r || number <= 0 || !KOVGetEnv("DRAM") || !Nad_Check_Record(r, nullptr)) return 0;
    const auto lock = lock_annexes();
    if (lock->busy()) {
        note_busy(*lock);
        return 0;
    }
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
    const std::string file = user_file(number);
    const std::string failure = Kov_Replace_File_Failure(file.c_str(), [r](FILE* f) {
        Nad_Write_File(f, r);
        return std::ferror(f) == 0;
    });
    note_left_behind();
    if (failure.empty()) return 1;
    note_failure(file, failure);
    return 0;
}

int Nad_Pflege_Add(const NadRecord* r, const char* name)
{
    begin_change();
    if (!r || !KOVGetEnv("DRAM")) return 0;
    Nad_Build_List(); // makes the user's folder when it is missing
    const auto lock = lock_annexes();
    if (lock->busy()) {
        note_busy(*lock);
        return 0;
    }
    Nad_Build_List();
    char checked[NAD_NAME_SIZE];
    if (Nad_Pflege_Check_Name(name, checked) != NAD_PFLEGE_NAME_OK) return 0;
    const std::vector<int> numbers = Nad_User_Numbers();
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
        int rc = KOV_REPLACE_OK;
        const std::string failure = Kov_Create_File_Failure(
            file.c_str(),
            [&copy](FILE* f) {
                Nad_Write_File(f, copy.get());
                return std::ferror(f) == 0;
            },
            &rc);
        note_left_behind();
        if (rc == KOV_REPLACE_EXISTS) continue;
        if (failure.empty()) return number;
        note_failure(file, failure);
        return 0;
    }
    return 0;
}

int Nad_Pflege_Remove(int number, const char* name)
{
    begin_change();
    const auto lock = lock_annexes();
    if (lock->busy()) {
        note_busy(*lock);
        return 0;
    }
    const std::string file = user_file(number);
    const std::string kind = number > 0 ? not_a_file(file) : std::string();
    if (!kind.empty()) {
        note_not_a_file(file, kind);
        return 0;
    }
    // The file as it is before its name is read: it is removed only while it
    // is still so, not after another program saved into it.
    KovFolderEntry seen;
    const bool there = Kov_Entry_State(file.c_str(), &seen);
    const std::vector<int> numbers = Nad_User_Numbers();
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    if (number < 1 || at == numbers.end() || !there) {
        note_failure(file, std::string());
        g_failure.reason = "die Datei gibt es nicht";
        g_failure.text = "Die Datei „" + g_failure.file + "“ gibt es nicht; es wurde nichts geändert.";
        return 0;
    }
    if (!annexes_to_change(numbers, size_t(at - numbers.begin()))) return 0;
    if (name) {
        const std::string held = name_of_number(number);
        if (!Nad_Same_Name(held.c_str(), name)) {
            note_renumbered(number, held);
            return 0;
        }
    }
    if (at + 1 != numbers.end()) {
        const int done = renumber_without(numbers, size_t(at - numbers.begin()), seen);
        note_left_behind();
        return done;
    }
    // The last annex: its file alone goes, in one step.
    errno = 0;
    const int rc = Kov_Remove_File(file.c_str(), &seen);
    // Another program's file that took the annex's place and could not go
    // back under its name is named, whatever the removal gave.
    const int err = errno;
    note_left_behind();
    errno = err;
    if (rc == KOV_REPLACE_NOT_SYNCED) note_not_synced(seen.name.substr(0, seen.name.rfind('/')), errno);
    if (rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED) return 1;
    if (rc == KOV_REPLACE_NO_NAME && errno == ENOENT) return 1; // gone meanwhile: as good as removed
    if (rc == KOV_REPLACE_EXISTS) {
        note_changed(file);
        return 0;
    }
    const std::string reason = Kov_System_Error_Text(errno);
    note_failure(file, std::string());
    g_failure.reason = reason;
    g_failure.text = "Die Datei „" + g_failure.file + "“ konnte nicht entfernt werden: " + reason + ".";
    return 0;
}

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
            return tell_failure("das Anwendungsdokument Nr. " + Kov_Utf8_To_Console(remove) +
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
        int base = Nad_List_Index(active);
        if (base < 0) base = 1;
        std::unique_ptr<NadRecord> r(new NadRecord());
        if (!Nad_Pflege_Load_Entry(base, r.get())) {
            // Named with its file and what stands there, or the value and its range.
            const std::string why = Nad_Load_Fault();
            Kov_Fprintf(stderr,
                        "NAD-Pflege: das zu kopierende Anwendungsdokument \"%s\" kann nicht gelesen werden%s%s\n",
                        Kov_Cp850_To_Console(NadList.names[base]).c_str(), why.empty() ? "" : ". ",
                        Kov_Utf8_To_Console(why).c_str());
            return NAD_PFLEGE_FAILED;
        }
        if (with_gamma > 0) {
            r->ec5.gamma_m_solid = gamma;
            r->ec5.gamma_m_glulam = gamma;
        }
        if (!Nad_Pflege_Add(r.get(), checked))
            return tell_failure("das neue Anwendungsdokument \"" + Kov_Cp850_To_Console(checked) +
                                Kov_Utf8_To_Console("\" kann nicht gespeichert werden"));
        result = NAD_PFLEGE_CHANGED;
        tell_notice(&result);
    }
    return result;
}
