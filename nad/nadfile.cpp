// Annex files: writing and reading a whole annex record, loading an annex by
// number or name, storing and deleting the user's annexes, and the one-time
// move of the old single definition file into numbered files.
#include "nad/nadfile.h"
#include "nad/nadscan.h"
#include "nad/nadspool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/kovtxt.h"
#include "nad/nadindex.h"
#include "nad/nadrange.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovuserread.h"

namespace {

// Why the last Nad_Load refused a file that it could read (UTF-8).
std::string LoadFault;

const char* const kSections[6] = {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"};

// Longest line of the old definition file looked at, as it was written.
enum { OLD_LINE_MAX = 300 };

// A longer name is cut to the record's size.
void copy_name(char* dst, const char* src)
{
    const char* s = src ? src : "";
    const size_t n = ::strnlen(s, NAD_NAME_SIZE - 1);
    std::memcpy(dst, s, n);
    dst[n] = '\0';
}

bool is_directory(const std::string& name)
{
    struct stat st;
    return stat(Kov_Path(name.c_str()).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A place where an annex file is damaged: its line (LONG_MAX where none can
// be named, as for a section that ends before its last value) and, in words,
// what stands there. The first place of a file is the one named.
struct Fault {
    long line = LONG_MAX;
    std::string text;
    bool found() const { return !text.empty(); }
    void keep_first(const Fault& other)
    {
        if (other.found() && (!found() || other.line < line)) *this = other;
    }
};

// The line (from 1) of the byte at offset of f. The file is left at its end.
long line_of(FILE* f, long offset)
{
    long line = 1;
    std::rewind(f);
    for (long i = 0; i < offset; ++i) {
        const int c = std::fgetc(f);
        if (c == EOF) break;
        if (c == '\n') ++line;
    }
    std::fseek(f, 0, SEEK_END);
    return line;
}

// A text of the file (code page 850) as a message quotes it.
std::string quoted(const std::string& text) { return "„" + Kov_Cp_To_Utf8(KOV_CP850, text) + "“"; }

// "Zeile <n>: „<text>“ <where> ist keine Zahl" for the text at offset stop
// of f, quoted as it stands in the file (where: "im Abschnitt #EC5", "im
// Kopf"). The file is left at its end.
Fault not_a_number(FILE* f, long stop, const std::string& token, const std::string& where)
{
    const long line = line_of(f, stop);
    return {line, "Zeile " + std::to_string(line) + ": " + quoted(token) + " " + where + " ist keine Zahl"};
}

// Whether the byte at offset at of f begins a line. The file is left at an
// unknown place.
bool at_line_start(FILE* f, long at)
{
    return at == 0 || (std::fseek(f, at - 1, SEEK_SET) == 0 && std::fgetc(f) == '\n');
}

// A section that ends before its last value, named with the last line that
// holds anything of it (its head's line where none does).
Fault ends_early(const std::string& section, long last)
{
    return {LONG_MAX,
            "der Abschnitt " + section + " endet mit Zeile " + std::to_string(last) + " vor seinem letzten Wert"};
}

// The line of the last byte before offset that is no white space (1 where
// none is). The file is left at its end.
long last_line_before(FILE* f, long offset)
{
    long line = 1, last = 1;
    std::rewind(f);
    for (long i = 0; i < offset; ++i) {
        const int c = std::fgetc(f);
        if (c == EOF) break;
        if (c == '\n')
            ++line;
        else if (!std::isspace(c))
            last = line;
    }
    std::fseek(f, 0, SEEK_END);
    return last;
}

// Where the body of the section that f was read from stopped short, in
// words: the line and the text that stands where a number belongs, the line
// the section ends with where a line beginning with "#" (the next section)
// stands there, or the file's end. The file is left at its end.
Fault section_stop(FILE* f, const std::string& section)
{
    const long stop = std::ftell(f);
    std::string token;
    for (int c = std::fgetc(f); c != EOF && !std::isspace(c) && token.size() < 24; c = std::fgetc(f)) token += char(c);
    if (stop < 0 || token.empty()) return {LONG_MAX, "der Abschnitt " + section + " endet vor seinem letzten Wert"};
    if (token[0] == '#' && at_line_start(f, stop)) return ends_early(section, last_line_before(f, stop));
    return not_a_number(f, stop, token, "im Abschnitt " + section);
}

// One line of a section's body: its number in the file and its bytes.
struct BodyLine {
    long number;
    std::string text;
};

// The count of words of a line (its parts between white space).
int words_of(const std::string& line)
{
    int n = 0;
    bool in_word = false;
    for (char c : line) {
        const bool blank = std::isspace((unsigned char)c) != 0;
        if (!blank && !in_word) ++n;
        in_word = !blank;
    }
    return n;
}

// The lines that hold anything of the section body that begins at offset body
// of f on line first, up to the next line that begins with "#" (the next
// section) or the end of the file. The file is left at its end.
std::vector<BodyLine> body_lines(FILE* f, long body, long first)
{
    std::vector<BodyLine> lines;
    std::fseek(f, body, SEEK_SET);
    std::string line;
    long number = first;
    for (int c = std::fgetc(f);; c = std::fgetc(f)) {
        if (c != EOF && c != '\n') {
            line += char(c);
            continue;
        }
        if (!line.empty() && line[0] == '#') break;
        if (words_of(line) > 0) lines.push_back({number, line});
        if (c == EOF) break;
        line.clear();
        ++number;
    }
    std::fseek(f, 0, SEEK_END);
    return lines;
}

// The lines that hold anything of the section as its block writer writes the
// values of r: the layout of each of its lines.
std::vector<std::string> written_lines(const NadRecord* r, char section)
{
    std::vector<std::string> lines;
    char* buf = nullptr;
    size_t size = 0;
    FILE* m = open_memstream(&buf, &size);
    if (!m) return lines;
    switch (section) {
        case '0': Nad_Write_Ec0(m, &r->ec0); break;
        case '2': Nad_Write_Ec2(m, &r->ec2); break;
        case '3': Nad_Write_Ec3(m, &r->ec3); break;
        case '5': Nad_Write_Ec5(m, &r->ec5); break;
        case '6': Nad_Write_Ec6(m, &r->ec6); break;
        case '9': Nad_Write_Ec9(m, &r->ec9); break;
    }
    std::fclose(m);
    std::string line;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && buf[i] != '\n') {
            line += buf[i];
            continue;
        }
        if (words_of(line) > 0) lines.push_back(line);
        line.clear();
    }
    std::free(buf);
    return lines;
}

// Whether the section holds the layout that its writer writes today: only
// then is each of its lines known. Older layouts are read as a stream of
// numbers, wherever their lines break.
bool layout_of_today(const NadRecord* r, char section, const std::vector<BodyLine>& lines)
{
    switch (section) {
        case '0': return r->ec0.version == NAD_EC0_LAYOUT;
        case '2': return r->ec2.version == NAD_EC2_LAYOUT;
        case '3': return r->ec3.ec31.version == NAD_EC3_LAYOUT && r->ec3.ec38.version == NAD_EC3_LAYOUT;
        case '5': return r->ec5.version == NAD_EC5_LAYOUT;
        case '9': return r->ec9.version == NAD_EC9_LAYOUT;
        case '6': {
            // The block keeps no layout: it is the first word of the body.
            long layout = 0;
            return !lines.empty() && Kov_Read_Whole(lines[0].text.c_str(), &layout) == KOV_NUMBER_OK &&
                   layout == NAD_EC6_LAYOUT;
        }
    }
    return false;
}

// "2 Werte", "1 Wert".
std::string values(int n) { return n == 1 ? "1 Wert" : std::to_string(n) + " Werte"; }

// The first line of the section body at offset body of f (on line first)
// whose count of values is not the count its writer writes there, a line
// beyond the section's last value, or the section's end before it: named with
// what stands there. Nothing for a section of an older layout. A value too
// many or too few on one line shifts every later value, so that the layout
// number itself may be read from another place: a section whose reading
// stopped at a word it refused (stopped) is judged by today's layout when it
// has as many lines.
Fault line_fault(FILE* f, long body, long first, const NadRecord* r, const char* section, bool stopped)
{
    const std::vector<BodyLine> file = body_lines(f, body, first);
    const std::vector<std::string> layout = written_lines(r, section[3]);
    if (!layout_of_today(r, section[3], file) && !(stopped && file.size() == layout.size())) return {};
    const std::string in = " im Abschnitt " + std::string(section);
    for (size_t i = 0; i < file.size() && i < layout.size(); ++i) {
        const int has = words_of(file[i].text), wants = words_of(layout[i]);
        if (has == wants) continue;
        const long n = file[i].number;
        return {n, "Zeile " + std::to_string(n) + in + " hat " + values(has) + " statt " + std::to_string(wants) +
                       ": " + quoted(file[i].text)};
    }
    if (file.size() > layout.size()) {
        const BodyLine& extra = file[layout.size()];
        return {extra.number, "Zeile " + std::to_string(extra.number) + in + ": " + quoted(extra.text) +
                                  " steht nach dem letzten Wert des Abschnitts"};
    }
    if (file.size() < layout.size()) return ends_early(section, file.empty() ? first - 1 : file.back().number);
    return {};
}

// The word that the last reading refused, if any: damage, named with its
// line (where: "im Abschnitt #EC0", "im Kopf"), but for the line of the next
// section ("#EC2" where an older layout of EC0 ends).
Fault refused_word(FILE* f, const std::string& where)
{
    std::string text;
    long at = -1;
    if (!Nad_Scan_Refused(&text, &at) || at < 0) return {};
    if (!text.empty() && text[0] == '#' && at_line_start(f, at)) return {};
    return not_a_number(f, at, text, where);
}

// Reads the section that begins at the file's position into r; its first
// damage.
Fault read_section(FILE* f, NadRecord* r, const char* section)
{
    const long body = std::ftell(f);
    Nad_Scan_Reset();
    bool whole = true;
    switch (section[3]) {
        case '0': Nad_Read_Ec0(f, &r->ec0, 1); break;
        case '2': whole = Nad_Read_Ec2(f, &r->ec2) != 0; break;
        case '3': whole = Nad_Read_Ec3(f, &r->ec3, 1) != 0; break;
        case '5': whole = Nad_Read_Ec5(f, &r->ec5, 1) != 0; break;
        case '6': Nad_Read_Ec6(f, &r->ec6); break;
        case '9': Nad_Read_Ec9(f, &r->ec9); break;
    }
    // Where the reading stopped first, as the other names leave the file at its end.
    const Fault short_body = whole ? Fault{} : section_stop(f, section);
    const bool stopped = !whole || Nad_Scan_Refused(nullptr, nullptr);
    const Fault refused = refused_word(f, "im Abschnitt " + std::string(section));
    Nad_Scan_Reset();
    // A line with a value too many or too few is named as such, also where
    // the reading then stopped on that line.
    Fault fault = body >= 0 ? line_fault(f, body, line_of(f, body), r, section, stopped) : Fault{};
    fault.keep_first(refused);
    // A section that ends early: where its reader stopped names where. The
    // readers of EC2 and EC3 know their layout only at the end, so that a
    // body cut short is judged by where they stopped.
    if (!whole && fault.line == LONG_MAX) fault = short_body;
    return fault;
}

// The head line: the flag index, the name in « » and na_de. A number of it
// that cannot be read is damage; *cut: the end of the file cuts the name.
Fault read_head(FILE* f, NadRecord* r, char* full_name, bool* cut)
{
    Fault fault;
    int flag = r->flag_index;
    int na_de = r->na_de;
    Nad_Scan_Reset();
    if (Nad_Scan(f, "%d", &flag) != 1) flag = r->flag_index;
    long resume = std::ftell(f);
    fault.keep_first(refused_word(f, "im Kopf"));
    std::fseek(f, resume, SEEK_SET);
    Txt_Read_Guillemets(f, full_name, cut);
    Nad_Scan_Reset();
    if (!*cut && Nad_Scan(f, "%d", &na_de) != 1) na_de = r->na_de;
    resume = std::ftell(f);
    fault.keep_first(refused_word(f, "im Kopf"));
    std::fseek(f, resume, SEEK_SET);
    Nad_Scan_Reset();
    r->flag_index = flag;
    copy_name(r->name, full_name);
    r->na_de = na_de;
    return fault;
}

// Whether a file begins as an annex file does: "NAD/Version" and a number.
bool read_version_line(FILE* f)
{
    int file_version = 0;
    return Nad_Scan(f, "NAD/Version %d", &file_version) == 1;
}

// Reads the file into r; full_name receives the head line's name as read (up
// to 99 bytes), of which r keeps what its name field holds. damage (when
// given) receives why the file cannot serve the timber checks although it
// could be read: its EC5 section missing or read only in part, whose values
// would then silently be the recommended ones under the annex's name, a word
// in the head or any section that stands where a number belongs (a
// letter-led "z0.00", or a text that the C library would have taken as one,
// "0x1.8p0" as 1.5), or a line of a section with more or fewer values than
// its layout holds there. The first such place in the file is named, with its
// line.
int read_file(FILE* f, NadRecord* r, char* full_name, std::string* damage = nullptr)
{
    full_name[0] = '\0';
    if (damage) damage->clear();
    if (!f || !r) return 0;
    if (!read_version_line(f)) return 0;

    bool cut = false;
    Fault fault = read_head(f, r, full_name, &cut);
    // The file ends inside the name of its head: none of its sections
    // follow, and the name read is only the beginning of its own.
    if (cut) {
        if (damage) *damage = "die Datei endet im Namen ihres Kopfes, vor dessen schließendem » (0xAF)";
        return 1;
    }

    // The sections are looked for behind the head only: a "#EC5" line inside
    // a name that holds line breaks is no section.
    fpos_t body;
    bool ec5 = false;
    if (std::fgetpos(f, &body) == 0) {
        for (const char* section : kSections) {
            if (std::fsetpos(f, &body) != 0 || Nad_Spool(f, section, nullptr, nullptr) != 1) continue;
            if (section[3] == '5') ec5 = true;
            fault.keep_first(read_section(f, r, section));
        }
    }
    Nad_Scan_Reset();
    if (damage) *damage = ec5 ? fault.text : "der Abschnitt #EC5 fehlt";
    return 1;
}

// The outcome of the last migration call. Programs and tools share this
// library, and a console line would reach every user of every one of them on
// each start: the code is kept for the caller, who can say what it means.
int g_migration_error = 0;
// The German message of the last call's failure, and the one last told.
std::string g_migration_text, g_migration_told;

void report_migration(int code) { g_migration_error = code; }

// A failure of the migration: the code, and a message that names the folder
// and why (err: errno at the failure, 0 when not known).
void report_migration(int code, const std::string& dir, int err)
{
    report_migration(code);
    const std::string folder = Kov_Path(dir.c_str());
    struct stat st;
    std::string why;
    if (code == 4)
        why = "ein Anwendungsdokument kann darin nicht gespeichert werden";
    else if (stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        why = "an seiner Stelle steht eine Datei dieses Namens";
    else
        why = Kov_System_Error_Text(err);
    if (code == 4 && err != 0) why += " (" + Kov_System_Error_Text(err) + ")";
    g_migration_text = "Der Ordner " + folder +
                       " für die eigenen Anwendungsdokumente kann nicht angelegt werden: " + why +
                       ".\nDie eigenen Anwendungsdokumente werden nicht angeboten, bis er angelegt werden kann.";
}

} // namespace

void Nad_Default_Blocks(NadRecord* r)
{
    Nad_Default_Ec0(&r->ec0);
    Nad_Default_Ec2(&r->ec2);
    Nad_Default_Ec3(&r->ec3);
    Nad_Default_Ec5(&r->ec5);
    Nad_Default_Ec6(&r->ec6);
    Nad_Default_Ec9(&r->ec9);
}

void Nad_Write_File(FILE* f, const NadRecord* r)
{
    if (!f || !r) return;
    Kov_Fprintf(f, "NAD/Version 1\n\n");
    Kov_Fprintf(f, " %d ", r->flag_index);
    char name[NAD_NAME_SIZE];
    copy_name(name, r->name);
    // The name stays on the head line, whatever was typed into it (so a name
    // with a line break is not kept: Nad_Record_Keeps_Name).
    for (char* c = name; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    Txt_Write_Guillemets(f, name);
    Kov_Fprintf(f, " %d\n", r->na_de);

    Kov_Fprintf(f, "\n\n#EC0\n");
    Nad_Write_Ec0(f, &r->ec0);
    Kov_Fprintf(f, "\n\n#EC2\n");
    Nad_Write_Ec2(f, &r->ec2);
    Kov_Fprintf(f, "\n\n#EC3\n");
    Nad_Write_Ec3(f, &r->ec3);
    Kov_Fprintf(f, "\n\n#EC5\n");
    Nad_Write_Ec5(f, &r->ec5);
    Kov_Fprintf(f, "\n\n#EC6\n");
    Nad_Write_Ec6(f, &r->ec6);
    Kov_Fprintf(f, "\n\n#EC9\n");
    Nad_Write_Ec9(f, &r->ec9);
}

std::string Nad_Written_Form(const NadRecord* r)
{
    char* buf = nullptr;
    size_t size = 0;
    FILE* m = r ? open_memstream(&buf, &size) : nullptr;
    if (!m) return std::string();
    Nad_Write_File(m, r);
    const bool ok = std::fclose(m) == 0;
    std::string out = ok && buf ? std::string(buf, size) : std::string();
    std::free(buf);
    return out;
}

int Nad_Read_File(FILE* f, NadRecord* r)
{
    char full_name[TXT_GUILLEMETS_SIZE];
    return read_file(f, r, full_name);
}

int Nad_Read_File(FILE* f, NadRecord* r, std::string* damage)
{
    char full_name[TXT_GUILLEMETS_SIZE];
    return read_file(f, r, full_name, damage);
}

namespace {

// The file the last load opened and its identity then.
std::string LoadedPath;
NadFileId LoadedId;
// The system's error of the last load's open or read that failed; 0 where none did.
int LoadReadError = 0;

// The identity of the open annex file f and, of a regular file, its bytes,
// read whole (at most one more than an annex file holds) and rewound; where
// the file changed while they were read, the identity is the one seen first
// and no bytes are kept. Returns the error of a read the disk broke off (a
// bad sector, a share that drops), else 0: the reader below would take the
// place where it stopped for the file's end.
int keep_bytes(FILE* f, NadFileId* id)
{
    struct stat st;
    if (::fstat(::fileno(f), &st) != 0) return 0;
    (void)Nad_File_Id_Of(st, id);
    if (!S_ISREG(st.st_mode)) return 0;
    std::string bytes;
    char buf[4096];
    errno = 0;
    for (size_t n; bytes.size() <= size_t(NAD_FILE_MAX) && (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.append(buf, n);
    const int read_err = Kov_Stream_Read_Error(f);
    NadFileId after;
    if (!read_err && ::fstat(::fileno(f), &st) == 0 && Nad_File_Id_Of(st, &after) && after == *id)
        id->bytes = std::move(bytes);
    std::clearerr(f);
    std::rewind(f);
    return read_err;
}

// Takes the annex file that in reads (at path, user annex number, 0 for a
// supplied one) into r: 1, or 0 with LoadFault saying why. A parser that
// stopped asks the stream first: where the disk broke its read off, the file
// is named with the disk's error, never with what the parser missed there.
int parse_loaded(FILE* in, const std::string& path, int number, NadRecord* r)
{
    char full_name[TXT_GUILLEMETS_SIZE];
    std::string damage;
    errno = 0;
    const int read = read_file(in, r, full_name, &damage);
    std::string first;
    if (!read && Kov_Stream_Read_Error(in) == 0) {
        std::rewind(in);
        for (int c = std::fgetc(in); c != EOF && c != '\n' && first.size() < 60; c = std::fgetc(in)) first += char(c);
    }
    if (const int err = Kov_Stream_Read_Error(in)) {
        LoadFault = Kov_Unreadable_Text(Kov_Path(path.c_str()).c_str(), err);
        LoadReadError = err;
        return 0;
    }
    if (!read) {
        // No head "NAD/Version <n>": no annex file, and said so with what stands there.
        if (!first.empty() && first.back() == '\r') first.pop_back();
        // Control bytes of a binary file are shown as "?".
        for (char& c : first)
            if ((unsigned char)c < 0x20 || c == 0x7F) c = '?';
        LoadFault = "Die Datei " + Kov_Path(path.c_str()) + " ist nicht verwendbar: " +
                    (first.empty() ? std::string("Zeile 1 ist leer")
                                   : "in Zeile 1 steht „" + Kov_Cp_To_Utf8(KOV_CP850, first) + "“") +
                    ", wo der Kopf „NAD/Version 1“ eines Anwendungsdokuments stehen muss";
        return 0;
    }
    if (!damage.empty()) {
        LoadFault = "Die Datei " + Kov_Path(path.c_str()) + " ist nicht verwendbar: " + damage;
        return 0;
    }
    // A file edited by hand must not bring a value the standards cannot have
    // into the checks.
    NadRangeFault fault;
    if (!Nad_Check_Record(r, &fault)) {
        LoadFault = "Die Datei " + Kov_Path(path.c_str()) + " ist nicht verwendbar: " + Nad_Range_Message(fault);
        return 0;
    }
    r->user_defined = number > 0 ? 1 : 0;
    Nad_Load_Ec1(number, full_name, &r->ec1);
    Nad_Set_Ec1_Na_De(&r->ec1, r->na_de);
    Nad_Set_Ec2_Na_De(&r->ec2, r->na_de);
    Nad_Set_Ec3_Na_De(&r->ec3, r->na_de);
    Nad_Set_Ec5_Na_De(&r->ec5, r->na_de);
    Nad_Set_Ec6_Na_De(&r->ec6, r->na_de);
    Nad_Set_Ec9_Na_De(&r->ec9, r->na_de);
    return 1;
}

// Loads the annex file path (user annex number, 0 for a supplied one) into r.
int load_path(const std::string& path, int number, NadRecord* r)
{
    LoadFault.clear();
    LoadReadError = 0;
    LoadedPath.clear();
    LoadedId = NadFileId();
    if (number > 0) Nad_Look_Hook_Call();
    errno = 0;
    FILE* f = Kov_Fopen_Within(path.c_str(), NAD_FILE_MAX);
    if (!f) {
        // What stands there instead, or why it is not read: named. Only a
        // missing file says nothing here (its caller knows the name).
        const int err = errno;
        if (err != ENOENT && err != ENOTDIR) {
            LoadFault = Kov_Unreadable_Text(Kov_Path(path.c_str()).c_str(), err);
            LoadReadError = err;
        }
        return 0;
    }
    LoadedPath = Kov_Path(path.c_str());
    const int read_err = keep_bytes(f, &LoadedId);
    if (read_err != 0) {
        std::fclose(f);
        LoadFault = Kov_Unreadable_Text(LoadedPath.c_str(), read_err);
        LoadReadError = read_err;
        return 0;
    }
    // The values are taken from the bytes read whole, the ones the identity
    // keeps, so that what is parsed is what was read; only a file that
    // changed during that read is read again through its stream.
    const std::string& bytes = LoadedId.bytes;
    FILE* kept = !bytes.empty() && bytes.size() == LoadedId.size
                     ? ::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb")
                     : nullptr;
    const int loaded = parse_loaded(kept ? kept : f, path, number, r);
    if (kept) std::fclose(kept);
    std::fclose(f);
    return loaded;
}

} // namespace

int Nad_Load_Supplied(const char* name, NadRecord* r)
{
    const char* data = KOVGetEnv("DATA");
    if (!r || !data || !name) return 0;
    return load_path(std::string(data) + "\\NAD\\" + name + ".NAD", 0, r);
}

int Nad_Load_Entry(const NadHold& hold, const NadIndexEntry& e, NadRecord* r)
{
    if (!r || !hold.holds(e) || e.number <= 0 || e.path.empty()) return 0;
    const int loaded = load_path(e.path, e.number, r);
    // Nothing opened and nothing to say why: no file of the name any more
    // (moved by a program that takes no lock), as good as replaced.
    if (LoadedPath.empty()) return LoadFault.empty() ? -1 : 0;
    return LoadedId == e.id ? loaded : -1;
}

namespace {

std::function<void(const NadIndexEntry&)> g_named_read_hook;

} // namespace

void Nad_Set_Named_Read_Hook(std::function<void(const NadIndexEntry&)> hook) { g_named_read_hook = std::move(hook); }

NadNamedRead Nad_Read_Named(const char* name, NadRecord* r)
{
    NadNamedRead out;
    if (!name || !r) return out;
    const std::unique_ptr<NadRecord> start(new NadRecord(*r));
    for (int tries = 0; tries < 3; ++tries) {
        if (tries > 0) *r = *start;
        out.found = false;
        out.loaded = 0;
        // The entry's file is read under the hold that found it: a writer
        // that takes the lock (a renumbering) acts before or after, never in
        // between.
        out.index = Nad_Read_Index_Holding([&](const NadHold& hold) {
            const NadIndexEntry* e = hold.index().busy() ? nullptr : hold.index().of_name(name);
            if (!e) return;
            out.found = true;
            out.entry = *e;
            if (g_named_read_hook) g_named_read_hook(*e);
            out.loaded = Nad_Load_Entry(hold, *e, r);
            // The identity of the file read, with the bytes read.
            if (out.loaded == 1) out.entry.id = LoadedId;
        });
        if (out.loaded >= 0) return out;
    }
    return out;
}

const std::string& Nad_Loaded_Path() { return LoadedPath; }

const NadFileId& Nad_Loaded_Id() { return LoadedId; }

int Nad_Write_File_Replacing(const char* path, const NadRecord* r)
{
    if (!path || !*path || !r) return 0;
    return Kov_Replace_File(Kov_Path(path).c_str(),
                            [r](FILE* f) {
                                Nad_Write_File(f, r);
                                return std::ferror(f) == 0;
                            }) == KOV_REPLACE_OK
               ? 1
               : 0;
}

int Nad_Is_Annex_File(const char* path)
{
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    // Read whole first: a read the disk broke off is the disk's error, never
    // a file that does not begin as an annex file does.
    const KovFileRead got = Kov_Read_User_File(path, NAD_FILE_MAX);
    if (!got.ok()) {
        errno = got.error;
        return -1;
    }
    FILE* f = got.bytes.empty() ? nullptr : ::fmemopen(const_cast<char*>(got.bytes.data()), got.bytes.size(), "rb");
    const bool annex = f && read_version_line(f);
    if (f) std::fclose(f);
    errno = 0;
    return annex ? 1 : 0;
}

std::vector<int> Nad_User_Numbers()
{
    std::vector<int> numbers;
    for (const NadIndexEntry& e : Nad_Read_Index().entries)
        if (e.regular) numbers.push_back(e.number);
    return numbers;
}

int Safeguard_Last_Error() { return g_migration_error; }

std::string Safeguard_Error_To_Tell()
{
    if (g_migration_text.empty() || g_migration_text == g_migration_told) return std::string();
    g_migration_told = g_migration_text;
    return g_migration_text;
}

void Safeguard_Reset()
{
    g_migration_error = 0;
    g_migration_text.clear();
    g_migration_told.clear();
}

namespace {

// The old file that stays as it is: it cannot be read (larger than any such
// file, a folder or a FIFO in its place), or it names an annex whose name the
// end of the file cuts before its closing guillemet ("«Mein" may be what is
// left of "«Meine»"). Nothing of it is taken over; the move is tried again at
// the next start, and the user is told once.
void report_old_file(const std::string& why)
{
    report_migration(5);
    g_migration_text = why + "\nDie eigenen Anwendungsdokumente werden nicht übernommen und nicht angeboten, "
                             "solange die Datei nicht gelesen werden kann; sie bleibt, wie sie ist.";
}

// How far the move of the old file's annexes came.
struct Migration {
    int next = 1;                        // the number of the next annex file
    int err = 0;                         // errno of an annex that could not be written
    bool cut = false;                    // the end of the file cuts a name
    std::string cut_name;                // what stands of it (code page 850)
    std::vector<KovFolderEntry> written; // each annex file written, as it was then
};

// The annexes of the old file, each written as "<k>.NAD" into work_dir, k from
// 1. True when every annex was written; false with m->err when one could not
// be, or with m->cut when the end of the file cuts a name.
bool migrate_annexes(FILE* old, const std::string& work_dir, Migration* m)
{
    static NadRecord work; // one working record for the whole migration
    char line[OLD_LINE_MAX + 1];
    bool at_line_start = true;
    while (std::fgets(line, sizeof line, old)) {
        // A piece of an overlong line is no annex start, whatever it begins with.
        const bool starts_line = at_line_start;
        const size_t len = std::strlen(line);
        at_line_start = len > 0 && line[len - 1] == '\n';
        if (!starts_line || std::strncmp(line, "#NAD", 4) != 0) continue;

        int flag = 0;
        if (Nad_Scan(old, " %d", &flag) != 1) flag = 0;
        char name[TXT_GUILLEMETS_SIZE];
        bool cut = false;
        Txt_Read_Guillemets(old, name, &cut);
        if (cut) {
            m->cut = true;
            m->cut_name = name;
            return false;
        }

        Nad_Default_Blocks(&work);
        Nad_Read_Ec2(old, &work.ec2);
        Nad_Read_Ec3(old, &work.ec3, 0);
        Nad_Read_Ec5(old, &work.ec5, 0);
        Nad_Read_Ec0(old, &work.ec0, 0);
        work.flag_index = flag;
        work.user_defined = 1;
        work.na_de = 0;
        copy_name(work.name, name);

        const std::string file = work_dir + "/" + std::to_string(m->next) + ".NAD";
        errno = 0;
        const bool written = Nad_Write_File_Replacing(file.c_str(), &work) == 1;
        ++m->next;
        if (!written) {
            m->err = errno;
            return false;
        }
        KovFolderEntry e;
        if (Kov_Entry_State(file.c_str(), &e)) m->written.push_back(e);
        at_line_start = true;
    }
    return true;
}

// A move that failed takes back what it wrote into its folder, each file
// while it is still as written, and the folder. Whatever else stands in it
// (a file another program saved there meanwhile, or one in the place of a
// written one) stays, and the folder with it: "" when it went, else the
// sentence that names it.
std::string drop_work_folder(const std::string& work_dir, const std::vector<KovFolderEntry>& written)
{
    // Each goes only as the entry written, never a name after the look at it.
    for (const KovFolderEntry& e : written) (void)Kov_Remove_Entry(e.name.c_str(), &e);
    if (rmdir(work_dir.c_str()) == 0 || errno == ENOENT) return std::string();
    const std::string why = errno == ENOTEMPTY || errno == EEXIST
                                ? "er enthält Dateien, die nicht von der Übernahme stammen oder seither geändert wurden"
                                : "er kann nicht entfernt werden: " + Kov_System_Error_Text(errno);
    return "\nDer Ordner „" + Oli_Absolute_Path(work_dir) + "“ bleibt stehen: " + why + ".";
}

// Makes the user's folder when there is no old file to move into it.
void make_user_folder(const std::string& dir)
{
    errno = 0;
    if (mkdir(Kov_Path(dir.c_str()).c_str(), 0777) != 0) {
        report_migration(2, dir, errno);
        return;
    }
    if (!is_directory(dir))
        report_migration(3, dir, 0);
    else
        g_migration_told.clear();
}

} // namespace

void Safeguard_Proper_Version()
{
    g_migration_error = 0;
    g_migration_text.clear();
    const char* dram = KOVGetEnv("DRAM");
    if (!dram) {
        report_migration(1);
        return;
    }
    const std::string dir = std::string(dram) + "\\NADS";
    if (is_directory(dir)) {
        g_migration_told.clear();
        return;
    }

    const std::string old_path = std::string(dram) + "\\NADs-EC2.DEF";
    errno = 0;
    FILE* old = Kov_Fopen_Within(old_path.c_str(), NAD_SETS_FILE_MAX);
    if (!old) {
        // Only a file that stands there is refused; where none can be seen,
        // the folder is made (or its failure told) as without an old file.
        const int err = errno;
        struct stat st;
        if (stat(Kov_Path(old_path.c_str()).c_str(), &st) != 0)
            make_user_folder(dir);
        else
            report_old_file(Kov_Read_Failure_Text(old_path.c_str(), err));
        return;
    }

    // The annexes are written into a folder of their own beside NADS, which
    // becomes NADS only when every annex is complete: the existing NADS folder
    // is what says that the move is done, so a move that failed half-way (a
    // full disk, a crash) must leave no NADS folder behind and is tried again
    // at the next start.
    const std::string real_dir = Kov_Path(dir.c_str());
    std::string work_dir = real_dir + ".XXXXXX";
    errno = 0;
    if (!mkdtemp(&work_dir[0])) {
        const int err = errno;
        std::fclose(old);
        report_migration(2, dir, err);
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    chmod(work_dir.c_str(), 0777 & ~mask);

    Migration m;
    const bool written = migrate_annexes(old, work_dir, &m);
    std::fclose(old);

    errno = 0;
    if (written && std::rename(work_dir.c_str(), real_dir.c_str()) == 0) {
        g_migration_told.clear();
        return;
    }
    if (written) m.err = errno;
    const std::string stays = drop_work_folder(work_dir, m.written);
    if (m.cut)
        report_old_file("Die Datei „" + Oli_Absolute_Path(Kov_Path(old_path.c_str())) + "“ ist beschädigt: der Name „" +
                        Kov_Cp_To_Utf8(KOV_CP850, m.cut_name) +
                        "“ eines Anwendungsdokuments endet ohne sein schließendes Zeichen.");
    else
        report_migration(written ? 2 : 4, dir, m.err);
    g_migration_text += stays;
}

int Nad_Load_Read_Error() { return LoadReadError; }

const char* Nad_Load_Fault() { return LoadFault.c_str(); }
