// Selecting the active annex by name, the warning for a missing annex and the
// ACTIV_NADNAME block of other programs' data files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/kovmem.h"
#include "nad/nadfile.h"
#include "nad/nadselect.h"
#include "nad/pages/nadsheets.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

using kovtest::contents;
using kovtest::stream_of;
using nadtest::AnnexEnv;
using nadtest::ScriptedHost;

namespace {

void store_user(int n, const char* name, double gamma_connections)
{
    std::unique_ptr<NadRecord> r(new NadRecord());
    nadtest::Default_Blocks(r.get());
    r->flag_index = 5;
    std::snprintf(r->name, sizeof r->name, "%s", name);
    r->ec5.gamma_m_connections = gamma_connections;
    ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
}

// The warning sheet with the requested name and "Deutschland" in its boxes
// (the sheet and its area centred on the 1024 x 768 screen).
bool warned_about(const std::string& log, const char* requested)
{
    return log.find("Define_Prop_Sheet 382 272 642 496 1 0 Warnung 16 1\n") != std::string::npos &&
           log.find(std::string("pxText 406 350 ") + requested + "\n") != std::string::npos &&
           log.find("pxText 406 425 Deutschland\n") != std::string::npos &&
           log.find("pxText 402 368 kann nicht gefunden werden.\n") != std::string::npos;
}

} // namespace

TEST(AnnexSelect, NoNameAndLocalDefinitionsActivateGermany)
{
    AnnexEnv env;
    ScriptedHost host;
    EXPECT_EQ(Nad_Select_By_Name(nullptr), 1);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_EQ(Nad_Select_By_Name("lokale Definitionen"), 1);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2);
    EXPECT_EQ(host.log().find("Warnung"), std::string::npos);
}

TEST(AnnexSelect, ListedNameIsActivated)
{
    AnnexEnv env;
    ScriptedHost host;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    EXPECT_EQ(Nad_Select_By_Name("Eins"), 0);
    EXPECT_STREQ(NadActiveName, "Eins");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.31);
    EXPECT_EQ(Nad_Select_By_Name("EC-Standardparameter"), 0);
    EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 1);
    EXPECT_EQ(host.log().find("Warnung"), std::string::npos);
}

TEST(AnnexSelect, TheActiveNameItselfMayBeGiven)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    ASSERT_EQ(Nad_Select_By_Name("Eins"), 0);
    EXPECT_EQ(Nad_Select_By_Name(NadActiveName), 0);
    EXPECT_STREQ(NadActiveName, "Eins");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.31);
}

TEST(AnnexSelect, UnknownNameActivatesGermanyAndWarns)
{
    AnnexEnv env;
    ScriptedHost host;
    EXPECT_EQ(Nad_Select_By_Name("Gibt es nicht"), 0);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2);
    EXPECT_TRUE(warned_about(host.log(), "Gibt es nicht"));
}

// A program that never installs the pages gets the annex library's own
// message for an unlisted name; once it installs them (a second installation
// changes nothing) the warning sheet shows instead.
TEST(AnnexSelect, TheWarningSheetShowsOnlyAfterThePagesAreInstalled)
{
    AnnexEnv env;
    ScriptedHost host;
    Nad_Set_Warning_Shower(nullptr);
    EXPECT_EQ(Nad_Select_By_Name("Gibt es nicht"), 0);
    EXPECT_FALSE(warned_about(host.log(), "Gibt es nicht"));
    EXPECT_NE(host.log().find("Draw_Message -> 0"), std::string::npos) << host.log();
    for (int installs = 1; installs <= 2; ++installs) {
        SCOPED_TRACE(installs);
        Nad_Install_Pages();
        Kov_Script_Clear_Log();
        EXPECT_EQ(Nad_Select_By_Name("Gibt es nicht"), 0);
        EXPECT_STREQ(NadActiveName, "Deutschland");
        EXPECT_TRUE(warned_about(host.log(), "Gibt es nicht")) << host.log();
        EXPECT_EQ(host.log().find("Draw_Message"), std::string::npos) << host.log();
    }
}

TEST(AnnexSelect, WarningInBatchRunsGoesToStandardError)
{
    AnnexEnv env;
    // The terminal gets the warning in its own character set: a German UTF-8 one.
    kovtest::ScopedEnv terminal("LC_ALL", nullptr);
    terminal.set("LC_CTYPE", nullptr);
    terminal.set("LANG", "de_DE.UTF-8");
    Kov_Set_Ui_Mode(KOV_UI_BATCH);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Nad_Select_By_Name("Gibt es nicht"), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    Kov_Set_Ui_Mode(-1);
    EXPECT_EQ(err, std::string("[Warnung]\n"
                               "Das mit dem Programm verknüpfte NAD\n"
                               "Gibt es nicht\n"
                               "kann nicht gefunden werden.\n"
                               "Um die Stabilität des Programms zu\n"
                               "gewährleisten, wird auf das NAD\n"
                               "Deutschland\n"
                               "umgeschaltet. Wenn Sie dies\n"
                               "nicht wünschen, wählen Sie\n"
                               "bitte ein anderes NAD aus.\n"));
}

TEST(AnnexSelect, ActivNadnameBlockRoundTrips)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, cp850("Mäßig"), 1.31);
    ASSERT_EQ(Nad_Select_By_Name(cp850("Mäßig")), 0);

    FILE* a = tmpfile();
    ASSERT_NE(a, nullptr);
    fputs("Daten der Position\n 1 2 3\n", a);
    Nad_Write_Activ_Nadname(a);
    const std::string first = contents(a);
    EXPECT_EQ(first, std::string("Daten der Position\n 1 2 3\n\n\nACTIV_NADNAME\n\xAE"
                                 "M\x84\xE1ig\xAF\n"));

    // a new run reads the block back and writes the same bytes again
    Nad_Reset_Annex_State();
    Nad_Read_Activ_Nadname(a);
    fclose(a);
    EXPECT_STREQ(NadActiveName, "M\x84\xE1ig");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.31);
    FILE* b = tmpfile();
    ASSERT_NE(b, nullptr);
    fputs("Daten der Position\n 1 2 3\n", b);
    Nad_Write_Activ_Nadname(b);
    EXPECT_EQ(contents(b), first);
    fclose(b);
}

TEST(AnnexSelect, WritingWithoutActiveAnnexActivatesGermany)
{
    AnnexEnv env;
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    Nad_Write_Activ_Nadname(f);
    EXPECT_EQ(contents(f), std::string("\n\nACTIV_NADNAME\n\xAE"
                                       "Deutschland\xAF\n"));
    fclose(f);
    EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2);
    Nad_Write_Activ_Nadname(nullptr);
}

TEST(AnnexSelect, BlockNamingAVanishedAnnexWarns)
{
    AnnexEnv env;
    ScriptedHost host;
    FILE* f = stream_of("x\n\n\nACTIV_NADNAME\n\xAE"
                        "Alter Anhang\xAF\n");
    Nad_Read_Activ_Nadname(f);
    fclose(f);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_TRUE(warned_about(host.log(), "Alter Anhang"));
}

TEST(AnnexSelect, FilesWithoutBlockActivateGermanyQuietly)
{
    AnnexEnv env;
    ScriptedHost host;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    for (const char* text : {"", "nur Daten\n 1 2\n", "nur Daten\nACTIV\n"}) {
        ASSERT_EQ(Nad_Select_By_Name("Eins"), 0);
        FILE* f = stream_of(text);
        EXPECT_EQ(Nad_Read_Activ_Nadname(f), NAD_NAME_TAKEN) << text;
        fclose(f);
        EXPECT_STREQ(NadActiveName, "Deutschland") << text;
        EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2);
    }
    EXPECT_EQ(Nad_Read_Activ_Nadname(nullptr), NAD_NAME_TAKEN);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_EQ(host.log().find("Warnung"), std::string::npos);
}

// A block whose name cannot be read names an annex all the same, and
// "Deutschland" is not it: the German annex stands in with the warning of a
// name that is not in the list, the line after the keyword standing for the
// name, and the outcome says why until a choice settles it.
TEST(AnnexSelect, BlockWithAnUnreadableNameWarns)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        // the guillemets of Latin-1 (0xAB, 0xBB), as an editor of that code page writes them
        {"Latin-1 guillemets",
         "\n\nACTIV_NADNAME\n\xAB"
         "EC-Standardparameter\xBB\n0\n",
         "\xAB"
         "EC-Standardparameter\xBB"},
        {"no guillemets", "\n\nACTIV_NADNAME\nEins\r\n0\n", "Eins"},
        {"empty name", "\n\nACTIV_NADNAME\n\xAE\xAF\n0\n", "\xAE\xAF"},
        {"after blank lines", "\n\nACTIV_NADNAME\n\n  Eins  \n", "Eins  "},
        {"no name line", "\n\nACTIV_NADNAME\n", ""},
        {"name line longer than a name", "\n\nACTIV_NADNAME\n" + std::string(300, 'x') + "\n", std::string(99, 'x')},
    };
    for (const auto& c : cases) {
        ScriptedHost host;
        ASSERT_EQ(Nad_Select_By_Name("Eins"), 0);
        FILE* f = stream_of(c.text);
        EXPECT_EQ(Nad_Read_Activ_Nadname(f), NAD_NAME_UNREADABLE) << c.what;
        fclose(f);
        EXPECT_STREQ(NadActiveName, "Deutschland") << c.what;
        EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2) << c.what;
        const char* requested = nullptr;
        EXPECT_EQ(Nad_Name_Read(&requested), NAD_NAME_UNREADABLE) << c.what;
        EXPECT_EQ(std::string(requested), c.shown) << c.what;
        // No line to quote: the warning says so in the name's place.
        EXPECT_TRUE(warned_about(host.log(), c.shown.empty() ? "(kein Name lesbar)" : c.shown.c_str()))
            << c.what << "\n"
            << host.log();
    }
    // A name that is not in the list is told apart; a good block and a
    // choice settle the outcome.
    FILE* f = stream_of("\n\nACTIV_NADNAME\n\xAE"
                        "Alter Anhang\xAF\n");
    EXPECT_EQ(Nad_Read_Activ_Nadname(f), NAD_NAME_NOT_LISTED);
    fclose(f);
    const char* requested = nullptr;
    EXPECT_EQ(Nad_Name_Read(&requested), NAD_NAME_NOT_LISTED);
    EXPECT_STREQ(requested, "Alter Anhang");
    Nad_Name_Read_Settled();
    EXPECT_EQ(Nad_Name_Read(&requested), NAD_NAME_TAKEN);
    EXPECT_STREQ(requested, "");
    f = stream_of("\n\nACTIV_NADNAME\n\xAE"
                  "Eins\xAF\n");
    EXPECT_EQ(Nad_Read_Activ_Nadname(f), NAD_NAME_TAKEN);
    fclose(f);
    EXPECT_STREQ(NadActiveName, "Eins");
    EXPECT_EQ(Nad_Name_Read(nullptr), NAD_NAME_TAKEN);
}

// A block naming "Meine" that the file's end cuts anywhere before the
// closing guillemet of the name never activates "Mein", the listed annex
// whose name the cut leaves: it is a name that cannot be read, warned of with
// the line as the file holds it. Whole, the block activates "Meine".
TEST(AnnexSelect, ABlockCutBeforeItsClosingGuillemetIsNoName)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Mein", 1.1);
    store_user(2, "Meine", 1.5);
    const std::string whole = "\n\nACTIV_NADNAME\n\xAE"
                              "Meine\xAF\n0\n";
    const size_t open = whole.find('\xAE'), close = whole.find('\xAF');
    for (size_t n = open + 1; n <= whole.size(); ++n) {
        const std::string text = whole.substr(0, n);
        SCOPED_TRACE(text);
        ScriptedHost host;
        ASSERT_EQ(Nad_Select_By_Name("Mein"), 0);
        FILE* f = stream_of(text);
        const int read = Nad_Read_Activ_Nadname(f, true);
        std::fclose(f);
        const char* requested = nullptr;
        if (n > close) {
            EXPECT_EQ(read, NAD_NAME_TAKEN);
            EXPECT_STREQ(NadActiveName, "Meine");
            EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.5);
            continue;
        }
        EXPECT_EQ(read, NAD_NAME_UNREADABLE);
        EXPECT_STREQ(NadActiveName, "Deutschland");
        EXPECT_EQ(Nad_Name_Read(&requested), NAD_NAME_UNREADABLE);
        const std::string shown = text.substr(open);
        EXPECT_EQ(std::string(requested), shown);
        EXPECT_TRUE(warned_about(host.log(), shown.c_str())) << host.log();
    }
}

// A user annex file that ends inside the name of its head is listed without
// that name: "Mein", the beginning of "Meine", would be the name of another
// annex. Loaded, it is refused naming the cut, not a missing section.
TEST(AnnexSelect, AnAnnexFileCutInItsNameIsListedUnderNoName)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Meine", 1.5);
    store_user(2, "Mein", 1.1);
    const std::string file = env.nads() + "/1.NAD";
    const std::string bytes = kovtest::read_file(file);
    const size_t cut = bytes.find("Meine") + 4;
    ASSERT_TRUE(kovtest::write_file(file, bytes.substr(0, cut)));
    Nad_Reset_Annex_State();
    Nad_Build_List();
    ASSERT_GE(NadList.count, 4);
    EXPECT_STREQ(NadList.names[2], "");
    EXPECT_STREQ(NadList.names[3], "Mein");
    ScriptedHost host;
    ASSERT_EQ(Nad_Select_By_Name("Mein"), 0);
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.1);
    NadRecord r{};
    FILE* f = stream_of(bytes.substr(0, cut));
    std::string damage;
    EXPECT_EQ(Nad_Read_File(f, &r, &damage), 1);
    std::fclose(f);
    EXPECT_EQ(damage, "die Datei endet im Namen ihres Kopfes, vor dessen schließendem » (0xAF)");
}
