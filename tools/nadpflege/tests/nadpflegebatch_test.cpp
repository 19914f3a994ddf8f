// NAD-Pflege's batch run ("Neu" and removal from a host script) beside other
// programs that change the user's annexes at any of its looks at the
// folder: the copy is the annex the script named, or refused, never
// another one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "tools/nadpflege/nadpflege.h"

using nadtest::AnnexEnv;

namespace {

class PflegeBatch : public testing::Test {
protected:
    void SetUp() override
    {
        Nad_Pflege_Reset();
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Nad_Set_Look_Hook(nullptr);
    }
    void TearDown() override
    {
        Nad_Set_Look_Hook(nullptr);
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Nad_Pflege_Set_Lock_Wait(-1);
        Nad_Index_Set_Wait(-1);
        Nad_Pflege_Reset();
    }
    // The user's annexes A1 to A`count`, each with its own partial factor of
    // connections (1.3 + n / 100), and nothing else.
    void annexes(int count)
    {
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        for (int n = 1; n <= count; ++n) nadtest::Store_User(n, ("A" + std::to_string(n)).c_str());
        Nad_Reset_Annex_State();
    }
    // Another program removes annex 1 as NAD-Pflege does, under the folder's
    // lock: the later files move down one by one. A folder held (by the run
    // under test) is waited for: the removal comes after the hold, not now.
    bool remove_first()
    {
        const KovFolderLock lock({env.dram() + "\\NADS"}, 0);
        if (lock.busy()) return false;
        if (::unlink(env.user_file(1).c_str()) != 0) return false;
        for (int n = 2; std::filesystem::exists(env.user_file(n)); ++n)
            if (std::rename(env.user_file(n).c_str(), env.user_file(n - 1).c_str()) != 0) return false;
        return true;
    }
    // The names in the user's folder beside the annexes 1.NAD to 3.NAD and
    // the new one, 4.NAD.
    std::vector<std::string> beside_annexes()
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(env.nads())) {
            const std::string name = e.path().filename().string();
            if (name != "1.NAD" && name != "2.NAD" && name != "3.NAD" && name != "4.NAD") names.push_back(name);
        }
        return names;
    }
    // The script's "Neu" of a copy of A3 named "Kopie", its standard error into *err.
    int copy_a3(std::string* err)
    {
        testing::internal::CaptureStderr();
        const int rc = Nad_Pflege_Instructions("A3", nullptr, "Kopie", nullptr);
        *err = testing::internal::GetCapturedStderr();
        return rc;
    }
    AnnexEnv env;
};

// The batch "Neu" of a copy of A3 while another program removes annex 1
// just before each of the run's looks at the folder in turn (its index,
// each file it reads): the copy holds A3's values (its partial factor of
// connections 1.33), or the run fails and writes nothing; it never copies
// A4 (1.34), which the removal moves to A3's number.
TEST_F(PflegeBatch, TheCopyIsTheNamedAnnexWhateverRemovalComesBeforeItsReads)
{
    int looks_in_all = 0, removals = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("removal before look " + std::to_string(k));
        annexes(4);
        int looks = 0;
        bool removed = false;
        Nad_Set_Look_Hook([&] {
            if (++looks == k) removed = remove_first();
        });
        const int rc = Nad_Pflege_Instructions("A3", nullptr, "Kopie", nullptr);
        Nad_Set_Look_Hook(nullptr);
        if (k == 1) looks_in_all = looks;
        if (removed) ++removals;
        nadtest::RecordBox copy;
        const NadNamedRead got = Nad_Read_Named("Kopie", copy.get());
        if (rc == NAD_PFLEGE_CHANGED) {
            ASSERT_EQ(got.loaded, 1);
            EXPECT_DOUBLE_EQ(copy->ec5.gamma_m_connections, 1.33) << (removed ? "removed" : "not removed");
        } else {
            EXPECT_EQ(rc, NAD_PFLEGE_FAILED);
            EXPECT_FALSE(got.found);
        }
        if (looks < k) break;
    }
    // The run looked at the folder, and the removal came between its looks.
    EXPECT_GE(looks_in_all, 2);
    EXPECT_GE(removals, 1);
}

// A "Neu" of a script that fails at any step of the file service from it
// on (a disk that stays broken or full, a removal refused), alone and with
// every sync of the folder failing as well: every name it leaves in the
// user's folder is named on standard error and the run ends with 2; a run
// that ends with 0 leaves nothing but the new annex, whole.
TEST_F(PflegeBatch, AFailingNewNamesEveryNameItLeavesAndEndsWith2)
{
    annexes(3);
    std::string err;
    const kovtest::FaultCounts counts = kovtest::Count_Faults([&] { EXPECT_EQ(copy_a3(&err), 0) << err; });
    EXPECT_GE(counts[KOV_FAULT_RENAME], 1);
    int runs = 0, added_anyway = 0;
    for (int kind :
         {KOV_FAULT_OPEN, KOV_FAULT_WRITE, KOV_FAULT_FLUSH, KOV_FAULT_RENAME, KOV_FAULT_SYNC, KOV_FAULT_UNLINK})
        for (long n = 1; n <= counts[size_t(kind)]; ++n)
            for (bool sync_fails : {false, true}) {
                SCOPED_TRACE(std::string(Kov_Fault_Kind_Name(kind)) + " " + std::to_string(n) + "+" +
                             (sync_fails ? ", dirsync 1+" : ""));
                annexes(3);
                Kov_Fault_Arm(kind, n, true);
                if (sync_fails) Kov_Fault_Arm_Also(KOV_FAULT_SYNC, 1, true);
                const int rc = copy_a3(&err);
                Kov_Fault_Disarm();
                ++runs;
                const std::vector<std::string> left = beside_annexes();
                for (const std::string& name : left) {
                    EXPECT_NE(err.find(env.nads() + "/" + name), std::string::npos) << name << " unnamed: " << err;
                    EXPECT_EQ(rc, NAD_PFLEGE_FAILED) << name << " left: " << err;
                }
                nadtest::RecordBox copy;
                const NadNamedRead got = Nad_Read_Named("Kopie", copy.get());
                if (rc == NAD_PFLEGE_CHANGED) {
                    EXPECT_EQ(got.loaded, 1);
                    EXPECT_DOUBLE_EQ(copy->ec5.gamma_m_connections, 1.33);
                } else {
                    EXPECT_EQ(rc, NAD_PFLEGE_FAILED) << err;
                }
                // A run that fails although the copy stands says so, and where.
                const std::string added = Kov_Utf8_To_Console(
                    "Das Anwendungsdokument \xE2\x80\x9EKopie\xE2\x80\x9C wurde trotzdem angelegt: es steht in "
                    "\xE2\x80\x9E" +
                    env.user_file(4) + "\xE2\x80\x9C.");
                EXPECT_EQ(err.find(added) != std::string::npos, rc == NAD_PFLEGE_FAILED && got.found) << err;
                if (rc == NAD_PFLEGE_FAILED && got.found) ++added_anyway;
            }
    EXPECT_GE(runs, 8);
    EXPECT_GE(added_anyway, 1);
}

// On a folder that takes no lock, another program's removal of annex 1
// (A2 and A3 moving down) comes just before each look in turn of a "Neu"
// of a copy of A3: the source is looked up again by its name like any read
// of an annex, and the copy holds A3's values; it is never refused as
// unreadable, nor a copy of another annex.
TEST_F(PflegeBatch, WithoutLocksTheSourceOfNewIsLookedUpAgain)
{
    int removals = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("removal before look " + std::to_string(k));
        annexes(4);
        Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
        int looks = 0;
        Nad_Set_Look_Hook([&] {
            if (++looks == k && remove_first()) ++removals;
        });
        const int number = Nad_Pflege_Add_Copy("A3", "Kopie");
        Nad_Set_Look_Hook(nullptr);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_GT(number, 0) << Nad_Pflege_Last_Failure().text;
        nadtest::RecordBox copy;
        ASSERT_EQ(Nad_Read_Named("Kopie", copy.get()).loaded, 1);
        EXPECT_DOUBLE_EQ(copy->ec5.gamma_m_connections, 1.33);
        if (looks < k) break;
    }
    EXPECT_GE(removals, 2);
}

// On a folder that takes no lock, another program's removal of annex 1
// comes before each step of the file service in turn while the sheet saves
// A2 (read from 2.NAD): the save follows A2's file, which the renumbering
// moved to 1.NAD with its identity, and replaces it there without asking
// (a renumbering is no change); A3, now in 2.NAD, stays as it was.
TEST_F(PflegeBatch, WithoutLocksASaveFollowsARenumbering)
{
    int removals = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("removal before step " + std::to_string(k));
        annexes(3);
        nadtest::RecordBox a2;
        const NadNamedRead read = Nad_Read_Named("A2", a2.get());
        ASSERT_EQ(read.loaded, 1);
        NadFileId id = read.entry.id;
        a2->ec5.gamma_m_connections = 1.45;
        Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
        int steps = 0;
        Kov_Fault_Count_Only();
        Kov_Fault_On_Step([&](int) {
            if (++steps == k && remove_first()) ++removals;
        });
        const int stored = Nad_Pflege_Store(2, a2.get(), &id);
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(stored, 1) << Nad_Pflege_Last_Failure().text;
        nadtest::RecordBox now;
        ASSERT_EQ(Nad_Read_Named("A2", now.get()).loaded, 1);
        EXPECT_DOUBLE_EQ(now->ec5.gamma_m_connections, 1.45);
        ASSERT_EQ(Nad_Read_Named("A3", now.get()).loaded, 1);
        EXPECT_DOUBLE_EQ(now->ec5.gamma_m_connections, 1.33);
        if (steps < k) break;
    }
    EXPECT_GE(removals, 1);
}

} // namespace
