// Tests of the host services: number formatting, the current object from the environment,
// copies that keep the target, user settings, clipboard, the help window and the list viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/kovclock.h"
#include "platform/kovhost.h"
#include "platform/kovlocale.h"
#include "platform/kovnumtext.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::read_file;
using kovtest::write_file;

std::string fmt(double v, int flags, int width, int decimals)
{
    char out[KOV_FORMAT_NUMBER_MAX];
    std::memset(out, 'Z', sizeof out);
    formatNumber(v, flags, width, 0, decimals, out);
    EXPECT_LT(std::strlen(out), size_t(KOV_FORMAT_NUMBER_MAX));
    return out;
}

// The names in a folder, sorted: a copy leaves no temporary file of any name behind.
std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FormatNumber, Flags)
{
    struct Case {
        double v;
        int flags, width, decimals;
        const char* text;
    } cases[] = {
        // plain: right-aligned fixed with the given decimals
        {2.5, 0, 6, 2, "  2.50"},
        {-2.5, 0, 6, 2, " -2.50"},
        {1234.5678, 0, 3, 2, "1234.57"}, // wider than width: never cut
        {0.125, 0, 0, 3, "0.125"},
        {-0.001, 0, 6, 2, "  0.00"}, // no "-0.00"
        // 16: no decimals
        {12.4, 16, 5, 3, "   12"},
        {-12.6, 16, 0, 2, "-13"},
        // 882: compact, no trailing zeros, no padding
        {2.5, 882, 10, 3, "2.5"},
        {3.0, 882, 10, 3, "3"},
        {-0.125, 882, 8, 4, "-0.125"},
        {100.0, 882, 8, 2, "100"},
        {-0.0004, 882, 8, 3, "0"},
        {1.23456, 882, 0, 2, "1.23"},
        // limits
        {1.5, 0, 200, 1, "                                     1.5"}, // width at most 40
        {1.0, 0, 0, -3, "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(fmt(c.v, c.flags, c.width, c.decimals), c.text) << c.v << " " << c.flags;
    EXPECT_EQ(fmt(1.0 / 0.0, 0, 6, 2), "?");
    // Huge values stay within the buffer.
    EXPECT_EQ(fmt(1e300, 0, 10, 15).find('e') != std::string::npos, true);
    EXPECT_EQ(fmt(-1.2345678901234567e-300, 0, 40, 15).size(), size_t(40));
    // No more digits than a double holds for certain (15): beyond them the
    // fixed text would show zeros the value does not hold, and the exponent
    // form that takes its place has every digit that gives the value back,
    // never a mantissa cut to six ("6.072e+24" is another number). Zeros that
    // pad the decimals are no digits: 123456789012.345 with 4 decimals is
    // "123456789012.3450", 1.1 with 15 is "1.100000000000000".
    const struct {
        double v;
        int decimals;
        const char* text;
    } held[] = {
        {999999999999999.0, 0, "999999999999999"},          // 15 digits
        {123456789012.345, 3, "123456789012.345"},          // 15 digits
        {1e15, 0, "1e+15"},                                 // 16 digits of the whole part
        {6.07170263103232e24, 3, "6.07170263103232e+24"},   // 25 of the whole part
        {-9.71472420965171e19, 3, "-9.71472420965171e+19"}, // 20
        {123456789012.345, 4, "123456789012.3450"},         // a padding zero
        {1.1, 15, "1.100000000000000"},                     // 14 padding zeros
        {1.00000000000001, 15, "1.000000000000010"},        // 15 digits and a padding zero
        {1.000000000000001, 15, "1.000000000000001e+00"},   // 16 digits
        {12345678901234.56, 2, "1.234567890123456e+13"},    // "12345678901234.60" reads as another
        {1e300, 15, "1e+300"},
    };
    for (const auto& c : held) EXPECT_EQ(fmt(c.v, 0, 0, c.decimals), c.text) << c.v;
}

// Halves round away from zero, as by hand, at every count of decimals; the
// value is taken in its decimal form (2.675 is stored as 2.67499999999999982,
// printf's "%.2f" gives 2.67; 18.5 is exact, printf rounds that half to even:
// "18"). Each expected text is the hand rounding of the decimal shown.
TEST(FormatNumber, HalvesRoundAwayFromZero)
{
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {18.5, 0, "19"},
        {-18.5, 0, "-19"},
        {17.5, 0, "18"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {0.49, 0, "0"},
        {-0.4, 0, "0"},
        {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.01"},
        {45.125, 2, "45.13"},
        {140.5, 0, "141"},
        {99.95, 1, "100.0"},
        {9.995, 2, "10.00"},
        {0.0005, 3, "0.001"},
        {0.00049, 3, "0.000"},
        {1e10, 0, "10000000000"},
        {1234.5678, 2, "1234.57"},
        {0.0, 2, "0.00"},
        {82.365, 2, "82.37"},
        {2200.5, 0, "2201"},
        {1.0, -3, "1"},
        {0.05, 20, "0.050000000000000"},
    };
    for (const auto& c : cases) {
        char out[64];
        const int n = Kov_Format_Fixed(c.v, c.decimals, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.v << " " << c.decimals;
        EXPECT_EQ(n, int(std::strlen(c.text)));
        // The list's table cells round alike.
        if (c.decimals >= 0 && c.decimals <= 15) {
            EXPECT_EQ(fmt(c.v, 0, 0, c.decimals), c.text);
        }
    }
    // A short buffer gets the beginning and the length of the whole text.
    char small[4];
    EXPECT_EQ(Kov_Format_Fixed(-123.456, 2, small, sizeof small), 7);
    EXPECT_STREQ(small, "-12");
    char inf[8];
    Kov_Format_Fixed(-1.0 / 0.0, 2, inf, sizeof inf);
    EXPECT_STREQ(inf, "-inf");
}

TEST(FormatNumber, DecimalPointUnderAGermanLocale)
{
    Kov_Try_German_Locale();
    std::string a = fmt(2.5, 0, 6, 2), b = fmt(2.5, 882, 0, 3);
    Kov_Numeric_C_Locale();
    EXPECT_EQ(a, "  2.50");
    EXPECT_EQ(b, "2.5");
}

// A number of the current object that is no whole number ("12abc" is 12 to
// strtol) counts as unset and is named.
TEST(CurrentObject, ANumberThatIsNoWholeNumberCountsAsUnsetAndIsNamed)
{
    kovtest::ScopedEnv env("KOV_CUROB_APPLICATION_NUMBER", nullptr);
    for (const char* value : {"0x1A", "inf", "nan", "12abc", "1.5"}) {
        env.set("KOV_CUROB_APPLICATION_NUMBER", value);
        env.set("KOV_CUROB_OBJECT_ID", value);
        testing::internal::CaptureStderr();
        const int number = CurOb_Application_Number();
        const int id = CurOb_Object_Id();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(number, 0) << value;
        EXPECT_EQ(id, 0) << value;
        EXPECT_NE(err.find(std::string("KOV_CUROB_APPLICATION_NUMBER=\"") + value + "\" ist keine ganze Zahl"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(std::string("KOV_CUROB_OBJECT_ID=\"") + value + "\""), std::string::npos) << err;
    }
    env.set("KOV_CUROB_APPLICATION_NUMBER", " 52 ");
    EXPECT_EQ(CurOb_Application_Number(), 52);
}

TEST(CurrentObject, FromTheEnvironmentAndHandedBack)
{
    kovtest::ScopedEnv env("KOV_CUROB_PRIVAT_DATAPATH", nullptr);
    env.unset("KOV_CUROB_APPLICATION_NUMBER");
    EXPECT_EQ(CurOb_Privat_Datapath(), nullptr);
    EXPECT_EQ(CurOb_Application_Number(), 0);
    EXPECT_EQ(KOV_Get_Data_Path(), nullptr);

    env.set("KOV_CUROB_PRIVAT_DATAPATH", "/data/q8");
    env.set("KOV_CUROB_APPLICATION_NUMBER", "52");
    env.set("KOV_CUROB_OBJECT_ID", "junk");
    env.set("KOV_CUROB_BASICNAME", "POS");
    EXPECT_STREQ(CurOb_Privat_Datapath(), "/data/q8");
    EXPECT_EQ(CurOb_Application_Number(), 52);
    EXPECT_EQ(CurOb_Object_Id(), 0);
    EXPECT_STREQ(CurOb_Basicname(), "POS");
    env.unset("KOV_CUROB_VERSIONSTRING");
    EXPECT_EQ(CurOb_Versionstring(), nullptr);

    Set_CurOb_Privat_Datapath("/elsewhere");
    Set_KOV_Data_Path("/elsewhere");
    EXPECT_STREQ(CurOb_Privat_Datapath(), "/elsewhere");
    EXPECT_STREQ(KOV_Get_Data_Path(), "/elsewhere");
    Set_CurOb_Privat_Datapath(nullptr);
    EXPECT_EQ(CurOb_Privat_Datapath(), nullptr);

    env.set("KOV_TEST_VALUE", "abc");
    EXPECT_STREQ(KOVGetEnv("KOV_TEST_VALUE"), "abc");
    env.unset("KOV_TEST_VALUE");
    EXPECT_EQ(KOVGetEnv("KOV_TEST_VALUE"), nullptr);
    EXPECT_EQ(KOVGetEnv(nullptr), nullptr);
}

TEST(Files, CopyKeepsTheTargetUnlessCompleteAndRemove)
{
    const std::string d = kovtest::kept_dir("platform_services_tmp", "copy");
    ASSERT_FALSE(d.empty());
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += char(i * 7);
    write_file(d + "/src.bin", bytes);
    write_file(d + "/old.bin", "old");

    EXPECT_NE(KOVCopyFile((d + "\\SRC.BIN").c_str(), (d + "/dst.bin").c_str(), 0), 0);
    EXPECT_EQ(read_file(d + "/dst.bin"), bytes);
    // With the flag an existing target stays.
    EXPECT_EQ(KOVCopyFile((d + "/src.bin").c_str(), (d + "/old.bin").c_str(), 1), 0);
    EXPECT_EQ(read_file(d + "/old.bin"), "old");
    EXPECT_NE(KOVCopyFile((d + "/src.bin").c_str(), (d + "/old.bin").c_str(), 0), 0);
    EXPECT_EQ(read_file(d + "/old.bin"), bytes);
    // A missing source changes nothing.
    write_file(d + "/keep.bin", "keep");
    EXPECT_EQ(KOVCopyFile((d + "/none.bin").c_str(), (d + "/keep.bin").c_str(), 0), 0);
    EXPECT_EQ(read_file(d + "/keep.bin"), "keep");
    // No temporary file is left behind.
    EXPECT_EQ(entries(d), (std::vector<std::string>{"dst.bin", "keep.bin", "old.bin", "src.bin"}));

    EXPECT_NE(KOVRemoveFile((d + "/DST.bin").c_str(), 0), 0);
    struct stat st;
    EXPECT_NE(::stat((d + "/dst.bin").c_str(), &st), 0);
    EXPECT_NE(KOVRemoveFile((d + "/dst.bin").c_str(), 0), 0); // already gone
    // Below a file nothing can exist: that counts as gone too.
    EXPECT_NE(KOVRemoveFile((d + "/keep.bin/x.bin").c_str(), 0), 0);
    // A folder cannot be removed as a file, and a name the system refuses
    // says nothing about the file: neither is reported as deleted.
    EXPECT_EQ(KOVRemoveFile(d.c_str(), 0), 0);
    EXPECT_EQ(KOVRemoveFile((d + "/" + std::string(5000, 'a')).c_str(), 0), 0);
}

// A copy onto the file itself leaves it whole, and a copy that cannot be
// finished (the size limit of the process plays a full disk) leaves the target
// as it was and no temporary file behind.
TEST(Files, CopyOntoItselfAndOntoAFullDiskKeepTheFiles)
{
    kovtest::TempDir tmp("kovcopy_");
    ASSERT_TRUE(tmp.ok());
    const std::string d = tmp.path();
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += char(i * 13);
    ASSERT_TRUE(write_file(d + "/src.bin", bytes));
    ASSERT_TRUE(write_file(d + "/old.bin", "old"));

    EXPECT_NE(KOVCopyFile((d + "/src.bin").c_str(), (d + "/SRC.BIN").c_str(), 0), 0);
    EXPECT_EQ(read_file(d + "/src.bin"), bytes);

    int copied = -1;
    {
        kovtest::FileSizeLimit full(1000);
        copied = KOVCopyFile((d + "/src.bin").c_str(), (d + "/old.bin").c_str(), 0);
    }
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(read_file(d + "/old.bin"), "old");
    EXPECT_EQ(entries(d), (std::vector<std::string>{"old.bin", "src.bin"}));
}

TEST(UserSettings, FromTheEnvironmentBounded)
{
    kovtest::ScopedEnv env("KOV_USER_UseSheetOkShortKey", "13");
    env.unset("KOV_USER_UseSheetBreakShortKey");
    char buf[21];
    EXPECT_NE(KOVGetUserString("UseSheetOkShortKey", buf, 21), 0);
    EXPECT_STREQ(buf, "13");
    EXPECT_EQ(KOVGetUserString("UseSheetBreakShortKey", buf, 21), 0);
    EXPECT_STREQ(buf, "");
    env.set("KOV_USER_Long", "0123456789012345678901234567890");
    EXPECT_NE(KOVGetUserString("Long", buf, 21), 0);
    EXPECT_STREQ(buf, "01234567890123456789");
}

TEST(Clipboard, StoreWithoutApplicationBounded)
{
    EXPECT_EQ(KOVSetClipboardText("Tr\x84ger 12"), 1);
    char buf[5000];
    EXPECT_EQ(KOVGetClipboardText(buf, 5000), 9);
    EXPECT_STREQ(buf, "Tr\x84ger 12");
    char small[4];
    EXPECT_EQ(KOVGetClipboardText(small, 4), 3);
    EXPECT_STREQ(small, "Tr\x84");
}

TEST(HelpAndListViewer, LoggedInScriptedMode)
{
    kovtest::ScopedEnv env("KOV_OLI_VIEWER", nullptr);
    env.set("DATA", nullptr);
    kovtest::TempDir d;
    ASSERT_TRUE(write_file(d / "q8_nelu52.html", "<html><body><a name=\"optionen\"></a>Hilfe</body></html>"));
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    EXPECT_EQ(Helpview("haupt"), 0); // not prepared yet
    EXPECT_EQ(Init_Helpview(d.path().c_str(), "Q8_NELU52.HLP"), 1);
    EXPECT_EQ(Helpview("optionen"), 1);
    EXPECT_EQ(Quick_OLI_View("POS", "C:\\pos\\POS_01.oli"), 0);
    EXPECT_EQ(Quick_OLI_Print("POS", "C:\\pos\\POS_01.oli"), 0);
    EXPECT_EQ(std::string(Kov_Script_Log_Text()), "Helpview haupt\n"
                                                  "Init_Helpview " +
                                                      d.path() +
                                                      " Q8_NELU52.HLP\n"
                                                      "Helpview optionen\n"
                                                      "Helpview document " +
                                                      d.path() +
                                                      "/q8_nelu52.html\n"
                                                      "Quick_OLI_View POS C:\\pos\\POS_01.oli\n"
                                                      "Quick_OLI_Print POS C:\\pos\\POS_01.oli\n");
}

TEST(HelpAndListViewer, BatchLogsOnStandardError)
{
    kovtest::ScopedEnv env("KOV_OLI_VIEWER", nullptr);
    env.set("DATA", nullptr);
    Kov_Set_Ui_Mode(KOV_UI_BATCH);
    testing::internal::CaptureStderr();
    Init_Helpview("/data/q8", "Q8_NELU52.HLP");
    EXPECT_EQ(Helpview("haupt"), 0);
    Quick_OLI_View("POS", "/pos/POS_01.oli");
    // A missing help file is named, never passed over in silence.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Helpview: Die Hilfedatei wurde nicht gefunden: /data/q8/Q8_NELU52.HLP\n"
              "Quick_OLI_View: POS /pos/POS_01.oli\n");
}

TEST(HelpAndListViewer, ViewerProgramGetsTheListPath)
{
    kovtest::ScopedEnv env;
    const std::string d = kovtest::kept_dir("platform_services_tmp", "viewer");
    ASSERT_FALSE(d.empty());
    const std::string probe = std::string(KOV_TOOLS_DIR) + "/kov_spawn_probe";
    const std::string out = d + "/args.txt";
    env.set("KOV_OLI_VIEWER", probe);
    env.set("KOV_PROBE_OUT", out);
    write_file(d + "/POS_01.oli", "#NEWPAGE\n");
    // Printing waits for the program.
    EXPECT_EQ(Quick_OLI_Print("POS", (d + "\\pos_01.OLI").c_str()), 0);
    EXPECT_EQ(read_file(out), "--print\n" + d + "/POS_01.oli\n");
    std::remove(out.c_str());
    // Viewing does not wait.
    EXPECT_EQ(Quick_OLI_View("POS", (d + "/POS_01.oli").c_str()), 0);
    const int64_t end = Kov_Clock_Ms() + 10000;
    while (read_file(out).empty() && Kov_Clock_Ms() < end) KOVSleep(20);
    EXPECT_EQ(read_file(out), d + "/POS_01.oli\n");
}
