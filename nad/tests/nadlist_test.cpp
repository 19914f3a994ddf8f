// The annex list and the active annex in a private installation: first use,
// user annexes, activation by list entry, missing files, the getters and the
// published block pointers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "base/kovtxt.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadselect.h"
#include "nad/nadsupplied.h"
#include "nadenv_fixture.h"
#include "nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"
#include "test_support/stoppedwriter.h"

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;
using nadtest::AnnexEnv;
using nadtest::CollectedMessages;
using nadtest::Default_Blocks;
using nadtest::RecordBox;

namespace {

// Stores a user annex n named name whose connections factor marks it.
void store_user(int n, const char* name, double gamma_connections, int flag = 5)
{
    RecordBox r;
    Default_Blocks(r.get());
    r->flag_index = flag;
    std::snprintf(r->name, sizeof r->name, "%s", name);
    r->ec5.gamma_m_connections = gamma_connections;
    ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
}

// The EC5 section of the recommended values as a file holds it: an annex the
// program loads must have it whole.
std::string ec5_section()
{
    NadEc5Record e;
    Nad_Default_Ec5(&e);
    char* bytes = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&bytes, &size);
    if (!f) return std::string();
    std::fputs("\n\n#EC5\n", f);
    Nad_Write_Ec5(f, &e);
    std::fclose(f);
    std::string section(bytes, size);
    std::free(bytes);
    return section;
}

void set_active(const char* name)
{
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveName = Mem_Strdup(name);
}

// The head line of the active record, as Nad_Write_Active_File writes it.
std::string active_head(const AnnexEnv& env)
{
    const std::string stem = env.dram() + "/aktiv";
    EXPECT_EQ(Nad_Write_Active_File(stem.c_str()), 1);
    const std::string bytes = read_file(stem + "_EC2.NAD");
    const size_t start = bytes.find('\n', bytes.find('\n') + 1) + 1;
    return bytes.substr(start, bytes.find('\n', start) - start);
}

int no_warning_window(const char*, const char*) { return 0; }

size_t count_of(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

} // namespace

TEST(AnnexList, FirstUseListsTheBuiltInAnnexesAndLoadsGermany)
{
    AnnexEnv env;
    ASSERT_FALSE(exists(env.nads()));
    const NadEc5Record* ec5 = Nad_Get_Ec5();
    ASSERT_NE(ec5, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(env.nads()));

    ASSERT_EQ(NadList.count, 2);
    EXPECT_STREQ(NadList.names[0], "EC-Standardparameter");
    EXPECT_EQ(NadList.flag_index[0], 19);
    EXPECT_EQ(NadList.user_number[0], 0);
    EXPECT_STREQ(NadList.names[1], "Deutschland");
    EXPECT_EQ(NadList.flag_index[1], 18);
    EXPECT_EQ(NadList.user_number[1], 0);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_STREQ(Nad_Get_Display_Name(), "Deutschland");
    EXPECT_EQ(Nad_Get_Flag_Index(), 18);

    // the supplied Deutschland.NAD with its na_de in every block
    EXPECT_EQ(Nad_Get_Na_De(), 1);
    EXPECT_EQ(ec5->na_de, 1);
    EXPECT_EQ(Nad_Get_Ec2()->na_de, 1);
    EXPECT_EQ(Nad_Get_Ec3()->na_de, 1);
    EXPECT_EQ(Nad_Get_Ec6()->na_de, 1);
    EXPECT_EQ(Nad_Get_Ec9()->na_de, 1);
    EXPECT_EQ(Nad_Get_Ec1()->set_number, 2);
    EXPECT_EQ(ec5->k_cr_mode, 2);
    EXPECT_EQ(active_head(env), " 18 \xAE"
                                "Deutschland\xAF 1");
}

TEST(AnnexList, PublishedPointersShowTheGermanAnnex)
{
    AnnexEnv env;
    ASSERT_EQ(ActiveNadEc5, nullptr);
    Nad_Publish_Active_Blocks();
    ASSERT_NE(ActiveNadEc5, nullptr);
    ASSERT_NE(ActiveNadEc3, nullptr);
    ASSERT_NE(ActiveNadEc9, nullptr);
    EXPECT_EQ(ActiveNadEc5->k_cr_mode, 2);
    EXPECT_DOUBLE_EQ(ActiveNadEc5->gamma_m_solid, 1.3);
    EXPECT_DOUBLE_EQ(ActiveNadEc3->ec31.gamma_m1, 1.1);
    EXPECT_DOUBLE_EQ(ActiveNadEc9->gamma_m2, 1.25);
}

TEST(AnnexList, PointersStayTheSameAcrossActivations)
{
    AnnexEnv env;
    Nad_Publish_Active_Blocks();
    NadEc5Record* ec5 = ActiveNadEc5;
    NadEc3Record* ec3 = ActiveNadEc3;
    NadEc9Record* ec9 = ActiveNadEc9;

    set_active("EC-Standardparameter");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_EQ(Nad_Get_Ec5(), ec5);
    EXPECT_EQ(Nad_Get_Ec3(), ec3);
    EXPECT_EQ(Nad_Get_Ec9(), ec9);
    EXPECT_EQ(ec5->k_cr_mode, 1); // the values behind the pointers changed
    EXPECT_DOUBLE_EQ(ec5->gamma_m_lvl, 1.2);
    EXPECT_DOUBLE_EQ(ec3->ec31.gamma_m1, 1.0);

    set_active("Deutschland");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_EQ(Nad_Get_Ec5(), ec5);
    EXPECT_EQ(ec5->k_cr_mode, 2);
}

// A number missing in between (an annex removed while another run added
// one) hides no annex after it: every numbered file is listed, in the order
// of the numbers, with its own number. Names that are no annex number
// ("01.NAD", "x.NAD", a folder) are not.
TEST(AnnexList, UserFilesAreListedPastAGap)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31, 3);
    store_user(2, "Zwei", 1.32, 4);
    store_user(4, "Vier", 1.34, 6);
    const char* const twelve = "Zw\x94"
                               "lf"; // "Zwölf" in code page 850
    store_user(12, twelve, 1.35, 7);
    std::filesystem::copy_file(env.nads() + "/1.NAD", env.nads() + "/01.NAD");
    std::filesystem::copy_file(env.nads() + "/1.NAD", env.nads() + "/x.NAD");
    std::filesystem::create_directory(env.nads() + "/7.NAD");

    Nad_Build_List();
    const struct {
        const char* name;
        int flag, number;
    } listed[] = {{"Eins", 3, 1}, {"Zwei", 4, 2}, {"Vier", 6, 4}, {twelve, 7, 12}};
    ASSERT_EQ(NadList.count, 6);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(listed[i].name);
        EXPECT_STREQ(NadList.names[2 + i], listed[i].name);
        EXPECT_EQ(NadList.flag_index[2 + i], listed[i].flag);
        EXPECT_EQ(NadList.user_number[2 + i], listed[i].number);
    }
    EXPECT_EQ(Nad_User_Numbers(), (std::vector<int>{1, 2, 4, 12}));

    // a rebuild reads the user entries again
    ASSERT_EQ(Nad_Store_User_Nad(2, nullptr), 1);
    Nad_Build_List();
    EXPECT_EQ(NadList.count, 5);
    EXPECT_STREQ(NadList.names[1], "Deutschland");
    EXPECT_STREQ(NadList.names[3], "Vier");
    // A chosen annex behind a gap is activated from its own file.
    set_active(twelve);
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_EQ(NadActiveFlagIndex, 7);
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.35);
}

TEST(AnnexList, ActivatingAUserAnnexLoadsItsFile)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    store_user(2, "Meine Werte", 1.42, 7);
    Nad_Build_List();
    set_active("Meine Werte");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_EQ(NadActiveFlagIndex, 7);
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.42);
    EXPECT_EQ(Nad_Get_Na_De(), 0);
    EXPECT_STREQ(Nad_Get_Display_Name(), "Meine Werte (benutzerdefiniert)");
}

namespace {

// Another program removed the first annex and moved the later ones down one
// number each, as NAD-Pflege does, behind the back of a list read before.
bool remove_first_and_renumber(const AnnexEnv& env, int last)
{
    if (::unlink(env.user_file(1).c_str()) != 0) return false;
    for (int n = 2; n <= last; ++n)
        if (std::rename(env.user_file(n).c_str(), env.user_file(n - 1).c_str()) != 0) return false;
    return true;
}

// The index's wait for a writer, short for the test and back afterwards.
struct ShortIndexWait {
    explicit ShortIndexWait(int ms) { Nad_Index_Set_Wait(ms); }
    ~ShortIndexWait() { Nad_Index_Set_Wait(-1); }
};

} // namespace

// The list was read before another program renumbered the annexes: the
// annex chosen from it is read from the file that holds it now, never from
// the number the list held (which now holds the next annex, or nothing), and
// the list learns its number.
TEST(AnnexList, AnAnnexRenumberedSinceTheListIsReadFromItsOwnFile)
{
    const struct {
        const char* name;
        double gamma;
        int now;
    } cases[] = {{"Zwei", 1.32, 1}, {"Drei", 1.33, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnnexEnv env;
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins", 1.31, 3);
        store_user(2, "Zwei", 1.32, 4);
        store_user(3, "Drei", 1.33, 6);
        Nad_Build_List();
        ASSERT_TRUE(remove_first_and_renumber(env, 3));
        CollectedMessages messages;
        set_active(c.name);
        EXPECT_EQ(Nad_Activate(), 1);
        EXPECT_STREQ(NadActiveName, c.name);
        EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, c.gamma);
        EXPECT_STREQ(Nad_Unused_File(), "");
        EXPECT_EQ(Nad_Active_File().number, c.now);
        EXPECT_EQ(Nad_Active_File().path, env.user_file(c.now));
        const int listed = Nad_List_Index(c.name);
        ASSERT_GE(listed, 2);
        EXPECT_EQ(NadList.user_number[listed], c.now);
        EXPECT_EQ(Nad_List_Index("Eins"), -1);
        EXPECT_EQ(messages.text().find("WARNUNG"), std::string::npos) << messages.text();
    }
}

// The active annex's file went since the list was read, removed alone or
// with the later annexes moved down into its number: nothing of another
// annex is loaded under its name; the recommended values hold, and the user
// is told which file of which annex could not be read.
TEST(AnnexList, AnAnnexRemovedSinceTheListLoadsNothingOfAnother)
{
    for (const bool renumbered : {true, false}) {
        SCOPED_TRACE(renumbered ? "renumbered" : "removed alone");
        AnnexEnv env;
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins", 1.31);
        store_user(2, "Zwei", 1.32);
        Nad_Build_List();
        if (renumbered)
            ASSERT_TRUE(remove_first_and_renumber(env, 2));
        else
            ASSERT_EQ(::unlink(env.user_file(1).c_str()), 0);
        CollectedMessages messages;
        set_active("Eins");
        EXPECT_EQ(Nad_Activate(), 0);
        RecordBox def;
        Default_Blocks(def.get());
        EXPECT_EQ(Nad_Differs_Ec5(Nad_Get_Ec5(), &def->ec5), 0);
        EXPECT_EQ(Nad_Active_Record()->user_defined, 0);
        EXPECT_STREQ(Nad_Unused_File(), "1.NAD");
        EXPECT_STREQ(Nad_Unused_Reason(), "");
        EXPECT_TRUE(Nad_Unused_Gone());
        EXPECT_EQ(Nad_Active_File().number, 0);
        EXPECT_NE(messages.text().find("Das Anwendungsdokument \"Eins\" steht in keiner Datei des Ordners NADS mehr "
                                       "(zuletzt in 1.NAD); es gelten die EC-Empfehlungswerte"),
                  std::string::npos)
            << messages.text();
    }
}

// Another program that takes no lock replaces the active annex's file
// between the index and its read: at every look (a sync client rewriting
// it), or once and then removes it. The recommended values hold, and the
// warning says which of the two happened, never that the file cannot be
// read; only a file no longer there is called gone.
TEST(AnnexList, AFileReplacedAtEveryLookOrGoneAtTheRetryIsToldAsSuch)
{
    const struct {
        const char* what;
        bool gone_at_retry;
        const char* warning;
    } cases[] = {
        {"replaced at every look", false,
         "Die Datei 1.NAD des Anwendungsdokuments \"Eins\" wurde bei jedem Lesen von einem anderen Programm "
         "ersetzt; es gelten die EC-Empfehlungswerte"},
        {"replaced, then gone", true,
         "Das Anwendungsdokument \"Eins\" steht in keiner Datei des Ordners NADS mehr (zuletzt in 1.NAD); es "
         "gelten die EC-Empfehlungswerte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnnexEnv env;
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins", 1.31);
        store_user(2, "Zwei", 1.32);
        Nad_Build_List();
        const std::string bytes = read_file(env.user_file(1));
        const std::string aside = env.nads() + "/neu.tmp";
        int looks = 0;
        struct Unhook {
            ~Unhook() { Nad_Set_Named_Read_Hook(nullptr); }
        } unhook;
        Nad_Set_Named_Read_Hook([&](const NadIndexEntry&) {
            if (looks++ > 0 && c.gone_at_retry) {
                ASSERT_EQ(::unlink(env.user_file(1).c_str()), 0);
                return;
            }
            // A new file of the same bytes renamed in: another inode.
            ASSERT_TRUE(write_file(aside, bytes));
            ASSERT_EQ(std::rename(aside.c_str(), env.user_file(1).c_str()), 0);
        });
        Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
        CollectedMessages messages;
        set_active("Eins");
        EXPECT_EQ(Nad_Activate(), 0);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        EXPECT_EQ(looks, c.gone_at_retry ? 2 : 3);
        RecordBox def;
        Default_Blocks(def.get());
        EXPECT_EQ(Nad_Differs_Ec5(Nad_Get_Ec5(), &def->ec5), 0);
        EXPECT_STREQ(Nad_Unused_File(), "1.NAD");
        EXPECT_EQ(Nad_Unused_Gone(), c.gone_at_retry);
        EXPECT_NE(messages.text().find(c.warning), std::string::npos) << messages.text();
        EXPECT_EQ(messages.text().find("kann nicht gelesen werden"), std::string::npos) << messages.text();
    }
}

// Another program stands stopped between two moves of a renumbering, the
// folder's lock held: the activation reads no file by the number the list
// held (that number holds the next annex by then), and says that the folder
// is busy, once; the recommended values hold. Once the renumbering is done
// the annex is read from its new number.
TEST(AnnexList, WhileAWriterHoldsTheFolderTheActivationReadsNothing)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    store_user(3, "Drei", 1.33);
    Nad_Build_List();
    const ShortIndexWait wait(200);
    kovtest::StoppedWriter writer(
        env.nads(),
        [&] {
            return ::unlink(env.user_file(1).c_str()) == 0 &&
                   std::rename(env.user_file(2).c_str(), env.user_file(1).c_str()) == 0;
        },
        [&] { return std::rename(env.user_file(3).c_str(), env.user_file(2).c_str()) == 0; });
    ASSERT_TRUE(writer.stopped());

    Msg_Reset();
    const nadtest::ScriptedHost host;
    const std::string busy = "Im Ordner „" + env.nads() +
                             "“ ändert gerade ein anderes Programm die Anwendungsdokumente und gibt sie nicht frei; "
                             "sie wurden nicht gelesen.";
    const std::string told =
        cp850(("Die Datei 1.NAD des Anwendungsdokuments \"Eins\" wurde nicht gelesen: Im Ordner \"" + env.nads() +
               "\" ändert gerade ein anderes Programm die Anwendungsdokumente und gibt sie nicht "
               "frei; sie wurden nicht gelesen. Es gelten die EC-Empfehlungswerte.")
                  .c_str());
    for (int i = 0; i < 2; ++i) {
        set_active("Eins");
        EXPECT_EQ(Nad_Activate(), 0);
        RecordBox def;
        Default_Blocks(def.get());
        EXPECT_EQ(Nad_Differs_Ec5(Nad_Get_Ec5(), &def->ec5), 0);
        EXPECT_STREQ(Nad_Unused_File(), "1.NAD");
        EXPECT_EQ(std::string(Nad_Unused_Reason()), busy);
        EXPECT_FALSE(Nad_Unused_Gone()); // busy: not called gone
        EXPECT_EQ(Nad_Active_File().number, 0);
        EXPECT_EQ(count_of(host.log(), "PrintMessage WARNUNG: " + told), 1u) << host.log();
    }

    ASSERT_TRUE(writer.resume());
    set_active("Zwei");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.32);
    EXPECT_STREQ(Nad_Unused_File(), "");
    EXPECT_EQ(Nad_Active_File().number, 1);
}

// A position names an annex the list does not hold (added since the list was
// read) while another program holds the folder through the whole wait:
// whether the folder holds it is unknown, so it is never called missing. The
// German annex stands in as for a refused file, and the warning and the
// reason say that the folder was busy. Once the folder is free, the annex is
// used.
TEST(AnnexList, AnUnlistedAnnexOfAFolderHeldThroughTheWaitIsNotCalledMissing)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    Nad_Build_List();
    store_user(3, "Drei", 1.33);
    const ShortIndexWait wait(200);
    kovtest::StoppedWriter writer(
        env.nads(), [] { return true; }, [] { return true; });
    ASSERT_TRUE(writer.stopped());

    Msg_Reset();
    const nadtest::ScriptedHost host;
    // The sentence below says why and what stands in: no box beside it
    // calls the annex not found or unusable.
    EXPECT_EQ(nadtest::Select_Counting_Warnings("Drei"), 0);
    const std::string busy = "Im Ordner „" + env.nads() +
                             "“ ändert gerade ein anderes Programm die Anwendungsdokumente und gibt sie nicht frei; "
                             "sie wurden nicht gelesen.";
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_EQ(std::string(Nad_Refusal_Of("Drei")), busy);
    EXPECT_TRUE(Nad_Refusal_Is_Unread("Drei"));
    EXPECT_STREQ(Nad_Warning_First_Middle("Drei"), "kann nicht gelesen werden.");
    const std::string told = cp850(("Das Anwendungsdokument \"Drei\" wurde nicht gelesen: Im Ordner \"" + env.nads() +
                                    "\" ändert gerade ein anderes Programm die Anwendungsdokumente und gibt sie nicht "
                                    "frei; sie wurden nicht gelesen. Es gilt das Anwendungsdokument \"Deutschland\".")
                                       .c_str());
    EXPECT_EQ(count_of(host.log(), "PrintMessage WARNUNG: " + told), 1u) << host.log();

    ASSERT_TRUE(writer.resume());
    EXPECT_EQ(nadtest::Select_Counting_Warnings("Drei"), 0);
    EXPECT_STREQ(Nad_Get_Active_Name(), "Drei");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.33);
    EXPECT_STREQ(Nad_Refusal_Of("Drei"), "");
}

// A user annex cut off anywhere, or bytes that are no annex at all: the list
// and the activation work without fault, and the file itself is never written.
TEST(AnnexList, CutAndBinaryUserFilesAreReadWithoutFault)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Meine Werte", 1.42, 7);
    const std::string whole = read_file(env.user_file(1));
    ASSERT_GT(whole.size(), 100u);
    CollectedMessages messages;
    for (size_t n = 0; n < whole.size(); n += 7) {
        const std::string cut = whole.substr(0, n);
        ASSERT_TRUE(write_file(env.user_file(1), cut));
        Nad_Reset_Annex_State();
        Nad_Build_List();
        ASSERT_EQ(NadList.count, 3) << n;
        set_active(NadList.names[2]);
        Nad_Activate();
        EXPECT_GT(Nad_Get_Ec5()->gamma_m_connections, 0.0) << n;
        EXPECT_EQ(read_file(env.user_file(1)), cut) << n;
    }

    std::string junk;
    for (int i = 0; i < 20000; ++i) junk += char((i * 131 + 7) % 256);
    ASSERT_TRUE(write_file(env.user_file(1), junk));
    Nad_Reset_Annex_State();
    Nad_Build_List();
    ASSERT_EQ(NadList.count, 3);
    EXPECT_LT(std::strlen(NadList.names[2]), (size_t)TXT_GUILLEMETS_SIZE);
    set_active(NadList.names[2]);
    // No annex file's head: refused naming what stands on line 1, and the
    // German annex stands in, as for any user annex that cannot be used.
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    RecordBox german;
    Default_Blocks(german.get());
    ASSERT_EQ(Nad_Load_Supplied("Deutschland", german.get()), 1);
    EXPECT_EQ(Nad_Differs_Ec5(Nad_Get_Ec5(), &german->ec5), 0);
    EXPECT_NE(messages.text().find("1.NAD ist nicht verwendbar: in Zeile 1 steht"), std::string::npos)
        << messages.text();
    EXPECT_EQ(read_file(env.user_file(1)), junk);
}

TEST(AnnexList, TheFirstOfTwoEqualNamesWins)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Gleich", 1.31);
    store_user(2, "Gleich", 1.32);
    Nad_Build_List();
    set_active("Gleich");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.31);
}

TEST(AnnexList, EntryZeroLoadsStandardNad)
{
    AnnexEnv env;
    // mark the supplied Standard.NAD so that its values can be told apart
    RecordBox s;
    Nad_Build_Standard(s.get());
    s->ec5.gamma_m_connections = 1.11;
    FILE* f = fopen((env.data() + "/NAD/Standard.NAD").c_str(), "w");
    ASSERT_NE(f, nullptr);
    Nad_Write_File(f, s.get());
    fclose(f);

    Nad_Build_List();
    set_active("EC-Standardparameter");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.11);
    EXPECT_EQ(Nad_Get_Na_De(), 0);
    EXPECT_EQ(Nad_Get_Flag_Index(), 19);
    EXPECT_STREQ(Nad_Get_Display_Name(), "EC-Standardparameter");
}

TEST(AnnexList, UnlistedNameFallsBackToGermany)
{
    AnnexEnv env;
    Nad_Build_List();
    set_active("Verschwunden");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_EQ(NadActiveFlagIndex, 18);
    EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2);
}

TEST(AnnexList, MissingGermanFileKeepsTheRecommendedValuesAndSaysSo)
{
    AnnexEnv env(false);
    CollectedMessages messages;
    const NadEc5Record* ec5 = Nad_Get_Ec5();
    RecordBox def;
    Default_Blocks(def.get());
    EXPECT_EQ(Nad_Differs_Ec5(ec5, &def->ec5), 0);
    EXPECT_EQ(ec5->k_cr_mode, 1);
    EXPECT_EQ(Nad_Get_Na_De(), 0);
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_EQ(active_head(env), " 19 \xAE"
                                "EC-Standard\xAF 0");

    const std::string text = messages.text();
    EXPECT_NE(text.find("WARNUNG"), std::string::npos) << text;
    EXPECT_NE(text.find("Deutschland.NAD"), std::string::npos) << text;

    set_active("Deutschland");
    EXPECT_EQ(Nad_Activate(), 0);
    EXPECT_STREQ(Nad_Unused_File(), "Deutschland.NAD");
}

// A supplied or user annex file under which no annex file can be read (a
// FIFO, a link to an endless device, a folder, a file larger than an annex
// file can be) is named with what stands there, at once: the supplied annex
// in the warning that the recommended values hold (and in what the list
// says, Nad_Unused_Reason), a user annex where an annex of that name is asked
// for (it cannot be listed: its name is inside).
TEST(AnnexList, AnAnnexFileThatCannotBeReadIsNamedWithWhatStandsThere)
{
    using kovtest::NotRegular;
    const int kTooLarge = 99;
    for (const bool supplied : {true, false}) {
        for (const int kind :
             {int(NotRegular::Fifo), int(NotRegular::LinkToDevZero), int(NotRegular::Folder), kTooLarge}) {
            SCOPED_TRACE(std::string(supplied ? "supplied, " : "user, ") +
                         (kind == kTooLarge ? "2 GiB" : kovtest::not_regular_name(NotRegular(kind))));
            AnnexEnv env;
            std::filesystem::create_directories(env.nads());
            store_user(1, "Mein", 1.1);
            const std::string path = supplied ? env.data() + "/NAD/Deutschland.NAD" : env.user_file(1);
            std::string reason;
            if (kind == kTooLarge) {
                ASSERT_TRUE(write_file(path, "NAD/Version 1\n"));
                ASSERT_EQ(::truncate(path.c_str(), off_t(2147483648LL)), 0);
                reason = "die Datei ist 2147483648 Bytes gro\xC3\x9F; eine Datei dieser Art hat h\xC3\xB6"
                         "chstens 65536 Bytes";
            } else {
                ASSERT_TRUE(kovtest::put_not_regular(path, NotRegular(kind)));
                reason = "keine gew\xC3\xB6hnliche Datei, sondern " + kovtest::not_regular_words(NotRegular(kind));
            }
            const std::string told = "Die Datei " + path + " kann nicht gelesen werden: " + reason + ".";
            CollectedMessages messages;
            const kovtest::Watchdog watchdog("reading the annex");
            const kovtest::ReadCount start;
            if (supplied) {
                set_active("Deutschland");
                EXPECT_EQ(Nad_Activate(), 0);
                EXPECT_STREQ(Nad_Unused_File(), "Deutschland.NAD");
                EXPECT_EQ(std::string(Nad_Unused_Reason()), told);
            } else {
                Nad_Build_List();
                EXPECT_EQ(std::string(Nad_Unread_User_Files()), told + "\n");
                Nad_Set_Warning_Shower(no_warning_window);
                Nad_Select_By_Name("Mein");
                Nad_Set_Warning_Shower(nullptr);
                EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
            }
            const long long bytes_read = start.bytes();
            EXPECT_LT(bytes_read, 16 << 20); // the supplied annexes, not the 2 GiB
            EXPECT_NE(messages.text().find(cp850(told.c_str())), std::string::npos) << messages.text();
        }
    }
}

// Which file the active annex misses follows each activation: the file once
// it is there again, the warning again when another activation misses it.
TEST(AnnexList, UnusedFileFollowsTheActivation)
{
    AnnexEnv env;
    Msg_Reset();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    auto told = [] { return count_of(Kov_Script_Log_Text(), "PrintMessage WARNUNG: Die Datei Deutschland.NAD"); };
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_STREQ(Nad_Unused_File(), "");
    const std::string german = env.data() + "/NAD/Deutschland.NAD";
    const std::string kept = german + ".weg";
    ASSERT_EQ(std::rename(german.c_str(), kept.c_str()), 0);
    // A program activates its annex more than once while it starts: the
    // user is told once.
    for (int i = 0; i < 2; ++i) {
        set_active("Deutschland");
        EXPECT_EQ(Nad_Activate(), 0);
        EXPECT_STREQ(Nad_Unused_File(), "Deutschland.NAD");
        EXPECT_EQ(told(), 1u) << Kov_Script_Log_Text();
    }
    ASSERT_EQ(std::rename(kept.c_str(), german.c_str()), 0);
    set_active("Deutschland");
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_STREQ(Nad_Unused_File(), "");
    EXPECT_EQ(Nad_Get_Na_De(), 1);
    // Missing again after it was read: told again.
    ASSERT_EQ(std::rename(german.c_str(), kept.c_str()), 0);
    set_active("Deutschland");
    EXPECT_EQ(Nad_Activate(), 0);
    EXPECT_STREQ(Nad_Unused_File(), "Deutschland.NAD");
    EXPECT_EQ(told(), 2u) << Kov_Script_Log_Text();
    Kov_Set_Ui_Mode(-1);
}

TEST(AnnexList, NameSetWithoutActivationGivesTheRecommendedValues)
{
    AnnexEnv env;
    set_active("Deutschland");
    EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 1);
    EXPECT_EQ(Nad_Get_Na_De(), 0);
    EXPECT_EQ(active_head(env), " 19 \xAE"
                                "EC-Standard\xAF 0");
}

TEST(AnnexList, LongNamesStayInTheirBuffers)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    const std::string name(99, 'L');
    const std::string file = "NAD/Version 1\n\n 5 \xAE" + name + "\xAF 0\n" + ec5_section();
    ASSERT_TRUE(write_file(env.user_file(1), file));
    Nad_Build_List();
    ASSERT_EQ(NadList.count, 3);
    EXPECT_EQ(std::string(NadList.names[2]), name);

    set_active(name.c_str());
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_EQ(std::string(NadActiveName), name); // still the listed annex
    EXPECT_EQ(Nad_Get_Flag_Index(), 5);
    EXPECT_EQ(std::string(Nad_Get_Display_Name()), name + " (benutzerdefiniert)");
    EXPECT_EQ(active_head(env), " 5 \xAE" + name.substr(0, 27) + "\xAF 0");

    // a name longer than any file holds, set by other code
    const std::string longer(300, 'X');
    set_active(longer.c_str());
    const std::string shown = Nad_Get_Display_Name();
    EXPECT_LT(shown.size(), 128u);
    EXPECT_EQ(shown.substr(shown.size() - 20), " (benutzerdefiniert)");
}

TEST(AnnexList, TheListStopsAtItsCapacity)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    for (int n = 1; n <= 305; ++n)
        ASSERT_TRUE(write_file(env.user_file(n), "NAD/Version 1\n\n 5 \xAE"
                                                 "A" +
                                                     std::to_string(n) + "\xAF 0\n"));
    Nad_Build_List();
    EXPECT_EQ(NadList.count, 300);
    EXPECT_STREQ(NadList.names[299], "A298");
    EXPECT_EQ(NadList.user_number[299], 298);
}

TEST(AnnexList, WritesTheActiveRecordToANamedFile)
{
    AnnexEnv env;
    const std::string stem = env.dram() + "/Position";
    EXPECT_EQ(Nad_Write_Active_File(stem.c_str()), 1);
    EXPECT_STREQ(NadActiveName, "Deutschland");
    EXPECT_EQ(read_file(stem + "_EC2.NAD"), read_file(env.data() + "/NAD/Deutschland.NAD"));
    EXPECT_FALSE(exists(stem + "_EC2.NAD.tmp"));
    EXPECT_EQ(Nad_Write_Active_File((env.dram() + "/fehlt/Position").c_str()), 0);
    EXPECT_EQ(Nad_Write_Active_File(nullptr), 0);
}

TEST(AnnexList, GermanConcreteValuesForOtherNorms)
{
    AnnexEnv env;
    NadEc2Record r;
    std::memset(&r, 0, sizeof r);
    EXPECT_EQ(Nad_Default_Ec2_De(&r), &r);
    EXPECT_DOUBLE_EQ(r.gamma_c[0], 1.5);
    EXPECT_DOUBLE_EQ(r.gamma_c[3], 1.3);
    EXPECT_DOUBLE_EQ(r.alpha_cc, 0.85);
    EXPECT_EQ(r.na_de, 1);
    EXPECT_EQ(r.version, 1);
    EXPECT_EQ(Nad_Default_Ec2_De(nullptr), nullptr);
}

TEST(AnnexList, GermanConcreteValuesWithoutTheFileAreNoZeros)
{
    AnnexEnv env(false);
    CollectedMessages messages;
    NadEc2Record r;
    std::memset(&r, 0, sizeof r);
    Nad_Default_Ec2_De(&r);
    EXPECT_DOUBLE_EQ(r.gamma_c[0], 1.5);
    EXPECT_DOUBLE_EQ(r.gamma_s[0], 1.15);
    EXPECT_NE(messages.text().find("WARNUNG"), std::string::npos);
}

TEST(AnnexList, ResetReturnsToTheStart)
{
    AnnexEnv env;
    Nad_Publish_Active_Blocks();
    Nad_Reset_Annex_State();
    EXPECT_EQ(NadList.count, 0);
    EXPECT_EQ(NadActiveName, nullptr);
    EXPECT_EQ(NadActiveFlagIndex, -1);
    EXPECT_EQ(ActiveNadEc5, nullptr);
    EXPECT_EQ(ActiveNadEc3, nullptr);
    EXPECT_EQ(ActiveNadEc9, nullptr);
    EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2); // and everything works again
}
