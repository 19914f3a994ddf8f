// The warning for a name that is not listed, in a program without the annex
// pages: a message window, or whatever sheet a program installs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/kovmem.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

using nadtest::AnnexEnv;

namespace {

// The message window given back at the end of a test.
struct ScriptedWarnings : nadtest::ScriptedHost {
    ~ScriptedWarnings() { Nad_Set_Warning_Shower(nullptr); }
};

std::string g_requested, g_active;

int record_warning(const char* requested, const char* active)
{
    g_requested = requested;
    g_active = active;
    return 7;
}

} // namespace

TEST(AnnexWarning, WithoutPagesTheMessageWindowWarnsEvenWithAScreen)
{
    AnnexEnv env;
    ScriptedWarnings host;
    EXPECT_EQ(Nad_Select_By_Name("Gibt es nicht"), 0);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    const std::string log = host.log();
    EXPECT_NE(log.find("Set_Message_Title Warnung\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Fill_Message Gibt es nicht\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Fill_Message Deutschland\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Define_Prop_Sheet"), std::string::npos) << log;
}

TEST(AnnexWarning, AnInstalledShowerGetsBothNamesAndGivesItsResult)
{
    AnnexEnv env;
    ScriptedWarnings host;
    Nad_Set_Warning_Shower(record_warning);
    EXPECT_EQ(Nad_Select_By_Name("Gibt es nicht"), 7);
    EXPECT_EQ(g_requested, "Gibt es nicht");
    EXPECT_EQ(g_active, "Deutschland");
    EXPECT_EQ(host.log().find("Set_Message_Title"), std::string::npos);
    // A listed name warns nobody.
    g_requested.clear();
    EXPECT_EQ(Nad_Select_By_Name("Deutschland"), 0);
    EXPECT_TRUE(g_requested.empty());
    // null gives the message window back.
    Nad_Set_Warning_Shower(nullptr);
    EXPECT_EQ(Nad_Select_By_Name("Gibt es nicht"), 0);
    EXPECT_NE(host.log().find("Set_Message_Title Warnung\n"), std::string::npos);
}

// A listed user annex whose file is refused is not called missing: its
// refusal names the file and the line, and the warning says that the annex
// cannot be used.
TEST(AnnexWarning, AnAnnexWhoseFileIsRefusedIsNotCalledMissing)
{
    AnnexEnv env;
    ScriptedWarnings host;
    std::filesystem::create_directories(env.nads());
    nadtest::RecordBox u;
    nadtest::Default_Blocks(u.get());
    std::snprintf(u->name, sizeof u->name, "%s", "Handarbeit");
    FILE* f = std::fopen(env.user_file(1).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Nad_Write_File(f, u.get());
    std::fclose(f);
    std::string bytes = kovtest::read_file(env.user_file(1));
    const size_t body = bytes.find("#EC0\n") + 5;
    bytes.replace(body + 1, 4, "z0.0");
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), bytes));
    Nad_Select_By_Name("Handarbeit");
    EXPECT_STREQ(NadActiveName, "Deutschland");
    const std::string log = host.log();
    EXPECT_NE(log.find("Fill_Message Handarbeit\nFill_Message ist nicht verwendbar.\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("kann nicht gefunden werden"), std::string::npos) << log;
    EXPECT_NE(log.find(" im Abschnitt #EC0 ist keine Zahl"), std::string::npos) << log;
}

// The warning of an annex file refused at activation quotes what stands in
// the file with quotes that code page 850 has (the message is code page 850:
// German quotes would read "?"), keeps the user's bytes as they are (0xB0,
// 0xA0), and ends the fault's sentence with a full stop before it says what
// holds instead: a user annex refused at a line, whose values the German
// annex replaces, and the supplied German annex with a stray byte, whose the
// EC recommended values replace.
TEST(AnnexWarning, AnAnnexRefusedAtALineIsQuotedWithDrawableQuotesInSentences)
{
    const struct {
        bool user;
        std::string token;  // put in place of the first value of #EC0 (" 1.35")
        std::string quoted; // as the warning quotes it, code page 850
        std::string instead;
    } cases[] = {
        {true, "1.25abc", "\"1.25abc\"", "Es gilt das Anwendungsdokument \"Deutschland\"."},
        {true, "1.25\xB0", "\"1.25\xB0\"", "Es gilt das Anwendungsdokument \"Deutschland\"."},
        {false, "1.3\xA0", "\"1.3\xA0\"", "Es gelten die EC-Empfehlungswerte."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        AnnexEnv env;
        ScriptedWarnings host;
        std::string file = env.data() + "/NAD/Deutschland.NAD";
        if (c.user) {
            std::filesystem::create_directories(env.nads());
            nadtest::RecordBox u;
            nadtest::Default_Blocks(u.get());
            std::snprintf(u->name, sizeof u->name, "%s", "Mein NA");
            file = env.user_file(1);
            FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            Nad_Write_File(f, u.get());
            std::fclose(f);
        }
        std::string bytes = kovtest::read_file(file);
        const size_t body = bytes.find("#EC0\n") + 5;
        ASSERT_EQ(bytes.substr(body, 5), " 1.35");
        bytes.replace(body + 1, 4, c.token);
        ASSERT_TRUE(kovtest::write_file(file, bytes));
        Nad_Select_By_Name(c.user ? "Mein NA" : "Deutschland");
        const std::string log = host.log();
        const size_t at = log.find(" im Abschnitt #EC0 ist keine Zahl");
        ASSERT_NE(at, std::string::npos) << log;
        const std::string line = log.substr(log.rfind('\n', at) + 1, log.find('\n', at) - log.rfind('\n', at) - 1);
        EXPECT_NE(line.find(": " + c.quoted + " im Abschnitt #EC0 ist keine Zahl. " + c.instead), std::string::npos)
            << line;
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
    }
}

namespace {

// The user picks "EC-Standardparameter" in the warning, as the selection sheet's choice
// does it: the name made active, the name block's outcome settled.
int pick_standard(const char*, const char*)
{
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveName = Mem_Strdup("EC-Standardparameter");
    Nad_Name_Read_Settled();
    Nad_Activate();
    return 1;
}

} // namespace

// The annex the user picks in the warning about the position's annex, while
// the position's name block is still being read, is the position's annex
// from then on: the read that warned does not take it back as a name that
// is not listed, and a save writes the pick.
TEST(AnnexWarning, AnAnnexPickedInTheWarningIsThePositionsAndIsSaved)
{
    AnnexEnv env;
    ScriptedWarnings host;
    Nad_Set_Warning_Shower(pick_standard);
    static char block[] = "\n\nACTIV_NADNAME\n\xAEGibt es nicht\xAF\n0\n";
    FILE* f = ::fmemopen(block, sizeof block - 1, "rb");
    ASSERT_NE(f, nullptr);
    Nad_Read_Activ_Nadname(f, true);
    std::fclose(f);
    EXPECT_EQ(Nad_Name_Read(nullptr), NAD_NAME_TAKEN);
    EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
    char* saved = nullptr;
    size_t size = 0;
    FILE* out = ::open_memstream(&saved, &size);
    ASSERT_NE(out, nullptr);
    Nad_Write_Activ_Nadname(out);
    std::fclose(out);
    EXPECT_EQ(std::string(saved, size), "\n\nACTIV_NADNAME\n\xAE"
                                        "EC-Standardparameter\xAF\n");
    std::free(saved);
}
