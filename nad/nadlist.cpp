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
#include <string>
#include <vector>

#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "base/kovtxt.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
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

// The warning when the annex file just loaded is refused, in code page 850:
// the fault (what stands where in the file) a sentence of its own, its quotes
// drawn straight (code page 850 has no German ones), then what holds instead.
std::string load_fault_warning(const char* instead)
{
    std::string fault = Kov_Utf8_Straight_Quotes(Nad_Load_Fault());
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

// The user's folder of annexes, held open while the list reads it, so that a
// read can tell whether the folder changed meanwhile. Held, the folder keeps
// its number on the disk: a folder that another program put in its place
// never carries the same one, as it could once the first were removed: a file
// system hands a freed number out again at once, and many stamp times only to
// the tick of the kernel's clock, so number and stamps alone could match.
class HeldFolder {
public:
    explicit HeldFolder(const char* dram)
        : path_(Kov_Path((std::string(dram) + "\\NADS").c_str())), dir_(::opendir(path_.c_str()))
    {
        taken_ = now();
    }
    ~HeldFolder()
    {
        if (dir_) ::closedir(dir_);
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // Whether the folder's name still names the folder taken, its entries
    // unchanged since (or still names none).
    bool unchanged() const { return now() == taken_; }

private:
    struct State {
        bool named = false;
        dev_t dev = 0;
        ino_t ino = 0;
        struct timespec mtime = {}, ctime = {};
        bool operator==(const State& o) const
        {
            return named == o.named && dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
                   mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
                   ctime.tv_nsec == o.ctime.tv_nsec;
        }
    };

    // The folder the name names now, with the time stamps of the folder held
    // (of the one named where none could be opened: then nothing keeps its
    // number, and the name's stamps are the best there is).
    State now() const
    {
        State s;
        struct stat named, held;
        if (::stat(path_.c_str(), &named) != 0) return s;
        s.named = true;
        s.dev = named.st_dev;
        s.ino = named.st_ino;
        const struct stat* stamps = dir_ && ::fstat(::dirfd(dir_), &held) == 0 ? &held : &named;
        s.mtime = stamps->st_mtim;
        s.ctime = stamps->st_ctim;
        return s;
    }

    std::string path_;
    DIR* dir_;
    State taken_;
};

// The list reads the user's folder under its lock, shared, so that a
// renumbering (NAD-Pflege moving the annexes down one by one under the same
// lock) is either not begun or done: it waits this long for one under way
// (which takes milliseconds). Where the folder takes no lock (a share without
// locks), or another program holds it through the wait, a folder that
// changed during the read is read again, up to this often; then the last
// read stands.
const int kListLockWaitMs = 2000;
const int kListTries = 20;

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

// Skips the rest of the current line, however long it is.
void skip_line(FILE* f)
{
    char buf[VERSION_LINE_MAX + 1];
    while (std::fgets(buf, sizeof buf, f)) {
        const size_t n = std::strlen(buf);
        if (n > 0 && buf[n - 1] == '\n') return;
    }
}

// The common start of the getters: the program list, and "Deutschland" when
// no annex was chosen yet.
void ensure_active()
{
    Nad_Scan_Programs();
    if (!NadActiveName) {
        Nad_Build_List();
        set_active_name(kGermany);
        Nad_Activate();
    }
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

// The user's annex files that the last build of the list could not read,
// each with its reason (UTF-8, one a line).
std::string UnreadUserFiles;

// Why the file of the last activation was not used (UTF-8); empty when not
// known.
std::string UnusedReason;

// What stands in the user's annex folder under the name of an annex file
// ("<n>.NAD", any case) instead of a regular file: named, for the list's
// unread files (Nad_User_Numbers lists regular files only).
std::string stand_ins(const char* dram)
{
    std::string told;
    const std::string folder = Kov_Path((std::string(dram) + "\\NADS").c_str());
    DIR* d = ::opendir(folder.c_str());
    if (!d) return told;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        const size_t digits = name.size() > 4 ? name.size() - 4 : 0;
        if (digits < 1 || ::strcasecmp(name.c_str() + digits, ".NAD") != 0 || name[0] == '0') continue;
        if (name.find_first_not_of("0123456789") != digits) continue;
        const std::string path = folder + "/" + name;
        const std::string kind = Kov_Not_Regular_Kind(path.c_str());
        if (!kind.empty())
            names.push_back("Die Datei " + path + " kann nicht gelesen werden: keine gewöhnliche Datei, sondern " +
                            kind + ".\n");
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) told += n;
    return told;
}

void warn_unreadable(const std::string& what)
{
    Msg_Warnung(-1,
                "Die Datei %s des Anwendungsdokuments \"%s\" kann nicht gelesen werden; "
                "es gelten die EC-Empfehlungswerte",
                what.c_str(), NadActiveName ? NadActiveName : "");
}

} // namespace

void Nad_Build_List()
{
    Safeguard_Proper_Version();

    if (NadList.count <= 0) {
        NadList.names[0] = copy_text(kStandardEntry);
        NadList.flag_index[0] = NAD_FLAG_STANDARD;
        NadList.user_number[0] = 0;
        NadList.names[1] = copy_text(kGermany);
        NadList.flag_index[1] = NAD_FLAG_GERMANY;
        NadList.user_number[1] = 0;
        NadList.count = 2;
    } else if (NadList.count > 2) {
        for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i)
            Mem_Free_Null(reinterpret_cast<void**>(&NadList.names[i]));
        NadList.count = 2;
    }

    UnreadUserFiles.clear();
    const char* dram = std::getenv("DRAM");
    // The whole folder as one renumbering left it (see kListLockWaitMs), so
    // that the list holds the old annexes or the new ones, never some of each.
    std::unique_ptr<KovFolderReadLock> lock;
    if (dram) lock.reset(new KovFolderReadLock(std::string(dram) + "\\NADS", kListLockWaitMs));
    int tries = 0;
    for (bool again = dram != nullptr; again;) {
        const HeldFolder folder(dram);
        for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i)
            Mem_Free_Null(reinterpret_cast<void**>(&NadList.names[i]));
        NadList.count = 2;
        UnreadUserFiles = stand_ins(dram);
        // Every numbered file: a number missing in between (an annex removed
        // while another was added) hides none after it.
        for (int n : Nad_User_Numbers()) {
            if (NadList.count >= NAD_LIST_MAX) break;
            const std::string path = std::string(dram) + "\\NADS\\" + std::to_string(n) + ".NAD";
            errno = 0;
            FILE* f = Kov_Fopen_Within(path.c_str(), NAD_FILE_MAX);
            if (!f) {
                // Not listed, but named with what stands there or why it is
                // not read, whoever asks for an annex that is not listed.
                const int err = errno;
                if (err != ENOENT && err != ENOTDIR)
                    UnreadUserFiles += "Die Datei " + Kov_Path(path.c_str()) +
                                       " kann nicht gelesen werden: " + Kov_Unreadable_Reason(path.c_str(), err) +
                                       ".\n";
                continue;
            }
            skip_line(f);
            int flag = NAD_FLAG_STANDARD;
            if (Nad_Scan(f, " %d", &flag) != 1) flag = NAD_FLAG_STANDARD;
            char name[TXT_GUILLEMETS_SIZE];
            bool cut = false;
            Txt_Read_Guillemets(f, name, &cut);
            // A name that the file's end cuts is no name: listed as what it
            // is, the beginning of another one ("Mein" of "Meine") would be
            // chosen for a position that names that other annex.
            if (cut) name[0] = '\0';
            std::fclose(f);
            const int i = NadList.count;
            NadList.flag_index[i] = flag;
            NadList.user_number[i] = n;
            NadList.names[i] = copy_text(name);
            NadList.count = i + 1;
        }
        again = !lock->held() && !folder.unchanged() && ++tries < kListTries;
    }

    if (!NadActiveName) set_active_name(kGermany);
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

int Nad_Activate()
{
    if (NadList.count < 2) Nad_Build_List();

    const int found = Nad_List_Index(NadActiveName);
    // The active name is the list's spelling of it.
    if (found >= 0 && std::strcmp(NadList.names[found], NadActiveName) != 0) set_active_name(NadList.names[found]);

    int user_number;
    const char* file = kGermany;
    if (found >= 0) {
        user_number = NadList.user_number[found];
        NadActiveFlagIndex = NadList.flag_index[found];
        if (found == 0) file = "Standard";
    } else {
        set_active_name(kGermany);
        user_number = NadList.user_number[1];
        NadActiveFlagIndex = NadList.flag_index[1];
    }

    reset_record(&Active);
    int loaded = Nad_Load(user_number, file, &Active);
    if (NadActiveName) Refused.erase(NadActiveName);
    if (!loaded && *Nad_Load_Fault() && user_number > 0) {
        // A user annex with a value the standards cannot have: the position
        // goes on with the supplied German annex, and the user is told why.
        Msg_Warnung(-1, "%s", load_fault_warning("Es gilt das Anwendungsdokument \"Deutschland\".").c_str());
        if (NadActiveName) Refused[NadActiveName] = Nad_Load_Fault();
        set_active_name(kGermany);
        user_number = NadList.user_number[1];
        NadActiveFlagIndex = NadList.flag_index[1];
        file = kGermany;
        reset_record(&Active);
        loaded = Nad_Load(user_number, file, &Active);
    }
    if (loaded) {
        UnusedFile.clear();
        UnusedReason.clear();
        return loaded;
    }
    const std::string what = user_number > 0 ? std::to_string(user_number) + ".NAD" : std::string(file) + ".NAD";
    const bool told = what == UnusedFile;
    UnusedFile = what;
    UnusedReason = Nad_Load_Fault();
    if (*Nad_Load_Fault()) {
        if (!told) Msg_Warnung(-1, "%s", load_fault_warning("Es gelten die EC-Empfehlungswerte.").c_str());
        reset_record(&Active);
    } else if (!told) {
        warn_unreadable(what);
    }
    return loaded;
}

const char* Nad_Unused_File() { return UnusedFile.c_str(); }

const char* Nad_Unused_Reason() { return UnusedReason.c_str(); }

const char* Nad_Unread_User_Files() { return UnreadUserFiles.c_str(); }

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
    if (!NadActiveName) {
        Nad_Build_List();
        set_active_name(kGermany);
        Nad_Activate();
    }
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
        if (Nad_Load(0, kGermany, GermanEc2Source))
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
    UnreadUserFiles.clear();
    Refused.clear();

    if (GermanEc2Source) {
        Nad_Free_Ec1_Tables(&GermanEc2Source->ec1);
        Mem_Free_Null(reinterpret_cast<void**>(&GermanEc2Source));
    }
    GermanEc2Loaded = 0;

    Nad_Publish_Blocks(nullptr);
}
