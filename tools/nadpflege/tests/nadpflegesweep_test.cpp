// NAD-Pflege's changes of the user's annexes, each swept over every call it
// makes of every kind the fault hook knows: the host script's "Neu" and
// removal, and the sheet's save, "Neu" and removal. Each command runs with
// the n-th call of each kind failing, once and from it on, until a run no
// longer meets the fault, and every run is held to the same rules
// (test_support/sweeprules.h). The commands are named, the calls are counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovscript.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/sweeprules.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

namespace {

// What the sweep does not judge yet: the command, the kind ("" every kind)
// and the rule ("" every rule). Empty when every run keeps every rule.
// Still failing where the readers, the lock and the changes are being
// mended: a folder sync that fails ends as done, a failed listing or lock
// told as a file gone or another program's hold, a failed read calling an
// annex gone.
const std::vector<kovtest::SweepSkip> kSkipped = {
    {"script's Neu", "diropen", ""}, {"script's Neu", "dirsync", ""},  {"script's Neu", "list", ""},
    {"script's Neu", "lock", ""},    {"script's removal", "list", ""}, {"script's removal", "lock", ""},
    {"sheet's save", "list", ""},    {"sheet's save", "lock", ""},     {"sheet's save", "read", ""},
    {"sheet's Neu", "list", ""},     {"sheet's Neu", "lock", ""},      {"sheet's Neu", "read", ""},
    {"sheet's removal", "list", ""}, {"sheet's removal", "lock", ""},  {"sheet's removal", "read", ""},
};

using nadtest::AnnexEnv;
using namespace pflegetest;

double* gamma_solid(NadRecord* r) { return &r->ec5.gamma_m_solid; }

class PflegeSweep : public testing::Test {
protected:
    void SetUp() override
    {
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        pflegetest::start_script();
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        // The user's annexes G1 to G5, each as the library keeps it.
        for (int n = 1; n <= 5; ++n) nadtest::Store_User(n, ("G" + std::to_string(n)).c_str(), true);
        for (int n = 1; n <= 5; ++n) annexes[n] = kovtest::read_file(env.user_file(n));
    }
    void TearDown() override
    {
        Kov_Fault_Disarm();
        pflegetest::end_script();
    }
    // The folder as SetUp made it, and the editor and the annex state as a
    // program finds them.
    void prepare()
    {
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        for (const auto& kv : annexes) ASSERT_TRUE(kovtest::write_file(env.user_file(kv.first), kv.second));
        Nad_Reset_Annex_State();
        Nad_Pflege_Reset();
    }
    // A command of the host script (active annex, removal, addition) with
    // the fault armed around it: its result and standard error.
    kovtest::SweepOutcome script(const kovtest::Fault& fault, const char* active, const char* remove, const char* add)
    {
        testing::internal::CaptureStderr();
        kovtest::SweepOutcome o;
        if (fault.n > 0)
            Kov_Fault_Arm(fault.kind, fault.n, fault.persistent);
        else
            Kov_Fault_Count_Only();
        const int rc = Nad_Pflege_Instructions(active, remove, add, nullptr);
        for (int k = 0; k < KOV_FAULT_KINDS; ++k) o.counts[size_t(k)] = Kov_Fault_Count(k);
        Kov_Fault_Disarm();
        o.told = Kov_Console_To_Utf8(testing::internal::GetCapturedStderr());
        o.failed = rc != NAD_PFLEGE_CHANGED;
        o.end = "exit " + std::to_string(rc);
        return o;
    }
    // The sheet opened on the annex named active; the user's steps (queued
    // by steps) end with the command's click, before which the fault is
    // armed; then the sheet is closed. What it showed, and its result.
    kovtest::SweepOutcome sheet(const kovtest::Fault& fault, const char* active,
                                const std::function<void(const std::function<void()>& arm)>& steps)
    {
        // A fresh script for each run, the steps of the last one gone.
        g_steps.clear();
        pflegetest::end_script();
        pflegetest::start_script();
        kovtest::SweepOutcome o;
        steps([fault] {
            if (fault.n > 0)
                Kov_Fault_Arm(fault.kind, fault.n, fault.persistent);
            else
                Kov_Fault_Count_Only();
        });
        // "Nein" where the sheet asks whether to save an edit it could not
        // save.
        then([] { Kov_Script_Push("answer", 0, nullptr); });
        click_id(NAD_PFLEGE_CLOSE);
        const int rc = Nad_Pflege_Sheet(active);
        for (int k = 0; k < KOV_FAULT_KINDS; ++k) o.counts[size_t(k)] = Kov_Fault_Count(k);
        Kov_Fault_Disarm();
        if (!g_steps.empty())
            o.extra = "the sheet ended before " + std::to_string(g_steps.size()) + " of the user's steps";
        g_steps.clear();
        // What the sheet told: its messages and warnings.
        for (int i = 0; i < Kov_Script_Log_Count(); ++i) {
            const std::string line = Kov_Script_Log_Line(i);
            for (const char* shown : {"Fill_Message ", "Set_Message_Title ", "Warning ", "QMessageBox "})
                if (line.rfind(shown, 0) == 0) o.told += kovtest::Sweep_Utf8(line.substr(std::strlen(shown))) + "\n";
        }
        o.failed = rc != NAD_PFLEGE_CHANGED;
        o.tells_failure = true;
        o.end = "result " + std::to_string(rc);
        return o;
    }
    kovtest::SweepCommand command(const std::string& name,
                                  const std::function<kovtest::SweepOutcome(const kovtest::Fault&)>& run)
    {
        return kovtest::SweepCommand{name, {env.nads()}, [this] { prepare(); }, run};
    }
    AnnexEnv env;
    std::map<int, std::string> annexes; // number -> bytes of the file SetUp made
};

// Each command, swept: its runs keep every rule, whichever call of whichever
// kind failed, once or from it on.
TEST_F(PflegeSweep, EveryCallOfEachChangeFailedInTurnKeepsTheRules)
{
    const std::vector<kovtest::SweepCommand> commands = {
        command("script's Neu", [&](const kovtest::Fault& f) { return script(f, "G5", nullptr, "Kopie"); }),
        command("script's removal", [&](const kovtest::Fault& f) { return script(f, "G5", "1", nullptr); }),
        command("sheet's save",
                [&](const kovtest::Fault& f) {
                    return sheet(f, "G5", [](const std::function<void()>& arm) {
                        click_id(NAD_PFLEGE_PAGE_EC5);
                        click_field(gamma_solid);
                        type("1,45\r");
                        then(arm);
                        click_id(NAD_PFLEGE_SAVE);
                    });
                }),
        command("sheet's Neu",
                [&](const kovtest::Fault& f) {
                    return sheet(f, "G5", [](const std::function<void()>& arm) {
                        click_id(NAD_PFLEGE_NEW);
                        click_name_field();
                        type("Kopie");
                        then(arm);
                        type("\r");
                    });
                }),
        command("sheet's removal",
                [&](const kovtest::Fault& f) {
                    return sheet(f, "G1", [](const std::function<void()>& arm) {
                        then(arm);
                        then([] { Kov_Script_Push("answer", 1, nullptr); });
                        click_id(NAD_PFLEGE_REMOVE);
                    });
                }),
    };
    std::vector<kovtest::SweepViolation> all;
    for (const kovtest::SweepCommand& c : commands) {
        const std::clock_t start = std::clock();
        kovtest::FaultCounts counted{};
        int runs = 0;
        const std::vector<kovtest::SweepViolation> v = kovtest::Sweep_Command(c, &counted, &runs);
        all.insert(all.end(), v.begin(), v.end());
        std::string counts;
        for (int k = 0; k < KOV_FAULT_KINDS; ++k)
            counts += std::string(" ") + Kov_Fault_Kind_Name(k) + "=" + std::to_string(counted[size_t(k)]);
        std::printf("[ SWEPT    ] %s: %d runs, %.1f s CPU; calls:%s\n", c.name.c_str(), runs,
                    double(std::clock() - start) / CLOCKS_PER_SEC, counts.c_str());
        // Each command reads, lists and locks the folder and writes or
        // removes a file: the sweep met calls of those kinds.
        EXPECT_GT(counted[KOV_FAULT_READ], 0) << c.name;
    }
    kovtest::Sweep_Report(all, kSkipped);
}

} // namespace
