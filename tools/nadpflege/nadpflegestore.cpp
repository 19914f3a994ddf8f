// The user's annex files as the editor changes them: names of new annexes,
// adding a copy, removing with the later files moving down, and the
// instructions of host scripts.
#include "tools/nadpflege/nadpflege.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadrange.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

namespace {

const char* const kGermany = "Deutschland";
// A data file naming this is read as naming "Deutschland": no annex of the
// user's may take it.
const char* const kLocal = "lokale Definitionen";

std::string user_file(int n)
{
    const char* dram = KOVGetEnv("DRAM");
    return std::string(dram ? dram : "") + "\\NADS\\" + std::to_string(n) + ".NAD";
}

NadPflegeFailure g_failure;

// How long a run waits while another one changes the user's annexes.
const int kLockWaitMs = 30000;
int g_lock_wait_ms = kLockWaitMs;

// The user's annexes are changed by one run at a time (a host script while
// the sheet is open, two scripts): each change holds the lock of the DRAM
// folder and reads the numbers afresh under it, so no two runs take one
// number or shift the numbers under each other. The system drops the lock
// when a run ends in any way. Where a folder takes no lock (a share without
// locks) the runs go without; a new file still never replaces another one
// (Kov_Create_File).
class AnnexLock {
public:
    AnnexLock()
    {
        const char* dram = KOVGetEnv("DRAM");
        if (!dram) return;
        fd_ = ::open(Kov_Path(dram).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        const int64_t until = Kov_Clock_Ms() + g_lock_wait_ms;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            if (Kov_Clock_Ms() >= until) {
                busy_ = true;
                return;
            }
            KOVSleep(20);
        }
    }
    ~AnnexLock()
    {
        if (fd_ >= 0) ::close(fd_); // releases the lock
    }
    AnnexLock(const AnnexLock&) = delete;
    AnnexLock& operator=(const AnnexLock&) = delete;

    // Another run held the lock for the whole wait: nothing may be changed.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// Notes the failure of a write (its message from the file service).
void note_failure(const std::string& file, const std::string& text)
{
    g_failure.file = file.empty() ? std::string() : Oli_Absolute_Path(Kov_Path(file.c_str()));
    g_failure.text = text;
    const std::string mark = " konnte nicht geschrieben werden: ";
    const size_t at = text.find(mark);
    g_failure.reason = at == std::string::npos ? text : text.substr(at + mark.size());
    if (!g_failure.reason.empty() && g_failure.reason.back() == '.') g_failure.reason.pop_back();
}

// Another run kept the user's annexes locked: nothing was changed.
void note_busy()
{
    const char* dram = KOVGetEnv("DRAM");
    g_failure.file = Oli_Absolute_Path(Kov_Path(dram ? dram : ""));
    g_failure.reason = "ein anderes Programm \xC3\xA4ndert gerade die Anwendungsdokumente und gibt sie nicht frei";
    g_failure.text = "Im Ordner \xE2\x80\x9E" + g_failure.file + "\xE2\x80\x9C " + g_failure.reason +
                     "; es wurde nichts ge\xC3\xA4ndert.";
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

// The file number holds another annex than the one named: another run
// renumbered the annexes since the caller looked. Nothing is changed.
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

int list_index(const char* name)
{
    if (!name) return -1;
    for (int i = 0; i < NadList.count && i < NAD_LIST_MAX; ++i)
        if (NadList.names[i] && std::strcmp(NadList.names[i], name) == 0) return i;
    return -1;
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
    std::fprintf(stderr, "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"%s\" kann kein neues Anwendungsdokument benennen: %s.\n",
                 Kov_Cp850_To_Console(name).c_str(), Kov_Utf8_To_Console(Nad_Pflege_Name_Reason(why)).c_str());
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
    if (len == 0) return NAD_PFLEGE_NAME_EMPTY;
    if (len > size_t(NAD_NAME_SIZE - 1)) return NAD_PFLEGE_NAME_TOO_LONG;
    for (size_t i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(begin[i]);
        // 0xAE and 0xAF enclose the name in the annex and position files.
        if (c < 0x20 || c == 0x7F || c == 0xAE || c == 0xAF) return NAD_PFLEGE_NAME_BAD_BYTE;
    }
    const std::string trimmed(begin, len);
    if (trimmed == kLocal || list_index(trimmed.c_str()) >= 0) return NAD_PFLEGE_NAME_TAKEN;
    return NAD_PFLEGE_NAME_OK;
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

int Nad_Pflege_User_Count() { return (int)Nad_User_Numbers().size(); }

int Nad_Pflege_Load_Entry(int i, NadRecord* r)
{
    if (!r || i < 0 || i >= NadList.count || i >= NAD_LIST_MAX) return 0;
    const int number = NadList.user_number[i];
    Nad_Default_Blocks(r);
    r->flag_index = NadList.flag_index[i];
    r->user_defined = number > 0 ? 1 : 0;
    r->na_de = 0;
    std::snprintf(r->name, sizeof r->name, "%s", NadList.names[i] ? NadList.names[i] : "");
    return Nad_Load(number, i == 0 ? "Standard" : kGermany, r);
}

const NadPflegeFailure& Nad_Pflege_Last_Failure() { return g_failure; }

void Nad_Pflege_Set_Lock_Wait(int ms) { g_lock_wait_ms = ms < 0 ? kLockWaitMs : ms; }

int Nad_Pflege_Store(int number, const NadRecord* r)
{
    g_failure = NadPflegeFailure();
    if (!r || number <= 0 || !KOVGetEnv("DRAM") || !Nad_Check_Record(r, nullptr)) return 0;
    AnnexLock lock;
    if (lock.busy()) {
        note_busy();
        return 0;
    }
    // Names are the keys of the annexes: a file of this number that holds
    // another annex now is not replaced by this one.
    const std::string held = name_of_number(number);
    if (held.substr(0, NAD_NAME_SIZE - 1) != r->name) {
        note_renumbered(number, held);
        return 0;
    }
    const std::string file = user_file(number);
    const std::string failure = Kov_Replace_File_Failure(file.c_str(), [r](FILE* f) {
        Nad_Write_File(f, r);
        return std::ferror(f) == 0;
    });
    if (failure.empty()) return 1;
    note_failure(file, failure);
    return 0;
}

int Nad_Pflege_Add(const NadRecord* r, const char* name)
{
    g_failure = NadPflegeFailure();
    if (!r || !KOVGetEnv("DRAM")) return 0;
    Nad_Build_List(); // makes the user's folder when it is missing
    AnnexLock lock;
    if (lock.busy()) {
        note_busy();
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
    // The number after the last annex; a file that takes a number meanwhile
    // (a run that holds no lock) keeps it, and the next number is tried.
    for (int number = numbers.empty() ? 1 : numbers.back() + 1; number > 0; ++number) {
        const std::string file = user_file(number);
        int rc = KOV_REPLACE_OK;
        const std::string failure = Kov_Create_File_Failure(
            file.c_str(),
            [&copy](FILE* f) {
                Nad_Write_File(f, copy.get());
                return std::ferror(f) == 0;
            },
            &rc);
        if (rc == KOV_REPLACE_EXISTS) continue;
        if (failure.empty()) return number;
        note_failure(file, failure);
        return 0;
    }
    return 0;
}

int Nad_Pflege_Remove(int number, const char* name)
{
    g_failure = NadPflegeFailure();
    AnnexLock lock;
    if (lock.busy()) {
        note_busy();
        return 0;
    }
    const std::vector<int> numbers = Nad_User_Numbers();
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    if (number < 1 || at == numbers.end()) return 0;
    if (name) {
        const std::string held = name_of_number(number);
        if (held != name) {
            note_renumbered(number, held);
            return 0;
        }
    }
    // The later annexes move down into the numbers from the removed one on
    // (a gap after it closes). Each file first takes its new place and only
    // then are the numbers left over removed, highest first, so a failure
    // half-way leaves every annex in a file (one of them twice).
    int slot = number;
    for (auto later = at + 1; later != numbers.end(); ++later, ++slot) {
        const std::string failure = Kov_Replace_By_Copy_Failure(user_file(*later).c_str(), user_file(slot).c_str());
        if (!failure.empty()) {
            note_failure(user_file(slot), failure);
            return 0;
        }
    }
    for (auto left = numbers.rbegin(); left != numbers.rend() && *left >= slot; ++left) {
        errno = 0;
        if (Nad_Store_User_Nad(*left, nullptr)) continue;
        const std::string reason = Kov_System_Error_Text(errno);
        note_failure(user_file(*left), std::string());
        g_failure.reason = reason;
        g_failure.text =
            "Die Datei \xE2\x80\x9E" + g_failure.file + "\xE2\x80\x9C konnte nicht entfernt werden: " + reason + ".";
        return 0;
    }
    return 1;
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
    // The character in UTF-8 (a control character only by its code).
    std::string shown;
    if (lacking >= 0xA0 && lacking < 0x800) {
        shown += char(0xC0 | (lacking >> 6));
        shown += char(0x80 | (lacking & 0x3F));
    } else if (lacking >= 0x800 && lacking < 0x10000) {
        shown += char(0xE0 | (lacking >> 12));
        shown += char(0x80 | ((lacking >> 6) & 0x3F));
        shown += char(0x80 | (lacking & 0x3F));
    } else if (lacking >= 0x10000 && lacking < 0x110000) {
        shown += char(0xF0 | (lacking >> 18));
        shown += char(0x80 | ((lacking >> 12) & 0x3F));
        shown += char(0x80 | ((lacking >> 6) & 0x3F));
        shown += char(0x80 | (lacking & 0x3F));
    }
    if (!shown.empty()) shown = "„" + shown + "“ ";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", lacking);
    // The name as the script set it, in the terminal's own character set.
    std::fprintf(stderr, "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"%s\"%s", text ? text : "",
                 Kov_Utf8_To_Console(" kann kein neues Anwendungsdokument benennen: das Zeichen " + shown + "(" + code +
                                     ") gibt es in Codepage 850 nicht.\n")
                     .c_str());
    return false;
}

int Nad_Pflege_Instructions(const char* active, const char* remove, const char* add, const char* gamma_m)
{
    int result = NAD_PFLEGE_UNCHANGED;
    // Checked before anything changes: a refused value leaves every file as it was.
    double gamma = 0.0;
    std::string why;
    const int with_gamma = add && *add ? Nad_Pflege_Gamma_M(gamma_m, &gamma, &why) : 0;
    if (with_gamma < 0) {
        std::fprintf(stderr, "NAD-Pflege: %s\n", why.c_str());
        return NAD_PFLEGE_FAILED;
    }
    // So is the number of the annex to remove, which must be a whole number.
    int number = 0;
    if (remove && *remove && !parse_int(remove, &number)) {
        std::fprintf(stderr, "NAD-Pflege: KOV_NAD_PFLEGE_LOESCHE=\"%s\"%s", remove,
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
    if (!failure.empty()) std::fprintf(stderr, "NAD-Pflege: %s\n", failure.c_str());
    if (remove && *remove) {
        if (!Nad_Pflege_Remove(number)) {
            const std::string why = Nad_Pflege_Last_Failure().text;
            std::fprintf(stderr, "NAD-Pflege: das Anwendungsdokument Nr. %s kann nicht entfernt werden%s%s\n", remove,
                         why.empty() ? "" : ". ", Kov_Utf8_To_Console(why).c_str());
            return NAD_PFLEGE_FAILED;
        }
        result = NAD_PFLEGE_CHANGED;
    }
    if (add && *add) {
        Nad_Build_List();
        char checked[NAD_NAME_SIZE];
        const int why = Nad_Pflege_Check_Name(add, checked);
        if (why != NAD_PFLEGE_NAME_OK) {
            refuse_name(add, why);
            return NAD_PFLEGE_FAILED;
        }
        int base = list_index(active);
        if (base < 0) base = 1;
        std::unique_ptr<NadRecord> r(new NadRecord());
        if (!Nad_Pflege_Load_Entry(base, r.get())) {
            std::fprintf(stderr, "NAD-Pflege: das zu kopierende Anwendungsdokument \"%s\" kann nicht gelesen werden\n",
                         NadList.names[base]);
            return NAD_PFLEGE_FAILED;
        }
        if (with_gamma > 0) {
            r->ec5.gamma_m_solid = gamma;
            r->ec5.gamma_m_glulam = gamma;
        }
        if (!Nad_Pflege_Add(r.get(), checked)) {
            const std::string why = Nad_Pflege_Last_Failure().text;
            std::fprintf(stderr, "NAD-Pflege: das neue Anwendungsdokument \"%s\" kann nicht gespeichert werden%s%s\n",
                         checked, why.empty() ? "" : ". ", Kov_Utf8_To_Console(why).c_str());
            return NAD_PFLEGE_FAILED;
        }
        result = NAD_PFLEGE_CHANGED;
    }
    return result;
}
