// Adding an annex ("Neu"): a copy of a supplied or a user annex under a new
// name, in the first free number.
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/nadpflegechange.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadrange.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

using namespace nadpflege_change;

namespace {

const char* const kGermany = "Deutschland";
} // namespace

int Nad_Pflege_Load_Supplied(int i, NadRecord* r)
{
    if (!r || i < 0 || i > 1 || i >= NadList.count) return 0;
    Nad_Default_Blocks(r);
    r->flag_index = NadList.flag_index[i];
    r->user_defined = 0;
    r->na_de = 0;
    Kov_Snprintf(r->name, sizeof r->name, "%s", NadList.names[i] ? NadList.names[i] : "");
    return Nad_Load_Supplied(i == 0 ? "Standard" : kGermany, r);
}

namespace {

// The source of a copy, the user annex source (code page 850), read into r
// by its exact name as the index found it under the hold the caller holds:
// false with the failure noted (source_gone or source_unread). Where the
// folder takes no lock, a file another program moved or replaced between
// the index and the read is looked up again by its name, as any read of a
// user annex is (Nad_Read_Named), never taken for unreadable; what was read
// of the wrong file is not kept.
bool read_source(Change& c, const NadHold& hold, const char* source, NadRecord* r)
{
    const std::string gone = "Das Anwendungsdokument \xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, source) +
                             "\xE2\x80\x9C gibt es nicht mehr (ein anderes Programm hat es entfernt).";
    // A file of the folder that could not be read may hold it: never
    // called gone, and nothing is copied.
    const auto unread = [&](const NadIndex& index) {
        c.failure.text = index.may_hold(source);
        if (c.failure.text.empty()) return false;
        c.failure.source_unread = true;
        return true;
    };
    const NadIndexEntry* e = hold.index().of_name(source);
    if (!e) {
        if (unread(hold.index())) return false;
        c.failure.source_gone = true;
        c.failure.text = gone;
        return false;
    }
    Nad_Default_Blocks(r);
    r->flag_index = e->flag_index;
    r->user_defined = 1;
    r->na_de = 0;
    Kov_Snprintf(r->name, sizeof r->name, "%s", e->name.c_str());
    const std::unique_ptr<NadRecord> start(new NadRecord(*r));
    int loaded = Nad_Load_Entry(hold, *e, r);
    if (loaded < 0) {
        *r = *start;
        const NadNamedRead again = Nad_Read_Named(source, r);
        // The look again runs under this run's own hold of the folder, so no
        // other program that takes the lock can hold it now: a busy index
        // cannot come here, and whether it is asked makes no difference to a
        // user. Asked all the same, so that a busy folder is never called gone.
        if (!again.found && unread(again.index)) return false;
        if (!again.found && !again.index.busy()) {
            c.failure.source_gone = true;
            c.failure.text = gone;
            return false;
        }
        loaded = again.loaded;
    }
    if (loaded == 1) return true;
    c.failure.source_unread = true;
    c.failure.text = *Nad_Load_Fault()
                         ? std::string(Nad_Load_Fault())
                         : "Die Datei des Anwendungsdokuments \xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, source) +
                               "\xE2\x80\x9C kann nicht gelesen werden.";
    return false;
}

int add_locked(Change& c, const NadRecord* r, const char* name);

// What every addition does first: a change begins, the user's folder is
// made where it is missing, and the record that source gives under the
// folder's hold (null: nothing to add, the failure noted) is added under
// the name.
int add_annex(Change& c, const char* name, const std::function<const NadRecord*(const NadHold&)>& source)
{
    if (!KOVGetEnv("DRAM")) return 0;
    Safeguard_Proper_Version(); // makes the user's folder when it is missing
    return with_annexes(c, [&](const NadHold& hold) {
        const NadRecord* r = source(hold);
        return r ? add_locked(c, r, name) : 0;
    });
}

} // namespace

int Nad_Pflege_Add(const NadRecord* r, const char* name)
{
    return run_change([&](Change& c) {
        if (!r) return 0;
        return add_annex(c, name, [r](const NadHold&) { return r; });
    });
}

int Nad_Pflege_Add_Copy(const char* source, const char* name, const std::function<void(NadRecord*)>& adjust)
{
    return run_change([&](Change& c) {
        if (!source) return 0;
        std::unique_ptr<NadRecord> r(new NadRecord());
        return add_annex(c, name, [&](const NadHold& hold) -> const NadRecord* {
            if (!read_source(c, hold, source, r.get())) return nullptr;
            if (adjust) adjust(r.get());
            return r.get();
        });
    });
}

namespace {

// Nad_Pflege_Add under the lock it holds.
int add_locked(Change& c, const NadRecord* r, const char* name)
{
    // The names as the index read under the lock has them, not read again.
    Nad_Build_List(c.index);
    char checked[NAD_NAME_SIZE];
    const int why = Nad_Pflege_Check_Name(name, checked);
    if (why != NAD_PFLEGE_NAME_OK) {
        note_name_refused(c, checked, why);
        return 0;
    }
    const std::vector<int> numbers = indexed_numbers(c);
    // The list shows no more: an annex beyond it could never be chosen.
    if ((int)numbers.size() + 3 > NAD_LIST_MAX) {
        c.failure.reason = "es gibt schon " + std::to_string(numbers.size()) +
                           " eigene Anwendungsdokumente, mehr zeigt die Liste nicht";
        c.failure.text = "Es gibt schon " + std::to_string(numbers.size()) +
                         " eigene Anwendungsdokumente, mehr zeigt die Liste nicht.";
        return 0;
    }
    std::unique_ptr<NadRecord> copy(new NadRecord(*r));
    std::memcpy(copy->name, checked, sizeof copy->name);
    copy->user_defined = 1;
    if (!Nad_Check_Record(copy.get(), nullptr)) return 0;
    // The first number without an annex, so that a reader that stops at the
    // first missing number finds the new one too. What stands there instead
    // of a file is named, never passed by; a file that takes the number
    // meanwhile (a run that holds no lock) keeps it, and the next one is tried.
    for (int number = 1; number > 0; ++number) {
        if (std::binary_search(numbers.begin(), numbers.end(), number)) continue;
        const std::string file = user_file(number);
        const std::string kind = not_a_file(file);
        if (!kind.empty()) {
            note_not_a_file(c, file, kind);
            return 0;
        }
        // A file of the number in another case ("4.nad") that came meanwhile.
        struct stat st;
        if (::lstat(Kov_Path(file.c_str()).c_str(), &st) == 0) continue;
        int write_err = 0;
        errno = 0;
        const int rc = Kov_Create_File(file.c_str(), [&copy, &write_err](FILE* f) {
            errno = 0;
            Nad_Write_File(f, copy.get());
            write_err = Kov_Stream_Write_Error(f);
            return write_err == 0 && std::ferror(f) == 0;
        });
        const int err = write_err != 0 ? write_err : errno;
        // What the service left beside the annexes (a second name of the
        // new file it could not remove) is named whatever else happened,
        // and makes the run fail: also where the new file stands and only
        // the folder's sync failed.
        const bool left = note_left_behind_now(c);
        if (rc == KOV_REPLACE_EXISTS) continue;
        if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) {
            note_failure(c, file, Kov_Write_Failure_Text(file.c_str(), rc, err));
            return 0;
        }
        // The new file stands under its number; only the folder's sync
        // failed: the annex is added, said as after a removal.
        if (rc == KOV_REPLACE_NOT_SYNCED) note_not_synced(c, annex_folder(), err);
        // A run that fails for what it left says that the annex is added all
        // the same, and where.
        if (left)
            add_notice(c, "Das Anwendungsdokument \xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, checked) +
                              "\xE2\x80\x9C wurde trotzdem angelegt: es steht in \xE2\x80\x9E" +
                              Oli_Absolute_Path(Kov_Path(file.c_str())) + "\xE2\x80\x9C.");
        return number;
    }
    return 0;
}

} // namespace
