// Reads of the user's annexes that the disk breaks off (EIO at each read of
// the index, of the file's head and while its values are parsed): the file
// is named with the disk's error, never called removed, missing or damaged,
// and no other annex's values are taken for it without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "nadenv_fixture.h"
#include "nadrec_fixture.h"
#include "platform/kovfault.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

using nadtest::AnnexEnv;
using nadtest::RecordBox;

const char kEio[] = "Ein-/Ausgabefehler des Datentr\xC3\xA4gers";

// Three user annexes; "A3" in 3.NAD has gamma_M 1.1 for solid timber, which
// no supplied annex has.
void three_annexes(const AnnexEnv& env)
{
    std::filesystem::create_directories(env.nads());
    const char* const names[] = {"Eins", "Zwei", "A3"};
    for (int n = 1; n <= 3; ++n) {
        RecordBox r;
        Nad_Default_Blocks(r.get());
        r->flag_index = 5;
        r->ec5.gamma_m_solid = n == 3 ? 1.1 : 1.25;
        std::snprintf(r->name, sizeof r->name, "%s", names[n - 1]);
        ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
    }
}

// Every read fault of the operation: each read once, and from each on.
std::vector<kovtest::Fault> read_faults(const std::function<void()>& operation)
{
    const kovtest::FaultCounts counts = kovtest::Count_Faults(operation);
    std::vector<kovtest::Fault> faults;
    for (long n = 1; n <= counts[KOV_FAULT_READ]; ++n)
        for (const bool persistent : {false, true}) faults.push_back(kovtest::Fault{KOV_FAULT_READ, n, persistent});
    return faults;
}

// The words that call an annex or its file gone, missing or damaged.
const char* const kUntrue[] = {"entfernt", "keiner Datei", "nicht vorhanden", "nicht gefunden",
                               "Zeile",    "Abschnitt",    "ersetzt",         "besch"};

std::string untrue_words(const std::string& text)
{
    std::string found;
    for (const char* w : kUntrue)
        if (text.find(w) != std::string::npos) found += std::string(" \"") + w + "\"";
    return found;
}

} // namespace

// The index: a file whose head the disk cannot give is an entry "not read,
// with its file and the disk's error", never one read with an empty or a cut
// name; a name that no read entry holds may stand there, and is told so.
TEST(AnnexReadFault, TheIndexKeepsAFileItCouldNotReadAsUnreadWithItsError)
{
    AnnexEnv env;
    three_annexes(env);
    const std::vector<kovtest::Fault> faults = read_faults([] { (void)Nad_Read_Index(); });
    ASSERT_GE(faults.size(), 6u);
    for (const kovtest::Fault& fault : faults) {
        SCOPED_TRACE(fault.name());
        NadIndex index;
        kovtest::With_Fault(fault, [&] { index = Nad_Read_Index(); });
        ASSERT_EQ(index.entries.size(), 3u);
        const char* const names[] = {"Eins", "Zwei", "A3"};
        for (const NadIndexEntry& e : index.entries) {
            SCOPED_TRACE(e.number);
            EXPECT_TRUE(e.regular);
            if (e.read) {
                EXPECT_EQ(e.name, names[e.number - 1]);
                EXPECT_EQ(e.unread, "");
                continue;
            }
            EXPECT_EQ(e.error, EIO);
            EXPECT_EQ(e.unread, "Die Datei " + env.user_file(e.number) + " kann nicht gelesen werden: " + kEio + ".");
        }
        // Every file not read is one A3 may stand in.
        std::vector<int> unread;
        for (const NadIndexEntry& e : index.entries)
            if (!e.read) unread.push_back(e.number);
        std::string may = "Das Anwendungsdokument \xE2\x80\x9E"
                          "A3\xE2\x80\x9C kann ";
        if (unread.size() == 1)
            may += "in der Datei " + env.user_file(unread[0]) + " stehen, die nicht gelesen werden kann: " + kEio + ".";
        else
            may += "in einer der Dateien stehen, die nicht gelesen werden k\xC3\xB6nnen:";
        for (size_t i = 0; unread.size() > 1 && i < unread.size(); ++i)
            may += (i == 0 ? " " : ", ") + env.user_file(unread[i]) + " (" + kEio + ")" +
                   (i + 1 == unread.size() ? "." : "");
        EXPECT_EQ(index.may_hold("A3"), index.entries[2].read ? std::string() : may);
    }
}

// The list read while the disk breaks a read off: an annex whose head was
// read is listed by its name, a file that was not is named with the disk's
// error among the files the list could not read, and its annex is not
// listed under any other name.
TEST(AnnexReadFault, TheListNamesAFileItCouldNotRead)
{
    AnnexEnv env;
    three_annexes(env);
    const std::vector<kovtest::Fault> faults = read_faults([] { Nad_Build_List(); });
    ASSERT_GE(faults.size(), 6u);
    for (const kovtest::Fault& fault : faults) {
        SCOPED_TRACE(fault.name());
        Nad_Reset_Annex_State();
        kovtest::With_Fault(fault, [] { Nad_Build_List(); });
        std::vector<std::string> listed;
        for (int i = 2; i < NadList.count; ++i) listed.push_back(NadList.names[i]);
        const char* const names[] = {"Eins", "Zwei", "A3"};
        std::vector<std::string> expected;
        std::string unread;
        for (int n = 1; n <= 3; ++n) {
            const std::string line = "Die Datei " + env.user_file(n) + " kann nicht gelesen werden: " + kEio + ".\n";
            if (std::string(Nad_Unread_User_Files()).find(line) == std::string::npos)
                expected.push_back(names[n - 1]);
            else
                unread += line;
        }
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(Nad_Unread_User_Files(), unread);
        // An A3 not listed may stand in a file the list could not read.
        const bool a3 = std::find(listed.begin(), listed.end(), "A3") != listed.end();
        EXPECT_EQ(std::string(Nad_List_May_Hold("A3")).empty(), a3);
    }
}

// A read by name: the annex read whole, or its file named with the disk's
// error (in the index, at the head's read, or while its values are
// parsed), never damage the file does not have ("Zeile 1 ist leer", "der
// Abschnitt #EC5 fehlt") and never "no such annex".
TEST(AnnexReadFault, ANamedReadNamesTheDisksErrorWhereverItIsMet)
{
    AnnexEnv env;
    three_annexes(env);
    const auto read = [] {
        RecordBox r;
        Nad_Default_Blocks(r.get());
        return Nad_Read_Named("A3", r.get());
    };
    const std::vector<kovtest::Fault> faults = read_faults([&] { (void)read(); });
    ASSERT_GE(faults.size(), 12u);
    int loaded = 0, refused = 0, unread = 0;
    for (const kovtest::Fault& fault : faults) {
        SCOPED_TRACE(fault.name());
        RecordBox r;
        Nad_Default_Blocks(r.get());
        NadNamedRead got;
        kovtest::With_Fault(fault, [&] { got = Nad_Read_Named("A3", r.get()); });
        if (!got.found) {
            ++unread;
            const std::string may = got.index.may_hold("A3");
            EXPECT_EQ(may.rfind("Das Anwendungsdokument \xE2\x80\x9E"
                                "A3\xE2\x80\x9C kann in ",
                                0),
                      0u)
                << may;
            EXPECT_NE(may.find(env.user_file(3)), std::string::npos) << may;
            EXPECT_NE(may.find(kEio), std::string::npos) << may;
            continue;
        }
        ASSERT_EQ(got.entry.number, 3);
        if (got.loaded == 1) {
            ++loaded;
            EXPECT_STREQ(r->name, "A3");
            EXPECT_DOUBLE_EQ(r->ec5.gamma_m_solid, 1.1);
            continue;
        }
        ++refused;
        EXPECT_EQ(got.loaded, 0);
        EXPECT_EQ(std::string(Nad_Load_Fault()),
                  "Die Datei " + env.user_file(3) + " kann nicht gelesen werden: " + kEio + ".");
    }
    EXPECT_GT(unread, 0);
    EXPECT_GT(refused, 0);
}

// The activation of a position's annex (the list read, then the annex by
// its name): A3 with its own values, or "Deutschland" standing in with the
// reason that names 3.NAD and the disk's error; never the recommended values
// as for a removed annex, never "cannot be found".
TEST(AnnexReadFault, AnActivationSaysWhatItComputesWith)
{
    AnnexEnv env;
    three_annexes(env);
    const auto activate = [] {
        Nad_Reset_Annex_State();
        Nad_Select_By_Name("A3");
    };
    const std::vector<kovtest::Fault> faults = read_faults(activate);
    ASSERT_GE(faults.size(), 12u);
    int a3 = 0, germany = 0;
    for (const kovtest::Fault& fault : faults) {
        SCOPED_TRACE(fault.name());
        const nadtest::ScriptedHost host;
        kovtest::With_Fault(fault, activate);
        const std::string log = host.log();
        EXPECT_EQ(untrue_words(log), "") << log;
        if (std::string(Nad_Get_Active_Name()) == "A3" && Nad_Active_Record()->user_defined == 1) {
            ++a3;
            EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.1);
            continue;
        }
        // Whatever the disk gave of Deutschland.NAD: what is used is said.
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        EXPECT_NE(std::string(Nad_Refusal_Of("A3")).find(env.user_file(3)), std::string::npos) << log;
        EXPECT_NE(std::string(Nad_Refusal_Of("A3")).find(kEio), std::string::npos) << log;
        EXPECT_NE(log.find("3.NAD"), std::string::npos) << log;
        if (*Nad_Unused_File() == '\0') {
            ++germany;
            EXPECT_NE(Nad_Get_Ec5()->gamma_m_solid, 1.1);
        }
    }
    EXPECT_GT(a3, 0);
    EXPECT_GT(germany, 0);
}
