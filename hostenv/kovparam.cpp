// Parameter heads and vectors, the records every object of the host's export files is built
// from: their line format, bounded readers, getters and setters.
#include "hostenv/kovparam.h"

#include <climits>
#include <cstring>

#include "base/kovfile.h"
#include "base/kovmem.h"
#include "base/kovtxt.h"
#include "platform/kovnumtext.h"
#include "platform/kovscan.h"

// Reads, writes and manages parameter heads and vectors as they stand in the host's export files.
// A head is a hex type, a number, a name in guillemets, an id and a flag whose bit 0 says a
// comment block ending in #EOC follows. A vector is three counts followed by that many ints,
// doubles and guillemet texts. Readers bound each count and treat a name or text cut off by the
// end of the file, or an id that is no number, as damage. Vectors own their arrays and strings;
// Par_Vector_Resize grows, shrinks and zero-fills them, and the reader, copy and setter go through
// it.
#define PAR_MALLOC(n) Mem_Malloc_Tagged(__FILE__, __LINE__, "null", (n))
#define PAR_REALLOC(p, n) Mem_Realloc_Tagged(__FILE__, __LINE__, "null", (p), (n))
#define PAR_FREE(p) Mem_Free_Tagged(__FILE__, __LINE__, "null", (p))
#define PAR_STRDUP(s) Mem_Strdup_Tagged(__FILE__, __LINE__, "null", (s))

namespace {

// Handed out for strings out of range; callers must not write into it.
char g_empty[1] = {0};

const unsigned char kOpen = 0xAE;  // «
const unsigned char kClose = 0xAF; // »
const int kNameMax = 199;          // what the head reader keeps of a name

// Resizes one array of elem-sized entries from old_n to new_n, zeroing what is
// added. Returns 0 when the allocation fails or the size does not fit an int.
int resize_array(void** arr, int old_n, int new_n, int elem)
{
    // Equal sizes return at once, even with a NULL array.
    if (new_n == old_n) return 1;
    // A size of 0 or less frees the array and leaves it NULL, which the getters treat as empty.
    if (new_n <= 0) {
        if (*arr) PAR_FREE(*arr);
        *arr = nullptr;
        return 1;
    }
    // Example: with elem 8, any new_n above 268435455 would overflow new_n * elem and is refused
    // before allocating.
    if (new_n > INT_MAX / elem) return 0;
    void* p = PAR_REALLOC(*arr, new_n * elem);
    if (!p) return 0;
    if (new_n > old_n) {
        // old_n counts only when the array existed, so growing from NULL zeroes from 0. Only the
        // added tail is zeroed: existing entries keep their values and new string slots start
        // NULL.
        int from = old_n > 0 && *arr ? old_n : 0;
        std::memset(static_cast<char*>(p) + (size_t)from * elem, 0, (size_t)(new_n - from) * elem);
    }
    *arr = p;
    return 1;
}

// Returns NULL for NULL s, and only a failed copy clears *ok, so a caller can run several copies
// and check once.
char* dup_or_null(const char* s, int* ok)
{
    if (!s) return nullptr;
    char* c = PAR_STRDUP(s);
    if (!c) *ok = 0;
    return c;
}

} // namespace

int Par_Head_Init(ParamHead* h)
{
    if (!h) return 0;
    h->type = h->number = h->id = 0;
    h->name = nullptr;
    h->comment = nullptr;
    return 1;
}

// Type, number and id are set even when the name copy fails, which returns 0 with the name NULL.
int Par_Head_Set(int type, int number, int id, const char* name, ParamHead* h)
{
    if (!h) return 0;
    h->type = type;
    h->number = number;
    h->id = id;
    if (h->name) PAR_FREE(h->name);
    h->name = nullptr;
    int ok = 1;
    h->name = dup_or_null(name, &ok);
    return ok;
}

// Takes text over without copying. The old comment is freed unless it is text itself, so setting
// the same pointer again does not free it.
int Par_Head_Set_Comment(char* text, ParamHead* h)
{
    if (!h) return 0;
    if (h->comment && h->comment != text) PAR_FREE(h->comment);
    h->comment = text;
    return 1;
}

int Par_Head_Free(ParamHead* h)
{
    if (!h) return 0;
    if (h->name) PAR_FREE(h->name);
    if (h->comment) PAR_FREE(h->comment);
    h->name = h->comment = nullptr;
    return 1;
}

// Par_Head_Init drops the name and comment pointers without freeing them, so a head that holds
// them must be freed before it is read into.
int Par_Head_Read(FILE* f, ParamHead* h)
{
    if (!f || !h) return 0;
    Par_Head_Init(h);
    int type = 0, number = 0;
    // The type is read in hex, matching the 0x form Par_Head_Write prints.
    if (Kov_Scan(f, " %x%d", &type, &number) != 2) return 0;
    char name[kNameMax + 1];
    // A name that the file's end cuts is no name: the head is damaged.
    bool cut = false;
    // sizeof name keeps the name to at most kNameMax bytes plus its terminator.
    Txt_Read_Delimited(f, name, sizeof name, (char)kOpen, (char)kClose, &cut);
    if (cut) return 0;
    int rest[2] = {0, 0};
    // The reset makes Kov_Scan_Refused below report only a refusal from this line's two ints.
    Kov_Scan_Reset();
    // A line without two readable ints gives id 0 and no comment, unless the scanner refused a
    // text.
    if (!Read_Line_Ints(f, rest, 2)) rest[0] = rest[1] = 0;
    // An id or flags that are no number ("0x10", "12abc") are damage, not 0.
    if (Kov_Scan_Refused(nullptr, nullptr)) return 0;
    h->type = type;
    h->number = number;
    h->id = rest[0];
    h->name = PAR_STRDUP(name);
    if (!h->name) return 0;
    // Bit 0 of the flags says a comment block follows; it is read and the stream moved past #EOC.
    if (rest[1] & 1) {
        h->comment = Txb_Read(f);
        Txt_Find_Keyword_Line(f, "#EOC", 0);
    }
    return 1;
}

int Par_Head_Write(FILE* f, const ParamHead* h)
{
    if (!f || !h) return 0;
    // A name holding the closing byte could not be read back, and the reader
    // keeps 199 bytes: write what it will read.
    char name[kNameMax + 1];
    int n = 0;
    for (const char* s = h->name; s && *s && n < kNameMax; ++s)
        if ((unsigned char)*s != kClose) name[n++] = *s;
    name[n] = 0;
    if (Kov_Fprintf(f, "0x%x %d %c%s%c %d %d\n", (unsigned)h->type, h->number, kOpen, name, kClose, h->id,
                    h->comment ? 1 : 0) < 0)
        return 0;
    if (h->comment) {
        Txb_Write(f, h->comment);
        if (Kov_Fprintf(f, "#EOC\n") < 0) return 0;
    }
    return std::ferror(f) ? 0 : 1;
}

int Par_Vector_Init(ParamVector* v)
{
    if (!v) return 0;
    std::memset(v, 0, sizeof *v);
    return 1;
}

// Negative counts are taken as 0. The three arrays are resized one after another, so a failure
// returns 0 with the arrays done before it keeping their new counts.
int Par_Vector_Resize(ParamVector* v, int n_int, int n_double, int n_string)
{
    if (!v) return 0;
    if (n_int < 0) n_int = 0;
    if (n_double < 0) n_double = 0;
    if (n_string < 0) n_string = 0;

    // A count is used only when its array exists; a NULL array counts as 0, so nothing beyond it
    // is kept or zeroed.
    if (!resize_array(reinterpret_cast<void**>(&v->ints), v->ints ? v->n_int : 0, n_int, sizeof(int))) return 0;
    v->n_int = n_int;
    if (!resize_array(reinterpret_cast<void**>(&v->doubles), v->doubles ? v->n_double : 0, n_double, sizeof(double)))
        return 0;
    v->n_double = n_double;

    int old_s = v->strings ? v->n_string : 0;
    // Strings beyond the new count are freed before the array shrinks, because after the realloc
    // their pointers are out of reach.
    if (n_string < old_s)
        for (int k = n_string; k < old_s; ++k)
            if (v->strings[k]) {
                PAR_FREE(v->strings[k]);
                v->strings[k] = nullptr;
            }
    if (!resize_array(reinterpret_cast<void**>(&v->strings), old_s, n_string, sizeof(char*))) {
        // The surplus strings are gone already; the count must not claim them.
        if (n_string < old_s) v->n_string = n_string;
        return 0;
    }
    v->n_string = n_string;
    return 1;
}

// Frees each string and then the arrays, and zeroes the vector so it can be reused or freed again.
int Par_Vector_Free(ParamVector* v)
{
    if (!v) return 0;
    if (v->strings)
        for (int k = 0; k < v->n_string; ++k)
            if (v->strings[k]) PAR_FREE(v->strings[k]);
    if (v->strings) PAR_FREE(v->strings);
    if (v->ints) PAR_FREE(v->ints);
    if (v->doubles) PAR_FREE(v->doubles);
    std::memset(v, 0, sizeof *v);
    return 1;
}

// Keeps all sizes: ints and doubles become 0, and strings are freed and set NULL.
int Par_Vector_Clear(ParamVector* v)
{
    if (!v) return 0;
    for (int k = 0; v->ints && k < v->n_int; ++k) v->ints[k] = 0;
    for (int k = 0; v->doubles && k < v->n_double; ++k) v->doubles[k] = 0.0;
    for (int k = 0; v->strings && k < v->n_string; ++k)
        if (v->strings[k]) {
            PAR_FREE(v->strings[k]);
            v->strings[k] = nullptr;
        }
    return 1;
}

// Par_Vector_Init zeroes v without freeing, so a vector holding arrays must be freed first. A
// count is read from the file only for a kind whose argument is not negative. With bit 0 of flags
// the vector takes the file's counts; otherwise it takes the arguments, and values beyond them are
// scanned and dropped. Example: arguments 2,0,0 without the flag and a file declaring 3 ints keep
// two ints and discard the third.
int Par_Vector_Read(FILE* f, int n_int, int n_double, int n_string, ParamVector* v, int flags)
{
    if (!f || !v) return 0;
    Par_Vector_Init(v);
    const int args[3] = {n_int, n_double, n_string};
    int file_n[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (args[k] < 0) continue;
        if (Kov_Scan(f, " %d", &file_n[k]) != 1) return 0;
        // A damaged count must not become a huge allocation or a negative loop.
        if (file_n[k] < 0 || file_n[k] > PAR_MAX_FILE_COUNT) return 0;
    }
    if (flags & 1) {
        if (!Par_Vector_Resize(v, file_n[0], file_n[1], file_n[2])) return 0;
    } else {
        if (!Par_Vector_Resize(v, n_int, n_double, n_string)) return 0;
    }
    for (int k = 0; k < file_n[0]; ++k) {
        int x;
        if (Kov_Scan(f, " %d", &x) != 1) return 0;
        if (k < v->n_int) v->ints[k] = x;
    }
    for (int k = 0; k < file_n[1]; ++k) {
        double x;
        if (Kov_Scan(f, " %lf", &x) != 1) return 0;
        if (k < v->n_double) v->doubles[k] = x;
    }
    for (int k = 0; k < file_n[2]; ++k) {
        char buf[100];
        // A text that the file's end cuts is not the text that was written.
        bool cut = false;
        Txt_Read_Guillemets(f, buf, &cut);
        if (cut) return 0;
        // Texts beyond the vector's string count are read only to move the stream past them.
        if (k < v->n_string) {
            v->strings[k] = PAR_STRDUP(buf);
            if (!v->strings[k]) return 0;
        }
    }
    return 1;
}

// Counts come from the arrays that exist, so a NULL array writes 0 and the counts line matches the
// values that follow; each kind is printed on its own line.
int Par_Vector_Write(FILE* f, const ParamVector* v)
{
    if (!f || !v) return 0;
    int ni = v->ints ? v->n_int : 0;
    int nd = v->doubles ? v->n_double : 0;
    int ns = v->strings ? v->n_string : 0;
    if (Kov_Fprintf(f, "%d %d %d\n", ni, nd, ns) < 0) return 0;
    if (ni > 0) {
        for (int k = 0; k < ni; ++k)
            if (Kov_Fprintf(f, " %d", v->ints[k]) < 0) return 0;
        if (Kov_Fprintf(f, "\n") < 0) return 0;
    }
    if (nd > 0) {
        for (int k = 0; k < nd; ++k)
            if (Kov_Fprintf_Round_Trip(f, " %.6e", v->doubles[k]) < 0) return 0;
        if (Kov_Fprintf(f, "\n") < 0) return 0;
    }
    for (int k = 0; k < ns; ++k) {
        if (Txt_Write_Guillemets(f, v->strings[k]) != 0) return 0;
        if (Kov_Fprintf(f, "\n") < 0) return 0;
    }
    return std::ferror(f) ? 0 : 1;
}

// Answers 1 at the first nonzero int or double or non-NULL string; a vector of zeros and NULL
// strings counts as unset.
int Par_Vector_Any_Set(const ParamVector* v)
{
    if (!v) return 0;
    for (int k = 0; v->ints && k < v->n_int; ++k)
        if (v->ints[k] != 0) return 1;
    for (int k = 0; v->doubles && k < v->n_double; ++k)
        if (v->doubles[k] != 0.0) return 1;
    for (int k = 0; v->strings && k < v->n_string; ++k)
        if (v->strings[k]) return 1;
    return 0;
}

// A NULL source empties dst, and copying a vector onto itself changes nothing. A failed string
// copy leaves that slot NULL, the remaining slots are still copied, and the result is 0.
int Par_Vector_Copy(ParamVector* dst, const ParamVector* src)
{
    if (!dst) return 0;
    if (!src) return Par_Vector_Resize(dst, 0, 0, 0);
    if (dst == src) return 1;
    if (!Par_Vector_Resize(dst, src->n_int, src->n_double, src->n_string)) return 0;
    for (int k = 0; k < dst->n_int; ++k) dst->ints[k] = src->ints ? src->ints[k] : 0;
    for (int k = 0; k < dst->n_double; ++k) dst->doubles[k] = src->doubles ? src->doubles[k] : 0.0;
    int ok = 1;
    for (int k = 0; k < dst->n_string; ++k) {
        if (dst->strings[k]) PAR_FREE(dst->strings[k]);
        dst->strings[k] = dup_or_null(src->strings ? src->strings[k] : nullptr, &ok);
    }
    return ok;
}

int Par_Vector_Get_Int(const ParamVector* v, int i)
{
    if (!v || !v->ints || i < 0 || i >= v->n_int) return 0;
    return v->ints[i];
}

double Par_Vector_Get_Double(const ParamVector* v, int i)
{
    if (!v || !v->doubles || i < 0 || i >= v->n_double) return 0.0;
    return v->doubles[i];
}

// An index out of range gives the shared empty text, but a slot in range may still hold NULL.
char* Par_Vector_Get_String(const ParamVector* v, int i)
{
    if (!v || !v->strings || i < 0 || i >= v->n_string) return g_empty;
    return v->strings[i];
}

// Each output entry takes the vector's value when there is one, else the default array's entry,
// else 0, 0.0 or the empty text. Strings are not copied: the results point into the vector or the
// defaults.
int Par_Vector_Get_Arrays(const ParamVector* v, int* ints, const int* ints_default, int n_int, double* dbls,
                          const double* dbls_default, int n_dbl, char** strs, char* const* strs_default, int n_str)
{
    if (!v) return 0;
    if (ints && n_int > 0)
        for (int k = 0; k < n_int; ++k)
            ints[k] = k < v->n_int && v->ints ? v->ints[k] : ints_default ? ints_default[k] : 0;
    if (dbls && n_dbl > 0)
        for (int k = 0; k < n_dbl; ++k)
            dbls[k] = k < v->n_double && v->doubles ? v->doubles[k] : dbls_default ? dbls_default[k] : 0.0;
    if (strs && n_str > 0)
        for (int k = 0; k < n_str; ++k)
            strs[k] = k < v->n_string && v->strings ? v->strings[k] : strs_default ? strs_default[k] : g_empty;
    return 1;
}

namespace {

// Without a target map n entries are needed; with one, the highest non-negative target plus one.
// Example: targets {4,-1,2} need 5.
int needed_size(int n, const int* to)
{
    if (!to) return n;
    int need = 0;
    for (int k = 0; k < n; ++k)
        if (to[k] >= 0 && to[k] + 1 > need) need = to[k] + 1;
    return need;
}

} // namespace

// Copies source entry from[k] to position to[k] for each k below n, where a NULL map stands for k
// itself and a negative entry skips that pair. The vector only grows: each size is the larger of
// the needed size and the present one. Example: n_int 2 with ints_to {3,0} on an empty vector
// gives 4 ints, with ints[0] at position 3 and ints[1] at position 0.
int Par_Vector_Set_Arrays(ParamVector* v, const int* ints, const int* ints_from, int n_int, const int* ints_to,
                          const double* dbls, const int* dbls_from, int n_dbl, const int* dbls_to,
                          const char* const* strs, const int* strs_from, int n_str, const int* strs_to)
{
    if (!v) return 0;
    n_int = n_int < 0 ? 0 : n_int;
    n_dbl = n_dbl < 0 ? 0 : n_dbl;
    n_str = n_str < 0 ? 0 : n_str;
    int ni = needed_size(n_int, ints_to), nd = needed_size(n_dbl, dbls_to), ns = needed_size(n_str, strs_to);
    if (ni < v->n_int) ni = v->n_int;
    if (nd < v->n_double) nd = v->n_double;
    if (ns < v->n_string) ns = v->n_string;
    if (!Par_Vector_Resize(v, ni, nd, ns)) return 0;

    if (ints)
        for (int k = 0; k < n_int; ++k) {
            int d = ints_to ? ints_to[k] : k, s = ints_from ? ints_from[k] : k;
            if (d >= 0 && s >= 0) v->ints[d] = ints[s];
        }
    if (dbls)
        for (int k = 0; k < n_dbl; ++k) {
            int d = dbls_to ? dbls_to[k] : k, s = dbls_from ? dbls_from[k] : k;
            if (d >= 0 && s >= 0) v->doubles[d] = dbls[s];
        }
    int ok = 1;
    if (strs)
        for (int k = 0; k < n_str; ++k) {
            int d = strs_to ? strs_to[k] : k, s = strs_from ? strs_from[k] : k;
            if (d < 0 || s < 0) continue;
            // The old text in that slot is freed and replaced by a copy; a failed copy returns 0
            // at once, leaving the slots set before it in place.
            if (v->strings[d]) PAR_FREE(v->strings[d]);
            v->strings[d] = dup_or_null(strs[s], &ok);
            if (!ok) return 0;
        }
    return ok;
}
