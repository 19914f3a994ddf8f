#pragma once
// Helpers of the annex record tests: whole records with their blocks at the
// recommended values, and running a check under a German process locale
// (memory files through "test_support/kovtestutil.h").
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>

#include <string>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/nadrange.h"
#include "nad/nadstore.h"
#include "platform/kovhost.h"
#include "platform/kovlocale.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

namespace nadtest {

// Another program that writes r to the user's annex file number (through the
// file service, so that a file is replaced only by a complete one), or
// deletes that file when r is null, taking no lock (an editor, a sync client,
// a run that acts while the test's run waits for the folder): what the tests'
// user or other programs do to the folder beside the program, which changes
// the user's annexes under the folder's lock (Nad_Store_User_Nad,
// NAD-Pflege). 1 when done, 0 when DRAM is unset, the number is not positive,
// r holds a value outside its range or the file could not be written or
// removed.
inline int Another_Program_Stores(int number, const NadRecord* r)
{
    const char* dram = KOVGetEnv("DRAM");
    if (!dram || number <= 0) return 0;
    const std::string path = std::string(dram) + "\\NADS\\" + std::to_string(number) + ".NAD";
    if (r) return Nad_Check_Record(r, nullptr) ? Nad_Write_File_Replacing(path.c_str(), r) : 0;
    // The annex in whatever case it stands; removed only while it is the file
    // seen here.
    const std::string target = Kov_Path(path.c_str());
    KovFolderEntry seen;
    if (!Kov_Entry_State(target.c_str(), &seen)) return 1; // nothing there is as good as deleted
    const int rc = Kov_Remove_File(target.c_str(), &seen);
    return rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED ? 1 : 0;
}

// A whole annex record on the heap; its table memory is freed at the end.
struct RecordBox {
    std::unique_ptr<NadRecord> r{new NadRecord()};
    ~RecordBox() { Nad_Free_Ec1_Tables(&r->ec1); }
    NadRecord* operator->() { return r.get(); }
    NadRecord* get() { return r.get(); }
};

// Every block of the record at its recommended values.
inline void Default_Blocks(NadRecord* r) { Nad_Default_Blocks(r); }

// The user's annex file n read as the library reads a user annex: from the
// entry of number n of the folder's index, under the hold that read it. 1
// loaded, 0 not (no such number, or refused: Nad_Load_Fault), -1 replaced
// between the index and the read.
inline int Load_User_Number(int n, NadRecord* r)
{
    int loaded = 0;
    (void)Nad_Read_Index_Holding([&](const NadHold& hold) {
        const NadIndexEntry* e = hold.index().of_number(n);
        if (e) loaded = Nad_Load_Entry(hold, *e, r);
    });
    return loaded;
}

// The user's annex file n as the library reads it (expected readable).
inline std::unique_ptr<NadRecord> Load_User(int n)
{
    std::unique_ptr<NadRecord> r(new NadRecord());
    Default_Blocks(r.get());
    EXPECT_EQ(nadtest::Load_User_Number(n, r.get()), 1) << n << ".NAD";
    return r;
}

// User annex n named so: German annex, flag row 5, its own partial factor of
// connections (1.3 + n / 100). Settled: read and stored once more, so that
// the file is as the library keeps it (the blocks carry the German-annex flag
// of the head line), byte for byte what a later save of it writes. Written
// as another program writes (Another_Program_Stores): tests store so while
// their run holds or waits for the folder.
inline void Store_User(int n, const char* name, bool settled = false)
{
    RecordBox r;
    Default_Blocks(r.get());
    r->flag_index = 5;
    r->na_de = 1;
    std::snprintf(r->name, sizeof r->name, "%s", name);
    r->ec5.gamma_m_connections = 1.3 + n / 100.0;
    ASSERT_EQ(Another_Program_Stores(n, r.get()), 1);
    if (settled) {
        ASSERT_EQ(Another_Program_Stores(n, Load_User(n).get()), 1);
    }
}

// Runs check with the whole C locale German except LC_NUMERIC, which the
// program always keeps at "C". Skips when no German locale is installed.
template <class F> void under_german_locale(F check)
{
    if (!Kov_Try_German_Locale()) GTEST_SKIP() << "no German locale installed";
    Kov_Numeric_C_Locale();
    check();
    std::setlocale(LC_ALL, "C");
}

} // namespace nadtest
