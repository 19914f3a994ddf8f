// The test hook that counts and fails the file service's and the counted
// allocator's operations.
#include "platform/kovfault.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"

namespace {

bool g_armed = false;
// The armed faults: the first (Kov_Fault_Arm) and a second beside it.
struct Armed {
    int kind = -1;
    long nth = 0;
    bool persistent = false;
};
Armed g_faults[2];
long g_counts[KOV_FAULT_KINDS] = {};
std::function<void(int)>* g_step = nullptr; // never freed: a stop may come while statics are torn down
bool g_in_step = false;
int g_error = 0; // not 0: the error of every armed fault (Kov_Fault_Set_Error)

const char* const kNames[KOV_FAULT_KINDS] = {"open", "write", "flush", "rename", "alloc",   "dirsync", "unlink",
                                             "read", "list",  "pread", "lock",   "diropen", "link"};
const int kErrors[KOV_FAULT_KINDS] = {EMFILE, ENOSPC, EIO, EIO, ENOMEM, EIO, EBUSY, EIO, EIO, EIO, EIO, EMFILE, EIO};
// The kinds that are steps of a replacement and run the step hook.
bool runs_step(int kind) { return kind < KOV_FAULT_READ; }
int g_share = KOV_SHARE_NONE;

const char kVariable[] = "KOV_TEST_HOOK_FAULT";

#ifdef KOV_TEST_HOOKS
// The counts of a process armed by the environment, as it ends.
void report_counts()
{
    Kov_Fprintf(stderr, "%s:", kVariable);
    for (int k = 0; k < KOV_FAULT_KINDS; ++k) Kov_Fprintf(stderr, " %s=%ld", kNames[k], g_counts[k]);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Reads the variable once, as the program starts.
struct ArmFromEnvironment {
    ArmFromEnvironment()
    {
        const char* value = std::getenv(kVariable);
        if (!value) return;
        // One fault, or two separated by a comma.
        const std::string all = value;
        const size_t comma = all.find(',');
        const std::string first = all.substr(0, comma);
        const std::string second = comma == std::string::npos ? std::string() : all.substr(comma + 1);
        int kind = -1, also_kind = -1;
        long n = 0, also_n = 0;
        bool persistent = false, also_persistent = false;
        if (!Kov_Fault_Parse(first.c_str(), &kind, &n, &persistent) ||
            (comma != std::string::npos &&
             (!Kov_Fault_Parse(second.c_str(), &also_kind, &also_n, &also_persistent) || also_kind < 0))) {
            Kov_Fprintf(
                stderr,
                "%s=\"%s\" wird nicht verstanden (count, <Art>:<n> oder <Art>:<n>+ mit der Art open, write, "
                "flush, rename, alloc, dirsync, unlink oder read, dahinter mit Komma ein zweiter solcher Fehler); "
                "es wird kein Fehler eingespeist.\n",
                kVariable, value);
            return;
        }
        Kov_Fault_Arm(kind, n, persistent);
        if (also_kind >= 0) Kov_Fault_Arm_Also(also_kind, also_n, also_persistent);
        std::atexit(report_counts);
    }
};
const ArmFromEnvironment g_from_environment;
#endif

} // namespace

namespace {

void arm_slot(Armed& a, int kind, long n, bool persistent)
{
    a.kind = kind >= 0 && kind < KOV_FAULT_KINDS && n > 0 ? kind : -1;
    a.nth = a.kind >= 0 ? n : 0;
    a.persistent = persistent;
}

} // namespace

void Kov_Fault_Arm(int kind, long n, bool persistent)
{
    for (long& c : g_counts) c = 0;
    g_armed = true;
    g_error = 0;
    arm_slot(g_faults[0], kind, n, persistent);
    g_faults[1] = Armed();
}

void Kov_Fault_Arm_Also(int kind, long n, bool persistent)
{
    if (g_armed) arm_slot(g_faults[1], kind, n, persistent);
}

void Kov_Fault_Set_Error(int err) { g_error = err; }

void Kov_Fault_Count_Only() { Kov_Fault_Arm(-1, 0, false); }

void Kov_Fault_Disarm()
{
    if (g_step && !g_in_step) *g_step = nullptr;
    g_armed = false;
    g_error = 0;
    g_faults[0] = Armed();
    g_faults[1] = Armed();
}

bool Kov_Fault_Armed() { return g_armed; }

long Kov_Fault_Count(int kind) { return kind >= 0 && kind < KOV_FAULT_KINDS ? g_counts[kind] : 0; }

bool Kov_Fault_Fails(int kind)
{
    if (!g_armed || kind < 0 || kind >= KOV_FAULT_KINDS) return false;
    const long n = ++g_counts[kind];
    if (runs_step(kind) && g_step && *g_step && !g_in_step) {
        g_in_step = true;
        (*g_step)(kind);
        g_in_step = false;
    }
    for (const Armed& a : g_faults) {
        if (kind != a.kind || !(n == a.nth || (a.persistent && n > a.nth))) continue;
        errno = g_error != 0 ? g_error : kErrors[kind];
        return true;
    }
    return false;
}

namespace {

// The reads of a stream under the hook: each piece counted, and failed where
// it is the armed one.
ssize_t read_piece(void* cookie, char* buf, size_t size)
{
    const int fd = int(reinterpret_cast<intptr_t>(cookie));
    if (Kov_Fault_Fails(KOV_FAULT_READ)) return -1;
    for (;;) {
        const ssize_t n = ::read(fd, buf, size < KOV_FAULT_PIECE ? size : KOV_FAULT_PIECE);
        if (n >= 0 || errno != EINTR) return n;
    }
}

int seek_piece(void* cookie, off64_t* at, int whence)
{
    const off64_t to = ::lseek64(int(reinterpret_cast<intptr_t>(cookie)), *at, whence);
    if (to < 0) return -1;
    *at = to;
    return 0;
}

int close_piece(void* cookie) { return ::close(int(reinterpret_cast<intptr_t>(cookie))); }

} // namespace

FILE* Kov_Fault_Read_Stream(int fd, const char* mode)
{
#ifdef __GLIBC__
    if (!g_armed || fd < 0 || !mode || (std::strcmp(mode, "r") != 0 && std::strcmp(mode, "rb") != 0)) return nullptr;
    cookie_io_functions_t io = {read_piece, nullptr, seek_piece, close_piece};
    FILE* f = ::fopencookie(reinterpret_cast<void*>(intptr_t(fd)), mode, io);
    // The stream still answers fileno with its file, for the readers that
    // look at the open file (its identity, a read at an offset).
    if (f) f->_fileno = fd;
    return f;
#else
    (void)fd;
    (void)mode;
    return nullptr;
#endif
}

void Kov_Fault_On_Step(std::function<void(int kind)> step)
{
    if (!g_step) g_step = new std::function<void(int)>;
    *g_step = std::move(step);
}

int Kov_Fault_Error(int kind) { return kind >= 0 && kind < KOV_FAULT_KINDS ? kErrors[kind] : 0; }

const char* Kov_Fault_Kind_Name(int kind) { return kind >= 0 && kind < KOV_FAULT_KINDS ? kNames[kind] : ""; }

bool Kov_Fault_Parse(const char* value, int* kind, long* n, bool* persistent)
{
    if (!value) return false;
    if (std::strcmp(value, "count") == 0) {
        *kind = -1;
        *n = 0;
        *persistent = false;
        return true;
    }
    const char* colon = std::strchr(value, ':');
    if (!colon) return false;
    int k = 0;
    while (k < KOV_FAULT_KINDS && (std::strlen(kNames[k]) != size_t(colon - value) ||
                                   std::strncmp(kNames[k], value, size_t(colon - value)) != 0))
        ++k;
    if (k == KOV_FAULT_KINDS) return false;
    std::string digits = colon + 1;
    if (digits.empty() || digits[0] < '1' || digits[0] > '9') return false;
    const bool from_on = digits.back() == '+';
    if (from_on) digits.pop_back();
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    long v = 0;
    if (Kov_Read_Whole_In(digits.c_str(), 1, LONG_MAX, &v) != KOV_NUMBER_OK) return false;
    *kind = k;
    *n = v;
    *persistent = from_on;
    return true;
}

void Kov_Fault_Set_Share(int share)
{
    g_share = share == KOV_SHARE_NFS || share == KOV_SHARE_NO_LOCKS ? share : KOV_SHARE_NONE;
}

int Kov_Fault_Share() { return g_share; }

namespace {
// The other program of a test, acting at one moment of a removal.
using PathHook = std::function<void(const char*)>;
PathHook* g_racer = nullptr; // never freed, as g_step
PathHook* g_aside = nullptr;
bool g_in_racer = false;

void set_hook(PathHook*& hook, PathHook fct)
{
    if (!hook) hook = new PathHook;
    *hook = std::move(fct);
}

// What the hook itself does to files runs no hook.
void run_hook(const PathHook* hook, const char* path)
{
    if (!hook || !*hook || g_in_racer) return;
    g_in_racer = true;
    (*hook)(path);
    g_in_racer = false;
}
} // namespace

void Kov_Fault_On_Removal(std::function<void(const char* path)> racer) { set_hook(g_racer, std::move(racer)); }

void Kov_Fault_Removal_Step(const char* path) { run_hook(g_racer, path); }

void Kov_Fault_On_Aside(std::function<void(const char* path)> aside) { set_hook(g_aside, std::move(aside)); }

void Kov_Fault_Aside_Step(const char* path) { run_hook(g_aside, path); }
