// A save never writes over what another program saved into the annex's file
// after NAD-Pflege read it: the store refuses a file that is no longer the
// one read (saved into in place, or replaced by a new file), stores one that
// another run only renumbered, and the sheet asks before its values replace
// the other program's, keeping them unless the user says "Ja".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "sheets/maskstate.h"
#include "test_support/kovtestutil.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

using nadtest::AnnexEnv;

namespace {

using pflegetest::click_field;
using pflegetest::click_id;
using pflegetest::messages;
using pflegetest::then;
using pflegetest::type;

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

// Sets the time of the file's last change (nanoseconds since the epoch).
void set_mtime(const std::string& path, long long ns)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000LL), long(ns % 1000000000LL)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class PflegeSaved : public testing::Test {
protected:
    void SetUp() override
    {
        pflegetest::start_script();
        two_annexes();
    }
    void TearDown() override { pflegetest::end_script(); }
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
// A change of the annex (bytes saved into the same file, at a later time or
// in another length; a new file in its place, even one of the same length
// and time) is never written over: the store writes nothing, names the annex
// and its file, and gives the identity of the file that stands now, against
// which a store goes through (and one changed once more is refused again).
// A renumbering moves the file itself and is no change.
TEST_F(PflegeSaved, AStoreWritesOnlyOverTheFileItRead)
{
    enum Other { kNothing, kSavedInPlace, kSavedLonger, kReplaced, kRenumbered };
    const struct Case {
        const char* what;
        Other other;
        int number; // where "Zwei" stands then
        bool changed;
    } cases[] = {
        {"untouched", kNothing, 2, false},
        {"saved into, later", kSavedInPlace, 2, true},
        {"saved into, longer, at the same time", kSavedLonger, 2, true},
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
                set_mtime(path, read.mtime_ns + 1000000000LL);
                break;
            case kSavedLonger:
                ASSERT_TRUE(kovtest::write_file(path, other + "\n"));
                set_mtime(path, read.mtime_ns);
                break;
            case kReplaced: {
                std::unique_ptr<NadRecord> o = load_user(2);
                o->ec5.gamma_m_connections = 1.38;
                ASSERT_EQ(Nad_Store_User_Nad(2, o.get()), 1);
                ASSERT_EQ(kovtest::read_file(path), other);
                set_mtime(path, read.mtime_ns);
                break;
            }
            case kRenumbered: std::filesystem::rename(path, env.user_file(3)); break;
        }
        const std::string file = env.user_file(c.number);
        const std::string there = kovtest::read_file(file);
        ASSERT_EQ(id_of(file) != read, c.changed);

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
            set_mtime(file, id.mtime_ns + 1000000000LL);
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
// of connections. "Speichern" asks, with "Nein" as the default button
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
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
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
            std::unique_ptr<NadRecord> o = load_user(2);
            o->ec5.gamma_m_connections = 1.45;
            ASSERT_EQ(Nad_Store_User_Nad(2, o.get()), 1);
            ASSERT_EQ(kovtest::read_file(env.user_file(2)), other);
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

} // namespace
