// The editor sheet: the annex list on the left, the chosen annex's pages
// "EC 0" to "EC 9" as registers on the right, the buttons below.
#include "tools/nadpflege/nadpflege.h"

#include <sys/statfs.h>

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/kovmem.h"
#include "hostenv/screen/kovwaitbox.h"
#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadrange.h"
#include "nad/pages/nadedit.h"
#include "nad/pages/nadedit2.h"
#include "nad/pages/nadsheets.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovpause.h"
#include "platform/kovreplace.h"
#include "platform/kovtextrule.h"
#include "screen/kovedit.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/mask.h"
#include "sheets/maskelem.h"
#include "sheets/maskhover.h"
#include "sheets/maskstate.h"
#include "sheets/viewarea.h"
#include "sheets/viewevent.h"

namespace {

// Ids of the sheet's own elements (the mask engine keeps 100, 200, 1000 + page
// and 2000 + page).
enum {
    kList = NAD_PFLEGE_LIST,
    kNew = NAD_PFLEGE_NEW,
    kRemove = NAD_PFLEGE_REMOVE,
    kSave = NAD_PFLEGE_SAVE,
    kOptions = NAD_PFLEGE_OPTIONS,
    kHelp = NAD_PFLEGE_HELP,
    kClose = NAD_PFLEGE_CLOSE
};

enum { kPages = 6, kEc5Page = 3 };
const char* const kLabels[kPages] = {"EC 0", "EC 2", "EC 3", "EC 5", "EC 6", "EC 9"};

// Geometry: the list takes the sheet's left part, the registers start at
// kListRoom; the button row lies in the bottom margin.
const int kListRoom = 290;
const int kButtonRoom = 45;
// The longest text of a page, the EC 5 section title on lateral torsional
// buckling, ends at x 498; then the slider.
const int kPageWidth = 536;
const int kPageHeight = 500;

const char* const kTitle = "NAD-Pflege - Nationale Anwendungsdokumente";
const char* const kGermany = "Deutschland";

// What the index of the user's folder holds (every numbered file's name, its
// annex's name and its identity), to compare with what the list showed.
struct FolderState {
    std::string folder;
    std::vector<std::tuple<int, std::string, bool, std::string, NadFileId>> files;
    bool operator==(const FolderState& o) const { return folder == o.folder && files == o.files; }
};

struct Session {
    std::unique_ptr<NadRecord> record{new NadRecord()};   // what the pages edit
    std::unique_ptr<NadRecord> stored{new NadRecord()};   // as last read or stored
    std::unique_ptr<NadRecord> accepted{new NadRecord()}; // every value as last let through
    std::string name;                                     // of the chosen annex (code page 850)
    int number = 0;                                       // its file number; 0 for a supplied annex
    NadFileId read_id;                                    // of the file its values were read from or last stored to
    int editable = 0;
    int changed = 0, failed = 0;
    int list = -1;
    int remove_button = -1, save_button = -1;
    FolderState folder_seen; // the user's folder of annexes as the list was last read (folder_state)
};
Session* g_s = nullptr;

char g_new_name[NAD_NAME_SIZE]; // the name field of "Neu"

// A text of the sheet (UTF-8) as its font draws it: code page 850, the
// German quotes, which that code page lacks, as straight ones.
std::string shown(const std::string& utf8) { return Kov_Utf8_To_Cp(KOV_CP850, Kov_Utf8_Straight_Quotes(utf8)); }
std::string text(const char* utf8) { return shown(utf8); }

void message(int symbol, const std::string& first, const std::string& second = std::string(),
             const std::string& third = std::string())
{
    Init_Message();
    Set_Message_Title("NAD-Pflege");
    Set_Message_Symbol(symbol, 0, 0, 0);
    Fill_Message(first.c_str());
    if (!second.empty()) Fill_Message(second.c_str());
    if (!third.empty()) Fill_Message(third.c_str());
    Draw_Message();
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The file and the reason of the change that failed last, for a message
// line (code page 850); where no file was the cause, the whole sentence of
// why (a name another run took meanwhile); empty for none.
std::string failure_line()
{
    const NadPflegeFailure& f = Nad_Pflege_Last_Failure();
    if (f.file.empty()) return shown(f.text);
    return shown((f.folder ? "Ordner \"" : "Datei \"") + f.file + "\": " + f.reason + ".");
}

// What a change must still tell, made or failed (something left behind, a
// change that may not be on the disk, a folder that takes no lock).
void tell_notice()
{
    if (!Nad_Pflege_Notice().empty()) message(2, shown(Nad_Pflege_Notice()));
}

void set_list_name(const char* name)
{
    char* copy = Mem_Strdup(name);
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveName = copy;
}

int entry_of(const char* name) { return Nad_List_Index(name); }

// The chosen annex is gone: what the sheet holds of it stays there, unsaved.
void tell_gone(const char* unsaved);

// Reads list entry i into r: a user annex by its name, through the folder's
// index and under the same hold of its lock (another run may have
// renumbered the annexes since the list was read: the list's number may
// name another annex by now), the supplied ones from the installation.
// 1 when read; *number the annex's file number as the index found it (0
// when the folder holds no annex of the name any more, *gone then set), *id
// the identity of the file read; *busy the words that another program held
// the folder through the wait, when it did (nothing was read then, and the
// annex is not gone).
int read_entry(int i, NadRecord* r, int* number, NadFileId* id, bool* gone, std::string* busy)
{
    *gone = false;
    busy->clear();
    *id = NadFileId();
    *number = NadList.user_number[i];
    if (*number <= 0) return Nad_Pflege_Load_Supplied(i, r);
    Nad_Default_Blocks(r);
    r->flag_index = NadList.flag_index[i];
    r->user_defined = 1;
    r->na_de = 0;
    const std::string name = NadList.names[i] ? NadList.names[i] : "";
    Kov_Snprintf(r->name, sizeof r->name, "%s", name.c_str());
    // By its whole name, the key positions store (longer than a record holds
    // where a file names it so).
    const NadNamedRead got = Nad_Read_Named(name.c_str(), r);
    *number = got.found ? got.entry.number : 0;
    *gone = !got.found && !got.index.busy();
    *busy = got.index.busy_text();
    if (got.loaded != 1) return 0;
    *id = got.entry.id;
    return 1;
}

// Makes list entry i the chosen annex: its file read into the record.
void choose(int i)
{
    Session& s = *g_s;
    if (i < 0 || i >= NadList.count) i = 1;
    s.name = NadList.names[i] ? NadList.names[i] : "";
    std::memset(s.record.get(), 0, sizeof *s.record);
    // A save writes over the file read only: another program's change of
    // it since is asked about first.
    bool gone = false;
    std::string busy;
    const int read = read_entry(i, s.record.get(), &s.number, &s.read_id, &gone, &busy);
    // Supplied annexes are installation data; an unreadable file of the user's
    // is shown with the recommended values, which must not overwrite it.
    s.editable = s.number > 0 && read ? 1 : 0;
    if (!read) {
        // Whatever a refused file brought is not shown.
        const int flag = s.record->flag_index;
        Nad_Default_Blocks(s.record.get());
        s.record->flag_index = flag;
    }
    // Byte for byte, so that the comparison below sees only what was edited.
    std::memcpy(s.stored.get(), s.record.get(), sizeof *s.record);
    std::memcpy(s.accepted.get(), s.record.get(), sizeof *s.record);
    // A name longer than a record holds would be renamed by a save: the
    // annex is shown and never stored.
    const std::string unstorable = Nad_Pflege_Unstorable_Name(s.name.c_str());
    if (s.editable && !unstorable.empty()) {
        s.editable = 0;
        message(3, shown("Das Anwendungsdokument wird nur angezeigt: " + unstorable + "."),
                text("Mit „Neu“ lässt sich eine Kopie unter einem kürzeren Namen anlegen."));
    }
    if (gone)
        tell_gone("Es werden die EC-Empfehlungswerte angezeigt; gespeichert wird nichts.");
    else if (!busy.empty())
        message(3, shown(busy), text("Es werden die EC-Empfehlungswerte angezeigt; gespeichert wird nichts."));
    else if (!read && *Nad_Load_Fault())
        message(3, shown(Nad_Load_Fault()),
                text("Es werden die EC-Empfehlungswerte angezeigt; gespeichert wird nichts."));
    else if (!read)
        message(3, text("Die Datei des Anwendungsdokuments ") + quoted(s.name) + text(" kann nicht gelesen werden."),
                text("Es werden die EC-Empfehlungswerte angezeigt; gespeichert wird nichts."));
}

bool unsaved()
{
    const Session& s = *g_s;
    if (!s.editable) return false;
    const NadRecord& a = *s.record;
    const NadRecord& b = *s.stored;
    return a.flag_index != b.flag_index || a.na_de != b.na_de || std::memcmp(&a.ec0, &b.ec0, sizeof a.ec0) != 0 ||
           std::memcmp(&a.ec2, &b.ec2, sizeof a.ec2) != 0 || std::memcmp(&a.ec3, &b.ec3, sizeof a.ec3) != 0 ||
           std::memcmp(&a.ec5, &b.ec5, sizeof a.ec5) != 0 || std::memcmp(&a.ec6, &b.ec6, sizeof a.ec6) != 0 ||
           std::memcmp(&a.ec9, &b.ec9, sizeof a.ec9) != 0;
}

void redraw_list()
{
    if (g_s->list >= 0) Nad_Draw_List(unsigned(g_s->list));
}

// The list as the annexes are now, the chosen one marked while it is listed.
void refresh_list()
{
    set_list_name(g_s->name.c_str());
    redraw_list();
}

// The file number of the chosen annex as the annexes are now, found by its
// name (the key by which positions name it): another run may have removed
// or renumbered the annexes since it was chosen. 0 when none has the name
// any more. The list is read anew.
int current_number()
{
    Session& s = *g_s;
    Nad_Build_List();
    const int i = entry_of(s.name.c_str());
    s.number = i >= 0 ? NadList.user_number[i] : 0;
    return s.number;
}

// The chosen annex is gone: what the sheet holds of it stays there, unsaved.
void tell_gone(const char* unsaved)
{
    message(3,
            text("Das Anwendungsdokument ") + quoted(g_s->name) +
                text(" gibt es nicht mehr (ein anderes Programm hat es entfernt)."),
            text(unsaved));
}

// A change of the annex named (code page 850) as the wait box names it
// while the change waits for another run (UTF-8).
std::string act_on(const char* act, const std::string& name)
{
    return std::string(act) + " des Anwendungsdokuments „" + Kov_Cp_To_Utf8(KOV_CP850, name) + "“";
}

// Another program saved the chosen annex since the sheet read it (its file
// named from the root, UTF-8): the sheet's values replace that change only
// on "Ja"; Return, Escape and a run without input keep it.
bool replace_changed(const std::string& file)
{
    Init_Message();
    Set_Message_Title("NAD-Pflege");
    Set_Message_Symbol(4, 0, 0, 0);
    Fill_Message(
        (text("Das Anwendungsdokument ") + quoted(g_s->name) +
         shown(" wurde von einem anderen Programm geändert, seit es hier gelesen wurde (Datei „" + file + "“)."))
            .c_str());
    Fill_Message(text("Sollen die Werte dieses Blatts es ersetzen?").c_str());
    return Answer_is_Yes(0) != 0;
}

// false when the store failed (the user was told) or the user kept another
// program's change of the annex: the sheet's values stay unsaved.
bool save()
{
    Session& s = *g_s;
    if (!s.editable) return true;
    // The store refuses a file that holds another annex by then: a run that
    // renumbers between the look and the store is followed, a few times. A
    // renumbered file is the one read; a file another program saved since is
    // written over only when the user says so, and then only the file asked
    // about (the store refuses one changed once more, and asks again).
    const KovFolderLockAct act("Speichern", act_on("Das Speichern", s.name));
    NadFileId id = s.read_id;
    int number = current_number(), stored = 0;
    for (int tries = 0; number > 0 && tries < 3; ++tries) {
        stored = Nad_Pflege_Store(number, s.record.get(), &id);
        if (stored < 0) {
            if (!replace_changed(Nad_Pflege_Last_Failure().file)) break;
            --tries; // asked: a store against the file that stands now
            continue;
        }
        const int now = current_number();
        if (stored || now == number) break;
        number = now;
    }
    refresh_list();
    if (stored < 0) return false; // the other program's change is kept
    if (stored == 1) {
        std::memcpy(s.stored.get(), s.record.get(), sizeof *s.record);
        s.read_id = id;
        s.changed = 1;
        tell_notice();
        return true;
    }
    s.failed = 1;
    if (number <= 0) {
        tell_gone("Die Änderungen sind nicht gespeichert; sie bleiben im Blatt, bis Sie ein anderes "
                  "Anwendungsdokument wählen oder die NAD-Pflege schließen.");
        return false;
    }
    message(3, text("Das Anwendungsdokument ") + quoted(s.name) + text(" konnte nicht gespeichert werden."),
            "Die Datei " + std::to_string(number) + text(".NAD bleibt, wie sie war."), failure_line());
    tell_notice();
    return false;
}

// Before the chosen annex is left: its unsaved changes stored on "Ja" (over
// the annex's file), given up only on "Nein". false on "Abbrechen" (also
// Escape, Return and the close box of the question) and when they were to be
// stored and could not be: the user stays with them.
bool leave_chosen()
{
    if (!unsaved()) return true;
    Init_Message();
    Set_Message_Title("NAD-Pflege");
    Set_Message_Symbol(4, 0, 0, 0);
    Fill_Message((text("Das Anwendungsdokument ") + quoted(g_s->name) + text(" wurde geändert.")).c_str());
    Fill_Message(text("Sollen die Änderungen gespeichert werden?").c_str());
    switch (Kov_Answer_Yes_No_Cancel(0)) {
        case KOV_ANSWER_YES: return save();
        case KOV_ANSWER_NO: return true;
        default: return false;
    }
}

// ---- "Neu": the name of the copy ----------------------------------------------------

std::string g_copy_of;
int g_name_field_active = 1;

void draw_name_page(int, int)
{
    Mask_Add_Label(10, 24, "Kopie von:", nullptr);
    Mask_Add_Label(100, 24, g_copy_of.c_str(), nullptr);
    Mask_Add_Label(10, 56, "Name:", nullptr);
    Mask_Add_Text_Field_Limited(100, 56, g_new_name, NAD_NAME_SIZE - 1, NAD_NAME_SIZE - 1, &g_name_field_active);
}

// The field takes no more bytes than a name holds and drops what is typed
// beyond them, and blanks at the end belong to no name: a field typed full
// is said, with the name as it will be stored, before it is taken. true on
// "Ja".
bool full_name_confirmed(const char* checked)
{
    const std::string limit = std::to_string(NAD_NAME_SIZE - 1);
    Init_Message();
    Set_Message_Title("NAD-Pflege");
    Set_Message_Symbol(4, 0, 0, 0);
    Fill_Message(text(("Der Name hat die Höchstlänge von " + limit +
                       " Zeichen erreicht; weitere Zeichen werden nicht übernommen.")
                          .c_str())
                     .c_str());
    Fill_Message((text("Das Anwendungsdokument heißt ") + quoted(checked) + " (" +
                  std::to_string(std::strlen(checked)) + text(" Zeichen). Diesen Namen übernehmen?"))
                     .c_str());
    return Answer_is_Yes(0) != 0;
}

// A name with a character that a typed name may not hold is refused with
// the window's message; one with a delimiter of the files says so.
void refuse_name()
{
    const std::string refusal = Nad_Pflege_Name_Refusal(g_new_name, true);
    if (refusal.empty()) {
        message(2, text("Der Name darf keine Steuerzeichen und weder « noch » enthalten."));
        return;
    }
    Init_Message();
    Set_Message_Title(cp850("Eingabe nicht übernommen"));
    Set_Message_Symbol(2, 0, 0, 0);
    Fill_Message(Kov_Utf8_To_Cp(KOV_CP850, refusal).c_str());
    Draw_Message();
}

// A name that cannot be used is refused with a message; the sheet stays.
int check_name_page(int)
{
    char checked[NAD_NAME_SIZE];
    switch (Nad_Pflege_Check_Name(g_new_name, checked)) {
        case NAD_PFLEGE_NAME_OK:
            if (!Short_Edit_Text_Limit_Reached()) return 0;
            // Said once: a second OK takes the name as it stands.
            Short_Edit_Clear_Limit_Reached();
            return full_name_confirmed(checked) ? 0 : 1;
        case NAD_PFLEGE_NAME_EMPTY:
            message(2, text("Bitte geben Sie einen Namen für das neue Anwendungsdokument ein."));
            break;
        case NAD_PFLEGE_NAME_TOO_LONG: message(2, text("Der Name darf höchstens 27 Zeichen lang sein.")); break;
        case NAD_PFLEGE_NAME_TAKEN:
            message(2, text("Ein Anwendungsdokument ") + quoted(checked) + text(" gibt es schon."),
                    text("Bitte wählen Sie einen anderen Namen."));
            break;
        default: refuse_name(); break;
    }
    return 1;
}

MaskRecord* g_name_mask = nullptr;
// The name sheet's own id: its field takes the keys as the sheet opens, so
// that a name typed at once is not lost.
const int kNameFocus = 300;
bool g_name_focus = false;

// Return in the name field confirms the name, as the OK button does (its
// check still refuses a name that cannot be used).
void name_cycle(int)
{
    if (!g_name_mask) return;
    if (g_name_focus) {
        g_name_focus = false;
        g_name_mask->preset_result = kNameFocus; // once the field is laid out
    } else if (Short_Edit_Last_Key() == 13) {
        Short_Edit_Clear_Last_Key();
        g_name_mask->preset_result = 200;
    }
}

// The name field edited as the sheet opens; Escape there closes the sheet,
// as it does before anything is clicked.
int name_button(int id)
{
    if (id != kNameFocus) return 0;
    // The field is laid out padded with blanks to its length: its edit starts
    // on the name alone, so that a click into it still finds room to type.
    for (size_t n = std::strlen(g_new_name); n > 0 && g_new_name[n - 1] == ' '; --n) g_new_name[n - 1] = 0;
    const int area = Mask_Get_Output_Area();
    ViewArea* a = area >= 0 ? View_Area_Record(unsigned(area)) : nullptr;
    for (ViewElement* e = a ? a->first : nullptr; e; e = e->next)
        if (e->type == VIEW_TEXT_FIELD) {
            View_Area_Edit_Field(unsigned(area), e);
            break;
        }
    if (Short_Edit_Last_Key() == 27) Mask_Request_Cancel();
    return 1;
}

// Asks for the name; true with it in g_new_name when confirmed.
bool ask_new_name()
{
    g_copy_of = g_s->name;
    std::memset(g_new_name, 0, sizeof g_new_name);
    g_name_field_active = 1;
    MaskRecord mask;
    Mask_Init(&mask);
    mask.mode = 5;
    mask.cycle_hook = name_cycle;
    mask.button_handler = name_button;
    g_name_mask = &mask;
    g_name_focus = true;
    Short_Edit_Clear_Last_Key();
    Short_Edit_Clear_Limit_Reached();
    Kov_Snprintf(mask.title, sizeof mask.title, "%s", "Neues Anwendungsdokument");
    mask.width = 340;
    mask.height = 80;
    MaskPage page;
    Mask_Init_Pages(1, &page);
    page.draw = draw_name_page;
    page.check = check_name_page;
    // A key the screen refuses is named as the window names it.
    Kov_Text_Set_Typed_Field(QStringLiteral("im Namen des Anwendungsdokuments"));
    const bool confirmed = Mask_Edit_Single_Page(&mask, &page) == 1;
    Kov_Text_Set_Typed_Field(QString());
    g_name_mask = nullptr;
    return confirmed;
}

// The chosen annex is gone (another run removed it): nothing was made, and
// the sheet shows the German annex.
void source_gone()
{
    tell_gone("Es wurde nichts angelegt.");
    set_list_name(kGermany);
    choose(1);
    redraw_list();
}

void new_annex()
{
    Session& s = *g_s;
    if (!leave_chosen() || !ask_new_name()) return;
    char name[NAD_NAME_SIZE];
    Nad_Pflege_Check_Name(g_new_name, name);
    const KovFolderLockAct act("Anlegen", act_on("Das Anlegen", name));
    // The list as the sheet last read it: a user annex removed since is
    // found gone by the copy itself, under the lock.
    const int entry = entry_of(s.name.c_str());
    if (entry < 0) return source_gone();
    // A copy of the chosen annex as its file holds it: a user annex read by
    // its name under the same hold of the lock as the addition, a supplied
    // one from the installation. A source that cannot be read (damaged since
    // the list was read) is named with why; the store's last failure and
    // notice belong to an earlier change then.
    int number = 0;
    std::string unread;
    if (NadList.user_number[entry] > 0) {
        number = Nad_Pflege_Add_Copy(s.name.c_str(), name);
        if (Nad_Pflege_Last_Failure().source_gone) return source_gone();
        if (Nad_Pflege_Last_Failure().source_unread) unread = shown(Nad_Pflege_Last_Failure().text);
    } else {
        std::unique_ptr<NadRecord> source(new NadRecord());
        if (Nad_Pflege_Load_Supplied(entry, source.get()))
            number = Nad_Pflege_Add(source.get(), name);
        else
            unread = *Nad_Load_Fault() ? shown(Nad_Load_Fault())
                                       : text("Die Datei des Anwendungsdokuments ") + quoted(s.name) +
                                             text(" kann nicht gelesen werden.");
    }
    if (!number) {
        s.failed = 1;
        message(3, text("Das Anwendungsdokument ") + quoted(name) + text(" konnte nicht angelegt werden."),
                unread.empty() ? failure_line() : unread);
        if (unread.empty()) tell_notice();
        // Nothing was added: the list stands as the change read it under
        // the lock, and the chosen annex, left unchanged, is shown as read;
        // only a source found unreadable is read again to show why.
        const int chosen = entry_of(s.name.c_str());
        if (chosen < 0 || !unread.empty()) {
            Nad_Build_List();
            choose(entry_of(s.name.c_str()));
        } else {
            s.number = NadList.user_number[chosen];
        }
        set_list_name(s.name.c_str());
    } else {
        Nad_Build_List();
        s.changed = 1;
        tell_notice();
        set_list_name(name);
        choose(entry_of(name));
    }
    redraw_list();
}

// What a removal of user annex number does besides: the later annexes
// move down into the numbers from it on.
std::string later_moving(int number)
{
    for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i)
        if (NadList.user_number[i] > number) return " mit dem Umnummerieren der späteren";
    return std::string();
}

// The wait box of a removal that moves later annexes down, titled with the
// annex and counting the moves. It stands from the removal's start to its
// end; with many annexes the count is drawn about a hundred times in all,
// since each drawing repaints the screen.
class RemovalWait {
public:
    explicit RemovalWait(const std::string& name)
        : title_(text("Das Anwendungsdokument ") + quoted(name) + text(" wird entfernt"))
    {}
    ~RemovalWait() { close(); }
    RemovalWait(const RemovalWait&) = delete;
    RemovalWait& operator=(const RemovalWait&) = delete;
    // The removal's progress (NadPflegeMoves).
    void show(int moved, int moves)
    {
        const int every = std::max(1, (moves + 99) / 100);
        if (moved > 1 && moved != moves && moved % every != 0) return;
        if (!shown_) {
            // The host's message window: the wait box's message takes the title.
            Set_Message_Title(title_.c_str());
            shown_ = true;
        }
        Wait_Box_Printf("Umnummerieren: %d von %d", moved, moves);
    }
    // Gone before the removal's result is told.
    void close()
    {
        if (shown_) Wait_Box_Close();
        shown_ = false;
    }

private:
    std::string title_;
    bool shown_ = false;
};

void remove_annex()
{
    Session& s = *g_s;
    if (s.number <= 0) return;
    Init_Message();
    Set_Message_Title("NAD-Pflege");
    Set_Message_Symbol(4, 0, 0, 0);
    Fill_Message((text("Soll das Anwendungsdokument ") + quoted(s.name) + " entfernt werden?").c_str());
    if (!Answer_is_Yes(0)) return;
    // The question goes from the screen before the removal begins: the
    // events of its window's closing are handled now, and the screen is
    // painted anew where it stood, not after the last annex moved.
    Kov_Ui_Pause(0);
    pxFlsh();
    // By its name, as the annexes are now (see save()).
    const int number = current_number();
    const KovFolderLockAct act("Entfernen", act_on("Das Entfernen", s.name) + later_moving(number));
    RemovalWait wait(s.name);
    int removed = 0;
    if (number > 0)
        removed = Nad_Pflege_Remove(number, s.name.c_str(), [&wait](int moved, int moves) { wait.show(moved, moves); });
    wait.close();
    if (number <= 0) {
        tell_gone("Es wurde nichts entfernt.");
    } else if (removed) {
        s.changed = 1;
        tell_notice();
    } else if (Nad_Pflege_Last_Failure().changed) {
        // Removed, but the renumbering failed: what stands now.
        s.changed = 1;
        s.failed = 1;
        message(3, shown(Nad_Pflege_Last_Failure().text));
        tell_notice();
    } else {
        s.failed = 1;
        message(3, text("Das Anwendungsdokument ") + quoted(s.name) + " konnte nicht entfernt werden.",
                text("Alle Anwendungsdokumente bleiben, wie sie waren."), failure_line());
        tell_notice();
    }
    Nad_Build_List();
    set_list_name(kGermany);
    choose(1);
    redraw_list();
}

// A click in the list: another annex chosen (its name taken over by the
// list's drawing).
void list_event()
{
    Session& s = *g_s;
    if (s.list < 0 || !View_Area_Handle_Event(unsigned(s.list))) return;
    redraw_list();
    if (!NadActiveName || s.name == NadActiveName) return;
    const std::string chosen = NadActiveName;
    if (leave_chosen()) choose(entry_of(chosen.c_str()));
    // The list marks the annex shown (a save on leaving read the list anew).
    set_list_name(s.name.c_str());
    redraw_list();
}

// ---- values outside their range -----------------------------------------------------

// The message for a text that is no number (the field kept its value): the
// text as typed (code page 850 bytes) and the field's range.
std::string no_number_message(const char* typed, const NadRangeFault& fault)
{
    const std::string field = text("\"") + shown(fault.field) + "\"";
    const std::string range = text("; zulässig ist ") + shown(Nad_Range_Text(fault.kind)) + ".";
    if (!*typed) return text("Das Feld ") + field + text(" ist leer") + range;
    return text("Die Eingabe \"") + typed + text("\" ist für ") + field + text(" keine Zahl") + range;
}

// Change callback of every value field, called after each edit: a value
// outside the range of its kind is refused with a message, and the field gets
// back the value it had; so is a text that is no number (which the field
// itself did not take).
void guard_value(intptr_t address)
{
    if (!g_s) return;
    double* v = reinterpret_cast<double*>(address);
    NadRecord* r = g_s->record.get();
    const char* base = reinterpret_cast<const char*>(r);
    const char* at = reinterpret_cast<const char*>(v);
    if (at < base || at + sizeof *v > base + sizeof *r) return;
    double* before = reinterpret_cast<double*>(reinterpret_cast<char*>(g_s->accepted.get()) + (at - base));
    NadRangeFault fault;
    const NadRangeKind* kind = Nad_Range_Of(r, v, &fault);
    if (!kind) {
        *before = *v;
        return;
    }
    if (const char* typed = Short_Edit_Float_Refused_Text()) {
        *v = *before;
        message(2, no_number_message(typed, fault), text("Es bleibt der Wert ") + shown(Nad_Range_Number(*v)) + ".");
        return;
    }
    if (Nad_Range_Holds(kind, *v)) {
        *before = *v;
        return;
    }
    *v = *before;
    message(2, shown(Nad_Range_Message(fault)), text("Es bleibt der Wert ") + shown(Nad_Range_Number(*v)) + ".");
}

// Every value field of the page laid out in the area gets the guard.
void guard_fields(unsigned area)
{
    ViewArea* a = View_Area_Record(area);
    for (ViewElement* e = a ? a->first : nullptr; e; e = e->next)
        if (e->type == VIEW_FLOAT && e->number && !e->change) e->change = guard_value;
}

// ---- the mask's callbacks --------------------------------------------------------------

void draw_page(int area, int)
{
    if (area < 0 || !g_s) return;
    const unsigned a = unsigned(area);
    NadRecord* r = g_s->record.get();
    const int e = g_s->editable;
    switch (Mask_Current_Page()) {
        case 0: Nad_Edit_Ec0(a, &r->ec0, e); break;
        case 1: Nad_Edit_Ec2(a, &r->ec2, e); break;
        case 2: Nad_Edit_Ec3(a, &r->ec3, e); break;
        case 3: Nad_Edit_Ec5(a, &r->ec5, e); break;
        case 4: Nad_Edit_Ec6(a, &r->ec6, e); break;
        case 5: Nad_Edit_Ec9(a, &r->ec9, e); break;
        default: break;
    }
    guard_fields(a);
}

void decorate(int x1, int y1, int x2, int y2)
{
    Session& s = *g_s;
    Draw_Funny_Text_to_PS(x1 + 12, y1 + 66, "Anwendungsdokumente:", 0x1000, 0);
    const int top = y1 + 81, bottom = y2 - 10 - kButtonRoom;
    Add_Escape_Area_to_PS(x1 + 10, top, x1 + 258, bottom, 1, kList);
    s.list = View_Area_Open(x1 + 10, top, x1 + 273, bottom, 0, 1);
    if (s.list >= 0) Nad_Draw_List(unsigned(s.list));

    const int y = y2 - 36;
    Add_Single_Button_to_PS(x1 + 10, y, 1, kNew, "Neu", nullptr, 0);
    s.remove_button = Add_Single_Button_to_PS(x1 + 52, y, 1, kRemove, "Entfernen", nullptr, 0);
    s.save_button = Add_Single_Button_to_PS(x1 + kListRoom, y, 1, kSave, "Speichern", nullptr, 0);
    Add_Single_Button_to_PS(x1 + kListRoom + 94, y, 1, kOptions, "Darstellungsoptionen", nullptr, 0);
    Add_Single_Button_to_PS(x2 - 8 - 88 - 6 - 56, y, 1, kHelp, "Hilfe", nullptr, 0);
    Add_Single_Button_to_PS(x2 - 8 - 88, y, 1, kClose, text("Schließen").c_str(), nullptr, 0);
    Set_Windows_Break_Button(kClose);
}

// What the index of the user's folder holds, as FolderState keeps it.
FolderState folder_state(const NadIndex& index)
{
    FolderState state{index.folder, {}};
    for (const NadIndexEntry& e : index.entries) state.files.emplace_back(e.number, e.file, e.read, e.name, e.id);
    return state;
}

// Whether the file system of the folder tells of its changes: a network
// share (or one a test pretends) tells only of this machine's own.
bool tells_changes(const std::string& folder)
{
    if (Kov_Fault_Share() != KOV_SHARE_NONE) return false;
    struct statfs fs;
    if (::statfs(folder.c_str(), &fs) != 0) return false;
    switch ((unsigned long)fs.f_type) {
        case 0x6969UL:     // NFS
        case 0x517BUL:     // SMB
        case 0xFF534D42UL: // CIFS
        case 0xFE534D42UL: // SMB2
        case 0x65735546UL: // FUSE (sshfs and the like)
        case 0x01021997UL: // 9P
        case 0x00C36400UL: // Ceph
        case 0x5346414FUL: // AFS
            return false;
        default: return true;
    }
}

// The sheet is told when the user's folder changes, and reads its index
// only then: the system's watcher on the folder and on each annex's file
// (which tells of an edit in place too). Where it cannot tell (no watcher
// without the program's event loop, a network share, no folder yet) the
// folder is looked at about once a second.
class FolderWatch {
public:
    FolderWatch()
    {
        if (!QCoreApplication::instance()) return;
        watcher_.reset(new QFileSystemWatcher());
        QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, [this] { tell(); });
        QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, [this] { tell(); });
    }
    // Watches the folder of the index and its files (as read now).
    void watch(const NadIndex& index)
    {
        notifies_ = false;
        if (!watcher_) return;
        const QStringList before = watcher_->files() + watcher_->directories();
        if (!before.isEmpty()) watcher_->removePaths(before);
        if (index.folder.empty() || !watcher_->addPath(QString::fromStdString(index.folder))) return;
        QStringList files;
        for (const NadIndexEntry& e : index.entries) files << QString::fromStdString(e.path);
        if (!files.isEmpty()) watcher_->addPaths(files);
        notifies_ = tells_changes(index.folder);
    }
    // Whether the folder is to be read again: it was told of a change, or,
    // where it cannot be told, a second passed since the last look.
    bool due()
    {
        if (notifies_ && !retry_) {
            const bool told = told_;
            told_ = false;
            return told;
        }
        if (notifies_ && Kov_Clock_Ms() - last_look_ >= kLookMs) {
            told_ = retry_ = false;
            last_look_ = Kov_Clock_Ms();
            return true;
        }
        const int64_t now = Kov_Clock_Ms();
        if (now - last_look_ < kLookMs) return false;
        last_look_ = now;
        return true;
    }
    // The read could not be made (another program holds the folder): again
    // at the next look, a second later.
    void again()
    {
        told_ = true;
        retry_ = true;
        last_look_ = Kov_Clock_Ms();
    }
    // How long the sheet's wait may last before the folder is to be looked
    // at (ms): 0 where the watcher tells, whose news wakes the wait, so that
    // an idle sheet does nothing at all; else the time until the next look.
    int period() const
    {
        if (notifies_ && !retry_) return 0;
        const int64_t left = kLookMs - (Kov_Clock_Ms() - last_look_);
        return int(std::max<int64_t>(1, std::min<int64_t>(kLookMs, left)));
    }

private:
    // The watcher's news: the sheet's wait ends at once (from a wait of
    // another sheet meanwhile the news waits until the sheet waits again).
    void tell()
    {
        if (told_) return;
        told_ = true;
        Kov_Ui_Push_Idle(0);
    }
    static const int kLookMs = 1000;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    bool notifies_ = false, told_ = false, retry_ = false;
    int64_t last_look_ = 0;
};
FolderWatch* g_watch = nullptr;

// How long a look of the sheet waits for another run that holds the
// folder: the sheet stays usable, and looks again later.
const int kLookWaitMs = 200;

// The list shows what another run or a script changed in the user's folder
// meanwhile, without a change of the sheet's own: when the folder's watcher
// tells of a change (or at a look where it cannot), the index is read and
// the list built anew where it differs. The annex shown stays chosen; a save
// or removal finds it by its name.
void follow_folder()
{
    Session& s = *g_s;
    if (!g_watch || !g_watch->due()) return;
    const NadIndex index = Nad_Read_Index(kLookWaitMs);
    if (index.busy()) {
        g_watch->again();
        return;
    }
    const FolderState now = folder_state(index);
    if (now == s.folder_seen) return;
    s.folder_seen = now;
    g_watch->watch(index);
    // From the index that found the change: one read per change.
    Nad_Build_List(index);
    refresh_list();
    // The chosen annex removed by another run is said at once, and nothing
    // is offered that would act on it; renumbered, it is followed. Found by
    // its name, never by the number it had: that number may name the annex
    // that moved into it. The number kept here only says that a user annex
    // is shown (the buttons "Entfernen" and "Speichern"): a save and a
    // removal look the annex up by its name again under their lock.
    if (s.number <= 0) return;
    const NadIndexEntry* e = index.of_name(s.name.c_str());
    s.number = e ? e->number : 0;
    if (e) return;
    s.editable = 0;
    tell_gone("Es kann weder gespeichert noch entfernt werden.");
}

// How often the sheet's function between events runs while it waits: only
// when woken where the folder's watcher tells of changes. The mask's hover
// handler needs no time of its own: what it shows follows the mouse, whose
// every event wakes the wait and runs the function.
void set_period() { Set_Call_Allways_Period(g_watch ? g_watch->period() : KOV_CALL_ALLWAYS_EVERY); }

// Between the sheet's events: the mask's hover handler where it has one,
// then the user's folder.
void between_events()
{
    if (g_mask_state.hover) Mask_Hover_Handler();
    if (g_s && g_s->list >= 0) follow_folder();
    set_period();
}

// "Entfernen" and "Speichern" only for the user's annexes.
void cycle(int)
{
    follow_folder();
    // The mask's buttons switch the function between events off and on
    // again with its hover handler: the sheet's takes its place each cycle.
    Define_Call_Allways_Function(between_events);
    Activate_Call_Allways_Function(1);
    set_period();
    const Session& s = *g_s;
    if (s.remove_button >= 0) Change_Activity_PS(s.remove_button, s.number > 0 ? 1 : 0);
    if (s.save_button >= 0) Change_Activity_PS(s.save_button, s.editable ? 1 : 0);
}

int button(int id)
{
    switch (id) {
        case kList: list_event(); return 1;
        case kNew: new_annex(); return 1;
        case kRemove: remove_annex(); return 1;
        case kSave: save(); return 1;
        case kOptions: Nad_Display_Options_Sheet(); return 1; // the page is laid out again in the next cycle
        case kHelp: {
            // The editor's own help page; Helpview names the file when it is missing.
            const char* data = KOVGetEnv("DATA");
            if (data && *data) {
                Init_Helpview((std::string(data) + "\\HILFE").c_str(), "NAD-Pflege.HLP");
                Helpview("NAD_PFLEGE");
            } else {
                message(1, text("Die Hilfe der NAD-Pflege liegt im Ordner HILFE der Daten; DATA ist nicht gesetzt."));
            }
            return 1;
        }
        case kClose:
            if (leave_chosen()) Mask_Request_Cancel();
            return 1;
        default: return 0;
    }
}

void close_list()
{
    if (g_s->list >= 0) View_Area_Close(unsigned(g_s->list));
    g_s->list = -1;
}

} // namespace

int Nad_Pflege_Sheet(const char* active)
{
    if (g_s) return NAD_PFLEGE_FAILED; // one editor at a time
    // The caller's choice is given back at the end; the list frames the editor's.
    const bool had_name = NadActiveName != nullptr;
    const std::string callers = had_name ? NadActiveName : "";

    // The folder as the list is read from it (a change after this look
    // is followed), watched from now on.
    FolderWatch watch;
    const NadIndex index = Nad_Read_Index();
    watch.watch(index);
    const FolderState folder_read = folder_state(index);
    Nad_Build_List();
    // Without the user's folder the list lacks the user's annexes: said once.
    const std::string failure = Safeguard_Error_To_Tell();
    if (!failure.empty()) {
        const size_t cut = failure.find('\n');
        message(3, text(failure.substr(0, cut).c_str()),
                cut == std::string::npos ? std::string() : text(failure.substr(cut + 1).c_str()));
    }
    int entry = entry_of(active);
    if (entry < 0) entry = 1;
    set_list_name(NadList.names[entry]);

    Session session;
    g_s = &session;
    g_watch = &watch;
    session.folder_seen = folder_read;
    choose(entry);

    MaskRecord mask;
    Mask_Init(&mask);
    mask.mode = 2; // the sheet's own buttons
    Kov_Snprintf(mask.title, sizeof mask.title, "%s", kTitle);
    mask.width = kPageWidth;
    mask.height = kPageHeight;
    mask.margin_left = kListRoom;
    mask.margin_bottom = kButtonRoom;
    mask.decorate = decorate;
    mask.cycle_hook = cycle;
    mask.button_handler = button;
    mask.close_hook = close_list;
    mask.last_page = kEc5Page;
    MaskPage pages[kPages];
    Mask_Init_Pages(kPages, pages);
    for (int j = 0; j < kPages; ++j) {
        Kov_Snprintf(pages[j].label, sizeof pages[j].label, "%s", kLabels[j]);
        pages[j].vslider = 1;
        pages[j].draw = draw_page;
    }
    Mask_Edit_Registers(&mask, kPages, pages);

    g_s = nullptr;
    g_watch = nullptr;
    if (had_name)
        set_list_name(callers.c_str());
    else
        Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    if (session.failed) return NAD_PFLEGE_FAILED;
    return session.changed ? NAD_PFLEGE_CHANGED : NAD_PFLEGE_UNCHANGED;
}

NadRecord* Nad_Pflege_Edited_Record() { return g_s ? g_s->record.get() : nullptr; }

void Nad_Pflege_Reset()
{
    g_s = nullptr;
    g_watch = nullptr;
    Mask_Engine_Reset();
}
