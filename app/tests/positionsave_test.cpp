// Saving a position that another window or program saves too: every file a
// save writes (the input file, the annex-name file) is replaced only while it
// holds what this window read or wrote there, and the check and the
// replacement are one step against another save.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/nelu52data.h"
#include "app_fixture.h"
#include "nad/nadlist.h"
#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

namespace fs = std::filesystem;
using kovtest::read_file;
using kovtest::write_file;

const std::string kGermany = "\n\nACTIV_NADNAME\n\xAE"
                             "Deutschland\xAF\n0\n";
const std::string kRecommended = "\n\nACTIV_NADNAME\n\xAE"
                                 "EC-Standardparameter\xAF\n0\n";

struct PositionSave : ::testing::Test {
    apptest::Workdir dir;
    void SetUp() override { Nad_Reset_Annex_State(); }
    void TearDown() override
    {
        Kov_Fault_Disarm();
        Kov_Folder_Lock_Set_Wait(-1);
        Nad_Reset_Annex_State();
    }
    // The position P_01 saved by a window, and this window's data object
    // read from it.
    void Saved(NELU52_DATA* d)
    {
        NELU52_DATA first;
        first.balken_b = 140.0;
        ASSERT_EQ(first.write_file("P_01.inp", "P_01.nad"), 0);
        ASSERT_EQ(read_file("P_01.nad"), kGermany);
        ASSERT_EQ(d->read_file("P_01.inp", "P_01.nad"), 0);
    }
};

// The other window's save meanwhile, as it leaves the files: its annex
// choice ("EC-Standardparameter") with the same input, another input with
// the same annex, or both. A save that writes such a file asks first (and
// names each one); "Nein" (no replace_changed) keeps both files. A file the
// save does not write (no annex-name file given) is no reason to ask.
TEST_F(PositionSave, EveryFileASaveWritesIsAskedAboutWhenAnotherChangedIt)
{
    const struct {
        const char* what;
        bool other_input; // the other window saved another input
        bool other_annex; // and another annex
        bool with_annex;  // this save writes the annex-name file
        int rc;
        const char* title;
        std::vector<std::string> named; // the files the question names
        const char* ask;                // its last sentences
    } cases[] = {
        {"the other's annex, the same input",
         false,
         true,
         true,
         NELU52_INPUT_CHANGED,
         "Anwendungsdokument geändert",
         {"P_01.nad"},
         "Soll sie mit dem Anwendungsdokument dieses Fensters überschrieben werden? Mit „Nein“ bleibt die Datei, wie "
         "sie ist, und die Eingaben dieses Fensters werden nicht gespeichert."},
        {"the other's input, the same annex",
         true,
         false,
         true,
         NELU52_INPUT_CHANGED,
         "Eingabedatei geändert",
         {"P_01.inp"},
         "Soll sie mit den Eingaben dieses Fensters überschrieben werden? Mit „Nein“ bleibt die Datei, wie sie ist, "
         "und die Eingaben dieses Fensters werden nicht gespeichert."},
        {"both",
         true,
         true,
         true,
         NELU52_INPUT_CHANGED,
         "Eingabedatei geändert",
         {"P_01.inp", "P_01.nad"},
         "Sollen sie mit den Eingaben und dem Anwendungsdokument dieses Fensters überschrieben werden? Mit „Nein“ "
         "bleiben die Dateien, wie sie sind, und die Eingaben dieses Fensters werden nicht gespeichert."},
        {"the other's annex, a save of the input alone", false, true, false, 0, "", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Nad_Reset_Annex_State();
        NELU52_DATA d;
        Saved(&d);
        if (c.other_input) {
            NELU52_DATA other;
            ASSERT_EQ(other.read_file("P_01.inp", nullptr), 0);
            other.balken_b = 150.0;
            ASSERT_EQ(other.write_file("P_01.inp", nullptr), 0);
        }
        if (c.other_annex) {
            ASSERT_TRUE(write_file("P_01.nad", kRecommended));
        }
        const std::string input_before = read_file("P_01.inp");
        const std::string annex_before = read_file("P_01.nad");

        d.balken_hG = 260.0;
        ASSERT_EQ(d.write_file("P_01.inp", c.with_annex ? "P_01.nad" : nullptr), c.rc);
        if (c.rc == 0) {
            EXPECT_NE(read_file("P_01.inp").find("\n140 260 "), std::string::npos);
            EXPECT_EQ(read_file("P_01.nad"), annex_before);
            continue;
        }
        EXPECT_EQ(read_file("P_01.inp"), input_before);
        EXPECT_EQ(read_file("P_01.nad"), annex_before);
        EXPECT_EQ(NELU52_DATA::changed_title(), QString::fromUtf8(c.title));
        const QString question = NELU52_DATA::changed_question();
        for (const char* f : {"P_01.inp", "P_01.nad"}) {
            const bool named = std::find(c.named.begin(), c.named.end(), f) != c.named.end();
            EXPECT_EQ(question.contains(QString::fromUtf8("„%1“").arg(QString::fromStdString(dir.file(f)))), named)
                << f << "\n"
                << question.toStdString();
        }
        if (c.other_annex) {
            EXPECT_TRUE(question.contains(QString::fromUtf8("„%1“, die das Anwendungsdokument der Position nennt, "
                                                            "wurde geändert, seit dieses Fenster sie gelesen "
                                                            "oder gespeichert hat (von einem anderen Fenster dieser "
                                                            "Position oder einem anderen Programm). Dieses "
                                                            "Fenster rechnet mit dem Anwendungsdokument „Deutschland“.")
                                              .arg(QString::fromStdString(dir.file("P_01.nad")))))
                << question.toStdString();
        }
        EXPECT_TRUE(question.endsWith(QLatin1Char('\n') + QString::fromUtf8(c.ask))) << question.toStdString();
        // Asked again at the next save, until the user says "Ja".
        EXPECT_EQ(d.write_file("P_01.inp", "P_01.nad"), NELU52_INPUT_CHANGED);
        ASSERT_EQ(d.write_file("P_01.inp", "P_01.nad", true), 0);
        EXPECT_NE(read_file("P_01.inp").find("\n140 260 "), std::string::npos);
        EXPECT_EQ(read_file("P_01.nad"), kGermany);
    }
}

// A file that cannot be read at the save (here the kernel's input/output
// error: the name leads to the memory of a process, whose first page is not
// there) may hold anything: the save asks, names the reason, and writes
// nothing.
TEST_F(PositionSave, FileUnreadableAtTheSaveIsAReasonToAsk)
{
    for (const char* file : {"P_01.inp", "P_01.nad"}) {
        SCOPED_TRACE(file);
        Nad_Reset_Annex_State();
        NELU52_DATA d;
        Saved(&d);
        const std::string input = read_file("P_01.inp");
        fs::remove(file);
        fs::create_symlink("/proc/self/mem", file);
        d.balken_hG = 260.0;
        ASSERT_EQ(d.write_file("P_01.inp", "P_01.nad"), NELU52_INPUT_CHANGED);
        const QString question = NELU52_DATA::changed_question();
        EXPECT_TRUE(
            question.contains(QString::fromUtf8("„%1“%2 kann jetzt nicht gelesen werden (Ein-/Ausgabefehler "
                                                "des Datenträgers); ob sie geändert wurde, seit dieses Fenster "
                                                "sie gelesen oder gespeichert hat, ist nicht festzustellen.")
                                  .arg(QString::fromStdString(dir.file(file)),
                                       std::string(file) == "P_01.nad"
                                           ? QString::fromUtf8(", die das Anwendungsdokument der Position nennt,")
                                           : QString())))
            << question.toStdString();
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
        EXPECT_EQ(fs::read_symlink(file), "/proc/self/mem");
        if (std::string(file) == "P_01.nad") {
            EXPECT_EQ(read_file("P_01.inp"), input);
        }
        fs::remove(file);
    }
}

// A second save in the gap of the first one, between its check and its
// rename (the step hook of the file service runs it while the first one
// flushes its new input file): it cannot check or replace before the first
// one has replaced its files, and here, where the first one cannot go on
// until the second one returns, it gives up and says so. Never is one of the
// two saves lost without a word; the second one is asked at its next save.
TEST_F(PositionSave, ASaveInTheGapOfAnotherIsNeverLostUnasked)
{
    NELU52_DATA one, two;
    Saved(&one);
    ASSERT_EQ(two.read_file("P_01.inp", "P_01.nad"), 0);
    one.balken_b = 150.0;
    two.balken_b = 160.0;
    Kov_Folder_Lock_Set_Wait(200);
    int two_rc = -1;
    int one_rc = -1;
    {
        kovtest::ArmedFault counting;
        Kov_Fault_On_Step([&](int kind) {
            if (kind == KOV_FAULT_FLUSH && two_rc == -1) two_rc = two.write_file("P_01.inp", "P_01.nad");
        });
        one_rc = one.write_file("P_01.inp", "P_01.nad");
    }
    ASSERT_NE(two_rc, -1) << "the second save never ran";
    EXPECT_EQ(one_rc, 0);
    const std::string now = read_file("P_01.inp");
    EXPECT_NE(now.find("\n150 "), std::string::npos) << now;
    // Told, or its file is the one that stands.
    EXPECT_TRUE(two_rc != 0 || now.find("\n160 ") != std::string::npos) << "the second save was lost unasked";
    EXPECT_EQ(two_rc, 1);
    EXPECT_EQ(NELU52_DATA::write_failure(),
              QString::fromUtf8("Die Datei „%1“ konnte nicht geschrieben werden: ein anderes Fenster oder Programm "
                                "speichert gerade im Ordner „%2“ und gibt ihn nicht frei.")
                  .arg(QString::fromStdString(dir.file("P_01.inp")), QString::fromStdString(dir.pos())));
    EXPECT_TRUE(kovtest::temporaries_beside(dir.file("P_01.inp")).empty());
    EXPECT_EQ(two.write_file("P_01.inp", "P_01.nad"), NELU52_INPUT_CHANGED);
    EXPECT_EQ(read_file("P_01.inp"), now);
}

// "Ja" replaces what the question named, as it stood when named. What is
// saved while the question is open (a third save of the input, a first one
// of the annex-name file it did not name; not the same bytes again) is asked
// about again, the new question naming every file its "Ja" replaces: nothing
// is lost unasked. A question answered "Ja" once is not a licence for the
// next change.
TEST_F(PositionSave, JaReplacesOnlyWhatTheQuestionNamedAsItStood)
{
    const struct {
        const char* what;
        const char* input_meanwhile; // written while the question is open; nullptr: none
        bool annex_meanwhile;        // the annex-name file written then
        bool asked_again;
        std::vector<std::string> named; // the files the second question names
    } cases[] = {
        {"nothing meanwhile", nullptr, false, false, {}},
        {"a third save of the input", "3\ndritte\n", false, true, {"P_01.inp"}},
        {"the named input written back as it stood", "", false, false, {}},
        // The new question names it with the input already agreed to: "Ja"
        // replaces both.
        {"the annex-name file, not named", nullptr, true, true, {"P_01.inp", "P_01.nad"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Nad_Reset_Annex_State();
        NELU52_DATA d;
        Saved(&d);
        ASSERT_TRUE(write_file("P_01.inp", "3\nzweite\n")); // the second save
        const std::string named = read_file("P_01.inp");
        d.balken_hG = 260.0;
        ASSERT_EQ(d.write_file("P_01.inp", "P_01.nad"), NELU52_INPUT_CHANGED);
        // The question is open.
        if (c.input_meanwhile) {
            ASSERT_TRUE(write_file("P_01.inp", *c.input_meanwhile ? c.input_meanwhile : named));
        }
        if (c.annex_meanwhile) {
            ASSERT_TRUE(write_file("P_01.nad", kRecommended));
        }
        const std::string input_before = read_file("P_01.inp"), annex_before = read_file("P_01.nad");
        // "Ja".
        const int rc = d.write_file("P_01.inp", "P_01.nad", true);
        if (!c.asked_again) {
            EXPECT_EQ(rc, 0);
            EXPECT_NE(read_file("P_01.inp").find("\n140 260 "), std::string::npos);
            continue;
        }
        EXPECT_EQ(rc, NELU52_INPUT_CHANGED);
        EXPECT_EQ(read_file("P_01.inp"), input_before);
        EXPECT_EQ(read_file("P_01.nad"), annex_before);
        const QString question = NELU52_DATA::changed_question();
        for (const char* f : {"P_01.inp", "P_01.nad"}) {
            const bool is_named = std::find(c.named.begin(), c.named.end(), f) != c.named.end();
            EXPECT_EQ(question.contains(QString::fromUtf8("„%1“").arg(QString::fromStdString(dir.file(f)))), is_named)
                << f << "\n"
                << question.toStdString();
        }
        // "Ja" to the new question replaces them as they stand now.
        EXPECT_EQ(d.write_file("P_01.inp", "P_01.nad", true), 0);
        EXPECT_NE(read_file("P_01.inp").find("\n140 260 "), std::string::npos);
        EXPECT_EQ(read_file("P_01.nad"), kGermany);
        // Answered once: the next change is asked about again.
        ASSERT_TRUE(write_file("P_01.inp", "3\nvierte\n"));
        EXPECT_EQ(d.write_file("P_01.inp", "P_01.nad", true), NELU52_INPUT_CHANGED);
        EXPECT_EQ(read_file("P_01.inp"), "3\nvierte\n");
    }
}

// The position's file stands in another case than the host names it (a copy
// from a Windows disk), and this window read it so. Another program then
// saves the host's name in its own case: the host's name now finds that
// file, which is a change since the read, asked about whatever it holds; the
// answer that keeps ("Nein", no replace_changed) leaves both files as they
// are, "Ja" replaces the file the question named. Where nobody saved
// meanwhile, the save replaces the file it read, under its own name, and
// writes no second one beside it.
TEST_F(PositionSave, AFileSavedMeanwhileUnderTheHostsNameInAnotherCaseIsAChange)
{
    const struct {
        const char* what;
        const char* host;    // the name the window reads and saves under
        const char* stored;  // the name the file stands under when read
        const char* other;   // written meanwhile by another program; nullptr: none
        const char* content; // what the other program writes
    } cases[] = {
        {"input, upper case read, the host's case saved", "P_01.inp", "P_01.INP", "P_01.inp", "3\nandere\n"},
        {"input, lower case read, the host's case saved", "P_01.inp", "p_01.inp", "P_01.inp", "3\nandere\n"},
        {"input, the same bytes saved in the host's case", "P_01.inp", "P_01.INP", "P_01.inp", nullptr},
        {"annex-name file, upper case read", "P_01.nad", "P_01.NAD", "P_01.nad", "\n\nACTIV_NADNAME\n0\n"},
        {"input, nobody saved", "P_01.inp", "P_01.INP", nullptr, nullptr},
        {"annex-name file, nobody saved", "P_01.nad", "P_01.NAD", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Nad_Reset_Annex_State();
        {
            NELU52_DATA first;
            first.balken_b = 140.0;
            ASSERT_EQ(first.write_file("P_01.inp", "P_01.nad"), 0);
        }
        fs::rename(c.host, c.stored);
        const std::string read_bytes = read_file(c.stored);
        NELU52_DATA d;
        ASSERT_EQ(d.read_file("P_01.inp", "P_01.nad"), 0);
        if (c.other) {
            ASSERT_TRUE(write_file(c.other, c.content ? c.content : read_bytes));
        }
        const std::string other_bytes = c.other ? read_file(c.other) : std::string();
        d.balken_hG = 260.0;
        const bool input = std::string(c.host) == "P_01.inp";
        const auto saved = [&](const std::string& bytes) {
            return input ? bytes.find("\n140 260 ") != std::string::npos : bytes == kGermany;
        };
        if (!c.other) {
            ASSERT_EQ(d.write_file("P_01.inp", "P_01.nad"), 0);
            EXPECT_TRUE(saved(read_file(c.stored))) << read_file(c.stored);
            EXPECT_FALSE(fs::exists(c.host));
        } else {
            ASSERT_EQ(d.write_file("P_01.inp", "P_01.nad"), NELU52_INPUT_CHANGED);
            EXPECT_EQ(read_file(c.other), other_bytes);
            EXPECT_EQ(read_file(c.stored), read_bytes);
            const QString question = NELU52_DATA::changed_question();
            EXPECT_TRUE(question.contains(QString::fromUtf8("„%1“").arg(QString::fromStdString(dir.file(c.other)))))
                << question.toStdString();
            // "Ja": the file named is replaced, the one read stays as it was.
            ASSERT_EQ(d.write_file("P_01.inp", "P_01.nad", true), 0);
            EXPECT_TRUE(saved(read_file(c.other))) << read_file(c.other);
            EXPECT_EQ(read_file(c.stored), read_bytes);
        }
        for (const char* f : {"P_01.inp", "P_01.nad", "P_01.INP", "p_01.inp", "P_01.NAD"}) fs::remove(f);
    }
}

// Two processes (two windows) on one position press "Daten sichern" at once,
// many times: exactly one of them saves, the other one is asked (it read the
// file before the first one saved); the file holds the save that succeeded.
// Every other round both pause in the gap between their check and their
// rename, which makes them overlap every time.
TEST_F(PositionSave, TwoProcessesSavingAtOnceNeverLoseASaveUnasked)
{
    const int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Nad_Reset_Annex_State();
        NELU52_DATA base;
        base.balken_b = 140.0;
        ASSERT_EQ(base.write_file("P_01.inp", "P_01.nad"), 0);
        const bool pause = round % 2 == 1;
        // Each process reads the position, says so, and saves when both
        // have read it.
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        pid_t pids[2];
        for (int c = 0; c < 2; ++c) {
            pids[c] = kovtest::Fork_Alone();
            ASSERT_GE(pids[c], 0);
            if (pids[c] == 0) {
                ::close(ready[0]);
                ::close(go[1]);
                NELU52_DATA d;
                if (d.read_file("P_01.inp", "P_01.nad") != 0) ::_exit(90);
                d.balken_b = 150.0 + c;
                if (pause) {
                    Kov_Fault_Count_Only();
                    Kov_Fault_On_Step([](int kind) {
                        if (kind == KOV_FAULT_FLUSH) ::usleep(20000);
                    });
                }
                char b = 'r';
                if (::write(ready[1], &b, 1) != 1 || ::read(go[0], &b, 1) != 1) ::_exit(91);
                ::_exit(d.write_file("P_01.inp", "P_01.nad"));
            }
        }
        ::close(ready[1]);
        ::close(go[0]);
        char both[2];
        ASSERT_EQ(::read(ready[0], both, 1) + ::read(ready[0], both + 1, 1), 2);
        ASSERT_EQ(::write(go[1], "gg", 2), 2);
        ::close(ready[0]);
        ::close(go[1]);
        int rc[2];
        for (int c = 0; c < 2; ++c) {
            int status = 0;
            ASSERT_EQ(::waitpid(pids[c], &status, 0), pids[c]);
            ASSERT_TRUE(WIFEXITED(status));
            rc[c] = WEXITSTATUS(status);
        }
        // One saved, the other was asked.
        ASSERT_TRUE((rc[0] == 0 && rc[1] == NELU52_INPUT_CHANGED) || (rc[1] == 0 && rc[0] == NELU52_INPUT_CHANGED))
            << "exit codes " << rc[0] << " and " << rc[1];
        const int saved = rc[0] == 0 ? 0 : 1;
        EXPECT_NE(read_file("P_01.inp").find("\n" + std::to_string(150 + saved) + " "), std::string::npos);
        EXPECT_TRUE(kovtest::temporaries_beside(dir.file("P_01.inp")).empty());
    }
}

} // namespace
