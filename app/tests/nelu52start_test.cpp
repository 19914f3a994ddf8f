// Start-up: command line, file names, title, installation check, the choice
// of Qt's platform and of the GL integration (the program run as the host
// starts it is tested with the window library, app/gui/tests/program_test.cpp).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/nelu52start.h"
#include "app_fixture.h"
#include "output/iolilist.h"
#include "platform/kovhost.h"
#include "test_support/notregular.h"

namespace {

using kovtest::write_file;

TEST(StartUp, FourArgumentsAreNeeded)
{
    const char* four[] = {"nelu52", "ABC", "0", "7", "1", nullptr};
    const char* three[] = {"nelu52", "ABC", "0", "7", nullptr};
    EXPECT_EQ(Nelu52_Check_Args(5, const_cast<char**>(four)), 1);
    EXPECT_EQ(Nelu52_Check_Args(4, const_cast<char**>(three)), 0);
    EXPECT_EQ(Nelu52_Check_Args(1, const_cast<char**>(four)), 0);
    // The identifier takes at most 15 characters.
    const char* id15[] = {"nelu52", "ABCDEFGHIJKLMNO", "0", "7", "1", nullptr};
    const char* id16[] = {"nelu52", "ABCDEFGHIJKLMNOP", "0", "7", "1", nullptr};
    EXPECT_EQ(Nelu52_Check_Args(5, const_cast<char**>(id15)), 1);
    EXPECT_EQ(Nelu52_Check_Args(5, const_cast<char**>(id16)), 0);
}

TEST(StartUp, ThePositionFileOfTheIdentifierIsRead)
{
    apptest::Workdir work;
    // Named by the identifier's first four characters, in the working directory.
    ASSERT_TRUE(write_file(work.file("BT12"), "Pos-Datei\n4711\nSparren\n"));
    Nelu52_Set_Position("BT12-Sparren", "1");
    EXPECT_STREQ(Oli_Position_Number(), "4711");
    EXPECT_STREQ(Oli_Position_Title(), "Sparren");
    // A position without one: number and title empty, the names formed.
    ASSERT_EQ(Nelu52_Set_Position("ABC", "7"), 1);
    EXPECT_STREQ(Oli_Position_Number(), "");
    EXPECT_STREQ(Oli_Position_Title(), "");
    EXPECT_STREQ(nelu52_inp_name, "ABC_07.inp");
}

TEST(StartUp, UsageText)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Nelu52_Usage(f, "/opt/kov/nelu52");
    std::rewind(f);
    char buf[200] = {0};
    ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(buf, "usage: /opt/kov/nelu52 Bauteilkennung Icon-Id File-Id Pos-Id\n");
}

TEST(StartUp, FileNamesOfAPosition)
{
    ASSERT_EQ(Nelu52_Set_Position("ABC", "7"), 1);
    EXPECT_STREQ(nelu52_bauteil, "ABC");
    EXPECT_EQ(nelu52_file_id, 7);
    EXPECT_STREQ(nelu52_inp_name, "ABC_07.inp");
    EXPECT_STREQ(nelu52_oli_name, "ABC_07.oli");
    EXPECT_STREQ(nelu52_ini_name, "ABC_07.ini");
    EXPECT_STREQ(nelu52_txt_name, "ABC_07.txt");
    EXPECT_STREQ(nelu52_nad_name, "ABC_07.nad");
    EXPECT_STREQ(nelu52_spf_name, "ABC01.SPF");

    Nelu52_Set_Position("ABC", "123");
    EXPECT_STREQ(nelu52_inp_name, "ABC_123.inp");
    Nelu52_Set_Position("ABC", "x7");
    EXPECT_EQ(nelu52_file_id, 0);
    EXPECT_STREQ(nelu52_inp_name, "ABC_00.inp");
    Nelu52_Set_Position("VERSATZ", "1");
    EXPECT_STREQ(nelu52_inp_name, "VERSATZ_01.inp");
    EXPECT_STREQ(nelu52_spf_name, "VERSATZ01.SPF");
    // An overlong identifier is cut to 15 characters.
    Nelu52_Set_Position("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "2");
    EXPECT_STREQ(nelu52_bauteil, "ABCDEFGHIJKLMNO");
    EXPECT_STREQ(nelu52_inp_name, "ABCDEFGHIJKLMNO_02.inp");
}

TEST(StartUp, FontsFileUnderDram)
{
    Nelu52_Set_Fonts_Name(nullptr);
    EXPECT_STREQ(nelu52_fonts_name, "\\nelu52_fonts");
    Nelu52_Set_Fonts_Name("/home/kov/dram");
    EXPECT_STREQ(nelu52_fonts_name, "/home/kov/dram\\nelu52_fonts");
    // A folder name that leaves no room is not cut into another folder's name.
    const std::string lang(300, 'd');
    Nelu52_Set_Fonts_Name(lang.c_str());
    EXPECT_STREQ(nelu52_fonts_name, "\\nelu52_fonts");
}

TEST(StartUp, PositionTitle)
{
    apptest::Workdir dir;
    ASSERT_TRUE(write_file("ABC_07.txt", "x\n12\nDach\n"));
    EXPECT_EQ(Nelu52_Read_Title("ABC_07.txt"), QStringLiteral("Position 12: Dach"));
    // Line 3 is code page 850: 0x94 is ö, 0xE1 ß; Windows line ends.
    ASSERT_TRUE(write_file("ABC_08.txt", "x\r\n12a\r\nDach \x94stlich, Fu\xE1pfette\r\n"));
    EXPECT_EQ(Nelu52_Read_Title("ABC_08.txt"), QString::fromUtf8("Position 12a: Dach östlich, Fußpfette"));
    EXPECT_TRUE(Nelu52_Read_Title("fehlt.txt").isEmpty());
    // Latin-1 letters are right already and stay.
    ASSERT_TRUE(write_file("ABC_09.txt", "x\r\n12\r\nFu\xDFpfette \xC4hre\r\n"));
    QString refused = QStringLiteral("stale");
    EXPECT_EQ(Nelu52_Read_Title("ABC_09.txt", &refused), QString::fromUtf8("Position 12: Fußpfette Ähre"));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_TRUE(Nelu52_Read_Title("fehlt.txt", &refused).isEmpty());
    EXPECT_TRUE(refused.isEmpty());
    // A long line 3 is taken whole, not cut at a buffer's end: 255 and 256
    // bytes (the old cut) and 4000, each ending in an umlaut.
    for (const int n : {255, 256, 4000}) {
        SCOPED_TRACE(n);
        const std::string text = std::string(size_t(n - 1), 'a') + "\x94";
        ASSERT_TRUE(write_file("ABC_10.txt", "x\r\n12\r\n" + text + "\r\nnicht\r\n"));
        const QString title = Nelu52_Read_Title("ABC_10.txt", &refused);
        EXPECT_EQ(title, QStringLiteral("Position 12: ") + QString(n - 1, QLatin1Char('a')) + QString::fromUtf8("ö"));
        EXPECT_TRUE(refused.isEmpty());
    }
}

// The host's title file and position file hold three short lines: one larger
// than 64 KiB is refused at once (2 GiB with holes, none of it read),
// named with its size and the bound, and nothing of it is printed; one at the
// bound is read.
TEST(StartUp, ATitleFileLargerThanItsKindIsRefusedAtOnce)
{
    apptest::Workdir dir;
    const std::string head = "x\n12\nDach\n";
    for (const long long size : {65536LL, 65537LL, 2147483648LL}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(write_file("VERSATZ_01.txt", head));
        ASSERT_EQ(::truncate("VERSATZ_01.txt", off_t(size)), 0);
        ASSERT_TRUE(write_file("VERS", head));
        ASSERT_EQ(::truncate("VERS", off_t(size)), 0);
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        QString refused;
        const kovtest::ReadCount start;
        const QString title = Nelu52_Read_Title("VERSATZ_01.txt", &refused);
        const QString position = Nelu52_Position_File_Refusal();
        const int read = Oli_Read_Position_File("VERSATZ");
        const long long bytes_read = start.bytes();
        if (size <= 65536) {
            EXPECT_EQ(title, QStringLiteral("Position 12: Dach"));
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
            EXPECT_TRUE(position.isEmpty()) << position.toStdString();
            EXPECT_EQ(read, 0);
            continue;
        }
        EXPECT_LT(bytes_read, 4096); // neither file is read
        EXPECT_TRUE(title.isEmpty());
        EXPECT_EQ(read, 1);
        EXPECT_STREQ(Oli_Position_Title(), "");
        const QString reason = QString::fromUtf8(" kann nicht gelesen werden: die Datei ist %1 Bytes groß; eine Datei "
                                                 "dieser Art hat höchstens 65536 Bytes.")
                                   .arg(size);
        EXPECT_EQ(refused,
                  QString::fromUtf8("Die Datei „%1“").arg(QString::fromStdString(dir.file("VERSATZ_01.txt"))) + reason);
        EXPECT_EQ(position, QString::fromUtf8("Die Datei „%1“").arg(QString::fromStdString(dir.file("VERS"))) + reason);
    }
}

// A title line of code page 850, one of Latin-1 and one that mixes both
// (an older title edited with another program): each German letter is read
// whichever code page wrote it. The bytes of the file as the host leaves it.
TEST(StartUp, TheTitleLineIsReadLetterByLetter)
{
    apptest::Workdir dir;
    const struct {
        const char* line;
        const char* title;
    } cases[] = {
        {"M\x94nch \x84hnlich, Stra\xE1"
         "e \x99stlich \x9A"
         "ber \x8E"
         "hre",
         "Mönch ähnlich, Straße Östlich Über Ähre"}, // code page 850
        {"M\xF6nch \xE4hnlich, Stra\xDF"
         "e \xD6stlich \xDC"
         "ber \xC4hre",
         "Mönch ähnlich, Straße Östlich Über Ähre"}, // Latin-1
        {"M\x94nch \xE4hnlich", "Mönch ähnlich"},    // mixed
        {"Gr\xF6\xDF"
         "e \x81"
         "ber Fu\xE1pfette",
         "Größe über Fußpfette"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(write_file("ABC_07.txt", std::string("x\r\n12\r\n") + c.line + "\r\n"));
        EXPECT_EQ(Nelu52_Read_Title("ABC_07.txt"), QString::fromUtf8("Position 12: ") + QString::fromUtf8(c.title));
    }
}

// The title file and the host's position file with what is no regular file in
// their place: read at once, the title empty, and the refusal names the file
// and what stands there; a readable or missing file names nothing.
TEST(StartUp, TitleAndPositionFileThatAreNoRegularFiles)
{
    apptest::Workdir dir;
    ASSERT_EQ(Nelu52_Set_Position("ABC", "7"), 1);
    EXPECT_TRUE(Nelu52_Position_File_Refusal().isEmpty());
    for (kovtest::NotRegular kind :
         {kovtest::NotRegular::Fifo, kovtest::NotRegular::LinkToDevZero, kovtest::NotRegular::Folder}) {
        SCOPED_TRACE(kovtest::not_regular_name(kind));
        for (const char* name : {"ABC_07.txt", "ABC"}) {
            ASSERT_TRUE(kovtest::put_not_regular(dir.file(name), kind));
            const QString expected = QString::fromStdString(
                "Unter dem Namen „" + dir.file(name) + "“ steht keine gewöhnliche Datei, sondern " +
                kovtest::not_regular_words(kind) + "; es wird nichts daraus gelesen.");
            kovtest::Watchdog watchdog(std::string("reading ") + name);
            if (std::string(name) == "ABC") {
                ASSERT_EQ(Nelu52_Set_Position("ABC", "7"), 1);
                EXPECT_STREQ(Oli_Position_Title(), "");
                EXPECT_EQ(Nelu52_Position_File_Refusal(), expected);
            } else {
                QString refused;
                EXPECT_TRUE(Nelu52_Read_Title(name, &refused).isEmpty());
                EXPECT_EQ(refused, expected);
            }
            std::filesystem::remove_all(dir.file(name));
        }
    }
    ASSERT_TRUE(write_file("ABC", "1\n7\nDach\n"));
    ASSERT_EQ(Nelu52_Set_Position("ABC", "7"), 1);
    EXPECT_STREQ(Oli_Position_Title(), "Dach");
    EXPECT_TRUE(Nelu52_Position_File_Refusal().isEmpty());
}

TEST(StartUp, InstallationCheckAsksTheHost)
{
    kovtest::ScopedEnv env("KOV_CUROB_PRIVAT_DATAPATH", nullptr);
    EXPECT_EQ(Nelu52_Host_Paths(), 0);
    env.set("KOV_CUROB_PRIVAT_DATAPATH", "/tmp/privat");
    EXPECT_EQ(Nelu52_Host_Paths(), 1);
    ASSERT_NE(KOV_Get_Data_Path(), nullptr);
    EXPECT_STREQ(KOV_Get_Data_Path(), "/tmp/privat");
    EXPECT_STREQ(CurOb_Privat_Datapath(), "/tmp/privat");
}

TEST(StartUp, OffscreenOnlyWithoutAWindowSystem)
{
    struct Case {
        const char *display, *wayland, *platform, *mode;
        int offscreen;
    } const cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 1},     {":0", nullptr, nullptr, nullptr, 0},
        {nullptr, "wayland-0", nullptr, nullptr, 0}, {nullptr, nullptr, "xcb", nullptr, 0},
        {":0", nullptr, nullptr, "batch", 1},        {nullptr, nullptr, "xcb", "batch", 1},
        {"", nullptr, nullptr, "interactive", 1},
    };
    kovtest::ScopedEnv env; // the display variables as before at the end
    for (const Case& c : cases) {
        auto put = [&env](const char* name, const char* v) { env.set(name, v); };
        put("DISPLAY", c.display);
        put("WAYLAND_DISPLAY", c.wayland);
        put("QT_QPA_PLATFORM", c.platform);
        put("KOV_UI_MODE", c.mode);
        EXPECT_EQ(Nelu52_Choose_Platform(), c.offscreen) << (c.display ? c.display : "-") << (c.mode ? c.mode : "-");
        const char* p = std::getenv("QT_QPA_PLATFORM");
        EXPECT_STREQ(p ? p : "", c.offscreen ? "offscreen" : (c.platform ? c.platform : ""));
    }
}

// The windows are made without the GL driver unless the user named an
// integration, whose name stays.
TEST(StartUp, WindowsAreMadeWithoutGlUnlessAnIntegrationIsNamed)
{
    kovtest::ScopedEnv env;
    for (const char* named : {static_cast<const char*>(nullptr), "xcb_glx"}) {
        env.set("QT_XCB_GL_INTEGRATION", named);
        const int set = Nelu52_Without_Gl();
        EXPECT_EQ(set, named ? 0 : 1);
        EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION"), QByteArray(named ? named : "none"));
    }
}

} // namespace
