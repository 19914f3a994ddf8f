// German reasons of failed writes for the messages of a save, of refused reads,
// and the German words of the system's error numbers.
#include "platform/kovfilefailure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kovgui.h"
#include "platform/kovleftover.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovuserread.h"

namespace {

// Every path named in a message goes through here, so all messages quote a path the same way.
std::string quoted(const std::string& s)
{
    return "\xE2\x80\x9E" + s + "\xE2\x80\x9C"; // „...“
}

// One row of kErrorWords: an errno value and its German words; the lookup scans the rows in order
// and the first match wins.
struct ErrorWords {
    int err;
    const char* words;
};

// The numbers a file operation meets; the others are named by number.
const ErrorWords kErrorWords[] = {
    {EPERM, "die Aktion ist nicht erlaubt"},
    {ENOENT, "die Datei oder der Ordner existiert nicht"},
    {EINTR, "der Aufruf wurde unterbrochen"},
    {EIO, "Ein-/Ausgabefehler des Datenträgers"},
    {ENXIO, "das Gerät oder die Adresse existiert nicht"},
    {EBADF, "ungültiger Dateideskriptor"},
    {EAGAIN, "die Quelle ist vorübergehend nicht verfügbar"},
    {ENOMEM, "nicht genug Arbeitsspeicher"},
    {EACCES, "keine Zugriffsrechte"},
    {EBUSY, "das Gerät oder die Datei ist belegt"},
    {EEXIST, "die Datei existiert schon"},
    {EXDEV, "die Datei liegt auf einem anderen Datenträger"},
    {ENODEV, "das Gerät existiert nicht"},
    {ENOTDIR, "ein Teil des Pfades ist kein Ordner"},
    {EISDIR, "unter diesem Namen steht ein Ordner"},
    {EINVAL, "ungültiges Argument"},
    {ENFILE, "das System hat zu viele Dateien offen"},
    {EMFILE, "das Programm hat zu viele Dateien offen"},
    {ETXTBSY, "die Datei wird als Programm ausgeführt"},
    {EFBIG, "die Datei wird zu groß"},
    {ENOSPC, "der Datenträger ist voll"},
    {ESPIPE, "in der Datei kann nicht gesprungen werden"},
    {EROFS, "der Datenträger ist schreibgeschützt"},
    {EMLINK, "zu viele Verknüpfungen"},
    {EPIPE, "die Gegenseite der Leitung ist geschlossen"},
    {ENAMETOOLONG, "der Dateiname ist zu lang"},
    {ENOTEMPTY, "der Ordner ist nicht leer"},
    {ELOOP, "zu viele symbolische Verknüpfungen hintereinander"},
    {EOVERFLOW, "der Wert ist zu groß für seinen Datentyp"},
    {ENOTSUP, "die Aktion wird nicht unterstützt"},
    {ETIMEDOUT, "die Zeit ist abgelaufen"},
    {ESTALE, "die Datei auf dem Netzlaufwerk ist nicht mehr gültig"},
    {EDQUOT, "der Datenträger ist voll (Kontingent überschritten)"},
};

} // namespace

// Compares err with each row of kErrorWords; any number without a row falls through to the
// numbered form, 0 and negative numbers included, so err 0 gives "Fehler Nr. 0 des Systems".
std::string Kov_System_Error_Text(int err)
{
    for (const ErrorWords& e : kErrorWords)
        if (e.err == err) return e.words;
    return "Fehler Nr. " + std::to_string(err) + " des Systems";
}

// The checks run in a fixed order and the first match wins: no name, missing folder, the service's
// own outcomes, full or read-only disk, a folder or other non-regular entry under the name, a
// protected file, a protected folder, then err's words. A missing folder is therefore reported
// even when err is ENOSPC.
std::string Kov_Write_Failure_Reason(const char* name, int replace_rc, int err)
{
    if (!name || !*name) return "es ist kein Dateiname angegeben";
    std::string path = Oli_Absolute_Path(Kov_Path_Exact(name));
    struct stat st;
    // A link is replaced where it leads (kovreplace.h): the folder that had no
    // room for the new file is the one of the file the link names.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // realpath with a null buffer allocates its result, which std::free releases; if it fails,
        // for a link that leads nowhere, path stays the link's own and its folder is checked.
        if (char* named = ::realpath(path.c_str(), nullptr)) {
            path = named;
            std::free(named);
        }
    }
    const std::string dir = Kov_Folder_Of(path);
    // stat follows links, and an entry that exists but is not a folder is reported as missing too.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "der Ordner " + quoted(dir) + " existiert nicht";
    if (replace_rc == KOV_REPLACE_EXISTS) return Kov_Replace_Text(replace_rc);
    if (replace_rc == KOV_REPLACE_BUSY)
        return "ein anderes Fenster oder Programm speichert gerade im Ordner " + quoted(dir) +
               " und gibt ihn nicht frei";
    if (replace_rc == KOV_REPLACE_STOPPED)
        return "das Warten auf das andere Fenster oder Programm, das gerade im Ordner " + quoted(dir) +
               " speichert, wurde abgebrochen";
    if (replace_rc == KOV_REPLACE_NOT_LOCKED)
        return "der Ordner " + quoted(dir) + " l\xC3\xA4sst sich nicht sperren (" +
               Kov_Folder_Lock_Failure_Reason(dir, err) + ")";
    if (replace_rc == KOV_REPLACE_NOT_SYNCED)
        return "der Datentr\xC3\xA4ger meldet beim Sichern des Ordners " + quoted(dir) + " einen Fehler (" +
               Kov_System_Error_Text(err != 0 ? err : EIO) +
               "): die neue Datei steht an der Stelle der alten, ist aber wom\xC3\xB6glich nicht auf dem "
               "Datentr\xC3\xA4ger";
    // ENOSPC and EDQUOT both give the plain "full" reason here, ahead of the table's separate
    // words for EDQUOT.
    if (err == ENOSPC || err == EDQUOT) return "der Datentr\xC3\xA4ger ist voll";
    if (err == EROFS) return "der Datentr\xC3\xA4ger ist schreibgesch\xC3\xBCtzt";
    // The entry under the name is looked at only when the service reported NO_NAME; a folder is
    // tested first because S_ISREG is false for it as well.
    if (replace_rc == KOV_REPLACE_NO_NAME && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "unter diesem Namen steht ein Ordner";
    if (replace_rc == KOV_REPLACE_NO_NAME && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "unter diesem Namen steht keine gewöhnliche Datei, sondern " + Kov_Not_Regular_Kind(name);
    // Protected means either no write bit at all, or the process itself lacks write access: mode
    // 0444 counts as protected even where access would grant writing.
    const bool file_protected =
        ::stat(path.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
    // With NO_TEMP the temporary file was never made, so a protected target is not taken as the
    // cause and the folder check below decides.
    if (replace_rc == KOV_REPLACE_READ_ONLY || (file_protected && replace_rc != KOV_REPLACE_NO_TEMP))
        return "die Datei ist schreibgesch\xC3\xBCtzt";
    // The folder's own write access is checked even when err is 0 or unrelated, so a reason is
    // found without an error number.
    if (err == EACCES || err == EPERM || ::access(dir.c_str(), W_OK) != 0)
        return "der Ordner " + quoted(dir) + " ist schreibgesch\xC3\xBCtzt (keine Schreibrechte)";
    if (err != 0) return Kov_System_Error_Text(err);
    return "der Grund ist nicht bekannt";
}

namespace {

// The frame follows the outcome: NOT_SYNCED says the file may not be saved, since the new file
// already stands in place; STOPPED and NOT_LOCKED say the old file is unchanged; every other
// outcome says the file could not be written.
std::string write_failure_text(const char* name, int replace_rc, int err)
{
    // An empty path for a missing name; the reason (Kov_Write_Failure_Reason) then says that no
    // name was given.
    const std::string path = name && *name ? Oli_Absolute_Path(Kov_Path_Exact(name)) : std::string();
    if (replace_rc == KOV_REPLACE_NOT_SYNCED)
        return "Die Datei " + quoted(path) +
               " ist wom\xC3\xB6glich nicht gespeichert: " + Kov_Write_Failure_Reason(name, replace_rc, err) + ".";
    if (replace_rc == KOV_REPLACE_STOPPED || replace_rc == KOV_REPLACE_NOT_LOCKED)
        return "Die Datei " + quoted(path) +
               " wurde nicht gespeichert: " + Kov_Write_Failure_Reason(name, replace_rc, err) +
               "; sie ist unver\xC3\xA4ndert.";
    return "Die Datei " + quoted(path) +
           " konnte nicht geschrieben werden: " + Kov_Write_Failure_Reason(name, replace_rc, err) + ".";
}

} // namespace

std::string Kov_Write_Failure_Text(const char* name, int replace_rc, int err)
{
    const std::string text = write_failure_text(name, replace_rc, err);
    // Taking the left-behind list empties it, so each file left behind is named in one message
    // only.
    const std::string left = Kov_Left_Behind_Text();
    return left.empty() ? text : text + " " + left;
}

std::string Kov_Left_Behind_Text()
{
    std::string text;
    // Temporary files come first, then the kept entries; each sentence after the first is preceded
    // by one blank.
    for (const std::string& left : Kov_Replace_Take_Left_Behind())
        text += std::string(text.empty() ? "" : " ") + quoted(Oli_Absolute_Path(left)) +
                " hat das Programm angelegt und konnte es nicht wieder entfernen; es kann gel\xC3\xB6scht werden.";
    for (const KovKept& kept : Kov_Left_Over_Take()) text += std::string(text.empty() ? "" : " ") + Kov_Kept_Text(kept);
    return text;
}

// The sentence is chosen in order: an entry found with no error (a save's temporary file, or one
// put aside), another program's file with or without a failed return, a file written into after
// its replacement, a removal that failed with an error, and last a replacement during a removal
// whose name was taken again.
std::string Kov_Kept_Text(const KovKept& kept)
{
    const std::string path = quoted(Oli_Absolute_Path(kept.path)), had = quoted(Oli_Absolute_Path(kept.displaced_from));
    if (kept.found && kept.temp && kept.error == 0)
        return path + " steht neben " + had +
               ": ein Speichern, das abgebrochen wurde oder eben noch l\xC3\xA4uft, hat es unter diesem Namen "
               "angelegt; es wurde nicht gel\xC3\xB6scht.";
    // A removal's private name also holds what a replacement's exchange put
    // out of the name: either way it stood under the name it is named with.
    if (kept.found && kept.error == 0)
        return path + " steht neben " + had +
               ": es stand unter diesem Namen, bis ein Speichern oder Entfernen, das abgebrochen wurde oder "
               "scheiterte, es beiseitelegte; es ist womöglich die Datei eines anderen Programms und wurde nicht "
               "gel\xC3\xB6scht.";
    if (kept.displaced == KOV_DISPLACED_OTHERS && kept.error != 0)
        return "Ein anderes Programm hat eine Datei unter den Namen " + had +
               " gelegt, während dort gespeichert wurde; die gespeicherte Datei steht nun unter diesem Namen. "
               "Die Datei des anderen Programms konnte nicht an ihren Platz zur\xC3\xBC"
               "ck (" +
               Kov_System_Error_Text(kept.error) + ") und steht als " + path +
               " daneben; sie wurde nicht gel\xC3\xB6scht.";
    if (kept.displaced == KOV_DISPLACED_OTHERS)
        return "Ein anderes Programm hat eine Datei unter den Namen " + had +
               " gelegt, während dort gespeichert wurde; sie steht als " + path +
               " daneben und wurde nicht gel\xC3\xB6scht.";
    if (kept.displaced == KOV_DISPLACED_EDITED)
        return path + " stand unter dem Namen " + had +
               ", bis die gespeicherte Datei an ihre Stelle trat; ein anderes Programm hat danach noch hinein "
               "geschrieben, darum wurde sie nicht gel\xC3\xB6scht und steht nun unter diesem Namen daneben.";
    // Reached only with an error and neither displacement kind above: the removal itself failed,
    // and the entry could not return to its name.
    if (kept.error != 0)
        return had + " konnte nicht entfernt werden (" + Kov_System_Error_Text(kept.error) +
               ") und auch nicht unter ihren Namen zur\xC3\xBC"
               "ck; sie steht nun als " +
               path + " daneben und wurde nicht gel\xC3\xB6scht.";
    return had +
           " wurde w\xC3\xA4hrend des Entfernens durch eine andere Datei ersetzt; diese wurde nicht "
           "gel\xC3\xB6scht, konnte aber nicht unter ihren Namen zur\xC3\xBC"
           "ck, weil inzwischen eine weitere "
           "Datei ihn tr\xC3\xA4gt, und steht nun als " +
           path + " daneben.";
}

// errno is saved and cleared before the flush, so an errno after a failed flush is that flush's
// own; otherwise an error flag left by earlier writes is reported with the errno seen on entry.
int Kov_Stream_Write_Error(FILE* f)
{
    if (!f) return 0;
    const int seen = errno;
    errno = 0;
    if (std::fflush(f) != 0 && errno != 0) return errno;
    return std::ferror(f) ? seen : 0;
}

namespace {

// The message of a failed write through the file service's operation (""
// when it succeeded), with the reason of the write that failed; *rc_out the
// operation's result.
std::string write_failure(int (*operation)(const char*, const std::function<bool(FILE*)>&), const char* name,
                          const std::function<bool(FILE*)>& fill, int* rc_out)
{
    int write_err = 0;
    errno = 0;
    // The error is taken inside the callback, right after fill, while the stream still holds it;
    // the result is false when fill failed, a write error was found, or the error flag is set
    // without any errno.
    const int rc = operation(name, [&](FILE* f) {
        errno = 0;
        const bool ok = fill(f);
        write_err = Kov_Stream_Write_Error(f);
        return ok && write_err == 0 && !std::ferror(f);
    });
    // The error taken in the callback wins; otherwise errno as the operation left it, which stays
    // 0 when nothing set it after the clearing at 645.
    const int err = write_err != 0 ? write_err : errno;
    if (rc_out) *rc_out = rc;
    // *rc_out is written on success too; "" only for KOV_REPLACE_OK.
    return rc == KOV_REPLACE_OK ? std::string() : Kov_Write_Failure_Text(name, rc, err);
}

} // namespace

std::string Kov_Replace_File_Failure(const char* name, const std::function<bool(FILE*)>& fill)
{
    return write_failure(Kov_Replace_File, name, fill, nullptr);
}

std::string Kov_Create_File_Failure(const char* name, const std::function<bool(FILE*)>& fill, int* rc)
{
    return write_failure(Kov_Create_File, name, fill, rc);
}

// The size is named only when the file can be looked at and exceeds limit: limit 1000 and size
// 1500 give "die Datei ist 1500 Bytes groß; eine Datei dieser Art hat höchstens 1000 Bytes"; a
// null name, a missing or a smaller file gives the general form.
std::string Kov_Too_Large_Reason(const char* name, size_t limit)
{
    struct stat st;
    const std::string bound = std::to_string(limit) + " Bytes";
    if (name && ::stat(Kov_Path(name).c_str(), &st) == 0 && (unsigned long long)st.st_size > limit)
        return "die Datei ist " + std::to_string((unsigned long long)st.st_size) +
               " Bytes groß; eine Datei dieser Art hat höchstens " + bound;
    return "die Datei ist größer als " + bound;
}

// A non-regular entry is named whatever err is; ENOENT and ENOTDIR give "" so that a caller can
// treat absence apart; EFBIG is told as a size only while a refused bound is set.
std::string Kov_Read_Failure_Reason(const char* name, int err)
{
    const std::string kind = Kov_Not_Regular_Kind(name);
    if (!kind.empty()) return "keine gewöhnliche Datei, sondern " + kind;
    if (err == ENOENT || err == ENOTDIR) return std::string();
    if (err == EFBIG && Kov_Refused_Bound() > 0) return Kov_Too_Large_Reason(name, Kov_Refused_Bound());
    return err != 0 ? Kov_System_Error_Text(err) : "der Grund ist nicht bekannt";
}

std::string Kov_Unreadable_Reason(const char* name, int err)
{
    const std::string reason = Kov_Read_Failure_Reason(name, err);
    // An empty reason comes only from ENOENT or ENOTDIR, and their own words are used then.
    return reason.empty() ? Kov_System_Error_Text(err != 0 ? err : ENOENT) : reason;
}

std::string Kov_Unreadable_Text(const char* name, int err)
{
    // The name is used as given, neither quoted nor made absolute, unlike the other messages of
    // this file.
    return std::string("Die Datei ") + (name ? name : "") +
           " kann nicht gelesen werden: " + Kov_Unreadable_Reason(name, err) + ".";
}

// Only the stream's error flag decides; errno is read as it stands, with EIO when it is 0.
int Kov_Stream_Read_Error(FILE* f) { return f && std::ferror(f) ? (errno != 0 ? errno : EIO) : 0; }

// *bytes takes what the read returned either way; EFBIG is told here against the caller's limit,
// not the refused bound that Kov_Read_Failure_Reason uses.
std::string Kov_Read_File_Within(const char* name, size_t limit, std::string* bytes)
{
    KovFileRead got = Kov_Read_User_File(name, limit);
    *bytes = std::move(got.bytes);
    if (got.ok()) return std::string();
    // Larger than the bound: refused before a byte was read, or grown while
    // it was read.
    if (got.error == EFBIG) return Kov_Too_Large_Reason(name, limit);
    return Kov_Unreadable_Reason(name, got.error);
}

std::string Kov_Read_Failure_Text(const char* name, int err)
{
    const std::string reason = Kov_Read_Failure_Reason(name, err);
    if (reason.empty()) return std::string();
    const std::string path = quoted(Oli_Absolute_Path(Kov_Path(name)));
    // The frame repeats the non-regular check, because the reason alone does not tell a
    // non-regular entry from an error's words.
    if (!Kov_Not_Regular_Kind(name).empty())
        return "Unter dem Namen " + path + " steht " + reason + "; es wird nichts daraus gelesen.";
    return "Die Datei " + path + " kann nicht gelesen werden: " + reason + ".";
}
