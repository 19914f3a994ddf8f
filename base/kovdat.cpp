// Versioned text data files: version stack, field readers and writers that honour the version
// each field came in with, and the backup files (.bak, .clcbak) of a position's data.
#include "base/kovdat.h"

#include "base/kovfile.h"
#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "base/kovnum.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovscan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// The reader and writer state starts with no streams, depth 0 and every version 0, the same state
// Dat_Reset restores.
DataFileState Dat_File_State = {nullptr, nullptr, 0, {0}};

namespace {

// Every helper and public function here works on this one shared state that the header exposes.
DataFileState& S = Dat_File_State;

// Stands for a blank inside a 't' text, so a text holding blanks is written as one word.
const unsigned char BLANK_CODE = 0x8C;

// Passes over every byte up to 32 and over "#" comments to the end of their line;
// the first other byte stays in the stream.
void skip(FILE* f)
{
    // With no stream nothing is skipped, and the read that follows fails on its own null check.
    if (!f) return;
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        // fgetc returns bytes as unsigned values, so a byte such as BLANK_CODE is above 32 and is
        // not skipped.
        if (c <= 32) continue;
        if (c == '#') {
            while ((c = std::fgetc(f)) != EOF && c != '\n') {}
            // A comment that runs to the end of the file leaves nothing to push back.
            if (c == EOF) return;
            continue;
        }
        std::ungetc(c, f);
        return;
    }
}

// At depth 0 this is the data version, above it the innermost structure version.
double top() { return S.versions[S.depth]; }

// Reads one word of at most DAT_TEXT_SIZE - 1 bytes into dst; the rest of a longer
// word is read and dropped. false when no word can be read.
bool read_word(FILE* f, char* dst)
{
    dst[0] = 0;
    if (!f) return false;
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {}
    if (c == EOF) return false;
    int n = 0;
    // A longer word is consumed in full but only its first 255 bytes are kept: a 300-byte word
    // stores 255 and drops 45, and the stream ends up behind the word.
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f))
        if (n < DAT_TEXT_SIZE - 1) dst[n++] = (char)c;
    dst[n] = 0;
    // The byte that ended the word goes back, so the next skip passes over it.
    if (c != EOF) std::ungetc(c, f);
    return true;
}

void newer_message() { Msg_Printf_Mode(0, "%s", DAT_MSG_NEWER); }

// Checking ferror too reports an earlier failed write on the same stream, not only a failure of
// this print.
int stream_result(FILE* f, int printed) { return printed < 0 || std::ferror(f) ? 1 : 0; }

} // namespace

// ---- reading ----------------------------------------------------------------------

int Dat_Begin_Read(FILE* f, double program_version)
{
    // The state is reset before the null check, so a failed start still leaves depth 0 and version
    // 0.
    S.input = f;
    S.depth = 0;
    S.versions[0] = 0;
    if (!f) return 1;
    skip(f);
    double v;
    if (Kov_Scan(f, "%lf", &v) != 1) return 1;
    S.versions[0] = v;
    // This is tested before the newer check, and versions[0] keeps the -1.
    if (v == -1.0) return -1;
    if (v > program_version) {
        newer_message();
        return 2;
    }
    return 0;
}

int Dat_Push_Version(double program_version)
{
    // depth 19 is the last slot, so a push from there is refused before anything is read.
    if (S.depth >= DAT_VERSION_STACK - 1) return 1; // no room: refused
    skip(S.input);
    // The depth rises before the scan, so after a failed read the top is 0 and every field with
    // since above 0 takes its default until a pop.
    ++S.depth;
    S.versions[S.depth] = 0;
    double v;
    if (!S.input || Kov_Scan(S.input, "%lf", &v) != 1) return 1;
    S.versions[S.depth] = v;
    if (v > program_version) {
        newer_message();
        return 2;
    }
    return 0;
}

void Dat_Pop_Version()
{
    if (S.depth > 0) --S.depth;
}

double Dat_Get_Version() { return top(); }

void Dat_Set_Version(double v) { S.versions[S.depth] = v; }

static bool known_type(char type) { return type == 'c' || type == 'd' || type == 'i' || type == 's' || type == 't'; }

int Dat_Read_Field(void* dst, char type, double since, double dflt)
{
    if (!known_type(type) || !dst) return 1;
    // The skip runs even when a default is taken, so blanks and comments are consumed either way.
    skip(S.input);
    // A plain comparison with no rounding: with a top of 2.0, a field with since 2.1 takes its
    // default and nothing is read.
    if (since > top()) {
        switch (type) {
            case 'c': *(char*)dst = 0; break;
            case 'd': *(double*)dst = dflt; break;
            case 'i': *(int*)dst = round_half_away(dflt); break;
            default: ((char*)dst)[0] = 0; break;
        }
        return 0;
    }
    FILE* f = S.input;
    if (!f) return 1;
    switch (type) {
        case 'c': {
            // After the skip the next byte is never a blank or a comment, so 'c' takes the first
            // byte of the field.
            int c = std::fgetc(f);
            if (c == EOF) return 1;
            *(char*)dst = (char)c;
            return 0;
        }
        case 'd': return Kov_Scan(f, "%lf", (double*)dst) == 1 ? 0 : 1;
        case 'i': return Kov_Scan(f, "%d", (int*)dst) == 1 ? 0 : 1;
        case 's': return read_word(f, (char*)dst) ? 0 : 1;
        default:
            if (!read_word(f, (char*)dst)) return 1;
            Dat_Decode_Blanks((char*)dst);
            return 0;
    }
}

int Dat_Skip_Field(char type, double since)
{
    // Large enough for every type.
    union {
        char text[DAT_TEXT_SIZE];
        double d;
        int i;
    } scratch;
    // The value read is dropped, so the default given does not matter.
    return Dat_Read_Field(&scratch, type, since, 0.0);
}

// since equals the top, so since > top never holds and the field is always read.
int Dat_Skip_Field_Current(char type) { return Dat_Skip_Field(type, top()); }

// Rounding the difference keeps tiny errors from refusing a field: with a top of 1.1 and since
// 1.1000000001 the difference rounds to 0 and the field is read, where Dat_Read_Field would take
// the default.
static bool version_allows(double since) { return Round_To_Decimals(top() - since, 2) >= 0; }

int Dat_Read_String(char* dst, double since, const char* dflt)
{
    if (!dst) return 1;
    if (version_allows(since)) {
        // Only the reading branch skips; the default branch leaves the stream untouched.
        skip(S.input);
        if (!read_word(S.input, dst)) return 1;
        Dat_Decode_Blanks(dst);
        return 0;
    }
    if (!dflt) dflt = "";
    // A default longer than 255 characters is cut to fit the buffer.
    Kov_Snprintf(dst, DAT_TEXT_SIZE, "%s", dflt);
    return 0;
}

int Dat_Read_Counted_String(char** p, double since, const char* dflt)
{
    if (!p) return 1;
    // The old block is freed first, so every early return below leaves *p NULL.
    Mem_Free_Null((void**)p);
    if (!version_allows(since)) {
        if (dflt) {
            size_t n = std::strlen(dflt);
            char* b = (char*)Mem_Realloc(nullptr, (int)n + 1, 1);
            std::memcpy(b, dflt, n + 1);
            *p = b;
        }
        return 0;
    }
    FILE* f = S.input;
    int count;
    skip(f);
    if (!f || Kov_Scan(f, "%d", &count) != 1) return 1;
    // One byte after the count is consumed unread, matching the blank the writer puts after " %d".
    std::fgetc(f); // the blank behind the count
    if (count <= 0) return 0;
    // Read in pieces: a count larger than the file allocates no more than the
    // file holds.
    std::string bytes;
    char piece[4096];
    // With a count of 10000 the pieces are 4096, 4096 and 1808 bytes; a short read ends the loop
    // with the bytes read so far.
    while ((long)bytes.size() < count) {
        size_t want = (size_t)count - bytes.size();
        if (want > sizeof piece) want = sizeof piece;
        size_t got = std::fread(piece, 1, want, f);
        bytes.append(piece, got);
        if (got < want) break;
    }
    char* b = (char*)Mem_Realloc(nullptr, (int)bytes.size() + 1, 1);
    std::memcpy(b, bytes.data(), bytes.size());
    *p = b;
    // A file that ends early returns 1 but still hands over the bytes it gave.
    return (long)bytes.size() == count ? 0 : 1;
}

int Dat_Read_Int()
{
    skip(S.input);
    int v;
    if (!S.input || Kov_Scan(S.input, "%d", &v) != 1) return 1;
    return v;
}

int Dat_Read_Int_Since(double since, double dflt)
{
    skip(S.input);
    // Here too a plain comparison, with the skip done before it.
    if (since > top()) return round_half_away(dflt);
    return Dat_Read_Int();
}

long Dat_Tell() { return S.input ? std::ftell(S.input) : -1L; }

int Dat_Seek(long pos) { return S.input ? std::fseek(S.input, pos, SEEK_SET) : -1; }

FILE* Dat_Input_File() { return S.input; }

FILE* Dat_Output_File() { return S.output; }

// "a", BLANK_CODE, "b" becomes "a b" with length 3.
int Dat_Decode_Blanks(char* s)
{
    if (!s) return 0;
    int n = 0;
    for (; s[n]; ++n)
        if ((unsigned char)s[n] == BLANK_CODE) s[n] = ' ';
    // A lone blank, whether decoded or read as a blank, becomes the empty text that
    // Dat_Encode_Blanks wrote as one blank.
    if (n == 1 && s[0] == ' ') {
        s[0] = 0;
        n = 0;
    }
    return n;
}

// An empty text goes through the file as the blank code alone, so that the
// field is not empty and the reader stays in step.
int Dat_Encode_Blanks(char* s)
{
    if (!s) return 0;
    if (!s[0]) {
        s[0] = ' ';
        s[1] = 0;
    }
    int n = 0;
    // An empty text thus goes out as the single byte BLANK_CODE.
    for (; s[n]; ++n)
        if (s[n] == ' ') s[n] = (char)BLANK_CODE;
    return n;
}

// ---- writing ------------------------------------------------------------------------

int Dat_Begin_Write(FILE* f, double version)
{
    S.output = f;
    if (!f) return 1;
    // The version is printed so that it reads back as the same double, which keeps the later
    // version comparisons exact.
    return stream_result(f, Kov_Fprintf_Round_Trip(f, " %lf  # Datenversionsnummer\n", version));
}

int Dat_Write_Version(double version)
{
    FILE* f = S.output;
    if (!f) return 1;
    return stream_result(f, Kov_Fprintf_Round_Trip(f, " %lf # Strukturversionsnummer\n", version));
}

int Dat_Write_Comment(const char* text)
{
    FILE* f = S.output;
    if (!f) return 1;
    std::string t = text ? text : "";
    // A line break would end the comment and turn its rest into data.
    for (char& c : t)
        if (c == '\n' || c == '\r') c = ' ';
    return stream_result(f, Kov_Fprintf(f, "# %s\n", t.c_str()));
}

int Dat_Write_Field(const void* src, char type)
{
    FILE* f = S.output;
    if (!f || !src || !known_type(type)) return 1;
    switch (type) {
        case 'c': return stream_result(f, Kov_Fprintf(f, " %c ", *(const char*)src));
        // At least the six digits of " %e " that the files have always had,
        // and as many more as the double needs to read back as itself.
        case 'd': return stream_result(f, Kov_Fprintf_Round_Trip(f, " %e ", *(const double*)src));
        case 'i': return stream_result(f, Kov_Fprintf(f, " %d ", *(const int*)src));
        case 's': return stream_result(f, Kov_Fprintf(f, " %s ", (const char*)src));
        default: {
            // The text is copied into a buffer of 255 characters, so encoding leaves the caller's
            // text unchanged, and an empty text has room for its one blank.
            char buf[DAT_TEXT_SIZE];
            Kov_Snprintf(buf, sizeof buf, "%s", (const char*)src);
            Dat_Encode_Blanks(buf);
            return stream_result(f, Kov_Fprintf(f, " %s ", buf));
        }
    }
}

int Dat_Write_Undefined(char type)
{
    FILE* f = S.output;
    if (!f || !known_type(type)) return 1;
    switch (type) {
        case 'c': return stream_result(f, Kov_Fprintf(f, " * "));
        // The markers are read back as ordinary values: -1 for 'd', 0 for 'i', "***" for 's' or
        // 't'.
        case 'd': return stream_result(f, Kov_Fprintf_Round_Trip(f, " %e ", -1.0));
        case 'i': return stream_result(f, Kov_Fprintf(f, " %d ", 0));
        default: return stream_result(f, Kov_Fprintf(f, " *** "));
    }
}

int Dat_Write_Counted_String(char** p)
{
    FILE* f = S.output;
    if (!f) return 1;
    // A NULL p or *p is written as count 0 with no bytes.
    const char* s = p && *p ? *p : nullptr;
    int n = s ? (int)std::strlen(s) : 0;
    if (Kov_Fprintf(f, " %d ", n) < 0) return 1;
    // The bytes go out raw and may hold blanks or line breaks; the reader takes them by count, not
    // by word.
    if (n > 0 && std::fwrite(s, 1, (size_t)n, f) != (size_t)n) return 1;
    if (std::fputc('\n', f) == EOF) return 1;
    return std::ferror(f) ? 1 : 0;
}

int Dat_Write_Newline()
{
    if (!S.output) return EOF;
    return std::fputc('\n', S.output);
}

int Dat_End_Write() { return 0; }

// ---- backups ----------------------------------------------------------------------------

namespace {

// The backup settings stay unset until Backup_Setup. An empty path makes File_Exists report 0, and
// the remove functions skip it.
DatWriterFct backup_writer;
int backup_on = 1;
char path_bak[DAT_PATH_SIZE];
char path_clcbak[DAT_PATH_SIZE];
char path_cmp[DAT_PATH_SIZE];
char path_data[DAT_PATH_SIZE];
char path_second[DAT_PATH_SIZE];
// Owned here: freed on the next Base_Copy_Text and by Dat_Reset.
char* base_copy_to;
char* base_copy_from;

// "%s%s%s" into dst; empty when it does not fit.
void set_path(char* dst, const char* a, const char* b, const char* c)
{
    int n = Kov_Snprintf(dst, DAT_PATH_SIZE, "%s%s%s", a ? a : "", b ? b : "", c ? c : "");
    // A directory of 200 characters plus a name of 60 plus ".bak" makes 264 characters, so the
    // path is stored empty.
    if (n < 0 || n >= DAT_PATH_SIZE) dst[0] = 0;
}

std::string real(const char* path) { return Kov_Path(path); }

// Writes through the file-replacement service: path is replaced only when
// write_fn succeeded (0) and the file is complete; write_fn's result, 1 when the
// file cannot be written.
template <typename Fn> int write_replacing(const char* path, Fn write_fn)
{
    int rc = 0;
    // The file as the host names it, in whatever case it stands.
    const int replaced = Kov_Replace_File(Kov_Path(path).c_str(), [&](FILE* f) {
        rc = write_fn(f);
        return rc == 0;
    });
    if (replaced == KOV_REPLACE_OK) return 0;
    // A writer's nonzero code is passed on; a writer that returned 0 but whose file was not
    // replaced gives 1.
    return rc != 0 ? rc : 1;
}

} // namespace

void Backup_Setup(DatWriterFct writer, const char* dir, const char* name, const char* data_path,
                  const char* second_path)
{
    backup_writer = writer;
    set_path(path_bak, dir, name, ".bak");
    set_path(path_clcbak, dir, name, ".clcbak");
    set_path(path_cmp, dir, name, ".cmp");
    // A NULL argument keeps the earlier path, so Backup_Setup_In_Dir sets both paths only after
    // this call.
    if (data_path) set_path(path_data, data_path, nullptr, nullptr);
    if (second_path) set_path(path_second, second_path, nullptr, nullptr);
}

void Backup_Setup_In_Dir(DatWriterFct writer, const char* dir, const char* name, const char* data_name,
                         const char* second_name)
{
    Backup_Setup(writer, dir, name, nullptr, nullptr);
    set_path(path_data, dir, data_name, nullptr);
    set_path(path_second, dir, second_name, nullptr);
}

void Backup_Off() { backup_on = 0; }

int Backup_Exists() { return File_Exists(path_bak); }

int Backup_Write_To(const char* path)
{
    if (!backup_on || !backup_writer) return 1;
    return write_replacing(path, backup_writer);
}

int Backup_Write_Bak() { return Backup_Write_To(path_bak); }

int Backup_Write_Clcbak() { return Backup_Write_To(path_clcbak); }

FILE* Backup_Open_Bak()
{
    if (!backup_on || !File_Exists(path_bak)) return nullptr;
    return Kov_Fopen_Within(path_bak, BASE_FILE_MAX);
}

int Backup_Read_From(DatReaderPathFct reader, const char* path)
{
    if (!reader || !File_Exists(path)) return 1;
    FILE* f = Kov_Fopen_Within(path, BASE_FILE_MAX);
    if (!f) return 1;
    // The reader gets the open stream and closes it; it is not closed here.
    return reader(f, path);
}

static int read_plain(DatReaderFct reader, const char* path)
{
    if (!reader || !File_Exists(path)) return 1;
    FILE* f = Kov_Fopen_Within(path, BASE_FILE_MAX);
    if (!f) return 1;
    return reader(f);
}

int Backup_Read_Bak(DatReaderFct reader) { return read_plain(reader, path_bak); }

int Backup_Read_Clcbak(DatReaderFct reader) { return read_plain(reader, path_clcbak); }

int Files_Differ(const char* a, const char* b)
{
    // Turned-off backups count as differing, so a caller never takes their files to be equal.
    if (!backup_on || !a || !b) return 1;
    // A file larger than any of the position's differs from the one the
    // program wrote, and is not read to find that out.
    FILE* fa = Kov_Fopen_Within(a, BASE_FILE_MAX);
    if (!fa) return 1;
    FILE* fb = Kov_Fopen_Within(b, BASE_FILE_MAX);
    if (!fb) {
        std::fclose(fa);
        return 1;
    }
    int r = 0;
    for (;;) {
        // Both files are read in step: equal bytes up to EOF on both means equal, and a shorter
        // file meets EOF against a byte and differs.
        int ca = std::fgetc(fa), cb = std::fgetc(fb);
        if (ca != cb) {
            r = 1;
            break;
        }
        if (ca == EOF) break;
    }
    std::fclose(fa);
    std::fclose(fb);
    return r;
}

int Backup_Compare_With(const char* path)
{
    if (!backup_on) return 1;
    // The current data is written first; a write that fails counts as a difference.
    if (Backup_Write_To(path_cmp) != 0) return 1;
    return Files_Differ(path, path_cmp);
}

int Backup_Compare_Bak() { return Backup_Compare_With(path_bak); }

int Backup_Compare_Data() { return Backup_Compare_With(path_data); }

int Backup_Compare_Clcbak()
{
    // A second path that is set but missing counts as a difference, and nothing is written.
    if (path_second[0] && !File_Exists(path_second)) return 1;
    return Backup_Compare_With(path_clcbak);
}

int Backup_Remove_Bak()
{
    // Only the exact path built by setup is removed, and a failed remove goes unreported; other
    // files beside it are never touched.
    if (backup_on && path_bak[0]) std::remove(real(path_bak).c_str());
    return 0;
}

int Backup_Remove_Clcbak()
{
    if (backup_on && path_clcbak[0]) std::remove(real(path_clcbak).c_str());
    return 0;
}

int Backup_Remove_All()
{
    if (backup_on) {
        Backup_Remove_Bak();
        Backup_Remove_Clcbak();
        // The .cmp file is removed only here.
        if (path_cmp[0]) std::remove(real(path_cmp).c_str());
    }
    return 0;
}

int File_Exists(const char* path)
{
    if (!path || !path[0]) return 0;
    return ::access(real(path).c_str(), F_OK) == 0 ? 1 : 0;
}

int File_Copy_Text(const char* to, const char* from)
{
    if (!to || !from) return 1;
    // The source is opened, within the size bound, before the replacement of to begins, so a
    // missing source leaves to untouched.
    FILE* in = Kov_Fopen_Within(from, BASE_FILE_MAX);
    if (!in) return 1;
    int rc = write_replacing(to, [in](FILE* out) {
        int c;
        size_t copied = 0;
        while ((c = std::fgetc(in)) != EOF) {
            // One that grows beyond the bound while copied is not copied.
            if (++copied > BASE_FILE_MAX || std::fputc(c, out) == EOF) return 1;
        }
        return std::ferror(in) ? 1 : 0;
    });
    // The source is closed whatever the copy returned.
    std::fclose(in);
    return rc;
}

int Base_Copy_Text(const char* to_suffix, const char* from_suffix)
{
    // Earlier copies are freed first, so nothing piles up across calls.
    Mem_Free_Null((void**)&base_copy_to);
    Mem_Free_Null((void**)&base_copy_from);
    const char* to = Base_Path(to_suffix);
    if (!to) return 1;
    // The first path is copied before Base_Path is called again.
    base_copy_to = Mem_Strdup(to);
    const char* from = Base_Path(from_suffix);
    // An early return leaves base_copy_to set; it is freed on the next call or by Dat_Reset.
    if (!from) return 1;
    base_copy_from = Mem_Strdup(from);
    if (!base_copy_to || !base_copy_from) return 1;
    return File_Copy_Text(base_copy_to, base_copy_from);
}

void Dat_Reset()
{
    // The streams are forgotten, not closed; their owners close them.
    S.input = nullptr;
    S.output = nullptr;
    S.depth = 0;
    for (double& v : S.versions) v = 0;
    backup_writer = nullptr;
    backup_on = 1;
    path_bak[0] = path_clcbak[0] = path_cmp[0] = path_data[0] = path_second[0] = 0;
    Mem_Free_Null((void**)&base_copy_to);
    Mem_Free_Null((void**)&base_copy_from);
}
