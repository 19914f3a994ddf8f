// The national annex of the position: the annex list and the choice stored
// in the position's annex-name file.
#include "app/nelu52annex.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "base/kovmem.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovuserread.h"

void Qt_Safeguard_Proper_Version()
{
    // The annex library migrates the old single file (once, when the user's
    // NADS folder does not exist yet), keeps the two built-in entries, reads
    // the numbered user files, past any missing number, up to the list's
    // capacity, and names "Deutschland" active when nothing is.
    Nad_Build_List();
    // A folder that another program held through the whole wait: the list
    // stayed as it was, and the user is told.
    if (*Nad_List_Busy()) Nelu52_Warning(QStringLiteral("Anwendungsdokumente"), QString::fromUtf8(Nad_List_Busy()));
    // A user's folder that cannot be made leaves the user's annexes out of the
    // list: the user is told once, with the folder and the reason.
    const std::string failure = Safeguard_Error_To_Tell();
    if (!failure.empty()) Nelu52_Warning(QStringLiteral("Anwendungsdokumente"), QString::fromUtf8(failure.c_str()));
}

int Nad_Store_Choice(const char* name, const char* annex_file)
{
    if (name) {
        char* copy = Mem_Strdup(name); // before the release: name may be the active name
        Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
        NadActiveName = copy;
        // The user's choice replaces what the position's file named.
        Nad_Name_Read_Settled();
    }

    int stored = 0;
    if (annex_file && *annex_file) {
        const bool written = Kov_Replace_File(Kov_Path(annex_file).c_str(), [](FILE* f) {
                                 Nad_Write_Activ_Nadname(f);
                                 return std::fputs("0\n", f) >= 0;
                             }) == KOV_REPLACE_OK;
        if (written) {
            // Read back as written: the few lines of the annex's name, read
            // whole first, so that a read the disk breaks off is no name.
            const KovFileRead got = Kov_Read_User_File(annex_file, 64 * 1024);
            static char empty[1];
            FILE* f = got.ok() ? ::fmemopen(got.bytes.empty() ? empty : const_cast<char*>(got.bytes.data()),
                                            got.bytes.size(), "rb")
                               : nullptr;
            if (f) {
                Nad_Read_Activ_Nadname(f);
                std::fclose(f);
                stored = 1;
            }
        }
    }
    // Without the file the annex is activated by name, so the parameters in
    // use are never those of another annex than the one the program names.
    if (!stored) Nad_Select_By_Name(NadActiveName);
    Nad_Publish_Active_Blocks();
    return stored;
}

namespace {

// Why the position's annex-name file was not read (Nelu52_Set_Annex_Name_Refusal).
QString g_annex_name_refusal;

} // namespace

void Nelu52_Set_Annex_Name_Refusal(const QString& reason) { g_annex_name_refusal = reason; }

namespace {

// A line that could not be read as an annex's name, quoted alike in the
// window, the list and a run without window: its printable ASCII as it is,
// every other byte by its value, "<AB>Deutschland<BB>". Read as code page 850
// its bytes would show as other signs in the list's font than in the window
// (0xBB is ╗ in the one, β in the other), and 0xCE would start the list's
// mark-up.
QString quoted_bytes(const std::string& line, bool* hex)
{
    QString out;
    *hex = false;
    for (const char c : line) {
        const unsigned char b = (unsigned char)c;
        if (b >= 0x20 && b < 0x7F) {
            out += QLatin1Char(char(b));
            continue;
        }
        out += QStringLiteral("<%1>").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        *hex = true;
    }
    return out;
}

} // namespace

QString Nelu52_Annex_Note()
{
    // Straight quotes: the output list's code page has no German ones.
    QString note;
    const char* requested = nullptr;
    // Asked only where an annex stands in: asking activates one when none is.
    auto active = [] { return qstring_from_cp850(Nad_Get_Active_Name()); };
    switch (Nad_Name_Read(&requested)) {
        case NAD_NAME_NOT_LISTED: {
            // An annex that is listed but whose file could not be used is
            // not called missing: the note gives the reason.
            QString refusal = QString::fromUtf8(Nad_Refusal_Of(requested));
            if (refusal.endsWith(QLatin1Char('.'))) refusal.chop(1);
            // A user's annex file that could not be read may hold it: named.
            QString unread = QString::fromUtf8(Nad_Unread_User_Files()).trimmed();
            if (unread.endsWith(QLatin1Char('.'))) unread.chop(1);
            note =
                (refusal.isEmpty() && !unread.isEmpty()
                     ? QString::fromUtf8("Das Anwendungsdokument \"%1\" der Position ist nicht vorhanden "
                                         "(nicht gelesen:\n%2);\n")
                           .arg(qstring_from_cp850(requested), unread)
                 : refusal.isEmpty()
                     ? QString::fromUtf8("Das Anwendungsdokument \"%1\" der Position ist nicht vorhanden:\n")
                           .arg(qstring_from_cp850(requested))
                 // "nicht verwendbar" is the word of values out of range; a
                 // file or folder that could not be read says so.
                 : Nad_Refusal_Is_Unread(requested)
                     ? QString::fromUtf8("Das Anwendungsdokument \"%1\" der Position wurde nicht gelesen:\n%2;\n")
                           .arg(qstring_from_cp850(requested), refusal)
                     : QString::fromUtf8("Das Anwendungsdokument \"%1\" der Position ist nicht verwendbar:\n%2;\n")
                           .arg(qstring_from_cp850(requested), refusal)) +
                QString::fromUtf8("alle Ergebnisse verwenden die Werte des Anwendungsdokuments \"%1\".").arg(active());
            break;
        }
        case NAD_NAME_UNREADABLE: {
            bool hex = false;
            const QString quoted = quoted_bytes(Nad_Name_Requested_Bytes(), &hex);
            // A file that was not read at all has no line to quote: its size
            // and bound say why. One that gives no line says so instead of
            // quoting nothing.
            const QString why =
                !g_annex_name_refusal.isEmpty() ? g_annex_name_refusal
                : quoted.isEmpty()
                    ? QString::fromUtf8("die Datei hält keinen Namen")
                    : QString::fromUtf8("\"%1\"%2")
                          .arg(quoted,
                               hex ? QString::fromUtf8(", Bytes außerhalb von ASCII hexadezimal in <>") : QString());
            note = QString::fromUtf8("Der Name des Anwendungsdokuments der Position ist nicht lesbar (%1):\n"
                                     "alle Ergebnisse verwenden die Werte des Anwendungsdokuments \"%2\".")
                       .arg(why, active());
            break;
        }
        default: break;
    }
    const char* file = Nad_Unused_File();
    if (!file || !*file) return note;
    if (!note.isEmpty()) note += QLatin1Char('\n');
    // An annex removed since the list was read: its file may hold another
    // annex now, and is not called unreadable.
    if (Nad_Unused_Gone())
        return note + QString::fromUtf8("Das Anwendungsdokument \"%1\" der Position steht in keiner Datei des "
                                        "Ordners NADS mehr (zuletzt in %2):\nalle Ergebnisse verwenden die "
                                        "EC-Empfehlungswerte statt seiner Werte.")
                          .arg(qstring_from_cp850(Nad_Get_Active_Name()), qstring_from_cp850(file));
    // Why it was not used, on every path: what stands there, or the value
    // and its range.
    QString reason = QString::fromUtf8(Nad_Unused_Reason());
    if (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
    if (!reason.isEmpty() && Nad_Unused_Unread())
        return note + QString::fromUtf8("Die Datei %1 des Anwendungsdokuments \"%2\" der Position wurde nicht "
                                        "gelesen:\n%3;\nalle Ergebnisse verwenden die EC-Empfehlungswerte statt "
                                        "seiner Werte.")
                          .arg(qstring_from_cp850(file), qstring_from_cp850(Nad_Get_Active_Name()), reason);
    if (!reason.isEmpty())
        return note + QString::fromUtf8("Die Datei %1 des Anwendungsdokuments \"%2\" der Position ist nicht "
                                        "verwendbar:\n%3;\nalle Ergebnisse verwenden die EC-Empfehlungswerte statt "
                                        "seiner Werte.")
                          .arg(qstring_from_cp850(file), qstring_from_cp850(Nad_Get_Active_Name()), reason);
    return note + QString::fromUtf8("Die Datei %1 des Anwendungsdokuments \"%2\" der Position kann nicht gelesen "
                                    "werden:\nalle Ergebnisse verwenden die EC-Empfehlungswerte statt seiner Werte.")
                      .arg(qstring_from_cp850(file), qstring_from_cp850(Nad_Get_Active_Name()));
}

namespace {

// The published blocks are those of the annex list's active annex (always so
// in the program); a record published by other means is told by its
// German-annex flag alone.
bool published_is_active()
{
    const NadRecord* r = Nad_Published_Record();
    return r && NadActiveName && r == Nad_Active_Record();
}

} // namespace

Nelu52AnnexValues Nelu52_Annex_Values()
{
    if (!published_is_active()) {
        const NadRecord* r = Nad_Published_Record();
        return r && r->na_de ? NELU52_ANNEX_GERMAN : NELU52_ANNEX_RECOMMENDED;
    }
    if (*Nad_Unused_File()) return NELU52_ANNEX_RECOMMENDED;
    if (Nad_Active_Record()->user_defined > 0) return NELU52_ANNEX_USER;
    return Nad_Get_Flag_Index() == NAD_FLAG_STANDARD ? NELU52_ANNEX_RECOMMENDED : NELU52_ANNEX_GERMAN;
}

const char* Nelu52_Annex_Name()
{
    if (!published_is_active()) {
        const NadRecord* r = Nad_Published_Record();
        return r && r->na_de ? "Deutschland" : "EC-Standardparameter";
    }
    return Nad_Get_Display_Name();
}

namespace {

// The user's annex file as the message names it: from the root.
QString named_file(const std::string& path) { return QString::fromStdString(Oli_Absolute_Path(path)); }

// The active annex read again from the folder as it stands now; where its
// record was the one published, the new values are published too.
void reread_active(const NadRecord* active)
{
    Nad_Build_List();
    const bool published = Nad_Published_Record() == active;
    Nad_Activate();
    if (published) Nad_Publish_Active_Blocks();
}

} // namespace

Nelu52AnnexStand Nelu52_Check_Annex_File(QString* text)
{
    NadRecord* active = Nad_Active_Record();
    if (active->user_defined != 1) return NELU52_ANNEX_AS_READ;
    // One look at the file read: unchanged, it holds the annex as read,
    // whatever else the folder holds now (a renumbering moves it whole).
    const NadReadFile as_read = Nad_Active_File();
    NadFileId now_id;
    if (as_read.number > 0 && Nad_File_Id(as_read.path, &now_id) && now_id == as_read.id) return NELU52_ANNEX_AS_READ;
    const QString annex = qstring_from_cp850(Nad_Get_Active_Name());
    // Changed or gone: found by its name in the folder's index, whatever its
    // number now (another program renumbers the annexes after one it
    // removed). A file replaced between the index and its read is looked up
    // again.
    std::unique_ptr<NadRecord> now(new NadRecord());
    Nad_Default_Blocks(now.get());
    // A file refused for its values still names its annex: it changed.
    const NadNamedRead got = Nad_Read_Named(Nad_Get_Active_Name(), now.get());
    if (got.index.busy() && !got.index.unlisted()) {
        if (text)
            *text = QString::fromUtf8("Ob das Anwendungsdokument „%1“ noch so in seiner Datei steht, wie dieses "
                                      "Fenster es gelesen hat, kann jetzt nicht geprüft werden: %2 Bis das andere "
                                      "Programm fertig ist, wird nicht gerechnet und nicht gedruckt; die Eingaben "
                                      "bleiben und können gesichert werden.")
                        .arg(annex, QString::fromStdString(got.index.busy_text()));
        return NELU52_ANNEX_BUSY;
    }
    const NadIndexEntry* found = got.found ? &got.entry : nullptr;
    const int loaded = got.loaded;
    // A file of the folder that could not be read may hold it, or its own
    // file could not be read: it is not called removed or changed. It is
    // activated again, and the text says what the results are computed
    // with now.
    const std::string unread = got.index.unlisted()                   ? got.index.busy_text()
                               : !found                               ? got.index.may_hold(Nad_Get_Active_Name())
                               : loaded == 0 && Nad_Load_Read_Error() ? std::string(Nad_Load_Fault())
                                                                      : std::string();
    if (!unread.empty()) {
        reread_active(active);
        // What the results are computed with: the annex read, or where its
        // file could not be read either, the recommended values.
        const QString with =
            *Nad_Unused_File()
                ? QString::fromUtf8("den EC-Empfehlungswerten statt des Anwendungsdokuments „%1“")
                      .arg(qstring_from_cp850(Nad_Get_Active_Name()))
                : QString::fromUtf8("dem Anwendungsdokument „%1“").arg(qstring_from_cp850(Nad_Get_Active_Name()));
        if (text)
            *text = QString::fromUtf8("Ob das Anwendungsdokument „%1“ noch so in seiner Datei steht, wie dieses "
                                      "Fenster es gelesen hat, kann nicht geprüft werden: %2 Es wurde neu gelesen: "
                                      "Die Ergebnisse werden jetzt mit %3 berechnet.")
                        .arg(annex, QString::fromStdString(unread), with);
        return NELU52_ANNEX_REREAD;
    }
    if (!found) {
        // The values read stay in the record, but no file holds them any
        // more: nothing is computed with them until the user chooses.
        if (text)
            *text = QString::fromUtf8("Das Anwendungsdokument „%1“ (Datei „%2“) wurde von einem anderen Programm "
                                      "entfernt, seit dieses Fenster es gelesen hat. Bis ein Anwendungsdokument "
                                      "gewählt ist (Nationaler Anhang), wird nicht gerechnet und nicht gedruckt; die "
                                      "Eingaben bleiben und können gesichert werden.")
                        .arg(annex, as_read.number > 0 ? named_file(as_read.path) : named_file(got.index.folder));
        return NELU52_ANNEX_REMOVED;
    }
    if (loaded == 1 && Nad_Written_Form(now.get()) == Nad_Written_Form(active)) {
        // The same values in another file or under another number: the next
        // look is at that file, and the list learns the number.
        Nad_Active_File_Is(*found);
        if (found->number != as_read.number) Nad_Build_List();
        return NELU52_ANNEX_AS_READ;
    }
    reread_active(active);
    if (text)
        *text = QString::fromUtf8("Das Anwendungsdokument „%1“ (Datei „%2“) wurde von einem anderen Programm "
                                  "geändert, seit dieses Fenster es gelesen hat. Es wurde neu gelesen: Die "
                                  "Ergebnisse werden jetzt mit dem Anwendungsdokument „%3“ berechnet, wie es jetzt "
                                  "steht.")
                    .arg(annex, named_file(found->path), qstring_from_cp850(Nad_Get_Active_Name()));
    return NELU52_ANNEX_REREAD;
}
