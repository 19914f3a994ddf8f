// The test hook that counts and fails the file service's and the counted
// allocator's operations.
#include "platform/kovfault.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"

namespace {

bool g_armed = false;
int g_kind = -1;
long g_nth = 0;
bool g_persistent = false;
long g_counts[KOV_FAULT_KINDS] = {};
std::function<void(int)>* g_step = nullptr; // never freed: a stop may come while statics are torn down
bool g_in_step = false;

const char* const kNames[KOV_FAULT_KINDS] = {"open", "write", "flush", "rename", "alloc", "dirsync"};
const int kErrors[KOV_FAULT_KINDS] = {EMFILE, ENOSPC, EIO, EIO, ENOMEM, EIO};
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
        int kind = -1;
        long n = 0;
        bool persistent = false;
        if (!Kov_Fault_Parse(value, &kind, &n, &persistent)) {
            Kov_Fprintf(stderr,
                        "%s=\"%s\" wird nicht verstanden (count, <Art>:<n> oder <Art>:<n>+ mit der Art open, write, "
                        "flush, rename, alloc oder dirsync); es wird kein Fehler eingespeist.\n",
                        kVariable, value);
            return;
        }
        Kov_Fault_Arm(kind, n, persistent);
        std::atexit(report_counts);
    }
};
const ArmFromEnvironment g_from_environment;
#endif

} // namespace

void Kov_Fault_Arm(int kind, long n, bool persistent)
{
    for (long& c : g_counts) c = 0;
    g_armed = true;
    g_kind = kind >= 0 && kind < KOV_FAULT_KINDS && n > 0 ? kind : -1;
    g_nth = g_kind >= 0 ? n : 0;
    g_persistent = persistent;
}

void Kov_Fault_Count_Only() { Kov_Fault_Arm(-1, 0, false); }

void Kov_Fault_Disarm()
{
    if (g_step && !g_in_step) *g_step = nullptr;
    g_armed = false;
    g_kind = -1;
    g_nth = 0;
}

bool Kov_Fault_Armed() { return g_armed; }

long Kov_Fault_Count(int kind) { return kind >= 0 && kind < KOV_FAULT_KINDS ? g_counts[kind] : 0; }

bool Kov_Fault_Fails(int kind)
{
    if (!g_armed || kind < 0 || kind >= KOV_FAULT_KINDS) return false;
    const long n = ++g_counts[kind];
    if (g_step && *g_step && !g_in_step) {
        g_in_step = true;
        (*g_step)(kind);
        g_in_step = false;
    }
    if (kind != g_kind || !(n == g_nth || (g_persistent && n > g_nth))) return false;
    errno = kErrors[kind];
    return true;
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
