// Tests of the tool launchers: the archiver, the component selection through the stand-in
// tool, the wait for a tool's window and its wait box, and the plan editor.
#include "hostenv/screen/kovtools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QImage>

#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovscreen.h"
#include "screen/kovscreenimage.h"
#include "test_support/kovtestutil.h"
#include "test_support/kxp/tool_fixture.h"
#include "test_support/notregular.h"
#include "test_support/pacedclock.h"
#include "test_support/runtool.h"
#include "test_support/toolsandbox.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;

class KovTools : public ::testing::Test, protected kovtest::ToolSandbox {
protected:
    void SetUp() override
    {
        Kov_Tools_Reset();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        Tool_Virtual_Reset();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(make_sandbox("hostenv_tools_tmp", "tools_" + name), "");
        env.set("KOV_BAUWAHL_ARGS", dir + "/args.txt");
        env.unset("KOV_BAUWAHL_ANSWER");
    }
    void TearDown() override
    {
        Kov_Tools_Reset();
        KOVUnregisterWindow("KOV - Bauteilauswahl");
        KOVUnregisterWindow("KOV - Planbearbeitung");
    }
    std::string log() const { return Kov_Script_Log_Text(); }
    bool have_7za() const { return exists("/usr/bin/7za"); }
};

std::string g(const std::string& s) { return "\xAE" + s + "\xAF"; }

// Reads bytes as the component tool's answer into a selection that held
// "/vorher": whether it was read (read), and the path then (the answer's
// "/p/Pos2", or "/vorher" untouched).
void expect_answer(const std::string& bytes, int read)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::rewind(f);
    KovComponentSelection sel;
    std::memset(&sel, 0, sizeof sel);
    std::strcpy(sel.path, "/vorher");
    EXPECT_EQ(Kov_Read_Component_Answer(f, &sel), read);
    std::fclose(f);
    EXPECT_STREQ(sel.path, read ? "/p/Pos2" : "/vorher");
}

} // namespace

// ---- archiver ------------------------------------------------------------------------

TEST_F(KovTools, UnpackRefusesBeforeRunningAnything)
{
    write_file(dir + "/a.7z", "not really an archive");
    EXPECT_EQ(Kov_Unpack_7za((dir + "/missing.7z").c_str(), "AAAA.EX2", temp.c_str()), 1);
    EXPECT_EQ(Kov_Unpack_7za(nullptr, "AAAA.EX2", temp.c_str()), 1);
    EXPECT_EQ(Kov_Unpack_7za((dir + "/a.7z").c_str(), "AAAA.EX2", (dir + "/no/such").c_str()), 2);
    env.unset("EXEC");
    EXPECT_EQ(Kov_Unpack_7za((dir + "/a.7z").c_str(), "AAAA.EX2", temp.c_str()), 3);
    env.set("EXEC", exec);
    env.unset("TEMP");
    EXPECT_EQ(Kov_Unpack_7za((dir + "/a.7z").c_str(), "AAAA.EX2", dir.c_str()), 4);
    EXPECT_EQ(log().find("setMouseCursor"), std::string::npos) << log();
    EXPECT_FALSE(exists(temp + "/7zprot.txt"));
}

// The protocol file in TEMP is written only as a file of its own: a link of
// that name to a file elsewhere, or a second name of another file, is not
// written through (the file stays as it was, the link a link); the member is
// unpacked all the same.
TEST_F(KovTools, UnpackWritesNoProtocolThroughALinkOrASecondName)
{
    if (!have_7za()) GTEST_SKIP() << "7za is not installed";
    const std::string src = dir + "/src";
    std::filesystem::create_directories(src);
    write_file(src + "/AAAA.EX2", "EX2");
    kovtest::ToolOptions in_src;
    in_src.folder = src;
    ASSERT_EQ(kovtest::Run_Tool({"7za", "a", "-bd", "../comp.7z", "AAAA.EX2"}, in_src).exit_code, 0);
    const std::string outside = dir + "/outside.txt", protocol = temp + "/7zprot.txt";
    // What stands under the protocol's name stays as it is; a FIFO without a
    // reader or a folder there does not hold the unpacking either.
    const struct {
        const char* what;
        std::filesystem::file_type kind;
    } cases[] = {{"a link to a file elsewhere", std::filesystem::file_type::symlink},
                 {"a second name of a file elsewhere", std::filesystem::file_type::regular},
                 {"a FIFO", std::filesystem::file_type::fifo},
                 {"a folder", std::filesystem::file_type::directory}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(outside, "bleibt");
        std::filesystem::remove_all(protocol);
        if (c.kind == std::filesystem::file_type::symlink)
            std::filesystem::create_symlink(outside, protocol);
        else if (c.kind == std::filesystem::file_type::regular)
            std::filesystem::create_hard_link(outside, protocol);
        else if (c.kind == std::filesystem::file_type::fifo)
            ASSERT_EQ(::mkfifo(protocol.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(protocol);
        const std::string out = dir + "/out";
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        EXPECT_EQ(Kov_Unpack_7za((dir + "/comp.7z").c_str(), "AAAA.EX2", out.c_str()), 0);
        EXPECT_EQ(read_file(out + "/AAAA.EX2"), "EX2");
        EXPECT_EQ(read_file(outside), "bleibt");
        EXPECT_EQ(std::filesystem::symlink_status(protocol).type(), c.kind);
    }
    std::filesystem::remove_all(protocol);
}

TEST_F(KovTools, UnpacksAMemberOfARealArchive)
{
    if (!have_7za()) GTEST_SKIP() << "7za is not installed";
    const std::string bytes = std::string("EX2 \xAE"
                                          "Binder\xAF\n\x01\x02\xFF",
                                          15);
    const std::string src = dir + "/src";
    std::error_code ec;
    std::filesystem::create_directories(src, ec);
    std::filesystem::create_directories(dir + "/out dir", ec);
    ASSERT_FALSE(ec);
    write_file(src + "/AAAA.EX2", bytes);
    write_file(src + "/OTHER.TXT", "other");
    kovtest::ToolOptions in_src;
    in_src.folder = src;
    ASSERT_EQ(kovtest::Run_Tool({"7za", "a", "-bd", "../comp.7z", "AAAA.EX2", "OTHER.TXT"}, in_src).exit_code, 0);

    setMouseCursor(2);
    Kov_Script_Clear_Log();
    const std::string out = dir + "/out dir"; // a blank in the name needs no quoting
    EXPECT_EQ(Kov_Unpack_7za((dir + "/comp.7z").c_str(), "AAAA.EX2", out.c_str()), 0);
    EXPECT_EQ(read_file(out + "/AAAA.EX2"), bytes);
    EXPECT_FALSE(exists(out + "/OTHER.TXT"));
    EXPECT_NE(read_file(temp + "/7zprot.txt").find("Everything is Ok"), std::string::npos);
    EXPECT_EQ(currentMouseCursor(), 2);
    EXPECT_NE(log().find("setMouseCursor 6\nsetMouseCursor 2\n"), std::string::npos) << log();

    // Host path with backslashes; -y replaces the file extracted before.
    write_file(out + "/AAAA.EX2", "old");
    EXPECT_EQ(Kov_Unpack_7za((dir + "\\comp.7z").c_str(), "AAAA.EX2", (dir + "\\out dir").c_str()), 0);
    EXPECT_EQ(read_file(out + "/AAAA.EX2"), bytes);

    // A member that is not in the archive, and a damaged archive, fail.
    EXPECT_EQ(Kov_Unpack_7za((dir + "/comp.7z").c_str(), "NOPE.EX2", out.c_str()), 5);
    EXPECT_FALSE(exists(out + "/NOPE.EX2"));
    write_file(dir + "/bad.7z", "7z? no");
    EXPECT_EQ(Kov_Unpack_7za((dir + "/bad.7z").c_str(), "AAAA.EX2", temp.c_str()), 5);
    EXPECT_FALSE(exists(temp + "/AAAA.EX2"));
}

// ---- component selection ------------------------------------------------------------

TEST_F(KovTools, SelectComponentReadsTheAnswerOfTheStandInTool)
{
    Tool_Link(exec, "Bauwahl", "Bauwahl");
    write_file(dir + "/answer1", "12 34 " + g("Dachbinder") + g("t2") + "\n" + g("t3") + " " +
                                     g("C:\\Projekte\\Pos 12") + g("t5") + g("t6") + " 1 " +
                                     g("C:\\Projekte\\Pos12.7z") + "\n");
    env.set("KOV_BAUWAHL_ANSWER", dir + "/answer1");
    Kov_Tools_Set_Sleep(&Tool_Real_Sleep);
    KovComponentSelection* c = Kov_Select_Component(3);
    // The wait ends with the tool, before its 600 polls would run out.
    EXPECT_LT(Tool_Virtual_Sleeps(), 600);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(read_file(dir + "/args.txt"), "3\n");
    EXPECT_EQ(c->a, 12);
    EXPECT_EQ(c->b, 34);
    EXPECT_STREQ(c->name, "Dachbinder");
    EXPECT_STREQ(c->text2, "t2");
    EXPECT_STREQ(c->text3, "t3");
    EXPECT_STREQ(c->path, "C:\\Projekte\\Pos 12");
    EXPECT_STREQ(c->text5, "t5");
    EXPECT_STREQ(c->text6, "t6");
    EXPECT_EQ(c->packed, 1);
    EXPECT_STREQ(c->archive, "C:\\Projekte\\Pos12.7z");
    EXPECT_FALSE(exists(temp + "/Bauwahl.tmp"));
    EXPECT_NE(log().find("pxText 384 374 " + std::string(cp850("Bitte wählen Sie ein Bauteil aus"))),
              std::string::npos);

    // A second answer without its sixth text keeps the sixth of the first;
    // packed and archive start again.
    write_file(dir + "/answer2", "1 2 " + g("Pfette") + g("") + g("") + g("/p/Pos13") + g("") + " 0\n");
    env.set("KOV_BAUWAHL_ANSWER", dir + "/answer2");
    c = Kov_Select_Component(3);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->name, "Pfette");
    EXPECT_STREQ(c->text2, "");
    EXPECT_STREQ(c->text6, "t6");
    EXPECT_EQ(c->packed, 0);
    EXPECT_STREQ(c->archive, "");

    // Overlong texts are cut to their fields and the fields after them still read.
    write_file(dir + "/answer3", "1 2 " + g(std::string(60, 'n')) + g("") + g("") + g(std::string(300, 'p')) + g("") +
                                     g("x") + " 1 " + g(std::string(280, 'a')) + "\n");
    env.set("KOV_BAUWAHL_ANSWER", dir + "/answer3");
    c = Kov_Select_Component(3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::string(c->name), std::string(39, 'n'));
    EXPECT_EQ(std::string(c->path), std::string(259, 'p'));
    EXPECT_STREQ(c->text6, "x");
    EXPECT_EQ(c->packed, 1);
    EXPECT_EQ(std::string(c->archive), std::string(259, 'a'));
}

// A NUL byte in a text of the answer is damage: a path that starts with one
// would be taken as empty and the exchange file would be ".EX2", one inside
// it would cut the path short. The answer is refused whole and the record
// stays as it was; the same answer without the NUL byte names the component.
TEST(ComponentAnswer, ANulByteInAnyTextRefusesTheAnswer)
{
    auto answer = [](const std::string& name, const std::string& t2, const std::string& path,
                     const std::string& archive) {
        return "1 2 " + g(name) + g(t2) + g("") + g(path) + g("") + g("") + " 1 " + g(archive) + "\n";
    };
    const std::string nul(1, '\0');
    const struct {
        const char* what;
        std::string bytes;
        int read;
    } cases[] = {
        {"sound", answer("Pfette", "t2", "/p/Pos2", "/p/Pos2.7z"), 1},
        {"NUL-led path", answer("Pfette", "t2", nul + "/p/Pos2", "/p/Pos2.7z"), 0},
        {"NUL inside the path", answer("Pfette", "t2", "/p/Pos" + nul + "2", "/p/Pos2.7z"), 0},
        {"NUL-led name", answer(nul + "Pfette", "t2", "/p/Pos2", "/p/Pos2.7z"), 0},
        {"NUL in a text", answer("Pfette", "t" + nul, "/p/Pos2", "/p/Pos2.7z"), 0},
        {"NUL-led archive", answer("Pfette", "t2", "/p/Pos2", nul + "/p/Pos2.7z"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_answer(c.bytes, c.read);
    }
}

TEST_F(KovTools, AnswersWithoutNameOrPathOrCancelledAreNoSelection)
{
    Tool_Link(exec, "Bauwahl", "Bauwahl");
    write_file(dir + "/good", "1 2 " + g("Binder") + g("") + g("") + g("/p/Pos1") + g("") + g("") + " 0\n");
    env.set("KOV_BAUWAHL_ANSWER", dir + "/good");
    ASSERT_NE(Kov_Select_Component(3), nullptr);

    const std::string answers[] = {
        "1 2 " + g("") + g("") + g("") + g("/p/Pos2") + g("") + g("") + " 0\n",       // empty name
        "1 2 " + g("Pfette") + g("") + g("") + g("") + g("") + g("") + " 0\n",        // empty path
        "1 2 " + g("Pfette") + g("") + g("") + "\n",                                  // no path at all
        "1 2 " + g("Pfette") + g("") + g("") + g("/p/Pos2") + g("") + g("") + " 1\n", // packed, no archive
        "1 2 " + g("Pfette") + g("") + g("") + g(std::string("\0/p/Pos2", 8)) + g("") + g("") + " 0\n", // NUL-led path
    };
    for (const std::string& a : answers) {
        SCOPED_TRACE(a);
        write_file(dir + "/answer", a);
        env.set("KOV_BAUWAHL_ANSWER", dir + "/answer");
        EXPECT_EQ(Kov_Select_Component(3), nullptr);
        EXPECT_FALSE(exists(temp + "/Bauwahl.tmp"));
    }
    // Cancelled: no answer file; an old one is not taken for an answer.
    env.unset("KOV_BAUWAHL_ANSWER");
    write_file(temp + "/Bauwahl.tmp", "1 2 " + g("Alt") + g("") + g("") + g("/p/Alt") + g("") + g("") + " 0\n");
    EXPECT_EQ(Kov_Select_Component(3), nullptr);

    // The refused answers did not touch the record of the last good one.
    env.set("KOV_BAUWAHL_ANSWER", dir + "/answer");
    write_file(dir + "/answer", "5 6\n");
    EXPECT_EQ(Kov_Select_Component(3), nullptr);
    write_file(dir + "/answer", "5 6 " + g("Neu") + "\n" + g("") + g("") + g("/p/Neu") + "\n");
    KovComponentSelection* c = Kov_Select_Component(3);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->name, "Neu");
    EXPECT_EQ(c->a, 5);
}

TEST_F(KovTools, SelectComponentRefusesWhileTheToolIsOpen)
{
    Tool_Link(exec, "Bauwahl", "Bauwahl");
    ASSERT_TRUE(KOVRegisterWindow("KOV - Bauteilauswahl"));
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Select_Component(3), nullptr);
    EXPECT_EQ(log(), std::string("FindKOVWindow KOV - Bauteilauswahl -> 1\nInit_Message\n"
                                 "Fill_Message Das KOV-Werkzeug zur Auswahl von Bauteilen\nFill_Message ") +
                         cp850("ist bereits aktiv. Bitte schließen Sie") +
                         "\nFill_Message das Fenster und versuchen es erneut.\nDraw_Message -> 0\n");
    env.unset("EXEC");
    KOVUnregisterWindow("KOV - Bauteilauswahl");
    EXPECT_EQ(Kov_Select_Component(3), nullptr);
}

// ---- the wait box -------------------------------------------------------------------------

namespace {
// The screen and the mouse cursor at the wait's first poll.
QImage g_at_first_poll;
int g_cursor_at_first_poll = -1;
void photograph_first_poll(int ms)
{
    if (Tool_Virtual_Sleeps() == 0) {
        g_at_first_poll = Kov_Screen_Image();
        g_cursor_at_first_poll = currentMouseCursor();
    }
    Tool_Virtual_Sleep(ms);
}
int rgb(const QImage& image, int x, int y) { return int(image.pixel(x, y) & 0xFFFFFFu); }
} // namespace

// A tool whose window never appears: the wait box stands in the middle of the
// screen while it polls 30 times, 100 ms apart on its own clock, and then the
// screen and the cursor are as they were.
TEST_F(KovTools, WaitGivesUpAfterThirtyPollsOnItsClock)
{
    Kov_Ui_Reset();
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    const int red = Nearest_RGB_Color(200, 30, 30);
    // Something on the screen under the box and beside it.
    pxFgc(red);
    pxRect(0, cy - 60, NPIXEL_X - 1, cy + 60);
    setMouseCursor(0);
    const QImage before = Kov_Screen_Image();
    g_at_first_poll = QImage();
    g_cursor_at_first_poll = -1;
    Kov_Tools_Set_Sleep(&photograph_first_poll);
    Kov_Script_Clear_Log();
    {
        // Every pause of the wait is one on its own clock: none passes real time.
        kovtest::PacedClock real_pauses;
        EXPECT_EQ(Kov_Wait_For_Tool("KOV - Nie", 9, "Text", 4, 110), 0);
        EXPECT_EQ(real_pauses.pauses(), 0);
    }
    EXPECT_EQ(Tool_Virtual_Sleeps(), 30);
    EXPECT_EQ(Tool_Virtual_Ms(), 3000);

    // During the wait: the busy cursor, and the box of 260 by 60 pixels
    // around the middle, white with a black frame; beside it the screen shows.
    ASSERT_FALSE(g_at_first_poll.isNull());
    const QImage& during = g_at_first_poll;
    EXPECT_EQ(g_cursor_at_first_poll, 6);
    for (int x : {cx - 130, cx + 130}) EXPECT_EQ(rgb(during, x, cy), 0x000000) << x;
    for (int y : {cy - 30, cy + 30}) EXPECT_EQ(rgb(during, cx, y), 0x000000) << y;
    EXPECT_EQ(rgb(during, cx + 120, cy - 20), 0xFFFFFF);
    EXPECT_EQ(rgb(during, cx - 131, cy), red);
    EXPECT_EQ(rgb(during, cx + 131, cy), red);
    EXPECT_EQ(rgb(during, cx, cy - 31), red);
    // The text in black on the rows above the squares.
    int ink = 0;
    for (int y = cy - 22; y < cy - 2; ++y)
        for (int x = cx - 129; x < cx + 129; ++x)
            if (rgb(during, x, y) == 0x000000) ++ink;
    EXPECT_GT(ink, 10);
    // The ten squares of 15 pixels, 23 apart, outlined in blue and none lit:
    // no window was seen that they could count the time for.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const int x = cx - 110 + 23 * k;
        EXPECT_EQ(rgb(during, x, cy), 0x0080FF);
        EXPECT_EQ(rgb(during, x + 14, cy + 14), 0x0080FF);
        EXPECT_EQ(rgb(during, x + 7, cy + 7), 0xFFFFFF);
    }

    // Afterwards the box is gone and the cursor is the arrow again.
    EXPECT_TRUE(Kov_Screen_Image() == before);
    EXPECT_EQ(currentMouseCursor(), 0);
    const std::string l = log();
    // The silence is not taken for a cancelled choice: the tool is named.
    EXPECT_NE(l.find("Das KOV-Werkzeug \"KOV - Nie\""), std::string::npos) << l;
    EXPECT_NE(l.find("hat kein Fenster ge"), std::string::npos) << l;
    g_at_first_poll = QImage();
}

// A quick tool may open and close its window between two polls: one that
// left its answer file has answered, and nothing is said. One without an
// answer is named, its title (Windows code page, as the host knows the
// window) shown once converted into the message's code page 850: "ö" 0xF6
// becomes 0x94 and "ß" 0xDF becomes 0xE1, not the box-drawing signs those
// bytes are in code page 850.
TEST_F(KovTools, ToolThatLeftItsAnswerUnseenIsNoFailure)
{
    // Polls a millisecond apart: the tool's process has time to end.
    Kov_Tools_Set_Sleep([](int ms) {
        Tool_Virtual_Sleep(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const char* title = cp1252("KOV - Schnittgrößenauswahl");
    const std::string named = std::string("Fill_Message Das KOV-Werkzeug \"KOV - Schnittgr\x94\xE1"
                                          "enauswahl\"\n");
    const std::string answer = temp + "/Krawahl.res";
    const std::string host_answer = temp + "\\Krawahl.res";
    const char* const argv[] = {"/bin/true", nullptr};
    const struct {
        const char* what;
        bool process; // a tool process that ends at once, else none known
        bool answered;
    } cases[] = {
        {"ended with an answer", true, true},
        {"ended without one", true, false},
        {"no process, an answer", false, true},
        {"no process, no answer", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(answer.c_str());
        if (c.answered) write_file(answer, "RESULTS\n");
        const int pid = c.process ? KOVSpawnv(2, "/bin/true", argv) : 0;
        if (c.process) {
            ASSERT_GT(pid, 0);
        }
        Kov_Script_Clear_Log();
        EXPECT_EQ(Kov_Wait_For_Tool(title, 26, "Text", 4, 110, pid, host_answer.c_str()), c.answered ? 1 : 0);
        const std::string l = log();
        EXPECT_EQ(l.find("Das KOV-Werkzeug") != std::string::npos, !c.answered) << l;
        if (!c.answered) {
            EXPECT_NE(l.find(named), std::string::npos) << l;
            EXPECT_NE(l.find(c.process ? "wurde beendet, ohne ein Fenster zu " : "hat kein Fenster ge"),
                      std::string::npos)
                << l;
        }
        // the answer stays for its reader
        EXPECT_EQ(exists(answer), c.answered);
    }
    // Without an answer file named, the silence is named as before.
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Wait_For_Tool(title, 26, "Text", 4, 110), 0);
    EXPECT_NE(log().find(named), std::string::npos) << log();
}

namespace {
int g_slow_pid = 0;
int g_slow_polls = 0;
// The window of a slow tool appears at the 45th poll; or its process ends
// there without one.
void slow_tool_sleep(int ms, bool opens)
{
    Tool_Virtual_Sleep(ms);
    if (ms == 120) KOVUnregisterWindow("KOV - Spaet"); // seen: the user closes it
    if (ms == 100 && ++g_slow_polls == 45) {
        if (opens) {
            KOVRegisterWindow("KOV - Spaet");
        } else {
            kill(g_slow_pid, SIGKILL);
            for (int i = 0; i < 500 && !CheckKOVProcess(g_slow_pid); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}
void slow_opens(int ms) { slow_tool_sleep(ms, true); }
void slow_dies(int ms) { slow_tool_sleep(ms, false); }
} // namespace

// On a loaded machine a tool may take longer than the 30 polls to open its
// window: while its process runs the wait goes on, and it ends when the
// process ends without a window.
TEST_F(KovTools, WaitGoesOnWhileTheToolIsStillStarting)
{
    const char* const argv[] = {"/bin/sleep", "60", nullptr};
    struct Case {
        void (*sleep)(int);
        int seen;
    } cases[] = {{&slow_opens, 1}, {&slow_dies, 0}};
    for (const Case& c : cases) {
        g_slow_pid = KOVSpawnv(2, "/bin/sleep", argv);
        ASSERT_GT(g_slow_pid, 0);
        g_slow_polls = 0;
        Kov_Tools_Set_Sleep(c.sleep);
        Kov_Script_Clear_Log();
        const int seen = Kov_Wait_For_Tool("KOV - Spaet", 11, "Text", 4, 110, g_slow_pid);
        EXPECT_EQ(seen, c.seen);
        // A tool that ended without a window says so; one that opened it does not.
        EXPECT_EQ(log().find("wurde beendet, ohne ein Fenster") != std::string::npos, c.seen == 0) << log();
        EXPECT_EQ(g_slow_polls, 45);
        KOVUnregisterWindow("KOV - Spaet");
        kill(g_slow_pid, SIGKILL);
    }
}

namespace {
int g_polls_left = 0;
void close_window_later(int ms)
{
    Tool_Virtual_Sleep(ms);
    if (ms == 120 && --g_polls_left == 0) KOVUnregisterWindow("KOV - Test");
}
} // namespace

TEST_F(KovTools, WaitLightsOneSquareAfterTheOtherWhileTheWindowExists)
{
    ASSERT_TRUE(KOVRegisterWindow("KOV - Test"));
    g_polls_left = 11;
    Kov_Tools_Set_Sleep(&close_window_later);
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Wait_For_Tool("KOV - Test", 10, "Text", 4, 110), 1);
    EXPECT_EQ(Tool_Virtual_Sleeps(), 11);
    EXPECT_EQ(Tool_Virtual_Ms(), 11 * 120);
    const std::string l = log();
    // First step: square 0 back to white, square 1 lit; the tenth step wraps.
    EXPECT_NE(l.find("pxFgc 16777215\npxRect 402 384 416 398\npxFgc 33023\npxLine 402 384 416 384\npxLine 416 384 416 "
                     "398\npxLine 416 398 402 398\npxLine 402 398 402 384\n"
                     "pxFgc 33023\npxRect 425 384 439 398\npxFgc 0\npxLine 425 384 439 384\npxLine 439 384 439 "
                     "398\npxLine 439 398 425 398\npxLine 425 398 425 384\npxFlsh\n"),
              std::string::npos)
        << l;
    EXPECT_NE(l.find("pxRect 609 384 623 398\npxFgc 33023\npxLine 609 384 623 384\npxLine 623 384 623 398\npxLine 623 "
                     "398 609 398\npxLine 609 398 609 384\n"
                     "pxFgc 33023\npxRect 402 384 416 398\n"),
              std::string::npos)
        << l;
}

namespace {
int g_frame_pixel = -1, g_inside_pixel = -1, g_lit_pixel = -1;
void look_at_the_box(int ms)
{
    Tool_Virtual_Sleep(ms);
    if (ms != 120) return;
    g_frame_pixel = Kov_Ui_Pixel(NPIXEL_X / 2 - 130, NPIXEL_Y / 2 - 30);
    g_inside_pixel = Kov_Ui_Pixel(NPIXEL_X / 2 + 120, NPIXEL_Y / 2 - 20);
    g_lit_pixel = Kov_Ui_Pixel(NPIXEL_X / 2 - 110 + 23 + 7, NPIXEL_Y / 2 + 7); // square 1, lit first
    KOVUnregisterWindow("KOV - Test");
}
} // namespace

TEST_F(KovTools, WaitBoxIsDrawnOnTheScreenAndTakenAwayAfter)
{
    Kov_Ui_Reset();
    const int before = Kov_Ui_Pixel(NPIXEL_X / 2, NPIXEL_Y / 2);
    ASSERT_TRUE(KOVRegisterWindow("KOV - Test"));
    Kov_Tools_Set_Sleep(&look_at_the_box);
    EXPECT_EQ(Kov_Wait_For_Tool("KOV - Test", 10, "Text", 4, 110), 1);
    EXPECT_EQ(g_frame_pixel, 0x000000);
    EXPECT_EQ(g_inside_pixel, 0xFFFFFF);
    EXPECT_EQ(g_lit_pixel, 0x0080FF);
    EXPECT_EQ(Kov_Ui_Pixel(NPIXEL_X / 2, NPIXEL_Y / 2), before);
    EXPECT_EQ(Kov_Ui_Pixel(NPIXEL_X / 2 - 130, NPIXEL_Y / 2 - 30), before);
}

namespace {
QImage g_during;
void photograph_and_close(int ms)
{
    Tool_Virtual_Sleep(ms);
    if (ms != 120) return;
    g_during = Kov_Screen_Image();
    KOVUnregisterWindow("KOV - Test");
}
} // namespace

// The texts of the host's tools in their wait box: every letter stands inside
// the box, and when the box is taken away the screen is as it was, without a
// letter left beside it.
TEST_F(KovTools, WaitBoxTextFitsItsBoxAndLeavesNothingBehind)
{
    struct Case {
        const char* utf8;
        int dx;
    } const cases[] = {
        {"Text", 110},
        {"Bitte wählen Sie Schnittgrößen aus", 110},
        {"Bitte wählen Sie ein Bauteil aus", 110},
        {"Warte auf Ende des Planerstellungsmoduls", 130},
    };
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        Kov_Ui_Reset();
        // A screen with something on it that the box covers and must give back.
        pxFgc(Nearest_RGB_Color(200, 30, 30));
        pxRect(0, cy - 60, NPIXEL_X - 1, cy + 60);
        const QImage before = Kov_Screen_Image();
        ASSERT_TRUE(KOVRegisterWindow("KOV - Test"));
        Kov_Tools_Set_Sleep(&photograph_and_close);
        const std::string text = cp850(c.utf8);
        EXPECT_EQ(Kov_Wait_For_Tool("KOV - Test", 10, text.c_str(), int(text.size()), c.dx), 1);
        EXPECT_TRUE(Kov_Screen_Image() == before);
        ASSERT_FALSE(g_during.isNull());
        // The box: its black frame on the row of the text's top; the text's
        // black pixels all lie between the frame's sides.
        int left = -1, right = -1;
        for (int x = 0; x < NPIXEL_X; ++x)
            if ((g_during.pixel(x, cy - 30) & 0xFFFFFFu) == 0) {
                if (left < 0) left = x;
                right = x;
            }
        ASSERT_GE(left, 0);
        EXPECT_LT(left, cx - 129);
        EXPECT_GT(right, cx + 129);
        int ink = 0;
        for (int y = cy - 22; y < cy - 2; ++y)
            for (int x = 0; x < NPIXEL_X; ++x)
                if ((g_during.pixel(x, y) & 0xFFFFFFu) == 0 && x != left && x != right) {
                    ++ink;
                    EXPECT_TRUE(x > left && x < right) << x << "," << y;
                }
        EXPECT_GT(ink, 10);
        g_during = QImage();
    }
}

// A tool that has not opened its window yet: Escape stops the wait at once,
// without the message that the tool opened no window.
TEST_F(KovTools, EscapeStopsWaitingForAToolWithoutItsWindow)
{
    const char* const argv[] = {"/bin/sleep", "60", nullptr};
    const int pid = KOVSpawnv(2, "/bin/sleep", argv);
    ASSERT_GT(pid, 0);
    Kov_Tools_Set_Sleep(&Tool_Virtual_Sleep);
    Kov_Ui_Push_Key('x');
    Kov_Ui_Push_Key(27);
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Wait_For_Tool("KOV - Nie", 9, "Text", 4, 110, pid), 0);
    EXPECT_EQ(Tool_Virtual_Sleeps(), 0);
    EXPECT_NE(log().find("pxBTxt 512 407 512 407 Esc: nicht weiter warten 210\n"), std::string::npos) << log();
    EXPECT_EQ(log().find("Fenster ge"), std::string::npos) << log();
    EXPECT_NE(log().find("Restore_Screen_Rectangle ok\n"), std::string::npos) << log();
    EXPECT_EQ(hitkey(), -1);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST_F(KovTools, EditPlanStartsTheToolAndWaits)
{
    Kov_Tools_Set_Sleep(&Tool_Virtual_Sleep);
    EXPECT_EQ(Kov_Edit_Plan_File("plan.dxf"), 0); // not installed
    Tool_Link(exec, "kov_spawn_probe", "Planschau");
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Edit_Plan("exit", "0"), 1);
    EXPECT_NE(log().find("KOVSpawnv 2 " + exec + "\\Planschau.exe exit 0\n"), std::string::npos) << log();
    // The text is wider than the box of 260 pixels: the box widens around it.
    EXPECT_NE(log().find("pxText 352 374 Warte auf Ende des Planerstellungsmoduls\n"
                         "pxText 353 374 Warte auf Ende des Planerstellungsmoduls\n"),
              std::string::npos)
        << log();
    // The plan tool chooses nothing: its message says what was not done.
    EXPECT_NE(log().find("Fill_Message Der Plan wurde nicht bearbeitet.\n"), std::string::npos) << log();
    EXPECT_EQ(log().find("Auswahl"), std::string::npos) << log();
    ASSERT_TRUE(KOVRegisterWindow("KOV - Planbearbeitung"));
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Edit_Plan_File("plan.dxf"), 0);
    EXPECT_NE(log().find("Fill_Message Das KOV-Werkzeug zur Planbearbeitung\n"), std::string::npos);
    EXPECT_EQ(log().find("KOVSpawnv"), std::string::npos);
    KOVUnregisterWindow("KOV - Planbearbeitung");
    env.unset("EXEC");
    EXPECT_EQ(Kov_Edit_Plan_File("plan.dxf"), 0);
}

TEST_F(KovTools, PhotoViewerIsStartedOnceAndThenBroughtToTheFront)
{
    env.unset("EXEC");
    EXPECT_EQ(Kov_Show_Photos("bilder"), 0);
    EXPECT_NE(log().find("Set_Message_Title Installationsfehler\nFill_Message Das EXEC-Verzeichnis\n"
                         "Fill_Message ist nicht ermittelbar!\n"),
              std::string::npos)
        << log();
    env.set("EXEC", exec);
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Show_Photos("bilder"), 0);
    EXPECT_NE(log().find("Set_Message_Title Installationsproblem\nFill_Message Das KOV-Werkzeug\n"
                         "Fill_Message - BILDSCHAU -\nFill_Message ist nicht installiert!\n"),
              std::string::npos)
        << log();

    ASSERT_EQ(::symlink("/bin/sleep", (exec + "/BILDSCHAU").c_str()), 0);
    Kov_Script_Clear_Log();
    EXPECT_EQ(Kov_Show_Photos("0.4"), 1);
    EXPECT_EQ(Kov_Show_Photos("0.4"), 1);
    const std::string l = log();
    EXPECT_NE(l.find("KOVSpawnv 2 " + exec + "\\BILDSCHAU.EXE 0.4\n"), std::string::npos) << l;
    EXPECT_EQ(l.find("KOVSpawnv", l.find("KOVSpawnv") + 1), std::string::npos) << l;
    EXPECT_NE(l.find("ShowKOVProcessWindow "), std::string::npos) << l;
    EXPECT_NE(l.find(" 4\n", l.find("ShowKOVProcessWindow ")), std::string::npos) << l;
}

// ---- texts -------------------------------------------------------------------------------

TEST(KovToolTexts, FileNames)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    const struct {
        const char* name;
        int ok;
    } cases[] = {{".", 0},     {"..", 0},  {"a|b", 0}, {"a\\b", 0}, {"a/b", 0}, {"c:", 0}, {"*", 0},     {"a?", 0},
                 {"\"a\"", 0}, {"<a>", 0}, {"a.b", 1}, {"", 1},     {"...", 1}, {".a", 1}, {"Pos 12", 1}};
    for (const auto& c : cases) EXPECT_EQ(Kov_Check_File_Name(c.name, 0), c.ok) << c.name;
    EXPECT_STREQ(Kov_Script_Log_Text(), "");
    EXPECT_EQ(Kov_Check_File_Name("..", 1), 0);
    EXPECT_EQ(Kov_Check_File_Name("a|b", 1), 0);
    EXPECT_EQ(std::string(Kov_Script_Log_Text()),
              std::string("Init_Message\nFill_Message ") + cp850("Eine Datei darf weder '.' noch '..' heißen!") +
                  "\nDraw_Message -> 0\nInit_Message\nFill_Message " +
                  cp850("Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!") + "\nDraw_Message -> 0\n");
}

TEST(KovToolTexts, TextWidthSelectsAndGivesBackTheFont)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    EXPECT_EQ(Text_Width_In_Font("abc", 266243), 18); // small font: 6 pixels a character
    EXPECT_EQ(Text_Width_In_Font("abc", 4096), 24);
    EXPECT_EQ(Text_Width_In_Font(nullptr, 7), 0);
    EXPECT_STREQ(Kov_Script_Log_Text(),
                 "Pop_RFont 266243\nPush_RFont\nPop_RFont 4096\nPush_RFont\nPop_RFont 7\nPush_RFont\n");
}

// ---- spinner ---------------------------------------------------------------------------

TEST(KovSpinner, RunsOnItsThreadUntilStoppedAndJoined)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    EXPECT_GT(Kov_Start_Spinner(-1, 10), 0);
    EXPECT_EQ(Kov_Spinner_Running(), 1);
    EXPECT_EQ(Kov_Start_Spinner(5, 5), -1); // only one spinner
    // At least two frames, however long a busy machine takes for one.
    {
        const kovtest::Watchdog watchdog("the spinner's second frame");
        while (std::string(Kov_Script_Log_Text()).find("Anima2.bmp 86 1") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kov_Stop_Spinner();
    EXPECT_EQ(Kov_Spinner_Running(), 0);
    const std::string l = Kov_Script_Log_Text();
    EXPECT_EQ(l.find("Save_Screen_Rectangle 471 343 554 426\npxBuff -1\nRestore_Screen_Rectangle ok\n"
                     "Save_Screen_Rectangle 471 343 554 426\n"
                     "pxDrawPartialTransparentDIB Anima2.bmp 1 1 84 84 471 343 554 426 0 0 255 255 0\n"
                     "pxBuff 0\npxFlsh\n"),
              0u)
        << l;
    EXPECT_NE(l.find("pxDrawPartialTransparentDIB Anima2.bmp 86 1 84 84 471 343"), std::string::npos) << l;
    // After the stop nothing more is drawn.
    const size_t end = l.size();
    EXPECT_EQ(l.rfind("Restore_Screen_Rectangle ok\npxFlsh\n"),
              end - std::strlen("Restore_Screen_Rectangle ok\npxFlsh\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).size(), end);
    Kov_Stop_Spinner(); // nothing to stop

    EXPECT_GT(Kov_Start_Spinner(100, 200), 0);
    Kov_Stop_Spinner();
    EXPECT_NE(std::string(Kov_Script_Log_Text()).find("Save_Screen_Rectangle 100 200 183 283"), std::string::npos);

    // The stop wakes the spinner in its frame: with frames of a minute, the
    // frame it waits in when stopped never runs out.
    Kov_Script_Reset();
    const int frame_before = Kov_Spinner_Set_Frame_Ms(60000);
    const int waited_out = Kov_Spinner_Frames_Waited_Out_After_Stop();
    EXPECT_GT(Kov_Start_Spinner(-1, 10), 0);
    for (int i = 0; i < 3000 && std::string(Kov_Script_Log_Text()).find("pxFlsh") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Kov_Stop_Spinner();
    EXPECT_EQ(Kov_Spinner_Frames_Waited_Out_After_Stop(), waited_out); // woken, not waited out
    Kov_Spinner_Set_Frame_Ms(frame_before);
}

// The caller's thread goes on drawing while the spinner turns (the wait box
// rewrites its status line): neither sees the other's drawing state. The
// caller's viewport lies away from the spinner, which draws its frames all the
// same; the caller's colour, viewport and buffer state stay as it set them.
TEST(KovSpinner, DrawsWithAStateOfItsOwnBesideTheCallersDrawing)
{
    kovtest::ScopedEnv env;
    env.set("DATA", KOV_SOURCE_DIR "/data");
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    Kov_Ui_Reset();
    pxFgc(0xFFFFFF);
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(0x123456);
    pxView(0, 0, 10, 10);
    pxBuff(7);
    ASSERT_GT(Kov_Start_Spinner(100, 200), 0);
    auto spinner_drew = [] {
        for (int y = 200; y <= 283; ++y)
            for (int x = 100; x <= 183; ++x)
                if (Kov_Ui_Pixel(x, y) != 0xFFFFFF) return true;
        return false;
    };
    bool drew = false;
    int changed = 0;
    // However slow the machine, the spinner's thread draws a frame in the end.
    const kovtest::Watchdog watchdog("the spinner's first frame");
    while (!drew) {
        for (int i = 0; i < 200; ++i) {
            pxFgc(0x123456);
            pxView(0, 0, 10, 10);
            if (pxBuff(7) != 7 || pxQFgc() != 0x123456) ++changed;
            int v[4] = {-1, -1, -1, -1};
            pxQVwp(&v[0], &v[1], &v[2], &v[3]);
            if (v[0] != 0 || v[1] != 0 || v[2] != 10 || v[3] != 10) ++changed;
        }
        drew = spinner_drew();
    }
    Kov_Stop_Spinner();
    EXPECT_TRUE(drew);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(pxQFgc(), 0x123456);
    EXPECT_EQ(pxBuff(0), 7);
    // The spinner put back what it covered.
    EXPECT_FALSE(spinner_drew());
    Kov_Set_Ui_Mode(-1);
}

// A number of the answer that the C library read as another value ("0x10" as
// 0, "12abc" as 12, "1e999" as 1) refuses the answer: a packed component
// taken for unpacked, or the numbers of another one, would open the wrong
// thing. "08" is 8.
TEST(ComponentAnswer, ANumberTheCLibraryMisreadRefusesTheAnswer)
{
    const struct {
        const char* text;
        int read;
    } cases[] = {{"0x10", 0}, {"0x1.8p0", 0}, {"inf", 0}, {"nan", 0}, {"1e999", 0}, {"12abc", 0}, {"08", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string t = c.text;
        const std::string texts = g("Pfette") + g("") + g("") + g("/p/Pos2") + g("") + g("");
        for (const std::string& bytes : {"1 " + t + " " + texts + " 0\n", t + " 2 " + texts + " 0\n",
                                         "1 2 " + texts + " " + t + " " + g("/a.7z")}) {
            SCOPED_TRACE(bytes);
            expect_answer(bytes, c.read);
        }
    }
}
