// Saving a position and printing its list and plot file with every step of
// the file service failed in turn (once, and from it on as a disk that stays
// full) and with every allocation of the counted allocator failed in turn:
// each file of the position is the old one or the new one, whole, no
// temporary file is left, and the user is told which file and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/print.h"
#include "app/tests/app_fixture.h"
#include "app/tests/print_fixture.h"
#include "nad/nadselect.h"
#include "platform/kovfault.h"
#include "platform/kovscript.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::Fault;
using kovtest::FaultCounts;
using kovtest::Files;

// Removes everything in a folder (the working folder of the test: it stays).
void Empty(const std::string& folder)
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(e.path(), ec);
}

// ---- saving ------------------------------------------------------------------------------------

// The position before the save: what its folder holds.
struct SavedBefore {
    const char* what;
    const char* input; // the input file's bytes; nullptr: none
    const char* annex; // the annex-name file's bytes; nullptr: none
};

// An earlier save of other values (its annex-name file with Windows line
// ends; the user then chooses another annex, so that the file written anew
// differs: the annex it was read with would be written back as read), a new
// position, and an input file that could not be read (the save keeps it as
// "<name>.bak" first).
const SavedBefore kSaves[] = {
    {"EarlierSave",
     "3\n2 9 2 3\n140 240 2750.5 160 25 35.5 47.5\n1\nLK 1: st\xE4ndig\n18.5 10 5 2 10 2 5 0 0.6\n15.5 10 0\n0 1\n"
     "1 0 1 1\n0\n0 1 0 1\n3 1 0\nBolzen M16\n0 1 16 1\n1 3 0 0\n",
     "\r\n\r\nACTIV_NADNAME\r\n\xAE"
     "EC-Standardparameter\xAF\r\n0\r\n"},
    {"NewPosition", nullptr, nullptr},
    {"UnreadInput", "9\nvon einer neueren Fassung\n", nullptr},
};

// The case's name instead of its bytes in test listings.
void PrintTo(const SavedBefore& s, std::ostream* os) { *os << s.what; }

class SavingFaults : public ::testing::TestWithParam<SavedBefore> {
protected:
    void SetUp() override
    {
        Nad_Reset_Annex_State();
        ASSERT_EQ(Nelu52_Set_Position("ABC", "7"), 1);
    }
    void TearDown() override { Nad_Reset_Annex_State(); }

    // The folder as before the save, the data object read from it and then
    // given the example's values.
    void Prepare()
    {
        Empty(dir.pos());
        const SavedBefore& s = GetParam();
        if (s.input) {
            ASSERT_TRUE(kovtest::write_file(dir.file("ABC_07.inp"), s.input));
        }
        if (s.annex) {
            ASSERT_TRUE(kovtest::write_file(dir.file("ABC_07.nad"), s.annex));
        }
        Nad_Reset_Annex_State();
        d = std::make_unique<NELU52_DATA>();
        d->read_data();
        if (s.annex) Nad_Select_By_Name("Deutschland");
        kovtest::Example_Position(*d, 0);
        before = kovtest::Files_Under(dir.pos());
    }

    // The files are written in this order, and the first that failed stops
    // the save: the message names it with the reason of the step of the kind.
    void Expect_First_Failure_Named(const Files& fresh, const Files& after, int kind)
    {
        std::string failed;
        for (const char* name : {"ABC_07.inp.bak", "ABC_07.inp", "ABC_07.nad"})
            if (failed.empty() && fresh.count(name) && !kovtest::Is_New(after, fresh, name)) failed = name;
        const std::string message = NELU52_DATA::write_failure().toStdString();
        EXPECT_NE(message.find(kovtest::Failure_Text(dir.file(failed), kind)), std::string::npos) << failed << "\n"
                                                                                                  << message;
    }

    std::unique_ptr<NELU52_DATA> d;
    apptest::Workdir dir;
    Files before; // the folder after Prepare
};

TEST_P(SavingFaults, EveryFileIsOldOrNewAndTheFailureIsNamed)
{
    int rc = -1;
    Prepare();
    const FaultCounts counts = kovtest::Count_Faults([&] { rc = d->write_data(); });
    ASSERT_EQ(rc, 0) << NELU52_DATA::write_failure().toStdString();
    const Files fresh = kovtest::Files_Under(dir.pos());
    ASSERT_EQ(fresh.count("ABC_07.inp"), 1u);
    ASSERT_EQ(fresh.count("ABC_07.nad"), 1u);
    for (const auto& f : before) EXPECT_NE(fresh.at(f.first), f.second) << f.first;
    // The input file and the annex-name file, and the copy of an unread input.
    const long files = std::string(GetParam().what) == "UnreadInput" ? 3 : 2;
    EXPECT_EQ(counts[KOV_FAULT_OPEN], files);
    EXPECT_EQ(counts[KOV_FAULT_RENAME], files);

    for (const Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        Prepare();
        kovtest::With_Fault(fault, [&] { rc = d->write_data(); });
        const Files after = kovtest::Files_Under(dir.pos());
        EXPECT_EQ(kovtest::Old_Or_New(before, fresh, after), "");
        EXPECT_NE(rc, 0);
        Expect_First_Failure_Named(fresh, after, fault.kind);
    }

    kovtest::Expect_Alloc_Faults_Stop(
        counts[KOV_FAULT_ALLOC], [&] { Prepare(); }, [&] { (void)d->write_data(); },
        [&](long) { EXPECT_EQ(kovtest::Old_Or_New(before, fresh, kovtest::Files_Under(dir.pos())), ""); });
}

// Each step of the save failed in turn while the removal of its temporary
// file is refused as well, with another error: the message names the file
// that failed with the reason of its own step.
TEST_P(SavingFaults, TheFailureNamesItsOwnReasonThoughItsTemporaryFileStays)
{
    Prepare();
    const FaultCounts counts = kovtest::Count_Faults([&] { (void)d->write_data(); });
    const Files fresh = kovtest::Files_Under(dir.pos());
    int runs = 0;
    for (const Fault& fault : kovtest::File_Faults(counts)) {
        if (fault.kind == KOV_FAULT_OPEN) continue; // no temporary file is made, nothing after it
        SCOPED_TRACE(fault.name());
        Prepare();
        int rc = 0;
        kovtest::With_Fault_And_Removals_Refused(fault, [&] { rc = d->write_data(); });
        EXPECT_NE(rc, 0);
        Expect_First_Failure_Named(fresh, kovtest::Files_Under(dir.pos()), fault.kind);
        ++runs;
    }
    EXPECT_GE(runs, 8);
}

INSTANTIATE_TEST_SUITE_P(Position, SavingFaults, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SavedBefore>& i) { return std::string(i.param.what); });

// ---- printing ----------------------------------------------------------------------------------

// The list and the plot file of an earlier print, or none.
class PrintingFaults : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        Nad_Reset_Annex_State();
        apptest::Use_German_Ec5();
        env_.unset("EXEC");
        env_.unset("KOV_OLI_VIEWER");
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        nelu52_titel = QString::fromUtf8("Position 12: Strebenanschluß an Fußpfette");
        kovtest::Example_Position(d, 0);
    }
    void TearDown() override { Kov_Set_Ui_Mode(-1); }

    void Prepare()
    {
        Empty(dir.pos());
        if (GetParam()) {
            ASSERT_TRUE(kovtest::write_file(list, "alte Liste\n"));
            ASSERT_TRUE(kovtest::write_file(plot, "alte Plotdatei\n"));
        }
        printtest::Reset_Writers();
        Kov_Script_Reset();
        before = kovtest::Files_Under(dir.pos());
    }

    kovtest::ScopedEnv env_;
    NELU52_DATA d;
    apptest::Workdir dir;
    const std::string list = dir.file("VERSATZ_01.oli"), plot = dir.file("VERSATZ01.SPF");
    Files before; // the folder after Prepare
};

TEST_P(PrintingFaults, EveryFileIsOldOrNewAndTheFailureIsNamed)
{
    Prepare();
    const FaultCounts counts = kovtest::Count_Faults([&] { Print_OliView(d); });
    const Files fresh = kovtest::Files_Under(dir.pos());
    ASSERT_EQ(std::string(Kov_Script_Log_Text()), "Quick_OLI_View VERSATZ VERSATZ_01.oli\n");
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(counts[KOV_FAULT_OPEN], 2);
    EXPECT_EQ(counts[KOV_FAULT_RENAME], 2);
    // The list is some 30 kB: many pieces, each of which may fail.
    EXPECT_GT(counts[KOV_FAULT_WRITE], 20);

    for (const Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        Prepare();
        kovtest::With_Fault(fault, [&] { Print_OliView(d); });
        const Files after = kovtest::Files_Under(dir.pos());
        EXPECT_EQ(kovtest::Old_Or_New(before, fresh, after), "");
        const std::string log = Kov_Script_Log_Text();
        // A list that kept its old state is named with the reason, and so is
        // a plot file that kept its own while the list was written (a list
        // that could not be begun writes no plot file); the viewer opens only
        // a list that was written.
        const auto is_new = [&](const char* name) { return kovtest::Is_New(after, fresh, name); };
        const auto named = [&](const std::string& file) {
            return log.find(kovtest::Failure_Text(file, fault.kind)) != std::string::npos;
        };
        if (!is_new("VERSATZ_01.oli")) {
            EXPECT_TRUE(named(list)) << log;
        } else if (!is_new("VERSATZ01.SPF")) {
            EXPECT_TRUE(named(plot)) << log;
        }
        EXPECT_EQ(log.find("Quick_OLI_View") != std::string::npos, is_new("VERSATZ_01.oli")) << log;
        EXPECT_NE(log.find("Warning"), std::string::npos) << log;
    }

    // The stop's message on standard error, where the child's is read.
    kovtest::Expect_Alloc_Faults_Stop(
        counts[KOV_FAULT_ALLOC], [&] { Prepare(); },
        [&] {
            Kov_Set_Ui_Mode(KOV_UI_BATCH);
            Print_OliView(d);
        },
        [&](long) { EXPECT_EQ(kovtest::Old_Or_New(before, fresh, kovtest::Files_Under(dir.pos())), ""); });
}

// Each step of the list's and the plot file's writing failed in turn while
// the removal of its temporary file is refused as well, with another error:
// the file that kept its old state is named with the reason of its own step.
TEST_P(PrintingFaults, TheFailureNamesItsOwnReasonThoughItsTemporaryFileStays)
{
    Prepare();
    const FaultCounts counts = kovtest::Count_Faults([&] { Print_OliView(d); });
    const Files fresh = kovtest::Files_Under(dir.pos());
    int runs = 0;
    for (const Fault& fault : kovtest::File_Faults(counts)) {
        if (fault.kind == KOV_FAULT_OPEN) continue; // no temporary file is made, nothing after it
        SCOPED_TRACE(fault.name());
        Prepare();
        kovtest::With_Fault_And_Removals_Refused(fault, [&] { Print_OliView(d); });
        const Files after = kovtest::Files_Under(dir.pos());
        const std::string log = Kov_Script_Log_Text();
        const std::string failed = !kovtest::Is_New(after, fresh, "VERSATZ_01.oli") ? list : plot;
        EXPECT_NE(log.find(kovtest::Failure_Text(failed, fault.kind)), std::string::npos) << log;
        ++runs;
    }
    EXPECT_GE(runs, 40);
}

INSTANTIATE_TEST_SUITE_P(Print, PrintingFaults, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
    return std::string(i.param ? "OverAnEarlierList" : "FirstList");
});

} // namespace
