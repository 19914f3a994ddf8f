// NAD-Pflege's sheet beside another program at the moments the user acts:
// one that holds the user's annexes while the sheet chooses an annex or
// looks at the folder (a busy folder, never an annex gone), and one that
// replaces the source of a "Neu" at every look (nothing copied).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "test_support/kovtestutil.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

using nadtest::AnnexEnv;

namespace {

// The scripted user's steps (scripteduser.h).
using namespace pflegetest;

double* gamma_solid(NadRecord* r) { return &r->ec5.gamma_m_solid; }

// Another program's hold of the user's annexes: the lock of their folder,
// taken exclusively as a renumbering takes it, until released.
class OtherHolder {
public:
    explicit OtherHolder(const std::string& dram) : fd_(::open(dram.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        EXPECT_GE(fd_, 0);
        if (fd_ >= 0) {
            EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
        }
    }
    ~OtherHolder() { release(); }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;
    void release()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Waits, in idle turns of the sheet, until done() holds or the deadline
// (Kov_Clock_Ms) has passed; the caller's next step says which.
void wait_until(const std::function<bool()>& done, int64_t deadline)
{
    if (done() || Kov_Clock_Ms() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Kov_Ui_Push_Idle(100);
    g_steps.push_front([done, deadline] { wait_until(done, deadline); });
}

void then_wait_until(const std::function<bool()>& done)
{
    then([done] { wait_until(done, Kov_Clock_Ms() + 10000); });
}

// The user sets the shown annex's partial factor of solid timber to 1,25,
// saves and closes the sheet.
void then_save_solid_and_close()
{
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("1,25\r");
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
}

bool said(const std::string& cp850_line)
{
    for (const std::string& line : messages())
        if (line == cp850_line) return true;
    return false;
}

bool said_gone()
{
    for (const std::string& line : messages())
        if (line.find("gibt es nicht mehr") != std::string::npos) return true;
    return false;
}

class PflegeBeside : public testing::Test {
protected:
    void SetUp() override
    {
        pflegetest::start_script();
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Kov_Folder_Lock_Reset_Told();
        std::filesystem::create_directories(env.nads());
        nadtest::Store_User(1, "Eins");
        nadtest::Store_User(2, "Zwei");
        // A read that meets the other program gives up soon.
        Nad_Index_Set_Wait(100);
    }
    void TearDown() override
    {
        Nad_Set_Look_Hook(nullptr);
        Nad_Index_Set_Wait(-1);
        Kov_Folder_Lock_Reset_Told();
        pflegetest::end_script();
    }
    // The words of the busy folder as the sheet's font draws them.
    std::string busy_words() const
    {
        NadIndex busy;
        busy.state = NAD_INDEX_BUSY;
        busy.folder = env.nads();
        return Kov_Utf8_To_Cp(KOV_CP850, Kov_Utf8_Straight_Quotes(busy.busy_text()));
    }
    AnnexEnv env;
};

const std::vector<std::string> kListed = {"EC-Standardparameter", "Deutschland", "Eins", "Zwei"};

// "Zwei" clicked in the list while another program holds the annexes
// through the whole wait: the sheet says that the folder is busy, never that
// "Zwei" is gone, and the list keeps it. Once the other program lets go,
// "Zwei" is chosen again, read as it stands, and saved as usual.
TEST_F(PflegeBeside, AnAnnexChosenWhileAnotherProgramHoldsTheFolderIsNotCalledGone)
{
    const std::string eins = kovtest::read_file(env.user_file(1));
    std::unique_ptr<OtherHolder> other;
    then([&] { other.reset(new OtherHolder(env.dram())); });
    click_row(3);
    then([&] {
        EXPECT_TRUE(said(busy_words())) << Kov_Script_Log_Text();
        EXPECT_FALSE(said_gone()) << Kov_Script_Log_Text();
        EXPECT_EQ(listed(), kListed);
        other.reset();
        Kov_Script_Clear_Log();
    });
    click_row(2);
    click_row(3);
    then([] {
        NadRecord* r = Nad_Pflege_Edited_Record();
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->name, "Zwei");
        EXPECT_DOUBLE_EQ(r->ec5.gamma_m_connections, 1.32);
    });
    then_save_solid_and_close();
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(messages(), std::vector<std::string>{}) << Kov_Script_Log_Text();
    EXPECT_DOUBLE_EQ(nadtest::Load_User(2)->ec5.gamma_m_solid, 1.25);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), eins);
}

// The sheet shows "Eins" when another program takes the annexes and holds
// them through the sheet's look at the folder: the list and the chosen
// annex stay as they were, nothing is said, and once the other program lets
// go an edit of "Eins" is saved into its file.
TEST_F(PflegeBeside, TheSheetsLookAtABusyFolderLeavesItsAnnexAsItWas)
{
    std::unique_ptr<OtherHolder> other;
    long reads = 0;
    then([&] {
        EXPECT_EQ(listed(), kListed);
        other.reset(new OtherHolder(env.dram()));
        reads = Nad_Index_Reads();
        // A change the folder's watcher or the sheet's next look finds.
        ASSERT_TRUE(kovtest::write_file(env.nads() + "/Notiz.txt", "gesehen\n"));
        Kov_Ui_Push_Idle(100);
    });
    then_wait_until([&] { return Nad_Index_Reads() > reads; });
    then([&] {
        EXPECT_GT(Nad_Index_Reads(), reads) << "the sheet never looked at the folder";
        EXPECT_EQ(listed(), kListed);
        EXPECT_EQ(NadActiveName ? std::string(NadActiveName) : std::string(), "Eins");
        other.reset();
    });
    then_save_solid_and_close();
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(messages(), std::vector<std::string>{}) << Kov_Script_Log_Text();
    const auto eins = nadtest::Load_User(1);
    EXPECT_STREQ(eins->name, "Eins");
    EXPECT_DOUBLE_EQ(eins->ec5.gamma_m_solid, 1.25);
}

// "Neu" from "Eins" while another program (a sync client that takes no
// lock) puts a new file of other values in place of 1.NAD at every look:
// no copy is made of what was read, the sheet says that "Kopie" could not
// be made, and the folder holds the two annexes as before.
TEST_F(PflegeBeside, NewFromASourceReplacedAtEveryLookCopiesNothing)
{
    const std::string bytes = kovtest::read_file(env.user_file(1));
    std::string other = bytes;
    const size_t at = other.find(" 1.310000 ");
    ASSERT_NE(at, std::string::npos);
    other.replace(at, 10, " 1.410000 ");
    const std::string aside = env.nads() + "/neu.tmp";
    int looks = 0;
    const auto replace_at_every_look = [&] {
        // A new file renamed in: another inode, other values each time.
        ++looks;
        ASSERT_TRUE(kovtest::write_file(aside, looks % 2 ? other : bytes));
        ASSERT_EQ(std::rename(aside.c_str(), env.user_file(1).c_str()), 0);
    };
    click_id(NAD_PFLEGE_NEW);
    click_name_field();
    type("Kopie");
    then([&] { Nad_Set_Look_Hook(replace_at_every_look); });
    type("\r");
    then([] { Nad_Set_Look_Hook(nullptr); });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_FAILED);
    EXPECT_GT(looks, 2);
    EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
    EXPECT_STREQ(nadtest::Load_User(2)->name, "Zwei");
    EXPECT_TRUE(said("Das Anwendungsdokument \"Kopie\" konnte nicht angelegt werden.")) << Kov_Script_Log_Text();
}

} // namespace
