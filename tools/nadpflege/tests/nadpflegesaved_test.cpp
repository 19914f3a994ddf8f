// A save never writes over what another program saved into the annex's file
// after NAD-Pflege read it: the store refuses a file that is no longer the
// one read (saved into in place, or replaced by a new file), stores one that
// another run only renumbered, and the sheet asks before its values replace
// the other program's, keeping them unless the user says "Ja".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "sheets/maskstate.h"
#include "test_support/filetime.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

using nadtest::AnnexEnv;

namespace {

// The scripted user's steps (scripteduser.h).
using namespace pflegetest;

double* gamma_solid(NadRecord* r) { return &r->ec5.gamma_m_solid; }

// The annex file text a record gives (what a store writes).
std::string file_text(const NadRecord* r)
{
    kovtest::MemFile m;
    Nad_Write_File(m.f, r);
    return m.text();
}

// The identity of what stands at path now.
NadFileId id_of(const std::string& path)
{
    NadFileId id;
    EXPECT_TRUE(Nad_File_Id(path, &id)) << path;
    return id;
}

// The names in a folder.
std::set<std::string> names_in(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// The one file of dir beside 1.NAD and 2.NAD, where it stands under the name
// an exchange gives what it displaced from path; else empty (and said why).
std::string kept_beside(const std::string& dir, const std::string& path)
{
    const std::set<std::string> names = names_in(dir);
    std::string kept;
    for (const std::string& n : names)
        if (n != "1.NAD" && n != "2.NAD") kept = dir + "/" + n;
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(kept.rfind(path + ".~kovweg~", 0), 0u) << kept;
    return names.size() == 3u && kept.rfind(path + ".~kovweg~", 0) == 0 ? kept : std::string();
}

class PflegeSaved : public testing::Test {
protected:
    void SetUp() override
    {
        pflegetest::start_script();
        two_annexes();
    }
    void TearDown() override
    {
        Kov_Fault_Disarm();
        Kov_Fault_On_Step(nullptr);
        pflegetest::end_script();
    }
    // The user's annexes "Eins" (1.NAD) and "Zwei" (2.NAD), and nothing else.
    void two_annexes()
    {
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins");
        store_user(2, "Zwei");
    }
    void store_user(int n, const char* name) { nadtest::Store_User(n, name, true); }
    std::unique_ptr<NadRecord> load_user(int n) { return nadtest::Load_User(n); }
    // "Zwei" as another program saves it: its factor of connections
    // changed, the file as long as before.
    std::string others_zwei(double gamma_connections)
    {
        std::unique_ptr<NadRecord> r = load_user(2);
        r->ec5.gamma_m_connections = gamma_connections;
        return file_text(r.get());
    }
    AnnexEnv env;
};

// The caller read "Zwei" (2.NAD) and stores its own values with the identity
// of the file it read; meanwhile another program did something to the file.
// A change of the annex (bytes saved into the same file, at a later time, in
// another length, or in the same length with the time set back; a new file
// in its place, even one of the same length and time) is never written over:
// the store writes nothing, names the annex and its file, and gives the
// identity of the file that stands now, against which a store goes through
// (and one changed once more is refused again). A renumbering moves the file
// itself (its change time with it) and is no change.
TEST_F(PflegeSaved, AStoreWritesOnlyOverTheFileItRead)
{
    enum Other { kNothing, kSavedInPlace, kSavedLonger, kSavedTimeSetBack, kReplaced, kRenumbered };
    const struct Case {
        const char* what;
        Other other;
        int number; // where "Zwei" stands then
        bool changed;
    } cases[] = {
        {"untouched", kNothing, 2, false},
        {"saved into, later", kSavedInPlace, 2, true},
        {"saved into, longer, at the same time", kSavedLonger, 2, true},
        {"saved into, as long, its time set back", kSavedTimeSetBack, 2, true},
        {"replaced by a file of the same length and time", kReplaced, 2, true},
        {"renumbered", kRenumbered, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        two_annexes();
        const std::string path = env.user_file(2);
        std::unique_ptr<NadRecord> r = load_user(2);
        NadFileId id = Nad_Loaded_Id();
        const NadFileId read = id;
        ASSERT_EQ(read, id_of(path));
        r->ec5.gamma_m_solid = 1.25;

        const std::string other = others_zwei(1.38);
        ASSERT_EQ(other.size(), kovtest::read_file(path).size());
        switch (c.other) {
            case kNothing: break;
            case kSavedInPlace:
                ASSERT_TRUE(kovtest::write_file(path, other));
                ASSERT_TRUE(kovtest::set_mtime(path, read.mtime_ns + 1000000000LL));
                break;
            case kSavedLonger:
                ASSERT_TRUE(kovtest::write_file(path, other + "\n"));
                ASSERT_TRUE(kovtest::set_mtime(path, read.mtime_ns));
                break;
            case kSavedTimeSetBack:
                ASSERT_TRUE(kovtest::write_file(path, other));
                ASSERT_TRUE(kovtest::set_mtime(path, read.mtime_ns));
                break;
            case kReplaced: {
                std::unique_ptr<NadRecord> o = load_user(2);
                o->ec5.gamma_m_connections = 1.38;
                ASSERT_EQ(Nad_Store_User_Nad(2, o.get()), 1);
                ASSERT_EQ(kovtest::read_file(path), other);
                ASSERT_TRUE(kovtest::set_mtime(path, read.mtime_ns));
                break;
            }
            case kRenumbered: std::filesystem::rename(path, env.user_file(3)); break;
        }
        const std::string file = env.user_file(c.number);
        const std::string there = kovtest::read_file(file);
        NadFileId stands = id_of(file);
        if (c.other == kRenumbered) {
            // The rename moved the change time, and only it.
            ASSERT_NE(stands.ctime_ns, read.ctime_ns);
            stands.ctime_ns = read.ctime_ns;
        }
        ASSERT_EQ(stands != read, c.changed);

        if (c.changed) {
            EXPECT_EQ(Nad_Pflege_Store(c.number, r.get(), &id), -1);
            EXPECT_EQ(kovtest::read_file(file), there);
            const NadPflegeFailure& why = Nad_Pflege_Last_Failure();
            EXPECT_TRUE(why.changed_since_read);
            EXPECT_EQ(why.file, file);
            EXPECT_EQ(why.reason, "die Datei wurde ge\xC3\xA4ndert, seit NAD-Pflege sie gelesen hat");
            EXPECT_EQ(why.text,
                      "Die Datei \xE2\x80\x9E" + file +
                          "\xE2\x80\x9C wird nicht ersetzt: das Anwendungsdokument \xE2\x80\x9EZwei\xE2\x80\x9C "
                          "darin wurde von einem anderen Programm ge\xC3\xA4ndert, seit NAD-Pflege es "
                          "gelesen hat; es wurde nichts ge\xC3\xA4ndert.");
            EXPECT_EQ(id, id_of(file)); // the file the user may choose to replace
            // Changed once more before the store the user chose: refused again.
            ASSERT_TRUE(kovtest::write_file(file, others_zwei(1.39)));
            ASSERT_TRUE(kovtest::set_mtime(file, id.mtime_ns + 1000000000LL));
            const std::string again = kovtest::read_file(file);
            EXPECT_EQ(Nad_Pflege_Store(c.number, r.get(), &id), -1);
            EXPECT_EQ(kovtest::read_file(file), again);
            EXPECT_EQ(id, id_of(file));
        }
        // Against the file that stands now, the store goes through.
        EXPECT_EQ(Nad_Pflege_Store(c.number, r.get(), &id), 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_FALSE(Nad_Pflege_Last_Failure().changed_since_read);
        EXPECT_EQ(kovtest::read_file(file), file_text(r.get()));
        EXPECT_EQ(id, id_of(file)); // the file written, for the next store
        EXPECT_EQ(Nad_Pflege_Store(c.number, r.get(), &id), 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_EQ(kovtest::read_file(file), file_text(r.get()));
    }
}

// The sheet edits "Zwei" while another program saves it with another factor
// of connections, by a new file or into the file read (as long as before,
// its time set back to the one read). "Speichern" asks, with "Nein" as the default button
// (Return, Escape, a run without input), whether the sheet's values replace
// that change. "Nein" writes nothing: the other program's file stays, the
// sheet keeps its values unsaved. "Ja" writes them; a second save then writes
// over the sheet's own file without a question.
TEST_F(PflegeSaved, TheSheetAsksBeforeItWritesOverAnotherProgramsChange)
{
    const std::vector<std::string> question = {
        Kov_Utf8_To_Cp(KOV_CP850, "Das Anwendungsdokument \"Zwei\" wurde von einem anderen Programm ge\xC3\xA4ndert, "
                                  "seit es hier gelesen wurde (Datei \"" +
                                      env.user_file(2) + "\")."),
        Kov_Utf8_To_Cp(KOV_CP850, "Sollen die Werte dieses Blatts es ersetzen?")};
    const std::vector<std::string> unsaved = {Kov_Utf8_To_Cp(KOV_CP850, "Das Anwendungsdokument \"Zwei\" wurde "
                                                                        "ge\xC3\xA4ndert."),
                                              Kov_Utf8_To_Cp(KOV_CP850, "Sollen die \xC3\x84nderungen gespeichert "
                                                                        "werden?")};
    for (const bool in_place : {false, true})
        for (const int answer : {0, 1}) {
            SCOPED_TRACE(std::string(in_place ? "in place, " : "new file, ") + std::to_string(answer));
            two_annexes();
            Kov_Script_Clear_Log();
            const std::string eins = kovtest::read_file(env.user_file(1));
            const std::string other = others_zwei(1.45);
            std::unique_ptr<NadRecord> mine = load_user(2);
            mine->ec5.gamma_m_solid = 1.25;
            Kov_Script_Push("answer", answer, nullptr);
            if (!answer) Kov_Script_Push("answer", KOV_ANSWER_NO, nullptr); // the edit given up at closing
            click_id(NAD_PFLEGE_PAGE_EC5);
            click_field(gamma_solid);
            type("1,25\r");
            then([&] {
                const std::string path = env.user_file(2);
                if (in_place) {
                    const NadFileId read = id_of(path);
                    ASSERT_EQ(kovtest::read_file(path).size(), other.size());
                    ASSERT_TRUE(kovtest::write_file(path, other));
                    ASSERT_TRUE(kovtest::set_mtime(path, read.mtime_ns));
                    ASSERT_EQ(id_of(path).mtime_ns, read.mtime_ns);
                    ASSERT_EQ(id_of(path).ino, read.ino);
                } else {
                    std::unique_ptr<NadRecord> o = load_user(2);
                    o->ec5.gamma_m_connections = 1.45;
                    ASSERT_EQ(Nad_Store_User_Nad(2, o.get()), 1);
                }
                ASSERT_EQ(kovtest::read_file(path), other);
            });
            click_id(NAD_PFLEGE_SAVE);
            then([&] {
                EXPECT_EQ(kovtest::read_file(env.user_file(2)), answer ? file_text(mine.get()) : other);
                EXPECT_DOUBLE_EQ(Nad_Pflege_Edited_Record()->ec5.gamma_m_solid, 1.25);
            });
            if (answer) {
                // Saved again: the file is the sheet's own now.
                click_field(gamma_solid);
                type("1,2\r");
                click_id(NAD_PFLEGE_SAVE);
            }
            click_id(NAD_PFLEGE_CLOSE);
            EXPECT_EQ(Nad_Pflege_Sheet("Zwei"), answer ? NAD_PFLEGE_CHANGED : NAD_PFLEGE_UNCHANGED);
            EXPECT_EQ(Kov_Script_Pending("answer"), 0);
            std::vector<std::string> said = question;
            if (!answer) said.insert(said.end(), unsaved.begin(), unsaved.end());
            EXPECT_EQ(messages(), said) << Kov_Script_Log_Text();
            int asked = 0;
            for (int i = 0; i < Kov_Script_Log_Count(); ++i)
                if (std::string(Kov_Script_Log_Line(i)) == "Answer_is_Yes 0 -> " + std::to_string(answer)) ++asked;
            EXPECT_EQ(asked, 1); // asked once, with "Nein" as the default
            mine->ec5.gamma_m_solid = 1.2;
            EXPECT_EQ(kovtest::read_file(env.user_file(2)), answer ? file_text(mine.get()) : other);
            EXPECT_EQ(kovtest::read_file(env.user_file(1)), eins);
            EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
        }
}

// Another program that takes no lock (an editor, a sync client) renames its
// own "Zwei" into 2.NAD at one moment of a store, for every moment the
// store's steps give (each step of the file service and of the allocator,
// counted once first). Its file is never replaced: up to the step that puts
// the stored file in place, the store writes nothing and asks (-1, the
// identity of the other program's file); at the folder's sync after it, the
// other program's file lands over the stored one, and the next store asks.
// Nothing of the store is left beside the annexes.
TEST_F(PflegeSaved, AFileRenamedIntoTheAnnexAtAnyStepOfAStoreIsKept)
{
    long steps = 0;
    {
        std::unique_ptr<NadRecord> r = load_user(2);
        NadFileId id = Nad_Loaded_Id();
        Kov_Fault_Count_Only();
        Kov_Fault_On_Step([&](int) { ++steps; });
        ASSERT_EQ(Nad_Pflege_Store(2, r.get(), &id), 1);
        Kov_Fault_Disarm();
    }
    ASSERT_GE(steps, 5); // open, writes, flush, rename, folder sync
    const std::string other_file = env.nads() + "/Zwei.neu";
    for (long n = 1; n <= steps; ++n) {
        SCOPED_TRACE(n);
        two_annexes();
        std::unique_ptr<NadRecord> r = load_user(2);
        NadFileId id = Nad_Loaded_Id();
        r->ec5.gamma_m_solid = 1.25;
        const std::string other = others_zwei(1.38);
        ASSERT_TRUE(kovtest::write_file(other_file, other));
        long step = 0;
        int kind = -1;
        Kov_Fault_Count_Only();
        Kov_Fault_On_Step([&](int k) {
            if (++step != n) return;
            kind = k;
            std::filesystem::rename(other_file, env.user_file(2));
        });
        const int stored = Nad_Pflege_Store(2, r.get(), &id);
        Kov_Fault_Disarm();
        ASSERT_NE(kind, -1);
        SCOPED_TRACE(Kov_Fault_Kind_Name(kind));
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), other);
        EXPECT_EQ(names_in(env.nads()), (std::set<std::string>{"1.NAD", "2.NAD"}));
        if (kind != KOV_FAULT_SYNC) {
            EXPECT_EQ(stored, -1);
            EXPECT_TRUE(Nad_Pflege_Last_Failure().changed_since_read);
            EXPECT_EQ(id, id_of(env.user_file(2))); // against which the user may choose to store
        } else {
            EXPECT_EQ(stored, 1);
            EXPECT_EQ(Nad_Pflege_Store(2, r.get(), &id), -1);
            EXPECT_EQ(kovtest::read_file(env.user_file(2)), other);
        }
    }
}

// Another program renames its "Zwei" into 2.NAD after the store looked at
// it, and the disk refuses the exchange back (a broken disk, a full one, a
// folder moved to another file system): the store says it stored (the
// sheet's values stand in 2.NAD), its notice names the other program's file
// beside it as such, with the disk's reason, and the next store against the
// file written asks nothing.
TEST_F(PflegeSaved, AFailedExchangeBackIsToldAsItStandsAndTheNextStoreAsksNothing)
{
    const std::string other_file = env.nads() + "/Zwei.neu";
    for (const int err : {EIO, ENOSPC, EXDEV}) {
        SCOPED_TRACE(err);
        two_annexes();
        std::unique_ptr<NadRecord> r = load_user(2);
        NadFileId id = Nad_Loaded_Id();
        r->ec5.gamma_m_solid = 1.25;
        const std::string other = others_zwei(1.38);
        ASSERT_TRUE(kovtest::write_file(other_file, other));
        Kov_Fault_Arm(KOV_FAULT_RENAME, 2, false);
        Kov_Fault_Set_Error(err);
        Kov_Fault_On_Step([&, seen = 0](int kind) mutable {
            if (kind == KOV_FAULT_RENAME && ++seen == 1) std::filesystem::rename(other_file, env.user_file(2));
        });
        EXPECT_EQ(Nad_Pflege_Store(2, r.get(), &id), 1) << Nad_Pflege_Last_Failure().text;
        Kov_Fault_Disarm();
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), file_text(r.get()));
        std::string kept;
        for (const std::string& n : names_in(env.nads()))
            if (n.rfind("2.NAD.~kovweg~", 0) == 0) kept = env.nads() + "/" + n;
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kovtest::read_file(kept), other);
        const std::string& notice = Nad_Pflege_Notice();
        EXPECT_NE(notice.find("Ein anderes Programm hat eine Datei unter den Namen \xE2\x80\x9E" + env.user_file(2)),
                  std::string::npos)
            << notice;
        EXPECT_NE(notice.find(Kov_System_Error_Text(err) + ") und steht als \xE2\x80\x9E" + kept), std::string::npos)
            << notice;
        r->ec5.gamma_m_solid = 1.3;
        EXPECT_EQ(Nad_Pflege_Store(2, r.get(), &id), 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), file_text(r.get()));
    }
}

// A team's annexes reached through a symbolic link, the folder NADS a link
// to the team's folder or 2.NAD a link to the team's file: another program
// renames its "Zwei" into the team's 2.NAD during a save and the disk refuses
// the exchange back. Its file, kept beside the link's target, is named by
// this run and, as in an ordinary folder, by the next one, and stays.
TEST_F(PflegeSaved, WhatASaveKeptBesideALinksTargetIsNamedByTheNextRun)
{
    for (const bool folder_link : {true, false}) {
        SCOPED_TRACE(folder_link ? "NADS a link" : "2.NAD a link");
        two_annexes();
        const std::string team = env.dram() + "/Team";
        std::filesystem::remove_all(team);
        std::filesystem::create_directories(team);
        if (folder_link) {
            std::filesystem::rename(env.user_file(1), team + "/1.NAD");
            std::filesystem::rename(env.user_file(2), team + "/2.NAD");
            std::filesystem::remove(env.nads());
            std::filesystem::create_directory_symlink(team, env.nads());
        } else {
            std::filesystem::rename(env.user_file(2), team + "/2.NAD");
            std::filesystem::create_symlink(team + "/2.NAD", env.user_file(2));
        }
        std::unique_ptr<NadRecord> r = load_user(2);
        NadFileId id = Nad_Loaded_Id();
        r->ec5.gamma_m_solid = 1.25;
        const std::string other = others_zwei(1.38), other_file = team + "/Zwei.neu";
        ASSERT_TRUE(kovtest::write_file(other_file, other));
        Kov_Fault_Arm(KOV_FAULT_RENAME, 2, false);
        Kov_Fault_Set_Error(EIO);
        Kov_Fault_On_Step([&, seen = 0](int kind) mutable {
            if (kind == KOV_FAULT_RENAME && ++seen == 1) std::filesystem::rename(other_file, team + "/2.NAD");
        });
        EXPECT_EQ(Nad_Pflege_Store(2, r.get(), &id), 1) << Nad_Pflege_Last_Failure().text;
        Kov_Fault_Disarm();
        Kov_Fault_On_Step(nullptr);
        std::string kept;
        for (const std::string& n : names_in(team))
            if (n.rfind("2.NAD.~kovweg~", 0) == 0) kept = n;
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(Nad_Pflege_Notice().find(kept), std::string::npos) << Nad_Pflege_Notice();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Neu", nullptr), NAD_PFLEGE_CHANGED);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(kept + "\u201C steht neben"), std::string::npos) << told;
        EXPECT_EQ(kovtest::read_file(team + "/" + kept), other);
        std::filesystem::remove_all(env.nads());
    }
}

// The folder's sync fails (EIO) after the save put its file in place: the
// save is made, and says so with the notice of a change that may not be on
// the disk (as a removal does), never that it failed; the next save writes
// over the sheet's own file without a question. So does "Neu" for its new
// file.
TEST_F(PflegeSaved, ASaveWhoseFolderSyncFailsSaysItSavedAndTheNextSaveAsksNothing)
{
    const std::string notice = Kov_Utf8_To_Cp(
        KOV_CP850, "Die Anwendungsdokumente im Ordner \"" + env.nads() +
                       "\" sind ge\xC3\xA4ndert, doch der Datentr\xC3\xA4ger meldet beim Sichern des Ordners "
                       "einen Fehler (Ein-/Ausgabefehler des Datentr\xC3\xA4gers): die \xC3\x84nderung ist "
                       "wom\xC3\xB6glich nicht auf dem Datentr\xC3\xA4ger.");
    std::unique_ptr<NadRecord> mine = load_user(2);
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("1,25\r");
    then([] { Kov_Fault_Arm(KOV_FAULT_SYNC, 1, false); });
    click_id(NAD_PFLEGE_SAVE);
    then([&] {
        Kov_Fault_Disarm();
        mine->ec5.gamma_m_solid = 1.25;
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), file_text(mine.get()));
    });
    click_field(gamma_solid);
    type("1,2\r");
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Zwei"), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(messages(), std::vector<std::string>{notice}) << Kov_Script_Log_Text();
    mine->ec5.gamma_m_solid = 1.2;
    EXPECT_EQ(kovtest::read_file(env.user_file(2)), file_text(mine.get()));

    Kov_Fault_Arm(KOV_FAULT_SYNC, 1, false);
    EXPECT_EQ(Nad_Pflege_Add(mine.get(), "Drei"), 3) << Nad_Pflege_Last_Failure().text;
    Kov_Fault_Disarm();
    EXPECT_EQ(Kov_Utf8_To_Cp(KOV_CP850, Kov_Utf8_Straight_Quotes(Nad_Pflege_Notice())), notice);
    EXPECT_EQ(Nad_Pflege_Last_Failure().text, "");
    EXPECT_EQ(load_user(3)->ec5.gamma_m_solid, 1.2);
}

// The sheet saves "Zwei" while another program renames its own "Zwei" into
// 2.NAD after the save looked at the name, and the run is killed between
// the exchange and the exchange back: the sheet's values stand in 2.NAD, the
// other program's file beside it under a name that says it stood there. The
// next run's save names that file as what stood under 2.NAD and may be
// another program's, never as a save that was stopped or still runs.
TEST_F(PflegeSaved, AKillBetweenTheExchangeAndTheExchangeBackIsNamedByTheNextRun)
{
    const std::string path = env.user_file(2);
    const std::string other_file = env.nads() + "/Zwei.neu";
    const std::string other = others_zwei(1.38);
    ASSERT_TRUE(kovtest::write_file(other_file, other));
    std::unique_ptr<NadRecord> mine = load_user(2);
    mine->ec5.gamma_m_solid = 1.25;
    const pid_t pid = kovtest::Fork_Alone();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        click_id(NAD_PFLEGE_PAGE_EC5);
        click_field(gamma_solid);
        type("1,25\r");
        then([&] {
            Kov_Fault_Count_Only();
            Kov_Fault_On_Step([&, seen = 0](int kind) mutable {
                if (kind != KOV_FAULT_RENAME) return;
                if (++seen == 1 && ::rename(other_file.c_str(), path.c_str()) != 0) ::_exit(3);
                if (seen == 2) ::_exit(9);
            });
        });
        click_id(NAD_PFLEGE_SAVE);
        (void)Nad_Pflege_Sheet("Zwei");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    EXPECT_EQ(kovtest::read_file(path), file_text(mine.get()));
    const std::string kept = kept_beside(env.nads(), path);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kovtest::read_file(kept), other);

    // The next run: the sheet reads the file that stands, saves over it
    // without a question, and names the other program's file.
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("1,3\r");
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Zwei"), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(messages(), std::vector<std::string>{Kov_Utf8_To_Cp(
                              KOV_CP850, "\"" + kept + "\" steht neben \"" + path +
                                             "\": es stand unter diesem Namen, bis ein Speichern oder Entfernen, "
                                             "das abgebrochen wurde oder scheiterte, es beiseitelegte; es ist "
                                             "wom\xC3\xB6glich die Datei eines anderen Programms und wurde nicht "
                                             "gel\xC3\xB6scht.")})
        << Kov_Script_Log_Text();
    mine->ec5.gamma_m_solid = 1.3;
    EXPECT_EQ(kovtest::read_file(path), file_text(mine.get()));
    EXPECT_EQ(kovtest::read_file(kept), other);
}

// Another program holds 2.NAD open and writes its edit into it in place
// right after the sheet's save exchanged it for the new file: the save is
// made, and the sheet says in this run that the file with the edit stands
// beside 2.NAD under another name, not only that it saved.
TEST_F(PflegeSaved, AnEditCaughtAfterTheExchangeIsNamedByTheSheet)
{
    const std::string path = env.user_file(2);
    std::unique_ptr<NadRecord> mine = load_user(2);
    mine->ec5.gamma_m_solid = 1.25;
    int fd = -1;
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("1,25\r");
    then([&] {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        Kov_Fault_On_Removal([&fd](const char* removed) {
            if (fd < 0 || std::string(removed).find(".~kovweg~") == std::string::npos) return;
            ASSERT_EQ(::pwrite(fd, "Bearbeitet", 10, 0), 10);
            ::close(fd);
            fd = -1;
        });
    });
    click_id(NAD_PFLEGE_SAVE);
    then([] { Kov_Fault_On_Removal(nullptr); });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Zwei"), NAD_PFLEGE_CHANGED);
    Kov_Fault_On_Removal(nullptr);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(kovtest::read_file(path), file_text(mine.get()));
    const std::string kept = kept_beside(env.nads(), path);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kovtest::read_file(kept).substr(0, 10), "Bearbeitet");
    EXPECT_EQ(messages(),
              std::vector<std::string>{Kov_Utf8_To_Cp(
                  KOV_CP850, "\"" + kept + "\" stand unter dem Namen \"" + path +
                                 "\", bis die gespeicherte Datei an ihre Stelle trat; ein anderes Programm hat "
                                 "danach noch hinein geschrieben, darum wurde sie nicht gel\xC3\xB6scht und steht "
                                 "nun unter diesem Namen daneben.")})
        << Kov_Script_Log_Text();
}

// A save, then another run's renumbering (annex 1 removed, "Zwei" moving
// from 2.NAD to 1.NAD: the rename moves its change time), then a second
// save of the same values' file: the second save knows the file written by
// the first by its bytes and writes without asking, also twice over.
TEST_F(PflegeSaved, ASaveAfterAnotherRunRenumberedOnesOwnSaveAsksNothing)
{
    std::unique_ptr<NadRecord> r = load_user(2);
    NadFileId id = Nad_Loaded_Id();
    r->ec5.gamma_m_solid = 1.25;
    ASSERT_EQ(Nad_Pflege_Store(2, r.get(), &id), 1) << Nad_Pflege_Last_Failure().text;
    ASSERT_EQ(Nad_Pflege_Remove(1, "Eins"), 1) << Nad_Pflege_Last_Failure().text;
    ASSERT_EQ(kovtest::read_file(env.user_file(1)), file_text(r.get()));
    for (const double gamma : {1.2, 1.15}) {
        r->ec5.gamma_m_solid = gamma;
        EXPECT_EQ(Nad_Pflege_Store(1, r.get(), &id), 1) << Nad_Pflege_Last_Failure().text;
        EXPECT_FALSE(Nad_Pflege_Last_Failure().changed_since_read);
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), file_text(r.get()));
    }
}

} // namespace
