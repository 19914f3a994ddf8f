// The window's check of its user annex before a calculation, a print or a
// save: one look at the file it read, the folder's index only when that file
// changed or is gone, and no answer from a folder that another program
// holds half renumbered.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/nelu52annex.h"
#include "app/nelu52data.h"
#include "app_fixture.h"
#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovscript.h"
#include "test_support/faultsweep.h"
#include "test_support/filetime.h"
#include "test_support/kovtestutil.h"
#include "test_support/stoppedwriter.h"

namespace {

struct AnnexCheck : ::testing::Test {
    apptest::Workdir dir;
    std::string nads;
    void SetUp() override
    {
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        nads = dir.root() + "/dram/NADS";
        std::filesystem::create_directories(nads);
    }
    void TearDown() override
    {
        Nad_Set_Named_Read_Hook(nullptr);
        Nad_Index_Set_Wait(-1);
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }
    std::string file(int n) const { return nads + "/" + std::to_string(n) + ".NAD"; }
    bool annex_file(int number, const char* name, double gamma) const
    {
        NadRecord annex = apptest::User_Annex(name, 1);
        annex.ec5.gamma_m_solid = gamma;
        return Nad_Write_File_Replacing(file(number).c_str(), &annex) == 1;
    }
    // The position names the annex, and the window reads it.
    void choose(const char* name)
    {
        ASSERT_TRUE(kovtest::write_file("ABC_07.nad", std::string("\n\nACTIV_NADNAME\n\xAE") + name + "\xAF\n0\n"));
        NELU52_DATA d;
        d.read_annex_file("ABC_07.nad");
        ASSERT_STREQ(Nad_Get_Active_Name(), name);
    }
};

// While another program stands stopped between two moves of a renumbering
// (the first annex removed, the window's annex moved from 2 to 1, the third
// not yet moved), the check gives no answer from the half-renumbered folder:
// it waits for the writer and then says that the folder is busy, and nothing
// is computed; the annex and its values stay as read. Once the renumbering
// is done, the window's annex stands as read, under its new number.
TEST_F(AnnexCheck, WhileAWriterStandsBetweenTwoMovesTheCheckGivesNoAnswer)
{
    ASSERT_TRUE(annex_file(1, "Eins", 1.0));
    ASSERT_TRUE(annex_file(2, "Meins", 1.3));
    ASSERT_TRUE(annex_file(3, "Drei", 1.1));
    choose("Meins");
    Nad_Index_Set_Wait(300);
    kovtest::StoppedWriter writer(
        dir.root() + "/dram\\NADS",
        [&] { return ::unlink(file(1).c_str()) == 0 && std::rename(file(2).c_str(), file(1).c_str()) == 0; },
        [&] { return std::rename(file(3).c_str(), file(2).c_str()) == 0; });
    ASSERT_TRUE(writer.stopped());

    QString text;
    EXPECT_EQ(Nelu52_Check_Annex_File(&text), NELU52_ANNEX_BUSY);
    EXPECT_EQ(text, QString::fromUtf8("Ob das Anwendungsdokument „Meins“ noch so in seiner Datei steht, wie dieses "
                                      "Fenster es gelesen hat, kann jetzt nicht geprüft werden: Im Ordner „%1“ "
                                      "ändert gerade ein anderes Programm die Anwendungsdokumente und gibt sie nicht "
                                      "frei; sie wurden nicht gelesen. Bis das andere Programm fertig ist, wird nicht "
                                      "gerechnet und nicht gedruckt; die Eingaben bleiben und können gesichert "
                                      "werden.")
                        .arg(QString::fromStdString(nads)));
    EXPECT_STREQ(Nad_Get_Active_Name(), "Meins");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.3);

    ASSERT_TRUE(writer.resume());
    text.clear();
    EXPECT_EQ(Nelu52_Check_Annex_File(&text), NELU52_ANNEX_AS_READ);
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_STREQ(Nad_Get_Active_Name(), "Meins");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.3);
    const int listed = Nad_List_Index("Meins");
    ASSERT_GE(listed, 2);
    EXPECT_EQ(NadList.user_number[listed], 1);
    EXPECT_EQ(Nad_Active_File().path, file(1));
}

// Another program that takes no lock (a sync client, a script) removes annex
// 1 and moves the later ones down after the window's index found its annex
// A3 at 3.NAD and before it opens that file: the file gone is looked up again
// and found at 2.NAD. The window computes with A3's own gamma_M = 1.40, not
// with the recommended 1.3, says nothing of a file that cannot be read, and
// its check stays quiet, as nobody changed A3.
TEST_F(AnnexCheck, ARemovalBetweenTheIndexAndTheReadLeavesTheWindowOnItsAnnex)
{
    ASSERT_TRUE(annex_file(1, "A1", 1.2));
    ASSERT_TRUE(annex_file(2, "A2", 1.25));
    ASSERT_TRUE(annex_file(3, "A3", 1.4));
    int removals = 0;
    Nad_Set_Named_Read_Hook([&](const NadIndexEntry& e) {
        if (e.number != 3 || removals++ > 0) return;
        ASSERT_EQ(::unlink(file(1).c_str()), 0);
        ASSERT_EQ(std::rename(file(2).c_str(), file(1).c_str()), 0);
        ASSERT_EQ(std::rename(file(3).c_str(), file(2).c_str()), 0);
    });
    choose("A3");
    EXPECT_EQ(removals, 1);
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.4);
    EXPECT_STREQ(Nad_Unused_File(), "");
    EXPECT_EQ(Nelu52_Annex_Values(), NELU52_ANNEX_USER);
    EXPECT_TRUE(Nelu52_Annex_Note().isEmpty()) << Nelu52_Annex_Note().toStdString();
    EXPECT_EQ(Nad_Active_File().path, file(2));

    // Once more, now between the check's own look at the index and its read.
    ASSERT_TRUE(annex_file(3, "A4", 1.1));
    std::filesystem::last_write_time(file(2), std::filesystem::last_write_time(file(2)) - std::chrono::hours(1));
    removals = 0;
    Nad_Set_Named_Read_Hook([&](const NadIndexEntry& e) {
        if (e.number != 2 || removals++ > 0) return;
        ASSERT_EQ(::unlink(file(1).c_str()), 0);
        ASSERT_EQ(std::rename(file(2).c_str(), file(1).c_str()), 0);
        ASSERT_EQ(std::rename(file(3).c_str(), file(2).c_str()), 0);
    });
    QString text;
    EXPECT_EQ(Nelu52_Check_Annex_File(&text), NELU52_ANNEX_AS_READ);
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_EQ(removals, 1);
    EXPECT_STREQ(Nad_Get_Active_Name(), "A3");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.4);
    EXPECT_EQ(Nad_Active_File().path, file(1));
}

// The window's annex went after the window read it: removed (its file may
// hold another annex by then), or its file replaced by another program at
// every look. The recommended values hold, and the note beside the results
// says which of the two, never that a file cannot be read.
TEST_F(AnnexCheck, TheNoteOfAnAnnexNotUsedSaysWhyAndNeverThatItsFileIsUnreadable)
{
    const struct {
        const char* what;
        bool gone;
        const char* note;
    } cases[] = {
        {"removed", true,
         "Das Anwendungsdokument \"Zwei\" der Position steht in keiner Datei des Ordners NADS mehr (zuletzt in "
         "2.NAD):\nalle Ergebnisse verwenden die EC-Empfehlungswerte statt seiner Werte."},
        {"replaced at every look", false,
         "Die Datei 2.NAD des Anwendungsdokuments \"Zwei\" der Position ist nicht verwendbar:\nDie Datei wurde bei "
         "jedem Lesen von einem anderen Programm ersetzt;\nalle Ergebnisse verwenden die EC-Empfehlungswerte statt "
         "seiner Werte."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Nad_Reset_Annex_State();
        ASSERT_TRUE(annex_file(1, "Eins", 1.2));
        ASSERT_TRUE(annex_file(2, "Zwei", 1.4));
        choose("Zwei");
        ASSERT_TRUE(Nelu52_Annex_Note().isEmpty()) << Nelu52_Annex_Note().toStdString();
        if (c.gone) {
            ASSERT_EQ(::unlink(file(2).c_str()), 0);
        } else {
            // Another file of the same annex in its place before each read.
            Nad_Set_Named_Read_Hook([&](const NadIndexEntry&) {
                ASSERT_EQ(::unlink(file(2).c_str()), 0);
                ASSERT_TRUE(annex_file(2, "Zwei", 1.4));
            });
        }
        EXPECT_EQ(Nad_Activate(), 0);
        Nad_Set_Named_Read_Hook(nullptr);
        EXPECT_STREQ(Nad_Get_Active_Name(), "Zwei");
        EXPECT_EQ(Nelu52_Annex_Values(), NELU52_ANNEX_RECOMMENDED);
        EXPECT_EQ(Nelu52_Annex_Note(), QString::fromUtf8(c.note));
        ASSERT_TRUE(annex_file(2, "Zwei", 1.4));
    }
}

// With the 100th of 100 annexes in force the check opens no annex file at
// all while the file it read stands unchanged (one look at that file), as
// with the first; only when that file changed does it read the folder, and
// then the one file that names the annex whole.
TEST_F(AnnexCheck, LooksAtTheFileItReadAndParsesNoOtherAnnex)
{
    for (int n = 1; n <= 100; ++n) ASSERT_TRUE(annex_file(n, ("Anh" + std::to_string(n)).c_str(), 1.3));
    for (const int n : {1, 100}) {
        SCOPED_TRACE(n);
        const std::string name = "Anh" + std::to_string(n);
        choose(name.c_str());
        kovtest::OpenCounter opens(nads);
        ASSERT_TRUE(opens.ok());
        for (int i = 0; i < 3; ++i) {
            QString text;
            EXPECT_EQ(Nelu52_Check_Annex_File(&text), NELU52_ANNEX_AS_READ);
        }
        EXPECT_EQ(opens.take(), 0);
        // Saved again with the same values (a new file): the index reads
        // each file's head line, and the annex's own file whole once (the
        // kernel tells two opens of one file in a row as one).
        ASSERT_TRUE(annex_file(n, name.c_str(), 1.3));
        (void)opens.take();
        QString text;
        EXPECT_EQ(Nelu52_Check_Annex_File(&text), NELU52_ANNEX_AS_READ);
        const int reread = opens.take();
        EXPECT_GE(reread, 100);
        EXPECT_LE(reread, 100 + 1);
        EXPECT_EQ(Nelu52_Check_Annex_File(&text), NELU52_ANNEX_AS_READ);
        EXPECT_EQ(opens.take(), 0);
    }
}

// Another program writes another gamma_M of the same length into the
// window's annex file in place and sets its time back to the one read: the
// check sees the change by the file's change time and reads the annex anew.
// Another run's renumbering moves the change time as well, but not the
// values: the annex stands as read under its new number.
TEST_F(AnnexCheck, AnEditInPlaceWithItsTimeSetBackIsSeenARenumberingIsNot)
{
    const struct {
        const char* what;
        bool edit;
        Nelu52AnnexStand stand;
        double gamma;
    } cases[] = {
        {"edited in place, its time set back", true, NELU52_ANNEX_REREAD, 1.5},
        {"renumbered", false, NELU52_ANNEX_AS_READ, 1.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Nad_Reset_Annex_State();
        std::filesystem::remove_all(nads);
        std::filesystem::create_directories(nads);
        ASSERT_TRUE(annex_file(1, "Eins", 1.2));
        ASSERT_TRUE(annex_file(2, "Zwei", 1.4));
        choose("Zwei");
        NadFileId read;
        ASSERT_TRUE(Nad_File_Id(file(2), &read));
        if (c.edit) {
            ASSERT_TRUE(annex_file(3, "Zwei", 1.5));
            const std::string edit = kovtest::read_file(file(3));
            ASSERT_EQ(::unlink(file(3).c_str()), 0);
            ASSERT_EQ(edit.size(), read.size);
            ASSERT_TRUE(kovtest::write_file(file(2), edit));
            ASSERT_TRUE(kovtest::set_mtime(file(2), read.mtime_ns));
        } else {
            ASSERT_EQ(::unlink(file(1).c_str()), 0);
            std::filesystem::rename(file(2), file(1));
        }
        QString text;
        EXPECT_EQ(Nelu52_Check_Annex_File(&text), c.stand) << text.toStdString();
        EXPECT_STREQ(Nad_Get_Active_Name(), "Zwei");
        EXPECT_DOUBLE_EQ(Nad_Active_Record()->ec5.gamma_m_solid, c.gamma);
    }
}

} // namespace

namespace {

// The window's check of A3 after its file was saved again with the same
// values (a new file: the check reads the folder's index and the file),
// with each read of the check failing with EIO in turn, once and from it
// on: A3 stands as read, or the text names 3.NAD and the disk's error and
// says which annex the results are computed with now, and they are; never
// "removed" or "missing".
TEST_F(AnnexCheck, ACheckWhoseReadTheDiskBreaksOffSaysWhatItComputesWith)
{
    ASSERT_TRUE(annex_file(1, "A1", 1.2));
    ASSERT_TRUE(annex_file(2, "A2", 1.25));
    ASSERT_TRUE(annex_file(3, "A3", 1.4));
    const auto prepare = [&] {
        Nad_Reset_Annex_State();
        choose("A3");
        ASSERT_EQ(::unlink(file(3).c_str()), 0);
        ASSERT_TRUE(annex_file(3, "A3", 1.4));
    };
    prepare();
    const kovtest::FaultCounts counts = kovtest::Count_Faults([] { (void)Nelu52_Check_Annex_File(nullptr); });
    ASSERT_GE(counts[KOV_FAULT_READ], 4);
    ASSERT_GE(counts[KOV_FAULT_LIST], 2);
    const std::string eio = "Ein-/Ausgabefehler des Datentr\xC3\xA4gers";
    int as_read = 0, told = 0;
    for (const kovtest::Fault& fault : kovtest::Read_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        prepare();
        QString text;
        Nelu52AnnexStand stand = NELU52_ANNEX_AS_READ;
        kovtest::With_Fault(fault, [&] { stand = Nelu52_Check_Annex_File(&text); });
        const std::string said = text.toStdString() + "\n" + Nelu52_Annex_Note().toStdString();
        EXPECT_EQ(kovtest::Untrue_Read_Words(said), "") << said;
        if (stand == NELU52_ANNEX_AS_READ) {
            ++as_read;
            EXPECT_STREQ(Nad_Get_Active_Name(), "A3");
            EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.4);
            continue;
        }
        ++told;
        ASSERT_EQ(stand, NELU52_ANNEX_REREAD) << said;
        // The file, or the folder whose listing failed.
        EXPECT_NE(
            said.find(fault.kind == KOV_FAULT_LIST ? "Der Ordner " + nads + " kann nicht gelesen werden" : file(3)),
            std::string::npos)
            << said;
        EXPECT_NE(said.find(eio), std::string::npos) << said;
        // What the text says the results are computed with, they are.
        const std::string now = Nad_Get_Active_Name();
        if (*Nad_Unused_File()) {
            // Its file could not be read either: the recommended values.
            EXPECT_NE(text.toStdString().find("jetzt mit den EC-Empfehlungswerten statt des Anwendungsdokuments "
                                              "\xE2\x80\x9E" +
                                              now),
                      std::string::npos)
                << said;
            EXPECT_EQ(Nelu52_Annex_Values(), NELU52_ANNEX_RECOMMENDED);
            continue;
        }
        EXPECT_NE(text.toStdString().find("jetzt mit dem Anwendungsdokument \xE2\x80\x9E" + now), std::string::npos)
            << said;
        if (now == "A3") {
            EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.4);
        } else {
            EXPECT_EQ(now, "Deutschland");
            EXPECT_NE(Nad_Get_Ec5()->gamma_m_solid, 1.4);
        }
    }
    EXPECT_GT(as_read, 0);
    EXPECT_GT(told, 0);
}

// An annex whose file the system refuses to open as the window looks at it
// again (a link to itself; no rights) could not be read: that is said with
// the file and the reason, and never that another program changed it.
TEST_F(AnnexCheck, AnAnnexWhoseOpenIsRefusedIsNotCalledChanged)
{
    const struct {
        const char* what;
        int err;
    } cases[] = {{"a link to itself", ELOOP}, {"no rights", EACCES}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rights do not keep the superuser out.
        if (c.err == EACCES && ::geteuid() == 0) continue;
        Nad_Reset_Annex_State();
        ASSERT_TRUE(annex_file(1, "A1", 1.2));
        ASSERT_TRUE(annex_file(2, "A2", 1.4));
        choose("A2");
        // Written anew: the check goes to the index and opens the file.
        ASSERT_EQ(::unlink(file(2).c_str()), 0);
        ASSERT_TRUE(annex_file(2, "A2", 1.4));
        // After the index found it, before it is opened.
        Nad_Set_Named_Read_Hook([&](const NadIndexEntry&) {
            if (c.err == ELOOP) {
                ::unlink(file(2).c_str());
                ASSERT_EQ(::symlink(file(2).c_str(), file(2).c_str()), 0);
            } else {
                ASSERT_EQ(::chmod(file(2).c_str(), 0), 0);
            }
        });
        QString text;
        const Nelu52AnnexStand stand = Nelu52_Check_Annex_File(&text);
        Nad_Set_Named_Read_Hook(nullptr);
        const std::string said = text.toStdString() + "\n" + Nelu52_Annex_Note().toStdString();
        EXPECT_EQ(stand, NELU52_ANNEX_REREAD) << said;
        EXPECT_EQ(kovtest::Untrue_Read_Words(said), "") << said;
        EXPECT_EQ(said.find("ge\xC3\xA4ndert"), std::string::npos) << said;
        EXPECT_NE(said.find("Die Datei " + file(2) + " kann nicht gelesen werden: " + Kov_System_Error_Text(c.err)),
                  std::string::npos)
            << said;
        // What it computes with now is the annex the text names.
        EXPECT_NE(said.find("jetzt mit dem Anwendungsdokument \xE2\x80\x9E" + std::string(Nad_Get_Active_Name())),
                  std::string::npos)
            << said;
        ::unlink(file(2).c_str());
    }
}

} // namespace
