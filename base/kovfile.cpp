// Files of the current position named from one base file name, temporary files in the host's
// TEMP directory, and readers of a line or a run of numbers from a text file.
#include "base/kovfile.h"

#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovscan.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Each base buffer holds up to BASE_PATH_MAX characters and a terminator; base_path_buf has one
// byte more than a composed path can need.
char base_name[BASE_PATH_MAX + 1];
char base_dir[BASE_PATH_MAX + 1];
char base_path_buf[BASE_PATH_MAX + 2];
// Static storage starts every slot with a null file, which Temp_File_Open reads as free.
TempFileSlot temp_slots[TEMP_FILE_SLOTS];

// base name + suffix into a string; false when it reaches 261 characters.
bool compose(const char* suffix, std::string& out)
{
    // Example: a base name of 258 characters with suffix ".bak" makes 262 characters, so the
    // result is false, though out still holds the whole text.
    out = base_name;
    if (suffix) out += suffix;
    return out.size() <= BASE_PATH_MAX;
}

} // namespace

// ---- the base file --------------------------------------------------------------

const char* Base_Set_File(const char* path)
{
    if (!path) path = "";
    // strncpy writes no terminator when path has 260 characters or more, so the last byte is set
    // here.
    std::strncpy(base_name, path, BASE_PATH_MAX);
    base_name[BASE_PATH_MAX] = 0;

    // Example: "C:\pos\run" finds the last '\' and gives the directory "C:\pos"; "C:run" has no
    // separator, so "C:" is kept with its colon.
    const char* sep = nullptr;
    for (const char* p = base_name; *p; ++p)
        if (*p == '\\' || *p == '/') sep = p;
    if (sep) {
        size_t n = (size_t)(sep - base_name);
        std::memcpy(base_dir, base_name, n);
        base_dir[n] = 0;
    } else if (const char* colon = std::strrchr(base_name, ':')) {
        size_t n = (size_t)(colon - base_name) + 1;
        std::memcpy(base_dir, base_name, n);
        base_dir[n] = 0;
    } else if (!::getcwd(base_dir, sizeof base_dir)) {
        base_dir[0] = 0;
    }
    return base_name;
}

const char* Base_Get_File() { return base_name; }

const char* Base_Get_Dir() { return base_dir; }

char* Base_Make_Path(char* dst, const char* suffix, unsigned size)
{
    // A size of 0 is refused before size - 1 is computed, because that unsigned value would wrap
    // around.
    if (!dst || size == 0) return nullptr;
    std::string p = base_name;
    if (suffix) p += suffix;
    // Example: base "a", suffix ".bak" and size 4 copy "a.b" and return NULL, since n (3) falls
    // short of the text's 5 characters.
    size_t n = p.size() < size - 1 ? p.size() : size - 1;
    std::memcpy(dst, p.data(), n);
    dst[n] = 0;
    return n == p.size() ? dst : nullptr;
}

const char* Base_Path(const char* suffix)
{
    std::string p;
    if (!compose(suffix, p)) return nullptr;
    std::memcpy(base_path_buf, p.c_str(), p.size() + 1);
    return base_path_buf;
}

FILE* Base_Fopen(const char* suffix, const char* mode)
{
    std::string p;
    if (!mode || !compose(suffix, p)) return nullptr;
    // What stands there is read only within the bound: a reading mode is
    // opened for the size check first (a writing one empties the file).
    const bool reads = mode[0] == 'r' || (mode[0] == 'a' && std::strchr(mode, '+'));
    if (!reads) return Kov_Fopen(p.c_str(), mode);
    FILE* f = Kov_Fopen_Within(p.c_str(), BASE_FILE_MAX);
    // Under an "a" mode with '+', a missing file (errno ENOENT) goes on to the plain open, which
    // creates it. Any other failure, or a missing file under "r", returns NULL.
    if (!f && (errno != ENOENT || mode[0] == 'r')) return nullptr;
    // The bounded stream is kept only for plain reading. For "r+" or "a+" it is closed and the
    // file is opened again in the caller's mode.
    if (f && (std::strcmp(mode, "r") == 0 || std::strcmp(mode, "rb") == 0)) return f;
    if (f) std::fclose(f);
    return Kov_Fopen(p.c_str(), mode);
}

int Base_Exists(const char* suffix)
{
    std::string p;
    if (!compose(suffix, p)) return 0;
    return ::access(Kov_Path(p.c_str()).c_str(), F_OK) == 0 ? 1 : 0;
}

int Base_Remove(const char* suffix)
{
    std::string p;
    // A path that is too long counts as not removed.
    if (!compose(suffix, p)) return 1;
    return std::remove(Kov_Path(p.c_str()).c_str()) == 0 ? 0 : 1;
}

int Base_Copy(const char* from_suffix, const char* to_suffix, int flag)
{
    std::string from, to;
    if (!compose(from_suffix, from) || !compose(to_suffix, to)) return 0;
    // A file larger than any of the position's is not copied.
    FILE* f = Kov_Fopen_Within(from.c_str(), BASE_FILE_MAX);
    if (!f) return 0;
    std::fclose(f);
    return KOVCopyFile(from.c_str(), to.c_str(), flag) != 0 ? 1 : 0;
}

int Base_Rename(const char* from_suffix, const char* to_suffix)
{
    std::string from, to;
    if (!compose(from_suffix, from) || !compose(to_suffix, to)) return 0;
    return std::rename(Kov_Path(from.c_str()).c_str(), Kov_Path(to.c_str()).c_str()) == 0 ? 1 : 0;
}

int Base_Remove_Matching(const char* pattern_suffix)
{
    std::string pat;
    if (!compose(pattern_suffix, pat)) return -1;
    // The name part starts behind the last separator, else behind the first ':'.
    size_t name_at = pat.find_last_of("\\/");
    if (name_at != std::string::npos)
        ++name_at;
    else if ((name_at = pat.find(':')) != std::string::npos)
        ++name_at;
    else
        name_at = 0;
    // Example: "C:\pos\run*.tmp" gives the part "C:\pos\", while "run*.tmp" gives an empty one.
    // Each found name is joined to this part before it is removed.
    const std::string dir = pat.substr(0, name_at);

    int removed = 0;
    DOSFindData fd;
    std::memset(&fd, 0, sizeof fd);
    // Only files that remove deletes are counted. The search is closed even when the first lookup
    // finds nothing.
    for (int r = DOSFindFirstFile(pat.c_str(), &fd); r == 0; r = DOSFindNext(&fd)) {
        std::string full = Kov_Path((dir + fd.name).c_str());
        if (std::remove(full.c_str()) == 0) ++removed;
    }
    DOSFindClose(&fd);
    return removed;
}

// ---- temporary files ----------------------------------------------------------------

// mkstemp of "<dir>/KOVXXXXXX"; the name into dst. false when it fails.
static bool make_temp_in(const std::string& dir, char* dst)
{
    // An empty directory is refused before templ.back() could read from an empty string.
    if (dir.empty()) return false;
    std::string templ = dir;
    if (templ.back() != '/') templ += '/';
    templ += "KOVXXXXXX";
    // A template of at most 260 characters fits the 261-byte buffer with its terminator. mkstemp
    // fills in the X's in place, so the length does not change.
    if (templ.size() > BASE_PATH_MAX) return false;
    char buf[TEMP_NAME_SIZE];
    std::memcpy(buf, templ.c_str(), templ.size() + 1);
    int fd = ::mkstemp(buf);
    if (fd < 0) return false;
    ::close(fd);
    std::memcpy(dst, buf, templ.size() + 1);
    return true;
}

char* Temp_File_Name(char* dst)
{
    if (!dst) return nullptr;
    const char* temp = KOVGetEnv("TEMP");
    // The TEMP directory is tried first; P_tmpdir is used when TEMP is unset, empty or unusable.
    if (temp && temp[0] && make_temp_in(Kov_Path(temp), dst)) return dst;
    if (make_temp_in(P_tmpdir, dst)) return dst;
    dst[0] = 0;
    return nullptr;
}

FILE* Temp_File_Open(const char* mode)
{
    if (!mode) return nullptr;
    // Only the first free slot is used. When all slots hold a file, nothing is created and the
    // result is NULL.
    for (TempFileSlot& s : temp_slots) {
        if (s.file) continue;
        char name[TEMP_NAME_SIZE];
        if (!Temp_File_Name(name)) return nullptr;
        FILE* f = std::fopen(name, mode);
        if (!f) {
            // Temp_File_Name has already created the file, so it is removed when fopen fails.
            std::remove(name);
            return nullptr;
        }
        s.file = f;
        std::memcpy(s.name, name, sizeof name);
        return f;
    }
    return nullptr;
}

int Temp_File_Close(FILE* f)
{
    if (!f) return 0;
    for (TempFileSlot& s : temp_slots) {
        if (s.file != f) continue;
        // The slot is freed and the file removed even when fclose fails; only the return value
        // shows the error.
        int rc = std::fclose(f);
        s.file = nullptr;
        std::remove(s.name);
        s.name[0] = 0;
        return rc == 0 ? 1 : 0;
    }
    return 0;
}

// ---- number readers ----------------------------------------------------------------------

// Reads one line; keeps its first size - 1 bytes and consumes the rest. false at
// the end of the file before any byte.
static bool read_line(FILE* f, char* buf, int size)
{
    int n = 0, c;
    bool any = false;
    // A lone line feed still sets any, so an empty line reads as true with an empty buffer.
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (n < size - 1) buf[n++] = (char)c;
    }
    buf[n] = 0;
    return any;
}

template <typename T> static int read_line_numbers(FILE* f, T* v, int n, const char* fmt)
{
    // With a NULL array or a negative n, a line is still consumed but nothing is stored.
    if (!v || n < 0) n = 0;
    for (int i = 0; i < n; ++i) v[i] = 0;
    char line[200];
    if (!f || !read_line(f, line, sizeof line)) return 0;
    const char* p = line;
    // Example: the line "1.5 2 x 4" with n 4 gives 1.5 and 2, stops at "x" and leaves 0, 0; the
    // result is still 1.
    for (int i = 0; i < n; ++i) {
        while (*p && std::isspace((unsigned char)*p)) ++p;
        T x;
        if (!*p || Kov_Scan_Text(p, fmt, &x) != 1) break;
        v[i] = x;
        while (*p && !std::isspace((unsigned char)*p)) ++p;
    }
    return 1;
}

int Read_Line_Doubles(FILE* f, double* v, int n) { return read_line_numbers(f, v, n, "%lf"); }

int Read_Line_Ints(FILE* f, int* v, int n) { return read_line_numbers(f, v, n, "%i"); }

template <typename T> static int read_numbers(FILE* f, T* v, int n, const char* fmt)
{
    if (!f || !v || n <= 0) return 0;
    int i = 0;
    // The leading blank in the format skips white space, line feeds included, so the values may
    // spread over several lines.
    for (; i < n; ++i)
        if (Kov_Scan(f, fmt, &v[i]) != 1) break;
    int got = i;
    // Example: n 3 with input "5 7" and then end of file returns 2 and sets v[2] to 0.
    for (; i < n; ++i) v[i] = 0;
    return got;
}

int Read_Doubles(FILE* f, double* v, int n) { return read_numbers(f, v, n, " %lf"); }

int Read_Ints(FILE* f, int* v, int n) { return read_numbers(f, v, n, " %i"); }

void Kovfile_Reset()
{
    // Temp_File_Close also removes each open temporary file as it frees the slot.
    for (TempFileSlot& s : temp_slots)
        if (s.file) Temp_File_Close(s.file);
    base_name[0] = 0;
    base_dir[0] = 0;
    base_path_buf[0] = 0;
}
