// Export blocks of the host: reading and writing the objects (parameter head and vector,
// comment, kind data) that hand member cuts and results between programs, and finding them.
#include "hostenv/kovexport.h"

#include <cstring>

#include "base/kovmem.h"
#include "base/kovtxt.h"
#include "base/ptrarr.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovscan.h"

// Builds, frees, reads and writes export objects, each made of a parameter head, a parameter
// vector, an optional comment and kind data reached through an ops table. It also handles the
// keyed records and section keywords of the same files. On file an object is its head, then a kind
// number whose comment bit says a comment follows, then its vector, the comment closed by
// #KXP_OBJECT_EOC and, for a kind with data, that data closed by #KXP_OBJECT_EOD; Kxp_Read_Object
// and Kxp_Write_Object keep this order in step. Kind 1 is the only kind whose data is built here,
// through Kxp_Param_Ops. Keyed records are a <KXP tag line, a seven-part key joined by '|' and a
// vector, and component tables map component codes to value positions.
#define KXP_MALLOC(n) Mem_Malloc_Tagged(__FILE__, __LINE__, "null", (n))
#define KXP_FREE(p) Mem_Free_Tagged(__FILE__, __LINE__, "null", (p))

// Ops of kind 1: first the kind number written to file, then the create, destroy, read and write
// hooks that Kxp_New_Object, Kxp_Free_Object, Kxp_Read_Object and Kxp_Write_Object call through
// obj->ops.
const KxpObjectOps Kxp_Param_Ops = {1, Kxp_Param_Data_Create, Kxp_Param_Data_Destroy, Kxp_Param_Data_Read,
                                    Kxp_Param_Data_Write};

namespace {

// Returned by the string getters when the object or record is NULL or of another type, so those
// cases give an empty text rather than NULL; it must not be written into.
char g_empty[1] = {0};

// 0x89 is the per mille sign; 0xC1 and 0xD3 are the list font's η and ζ.
const KxpComponentEntry kMemberEntries[13] = {
    {"ul", "mm", 0},       {"um", "mm", 1},       {"un", "mm", 2},    {"vl", "\x89", 3},  {"vm", "\x89", 4},
    {"vn", "\x89", 5},     {"N", "kN", 6},        {"V\xC1", "kN", 7}, {"V\xD3", "kN", 8}, {"T", "kN/m", 9},
    {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11}, {"kmod", "-", 24},
};
// Node components use codes 12 to 23. Both tables end with kmod under code 24 at position 12, the
// position Kxp_Record_Kmod reads directly.
const KxpComponentEntry kNodeEntries[13] = {
    {"ur", "mm", 12},    {"us", "mm", 13},    {"ut", "mm", 14},  {"vr", "\x89", 15}, {"vs", "\x89", 16},
    {"vt", "\x89", 17},  {"APr", "kN", 18},   {"APs", "kN", 19}, {"APt", "kN", 20},  {"AMr", "kN/m", 21},
    {"AMs", "kN/m", 22}, {"AMt", "kN/m", 23}, {"kmod", "-", 24},
};
// Kxp_Component_Table hands out this table for record kinds 0 and 2 and the node table for kinds 1
// and 3.
const KxpComponentTable kMemberTable = {2, 13, kMemberEntries};
const KxpComponentTable kNodeTable = {2, 13, kNodeEntries};

// Starts with an initialised head and vector and no ops, data or comment, so Kxp_Free_Object can
// release the object at any later failure point.
KovExportObject* new_empty_object()
{
    auto* o = static_cast<KovExportObject*>(KXP_MALLOC((int)sizeof(KovExportObject)));
    if (!o) return nullptr;
    Par_Head_Init(&o->head);
    Par_Vector_Init(&o->values);
    o->ops = nullptr;
    o->data = nullptr;
    o->object_comment = nullptr;
    return o;
}

// Index 0 is what Kxp_Section_Keyword returns for any index outside 1..4.
const char* const kSections[5] = {"#KXP_??????", "#KXP_HEADER", "#KXP_EINWNCHW", "#KXP_OBJECTS", "#KXP_PARAM"};

// Created on the first call of Kxp_Write_End_Object and reused for every end marker after it, with
// only its number changed between writes; nothing in this file frees it.
KovExportObject* g_end_object = nullptr;

} // namespace

// Kind 1 gets Kxp_Param_Ops and, when data is NULL, freshly created parameter data. Any other kind
// keeps data as given and has no ops, so Kxp_Free_Object leaves that data alone and
// Kxp_Write_Object writes kind 0 for it.
KovExportObject* Kxp_New_Object(int type, int number, int id, const char* name, int kind, void* data)
{
    KovExportObject* o = new_empty_object();
    if (!o) return nullptr;
    // Par_Head_Set fails only when the name copy fails; the half-built object is then freed.
    if (!Par_Head_Set(type, number, id, name, &o->head)) {
        Kxp_Free_Object(o);
        return nullptr;
    }
    if (kind == 1) {
        o->ops = &Kxp_Param_Ops;
        o->data = data ? data : o->ops->create(o);
        if (!o->data) {
            Kxp_Free_Object(o);
            return nullptr;
        }
    } else {
        o->data = data;
    }
    return o;
}

// Data is destroyed only through the ops, so the data of an object without ops stays with whoever
// handed it in.
void Kxp_Free_Object(KovExportObject* obj)
{
    if (!obj) return;
    if (obj->ops && obj->data) obj->ops->destroy(obj->data, obj->ops);
    Par_Head_Free(&obj->head);
    Par_Vector_Free(&obj->values);
    if (obj->object_comment) KXP_FREE(obj->object_comment);
    KXP_FREE(obj);
}

// Reads the head, then the kind with KXP_COMMENT_BIT split off, then the vector, the comment and
// the kind data, in the order Kxp_Write_Object writes them. A failure in the head, the kind or the
// vector frees the object and returns NULL.
KovExportObject* Kxp_Read_Object(FILE* f)
{
    if (!f) return nullptr;
    KovExportObject* o = new_empty_object();
    if (!o) return nullptr;
    int kind = 0;
    if (!Par_Head_Read(f, &o->head) || Kov_Scan(f, " %d", &kind) != 1) {
        Kxp_Free_Object(o);
        return nullptr;
    }
    bool has_comment = (kind & KXP_COMMENT_BIT) != 0;
    kind &= ~KXP_COMMENT_BIT;
    // Count arguments of 0 with flags 1 size the vector by the counts found in the file.
    if (!Par_Vector_Read(f, 0, 0, 0, &o->values, 1)) {
        Kxp_Free_Object(o);
        return nullptr;
    }
    if (has_comment) {
        o->object_comment = Txb_Read(f);
        // Seeking the end line moves the stream past whatever is left of the comment block.
        Txt_Find_Keyword_Line(f, "#KXP_OBJECT_EOC", 0);
    }
    if (kind == 1) {
        o->ops = &Kxp_Param_Ops;
        // Param data is its flags and, when bit 0 of the flags is set, a second vector; the end
        // line is sought afterwards so the stream stands behind the block.
        o->data = o->ops->read(f, o);
        Txt_Find_Keyword_Line(f, "#KXP_OBJECT_EOD", 0);
    } else if (kind != 0) {
        // Data of kinds this library does not know is passed over.
        Txt_Find_Keyword_Line(f, "#KXP_OBJECT_EOD", 0);
    }
    return o;
}

// Returns 1 only when every print succeeded and the stream holds no error; an error stops writing
// at the first failing part.
int Kxp_Write_Object(FILE* f, const KovExportObject* obj)
{
    if (!f || !obj) return 0;
    if (Kov_Fprintf(f, "\n") < 0) return 0;
    if (!Par_Head_Write(f, &obj->head)) return 0;
    int kind = obj->ops ? obj->ops->kind : 0;
    if (Kov_Fprintf(f, "%d\n", kind | (obj->object_comment ? KXP_COMMENT_BIT : 0)) < 0) return 0;
    if (!Par_Vector_Write(f, &obj->values)) return 0;
    if (obj->object_comment) {
        Txb_Write(f, obj->object_comment);
        if (Kov_Fprintf(f, "#KXP_OBJECT_EOC\n") < 0) return 0;
    }
    if (obj->ops) {
        // An object with ops but no data still gets its #KXP_OBJECT_EOD line.
        if (obj->data && !obj->ops->write(f, obj->data, obj->ops)) return 0;
        if (Kov_Fprintf(f, "\n%s\n", "#KXP_OBJECT_EOD") < 0) return 0;
    }
    return std::ferror(f) ? 0 : 1;
}

// Replaces the comment with a copy of text; NULL just removes it and returns 1. The result is 0
// only for a NULL obj or a failed copy, and the object then has no comment.
int Kxp_Set_Object_Comment(KovExportObject* obj, const char* text)
{
    if (!obj) return 0;
    if (obj->object_comment) KXP_FREE(obj->object_comment);
    obj->object_comment = nullptr;
    if (!text) return 1;
    obj->object_comment = Txb_Copy(text, (int)std::strlen(text));
    return obj->object_comment ? 1 : 0;
}

const char* Kxp_Get_Object_Comment(const KovExportObject* obj) { return obj ? obj->object_comment : nullptr; }

// The type check makes a getter on an object of another type answer 0 instead of reading a vector
// laid out for another type; an index out of range also gives 0 through Par_Vector_Get_Int.
int Kxp_Get_Int(const KovExportObject* obj, int type, int i)
{
    if (!obj || obj->head.type != type) return 0;
    return Par_Vector_Get_Int(&obj->values, i);
}

double Kxp_Get_Double(const KovExportObject* obj, int type, int i)
{
    if (!obj || obj->head.type != type) return 0.0;
    return Par_Vector_Get_Double(&obj->values, i);
}

char* Kxp_Get_String(const KovExportObject* obj, int type, int i)
{
    if (!obj || obj->head.type != type) return g_empty;
    return Par_Vector_Get_String(&obj->values, i);
}

// Integer at index 2, answered only for beam-cut and system objects; every other type gives 0.
int Kxp_Get_Third_Int(const KovExportObject* obj)
{
    if (!obj || (obj->head.type != KXP_TYPE_BEAMCUT && obj->head.type != KXP_TYPE_SYSTEM)) return 0;
    return Par_Vector_Get_Int(&obj->values, 2);
}

// Predicate for Ptr_Arr_Find_If: key is two ints, id first and type second, the order
// Find_KOVExportParam_Obj_By_Id builds.
int Kxp_Id_Matches(const void* item, const void* key)
{
    if (!item || !key) return 0;
    const auto* o = static_cast<const KovExportObject*>(item);
    const int* k = static_cast<const int*>(key);
    return k[0] == o->head.id && k[1] == o->head.type;
}

KovExportObject* Find_KOVExportParam_Obj_By_Id(int type, int id, const PtrArr* container)
{
    if (!container) return nullptr;
    int key[2] = {id, type};
    int pos = 0;
    return static_cast<KovExportObject*>(Ptr_Arr_Find_If(container, key, Kxp_Id_Matches, &pos));
}

// Takes the key in the same {id, type} order as Kxp_Id_Matches and prints a console line when
// nothing matches, whereas the By_Id form stays silent.
KovExportObject* Find_KOVExportParam_Obj(const int key[2], const PtrArr* container)
{
    if (!key || !container) return nullptr;
    KovExportObject* o = Find_KOVExportParam_Obj_By_Id(key[1], key[0], container);
    if (!o) Console_Printf("Find_KOVExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n", key[1], key[0]);
    return o;
}

// obj is only checked against NULL; the data starts with flags 0 and an empty vector.
void* Kxp_Param_Data_Create(KovExportObject* obj)
{
    if (!obj) return nullptr;
    auto* d = static_cast<KxpParamData*>(KXP_MALLOC((int)sizeof(KxpParamData)));
    if (!d) return nullptr;
    d->flags = 0;
    Par_Vector_Init(&d->values);
    return d;
}

void Kxp_Param_Data_Destroy(void* data, const KxpObjectOps*)
{
    auto* d = static_cast<KxpParamData*>(data);
    if (!d) return;
    Par_Vector_Free(&d->values);
    KXP_FREE(d);
}

void* Kxp_Param_Data_Read(FILE* f, KovExportObject* obj)
{
    if (!f) return nullptr;
    auto* d = static_cast<KxpParamData*>(Kxp_Param_Data_Create(obj));
    if (!d) return nullptr;
    // Bit 0 of the flags says a vector follows; without it only the flags are read. Any failure
    // frees the half-read data and returns NULL.
    if (Kov_Scan(f, " %d", &d->flags) != 1 || ((d->flags & 1) && !Par_Vector_Read(f, 0, 0, 0, &d->values, 1))) {
        Kxp_Param_Data_Destroy(d, nullptr);
        return nullptr;
    }
    return d;
}

// Mirrors Kxp_Param_Data_Read: the vector is written only when bit 0 of the flags is set, so a
// vector held while that bit is clear is not stored.
int Kxp_Param_Data_Write(FILE* f, const void* data, const KxpObjectOps*)
{
    const auto* d = static_cast<const KxpParamData*>(data);
    if (!f || !d) return 0;
    if (Kov_Fprintf(f, "%d\n", d->flags) < 0) return 0;
    if ((d->flags & 1) && !Par_Vector_Write(f, &d->values)) return 0;
    return 1;
}

// Example: index 3 gives "#KXP_OBJECTS", while 0 or 5 give the entry at index 0.
const char* Kxp_Section_Keyword(unsigned index) { return index >= 1 && index <= 4 ? kSections[index] : kSections[0]; }

int Kxp_Write_Section(FILE* f, unsigned index)
{
    if (!f) return 0;
    return Kov_Fprintf(f, "\n%s\n", Kxp_Section_Keyword(index)) < 0 ? 0 : 1;
}

int Kxp_Find_Section(FILE* f, unsigned index, int rewind)
{
    return Txt_Find_Keyword_Line(f, Kxp_Section_Keyword(index), rewind);
}

// Type KXP_TYPE_HEADER, number 1, id 0, kind 0. The vector holds three ints (1, the application
// number, the object id) and six strings from the CurOb getters, placed at positions 0..n-1
// because no maps are given.
KovExportObject* Kxp_New_Header_Object(void)
{
    KovExportObject* o = Kxp_New_Object(KXP_TYPE_HEADER, 1, 0, "KOVExportObject_Header", 0, nullptr);
    if (!o) return nullptr;
    const int ints[3] = {1, CurOb_Application_Number(), CurOb_Object_Id()};
    const char* strs[6] = {CurOb_Filername(),   CurOb_Basicname(),     CurOb_Suffixname(),
                           CurOb_Programname(), CurOb_Programstring(), CurOb_Versionstring()};
    if (!Par_Vector_Set_Arrays(&o->values, ints, nullptr, 3, nullptr, nullptr, nullptr, 0, nullptr, strs, nullptr, 6,
                               nullptr)) {
        Kxp_Free_Object(o);
        return nullptr;
    }
    return o;
}

// With hdr NULL a header for the current object is built, written and freed again.
int Kxp_Write_Header_Object(FILE* f, const KovExportObject* hdr)
{
    if (hdr) return Kxp_Write_Object(f, hdr);
    KovExportObject* o = Kxp_New_Header_Object();
    if (!o) return 0;
    int ok = Kxp_Write_Object(f, o);
    Kxp_Free_Object(o);
    return ok;
}

KovExportObject* Kxp_Read_Header_Object(FILE* f)
{
    KovExportObject* o = Kxp_Read_Object(f);
    if (!o) return nullptr;
    // Resizing to 3 ints, 0 doubles and 6 strings lets every header answer the same indices:
    // missing entries become 0 or NULL, and surplus entries and any doubles are dropped.
    if (o->head.type != KXP_TYPE_HEADER || !Par_Vector_Resize(&o->values, 3, 0, 6)) {
        Kxp_Free_Object(o);
        return nullptr;
    }
    return o;
}

// block becomes the head number on each call, so the one object serves every block.
int Kxp_Write_End_Object(FILE* f, int block)
{
    if (!g_end_object) g_end_object = Kxp_New_Object(KXP_TYPE_END, block, -1, "End_Of_KOVExportBlock", 0, nullptr);
    if (!g_end_object) return 0;
    g_end_object->head.number = block;
    return Kxp_Write_Object(f, g_end_object);
}

KxpKeyedRecord* Kxp_New_Keyed_Record(void)
{
    auto* r = static_cast<KxpKeyedRecord*>(KXP_MALLOC((int)sizeof(KxpKeyedRecord)));
    if (r) Kxp_Init_Keyed_Record(r);
    return r;
}

// Every key position starts at -1, the value Kxp_Key_Matches treats as "any" in a filter.
int Kxp_Init_Keyed_Record(KxpKeyedRecord* r)
{
    if (!r) return 0;
    for (int& k : r->key) k = -1;
    Par_Vector_Init(&r->values);
    r->reserved1 = r->reserved2 = r->reserved3 = 0;
    r->table = nullptr;
    return 1;
}

int Kxp_Keyed_Resize(KxpKeyedRecord* r, int n_int, int n_double, int n_string)
{
    return r ? Par_Vector_Resize(&r->values, n_int, n_double, n_string) : 0;
}

int Kxp_Keyed_Free_Values(KxpKeyedRecord* r) { return r ? Par_Vector_Free(&r->values) : 0; }

int Kxp_Free_Keyed_Record(KxpKeyedRecord* r)
{
    if (!r) return 0;
    Par_Vector_Free(&r->values);
    KXP_FREE(r);
    return 1;
}

int Kxp_Init_Keyed_Record_Small(KxpKeyedRecordSmall* r)
{
    if (!r) return 0;
    for (int& k : r->key) k = -1;
    return Par_Vector_Init(&r->values);
}

int Kxp_Keyed_Small_Resize(KxpKeyedRecordSmall* r, int n_int, int n_double, int n_string)
{
    return r ? Par_Vector_Resize(&r->values, n_int, n_double, n_string) : 0;
}

int Kxp_Keyed_Small_Free(KxpKeyedRecordSmall* r) { return r ? Par_Vector_Free(&r->values) : 0; }

// A NULL key or an index above 6 gives 0; because i is unsigned, a negative index arrives as a
// large one and is refused too.
int Kxp_Key_Get(const int key[7], unsigned i) { return key && i <= 6 ? key[i] : 0; }

int Kxp_Keyed_Get_Int(const KxpKeyedRecord* r, int i) { return r ? Par_Vector_Get_Int(&r->values, i) : 0; }

double Kxp_Keyed_Get_Double(const KxpKeyedRecord* r, int i) { return r ? Par_Vector_Get_Double(&r->values, i) : 0.0; }

char* Kxp_Keyed_Get_String(const KxpKeyedRecord* r, int i)
{
    return r ? Par_Vector_Get_String(&r->values, i) : g_empty;
}

int Kxp_Write_Key_Tag(FILE* f)
{
    if (!f) return 0;
    return Kov_Fprintf(f, "\n%s\n", "<KXP") < 0 ? 0 : 1;
}

// Example: key {1,2,3,4,5,6,7} is written as 1|2|3|4|5|6|7 and a newline, the form Kxp_Read_Key
// parses.
int Kxp_Write_Key(FILE* f, const int key[7])
{
    if (!f || !key) return 0;
    for (int k = 0; k < 7; ++k)
        if (Kov_Fprintf(f, "%s%d", k ? "|" : "", key[k]) < 0) return 0;
    return Kov_Fprintf(f, "\n") < 0 ? 0 : 1;
}

// Every position is -1 before reading, so a key line with fewer than seven values leaves the rest
// at -1. Example: "3|4\n" gives {3,4,-1,-1,-1,-1,-1} and 1. Any byte after a value other than '|'
// or a newline fails, keeping the values read so far.
int Kxp_Read_Key(FILE* f, int key[7])
{
    if (!key) return 0;
    for (int k = 0; k < 7; ++k) key[k] = -1;
    if (!f) return 0;
    for (int k = 0; k < 7; ++k) {
        int value;
        char c;
        if (Kov_Scan(f, "%d%c", &value, &c) != 2) return 0;
        key[k] = value;
        if (c == '\n') return 1;
        if (c != '|') return 0;
    }
    // Seven values and a further separator: the rest of the line is passed over.
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {}
    return 1;
}

int Kxp_Find_Key_Tag(FILE* f, int rewind) { return Txt_Find_Keyword_Line(f, "<KXP", rewind); }

// A NULL filter matches every key, and a filter position of -1 matches any value there. Example:
// filter {-1,5,-1,-1,-1,-1,-1} matches key {9,5,0,0,0,0,0}.
int Kxp_Key_Matches(const int key[7], const int filter[7])
{
    if (!key) return 0;
    if (!filter) return 1;
    for (int k = 0; k < 7; ++k)
        if (filter[k] != -1 && filter[k] != key[k]) return 0;
    return 1;
}

// Seeks <KXP tags from the current position and skips a record whose key fails the filter without
// reading its vector; the next tag search passes over it. A key line that fails to parse ends the
// search with 0. r->key keeps the last key read even when no record matched, and the old vector is
// freed only for a match.
int Kxp_Read_Keyed_Record(FILE* f, const int filter[7], KxpKeyedRecord* r)
{
    if (!f || !r) return 0;
    while (Kxp_Find_Key_Tag(f, 0)) {
        if (!Kxp_Read_Key(f, r->key)) return 0;
        if (!Kxp_Key_Matches(r->key, filter)) continue;
        Par_Vector_Free(&r->values);
        return Par_Vector_Read(f, 0, 0, 0, &r->values, 1);
    }
    return 0;
}

int Kxp_Write_Keyed_Record(FILE* f, const KxpKeyedRecord* r)
{
    if (!f || !r) return 0;
    return Kxp_Write_Key_Tag(f) && Kxp_Write_Key(f, r->key) && Par_Vector_Write(f, &r->values);
}

// Kinds 0 and 2 use the member table and 1 and 3 the node table; any other kind has none.
const KxpComponentTable* Kxp_Component_Table(int kind)
{
    if (kind == 0 || kind == 2) return &kMemberTable;
    if (kind == 1 || kind == 3) return &kNodeTable;
    return nullptr;
}

const KxpComponentTable* Kxp_Record_Component_Table(const KxpKeyedRecord* r)
{
    return r ? Kxp_Component_Table(r->key[6]) : nullptr;
}

int Kxp_Table_Find_Position(const KxpComponentTable* t, int component)
{
    if (!t) return -1;
    for (int k = 0; k < t->count; ++k)
        if (t->entries[k].component == component) return k;
    return -1;
}

const KxpComponentEntry* Kxp_Table_Find_Entry(const KxpComponentTable* t, int component)
{
    int p = Kxp_Table_Find_Position(t, component);
    return p < 0 ? nullptr : &t->entries[p];
}

// With components NULL, out[j] is doubles[j]. Otherwise the table gives each component's position,
// and a component the table lacks yields 0.0; for a member record, component 24 sits at position
// 12, so out[j] is doubles[12]. r->table, when set, takes precedence over the table chosen by
// key[6]. A NULL r, or a component list with no table, zeroes out and returns 0.
int Kxp_Get_Components(const KxpKeyedRecord* r, const int* components, int n, double* out)
{
    if (!out) return 0;
    if (!r) {
        for (int j = 0; j < n; ++j) out[j] = 0.0;
        return 0;
    }
    const KxpComponentTable* t = r->table ? r->table : Kxp_Record_Component_Table(r);
    if (components && !t) {
        for (int j = 0; j < n; ++j) out[j] = 0.0;
        return 0;
    }
    for (int j = 0; j < n; ++j) {
        if (!components) {
            out[j] = Par_Vector_Get_Double(&r->values, j);
        } else {
            int p = Kxp_Table_Find_Position(t, components[j]);
            out[j] = p < 0 ? 0.0 : Par_Vector_Get_Double(&r->values, p);
        }
    }
    return 1;
}

// Only kinds 2 and 3 answer; position 12 is where both tables place component 24.
double Kxp_Record_Kmod(const KxpKeyedRecord* r)
{
    if (!r || (r->key[6] != 2 && r->key[6] != 3)) return 0.0;
    return Par_Vector_Get_Double(&r->values, 12);
}

// Integer 0 of the vector for kinds 2 and 3; every other kind or a NULL record gives 0.
int Kxp_Record_First_Int(const KxpKeyedRecord* r)
{
    if (!r || (r->key[6] != 2 && r->key[6] != 3)) return 0;
    return Par_Vector_Get_Int(&r->values, 0);
}
