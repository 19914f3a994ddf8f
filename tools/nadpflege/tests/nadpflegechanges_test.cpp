// NAD-Pflege's changes beside other programs: the reason a file that is no
// annex is refused with, the file named when another program's file cannot
// go back under its name, the sheet's save after another run renumbered the
// annexes, the wait box's words, what "Neu" from an unreadable source says,
// and the list showing what a script changed meanwhile.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include "nad/pages/nadsheets.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/mask.h"
#include "sheets/maskstate.h"
#include "sheets/tests/legible.h"
#include "sheets/viewarea.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

using nadtest::AnnexEnv;

namespace {

// The scripted user's steps (scripteduser.h).
using namespace pflegetest;

double* gamma_solid(NadRecord* r) { return &r->ec5.gamma_m_solid; }

class PflegeChanges : public testing::Test {
protected:
    void SetUp() override
    {
        pflegetest::start_script();
        Kov_Fault_Disarm();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Kov_Fault_On_Removal(nullptr);
        Kov_Folder_Lock_Reset_Told();
        std::filesystem::create_directories(env.nads());
    }
    void TearDown() override
    {
        Kov_Folder_Lock_Set_Waiter(nullptr);
        Kov_Fault_On_Removal(nullptr);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        Kov_Folder_Lock_Reset_Told();
        Nad_Pflege_Set_Lock_Wait(-1);
        Nad_Index_Set_Wait(-1);
        pflegetest::end_script();
    }
    void store_user(int n, const char* name) { nadtest::Store_User(n, name); }
    // The user's annexes 1 to 3, "Eins", "Zwei" and "Drei", and nothing else.
    void three_annexes()
    {
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins");
        store_user(2, "Zwei");
        store_user(3, "Drei");
    }
    // The name of user file n as the library reads it; "" when it reads none.
    std::string name_of(int n)
    {
        nadtest::RecordBox r;
        nadtest::Default_Blocks(r.get());
        return nadtest::Load_User_Number(n, r.get()) == 1 ? std::string(r->name) : std::string();
    }
    AnnexEnv env;
};

// A file under an annex's number that holds a plain text is named with what
// would have happened to it: renumbered where an earlier annex is removed,
// removed where it is the one removed.
TEST_F(PflegeChanges, AFileThatIsNoAnnexIsRefusedWithWhatWouldBeDoneToIt)
{
    const struct {
        int removed;
        const char* reason_end;
    } cases[] = {{1, "und wird nicht umnummeriert"}, {3, "und wird nicht entfernt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        three_annexes();
        ASSERT_TRUE(kovtest::write_file(env.user_file(3), "Meine Notizen zum Projekt\n"));
        EXPECT_EQ(Nad_Pflege_Remove(c.removed), 0);
        const NadPflegeFailure& f = Nad_Pflege_Last_Failure();
        EXPECT_EQ(f.file, env.user_file(3));
        const std::string end = c.reason_end;
        ASSERT_GE(f.reason.size(), end.size()) << f.reason;
        EXPECT_EQ(f.reason.substr(f.reason.size() - end.size()), end) << f.reason;
        EXPECT_EQ(name_of(1), "Eins");
        EXPECT_EQ(kovtest::read_file(env.user_file(3)), "Meine Notizen zum Projekt\n");
    }
}

// While NAD-Pflege removes an annex, another program puts a file in its
// place after the check, and another one under its name while the service
// looks at the first under its private name: the first cannot go back under
// the annex's name and stays beside it, and the notice names the annex's
// file it was put in the place of and the name it stands under now, each
// once.
TEST_F(PflegeChanges, AFileThatCannotGoBackUnderTheAnnexsNameIsNamedWithIt)
{
    const struct {
        const char* what;
        KovFaultShare share;
        int removed;
    } cases[] = {{"the last annex", KOV_SHARE_NONE, 3}, {"the first annex on a share", KOV_SHARE_NFS, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = env.user_file(c.removed);
        std::filesystem::remove_all(env.dram() + "/neu");
        std::filesystem::create_directories(env.dram() + "/neu");
        const auto put = [&](const char* name) {
            ASSERT_TRUE(kovtest::write_file(env.dram() + "/neu/" + name, name));
            ASSERT_EQ(std::rename((env.dram() + "/neu/" + name).c_str(), file.c_str()), 0);
        };
        Kov_Fault_On_Removal([&](const char* path) {
            if (path == file) put("erste");
        });
        Kov_Fault_On_Aside([&](const char* path) {
            if (path == file) put("zweite");
        });
        three_annexes();
        Kov_Fault_Set_Share(c.share);
        EXPECT_EQ(Nad_Pflege_Remove(c.removed), 0);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        const std::string notice = Nad_Pflege_Notice();
        Kov_Fault_On_Aside(nullptr);
        Kov_Fault_On_Removal(nullptr);
        ASSERT_FALSE(notice.empty()) << "no file put in the annex's place was named";
        EXPECT_TRUE(Nad_Pflege_Left_Behind());
        const std::string told =
            "\xE2\x80\x9E" + file + "\xE2\x80\x9C wurde w\xC3\xA4hrend des Entfernens durch eine andere Datei ersetzt";
        EXPECT_EQ(notice.rfind(told, 0), 0u) << notice;
        std::vector<std::string> aside;
        for (const auto& e : std::filesystem::directory_iterator(env.nads()))
            if (e.path().filename().string().rfind(std::to_string(c.removed) + ".NAD.", 0) == 0)
                aside.push_back(e.path().string());
        ASSERT_EQ(aside.size(), 1u) << notice;
        EXPECT_EQ(kovtest::read_file(aside[0]), "erste");
        const std::string stands = "\xE2\x80\x9E" + aside[0] + "\xE2\x80\x9C";
        const size_t at = notice.find(stands);
        EXPECT_NE(at, std::string::npos) << notice;
        EXPECT_EQ(notice.find(stands, at + 1), std::string::npos) << notice;
    }
}

// The sheet saves "Drei" (3.NAD) while another run holds the annexes; that
// run removes "Eins" (the later ones move down) and lets go: the save follows
// the annex to its new number, 2.NAD, without a word.
TEST_F(PflegeChanges, ASaveFollowsTheAnnexRenumberedWhileItWaited)
{
    three_annexes();
    const std::string zwei = kovtest::read_file(env.user_file(2));
    int held = -1;
    int waits = 0;
    Kov_Folder_Lock_Set_Waiter([&](const std::string&, int waited_ms, int) {
        if (waited_ms != 0 || held < 0) return true;
        ++waits;
        std::filesystem::remove(env.user_file(1));
        std::filesystem::rename(env.user_file(2), env.user_file(1));
        std::filesystem::rename(env.user_file(3), env.user_file(2));
        ::close(held);
        held = -1;
        return true;
    });
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("1,25\r");
    then([&] {
        held = ::open(env.dram().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
    });
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    Kov_Script_Push("answer", 0, nullptr); // "Nein" where the edit is still unsaved
    EXPECT_EQ(Nad_Pflege_Sheet("Drei"), NAD_PFLEGE_CHANGED);
    if (held >= 0) ::close(held);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(messages(), std::vector<std::string>{}) << Kov_Script_Log_Text();
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), zwei);
    EXPECT_EQ(name_of(2), "Drei");
    nadtest::RecordBox r;
    nadtest::Default_Blocks(r.get());
    ASSERT_EQ(nadtest::Load_User_Number(2, r.get()), 1);
    EXPECT_DOUBLE_EQ(r->ec5.gamma_m_solid, 1.25);
    EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
}

// The wait box names what the sheet's removal waits to do: the later
// annexes' renumbering only where there are later annexes.
TEST_F(PflegeChanges, TheWaitOfARemovalNamesTheRenumberingOnlyWhereLaterAnnexesMove)
{
    const struct {
        const char* name;
        const char* subject;
    } cases[] = {
        {"Drei", "Das Entfernen des Anwendungsdokuments \xE2\x80\x9E"
                 "Drei\xE2\x80\x9C"},
        {"Zwei", "Das Entfernen des Anwendungsdokuments \xE2\x80\x9E"
                 "Zwei\xE2\x80\x9C mit dem Umnummerieren der sp\xC3\xA4teren"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        three_annexes();
        Kov_Script_Reset();
        int held = -1;
        std::vector<std::string> subjects;
        Kov_Folder_Lock_Set_Waiter([&](const std::string&, int waited_ms, int) {
            if (waited_ms != 0) return true;
            subjects.push_back(KovFolderLockAct::subject());
            if (held >= 0) ::close(held);
            held = -1;
            return true;
        });
        then([&] {
            held = ::open(env.dram().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(held, 0);
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        });
        Kov_Script_Push("answer", 1, nullptr);
        click_id(NAD_PFLEGE_REMOVE);
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet(c.name), NAD_PFLEGE_CHANGED);
        if (held >= 0) ::close(held);
        Kov_Folder_Lock_Set_Waiter(nullptr);
        EXPECT_EQ(subjects, std::vector<std::string>{c.subject});
        EXPECT_EQ(name_of(3), "");
    }
}

// "Neu" from a source damaged since the list was read names why it cannot
// be copied, and nothing of what an earlier change had to tell.
TEST_F(PflegeChanges, NewFromAnUnreadableSourceRepeatsNoEarlierNotice)
{
    store_user(1, "Eins");
    const std::string whole = kovtest::read_file(env.user_file(1));
    // An earlier change in a folder that takes no lock, which it told.
    Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
    ASSERT_EQ(Nad_Pflege_Remove(7), 0);
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    const std::string earlier = Nad_Pflege_Notice();
    ASSERT_FALSE(earlier.empty());
    Kov_Script_Clear_Log();
    click_id(NAD_PFLEGE_NEW);
    click_name_field();
    type("Kopie");
    then([&] { ASSERT_TRUE(kovtest::write_file(env.user_file(1), whole.substr(0, whole.find("#EC5") + 20))); });
    type("\r");
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_FAILED);
    const std::vector<std::string> said = messages();
    EXPECT_NE(std::find(said.begin(), said.end(), "Das Anwendungsdokument \"Kopie\" konnte nicht angelegt werden."),
              said.end())
        << Kov_Script_Log_Text();
    for (const std::string& line : said)
        EXPECT_EQ(line.find(Kov_Utf8_To_Cp(KOV_CP850, earlier)), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
}

// While the sheet stands open on "Eins", a script adds an annex (as a plain
// file, or by another NAD-Pflege run) or removes one: the list shows the
// annexes as they are now as soon as some time passes, without a change or
// a click of the sheet's own, and "Eins" stays chosen. Here no event loop
// runs the folder's watcher: the sheet looks about once a second.
TEST_F(PflegeChanges, TheListShowsWhatAScriptChangedMeanwhile)
{
    const auto run = [](const char* variable) {
        kovtest::ToolOptions o;
        o.set = {variable, "KOV_UI_MODE=batch"};
        o.timeout_ms = 60000;
        const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_CHANGED) << r.err;
    };
    const struct {
        const char* what;
        int before; // the user's annexes "Eins", "Zwei", ... there are first
        std::function<void()> script;
        std::vector<std::string> after;
    } cases[] = {
        {"a plain file", 1, [this] { store_user(2, "Zwei"); }, {"Eins", "Zwei"}},
        {"another run adds", 1, [run] { run("KOV_NAD_PFLEGE_NEU=Zwei"); }, {"Eins", "Zwei"}},
        {"another run removes", 2, [run] { run("KOV_NAD_PFLEGE_LOESCHE=2"); }, {"Eins"}},
    };
    const char* const names[] = {"Eins", "Zwei"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        for (int n = 1; n <= c.before; ++n) store_user(n, names[n - 1]);
        Kov_Script_Reset();
        std::vector<std::string> first = {"EC-Standardparameter", "Deutschland"}, then_ = first;
        first.insert(first.end(), names, names + c.before);
        then_.insert(then_.end(), c.after.begin(), c.after.end());
        then([&] {
            EXPECT_EQ(listed(), first);
            c.script();
            Kov_Ui_Push_Idle(100);
        });
        then_wait_until_listed(then_, 3000);
        then([&] {
            EXPECT_EQ(listed(), then_);
            EXPECT_EQ(NadActiveName ? std::string(NadActiveName) : std::string(), "Eins");
        });
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
        EXPECT_EQ(messages(), std::vector<std::string>{}) << Kov_Script_Log_Text();
    }
}

// While the sheet shows "Zwei" (before "Drei") or "Drei" (the last annex),
// another run removes "Eins" and the later annexes move down. Once the list
// shows it, the sheet still shows the annex chosen, under its new number:
// its own values, no message; a save writes it into its new file and leaves
// the annex that moved into its old number as it was, and "Entfernen"
// removes it, not that one.
TEST_F(PflegeChanges, TheSheetFollowsItsAnnexRenumberedByAnotherRun)
{
    const auto remove_eins = [] {
        kovtest::ToolOptions o;
        o.set = {"KOV_NAD_PFLEGE_LOESCHE=1", "KOV_UI_MODE=batch"};
        o.timeout_ms = 60000;
        const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_CHANGED) << r.err;
    };
    const struct {
        const char* shown;
        double connections; // its partial factor of connections (1.3 + n / 100)
        int number;         // its file's number after the removal
    } cases[] = {{"Zwei", 1.32, 1}, {"Drei", 1.33, 2}};
    const std::vector<std::string> after = {"EC-Standardparameter", "Deutschland", "Zwei", "Drei"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        three_annexes();
        Kov_Script_Reset();
        pflegetest::g_steps.clear();
        then([&] {
            remove_eins();
            Kov_Ui_Push_Idle(100);
        });
        then_wait_until_listed(after, 10000);
        then([&] {
            EXPECT_EQ(listed(), after);
            EXPECT_EQ(NadActiveName ? std::string(NadActiveName) : std::string(), c.shown);
            NadRecord* r = Nad_Pflege_Edited_Record();
            ASSERT_NE(r, nullptr);
            EXPECT_STREQ(r->name, c.shown);
            EXPECT_DOUBLE_EQ(r->ec5.gamma_m_connections, c.connections);
        });
        // The other annex, in the file it has now, as it is before the save.
        std::string other;
        then([&] { other = kovtest::read_file(env.user_file(3 - c.number)); });
        click_id(NAD_PFLEGE_PAGE_EC5);
        click_field(gamma_solid);
        type("1,25\r");
        click_id(NAD_PFLEGE_SAVE);
        then([&] {
            EXPECT_EQ(name_of(c.number), c.shown);
            nadtest::RecordBox r;
            nadtest::Default_Blocks(r.get());
            ASSERT_EQ(nadtest::Load_User_Number(c.number, r.get()), 1);
            EXPECT_DOUBLE_EQ(r->ec5.gamma_m_solid, 1.25);
            EXPECT_DOUBLE_EQ(r->ec5.gamma_m_connections, c.connections);
            EXPECT_EQ(kovtest::read_file(env.user_file(3 - c.number)), other);
            EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
            Kov_Script_Push("answer", 1, nullptr); // "Ja" to the removal's question
        });
        click_id(NAD_PFLEGE_REMOVE);
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet(c.shown), NAD_PFLEGE_CHANGED);
        // Nothing but the removal's question (and its wait box's lines): no
        // annex gone, no failure.
        const std::vector<std::string> said = messages();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), "Soll das Anwendungsdokument \"" + std::string(c.shown) + "\" entfernt werden?");
        for (const std::string& line : said) EXPECT_EQ(line.find("nicht"), std::string::npos) << line;
        EXPECT_EQ(name_of(1), std::string(c.number == 1 ? "Drei" : "Zwei"));
        EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
    }
}

// Following a change another program made costs one read of the folder's
// index: the list is built from the index that found the change, not from a
// read of its own. The reads are counted over the one look that shows the
// new annex.
TEST_F(PflegeChanges, FollowingAnOutsideChangeReadsTheIndexOnce)
{
    std::filesystem::remove_all(env.nads());
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    const std::vector<std::string> after = {"EC-Standardparameter", "Deutschland", "Eins", "Zwei"};
    long reads_before = 0, reads_of_look = -1;
    int64_t deadline = 0;
    std::function<void()> wait_for_list = [&] {
        if (listed() == after) {
            reads_of_look = Nad_Index_Reads() - reads_before;
            return;
        }
        if (Kov_Clock_Ms() > deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        reads_before = Nad_Index_Reads();
        Kov_Ui_Push_Idle(100);
        g_steps.push_front(wait_for_list);
    };
    then([&] {
        store_user(2, "Zwei");
        deadline = Kov_Clock_Ms() + 3000;
        reads_before = Nad_Index_Reads();
        Kov_Ui_Push_Idle(100);
    });
    then([&] { wait_for_list(); });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
    EXPECT_EQ(reads_of_look, 1);
    EXPECT_EQ(messages(), std::vector<std::string>{}) << Kov_Script_Log_Text();
}

} // namespace

namespace {

// "Neu" with a name that another run gave its new annex while this one
// waited for the annexes: the sheet says that the name is taken now, and
// nothing is written.
TEST_F(PflegeChanges, NewWithANameAnotherRunTookMeanwhileSaysSo)
{
    store_user(1, "Eins");
    // The list's reads while the lock is held give up soon.
    Nad_Index_Set_Wait(100);
    int held = -1;
    Kov_Folder_Lock_Set_Waiter([&](const std::string&, int waited_ms, int) {
        if (waited_ms != 0 || held < 0) return true;
        store_user(2, "Zwei");
        ::close(held);
        held = -1;
        return true;
    });
    click_id(NAD_PFLEGE_NEW);
    click_name_field();
    type("Zwei");
    then([&] {
        held = ::open(env.dram().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
    });
    click_id(200);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_FAILED);
    Nad_Index_Set_Wait(-1);
    if (held >= 0) ::close(held);
    const std::vector<std::string> said = messages();
    const std::vector<std::string> expected = {
        "Das Anwendungsdokument \"Zwei\" konnte nicht angelegt werden.",
        Kov_Utf8_To_Cp(KOV_CP850, "Den Namen \"Zwei\" hat inzwischen ein anderes Anwendungsdokument; es wurde "
                                  "nichts angelegt.")};
    EXPECT_EQ(said, expected) << Kov_Script_Log_Text();
    EXPECT_EQ(name_of(2), "Zwei");
    EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
}

// The user clicks "Drei" in the list while another run removes "Eins" and
// moves the later annexes down: "Drei" stands in 2.NAD by then, and the
// list's number 3 names "Vier". The sheet shows "Drei" with its own values
// (its factor of connections 1.3 + 3/100 = 1.33, not 1.34 of "Vier"), and
// its save writes "Drei" into 2.NAD.
TEST_F(PflegeChanges, TheChoiceOfAnAnnexAfterAnOutsideRemovalShowsThatAnnex)
{
    three_annexes();
    store_user(4, "Vier");
    const std::string vier = kovtest::read_file(env.user_file(4));
    then([&] {
        std::filesystem::remove(env.user_file(1));
        for (int n = 2; n <= 4; ++n) std::filesystem::rename(env.user_file(n), env.user_file(n - 1));
        push_row_click(4); // Standard, Deutschland, Eins, Zwei, Drei
    });
    then([&] {
        NadRecord* r = Nad_Pflege_Edited_Record();
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->name, "Drei");
        EXPECT_DOUBLE_EQ(r->ec5.gamma_m_connections, 1.33);
    });
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("1,25\r");
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(messages(), std::vector<std::string>{}) << Kov_Script_Log_Text();
    EXPECT_EQ(name_of(2), "Drei");
    nadtest::RecordBox r;
    nadtest::Default_Blocks(r.get());
    ASSERT_EQ(nadtest::Load_User_Number(2, r.get()), 1);
    EXPECT_DOUBLE_EQ(r->ec5.gamma_m_solid, 1.25);
    EXPECT_DOUBLE_EQ(r->ec5.gamma_m_connections, 1.33);
    EXPECT_EQ(kovtest::read_file(env.user_file(3)), vier);
}

// A "Neu" the annexes refuse (the list holds no more) reads the folder's
// index once: the list is built from the index read under the lock, and the
// chosen annex, unchanged, is not read again. A look of the sheet at the
// folder (once a second here) may fall in between: one more, and one for each
// whole second the click took (a loaded machine).
TEST_F(PflegeChanges, ARefusedNewReadsTheIndexOnce)
{
    std::filesystem::remove_all(env.nads());
    std::filesystem::create_directories(env.nads());
    nadtest::RecordBox r;
    nadtest::Default_Blocks(r.get());
    const int kAnnexes = NAD_LIST_MAX - 2;
    for (int n = 1; n <= kAnnexes; ++n) {
        std::snprintf(r->name, sizeof r->name, "A%04d", n);
        kovtest::MemFile m;
        Nad_Write_File(m.f, r.get());
        ASSERT_TRUE(kovtest::write_file(env.user_file(n), m.text()));
    }
    long reads_before = 0, reads_after = -1;
    int64_t before_ms = 0, after_ms = 0;
    click_id(NAD_PFLEGE_NEW);
    click_name_field();
    type("Neu");
    then([&] {
        reads_before = Nad_Index_Reads();
        before_ms = Kov_Clock_Ms();
    });
    click_id(200);
    then([&] {
        reads_after = Nad_Index_Reads();
        after_ms = Kov_Clock_Ms();
    });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("A0001"), NAD_PFLEGE_FAILED);
    const std::vector<std::string> said = messages();
    ASSERT_FALSE(said.empty()) << Kov_Script_Log_Text();
    EXPECT_EQ(said[0], "Das Anwendungsdokument \"Neu\" konnte nicht angelegt werden.");
    EXPECT_GE(reads_after - reads_before, 1);
    const long looks = 1 + static_cast<long>((after_ms - before_ms) / 1000);
    EXPECT_LE(reads_after - reads_before, 1 + looks) << (after_ms - before_ms) << " ms";
    EXPECT_FALSE(std::filesystem::exists(env.user_file(kAnnexes + 1)));
}

// A file of an annex's number in another case (2.nad beside 2.NAD) is not
// read; where it keeps a later annex from moving down into its number, the
// notice names it and why it is not read, not only that a file is there.
TEST_F(PflegeChanges, ACaseTwinThatKeepsAnAnnexFromMovingIsNamed)
{
    three_annexes();
    const std::string twin = env.nads() + "/2.nad";
    ASSERT_TRUE(kovtest::write_file(twin, "Notizen\n"));
    ASSERT_EQ(Nad_Pflege_Remove(1, "Eins"), 0);
    EXPECT_TRUE(Nad_Pflege_Last_Failure().changed);
    const std::string notice = Nad_Pflege_Last_Failure().text;
    EXPECT_NE(notice.find("konnte nicht auf die Nummer 2 nachr\u00FCcken: dort steht die Datei \u201E" + twin +
                          "\u201C, die nicht gelesen wird: ihr Name unterscheidet sich von \u201E2.NAD\u201C nur in "
                          "der Gro\u00DF- und Kleinschreibung"),
              std::string::npos)
        << notice;
    EXPECT_EQ(kovtest::read_file(twin), "Notizen\n");
    EXPECT_EQ(name_of(1), "Zwei");
    EXPECT_EQ(name_of(3), "Drei");
}

// The removal of annex 1 of 1,000 moves 999 annexes down; it lists the
// folder a few times (as the change begins), not once or more for each move:
// the index read under the lock knows what stands.
TEST_F(PflegeChanges, RemovingTheFirstOfAThousandAnnexesListsTheFolderAFewTimes)
{
    std::filesystem::remove_all(env.nads());
    std::filesystem::create_directories(env.nads());
    nadtest::RecordBox r;
    nadtest::Default_Blocks(r.get());
    const int kAnnexes = 1000;
    for (int n = 1; n <= kAnnexes; ++n) {
        std::snprintf(r->name, sizeof r->name, "A%04d", n);
        kovtest::MemFile m;
        Nad_Write_File(m.f, r.get());
        ASSERT_TRUE(kovtest::write_file(env.user_file(n), m.text()));
    }
    const long before = Kov_Folder_Listings();
    ASSERT_EQ(Nad_Pflege_Remove(1), 1) << Nad_Pflege_Last_Failure().text;
    EXPECT_LE(Kov_Folder_Listings() - before, 4);
    EXPECT_EQ(name_of(1), "A0002");
    EXPECT_EQ(name_of(kAnnexes - 1), "A1000");
    EXPECT_FALSE(std::filesystem::exists(env.user_file(kAnnexes)));
    EXPECT_EQ(Nad_Pflege_Notice(), "");
}

} // namespace
