// Selection of the active annex by name and the ACTIV_NADNAME block.
#include "nad/nadselect.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "base/kovtxt.h"
#include "nad/nadlist.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"

namespace {

const char* const kGermany = "Deutschland";
const char* const kKeyword = "ACTIV_NADNAME";

NadWarningShower g_warning_shower = Nad_Warning_Message;

// The outcome of the last ACTIV_NADNAME block read, and the name it asked for.
int g_name_read = NAD_NAME_TAKEN;
// Every byte of the requested name or line, a NUL too.
std::string g_name_requested_bytes;
// How often the outcome was settled: a choice the user made in the warning
// about a name settles it while the block is still read.
long g_settled = 0;
char g_name_requested[TXT_GUILLEMETS_SIZE];

char* copy_text(const char* s)
{
    const size_t n = std::strlen(s) + 1;
    char* p = static_cast<char*>(Mem_Realloc(nullptr, (int)n, 0));
    std::memcpy(p, s, n);
    return p;
}

void activate_germany()
{
    Nad_Build_List();
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveName = copy_text(kGermany);
    Nad_Activate();
}

} // namespace

const char NAD_LOCAL_NAME[] = "lokale Definitionen";
const char NAD_NAME_NONE_SHOWN[] = "(kein Name lesbar)";

const char* const NadWarningHead = "Das mit dem Programm verknüpfte NAD";
const char* const NadWarningMiddle[3] = {"kann nicht gefunden werden.", "Um die Stabilität des Programms zu",
                                         "gewährleisten, wird auf das NAD"};
const char* const NadWarningTail[3] = {"umgeschaltet. Wenn Sie dies", "nicht wünschen, wählen Sie",
                                       "bitte ein anderes NAD aus."};

const char* Nad_Warning_First_Middle(const char* requested)
{
    if (Nad_Refusal_Is_Unread(requested)) return "kann nicht gelesen werden.";
    return *Nad_Refusal_Of(requested) ? "ist nicht verwendbar." : NadWarningMiddle[0];
}

int Nad_Warning_Message(const char* requested, const char* active)
{
    Set_Message_Title("Warnung");
    Set_Message_Symbol(2, 0, 0, 0);
    Init_Message();
    Fill_Message(cp850(NadWarningHead));
    Fill_Message(requested ? requested : "");
    Fill_Message(cp850(Nad_Warning_First_Middle(requested)));
    for (int k = 1; k < 3; ++k) Fill_Message(cp850(NadWarningMiddle[k]));
    Fill_Message(active ? active : "");
    for (const char* line : NadWarningTail) Fill_Message(cp850(line));
    Draw_Message();
    return 0;
}

void Nad_Set_Warning_Shower(NadWarningShower shower) { g_warning_shower = shower ? shower : Nad_Warning_Message; }

int Nad_Select_By_Name(const char* name)
{
    // The caller may hand over the active name itself, which is released below.
    char* requested = name ? copy_text(name) : nullptr;
    Nad_Build_List();
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));

    if (!requested || Nad_Same_Name(requested, NAD_LOCAL_NAME)) {
        NadActiveName = copy_text(kGermany);
        Mem_Free_Null(reinterpret_cast<void**>(&requested));
        return Nad_Activate();
    }

    NadActiveName = copy_text(requested);
    Nad_Activate();
    int result = 0;
    // An annex whose file or folder could not be read was told with the
    // disk's error and the annex that stands in as it was activated: it is
    // neither missing nor out of range, and no box says it is.
    if (!Nad_Same_Name(NadActiveName, requested) && !Nad_Refusal_Is_Unread(requested)) {
        // The active name is handed over as a copy: the selection sheet that
        // the warning may open replaces it.
        char* active = copy_text(NadActiveName);
        // An annex that is not listed may stand in a user's file that could
        // not be read: that file is named with what stands there.
        if (!*Nad_Refusal_Of(requested) && *Nad_Unread_User_Files())
            Msg_Warnung(-1, "%s", cp850(Nad_Unread_User_Files()));
        result = g_warning_shower(requested, active);
        Mem_Free_Null(reinterpret_cast<void**>(&active));
    }
    Mem_Free_Null(reinterpret_cast<void**>(&requested));
    return result;
}

int Nad_Name_Read(const char** requested)
{
    if (requested) *requested = g_name_requested;
    return g_name_read;
}

const std::string& Nad_Name_Requested_Bytes() { return g_name_requested_bytes; }

void Nad_Name_Read_Settled()
{
    ++g_settled;
    g_name_requested_bytes.clear();
    g_name_read = NAD_NAME_TAKEN;
    g_name_requested[0] = '\0';
}

namespace {

// The line from where f stands that holds anything (code page 850, at most 99
// bytes, without its line end) stands for the name in the warning.
void note_shown_line(FILE* f)
{
    g_name_requested_bytes.clear();
    int c = Txt_Skip_Blanks(f);
    if (c == EOF) return;
    std::ungetc(c, f);
    Txt_Read_Line(f, g_name_requested, sizeof g_name_requested);
    size_t n = std::strlen(g_name_requested);
    if (n > 0 && g_name_requested[n - 1] == '\r') g_name_requested[--n] = '\0';
    g_name_requested_bytes.assign(g_name_requested, n);
}

// The same for the line of a name that holds a NUL byte, which no annex's
// name holds: every byte of it is kept, the NUL too, so that it is quoted
// whole ("Deutsch<00>land"), never as the part before the NUL.
void note_shown_bytes(FILE* f)
{
    int c = Txt_Skip_Blanks(f);
    std::string line;
    for (; c != EOF && c != '\n' && line.size() < sizeof g_name_requested - 1; c = std::fgetc(f)) line += char(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    g_name_requested_bytes = line;
    // The warning's line shows the NUL by its value, as the note does.
    std::string shown;
    for (const char b : line) shown += b == '\0' ? std::string("<00>") : std::string(1, b);
    Kov_Snprintf(g_name_requested, sizeof g_name_requested, "%s", shown.c_str());
}

// No name can be read: the German annex stands in, with the warning.
int name_unreadable()
{
    g_name_read = NAD_NAME_UNREADABLE;
    activate_germany();
    char* active = copy_text(NadActiveName);
    g_warning_shower(*g_name_requested ? g_name_requested : NAD_NAME_NONE_SHOWN, active);
    Mem_Free_Null(reinterpret_cast<void**>(&active));
    return g_name_read;
}

} // namespace

int Nad_Read_Activ_Nadname(FILE* f, bool required)
{
    Nad_Name_Read_Settled();
    const bool found = f && Txt_Find_Keyword_Int(kKeyword, f, nullptr);
    // A read the disk broke off is no file without a name: no line of it is
    // quoted (it may be the keyword's own), and no name is taken. Callers
    // read the file whole first and name the disk's error with it.
    if (f && std::ferror(f)) return name_unreadable();
    if (!found) {
        if (!required) {
            activate_germany();
            return g_name_read;
        }
        // A file that should hold nothing but the block and holds none of it.
        if (f) {
            std::rewind(f);
            note_shown_line(f);
        }
        return name_unreadable();
    }
    const long block = std::ftell(f);
    char name[TXT_GUILLEMETS_SIZE];
    // A name that the end of the file cuts before its closing guillemet is
    // no name: "«Mein" may be what is left of "«Meine»", another annex.
    bool cut = false;
    const int read = Txt_Read_Guillemets(f, name, &cut);
    if (std::ferror(f)) return name_unreadable();
    // Nor is one with a NUL byte: its part before the NUL names another.
    const bool nul = read > 0 && std::memchr(name, 0, size_t(read)) != nullptr;
    if (read > 0 && !cut && !nul) {
        const long settled = g_settled;
        Nad_Select_By_Name(name);
        // An annex the user chose in the warning is the position's now.
        if (g_settled == settled && !Nad_Same_Name(NadActiveName, name)) {
            g_name_read = NAD_NAME_NOT_LISTED;
            std::memcpy(g_name_requested, name, sizeof name);
            g_name_requested_bytes = name;
        }
        return g_name_read;
    }
    // The block is there but its name is not: the line after the keyword
    // (its first line that holds anything) stands for it in the warning.
    if (block >= 0 && std::fseek(f, block, SEEK_SET) == 0) {
        if (nul)
            note_shown_bytes(f);
        else
            note_shown_line(f);
    }
    return name_unreadable();
}

void Nad_Write_Activ_Nadname(FILE* f)
{
    if (!f) return;
    if (!NadActiveName) activate_germany();
    Kov_Fprintf(f, "\n\n%s\n", kKeyword);
    Txt_Write_Guillemets(f, NadActiveName);
    Kov_Fprintf(f, "\n");
}
