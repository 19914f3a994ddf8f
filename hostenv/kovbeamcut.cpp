// Result rows of the force-selection tool and the cut store they share.
#include "hostenv/kovbeamcut.h"

#include "base/kovmem.h"
#include "base/kovtxt.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovscan.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>
#include <unistd.h>

namespace {

// The cut store shared by every reader of multi-cut results.
struct CutStore {
    // Number of cut objects read by the last multi-cut read; the store's accessors answer only for
    // indices below it, and BeamCut_Store_Owner gives null while it is 0.
    int count = 0;
    // Cut objects from the MULTICUT block, one per cut in file order; BeamCut_Clear_Cuts frees
    // every non-null slot and sets it back to null.
    KovExportObject* objects[16] = {};
    // Rows per cut as listed after RESULTS; their sum is the number of rows in the owner's row
    // set.
    int rows[BEAMCUT_MAX_CUTS] = {};
    // The row set whose successful read filled the store; the library's cut getters answer only
    // while this is g_rows.
    const BeamCutRowSet* owner = nullptr;
};
CutStore g_cuts;

// The library's own rows and its last component.
BeamCutRowSet g_rows = {nullptr, 0, 0, 0, 0, {0}};
// A copy of the last chosen component, so the tool is never handed the caller's object; valid only
// while g_has_last is set.
KovComponentSelection g_last;
bool g_has_last = false;

// Window title of the selection tool, used both to find an instance that is already open and to
// wait for the one just started.
const char* kToolTitle() { return cp1252("KOV - Schnittgrößenauswahl"); }
const int kToolTitleLength = 26;

// Returns a malloc'd, NUL-terminated copy owned by the row and freed by free_row; an empty text
// gives null, not an empty string.
char* copy_text(const char* buf, int len)
{
    if (len <= 0) return nullptr;
    char* s = static_cast<char*>(std::malloc(size_t(len) + 1));
    if (!s) return nullptr;
    std::memcpy(s, buf, size_t(len));
    s[len] = 0;
    return s;
}

void free_row(BeamCutResultRow* r)
{
    std::free(r->values);
    std::free(r->text);
    std::free(r->text2);
    for (char*& t : r->info) std::free(t);
    // Zeroing leaves every pointer null, so freeing the same row again frees nothing twice.
    std::memset(r, 0, sizeof *r);
}

// A text of a row: -1 when no guillemet string follows or the file's end cuts
// it before its closing byte (the row is damaged), else *out = the text or
// NULL for an empty one (or when memory runs out with *failed set).
int read_text(FILE* f, char** out, bool* failed)
{
    char buf[BEAMCUT_TEXT_SIZE];
    bool cut = false;
    int len = Txt_Read_Guillemets255(f, buf, &cut);
    if (len < 0 || cut) return -1;
    *out = copy_text(buf, len);
    // An empty text is null by design, so only a non-empty text without a copy counts as running
    // out of memory.
    if (len > 0 && !*out) *failed = true;
    return len;
}

// Reads count rows of vpr values into set. The row array grows with the rows
// actually read, so a count that the file does not hold costs no memory.
// set->row_count is the number of rows allocated so far.
bool read_rows(FILE* f, int count, int vpr, BeamCutRowSet* set, int* nonfinite_row)
{
    int capacity = 0;
    for (int r = 0; r < count; ++r) {
        if (r == capacity) {
            // The array starts at up to 16 rows, doubles, and jumps straight to count once past
            // half of it. For count 100 it grows 16, 32, 64, then 100; for count 5 it is 5 at
            // once.
            int grown = capacity == 0 ? (count < 16 ? count : 16) : (capacity > count / 2 ? count : capacity * 2);
            void* p = std::realloc(set->rows, sizeof(BeamCutResultRow) * size_t(grown));
            if (!p) return false;
            set->rows = static_cast<BeamCutResultRow*>(p);
            // New slots are zeroed so free_row on a slot that was never filled meets only null
            // pointers.
            std::memset(set->rows + capacity, 0, sizeof(BeamCutResultRow) * size_t(grown - capacity));
            capacity = grown;
        }
        BeamCutResultRow* row = &set->rows[r];
        // The row is counted before its buffers are allocated, so a failure inside it still lets
        // BeamCut_Free_Row_Set free what this row got.
        set->row_count = r + 1;
        row->values = static_cast<float*>(std::calloc(size_t(vpr), sizeof(float)));
        if (!row->values) return false;
        // Cleared for each row, so a refusal reported below concerns this row's numbers and not an
        // earlier row's.
        Kov_Scan_Reset();
        bool read = true;
        for (int v = 0; read && v < vpr; ++v) read = Kov_Scan(f, "%f", &row->values[v]) == 1;
        // Each row is vpr floats, then an integer id and a float value, then two guillemet texts.
        if (!read || Kov_Scan(f, "%d%f", &row->id, &row->value) != 2) {
            // A force that is no number ("nan", "inf", "0x10", beyond a float)
            // refuses the file with its row named.
            if (Kov_Scan_Refused(nullptr, nullptr)) *nonfinite_row = r + 1;
            return false;
        }
        bool failed = false;
        if (read_text(f, &row->text, &failed) < 0 || failed) return false;
        if (read_text(f, &row->text2, &failed) < 0 || failed) return false;
    }
    return true;
}

// After a read refused at row (counted from 1; 0: none): the row, and the
// text of the number that was none as it stands in the file.
void note_refused(BeamCutRowSet* set, int row)
{
    // Called after BeamCut_Free_Row_Set has cleared both fields; with row 0 the text stays empty.
    set->nonfinite_row = row;
    set->refused_text[0] = 0;
    std::string text;
    if (row <= 0 || !Kov_Scan_Refused(&text, nullptr)) return;
    // The number's text is cut to fit the buffer with its terminating zero.
    const size_t n = std::min(text.size(), sizeof set->refused_text - 1);
    std::memcpy(set->refused_text, text.data(), n);
    set->refused_text[n] = 0;
}

// Null unless the library's rows were read successfully and row, counted from 0, is among them.
const BeamCutResultRow* lib_row(int row) { return BeamCut_Row_Set_Row(&g_rows, row); }

// The component comes from the caller if given, otherwise from the earlier one if the user
// confirms it, otherwise from the selection tool. Every choice is copied into g_last, and *chosen
// then points there; it stays null when the user picks nothing.
void offer_or_choose_component(const KovComponentSelection* given, const KovComponentSelection** chosen)
{
    *chosen = nullptr;
    if (given) {
        BeamCut_Set_Last_Component(given);
        *chosen = &g_last;
        return;
    }
    if (g_has_last) {
        char line[64];
        Kov_Snprintf(line, sizeof line, "(%s)", g_last.name);
        Init_Message();
        Fill_Message("Gleiches Bauteil");
        Fill_Message(line);
        Fill_Message("wie zuvor?");
        if (Answer_is_Yes(1)) {
            *chosen = &g_last;
            return;
        }
    }
    const KovComponentSelection* c = Kov_Tool_Select_Component(KOV_SELECT_FOR_FORCE_IMPORT);
    if (!c) return;
    BeamCut_Set_Last_Component(c);
    *chosen = &g_last;
}

// Shown when BeamCut_Run_Tool finds the tool's window already open.
void tell_tool_is_open()
{
    Init_Message();
    Fill_Message(cp850("Das KOV-Werkzeug zur Auswahl von Schnittgrößen-"));
    Fill_Message(cp850("sätzen ist bereits aktiv. Bitte schließen Sie"));
    Fill_Message("das Fenster und versuchen es erneut.");
    Draw_Message();
}

// A result file that cannot be read although it is there (larger than any
// result, a folder or a FIFO in its place) is named in the message window.
FILE* open_result_file()
{
    // err stays 0 when TEMP is unset or the file is simply absent, so only a file that exists but
    // is refused produces the message.
    int err = 0;
    FILE* f = BeamCut_Open_Result_File(&err);
    std::string refused = !f && err != 0 ? Kov_Read_Failure_Reason(BeamCut_Result_File_Name(), err) : "";
    if (!refused.empty()) {
        Set_Message_Title("Fehler");
        Set_Message_Symbol(3, 0, 0, 0);
        Init_Message();
        Fill_Message("Die Datei");
        Fill_Message(Kov_Utf8_To_Cp(KOV_CP850, Kov_Path(BeamCut_Result_File_Name())).c_str());
        Fill_Message("kann nicht gelesen werden:");
        // The reason in lines of the window's width, one at each "; ".
        refused += ".";
        // at skips the two bytes of "; "; after the last piece end is the text's size, so at lands
        // past it and the loop stops.
        for (size_t at = 0, end = 0; at < refused.size(); at = end + 2) {
            end = refused.find("; ", at);
            if (end == std::string::npos) end = refused.size();
            const std::string line = refused.substr(at, end - at) + (end < refused.size() ? ";" : "");
            Fill_Message(Kov_Utf8_To_Cp(KOV_CP850, line).c_str());
        }
        Draw_Message();
    }
    return f;
}

} // namespace

// ---- the shared reader ------------------------------------------------------------

void BeamCut_Free_Row_Set(BeamCutRowSet* set)
{
    // Also clears ok, so every row getter refuses the set until a new read succeeds.
    if (!set) return;
    if (set->rows)
        for (int r = 0; r < set->row_count; ++r) free_row(&set->rows[r]);
    std::free(set->rows);
    set->rows = nullptr;
    set->row_count = 0;
    set->values_per_row = 0;
    set->ok = 0;
    set->nonfinite_row = 0;
    set->refused_text[0] = 0;
}

const BeamCutResultRow* BeamCut_Row_Set_Row(const BeamCutRowSet* set, int row)
{
    if (!set || !set->ok || !set->rows || row < 0 || row >= set->row_count) return nullptr;
    return &set->rows[row];
}

// The file holds the MULTICUT keyword, a count that must equal n, n cut objects, the RESULTS
// keyword, n row counts and then all rows. With n 2 and row counts 3 and 4 that is 7 rows of 12
// values. The store is cleared first so it never mixes two runs; on any failure both set and store
// are emptied and the refused row is noted. The result is the row count, or 0.
int BeamCut_Read_Multi_Result(FILE* f, int n, BeamCutRowSet* set)
{
    BeamCut_Free_Row_Set(set);
    BeamCut_Clear_Cuts();
    if (!f || !set || n < 1 || n > BEAMCUT_MAX_CUTS) return 0;

    int scratch = 0, count = 0, total = 0, nonfinite_row = 0;
    bool ok = Txt_Find_Keyword_Int("MULTICUT", f, &scratch) && Kov_Scan(f, "%d", &count) == 1 && count == n;
    if (ok) {
        for (int i = 0; i < n; ++i) {
            g_cuts.objects[i] = Kxp_Read_Object(f);
            g_cuts.count = i + 1;
        }
        ok = Txt_Find_Keyword_Int("RESULTS", f, nullptr) != 0;
    }
    for (int i = 0; ok && i < n; ++i) {
        int rows = 0;
        // The bound keeps the running total from overflowing int.
        if (Kov_Scan(f, "%d", &rows) != 1 || rows < 0 || rows > INT_MAX - total) {
            ok = false;
            break;
        }
        g_cuts.rows[i] = rows;
        total += rows;
    }
    if (ok && total > 0) {
        // Six values per cut in each row.
        set->values_per_row = 6 * n;
        ok = read_rows(f, total, set->values_per_row, set, &nonfinite_row);
    } else {
        // A file with no rows at all is refused like a damaged one.
        ok = false;
    }
    if (!ok) {
        BeamCut_Free_Row_Set(set);
        BeamCut_Clear_Cuts();
        note_refused(set, nonfinite_row);
        return 0;
    }
    set->ok = 1;
    // The store is tied to the set only after a complete read.
    g_cuts.owner = set;
    return set->row_count;
}

int BeamCut_Read_Single_Result(FILE* f, BeamCutRowSet* set)
{
    BeamCut_Free_Row_Set(set);
    if (!f || !set) return 0;
    int version = 0, count = 0, vpr = 0;
    // The version must be present but its value is not used.
    if (Kov_Scan(f, " V:%d", &version) != 1) return 0;
    // count rows of vpr values each, vpr from 1 to BEAMCUT_MAX_VALUES.
    if (Kov_Scan(f, "%d%d", &count, &vpr) != 2 || count <= 0 || vpr <= 0 || vpr > BEAMCUT_MAX_VALUES) return 0;
    set->values_per_row = vpr;
    int nonfinite_row = 0;
    if (!read_rows(f, count, vpr, set, &nonfinite_row)) {
        BeamCut_Free_Row_Set(set);
        note_refused(set, nonfinite_row);
        return 0;
    }
    set->ok = 1;

    // The info block is optional and read only when its declared count matches the rows; each row
    // then has five texts.
    int declared = 0;
    if (Kov_Scan(f, "%d Info", &declared) == 1 && declared == count) {
        bool failed = false;
        for (int r = 0; r < count; ++r) {
            for (int j = 0; j < 5; ++j) {
                // A missing text ends the info texts; the rows stay valid.
                if (read_text(f, &set->rows[r].info[j], &failed) < 0 || failed) return count;
            }
        }
    }
    return count;
}

int BeamCut_Store_Cut_Count() { return g_cuts.count; }

KovExportObject* BeamCut_Store_Cut_Object(int i) { return i >= 0 && i < g_cuts.count ? g_cuts.objects[i] : nullptr; }

int BeamCut_Store_Cut_Rows(int i) { return i >= 0 && i < g_cuts.count ? g_cuts.rows[i] : 0; }

// Null while the store is empty, even if owner was set earlier.
const BeamCutRowSet* BeamCut_Store_Owner() { return g_cuts.count > 0 ? g_cuts.owner : nullptr; }

void BeamCut_Clear_Cuts()
{
    // All slots are visited, not just the first count.
    for (KovExportObject*& o : g_cuts.objects) {
        if (o) Kxp_Free_Object(o);
        o = nullptr;
    }
    for (int& r : g_cuts.rows) r = 0;
    g_cuts.count = 0;
    g_cuts.owner = nullptr;
}

// ---- running the tool ---------------------------------------------------------------

const char* BeamCut_Result_File_Name()
{
    // The returned pointer stays valid until the next call rebuilds this string; null when TEMP is
    // unset.
    static std::string name;
    const char* temp = KOVGetEnv("TEMP");
    if (!temp) return nullptr;
    name = std::string(temp) + "\\Krawahl.res";
    return name.c_str();
}

FILE* BeamCut_Open_Result_File(int* err)
{
    *err = 0;
    const char* name = BeamCut_Result_File_Name();
    if (!name) return nullptr;
    // errno is cleared first so a failure reports the open's own error, not an earlier one.
    errno = 0;
    FILE* f = Kov_Fopen_Within(name, BEAMCUT_RESULT_FILE_MAX);
    if (!f) *err = errno;
    return f;
}

// Returns 1 once the tool has run and been waited for, -1 when its window is already open, and 0
// for bad arguments, missing TEMP or EXEC, a failed unpack or a failed start. The arguments are
// the program, the exchange file, a to d, and with cuts n and the cut ids. Any exchange file
// unpacked into TEMP is removed on every exit after the unpack.
int BeamCut_Run_Tool(const KovComponentSelection* component, int a, int b, int c, int d, int with_cuts, int n,
                     char* const* cut_ids)
{
    if (!component) return 0;
    // n and cut_ids are checked only when cuts are asked for.
    if (with_cuts && (n < 0 || n > BEAMCUT_MAX_CUTS || (n > 0 && !cut_ids))) return 0;
    const char* temp = KOVGetEnv("TEMP");
    if (!temp) return 0;

    std::string exchange;
    bool unpacked = false;
    if (component->packed) {
        if (Kov_Tool_Unpack_7za(component->archive, "AAAA.EX2", temp) != 0) return 0;
        exchange = std::string(temp) + "\\AAAA.EX2";
        unpacked = true;
    } else {
        exchange = std::string(component->path) + ".EX2";
    }
    auto drop_exchange = [&]() {
        if (unpacked) KOVRemoveFile(exchange.c_str(), 0);
    };

    if (FindKOVWindow(kToolTitle(), kToolTitleLength)) {
        drop_exchange();
        return -1;
    }
    const char* exec = KOVGetEnv("EXEC");
    if (!exec) {
        drop_exchange();
        return 0;
    }
    const std::string program = std::string(exec) + "\\Krawahl.exe";

    char numbers[5][16];
    const int values[5] = {a, b, c, d, n};
    for (int i = 0; i < 5; ++i) Kov_Snprintf(numbers[i], sizeof numbers[i], "%d", values[i]);
    std::vector<const char*> argv{program.c_str(), exchange.c_str(), numbers[0], numbers[1], numbers[2], numbers[3]};
    if (with_cuts && n != 0) {
        argv.push_back(numbers[4]);
        // A null cut id reaches the tool as an empty argument.
        for (int i = 0; i < n; ++i) argv.push_back(cut_ids[i] ? cut_ids[i] : "");
    }
    argv.push_back(nullptr);

    // A result left from an earlier run must not pass for this one.
    KOVRemoveFile(BeamCut_Result_File_Name(), 0);
    // Output still buffered in this process is written before the tool starts.
    std::fflush(nullptr);
    const int pid = KOVSpawnv(KOV_SPAWN_PROCESS_ID, program.c_str(), argv.data());
    if (pid < 0) {
        drop_exchange();
        return 0;
    }
    Kov_Tool_Wait(kToolTitle(), kToolTitleLength, cp850("Bitte wählen Sie Schnittgrößen aus"), 34, 110, pid,
                  BeamCut_Result_File_Name());
    drop_exchange();
    return 1;
}

const KovComponentSelection* BeamCut_Last_Component() { return g_has_last ? &g_last : nullptr; }

void BeamCut_Set_Last_Component(const KovComponentSelection* component)
{
    if (!component) {
        g_has_last = false;
        std::memset(&g_last, 0, sizeof g_last);
        return;
    }
    // Copying is skipped when the caller passes g_last itself, as from BeamCut_Last_Component.
    if (component != &g_last) g_last = *component;
    g_has_last = true;
}

// ---- the library's imports ----------------------------------------------------------

int Import_BeamCutMultiResults0(KovComponentSelection* component, int a, int b, int c, int d, int n,
                                char* const* cut_ids)
{
    // The earlier rows and cuts are dropped first, so a failed import leaves nothing from the
    // previous one.
    BeamCut_Clear_Import();
    if (n > BEAMCUT_MAX_CUTS) {
        Console_Printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
        return 0;
    }
    // Without cuts no result could be read: the tool is not started at all.
    if (n <= 0 || !KOVGetEnv("TEMP")) return 0;
    const KovComponentSelection* chosen = nullptr;
    offer_or_choose_component(component, &chosen);
    if (!chosen) return 0;

    int ran = BeamCut_Run_Tool(chosen, a, b, c, d, 1, n, cut_ids);
    // The open window is reported, and the import still returns 0.
    if (ran < 0) tell_tool_is_open();
    if (ran != 1) return 0;

    FILE* f = open_result_file();
    if (!f) return 0;
    int rows = BeamCut_Read_Multi_Result(f, n, &g_rows);
    std::fclose(f);
    return rows;
}

int Import_BeamCutMultiResults_Choose(int a, int b, int c, int d, int n, char* const* cut_ids)
{
    return Import_BeamCutMultiResults0(nullptr, a, b, c, d, n, cut_ids);
}

int Import_BeamCutResults(KovComponentSelection* component, int a, int b, int c, int d)
{
    BeamCut_Free_Results();
    if (!KOVGetEnv("TEMP")) return 0;
    const KovComponentSelection* chosen = nullptr;
    offer_or_choose_component(component, &chosen);
    if (!chosen) return 0;

    int ran = BeamCut_Run_Tool(chosen, a, b, c, d, 0, 0, nullptr);
    if (ran < 0) tell_tool_is_open();
    if (ran != 1) return 0;

    FILE* f = open_result_file();
    if (!f) return 0;
    int rows = BeamCut_Read_Single_Result(f, &g_rows);
    std::fclose(f);
    return rows;
}

int Import_BeamCutResults_Choose(int a, int b, int c, int d) { return Import_BeamCutResults(nullptr, a, b, c, d); }

int BeamCut_Tool_Available()
{
    const char* exec = KOVGetEnv("EXEC");
    if (!exec) return 0;
    const std::string program = std::string(exec) + "\\Krawahl.exe";
    // The tool counts as present when either the .exe name or the bare name is executable.
    if (::access(Kov_Path(program.c_str()).c_str(), X_OK) == 0) return 1;
    const std::string bare = std::string(exec) + "\\Krawahl";
    return ::access(Kov_Path(bare.c_str()).c_str(), X_OK) == 0 ? 1 : 0;
}

int BeamCut_Get_Row_Values(int row, float* out)
{
    const BeamCutResultRow* r = lib_row(row);
    if (!r || !out) return 0;
    // out must hold values_per_row floats, 12 after a multi-cut read with n 2.
    std::memcpy(out, r->values, sizeof(float) * size_t(g_rows.values_per_row));
    return 1;
}

int BeamCut_Get_Row_Id(int row)
{
    const BeamCutResultRow* r = lib_row(row);
    return r ? r->id : 0;
}

float BeamCut_Get_Row_Value(int row)
{
    const BeamCutResultRow* r = lib_row(row);
    return r ? r->value : 0.0f;
}

char* BeamCut_Get_Row_Text(int row)
{
    const BeamCutResultRow* r = lib_row(row);
    return r ? r->text : nullptr;
}

char* BeamCut_Get_Row_Text2(int row)
{
    const BeamCutResultRow* r = lib_row(row);
    return r ? r->text2 : nullptr;
}

// j from 0 to 4 picks one of the row's five info texts, null when the file had none.
static char* info_of(int row, int j)
{
    const BeamCutResultRow* r = lib_row(row);
    return r ? r->info[j] : nullptr;
}

char* BeamCut_Get_Row_Info1(int row) { return info_of(row, 0); }
char* BeamCut_Get_Row_Info2(int row) { return info_of(row, 1); }
char* BeamCut_Get_Row_Info3(int row) { return info_of(row, 2); }
char* BeamCut_Get_Row_Info4(int row) { return info_of(row, 3); }
char* BeamCut_Get_Row_Info5(int row) { return info_of(row, 4); }

KovExportObject* BeamCut_Get_Cut_Object(int i)
{
    // Cuts are given only while the store belongs to the library's own successful read.
    if (!g_rows.ok || BeamCut_Store_Owner() != &g_rows) return nullptr;
    return BeamCut_Store_Cut_Object(i);
}

int BeamCut_Get_Cut_Count(int i)
{
    if (!g_rows.ok || BeamCut_Store_Owner() != &g_rows) return 0;
    return BeamCut_Store_Cut_Rows(i);
}

// Gives the component's path, null when no component has been chosen.
const char* BeamCut_Get_Component_Name() { return g_has_last ? g_last.path : nullptr; }

void BeamCut_Free_Results() { BeamCut_Free_Row_Set(&g_rows); }

void BeamCut_Clear_Import()
{
    BeamCut_Free_Results();
    BeamCut_Clear_Cuts();
}

// Also forgets the last component, so the next import asks for one afresh.
void BeamCut_Reset()
{
    BeamCut_Clear_Import();
    BeamCut_Set_Last_Component(nullptr);
}
