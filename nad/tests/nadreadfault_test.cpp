// Reads of the user's annexes that the disk breaks off (EIO at each read of
// the index, of the file's head and while its values are parsed, at the
// folder's listing and at each read of its entries, at each positioned
// read): the file or the folder is named with the disk's error, never called
// removed, missing or damaged, and no other annex's values are taken for it
// without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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

// Every fault of the operation's reads: each read, listing call and
// positioned read once, and from each on. The operation lists the folder.
std::vector<kovtest::Fault> read_faults(const std::function<void()>& operation)
{
    const kovtest::FaultCounts counts = kovtest::Count_Faults(operation);
    EXPECT_GT(counts[KOV_FAULT_LIST], 1) << "the folder's listing is not swept";
    return kovtest::Read_Faults(counts);
}

// The sentence of the folder's listing that failed.
std::string unlisted(const AnnexEnv& env)
{
    return "Der Ordner " + env.nads() + " kann nicht gelesen werden: " + kEio + ".";
}

// The words that call an annex or its file gone, missing or damaged.
std::string untrue_words(const std::string& text) { return kovtest::Untrue_Read_Words(text); }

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
        if (fault.kind == KOV_FAULT_LIST) {
            // A listing broken off lists nothing: the files after the
            // failure would be taken for gone. Nothing is read, and the
            // folder is named with the disk's error.
            EXPECT_EQ(index.state, NAD_INDEX_UNLISTED);
            EXPECT_TRUE(index.busy());
            EXPECT_TRUE(index.entries.empty());
            EXPECT_EQ(index.list_error, EIO);
            EXPECT_EQ(index.busy_text(), unlisted(env));
            continue;
        }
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
        if (fault.kind == KOV_FAULT_LIST) {
            // The list stays as it was (here: no user annexes), and says
            // why, naming the folder and the disk's error.
            EXPECT_TRUE(listed.empty());
            EXPECT_EQ(Nad_List_Busy(), unlisted(env));
            continue;
        }
        EXPECT_EQ(Nad_List_Busy(), std::string());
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
        if (got.index.unlisted()) {
            ++unread;
            EXPECT_FALSE(got.found);
            EXPECT_EQ(got.index.busy_text(), unlisted(env));
            EXPECT_EQ(got.index.may_hold("A3"), "");
            continue;
        }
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
        // The file or the folder that could not be read, with the disk's
        // error: in the refusal and in what the user was told.
        const std::string refusal = Nad_Refusal_Of("A3");
        const std::string where = fault.kind == KOV_FAULT_LIST ? unlisted(env) : env.user_file(3);
        EXPECT_NE(refusal.find(where), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(kEio), std::string::npos) << refusal;
        EXPECT_TRUE(Nad_Refusal_Is_Unread("A3"));
        EXPECT_NE(log.find(fault.kind == KOV_FAULT_LIST ? env.nads() : std::string("3.NAD")), std::string::npos) << log;
        // Told once, as what it is: no box calls it not found or unusable.
        EXPECT_EQ(log.find("Fill_Message A3\n"), std::string::npos) << log;
        if (*Nad_Unused_File() == '\0') {
            ++germany;
            EXPECT_NE(Nad_Get_Ec5()->gamma_m_solid, 1.1);
        }
    }
    EXPECT_GT(a3, 0);
    EXPECT_GT(germany, 0);
}

// The look whether an annex file still stands as it was read, where only its
// change time moved (a rename does that) and its bytes decide: a positioned
// read the disk fails tells nothing of them. It is the disk's error, given
// back with the answer, never "changed since it was read".
TEST(AnnexReadFault, ALookWhetherAFileStandsAsReadGivesTheDisksError)
{
    AnnexEnv env;
    three_annexes(env);
    const std::string path = env.user_file(3);
    NadFileId read;
    ASSERT_TRUE(Nad_File_Id(path, &read));
    read.bytes = kovtest::read_file(path);
    // Away and back: the same file, its change time moved.
    ASSERT_EQ(std::rename(path.c_str(), (path + ".weg").c_str()), 0);
    ASSERT_EQ(std::rename((path + ".weg").c_str(), path.c_str()), 0);
    NadFileId now;
    ASSERT_TRUE(Nad_File_Id(path, &now));
    ASSERT_NE(now.ctime_ns, read.ctime_ns) << "the file system keeps no change time";
    int err = -1;
    ASSERT_TRUE(Nad_File_Is(path, read, &now, &err));
    EXPECT_EQ(err, 0);
    const kovtest::FaultCounts counts = kovtest::Count_Faults([&] { (void)Nad_File_Is(path, read, nullptr); });
    ASSERT_GT(counts[KOV_FAULT_PREAD], 0);
    for (const kovtest::Fault& fault : kovtest::Read_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        bool same = true;
        kovtest::With_Fault(fault, [&] { same = Nad_File_Is(path, read, &now, &err); });
        EXPECT_FALSE(same);
        EXPECT_EQ(err, EIO);
    }
}

// Whether a file is an annex file at all (NAD-Pflege asks before it removes
// or moves one): a read the disk breaks off answers "could not be read"
// with the disk's error, never "no annex file".
TEST(AnnexReadFault, AFileTheDiskCannotReadIsNeverCalledNoAnnexFile)
{
    AnnexEnv env;
    three_annexes(env);
    const std::string path = env.user_file(1);
    ASSERT_EQ(Nad_Is_Annex_File(path.c_str()), 1);
    const kovtest::FaultCounts counts = kovtest::Count_Faults([&] { (void)Nad_Is_Annex_File(path.c_str()); });
    ASSERT_GT(counts[KOV_FAULT_READ], 0);
    int unread = 0;
    for (const kovtest::Fault& fault : kovtest::Read_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        int annex = 0, err = 0;
        kovtest::With_Fault(fault, [&] {
            annex = Nad_Is_Annex_File(path.c_str());
            err = errno;
        });
        if (annex == 1) continue;
        ++unread;
        EXPECT_EQ(annex, -1);
        EXPECT_EQ(err, EIO);
    }
    EXPECT_GT(unread, 0);
    // What is no annex file is still called so, and a missing one missing.
    ASSERT_TRUE(kovtest::write_file(env.user_file(4), "Einkaufsliste\n"));
    EXPECT_EQ(Nad_Is_Annex_File(env.user_file(4).c_str()), 0);
    errno = 0;
    EXPECT_EQ(Nad_Is_Annex_File(env.user_file(9).c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
}
