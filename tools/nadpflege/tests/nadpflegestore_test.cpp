// The annex editor's store (storing an annex, adding one) with every step of
// the file service failed in turn (once, and from it on as a disk that stays
// full) and every allocation of the counted allocator failed in turn: the
// user's annexes are all the old ones or all the new ones, each file whole,
// no temporary file is left, and the failure names the file, the reason and
// that nothing changed. (A removal, whose later annexes move down one by
// one, is swept in nadpflegeshare_test.cpp.)
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <system_error>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovfault.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "tools/nadpflege/nadpflege.h"

namespace {

using kovtest::Fault;
using kovtest::FaultCounts;
using kovtest::Files;

struct StoreCase {
    const char* name;
    // The change; true when it reports success.
    std::function<bool()> change;
    // The files the change writes.
    long files;
};

// The annex "Zwei" with another gamma_M of connections, as the sheet stores it.
bool store_two()
{
    nadtest::RecordBox r;
    Nad_Default_Blocks(r.get());
    if (nadtest::Load_User_Number(2, r.get()) != 1) return false;
    r->ec5.gamma_m_connections = 1.45;
    return Nad_Pflege_Store(2, r.get()) == 1;
}

// A copy of "Eins" as the new annex "Vier".
bool add_four()
{
    nadtest::RecordBox r;
    Nad_Default_Blocks(r.get());
    if (nadtest::Load_User_Number(1, r.get()) != 1) return false;
    return Nad_Pflege_Add(r.get(), "Vier") == 4;
}

const StoreCase kCases[] = {
    {"Store", store_two, 1},
    {"Add", add_four, 1},
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoreFaults : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override { Nad_Pflege_Reset(); }
    void TearDown() override { Nad_Pflege_Reset(); }

    // Three user annexes of different lengths, as the editor stores them.
    void Prepare()
    {
        std::error_code ec;
        std::filesystem::remove_all(env.nads(), ec);
        std::filesystem::create_directories(env.nads());
        const char* names[] = {"Eins", "Zwei", "Drei mit einem langen Namen"};
        for (int n = 1; n <= 3; ++n) {
            nadtest::RecordBox r;
            Nad_Default_Blocks(r.get());
            r->flag_index = 4 + n;
            r->na_de = 1;
            std::snprintf(r->name, sizeof r->name, "%s", names[n - 1]);
            r->ec5.gamma_m_connections = 1.3 + n / 100.0;
            ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
        }
        Nad_Reset_Annex_State();
        Nad_Build_List();
        before = kovtest::Files_Under(env.dram());
    }

    // No annex is lost: each one's bytes are still in a file.
    void Expect_No_Annex_Lost(const Files& after)
    {
        std::set<std::string> kept;
        for (const auto& f : after) kept.insert(f.second);
        for (const auto& f : before) EXPECT_TRUE(kept.count(f.second)) << f.first << " is lost";
    }

    // Every fault of the file kinds fails the change, with the annexes as
    // they were and the failure named.
    void Expect_Every_File_Fault_Fails(const Files& fresh)
    {
        const StoreCase& c = GetParam();
        const auto change = [&] { return c.change(); };
        Prepare();
        bool changed = false;
        const FaultCounts counts = kovtest::Count_Faults([&] { changed = change(); });
        ASSERT_TRUE(changed) << Nad_Pflege_Last_Failure().text;
        EXPECT_EQ(kovtest::Files_Under(env.dram()), fresh);
        EXPECT_EQ(counts[KOV_FAULT_OPEN], c.files);
        EXPECT_EQ(counts[KOV_FAULT_RENAME], c.files);

        for (const Fault& fault : kovtest::File_Faults(counts)) {
            SCOPED_TRACE(fault.name());
            Prepare();
            kovtest::With_Fault(fault, [&] { changed = change(); });
            const Files after = kovtest::Files_Under(env.dram());
            EXPECT_FALSE(changed);
            EXPECT_EQ(kovtest::Old_Or_New(before, fresh, after), "");
            // A failed change leaves the annexes as they were, all of them.
            EXPECT_TRUE(after == before) << "the annexes are not all the old ones";
            Expect_No_Annex_Lost(after);
            const NadPflegeFailure& why = Nad_Pflege_Last_Failure();
            EXPECT_EQ(why.reason, kovtest::Fault_Reason(fault.kind));
            EXPECT_EQ(why.file.rfind(env.nads() + "/", 0), 0u) << why.file;
            EXPECT_EQ(why.text, kovtest::Failure_Text(why.file, fault.kind));
        }
    }

    nadtest::AnnexEnv env;
    Files before; // DRAM after Prepare
};

TEST_P(StoreFaults, EveryFileIsOldOrNewAndTheFailureIsNamed)
{
    const StoreCase& c = GetParam();
    Prepare();
    bool changed = false;
    const FaultCounts counts = kovtest::Count_Faults([&] { changed = c.change(); });
    ASSERT_TRUE(changed) << Nad_Pflege_Last_Failure().text;
    const Files fresh = kovtest::Files_Under(env.dram());
    ASSERT_NE(fresh, before);

    Expect_Every_File_Fault_Fails(fresh);

    kovtest::Expect_Alloc_Faults_Stop(
        counts[KOV_FAULT_ALLOC], [&] { Prepare(); }, [&] { (void)c.change(); },
        [&](long) {
            const Files after = kovtest::Files_Under(env.dram());
            EXPECT_EQ(kovtest::Old_Or_New(before, fresh, after), "");
            EXPECT_TRUE(after == before || after == fresh) << "the annexes are neither the old nor the new ones";
            Expect_No_Annex_Lost(after);
        });
}

// Each step of the change failed in turn while the removal of its temporary
// file is refused as well, with another error: the failure names the reason
// of the step that failed, and the temporary file left beside the annexes
// is named.
TEST_P(StoreFaults, TheFailureNamesItsOwnReasonThoughItsTemporaryFileStays)
{
    const StoreCase& c = GetParam();
    Prepare();
    const FaultCounts counts = kovtest::Count_Faults([&] { (void)c.change(); });
    int runs = 0;
    for (const Fault& fault : kovtest::File_Faults(counts)) {
        if (fault.kind == KOV_FAULT_OPEN) continue; // no temporary file is made, nothing after it
        SCOPED_TRACE(fault.name());
        Prepare();
        bool changed = true;
        kovtest::With_Fault_And_Removals_Refused(fault, [&] { changed = c.change(); });
        EXPECT_FALSE(changed);
        const NadPflegeFailure& why = Nad_Pflege_Last_Failure();
        EXPECT_EQ(why.text.rfind(kovtest::Failure_Text(why.file, fault.kind), 0), 0u) << why.text;
        // The temporary file is named, in the failure or in the notice.
        const std::string told = why.text + " " + Nad_Pflege_Notice();
        for (const auto& f : kovtest::Files_Under(env.nads())) {
            if (f.first.find(".~kovtmp~") != std::string::npos) {
                EXPECT_NE(told.find(env.nads() + "/" + f.first), std::string::npos) << told;
            }
        }
        ++runs;
    }
    EXPECT_GE(runs, 6);
}

INSTANTIATE_TEST_SUITE_P(Annexes, StoreFaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StoreCase>& i) { return std::string(i.param.name); });

} // namespace
