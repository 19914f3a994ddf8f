// The annex list, the active annex and its getters.
#include "nad/nadlist.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "base/kovtxt.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadprog.h"
#include "nad/nadscan.h"
#include "nad/nadselect.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

NadListData NadList;
char* NadActiveName = nullptr;
int NadActiveFlagIndex = -1;

namespace {

const char* const kStandardEntry = "EC-Standardparameter";
const char* const kGermany = "Deutschland";
const char* const kResetName = "EC-Standard";
const char* const kUserSuffix = " (benutzerdefiniert)";

// The warning when the annex file just loaded is refused (fault, UTF-8), in
// code page 850: the fault (what stands where in the file) a sentence of its
// own, its quotes drawn straight (code page 850 has no German ones), then
// what holds instead.
std::string load_fault_warning(const std::string& why, const char* instead)
{
    std::string fault = Kov_Utf8_Straight_Quotes(why);
    if (!fault.empty() && fault.back() != '.') fault += '.';
    return Kov_Utf8_To_Cp(KOV_CP850, fault + " " + instead);
}

// Room for the longest name an annex file holds (99 bytes) and the suffix.
enum { DISPLAY_NAME_SIZE = 128, VERSION_LINE_MAX = 200 };

// The active annex; its blocks never move.
NadRecord Active = {-1, -1, -1, {0}, {}, {}, {}, {}, {}, {}, {}};
int Ec1DefinitionsPending = 1;

// The supplied German annex, loaded once for Nad_Default_Ec2_De.
NadRecord* GermanEc2Source = nullptr;
int GermanEc2Loaded = 0;

char* copy_text(const char* s)
{
    if (!s) s = "";
    const size_t n = std::strlen(s) + 1;
    char* p = static_cast<char*>(Mem_Realloc(nullptr, (int)n, 0));
    std::memcpy(p, s, n);
    return p;
}

void set_active_name(const char* name)
{
    char* copy = copy_text(name); // before the release: name may be the active name
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveName = copy;
}

void reset_record(NadRecord* r)
{
    if (Ec1DefinitionsPending) Nad_Read_Ec1_Definitions(&r->ec1);
    r->flag_index = NAD_FLAG_STANDARD;
    r->user_defined = 0;
    r->na_de = 0;
    Kov_Snprintf(r->name, sizeof r->name, "%s", kResetName);
    Nad_Default_Ec0(&r->ec0);
    Nad_Default_Ec1(&r->ec1);
    Nad_Default_Ec2(&r->ec2);
    Nad_Default_Ec3(&r->ec3);
    Nad_Default_Ec5(&r->ec5);
    Nad_Default_Ec6(&r->ec6);
    Nad_Default_Ec9(&r->ec9);
    Ec1DefinitionsPending = 0;
}

void put_built_in();

// "Deutschland" made the active annex where none was chosen yet. The
// supplied annex needs no look at the user's folder: the list of the
// user's annexes is read where an annex is named (Nad_Select_By_Name) or the
// list is shown (Nad_Build_List), so that a start that asks for a value
// before it names its annex reads the folder once.
void activate_germany()
{
    Safeguard_Proper_Version(); // the user's folder made at the first use, as by the list
    put_built_in();
    set_active_name(kGermany);
    Nad_Activate();
}

// The common start of the getters: the program list, and "Deutschland" when
// no annex was chosen yet.
void ensure_active()
{
    Nad_Scan_Programs();
    if (!NadActiveName) activate_germany();
}

// Block getters: a record that was never filled (the name was set without an
// activation) gets the recommended values.
NadRecord* filled_record()
{
    ensure_active();
    if (Active.flag_index < 0) reset_record(&Active);
    return &Active;
}

// The file of the active annex that its last activation could not use
// (empty when it was read). The same file is told about once: a program
// activates its annex more than once while it starts.
std::string UnusedFile;

// The user annexes whose files were refused (a value the standards cannot
// have), by name, with the reason.
std::map<std::string, std::string> Refused;
// The names of Refused whose file or folder could not be read: their
// refusal says nothing of their values.
std::set<std::string> RefusedUnread;

// The last load's file could not be read (its open or a read failed), as
// opposed to something else standing in its place (a folder, a FIFO, a
// device, which Kov_Fopen refuses with EISDIR or ENXIO): what stands there
// is no annex file, and is called unusable with what it is.
bool load_unread()
{
    const int err = Nad_Load_Read_Error();
    return err != 0 && err != EISDIR && err != ENXIO;
}

// Keeps the refusal of the annex name, and whether it is one of a read.
void refuse(const char* name, const std::string& why, bool unread)
{
    Refused[name] = why;
    if (unread)
        RefusedUnread.insert(name);
    else
        RefusedUnread.erase(name);
}

// The user's annex files that the last build of the list could not read,
// each with its reason (UTF-8, one a line).
std::string UnreadUserFiles;

// The entries of the index of the last build of the list that were not read.
NadIndex UnreadEntries;
std::string MayHoldText;

// Why the file of the last activation was not used (UTF-8); empty when not
// known.
std::string UnusedReason;

// That the last activation's user annex stands in no file of the folder any
// more (UnusedFile is where it stood).
bool UnusedGone = false;
// That UnusedReason says why the file or folder could not be read.
bool UnusedUnread = false;

// That the last build of the list found the user's folder busy (UTF-8).
std::string BusyText;

// The numbered files of the user's folder beyond the list's room at its last
// build, and that folder.
int ListBeyond = 0;
std::string BeyondFolder;
std::string BeyondText;

// The user annex file the active annex was read from.
NadReadFile ActiveFile;

void warn_unreadable(const std::string& what)
{
    Msg_Warnung(-1,
                "Die Datei %s des Anwendungsdokuments \"%s\" kann nicht gelesen werden; "
                "es gelten die EC-Empfehlungswerte",
                what.c_str(), NadActiveName ? NadActiveName : "");
}

// The two built-in entries, where the list has none yet.
void put_built_in()
{
    if (NadList.count > 0) return;
    NadList.names[0] = copy_text(kStandardEntry);
    NadList.flag_index[0] = NAD_FLAG_STANDARD;
    NadList.user_number[0] = 0;
    NadList.names[1] = copy_text(kGermany);
    NadList.flag_index[1] = NAD_FLAG_GERMANY;
    NadList.user_number[1] = 0;
    NadList.count = 2;
}

// The index as a read bounded to the list's room finds it: the entries up to
// the last annex the list has room for, the numbered files after it counted
// as beyond, as Nad_Read_Index_Holding counts them.
NadIndex within_room(const NadIndex& whole)
{
    NadIndex room = whole;
    size_t heads = 0, kept = 0;
    while (kept < room.entries.size() && heads < size_t(NAD_LIST_MAX - 2)) {
        if (room.entries[kept].read) ++heads;
        ++kept;
    }
    room.beyond += int(room.entries.size() - kept);
    room.entries.resize(kept);
    return room;
}

// The list's user annexes from the index. The folder as one renumbering left
// it, never some of each: a folder that another program held through the
// whole wait leaves the list as it was, and says so (Nad_List_Busy).
void list_from(const NadIndex& index)
{
    BusyText = index.busy_text();
    if (!index.busy()) {
        ListBeyond = index.beyond;
        BeyondFolder = index.folder;
        for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i)
            Mem_Free_Null(reinterpret_cast<void**>(&NadList.names[i]));
        NadList.count = 2;
        // Not listed, but named with what stands there or why it is not
        // read, whoever asks for an annex that is not listed.
        UnreadUserFiles = index.unread();
        UnreadEntries = index;
        UnreadEntries.entries.erase(std::remove_if(UnreadEntries.entries.begin(), UnreadEntries.entries.end(),
                                                   [](const NadIndexEntry& e) { return e.read; }),
                                    UnreadEntries.entries.end());
        // Every numbered file: a number missing in between (an annex removed
        // while another was added) hides none after it.
        for (const NadIndexEntry& e : index.entries) {
            if (NadList.count >= NAD_LIST_MAX) break;
            if (!e.read) continue;
            const int i = NadList.count;
            NadList.flag_index[i] = e.flag_index;
            NadList.user_number[i] = e.number;
            NadList.names[i] = copy_text(e.name.c_str());
            NadList.count = i + 1;
        }
    }

    if (!NadActiveName) set_active_name(kGermany);
}

} // namespace

void Nad_Build_List()
{
    Safeguard_Proper_Version();
    put_built_in();
    // Only the heads of the annexes the list has room for are read; the
    // files beyond are counted.
    list_from(Nad_Read_Index_Holding(nullptr, -1, size_t(NAD_LIST_MAX - 2)));
}

void Nad_Build_List(const NadIndex& whole)
{
    Safeguard_Proper_Version();
    put_built_in();
    list_from(within_room(whole));
}

namespace {

// The name without the blanks at its ends, which belong to no name.
std::string core_of(const char* name)
{
    const char* begin = name;
    while (*begin == ' ') ++begin;
    size_t len = std::strlen(begin);
    while (len > 0 && begin[len - 1] == ' ') --len;
    return std::string(begin, len);
}

} // namespace

bool Nad_Same_Name(const char* a, const char* b)
{
    if (!a || !b) return false;
    if (std::strcmp(a, b) == 0) return true;
    const std::string core = core_of(a);
    return !core.empty() && core == core_of(b);
}

int Nad_List_Index(const char* name)
{
    if (!name) return -1;
    const int count = NadList.count < NAD_LIST_MAX ? NadList.count : NAD_LIST_MAX;
    // The annex spelt as asked first: where two annexes differ only by such
    // blanks (files edited by hand), each keeps the positions that name it.
    for (int i = 0; i < count; ++i)
        if (NadList.names[i] && std::strcmp(NadList.names[i], name) == 0) return i;
    for (int i = 0; i < count; ++i)
        if (Nad_Same_Name(NadList.names[i], name)) return i;
    return -1;
}

bool Nad_Name_Fits_Record(const char* name) { return !name || std::strlen(name) <= size_t(NAD_NAME_SIZE - 1); }

bool Nad_Record_Keeps_Name(const char* name) { return Nad_Name_Fits_Record(name) && !std::strpbrk(name, "\r\n"); }

namespace {

// What the activation of a user annex read: loaded (1), refused with fault
// (0, fault set), or not read at all (0): no file of that name in the
// folder's index any more, or the folder busy (busy set).
struct UserRead {
    bool user = false;     // read by its name through the folder's index
    bool found = false;    // the folder's index holds an annex of the name
    bool replaced = false; // its file was replaced by another program at every look
    int loaded = 0;
    int number = 0; // of the file it was read from, else the list's number
    std::string fault, busy;
    bool unread = false; // fault says that a file or the folder could not be read
};

// Loads the user annex of the active name from the file the folder's index
// names for it now, never from the number the list held: another program may
// have renumbered the annexes since the list was read (NAD-Pflege moves the
// later ones down after a removal), and that number may now hold another
// annex. A file replaced between the index and its read is looked up again.
// A folder held by another program, or a name no file holds any more, loads
// nothing: the record keeps the recommended values.
UserRead read_user_annex(int listed_number)
{
    UserRead out;
    out.user = true;
    out.number = listed_number;
    reset_record(&Active);
    const NadNamedRead got = Nad_Read_Named(NadActiveName, &Active);
    if (got.index.unlisted()) {
        // The folder's listing failed: any of its files may hold the annex.
        // The disk's error, named with the folder, refuses it as a file that
        // cannot be read is refused.
        out.fault = got.index.busy_text();
        out.unread = true;
        return out;
    }
    if (got.index.busy()) {
        out.busy = got.index.busy_text();
        return out;
    }
    if (!got.found) {
        // A file of the folder that could not be read may hold it: never
        // called gone, but refused with that file and the disk's error.
        out.fault = got.index.may_hold(NadActiveName);
        out.unread = !out.fault.empty();
        return out;
    }
    out.found = true;
    out.number = got.entry.number;
    if (got.loaded < 0) {
        // Replaced at every look: nothing of what was read stays.
        reset_record(&Active);
        out.replaced = true;
        return out;
    }
    out.loaded = got.loaded;
    if (!got.loaded) out.fault = Nad_Load_Fault();
    out.unread = !got.loaded && load_unread();
    NadActiveFlagIndex = got.entry.flag_index;
    // The list learns the number the annex has now (one it has no room for
    // it never learns).
    if (listed_number > 0 && got.entry.number != listed_number) Nad_Build_List();
    return out;
}

// The warning for an active annex's file that was not read at all, saying
// why: a user annex read by its name that is in no file of the folder any
// more, or whose file another program replaced at every look; else a file
// that cannot be read.
void warn_not_read(const std::string& what, const UserRead& read)
{
    const char* name = NadActiveName ? NadActiveName : "";
    if (read.user && !read.found)
        Msg_Warnung(-1,
                    "Das Anwendungsdokument \"%s\" steht in keiner Datei des Ordners NADS mehr (zuletzt in %s); "
                    "es gelten die EC-Empfehlungswerte",
                    name, what.c_str());
    else if (read.replaced)
        Msg_Warnung(-1,
                    "Die Datei %s des Anwendungsdokuments \"%s\" wurde bei jedem Lesen von einem anderen Programm "
                    "ersetzt; es gelten die EC-Empfehlungswerte",
                    what.c_str(), name);
    else
        warn_unreadable(what);
}

// The active annex's file that could not be used, told once: a program
// activates its annex more than once while it starts.
void tell_unused(const std::string& what, const UserRead& read)
{
    const bool told = what == UnusedFile;
    UnusedFile = what;
    UnusedReason = read.fault.empty() ? read.busy : read.fault;
    UnusedGone = read.user && !read.found && read.busy.empty();
    UnusedUnread = read.fault.empty() ? !read.busy.empty() : read.unread;
    if (read.replaced) UnusedReason = "Die Datei wurde bei jedem Lesen von einem anderen Programm ersetzt.";
    if (!read.fault.empty()) {
        if (!told) Msg_Warnung(-1, "%s", load_fault_warning(read.fault, "Es gelten die EC-Empfehlungswerte.").c_str());
        reset_record(&Active);
    } else if (!read.busy.empty()) {
        if (!told)
            Msg_Warnung(
                -1, "Die Datei %s des Anwendungsdokuments \"%s\" wurde nicht gelesen: %s", what.c_str(),
                NadActiveName ? NadActiveName : "",
                Kov_Utf8_To_Cp(KOV_CP850, Kov_Utf8_Straight_Quotes(read.busy) + " Es gelten die EC-Empfehlungswerte.")
                    .c_str());
    } else if (!told) {
        warn_not_read(what, read);
    }
}

} // namespace

int Nad_Activate()
{
    if (NadList.count < 2) Nad_Build_List();

    const int found = Nad_List_Index(NadActiveName);
    // The active name is the list's spelling of it.
    if (found >= 0 && std::strcmp(NadList.names[found], NadActiveName) != 0) set_active_name(NadList.names[found]);

    int user_number = 0;
    const char* file = kGermany;
    UserRead read;
    if (found >= 0) {
        user_number = NadList.user_number[found];
        NadActiveFlagIndex = NadList.flag_index[found];
        if (found == 0) file = "Standard";
    } else if (NadActiveName && (read = read_user_annex(0)).found) {
        // Not listed, but in the folder: beyond the list's room, or come
        // since the list was read. Found by its name, it is used.
        user_number = read.number;
    } else {
        // A folder that another program held through the whole wait, or a
        // file of it that could not be read, may hold the annex: it is not
        // called missing. The German annex stands in, as for a refused file,
        // and the user is told why.
        if (NadActiveName && !read.busy.empty()) {
            Msg_Warnung(-1, "Das Anwendungsdokument \"%s\" wurde nicht gelesen: %s", NadActiveName,
                        load_fault_warning(read.busy, "Es gilt das Anwendungsdokument \"Deutschland\".").c_str());
            refuse(NadActiveName, read.busy, true);
        } else if (NadActiveName && !read.fault.empty()) {
            Msg_Warnung(-1, "%s",
                        load_fault_warning(read.fault, "Es gilt das Anwendungsdokument \"Deutschland\".").c_str());
            refuse(NadActiveName, read.fault, read.unread);
        }
        // What is read now is the German annex, no user annex.
        read = UserRead();
        set_active_name(kGermany);
        user_number = NadList.user_number[1];
        NadActiveFlagIndex = NadList.flag_index[1];
    }

    if (user_number > 0 && !read.found) {
        read = read_user_annex(user_number);
        user_number = read.number;
    } else if (user_number == 0) {
        reset_record(&Active);
        read.loaded = Nad_Load_Supplied(file, &Active);
        read.fault = Nad_Load_Fault();
        read.unread = !read.loaded && load_unread();
    }
    if (NadActiveName) {
        Refused.erase(NadActiveName);
        RefusedUnread.erase(NadActiveName);
    }
    if (!read.loaded && !read.fault.empty() && user_number > 0) {
        // A user annex with a value the standards cannot have: the position
        // goes on with the supplied German annex, and the user is told why.
        Msg_Warnung(-1, "%s",
                    load_fault_warning(read.fault, "Es gilt das Anwendungsdokument \"Deutschland\".").c_str());
        if (NadActiveName) refuse(NadActiveName, read.fault, read.unread);
        set_active_name(kGermany);
        user_number = NadList.user_number[1];
        NadActiveFlagIndex = NadList.flag_index[1];
        file = kGermany;
        reset_record(&Active);
        read = UserRead();
        read.loaded = Nad_Load_Supplied(file, &Active);
        read.fault = Nad_Load_Fault();
        read.unread = !read.loaded && load_unread();
    }
    ActiveFile = NadReadFile();
    if (read.loaded && user_number > 0) {
        ActiveFile.number = user_number;
        ActiveFile.path = Nad_Loaded_Path();
        ActiveFile.id = Nad_Loaded_Id();
    }
    if (read.loaded) {
        UnusedFile.clear();
        UnusedReason.clear();
        UnusedGone = false;
        UnusedUnread = false;
        return read.loaded;
    }
    tell_unused(user_number > 0 ? std::to_string(user_number) + ".NAD" : std::string(file) + ".NAD", read);
    return read.loaded;
}

const char* Nad_Unused_File() { return UnusedFile.c_str(); }

const char* Nad_Unused_Reason() { return UnusedReason.c_str(); }

bool Nad_Unused_Gone() { return UnusedGone; }

bool Nad_Unused_Unread() { return UnusedUnread; }

const char* Nad_Unread_User_Files() { return UnreadUserFiles.c_str(); }

const char* Nad_List_May_Hold(const char* name)
{
    MayHoldText = Nad_List_Index(name) >= 0 ? std::string() : UnreadEntries.may_hold(name);
    return MayHoldText.c_str();
}

const char* Nad_List_Busy() { return BusyText.c_str(); }

int Nad_List_Beyond() { return ListBeyond; }

const char* Nad_List_Beyond_Text()
{
    BeyondText.clear();
    if (ListBeyond > 0)
        BeyondText = "Im Ordner „" + Oli_Absolute_Path(BeyondFolder) + "“ " +
                     (ListBeyond == 1 ? std::string("steht ein weiteres Anwendungsdokument")
                                      : "stehen " + std::to_string(ListBeyond) + " weitere Anwendungsdokumente") +
                     " über die " + std::to_string(NAD_LIST_MAX - 2) +
                     " hinaus, die diese Liste fasst; eine Position, die eines davon nennt, verwendet es.";
    return BeyondText.c_str();
}

const NadReadFile& Nad_Active_File() { return ActiveFile; }

void Nad_Active_File_Is(const NadIndexEntry& e)
{
    ActiveFile.number = e.number;
    ActiveFile.path = e.path;
    ActiveFile.id = e.id;
}

const char* Nad_Refusal_Of(const char* name)
{
    if (!name) return "";
    const auto it = Refused.find(name);
    if (it != Refused.end()) return it->second.c_str();
    // Refusals are kept under the list's spelling of the name.
    for (const auto& r : Refused)
        if (Nad_Same_Name(r.first.c_str(), name)) return r.second.c_str();
    return "";
}

bool Nad_Refusal_Is_Unread(const char* name)
{
    if (!name || !*Nad_Refusal_Of(name)) return false;
    if (RefusedUnread.count(name)) return true;
    for (const auto& r : Refused)
        if (Nad_Same_Name(r.first.c_str(), name)) return RefusedUnread.count(r.first) > 0;
    return false;
}

const char* Nad_Get_Active_Name()
{
    ensure_active();
    return NadActiveName;
}

const char* Nad_Get_Display_Name()
{
    ensure_active();
    if (std::strcmp(NadActiveName, kGermany) == 0 || std::strcmp(NadActiveName, kStandardEntry) == 0)
        return NadActiveName;
    static char display[DISPLAY_NAME_SIZE];
    const int room = DISPLAY_NAME_SIZE - 1 - (int)std::strlen(kUserSuffix);
    Kov_Snprintf(display, sizeof display, "%.*s%s", room, NadActiveName, kUserSuffix);
    return display;
}

int Nad_Get_Flag_Index()
{
    ensure_active();
    return NadActiveFlagIndex;
}

NadRecord* Nad_Active_Record() { return filled_record(); }

NadEc0Record* Nad_Get_Ec0() { return &filled_record()->ec0; }
NadEc1Tables* Nad_Get_Ec1() { return &filled_record()->ec1; }
NadEc2Record* Nad_Get_Ec2() { return &filled_record()->ec2; }
NadEc3Record* Nad_Get_Ec3() { return &filled_record()->ec3; }
NadEc5Record* Nad_Get_Ec5() { return &filled_record()->ec5; }
NadEc6Record* Nad_Get_Ec6() { return &filled_record()->ec6; }
NadEc9Record* Nad_Get_Ec9() { return &filled_record()->ec9; }
int Nad_Get_Na_De() { return filled_record()->na_de; }

int Nad_Load_Din1055_Ec1()
{
    const int before = Active.ec1.set_number;
    Active.ec1.set_number = 0;
    Nad_Load_Ec1(0, "DIN 1055-(4+5)", &Active.ec1);
    if (Active.ec1.set_number != 0) return 1;
    Active.ec1.set_number = before;
    return 0;
}

int Nad_Write_Active_File(const char* stem)
{
    if (!stem) return 0;
    if (!NadActiveName) activate_germany();
    const std::string path = std::string(stem) + "_EC2.NAD";
    return Nad_Write_File_Replacing(path.c_str(), &Active);
}

NadEc2Record* Nad_Default_Ec2_De(NadEc2Record* r)
{
    if (!r) return r;
    Nad_Default_Ec2(r);
    if (!GermanEc2Loaded) {
        if (!GermanEc2Source) {
            GermanEc2Source = static_cast<NadRecord*>(Mem_Alloc_Zeroed((int)sizeof(NadRecord)));
            Nad_Default_Ec2(&GermanEc2Source->ec2);
        }
        if (Nad_Load_Supplied(kGermany, GermanEc2Source))
            GermanEc2Loaded = 1;
        else
            warn_unreadable(std::string(kGermany) + ".NAD");
    }
    Nad_Copy_Ec2(r, &GermanEc2Source->ec2);
    return r;
}

void Nad_Reset_Annex_State()
{
    Safeguard_Reset();
    Nad_Name_Read_Settled();
    for (int i = 0; i < NadList.count && i < NAD_LIST_MAX; ++i)
        Mem_Free_Null(reinterpret_cast<void**>(&NadList.names[i]));
    std::memset(&NadList, 0, sizeof NadList);
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveFlagIndex = -1;

    Nad_Free_Ec1_Tables(&Active.ec1);
    std::memset(&Active, 0, sizeof Active);
    Active.flag_index = -1;
    Active.user_defined = -1;
    Active.na_de = -1;
    Ec1DefinitionsPending = 1;
    UnusedFile.clear();
    UnusedReason.clear();
    UnusedGone = false;
    UnusedUnread = false;
    UnreadUserFiles.clear();
    UnreadEntries = NadIndex();
    MayHoldText.clear();
    BusyText.clear();
    ListBeyond = 0;
    BeyondFolder.clear();
    BeyondText.clear();
    ActiveFile = NadReadFile();
    Refused.clear();
    RefusedUnread.clear();

    if (GermanEc2Source) {
        Nad_Free_Ec1_Tables(&GermanEc2Source->ec1);
        Mem_Free_Null(reinterpret_cast<void**>(&GermanEc2Source));
    }
    GermanEc2Loaded = 0;
    Nad_Set_Named_Read_Hook(nullptr);

    Nad_Publish_Blocks(nullptr);
}
