// The annex editor driven in-process on the scripted screen: a scripted user
// chooses annexes in the list, opens pages, types into fields and presses the
// sheet's buttons; the user's annex files are read back afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/kovmem.h"
#include "nad/nadfile.h"
#include "nad/nadprog.h"
#include "nad/nadrange.h"
#include "nad/nadselect.h"
#include "nad/pages/nadsheets.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "platform/kovtextrule.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/mask.h"
#include "sheets/maskstate.h"
#include "sheets/tests/legible.h"
#include "sheets/viewarea.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"
#include "test_support/runtool.h"
#include "test_support/typedchars.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

using nadtest::AnnexEnv;

namespace {

// ---- the scripted user ---------------------------------------------------------------

using namespace pflegetest;

void key(int k)
{
    then([k] { Kov_Ui_Push_Key(k); });
}

// The elements of the page (or name sheet) shown now.
std::vector<const ViewElement*> shown_elements() { return legible::elements_of(Mask_Get_Output_Area()); }

// ---- files -------------------------------------------------------------------------------

// The annex file text a record gives (what a store writes).
std::string file_text(const NadRecord* r)
{
    kovtest::MemFile m;
    Nad_Write_File(m.f, r);
    return m.text();
}

// Every file below a folder with its bytes.
std::vector<std::pair<std::string, std::string>> tree(const std::string& dir)
{
    std::vector<std::pair<std::string, std::string>> v;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) v.emplace_back(e.path().string(), kovtest::read_file(e.path().string()));
    std::sort(v.begin(), v.end());
    return v;
}

class Pflege : public testing::Test {
protected:
    void SetUp() override
    {
        pflegetest::start_script();
        std::filesystem::create_directories(env.nads());
    }
    void TearDown() override { pflegetest::end_script(); }
    // A user annex with its own factor for connections and flag.
    void store_user(int n, const char* name, double gamma_connections, int flag = 5)
    {
        nadtest::RecordBox r;
        nadtest::Default_Blocks(r.get());
        r->flag_index = flag;
        r->na_de = 1;
        std::snprintf(r->name, sizeof r->name, "%s", name);
        r->ec5.gamma_m_connections = gamma_connections;
        r->ec3.ec31.gamma_m0 = 1.05 + n / 100.0;
        ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
        // Once read and stored again, the file is as the library keeps it (the
        // blocks carry the German-annex flag of the head line).
        ASSERT_EQ(Nad_Store_User_Nad(n, load_user(n).get()), 1);
    }
    std::unique_ptr<NadRecord> load_user(int n) { return nadtest::Load_User(n); }
    static bool logged(const std::string& line)
    {
        for (int i = 0; i < Kov_Script_Log_Count(); ++i)
            if (line == Kov_Script_Log_Line(i)) return true;
        return false;
    }
    static int count_logged(const std::string& prefix)
    {
        int n = 0;
        for (int i = 0; i < Kov_Script_Log_Count(); ++i)
            if (std::string(Kov_Script_Log_Line(i)).compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }
    AnnexEnv env;
};

double* gamma_solid(NadRecord* r) { return &r->ec5.gamma_m_solid; }

} // namespace

TEST_F(Pflege, GammaOfSolidTimberIsSavedAndEveryOtherValueStays)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    const std::string one = kovtest::read_file(env.user_file(1));
    const std::string before = kovtest::read_file(env.user_file(2));
    std::unique_ptr<NadRecord> want = load_user(2);
    want->ec5.gamma_m_solid = 1.25;

    Nad_Build_List();
    Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
    NadActiveName = Mem_Strdup("Eins"); // the caller's choice
    click_row(3);                       // "Zwei"
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("1,25\r");
    click_id(NAD_PFLEGE_SAVE);
    then([] {
        const std::string dir = std::string(KOV_BINARY_DIR) + "/test-artefacts";
        std::filesystem::create_directories(dir);
        EXPECT_EQ(Kov_Ui_Save_Png((dir + "/nadpflege_ec5_user.png").c_str()), 1);
    });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Deutschland"), NAD_PFLEGE_CHANGED);

    std::unique_ptr<NadRecord> got = load_user(2);
    EXPECT_DOUBLE_EQ(got->ec5.gamma_m_solid, 1.25);
    EXPECT_DOUBLE_EQ(got->ec5.gamma_m_glulam, 1.3);
    EXPECT_EQ(file_text(got.get()), file_text(want.get()));
    EXPECT_EQ(kovtest::read_file(env.user_file(2)), file_text(want.get()));
    EXPECT_NE(kovtest::read_file(env.user_file(2)), before);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), one);
    EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
    // Nothing was asked: the change was saved before closing.
    EXPECT_EQ(count_logged("Kov_Answer_Yes_No_Cancel"), 0);
    // The caller's choice is given back.
    EXPECT_STREQ(NadActiveName, "Eins");
}

TEST_F(Pflege, SuppliedAnnexIsShownDisplayOnlyAndNothingIsWritten)
{
    store_user(1, "Eins", 1.31);
    const auto nads = tree(env.nads());
    const auto data = tree(env.data());
    Kov_Script_Push("answer", 1, nullptr); // would confirm a removal
    for (int page = 0; page < 6; ++page) {
        click_id(NAD_PFLEGE_PAGE_EC0 + page);
        then([page] {
            const NadRecord* r = Nad_Pflege_Edited_Record();
            ASSERT_NE(r, nullptr);
            EXPECT_STREQ(r->name, "Deutschland");
            const char* lo = reinterpret_cast<const char*>(r);
            const char* hi = lo + sizeof *r;
            auto inside = [&](const void* p) {
                const char* c = static_cast<const char*>(p);
                return c >= lo && c < hi;
            };
            int fields = 0;
            for (const ViewElement* e : shown_elements()) {
                const void* bound = e->number ? static_cast<const void*>(e->number) : e->value;
                if (!bound || !inside(bound)) continue;
                ++fields;
                EXPECT_TRUE(e->active && *e->active == 0)
                    << "page " << page << ": element at " << e->x1 << " " << e->y1;
            }
            EXPECT_GT(fields, 0) << "page " << page;
        });
    }
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field(gamma_solid);
    type("2\r");
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_REMOVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Deutschland"), NAD_PFLEGE_UNCHANGED);
    EXPECT_EQ(tree(env.nads()), nads);
    EXPECT_EQ(tree(env.data()), data);
    EXPECT_EQ(Kov_Script_Pending("answer"), 1);
}

TEST_F(Pflege, NewAddsTheNextNumberAsACopyOfTheChosenAnnex)
{
    store_user(1, "Eins", 1.31, 7);
    store_user(2, "Zwei", 1.32);
    std::unique_ptr<NadRecord> want = load_user(1);
    std::snprintf(want->name, sizeof want->name, "%s", "Test-NA");

    click_id(NAD_PFLEGE_NEW);
    click_name_field();
    type("Test-NA\r"); // Return confirms the name
    then([] {
        const NadRecord* r = Nad_Pflege_Edited_Record();
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->name, "Test-NA"); // the new annex is the chosen one
        EXPECT_STREQ(NadActiveName, "Test-NA");
    });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);

    ASSERT_TRUE(std::filesystem::exists(env.user_file(3)));
    std::unique_ptr<NadRecord> got = load_user(3);
    EXPECT_EQ(file_text(got.get()), file_text(want.get()));
    EXPECT_EQ(got->flag_index, 7);
    Nad_Build_List();
    ASSERT_EQ(NadList.count, 5);
    EXPECT_STREQ(NadList.names[4], "Test-NA");
    EXPECT_EQ(NadList.user_number[4], 3);
}

// The name field of "Neu" has the focus as its sheet opens: a name typed at
// once lands in it, and Escape closes the sheet as before anything is typed.
TEST_F(Pflege, NewNameFieldTakesTheKeysTypedAtOnce)
{
    const struct {
        const char* typed;
        int result;
        const char* added; // the annex 2.NAD then holds; null: none
    } cases[] = {
        {"Mein\r", NAD_PFLEGE_CHANGED, "Mein"},
        {"Mein Anhang\t", NAD_PFLEGE_CHANGED, "Mein Anhang"}, // then OK
        {"\x1B", NAD_PFLEGE_UNCHANGED, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins", 1.31);
        click_id(NAD_PFLEGE_NEW);
        type(c.typed);
        if (std::string(c.typed).back() == '\t') click_id(200);
        then([] { EXPECT_EQ(Mask_Depth(), 1); }); // the name sheet closed
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), c.result);
        if (c.added) {
            EXPECT_STREQ(load_user(2)->name, c.added);
        } else {
            EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
        }
    }
}

// "Neu" whose source another program damaged or removed while the name was
// typed: the message names why the source cannot be copied (or that it is
// gone), never the reason of an earlier change that failed, and nothing is
// written.
TEST_F(Pflege, NewNamesWhyItsSourceCannotBeCopied)
{
    const struct {
        const char* what;
        bool removed; // else cut in its timber section
        int result;
    } cases[] = {{"damaged", false, NAD_PFLEGE_FAILED}, {"removed", true, NAD_PFLEGE_UNCHANGED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins", 1.31);
        const std::string whole = kovtest::read_file(env.user_file(1));
        // An earlier change that failed, with its file and reason.
        ASSERT_EQ(Nad_Pflege_Remove(7), 0);
        ASSERT_FALSE(Nad_Pflege_Last_Failure().file.empty());
        const std::string earlier = Kov_Utf8_To_Cp(KOV_CP850, "Datei \"" + Nad_Pflege_Last_Failure().file);
        Kov_Script_Clear_Log();
        click_id(NAD_PFLEGE_NEW);
        click_name_field();
        type("Kopie");
        then([&] {
            if (c.removed)
                std::filesystem::remove(env.user_file(1));
            else
                ASSERT_TRUE(kovtest::write_file(env.user_file(1), whole.substr(0, whole.find("#EC5") + 20)));
        });
        type("\r");
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), c.result);
        const std::string log = Kov_Script_Log_Text();
        EXPECT_EQ(log.find(earlier), std::string::npos) << log;
        if (c.removed) {
            EXPECT_TRUE(logged(std::string("Fill_Message ") + cp850("Das Anwendungsdokument \"Eins\" gibt es nicht "
                                                                    "mehr (ein anderes Programm hat es entfernt).")))
                << log;
            EXPECT_TRUE(logged("Fill_Message Es wurde nichts angelegt.")) << log;
        } else {
            EXPECT_TRUE(logged("Fill_Message Das Anwendungsdokument \"Kopie\" konnte nicht angelegt werden.")) << log;
            // The reason a load of the cut file gives.
            std::unique_ptr<NadRecord> r(new NadRecord());
            Nad_Default_Blocks(r.get());
            ASSERT_EQ(nadtest::Load_User_Number(1, r.get()), 0);
            const std::string why = Nad_Load_Fault();
            EXPECT_EQ(why.rfind("Die Datei " + env.user_file(1) + " ist nicht verwendbar: ", 0), 0u) << why;
            // Its quotes as the sheet's font draws them.
            EXPECT_TRUE(logged("Fill_Message " + Kov_Utf8_To_Cp(KOV_CP850, Kov_Utf8_Straight_Quotes(why)))) << log;
        }
        EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
    }
}

// The chosen annex's file another program removed between the list and the
// sheet's read of it: the sheet shows the recommended values and says that
// the annex is gone, never that its file cannot be read, and stores nothing.
TEST_F(Pflege, TheSheetSaysThatItsAnnexRemovedMeanwhileIsGone)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    struct Unhook {
        ~Unhook() { Nad_Set_Named_Read_Hook(nullptr); }
    } unhook;
    Nad_Set_Named_Read_Hook([&](const NadIndexEntry& e) {
        if (e.number == 2) (void)std::remove(env.user_file(2).c_str());
    });
    Kov_Script_Clear_Log();
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Zwei"), NAD_PFLEGE_UNCHANGED);
    const std::string log = Kov_Script_Log_Text();
    EXPECT_TRUE(logged(std::string("Fill_Message ") +
                       cp850("Das Anwendungsdokument \"Zwei\" gibt es nicht mehr (ein anderes Programm hat es "
                             "entfernt).")))
        << log;
    EXPECT_TRUE(logged("Fill_Message Es werden die EC-Empfehlungswerte angezeigt; gespeichert wird nichts.")) << log;
    EXPECT_EQ(log.find("kann nicht gelesen"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
}

TEST_F(Pflege, NewRefusesANameThatIsEmptyOrTaken)
{
    struct Case {
        const char* typed; // null: the field is not touched
        const char* says;  // the first line of the message (UTF-8)
    } const cases[] = {
        {nullptr, "Bitte geben Sie einen Namen für das neue Anwendungsdokument ein."},
        {"   ", "Bitte geben Sie einen Namen für das neue Anwendungsdokument ein."},
        {"Deutschland", "Ein Anwendungsdokument \"Deutschland\" gibt es schon."},
        {"EC-Standardparameter", "Ein Anwendungsdokument \"EC-Standardparameter\" gibt es schon."},
        {" Eins ", "Ein Anwendungsdokument \"Eins\" gibt es schon."},
        {"lokale Definitionen", "Ein Anwendungsdokument \"lokale Definitionen\" gibt es schon."},
    };
    store_user(1, "Eins", 1.31);
    const auto nads = tree(env.nads());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(untouched)");
        Kov_Script_Clear_Log();
        click_id(NAD_PFLEGE_NEW);
        if (c.typed) {
            click_name_field();
            type(std::string(c.typed) + "\r");
        }
        click_id(200);
        // The message, and the name sheet still open over the editor.
        then([] { EXPECT_EQ(Mask_Depth(), 2); });
        click_id(100);
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
        EXPECT_TRUE(logged(std::string("Fill_Message ") + cp850(c.says)));
        EXPECT_EQ(tree(env.nads()), nads);
    }
}

// The name sheet refuses what the window refuses in a typed name, with the
// window's message in the window's words (straight quotes where the window
// has „“, which the screen's code page lacks; never the character's English
// name); the sheet stays and nothing is written.
TEST_F(Pflege, NewRefusesWhatTheWindowRefusesWithItsMessage)
{
    store_user(1, "Eins", 1.31);
    const auto nads = tree(env.nads());
    for (const kovtest::TypedChar& c : kovtest::Typed_Chars()) {
        // The characters a key of the sheet can carry: code page 850's, no control.
        const int byte = Kov_Cp_Byte_Of(KOV_CP850, c.code);
        if (c.fault == KOV_TEXT_KEPT || byte < 0xA0) continue;
        SCOPED_TRACE(c.code);
        Kov_Script_Clear_Log();
        click_id(NAD_PFLEGE_NEW);
        click_name_field();
        type(std::string("B\x81ro ") + char(byte) + "X\r");
        then([] { EXPECT_EQ(Mask_Depth(), 2); }); // the name sheet still open
        click_id(100);
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
        // The window's words, with the quotes that the screen's code page has.
        QString window = Kov_Text_Refusal(QString::fromUtf8("B\xC3\xBCro ") + QString::fromUtf8(c.utf8) + 'X',
                                          QStringLiteral("im Namen des Anwendungsdokuments"));
        window.replace(QChar(0x201E), QLatin1Char('"')).replace(QChar(0x201C), QLatin1Char('"'));
        EXPECT_NE(window.toStdString().find(" im Namen des Anwendungsdokuments " + kovtest::Typed_Char_Reason(c.fault)),
                  std::string::npos);
        EXPECT_TRUE(logged("Set_Message_Title Eingabe nicht \x81"
                           "bernommen"));
        EXPECT_TRUE(logged("Fill_Message " + Kov_Utf8_To_Cp(KOV_CP850, window.toStdString()))) << Kov_Script_Log_Text();
        EXPECT_EQ(tree(env.nads()), nads);
    }
}

TEST_F(Pflege, RemoveAsksAndTheLaterFilesMoveDown)
{
    struct Case {
        int answer;
        int result;
    } const cases[] = {{0, NAD_PFLEGE_UNCHANGED}, {1, NAD_PFLEGE_CHANGED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        store_user(1, "Eins", 1.31);
        store_user(2, "Zwei", 1.32);
        store_user(3, "Drei", 1.33);
        const auto nads = tree(env.nads());
        const std::string two = kovtest::read_file(env.user_file(2)), three = kovtest::read_file(env.user_file(3));
        Kov_Script_Push("answer", c.answer, nullptr);
        click_id(NAD_PFLEGE_REMOVE);
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), c.result);
        EXPECT_EQ(Kov_Script_Pending("answer"), 0);
        if (c.answer) {
            EXPECT_EQ(kovtest::read_file(env.user_file(1)), two);
            EXPECT_EQ(kovtest::read_file(env.user_file(2)), three);
            EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
        } else {
            EXPECT_EQ(tree(env.nads()), nads);
        }
    }
}

// A removal the disk cannot take: the sheet says that every annex stays as
// it was, and names the folder and the reason.
TEST_F(Pflege, FailedRemovalSaysThatEveryAnnexStays)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei mit einem langen Namen", 1.32);
    const auto nads = tree(env.nads());
    Kov_Script_Push("answer", 1, nullptr);
    click_id(NAD_PFLEGE_REMOVE);
    click_id(NAD_PFLEGE_CLOSE);
    {
        // The disk takes the record of the moves, then refuses the annex's
        // file its first step away.
        kovtest::ArmedFault broken_disk(kovtest::Fault{KOV_FAULT_RENAME, 2, true});
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_FAILED);
    }
    EXPECT_EQ(tree(env.nads()), nads);
    EXPECT_TRUE(logged("Fill_Message Das Anwendungsdokument \"Eins\" konnte nicht entfernt werden."));
    EXPECT_TRUE(logged("Fill_Message Alle Anwendungsdokumente bleiben, wie sie waren."));
    EXPECT_TRUE(logged("Fill_Message Ordner \"" + env.nads() +
                       "\": " + Kov_Utf8_To_Cp(KOV_CP850, Kov_System_Error_Text(EIO)) + "."));
}

// What a removal of an earlier run left under a name of its own beside an
// annex's file (a run stopped between its two steps) is named in the sheet's
// message with the name it had, once, at its next change, and left as it
// is.
TEST_F(Pflege, TheSheetNamesWhatAnEarlierRemovalLeft)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    const std::string aside = env.nads() + "/2.NAD.~kovweg~a1B2c3";
    ASSERT_TRUE(kovtest::write_file(aside, "eine alte Datei"));
    Kov_Script_Push("answer", 1, nullptr);
    click_id(NAD_PFLEGE_REMOVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
    // Named once, though the removal and the move beside it each find it.
    int named = 0;
    bool with_its_name = false;
    for (int i = 0; i < Kov_Script_Log_Count(); ++i) {
        const std::string line = Kov_Script_Log_Line(i);
        if (line.rfind("Fill_Message ", 0) != 0) continue;
        for (size_t at = line.find(aside); at != std::string::npos; at = line.find(aside, at + 1)) ++named;
        // "... steht neben <quote><the name it had><quote>: ..." (the quotes as code page 850 has them)
        const std::string had = env.user_file(2);
        const size_t at = line.find(" steht neben ");
        with_its_name =
            with_its_name || (at != std::string::npos && line.size() > at + 15 + had.size() &&
                              line.compare(at + 14, had.size(), had) == 0 && line[at + 15 + had.size()] == ':');
    }
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(with_its_name);
    // Quoted as the sheet's font draws it: straight quotes, never a "?".
    const std::vector<std::string> lines = messages();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("\"" + aside + "\" steht neben \"" + env.user_file(2) + "\":") != std::string::npos;
    })) << Kov_Script_Log_Text();
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("?" + env.dram()), std::string::npos) << line;
        EXPECT_EQ(line.find(".NAD?"), std::string::npos) << line;
    }
    EXPECT_EQ(kovtest::read_file(aside), "eine alte Datei");
}

TEST_F(Pflege, UnsavedChangesAreStoredOnlyWhenTheUserSaysSo)
{
    struct Case {
        int answer;
        bool escape; // the window's break key instead of "Schließen"
        double stored;
        int result;
    } const cases[] = {
        {0, false, 1.3, NAD_PFLEGE_UNCHANGED},
        {0, true, 1.3, NAD_PFLEGE_UNCHANGED},
        {1, false, 1.4, NAD_PFLEGE_CHANGED},
        {1, true, 1.4, NAD_PFLEGE_CHANGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.escape ? " escape" : " close"));
        store_user(1, "Eins", 1.31);
        const std::string before = kovtest::read_file(env.user_file(1));
        Kov_Script_Clear_Log();
        Kov_Script_Push("answer", c.answer, nullptr);
        click_field(gamma_solid);
        type("1,4\r");
        if (c.escape) {
            // The edit chain after Enter ends first.
            key(27);
            key(27);
        } else {
            click_id(NAD_PFLEGE_CLOSE);
        }
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), c.result);
        EXPECT_EQ(count_logged("Kov_Answer_Yes_No_Cancel"), 1);
        EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, c.stored);
        if (!c.answer) {
            EXPECT_EQ(kovtest::read_file(env.user_file(1)), before);
        }
    }
}

// Escape (or the close box) at the question about unsaved changes is
// "Abbrechen": back to the editor with the change, whether the editor was to
// close or another annex was chosen; nothing is written and nothing is lost.
TEST_F(Pflege, EscapeAtTheSaveQuestionKeepsTheChanges)
{
    enum Leave { kSchliessen, kCloseBox, kOtherAnnex };
    for (const Leave leave : {kSchliessen, kCloseBox, kOtherAnnex}) {
        SCOPED_TRACE(leave);
        store_user(1, "Eins", 1.31);
        store_user(2, "Zwei", 1.32);
        const std::string one = kovtest::read_file(env.user_file(1)), two = kovtest::read_file(env.user_file(2));
        Kov_Script_Clear_Log();
        Kov_Script_Push("answer", KOV_ANSWER_CANCEL, nullptr); // Escape
        Kov_Script_Push("answer", KOV_ANSWER_YES, nullptr);    // then stored
        click_field(gamma_solid);
        type("1,4\r");
        if (leave == kSchliessen) {
            click_id(NAD_PFLEGE_CLOSE);
        } else if (leave == kCloseBox) {
            key(27); // the edit chain after Enter ends first
            key(27);
        } else {
            click_row(3);
        }
        then([one, two, this] {
            EXPECT_EQ(Mask_Depth(), 1); // the editor is still open
            const NadRecord* r = Nad_Pflege_Edited_Record();
            ASSERT_NE(r, nullptr);
            EXPECT_STREQ(r->name, "Eins");
            EXPECT_STREQ(NadActiveName, "Eins");
            EXPECT_DOUBLE_EQ(r->ec5.gamma_m_solid, 1.4);
            EXPECT_EQ(kovtest::read_file(env.user_file(1)), one);
            EXPECT_EQ(kovtest::read_file(env.user_file(2)), two);
        });
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
        // Asked with "Abbrechen" as the default (0): "Ja" writes over the
        // annex's file, "Nein" gives up the change, Return does neither.
        EXPECT_EQ(count_logged("Kov_Answer_Yes_No_Cancel 0 -> -1"), 1);
        EXPECT_EQ(count_logged("Kov_Answer_Yes_No_Cancel 0 -> 1"), 1);
        EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, 1.4);
        EXPECT_EQ(kovtest::read_file(env.user_file(2)), two);
        EXPECT_EQ(Kov_Script_Pending("answer"), 0);
    }
}

TEST_F(Pflege, SwitchingToAnotherAnnexAsksForTheUnsavedChanges)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    Kov_Script_Push("answer", 1, nullptr);
    click_field(gamma_solid);
    type("1,45\r");
    click_row(3);
    then([] {
        EXPECT_STREQ(Nad_Pflege_Edited_Record()->name, "Zwei");
        EXPECT_STREQ(NadActiveName, "Zwei"); // the list marks the annex shown, also after the save
    });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
    EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, 1.45);
    EXPECT_DOUBLE_EQ(load_user(2)->ec5.gamma_m_solid, 1.3);
}

TEST_F(Pflege, FailedStoreKeepsTheOldFileAndSaysSo)
{
    store_user(1, "Eins", 1.31);
    const std::string before = kovtest::read_file(env.user_file(1));
    Kov_Script_Push("answer", 0, nullptr); // closed without storing
    click_field(gamma_solid);
    type("1,25\r");
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    int result;
    {
        kovtest::FileSizeLimit full_disk(64); // the new file cannot be written completely
        result = Nad_Pflege_Sheet("Eins");
    }
    EXPECT_EQ(result, NAD_PFLEGE_FAILED);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), before);
    EXPECT_TRUE(
        logged(std::string("Fill_Message ") + "Das Anwendungsdokument \"Eins\" konnte nicht gespeichert werden."));
    EXPECT_TRUE(logged("Fill_Message Die Datei 1.NAD bleibt, wie sie war."));
    // The file and the reason (the file-size limit stands in for the full disk).
    EXPECT_TRUE(logged("Fill_Message Datei \"" + env.user_file(1) +
                       "\": " + Kov_Utf8_To_Cp(KOV_CP850, Kov_System_Error_Text(EFBIG)) + "."));
    // Still unsaved at closing: asked, and the answer is no.
    EXPECT_EQ(count_logged("Kov_Answer_Yes_No_Cancel"), 1);
}

TEST_F(Pflege, ChangesThatCannotBeStoredKeepTheEditorOpen)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    const std::string before = kovtest::read_file(env.user_file(1));
    Kov_Script_Push("answer", 1, nullptr); // store when switching: fails
    Kov_Script_Push("answer", 1, nullptr); // store when closing: fails
    Kov_Script_Push("answer", 0, nullptr); // then closed without
    click_field(gamma_solid);
    type("1,25\r");
    click_row(3);
    then([] {
        EXPECT_STREQ(Nad_Pflege_Edited_Record()->name, "Eins");
        EXPECT_STREQ(NadActiveName, "Eins");
        EXPECT_DOUBLE_EQ(Nad_Pflege_Edited_Record()->ec5.gamma_m_solid, 1.25);
    });
    click_id(NAD_PFLEGE_CLOSE);
    then([] { EXPECT_EQ(Mask_Depth(), 1); });
    click_id(NAD_PFLEGE_CLOSE);
    {
        kovtest::FileSizeLimit full_disk(64); // no annex can be written completely
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_FAILED);
    }
    EXPECT_EQ(Kov_Script_Pending("answer"), 0);
    EXPECT_EQ(count_logged("Fill_Message Die Datei 1.NAD bleibt, wie sie war."), 2);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), before);
}

TEST_F(Pflege, UnreadableUserAnnexIsShownButNeverOverwritten)
{
    store_user(1, "Eins", 1.31);
    const std::string broken = "NAD/Versio 1\n\n 5 \xAE"
                               "Eins\xAF 1\n";
    kovtest::write_file(env.user_file(1), broken);
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), broken);
    // Named with what stands in place of the head, never only "kann nicht gelesen werden".
    EXPECT_GE(count_logged("Fill_Message Die Datei " + env.user_file(1) + " ist nicht verwendbar: in Zeile 1 steht "),
              1);
}

// An annex file damaged on one line (a word for a value, a value too many)
// is named with that line and what stands there, and is never overwritten.
TEST_F(Pflege, AnAnnexFileDamagedOnALineIsNamedWithIt)
{
    store_user(1, "Eins", 1.31);
    const std::string whole = kovtest::read_file(env.user_file(1));
    const size_t ec0 = whole.find("#EC0\n");
    ASSERT_NE(ec0, std::string::npos);
    const std::string line = std::to_string(1 + std::count(whole.begin(), whole.begin() + long(ec0), '\n') + 1);
    const size_t value = ec0 + 5; // the first line of the section: " 1.35 1.00"
    const struct {
        const char* what;
        std::string bytes;
        std::string named;
    } cases[] = {
        {"a word", std::string(whole).replace(value + 1, 4, "z0.0"), "Zeile " + line + ": "},
        {"a value too many", std::string(whole).insert(whole.find('\n', value), " 0.50"),
         "Zeile " + line + " im Abschnitt #EC0 hat 3 Werte statt 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::write_file(env.user_file(1), c.bytes);
        Kov_Script_Clear_Log();
        click_id(NAD_PFLEGE_SAVE);
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
        EXPECT_EQ(count_logged("Fill_Message Die Datei " + env.user_file(1) + " ist nicht verwendbar: " + c.named), 1)
            << Kov_Script_Log_Text();
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), c.bytes);
    }
}

TEST_F(Pflege, DisplayOptionsAndHelpLeaveTheAnnexAlone)
{
    store_user(1, "Eins", 1.31);
    const auto nads = tree(env.nads());
    click_id(NAD_PFLEGE_OPTIONS);
    key(27);
    click_id(NAD_PFLEGE_HELP);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
    EXPECT_GE(count_logged("Define_Prop_Sheet"), 2);
    EXPECT_TRUE(logged("Helpview NAD_PFLEGE"));
    // The test's installation has no help: the platform names the missing file.
    EXPECT_EQ(count_logged("Helpview missing "), 1);
    EXPECT_EQ(tree(env.nads()), nads);
}

// The demo's installation holds the step-joint program's description, so that
// "Darstellung optimieren für" has a program to offer.
TEST_F(Pflege, DemoInstallationOffersTheStepJointProgram)
{
    const std::string script = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/scripts/run-example.sh");
    EXPECT_NE(script.find("example/q8-nlu52/APP0052.DEF\" \"$ENVDIR/EXEC/q8-nlu52/APP0052.DEF"), std::string::npos);
    kovtest::TempDir exec("exec_");
    std::filesystem::create_directories(exec.path() + "/q8-nlu52");
    std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/q8-nlu52/APP0052.DEF",
                               exec.path() + "/q8-nlu52/APP0052.DEF");
    env.set("EXEC", exec.path());
    Nad_Reset_Programs();
    Nad_Scan_Programs();
    const ProgramList* programs = Nad_Program_List();
    ASSERT_EQ(programs->count, 1);
    EXPECT_STREQ(programs->entries[0].name, "VERSATZ");
    EXPECT_STREQ(programs->entries[0].service, "Holzbau");
    EXPECT_EQ(programs->entries[0].application_number, 52);
    // Chosen in the sheet: the load factors of buildings, not of bridges.
    NadRulesForProgram = 1;
    NadRulesProgramIndex = 0;
    EXPECT_EQ(Nad_Rule_Visible(0, 0), 1);
    EXPECT_EQ(Nad_Rule_Visible(0, 1), 0);
    EXPECT_EQ(Nad_Rule_Visible(5, 3), 1);
    Nad_Reset_Programs();
}

TEST_F(Pflege, HelpShowsTheEditorsOwnPage)
{
    std::filesystem::create_directories(env.data() + "/HILFE");
    std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/data/HILFE/NAD-Pflege.html",
                               env.data() + "/HILFE/NAD-Pflege.html");
    click_id(NAD_PFLEGE_HELP);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Deutschland"), NAD_PFLEGE_UNCHANGED);
    EXPECT_TRUE(logged("Helpview NAD_PFLEGE"));
    EXPECT_TRUE(logged("Helpview document " + env.data() + "/HILFE/NAD-Pflege.html"));
    const std::string page = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/data/HILFE/NAD-Pflege.html");
    EXPECT_NE(page.find("<a name=\"NAD_PFLEGE\">"), std::string::npos);
    for (const char* part : {"Neu", "Speichern", "Entfernen", "Zulässige Bereiche", "über 0 bis 1,1"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

// The command line: usage in German for --help and for a wrong call.
TEST(PflegeArguments, UsageInGerman)
{
    kovtest::ScopedEnv e;
    e.set("DRAM", "/tmp");
    char prog[] = "NAD-Pflege", help[] = "--help", name[] = "Deutschland", more[] = "zwei";
    struct Case {
        std::vector<char*> argv;
        int code;
        bool on_out;
    } const cases[] = {
        {{prog, help}, NAD_PFLEGE_CHANGED, true},
        {{prog, name, help}, NAD_PFLEGE_CHANGED, true},
        {{prog}, NAD_PFLEGE_FAILED, false},
        {{prog, name, more}, NAD_PFLEGE_FAILED, false},
        {{prog, name}, -1, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv = c.argv;
        argv.push_back(nullptr);
        kovtest::MemFile out, err;
        EXPECT_EQ(Nad_Pflege_Arguments(int(c.argv.size()), argv.data(), out.f, err.f), c.code);
        const std::string o = out.text(), r = err.text();
        if (c.code < 0) {
            EXPECT_EQ(o + r, "");
            continue;
        }
        EXPECT_NE((c.on_out ? o : r).find("Aufruf: NAD-Pflege <Name des aktiven Anwendungsdokuments>"),
                  std::string::npos);
        EXPECT_EQ(c.on_out ? r : o, "");
    }
    e.unset("DRAM");
    kovtest::MemFile out, err;
    char* argv[] = {prog, name, nullptr};
    EXPECT_EQ(Nad_Pflege_Arguments(2, argv, out.f, err.f), NAD_PFLEGE_FAILED);
    EXPECT_NE(err.text().find("DRAM ist nicht gesetzt"), std::string::npos);
    kovtest::MemFile shown;
    Nad_Pflege_Needs_Display(shown.f);
    EXPECT_NE(shown.text().find("braucht eine Anzeige"), std::string::npos);
}

TEST_F(Pflege, BatchRunClosesAtOnce)
{
    store_user(1, "Eins", 1.31);
    Kov_Set_Ui_Mode(KOV_UI_BATCH);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
}

// ---- names and files without the sheet --------------------------------------------------

TEST_F(Pflege, NamesOfNewAnnexes)
{
    store_user(1, "Eins", 1.31);
    Nad_Build_List();
    struct Case {
        const char* name;
        int why;
        const char* kept;
    } const cases[] = {
        {"Test-NA", NAD_PFLEGE_NAME_OK, "Test-NA"},
        {"  Test-NA  ", NAD_PFLEGE_NAME_OK, "Test-NA"},
        {"\x94sterreich", NAD_PFLEGE_NAME_OK, "\x94sterreich"},
        {"Ein sehr langer Anhangsname", NAD_PFLEGE_NAME_OK, "Ein sehr langer Anhangsname"}, // 27 bytes
        {"Ein sehr langer Anhangsnamen", NAD_PFLEGE_NAME_TOO_LONG, "Ein sehr langer Anhangsname"},
        {"", NAD_PFLEGE_NAME_EMPTY, ""},
        {"    ", NAD_PFLEGE_NAME_EMPTY, ""},
        {nullptr, NAD_PFLEGE_NAME_EMPTY, ""},
        {"Deutschland", NAD_PFLEGE_NAME_TAKEN, "Deutschland"},
        {"Eins", NAD_PFLEGE_NAME_TAKEN, "Eins"},
        {"eins", NAD_PFLEGE_NAME_OK, "eins"},
        {"lokale Definitionen", NAD_PFLEGE_NAME_TAKEN, "lokale Definitionen"},
        {"A\xAF"
         "B",
         NAD_PFLEGE_NAME_BAD_BYTE,
         "A\xAF"
         "B"},
        {"A\xAE"
         "B",
         NAD_PFLEGE_NAME_BAD_BYTE,
         "A\xAE"
         "B"},
        {"A\nB", NAD_PFLEGE_NAME_BAD_BYTE, "A\nB"},
    };
    for (const Case& c : cases) {
        char out[NAD_NAME_SIZE];
        EXPECT_EQ(Nad_Pflege_Check_Name(c.name, out), c.why) << (c.name ? c.name : "(null)");
        EXPECT_STREQ(out, c.kept);
    }
}

// Values a standard cannot have are refused as they are typed, with a message
// naming the field and its range; the field and the stored file keep the
// previous values.
TEST_F(Pflege, ValuesOutsideTheirRangeAreRefusedAsTheyAreTyped)
{
    store_user(1, "Eins", 1.31);
    std::unique_ptr<NadRecord> want = load_user(1);
    want->ec5.gamma_m_solid = 1.25; // a value inside its range goes through
    click_row(2);
    click_id(NAD_PFLEGE_PAGE_EC5);
    click_field([](NadRecord* r) { return &r->ec5.gamma_m_glulam; });
    type("-5\r");
    then([] { EXPECT_DOUBLE_EQ(Nad_Pflege_Edited_Record()->ec5.gamma_m_glulam, 1.3); });
    click_field(gamma_solid);
    type("1,25\r");
    click_id(NAD_PFLEGE_PAGE_EC0);
    click_field([](NadRecord* r) { return &r->ec0.building_psi[0][0]; });
    type("1,5\r");
    then([] { EXPECT_DOUBLE_EQ(Nad_Pflege_Edited_Record()->ec0.building_psi[0][0], 0.7); });
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);

    EXPECT_TRUE(logged(std::string("Fill_Message ") +
                       cp850("Der Wert -5 ist für \"EC 5: gamma_M Brettschichtholz\" nicht zulässig; "
                             "zulässig ist von 1 bis 5.")));
    EXPECT_TRUE(logged(std::string("Fill_Message ") + "Es bleibt der Wert 1,3."));
    EXPECT_TRUE(logged(std::string("Fill_Message ") +
                       cp850("Der Wert 1,5 ist für \"EC 0: psi, Hochbau, Zeile 1, Spalte 1\" nicht zulässig; "
                             "zulässig ist von 0 bis 1.")));
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), file_text(want.get()));
    std::unique_ptr<NadRecord> got = load_user(1);
    EXPECT_DOUBLE_EQ(got->ec5.gamma_m_glulam, 1.3);
    EXPECT_DOUBLE_EQ(got->ec0.building_psi[0][0], 0.7);
    EXPECT_DOUBLE_EQ(got->ec5.gamma_m_solid, 1.25);
}

// Every entry a field does not take is told, whatever it is: a number outside
// the range, a text that is no finite number, an emptied field. The message
// quotes the entry, names the field and its range; the field, the record and
// the file keep the value they had.
TEST_F(Pflege, EveryRefusedEntryIsToldWithItsRange)
{
    const std::string field = "\"EC 5: gamma_M Brettschichtholz\"";
    const std::string range = "; zulässig ist von 1 bis 5.";
    struct Case {
        const char* typed; // "" empties the field
        std::string says;  // UTF-8
    } const cases[] = {
        {"inf", "Die Eingabe \"inf\" ist für " + field + " keine Zahl" + range},
        {"nan", "Die Eingabe \"nan\" ist für " + field + " keine Zahl" + range},
        {"-inf", "Die Eingabe \"-inf\" ist für " + field + " keine Zahl" + range},
        {"abc", "Die Eingabe \"abc\" ist für " + field + " keine Zahl" + range},
        {"1,3x", "Die Eingabe \"1,3x\" ist für " + field + " keine Zahl" + range},
        {"1e999", "Die Eingabe \"1e999\" ist für " + field + " keine Zahl" + range},
        {"", "Das Feld " + field + " ist leer" + range},
        {"-5", "Der Wert -5 ist für " + field + " nicht zulässig" + range},
        {"0", "Der Wert 0 ist für " + field + " nicht zulässig" + range},
        {"1e9", "Der Wert 1000000000 ist für " + field + " nicht zulässig" + range},
    };
    store_user(1, "Eins", 1.31);
    const std::string before = kovtest::read_file(env.user_file(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Kov_Script_Clear_Log();
        click_id(NAD_PFLEGE_PAGE_EC5);
        click_field([](NadRecord* r) { return &r->ec5.gamma_m_glulam; });
        if (*c.typed)
            type(std::string(c.typed) + "\r");
        else {
            key(8); // Backspace takes the whole text shown
            type("\r");
        }
        then([] { EXPECT_DOUBLE_EQ(Nad_Pflege_Edited_Record()->ec5.gamma_m_glulam, 1.3); });
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
        EXPECT_EQ(count_logged("Draw_Message"), 1);
        EXPECT_TRUE(logged(std::string("Fill_Message ") + cp850(c.says.c_str())));
        EXPECT_TRUE(logged("Fill_Message Es bleibt der Wert 1,3."));
        EXPECT_EQ(count_logged("Kov_Answer_Yes_No_Cancel"), 0); // nothing changed
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), before);
    }
}

// Pictures of every page of both supplied annexes and a user annex for review
// (test-artefacts/nadpflege_<annex>_<page>.png).
TEST_F(Pflege, PicturesOfEveryPage)
{
    store_user(1, "Eins", 1.31);
    const std::string dir = std::string(KOV_BINARY_DIR) + "/test-artefacts";
    std::filesystem::create_directories(dir);
    const char* names[3] = {"standard", "deutschland", "eins"};
    for (int row = 0; row < 3; ++row) {
        click_row(row);
        for (int page = 0; page < 6; ++page) {
            click_id(NAD_PFLEGE_PAGE_EC0 + page);
            then([=] {
                const std::string png = dir + "/nadpflege_" + names[row] + "_" + std::to_string(page) + ".png";
                EXPECT_EQ(Kov_Ui_Save_Png(png.c_str()), 1);
            });
        }
    }
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Deutschland"), NAD_PFLEGE_UNCHANGED);
}

// The pages of both supplied annexes and a user annex, as the view area
// places their texts, marks and fields: no two of them overlap, no line runs
// through one, and each lies inside the page's width. The texts inside the
// pictures of the tables are not seen here.
TEST_F(Pflege, EveryPageIsLegible)
{
    store_user(1, "Eins", 1.31);
    for (int row = 0; row < 3; ++row) {
        click_row(row);
        for (int page = 0; page < 6; ++page) {
            click_id(NAD_PFLEGE_PAGE_EC0 + page);
            then([=] {
                SCOPED_TRACE("annex " + std::to_string(row) + ", page " + std::to_string(page));
                const int area = Mask_Get_Output_Area();
                const ViewArea* a = View_Area_Record(unsigned(area));
                ASSERT_NE(a, nullptr);
                const int width = a->x2 - a->x1 - 18; // the vertical slider
                for (const std::string& f : legible::faults_of(shown_elements(), width)) ADD_FAILURE() << f;
            });
        }
    }
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Deutschland"), NAD_PFLEGE_UNCHANGED);
}

// The window's close box reaches the sheet as Escape: it does what
// "Schließen" does, asking about the unsaved change first. One click does it,
// also while a field is being edited (after Return the next field is): the
// text typed there counts, as on a click elsewhere.
TEST_F(Pflege, CloseBoxDoesWhatSchliessenDoes)
{
    struct Case {
        const char* typed;
        double stored;
    } const cases[] = {{"1,2\r", 1.2}, {"1,15", 1.15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        store_user(1, "Eins", 1.31);
        Kov_Script_Clear_Log();
        Kov_Script_Push("answer", 1, nullptr); // store the change
        click_row(2);
        click_id(NAD_PFLEGE_PAGE_EC5);
        click_field(gamma_solid);
        type(c.typed);
        then([] { Kov_Ui_Push_Close(); });
        // Reached only when the one close did not end the editor.
        then([] { ADD_FAILURE() << "the editor is still open after one click on the close box"; });
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
        g_steps.clear();
        EXPECT_EQ(count_logged("Kov_Answer_Yes_No_Cancel"), 1);
        EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, c.stored);
    }
}

// On the EC 3 page every explanation lies inside the band of its row (the
// longest ones ran past it), in every section shown.
TEST_F(Pflege, Ec3ExplanationsLieInTheirBand)
{
    store_user(1, "Eins", 1.31);
    click_row(2);
    click_id(NAD_PFLEGE_PAGE_EC0 + 2);
    then([] {
        const std::vector<const ViewElement*> all = shown_elements();
        int texts = 0;
        for (const ViewElement* t : all) {
            if (t->type != VIEW_TEXT || t->x1 != 206 || !t->text || !*t->text) continue;
            ++texts;
            const int end = t->x1 + int(std::strlen(t->text)) * ((t->font & 2) ? 6 : 8);
            bool inside = false;
            for (const ViewElement* b : all)
                if (b->type == VIEW_FILLED_BOX && b->x1 == 200 && b->y1 <= t->y1 && t->y1 <= b->y2 && end <= b->x2)
                    inside = true;
            EXPECT_TRUE(inside) << t->text << " ends at " << end;
        }
        EXPECT_GT(texts, 20);
    });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
}

// Every value field of every page of an editable annex has its range.
TEST_F(Pflege, EveryValueFieldHasItsRange)
{
    store_user(1, "Eins", 1.31);
    click_row(2);
    for (int page = 0; page < 6; ++page) {
        click_id(NAD_PFLEGE_PAGE_EC0 + page);
        then([page] {
            const NadRecord* r = Nad_Pflege_Edited_Record();
            ASSERT_NE(r, nullptr);
            int fields = 0;
            for (const ViewElement* e : shown_elements()) {
                if (e->type != VIEW_FLOAT) continue;
                ++fields;
                NadRangeFault f;
                EXPECT_NE(Nad_Range_Of(r, e->number, &f), nullptr)
                    << "page " << page << ": field at " << e->x1 << " " << e->y1;
            }
            EXPECT_GT(fields, 0) << "page " << page;
        });
    }
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
}

// A user annex file edited by hand with a value outside its range is shown
// with the recommended values, display-only, and the message names the file
// and the field.
TEST_F(Pflege, AnnexFileWithAValueOutsideIsNotEdited)
{
    store_user(1, "Eins", 1.31);
    std::unique_ptr<NadRecord> r = load_user(1);
    r->ec5.gamma_m_glulam = -5;
    {
        FILE* f = std::fopen(env.user_file(1).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        Nad_Write_File(f, r.get());
        std::fclose(f);
    }
    const std::string before = kovtest::read_file(env.user_file(1));
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
    bool named = false;
    for (int i = 0; i < Kov_Script_Log_Count(); ++i) {
        const std::string line = Kov_Script_Log_Line(i);
        if (line.find("1.NAD") != std::string::npos && line.find("gamma_M Brettschichtholz") != std::string::npos)
            named = true;
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), before);
}

// A user folder that cannot be made (a file of its name in DRAM): the editor
// tells the user once, in German, naming the folder and the reason, in its
// window and on a host script's standard error, before the refusal of the
// new annex.
TEST_F(Pflege, AUserFolderThatCannotBeMadeIsToldOnce)
{
    std::filesystem::remove_all(env.nads());
    ASSERT_TRUE(kovtest::write_file(env.nads(), "eine Datei\n"));
    const std::string first = "Der Ordner " + env.nads() +
                              " für die eigenen Anwendungsdokumente kann nicht angelegt werden: an seiner Stelle steht "
                              "eine Datei dieses Namens.";
    const std::string second = "Die eigenen Anwendungsdokumente werden nicht angeboten, bis er angelegt werden kann.";
    click_id(NAD_PFLEGE_CLOSE);
    Nad_Pflege_Sheet("Deutschland");
    EXPECT_EQ(count_logged(cp850(("Fill_Message " + first).c_str())), 1);
    EXPECT_EQ(count_logged(cp850(("Fill_Message " + second).c_str())), 1);

    Nad_Reset_Annex_State(); // another run of the program
    testing::internal::CaptureStderr();
    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", nullptr, "Test", nullptr), NAD_PFLEGE_FAILED);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "NAD-Pflege: " + first + "\n" + second + "\n" +
                  "NAD-Pflege: das neue Anwendungsdokument \"Test\" kann nicht gespeichert werden. Die Datei \u201E" +
                  env.nads() + "/1.NAD\u201C konnte nicht geschrieben werden: der Ordner \u201E" + env.nads() +
                  "\u201C existiert nicht.\n");
    EXPECT_EQ(kovtest::read_file(env.nads()), "eine Datei\n");
    std::filesystem::remove(env.nads());
}

TEST_F(Pflege, InstructionsOfAHostScript)
{
    store_user(1, "Eins", 1.31);
    // A copy of the named annex with its own gamma_M.
    EXPECT_EQ(Nad_Pflege_Instructions("Eins", nullptr, "Kopie", "1.4"), NAD_PFLEGE_CHANGED);
    std::unique_ptr<NadRecord> copy = load_user(2);
    EXPECT_STREQ(copy->name, "Kopie");
    EXPECT_DOUBLE_EQ(copy->ec5.gamma_m_solid, 1.4);
    EXPECT_DOUBLE_EQ(copy->ec5.gamma_m_glulam, 1.4);
    EXPECT_DOUBLE_EQ(copy->ec5.gamma_m_connections, 1.31);
    // An unknown name copies "Deutschland"; a name of 27 bytes is whole.
    EXPECT_EQ(Nad_Pflege_Instructions("Gibt es nicht", "", "Ein sehr langer Anhangsname", nullptr), NAD_PFLEGE_CHANGED);
    EXPECT_STREQ(load_user(3)->name, "Ein sehr langer Anhangsname");
    EXPECT_DOUBLE_EQ(load_user(3)->ec5.gamma_m_solid, 1.3);

    const auto nads = tree(env.nads());
    struct Case {
        const char* remove;
        const char* add;
    } const refused[] = {{"0", nullptr},
                         {"4", nullptr},
                         {"x", nullptr},
                         {"1x", nullptr},
                         {nullptr, "Kopie"},
                         {nullptr, "Deutschland"},
                         {nullptr, "   "},
                         // too long: refused before the removal, never cut
                         {"1", "Ein sehr langer Anhangsnamen"}};
    testing::internal::CaptureStderr();
    for (const Case& c : refused)
        EXPECT_EQ(Nad_Pflege_Instructions("Eins", c.remove, c.add, nullptr), NAD_PFLEGE_FAILED)
            << (c.remove ? c.remove : "") << (c.add ? c.add : "");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NAD-Pflege: "), std::string::npos);
    EXPECT_EQ(tree(env.nads()), nads);
    // A gamma_M that no standard allows, or no finite number, refuses the whole
    // run before anything is removed or added.
    for (const char* gamma : {"-5", "0.99", "5.01", "inf", "1e999", "nan", "abc", "1.3x", "1,3,5", "1,3.5", "0,99"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Eins", "1", "Noch eins", gamma), NAD_PFLEGE_FAILED) << gamma;
        const std::string why = testing::internal::GetCapturedStderr();
        EXPECT_NE(why.find("KOV_NAD_PFLEGE_GAMMA_M"), std::string::npos) << why;
        EXPECT_NE(why.find("von 1 bis 5"), std::string::npos) << why;
        EXPECT_EQ(tree(env.nads()), nads) << gamma;
    }
    EXPECT_EQ(Nad_Pflege_Instructions("Eins", "", "", "1.2"), NAD_PFLEGE_UNCHANGED);

    // A removal before an addition: "Eins" goes, the others move down, the new one follows.
    const std::string kopie = kovtest::read_file(env.user_file(2)), lang = kovtest::read_file(env.user_file(3));
    EXPECT_EQ(Nad_Pflege_Instructions("Deutschland", "1", "Neu", nullptr), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), kopie);
    EXPECT_EQ(kovtest::read_file(env.user_file(2)), lang);
    EXPECT_STREQ(load_user(3)->name, "Neu");
    EXPECT_FALSE(std::filesystem::exists(env.user_file(4)));
}

// The program as a host script starts it: a name longer than an annex name
// holds is refused with the limit named, nothing is written, and the exit
// code says that the change could not be made.
TEST_F(Pflege, ProgramRefusesANameLongerThanAnAnnexHolds)
{
    store_user(1, "Eins", 1.31);
    const auto nads = tree(env.nads());
    struct Case {
        std::string name;
        int code;
    } const cases[] = {
        {std::string(40, 'N'), NAD_PFLEGE_FAILED},
        {std::string(28, 'N'), NAD_PFLEGE_FAILED},
        {std::string(27, 'N'), NAD_PFLEGE_CHANGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        kovtest::ToolOptions o;
        o.set = {"KOV_NAD_PFLEGE_NEU=" + c.name, "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
        o.timeout_ms = 60000;
        const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, c.code) << r.err;
        if (c.code == NAD_PFLEGE_CHANGED) {
            EXPECT_EQ(r.err, "");
            EXPECT_STREQ(load_user(2)->name, c.name.c_str());
            continue;
        }
        EXPECT_EQ(r.err, "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"" + c.name +
                             "\" kann kein neues Anwendungsdokument benennen: der Name darf höchstens 27 Zeichen "
                             "lang sein.\n");
        EXPECT_EQ(tree(env.nads()), nads);
    }
}

// A name from the environment is read in the locale's character set, as a
// typed one, and stored in code page 850 (ä ö ü as 0x84 0x94 0x81, ² as
// 0xFD); a character code page 850 lacks is refused, named, and nothing is
// written.
TEST_F(Pflege, ProgramTakesANameInTheCharacterSetOfTheLocale)
{
    store_user(1, "Eins", 1.31);
    struct Case {
        const char* locale;
        std::string name;
        const char* stored; // null: refused
        const char* err;
    } const cases[] = {
        {"LC_ALL=C.UTF-8", "Umlaut äöü m²", "Umlaut \x84\x94\x81 m\xFD", ""},
        {"LC_ALL=de_DE.ISO-8859-1",
         "Gr\xF6\xDF"
         "e \xB5m",
         "Gr\x94\xE1"
         "e \xE6m",
         ""},
        {"LC_ALL=de_DE.IBM850",
         "Gr\x94\xE1"
         "e",
         "Gr\x94\xE1"
         "e",
         ""},
        {"LC_ALL=C.UTF-8", "Preis in €", nullptr,
         "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"Preis in €\" kann kein neues Anwendungsdokument benennen: Das Zeichen "
         "„€“ (U+20AC) im Namen des Anwendungsdokuments gibt es im Zeichensatz der Ausgabeliste (Codepage 850) "
         "nicht; es wird nicht übernommen.\n"},
    };
    int next = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto nads = tree(env.nads());
        kovtest::ToolOptions o;
        o.set = {"KOV_NAD_PFLEGE_NEU=" + c.name, c.locale, "KOV_UI_MODE=batch"};
        o.timeout_ms = 60000;
        const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.err, c.err);
        if (!c.stored) {
            EXPECT_EQ(r.exit_code, NAD_PFLEGE_FAILED);
            EXPECT_EQ(tree(env.nads()), nads);
            continue;
        }
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_CHANGED);
        EXPECT_STREQ(load_user(next++)->name, c.stored);
    }
}

// A script's name is judged by the window's rule for a typed name: a
// character the window refuses fails the run with the window's message and
// nothing is written; a name of characters it keeps is stored as typed.
TEST_F(Pflege, ProgramRefusesWhatTheWindowRefusesWithItsMessage)
{
    store_user(1, "Eins", 1.31);
    // NAD-Pflege run by a script that names the new annex; what it says on
    // standard error where the window refuses the name.
    const auto add_named = [](const std::string& name) {
        kovtest::ToolOptions o;
        o.set = {"KOV_NAD_PFLEGE_NEU=" + name, "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
        o.timeout_ms = 60000;
        return kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
    };
    const auto window_refusal = [](const std::string& name) {
        return Kov_Text_Refusal(QString::fromStdString(name), QStringLiteral("im Namen des Anwendungsdokuments"))
            .toStdString();
    };
    const auto refused_as = [](const std::string& name, const std::string& message) {
        return "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"" + Kov_Utf8_To_Console(name) +
               "\" kann kein neues Anwendungsdokument benennen: " + Kov_Utf8_To_Console(message) + "\n";
    };
    int next = 2, i = 0;
    for (const kovtest::TypedChar& c : kovtest::Typed_Chars()) {
        SCOPED_TRACE(c.code);
        if (c.code == ' ') continue; // blanks at the ends are trimmed: tried inside the name only
        const std::string name = "B\xC3\xBCro " + std::to_string(++i) + " " + c.utf8 + "X";
        const auto nads = tree(env.nads());
        const kovtest::ToolRun r = add_named(name);
        ASSERT_TRUE(r.started);
        if (c.fault == KOV_TEXT_KEPT) {
            EXPECT_EQ(r.exit_code, NAD_PFLEGE_CHANGED) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(load_user(next++)->name, Kov_Utf8_To_Cp(KOV_CP850, name));
            continue;
        }
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_FAILED);
        const std::string message = window_refusal(name);
        EXPECT_NE(message.find(" im Namen des Anwendungsdokuments " + kovtest::Typed_Char_Reason(c.fault)),
                  std::string::npos)
            << message;
        EXPECT_EQ(r.err, refused_as(name, message));
        EXPECT_EQ(tree(env.nads()), nads);
    }
    // A name with a character the list misprints or does not show (code page
    // 850 has it) before one code page 850 lacks is refused for the first, as
    // the window does.
    const struct {
        const char* name;
        const char* named;
    } twice[] = {
        {"B\xC3\xBCro \xC2\xA9 und \xE2\x82\xAC", "U+00A9"},
        {"B\xC3\xBCro \xC2\xB7 und \xE2\x80\x93", "U+00B7"},
        {"B\xC3\xBCro \x7F und \xE2\x82\xAC", "U+007F"},
    };
    for (const auto& c : twice) {
        SCOPED_TRACE(c.named);
        const auto nads = tree(env.nads());
        const kovtest::ToolRun r = add_named(c.name);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_FAILED);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.err, refused_as(c.name, window_refusal(c.name)));
        EXPECT_EQ(tree(env.nads()), nads);
    }
}

// The names of the user's annexes as the list shows them, with their numbers.
std::vector<std::pair<int, std::string>> listed_user_annexes();

// A removal that cannot be finished leaves every annex in its file, once:
// the disk refuses the second move down, so "Zwei" moved into the place of
// "Eins" and "Drei" keeps its number; the gap is named, the list reads past
// it, and the next removal closes it. The run fails, saying what stands.
TEST_F(Pflege, RemovalThatStopsHalfWayKeepsEveryAnnexOnce)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    store_user(3, "Drei mit einem langen Namen", 1.33);
    const std::string two = kovtest::read_file(env.user_file(2)), three = kovtest::read_file(env.user_file(3));
    {
        // The record of the moves, the removal, the first move down, then
        // the second one refused.
        kovtest::ArmedFault broken_disk(kovtest::Fault{KOV_FAULT_RENAME, 4, true});
        EXPECT_EQ(Nad_Pflege_Remove(1), 0);
    }
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), two);
    EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
    EXPECT_EQ(kovtest::read_file(env.user_file(3)), three);
    EXPECT_EQ(tree(env.dram()), tree(env.nads())); // nothing left beside the folder
    EXPECT_TRUE(Nad_Pflege_Last_Failure().changed);
    EXPECT_EQ(Nad_Pflege_Notice(), "");
    EXPECT_EQ(Nad_Pflege_Last_Failure().text,
              "Das Anwendungsdokument ist entfernt, doch die Datei „" + env.user_file(3) +
                  "“ konnte nicht auf die Nummer 2 nachrücken: " + Kov_System_Error_Text(EIO) +
                  ". Sie und die Dateien danach behalten ihre Nummern; kein "
                  "Anwendungsdokument fehlt.");
    EXPECT_EQ(listed_user_annexes(),
              (std::vector<std::pair<int, std::string>>{{1, "Zwei"}, {3, "Drei mit einem langen Namen"}}));
    const auto nads = tree(env.nads());
    // Unknown numbers remove nothing, and say so.
    for (int n : {0, 4}) {
        EXPECT_EQ(Nad_Pflege_Remove(n), 0);
        EXPECT_EQ(Nad_Pflege_Last_Failure().text,
                  "Die Datei „" + env.user_file(n) + "“ gibt es nicht; es wurde nichts geändert.");
    }
    EXPECT_EQ(tree(env.nads()), nads);
    // The next removal closes the gap.
    EXPECT_EQ(Nad_Pflege_Remove(1), 1) << Nad_Pflege_Last_Failure().text;
    EXPECT_EQ(Nad_Pflege_Notice(), "");
    EXPECT_EQ(listed_user_annexes(), (std::vector<std::pair<int, std::string>>{{1, "Drei mit einem langen Namen"}}));
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), three);
}

// The names of the user's annexes as the list shows them, with their numbers.
std::vector<std::pair<int, std::string>> listed_user_annexes()
{
    Nad_Build_List();
    std::vector<std::pair<int, std::string>> v;
    for (int i = 2; i < NadList.count; ++i) v.emplace_back(NadList.user_number[i], NadList.names[i]);
    return v;
}

// NAD-Pflege run by two host scripts at once, many times: one adds while the
// other adds, then one removes the first annex while the other adds. Every
// run says it changed something (exit 0), every annex it added has its file
// and is listed, none is there twice, none replaced another, and the numbers
// stay 1, 2, 3, ... (the runs change the annexes one after the other).
TEST_F(Pflege, TwoProgramsAddingAndRemovingAtOnceLoseNoAnnex)
{
    const int kEach = 30;
    // Runs the program once for each variable setting; the exit codes in order.
    const auto runs = [](const std::vector<std::string>& settings, std::vector<int>* codes, std::string* errors) {
        for (const std::string& setting : settings) {
            kovtest::ToolOptions o;
            o.set = {setting, "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
            o.timeout_ms = 60000;
            const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Deutschland"}, o);
            codes->push_back(r.exit_code);
            *errors += r.err;
        }
    };
    const auto adding = [](const char* prefix, int n) {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i) v.push_back("KOV_NAD_PFLEGE_NEU=" + std::string(prefix) + std::to_string(i));
        return v;
    };
    const auto both = [&](const std::vector<std::string>& one, const std::vector<std::string>& two) {
        std::vector<int> codes_one, codes_two;
        std::string err_one, err_two;
        std::thread t(runs, std::cref(one), &codes_one, &err_one);
        runs(two, &codes_two, &err_two);
        t.join();
        EXPECT_EQ(codes_one, std::vector<int>(one.size(), NAD_PFLEGE_CHANGED)) << err_one;
        EXPECT_EQ(codes_two, std::vector<int>(two.size(), NAD_PFLEGE_CHANGED)) << err_two;
    };
    // Numbers 1, 2, 3, ... each with one of the names, each name once.
    const auto expect_listed = [&](const std::set<std::string>& names) {
        const auto listed = listed_user_annexes();
        std::set<std::string> seen;
        for (size_t k = 0; k < listed.size(); ++k) {
            EXPECT_EQ(listed[k].first, int(k + 1)) << listed[k].second;
            EXPECT_TRUE(seen.insert(listed[k].second).second) << "twice: " << listed[k].second;
            EXPECT_TRUE(std::filesystem::exists(env.user_file(listed[k].first)));
        }
        EXPECT_EQ(seen, names);
        EXPECT_EQ(Nad_Pflege_User_Count(), int(names.size()));
    };

    both(adding("A_", kEach), adding("B_", kEach));
    std::set<std::string> names;
    for (int i = 1; i <= kEach; ++i) names.insert({"A_" + std::to_string(i), "B_" + std::to_string(i)});
    expect_listed(names);
    // The annexes in the order of their numbers: the removals take the first ones.
    std::vector<std::string> in_order;
    for (const auto& e : listed_user_annexes()) in_order.push_back(e.second);

    // (Each removal moves every later file: fewer of them keep the test short.)
    const int kRemovals = kEach / 2;
    both(std::vector<std::string>(kRemovals, "KOV_NAD_PFLEGE_LOESCHE=1"), adding("C_", kRemovals));
    for (int i = 0; i < kRemovals; ++i) names.erase(in_order[size_t(i)]);
    for (int i = 1; i <= kRemovals; ++i) names.insert("C_" + std::to_string(i));
    expect_listed(names);
}

// A number missing in between (left by a crash, or a file removed by hand)
// hides nothing: the list reads past it. A new annex fills the first free
// number, so that a reader that stops at the first missing number sees it;
// a removal closes the gaps after the annex it removes; every annex stays.
TEST_F(Pflege, AddingFillsTheFirstGapAndRemovingClosesTheOthers)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    store_user(5, "F\x81nf" /* Fünf */, 1.35);
    store_user(9, "Neun", 1.39);
    const std::string neun = kovtest::read_file(env.user_file(9));
    EXPECT_EQ(Nad_Pflege_User_Count(), 4);
    EXPECT_EQ(Nad_Pflege_Instructions("Eins", nullptr, "Drei", nullptr), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(listed_user_annexes(), (std::vector<std::pair<int, std::string>>{
                                         {1, "Eins"}, {2, "Zwei"}, {3, "Drei"}, {5, "F\x81nf"}, {9, "Neun"}}));
    EXPECT_EQ(Nad_Pflege_Instructions("Eins", "2", nullptr, nullptr), NAD_PFLEGE_CHANGED);
    EXPECT_EQ(listed_user_annexes(),
              (std::vector<std::pair<int, std::string>>{{1, "Eins"}, {2, "Drei"}, {3, "F\x81nf"}, {4, "Neun"}}));
    EXPECT_EQ(kovtest::read_file(env.user_file(4)), neun);
    for (int n : {5, 9}) EXPECT_FALSE(std::filesystem::exists(env.user_file(n))) << n;
    EXPECT_EQ(tree(env.dram()), tree(env.nads())); // nothing left beside the folder
    // A number that names no file removes nothing.
    EXPECT_EQ(Nad_Pflege_Remove(7), 0);
    EXPECT_EQ(Nad_Pflege_User_Count(), 4);
}

// The number a new annex gets, for the user's annexes there are: the first
// one without an annex. The program as a host script starts it adds 2 to the
// annexes 1 and 3, and a reader that stops at the first missing number (as
// other programs of the host read the list) then finds all three.
TEST_F(Pflege, ANewAnnexTakesTheFirstFreeNumber)
{
    struct Case {
        std::vector<int> there;
        int gets;
    } const cases[] = {{{}, 1}, {{1}, 2}, {{1, 3}, 2}, {{2}, 1}, {{1, 2, 3}, 4}, {{1, 2, 4, 5}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.there));
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        for (int n : c.there) store_user(n, ("Nr. " + std::to_string(n)).c_str(), 1.3);
        Nad_Build_List();
        std::unique_ptr<NadRecord> r(new NadRecord());
        ASSERT_EQ(Nad_Pflege_Load_Supplied(1, r.get()), 1);
        EXPECT_EQ(Nad_Pflege_Add(r.get(), "Neu"), c.gets);
        EXPECT_STREQ(load_user(c.gets)->name, "Neu");
    }

    std::filesystem::remove_all(env.nads());
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins", 1.31);
    store_user(3, "Drei", 1.33);
    kovtest::ToolOptions o;
    o.set = {"KOV_NAD_PFLEGE_NEU=Zwei", "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
    o.timeout_ms = 60000;
    const kovtest::ToolRun run = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exit_code, NAD_PFLEGE_CHANGED) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> read_until_a_gap;
    for (int n = 1; std::filesystem::is_regular_file(env.user_file(n)); ++n)
        read_until_a_gap.push_back(load_user(n)->name);
    EXPECT_EQ(read_until_a_gap, (std::vector<std::string>{"Eins", "Zwei", "Drei"}));
}

// What stands in the place of an annex file instead of a file (a FIFO, a
// link to a device, a folder) is named with what it is, for an addition that
// would take its number and for a removal that meets it; the program ends
// with 2 and nothing is written. Never waited on.
TEST_F(Pflege, WhatStandsInPlaceOfAnAnnexFileIsNamed)
{
    struct Case {
        const char* what;
        std::vector<int> annexes; // the user's annexes beside it
        int at;                   // the number it stands under
        std::string variable;
        const char* err_start;
    } const cases[] = {
        {"adding before it",
         {},
         1,
         "KOV_NAD_PFLEGE_NEU=Test",
         "NAD-Pflege: das neue Anwendungsdokument \"Test\" kann nicht gespeichert werden. "},
        {"adding in its gap",
         {1, 3},
         2,
         "KOV_NAD_PFLEGE_NEU=Test",
         "NAD-Pflege: das neue Anwendungsdokument \"Test\" kann nicht gespeichert werden. "},
        {"removing it",
         {2},
         1,
         "KOV_NAD_PFLEGE_LOESCHE=1",
         "NAD-Pflege: das Anwendungsdokument Nr. 1 kann nicht entfernt werden. "},
    };
    for (const kovtest::NotRegular kind :
         {kovtest::NotRegular::Fifo, kovtest::NotRegular::LinkToDevZero, kovtest::NotRegular::Folder}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kovtest::not_regular_name(kind)) + ", " + c.what);
            std::filesystem::remove_all(env.nads());
            std::filesystem::create_directories(env.nads());
            for (int n : c.annexes) store_user(n, ("Nr. " + std::to_string(n)).c_str(), 1.3);
            ASSERT_TRUE(kovtest::put_not_regular(env.user_file(c.at), kind));
            const auto nads = tree(env.nads());
            kovtest::ToolOptions o;
            o.set = {c.variable, "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
            o.timeout_ms = 60000;
            const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Deutschland"}, o);
            ASSERT_TRUE(r.started);
            EXPECT_EQ(r.exit_code, NAD_PFLEGE_FAILED);
            EXPECT_EQ(r.err, c.err_start + std::string("Unter dem Namen „") + env.user_file(c.at) +
                                 "“ steht keine gewöhnliche Datei, sondern " + kovtest::not_regular_words(kind) +
                                 "; es wurde nichts geändert.\n");
            EXPECT_EQ(tree(env.nads()), nads);
            EXPECT_EQ(tree(env.dram()), tree(env.nads()));
        }
        // After the annexes it stands in no annex's way: the later ones move
        // down, and it stays where it is, as it is.
        SCOPED_TRACE(std::string(kovtest::not_regular_name(kind)) + ", removing an annex before it");
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        for (int n : {1, 2}) store_user(n, ("Nr. " + std::to_string(n)).c_str(), 1.3);
        ASSERT_TRUE(kovtest::put_not_regular(env.user_file(3), kind));
        kovtest::ToolOptions o;
        o.set = {"KOV_NAD_PFLEGE_LOESCHE=1", "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
        o.timeout_ms = 60000;
        const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Deutschland"}, o);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_CHANGED);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(load_user(1)->name, std::string("Nr. 2"));
        EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
        struct stat st;
        EXPECT_EQ(::lstat(env.user_file(3).c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
    }
}

// A host script's removal meets notes saved under an annex's number ("3.NAD"
// holding "Meine Notizen zum Projekt"): the last annex's number, the first
// one's, or one that would move down. The program names the file, ends with 2,
// and every file stays.
TEST_F(Pflege, AScriptNeverRemovesOrMovesAFileThatIsNoAnnex)
{
    const struct {
        int at;
        const char* variable;
        const char* err_start;
        const char* what;
    } cases[] = {
        {3, "KOV_NAD_PFLEGE_LOESCHE=3", "NAD-Pflege: das Anwendungsdokument Nr. 3 kann nicht entfernt werden. ",
         "w\u00FCrde entfernt"},
        {1, "KOV_NAD_PFLEGE_LOESCHE=1", "NAD-Pflege: das Anwendungsdokument Nr. 1 kann nicht entfernt werden. ",
         "w\u00FCrde entfernt"},
        {3, "KOV_NAD_PFLEGE_LOESCHE=2", "NAD-Pflege: das Anwendungsdokument Nr. 2 kann nicht entfernt werden. ",
         "bek\u00E4me die Nummer 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        for (int n = 1; n <= 3; ++n) store_user(n, ("Nr. " + std::to_string(n)).c_str(), 1.3);
        ASSERT_TRUE(kovtest::write_file(env.user_file(c.at), "Meine Notizen zum Projekt\n"));
        const auto nads = tree(env.nads());
        kovtest::ToolOptions o;
        o.set = {c.variable, "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
        o.timeout_ms = 60000;
        const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Deutschland"}, o);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_FAILED);
        EXPECT_EQ(r.err, c.err_start + std::string("Die Datei \u201E") + env.user_file(c.at) +
                             "\u201C ist kein Anwendungsdokument (sie beginnt nicht mit \u201ENAD/Version\u201C und "
                             "einer Nummer) und " +
                             c.what + "; es wurde nichts ge\u00E4ndert.\n");
        EXPECT_EQ(tree(env.nads()), nads);
    }
}

// A sheet that shows an annex under a number another run has given to another
// annex meanwhile neither stores nor removes through that number: the file
// keeps the other annex, and the reason is told.
TEST_F(Pflege, AnAnnexRenumberedByAnotherRunIsNotReplacedOrRemoved)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    const std::string zwei = kovtest::read_file(env.user_file(2));
    std::unique_ptr<NadRecord> eins = load_user(1);
    // The sheet shows "Eins" as number 2 (a run removed number 1 meanwhile).
    eins->ec5.gamma_m_solid = 1.25;
    EXPECT_EQ(Nad_Pflege_Store(2, eins.get()), 0);
    EXPECT_EQ(kovtest::read_file(env.user_file(2)), zwei);
    const std::string why = "die Datei h\xC3\xA4lt inzwischen das Anwendungsdokument \xE2\x80\x9EZwei\xE2\x80\x9C";
    EXPECT_EQ(Nad_Pflege_Last_Failure().file, env.user_file(2));
    EXPECT_EQ(Nad_Pflege_Last_Failure().reason, why);
    EXPECT_EQ(Nad_Pflege_Remove(2, "Eins"), 0);
    EXPECT_EQ(Nad_Pflege_Last_Failure().reason, why);
    EXPECT_EQ(kovtest::read_file(env.user_file(2)), zwei);
    EXPECT_EQ(Nad_Pflege_Store(3, eins.get()), 0);
    EXPECT_EQ(Nad_Pflege_Last_Failure().reason, "die Datei gibt es nicht mehr");
    EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
    // Where the name is right, both go through.
    EXPECT_EQ(Nad_Pflege_Store(1, eins.get()), 1);
    EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, 1.25);
    EXPECT_EQ(Nad_Pflege_Remove(1, "Eins"), 1);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), zwei);
}

// The sheet edits "Drei" (2.NAD) while NAD-Pflege, run by a host script,
// removes an annex: the sheet finds the annex it edits by its name, not by
// the number it had. Renumbered, the edit is stored under the new number
// without a word; removed, the sheet says so at once, once, offers neither
// "Speichern" nor "Entfernen" for it any more and writes nothing.
// "Entfernen" removes the annex it shows. The list shows the annexes as they
// are now.
TEST_F(Pflege, AChangeAfterAnotherRunRenumberedFindsTheAnnexByItsName)
{
    const std::string drei_gone = cp850("Das Anwendungsdokument \"Drei\" gibt es nicht mehr (ein anderes Programm hat "
                                        "es entfernt).");
    const struct Case {
        const char* what;
        const char* removed; // by the other run
        int button;
        int result;
        std::vector<std::string> said;
        std::vector<std::string> list;  // the user's annexes after the change
        std::vector<const char*> files; // 1.NAD, 2.NAD, ...: the annexes they hold
        double drei_solid;              // its gamma_M of solid timber afterwards
    } cases[] = {
        {"renumbered, saved", "1", NAD_PFLEGE_SAVE, NAD_PFLEGE_CHANGED, {}, {"Drei"}, {"Drei"}, 1.25},
        {"removed, kept in the sheet",
         "2",
         NAD_PFLEGE_SAVE,
         NAD_PFLEGE_UNCHANGED,
         {drei_gone, cp850("Es kann weder gespeichert noch entfernt werden.")},
         {"Zwei"},
         {"Zwei"},
         0},
        {"renumbered, removed",
         "1",
         NAD_PFLEGE_REMOVE,
         NAD_PFLEGE_CHANGED,
         {"Soll das Anwendungsdokument \"Drei\" entfernt werden?"},
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Zwei", 1.32);
        store_user(2, "Drei", 1.33);
        const std::string zwei = kovtest::read_file(env.user_file(1));
        Kov_Script_Reset();
        click_id(NAD_PFLEGE_PAGE_EC5);
        click_field(gamma_solid);
        type("1,25\r");
        then([&c] {
            kovtest::ToolOptions o;
            o.set = {std::string("KOV_NAD_PFLEGE_LOESCHE=") + c.removed, "KOV_UI_MODE=batch"};
            o.timeout_ms = 60000;
            const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Deutschland"}, o);
            EXPECT_EQ(r.exit_code, NAD_PFLEGE_CHANGED) << r.err;
        });
        // The click comes once the sheet has looked at the folder and shows
        // what the other run left (its look may fall a second later).
        const std::vector<std::string> seen = {"EC-Standardparameter", "Deutschland",
                                               std::string(c.removed) == "1" ? "Drei" : "Zwei"};
        then_wait_until_listed(seen, 5000);
        if (c.button == NAD_PFLEGE_REMOVE) Kov_Script_Push("answer", 1, nullptr);
        click_id(c.button);
        then([&c] {
            std::vector<std::string> want = {"EC-Standardparameter", "Deutschland"};
            want.insert(want.end(), c.list.begin(), c.list.end());
            EXPECT_EQ(listed(), want);
            if (c.button == NAD_PFLEGE_SAVE) {
                EXPECT_DOUBLE_EQ(Nad_Pflege_Edited_Record()->ec5.gamma_m_solid, 1.25); // the edit stays
            }
        });
        click_id(NAD_PFLEGE_CLOSE);
        Kov_Script_Push("answer", 0, nullptr); // "Nein" where the edit is still unsaved
        EXPECT_EQ(Nad_Pflege_Sheet("Drei"), c.result);
        EXPECT_EQ(messages(), c.said) << Kov_Script_Log_Text();
        for (size_t n = 1; n <= c.files.size(); ++n) EXPECT_STREQ(load_user(int(n))->name, c.files[n - 1]);
        EXPECT_FALSE(std::filesystem::exists(env.user_file(int(c.files.size()) + 1)));
        if (c.list == std::vector<std::string>{"Zwei"}) {
            EXPECT_EQ(kovtest::read_file(env.user_file(1)), zwei);
        }
        if (c.drei_solid > 0) {
            EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, c.drei_solid);
        }
    }
}

// A user annex whose file names it longer than a record holds or across two
// lines (written by hand or by another program) is listed and chosen by its
// whole name, the key that positions store. Stored from its record it would
// be renamed (its first 27 bytes, a blank for the line break), and no
// position would find it: the sheet shows it without
// storing it, and a store is refused with the reason; its file stays byte
// for byte. A name the record holds is stored as before. The list, the
// program's activation and the annex editor match the whole name alike.
TEST_F(Pflege, AnAnnexWhoseNameARecordCannotKeepIsNeverStoredRenamed)
{
    struct Case {
        std::string name;
        bool storable;
    } const cases[] = {
        {"Ein sehr langer Anhangsname", true},                      // 27 bytes
        {"Ein sehr langer Anhangsnamen", false},                    // 28
        {"Anhang \x94sterreich mit B\x81ndner Zus\x84tzen", false}, // 39, umlauts one byte each
        {"Zwei\nZeilen", false},                                    // a blank in the head line
        {"Mit\r\nZeilenende", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        Kov_Script_Reset();
        store_user(1, "Eins", 1.31);
        std::string bytes = kovtest::read_file(env.user_file(1));
        const size_t at = bytes.find("\xAE"
                                     "Eins\xAF");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 6, "\xAE" + c.name + "\xAF");
        ASSERT_TRUE(kovtest::write_file(env.user_file(1), bytes));
        Nad_Build_List();
        ASSERT_EQ(Nad_List_Index(c.name.c_str()), 2);
        const bool fits = c.name.size() <= size_t(NAD_NAME_SIZE - 1);
        EXPECT_EQ(Nad_List_Index(c.name.substr(0, NAD_NAME_SIZE - 1).c_str()), fits ? 2 : -1);
        // Typed, the same name is taken, too long or refused for its line break.
        EXPECT_EQ(Nad_Pflege_Check_Name(c.name.c_str(), nullptr), c.storable ? NAD_PFLEGE_NAME_TAKEN
                                                                  : fits     ? NAD_PFLEGE_NAME_BAD_BYTE
                                                                             : NAD_PFLEGE_NAME_TOO_LONG);
        EXPECT_EQ(Nad_Pflege_Unstorable_Name(c.name.c_str()).empty(), c.storable);

        // The store of the record as the sheet loads it.
        std::unique_ptr<NadRecord> r(new NadRecord());
        Nad_Default_Blocks(r.get());
        ASSERT_EQ(Nad_Read_Named(NadList.names[2], r.get()).loaded, 1);
        r->ec5.gamma_m_solid = 1.25;
        if (c.storable) {
            EXPECT_EQ(Nad_Pflege_Store(1, r.get()), 1);
            EXPECT_STREQ(load_user(1)->name, c.name.c_str());
            EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, 1.25);
            continue;
        }
        EXPECT_EQ(Nad_Pflege_Store(1, r.get()), 0);
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), bytes);
        EXPECT_EQ(Nad_Pflege_Last_Failure().file, env.user_file(1));
        EXPECT_EQ(Nad_Pflege_Last_Failure().reason, Nad_Pflege_Unstorable_Name(c.name.c_str()));
        const std::string why =
            fits ? "geht über mehr als eine Zeile" : "ist " + std::to_string(c.name.size()) + " Zeichen lang";
        EXPECT_NE(Nad_Pflege_Last_Failure().reason.find(why), std::string::npos);

        // The sheet: chosen by its whole name, shown and never stored.
        click_id(NAD_PFLEGE_PAGE_EC5);
        click_field(gamma_solid);
        type("1,25\r");
        click_id(NAD_PFLEGE_SAVE);
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet(c.name.c_str()), NAD_PFLEGE_UNCHANGED);
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), bytes);
        EXPECT_EQ(count_logged("Fill_Message Das Anwendungsdokument wird nur angezeigt: der Name "), 1);

        // The program activates it by its whole name.
        EXPECT_EQ(Nad_Select_By_Name(c.name.c_str()), 0);
        EXPECT_STREQ(NadActiveName, c.name.c_str());
        Nad_Select_By_Name("Deutschland");
    }
}

// Blanks at the ends belong to no annex name, on every path: a name typed
// into "Neu" or given by a host script is taken without them, a name that
// only they tell from a listed one is taken, and a position whose
// annex-name file names an annex with them (or without the ones of a file
// edited by hand) gets that annex, spelt as the list spells it. Another case
// is another name, and blanks alone name nothing.
TEST_F(Pflege, BlanksAtTheEndsOfAnAnnexNameAreNoPartOfIt)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei", 1.32);
    // Annex 1 as a file edited by hand names it: "Eins ".
    std::string bytes = kovtest::read_file(env.user_file(1));
    const size_t at = bytes.find("\xAE"
                                 "Eins\xAF");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 6,
                  "\xAE"
                  "Eins \xAF");
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), bytes));
    Nad_Build_List();
    struct Case {
        const char* name;
        int typed;          // Nad_Pflege_Check_Name
        int read;           // a position's annex-name file naming it
        const char* active; // the annex then active
    } const cases[] = {
        {"Eins", NAD_PFLEGE_NAME_TAKEN, NAD_NAME_TAKEN, "Eins "},
        {"Eins ", NAD_PFLEGE_NAME_TAKEN, NAD_NAME_TAKEN, "Eins "},
        {"  Eins  ", NAD_PFLEGE_NAME_TAKEN, NAD_NAME_TAKEN, "Eins "},
        {"Zwei ", NAD_PFLEGE_NAME_TAKEN, NAD_NAME_TAKEN, "Zwei"},
        {"Deutschland ", NAD_PFLEGE_NAME_TAKEN, NAD_NAME_TAKEN, "Deutschland"},
        // Older files' name for the German annex stands for it as the exact
        // spelling does, with the note that the position's annex is not listed.
        {"lokale Definitionen", NAD_PFLEGE_NAME_TAKEN, NAD_NAME_NOT_LISTED, "Deutschland"},
        {" lokale Definitionen", NAD_PFLEGE_NAME_TAKEN, NAD_NAME_NOT_LISTED, "Deutschland"},
        {"eins", NAD_PFLEGE_NAME_OK, NAD_NAME_NOT_LISTED, "Deutschland"},
        {"Ein s", NAD_PFLEGE_NAME_OK, NAD_NAME_NOT_LISTED, "Deutschland"},
        {"   ", NAD_PFLEGE_NAME_EMPTY, NAD_NAME_NOT_LISTED, "Deutschland"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_EQ(Nad_Pflege_Check_Name(c.name, nullptr), c.typed);
        const std::string file = "ABC_07.nad";
        ASSERT_TRUE(kovtest::write_file(file, std::string("\n\nACTIV_NADNAME\n\xAE") + c.name + "\xAF\n0\n"));
        FILE* f = std::fopen(file.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Nad_Read_Activ_Nadname(f, true), c.read);
        std::fclose(f);
        EXPECT_STREQ(Nad_Get_Active_Name(), c.active);
        if (std::strcmp(c.active, "Eins ") == 0) {
            EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_connections, 1.31);
        }
        std::remove(file.c_str());
    }
    // An annex whose file holds a value no standard has is refused under the
    // list's spelling, and named with its reason whichever way a position
    // spells it.
    std::string drei = kovtest::read_file(env.user_file(2));
    const size_t name_at = drei.find("\xAE"
                                     "Zwei\xAF");
    const size_t value_at = drei.find(" 1.320000 ");
    ASSERT_NE(name_at, std::string::npos);
    ASSERT_NE(value_at, std::string::npos);
    drei.replace(value_at, 10, " 99.000000 ");
    drei.replace(name_at, 6,
                 "\xAE"
                 "Drei \xAF");
    ASSERT_TRUE(kovtest::write_file(env.user_file(3), drei));
    Nad_Build_List();
    for (const char* name : {"Drei ", "Drei"}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        ASSERT_TRUE(kovtest::write_file("ABC_07.nad", std::string("\n\nACTIV_NADNAME\n\xAE") + name + "\xAF\n0\n"));
        FILE* f = std::fopen("ABC_07.nad", "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Nad_Read_Activ_Nadname(f, true), NAD_NAME_NOT_LISTED);
        std::fclose(f);
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        EXPECT_NE(std::string(Nad_Refusal_Of(name)).find("3.NAD ist nicht verwendbar"), std::string::npos)
            << Nad_Refusal_Of(name);
        EXPECT_STREQ(Nad_Warning_First_Middle(name), "ist nicht verwendbar.");
    }
    std::filesystem::remove(env.user_file(3));
    Nad_Build_List();

    // The host script's name goes the same way.
    kovtest::ToolOptions o;
    o.set = {"KOV_NAD_PFLEGE_NEU=Eins", "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
    o.timeout_ms = 60000;
    const auto nads = tree(env.nads());
    const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Zwei"}, o);
    EXPECT_EQ(r.exit_code, NAD_PFLEGE_FAILED) << r.err;
    EXPECT_NE(r.err.find("ein Anwendungsdokument dieses Namens gibt es schon"), std::string::npos) << r.err;
    EXPECT_EQ(tree(env.nads()), nads);
}

// While another run holds the user's annexes (here: their lock held for the
// whole wait), a change is not made: the run fails with 2 and says why.
TEST_F(Pflege, AChangeWhileAnotherRunHoldsTheAnnexesFailsWithItsReason)
{
    store_user(1, "Eins", 1.31);
    const auto nads = tree(env.nads());
    const int held = ::open(env.dram().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Nad_Pflege_Set_Lock_Wait(200);
    const std::string expected = "Im Ordner \xE2\x80\x9E" + env.dram() +
                                 "\xE2\x80\x9C \xC3\xA4ndert gerade ein anderes Programm die "
                                 "Anwendungsdokumente und gibt sie nicht frei; es wurde nichts ge\xC3\xA4ndert.";
    for (const char* remove : {"1", ""}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Nad_Pflege_Instructions("Eins", remove, *remove ? nullptr : "Zwei", nullptr), NAD_PFLEGE_FAILED);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(expected), std::string::npos) << err;
        EXPECT_EQ(tree(env.nads()), nads);
    }
    Nad_Pflege_Set_Lock_Wait(-1);
    ::close(held);
    EXPECT_EQ(Nad_Pflege_Instructions("Eins", nullptr, "Zwei", nullptr), NAD_PFLEGE_CHANGED);
}

// A host script gives gamma_M with a decimal comma as every other input of
// the system takes it.
TEST_F(Pflege, GammaMTakesTheDecimalComma)
{
    store_user(1, "Eins", 1.31);
    double g = 0.0;
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1,25", 1.25}, {"1.25", 1.25}, {"1,4 ", 1.4}, {"5,0", 5.0}, {"1", 1.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Nad_Pflege_Gamma_M(c.text, &g, nullptr), 1) << c.text;
        EXPECT_DOUBLE_EQ(g, c.value) << c.text;
    }
    kovtest::ToolOptions o;
    o.set = {"KOV_NAD_PFLEGE_NEU=Komma", "KOV_NAD_PFLEGE_GAMMA_M=1,25", "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch"};
    o.timeout_ms = 60000;
    const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
    EXPECT_EQ(r.exit_code, NAD_PFLEGE_CHANGED) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_STREQ(load_user(2)->name, "Komma");
    EXPECT_DOUBLE_EQ(load_user(2)->ec5.gamma_m_solid, 1.25);
    EXPECT_DOUBLE_EQ(load_user(2)->ec5.gamma_m_glulam, 1.25);
}

// The name field holds the 27 bytes of an annex name and takes no more; a
// full field is said, with the name as it will be stored (blanks at its end
// are no part of it), and taken only on "Ja".
TEST_F(Pflege, NameFieldSaysWhenItsLimitIsReached)
{
    const std::string full = "Der Name hat die Höchstlänge von 27 Zeichen erreicht; weitere Zeichen werden nicht "
                             "übernommen.";
    const struct {
        std::string typed;
        int answer;         // -1: no question
        std::string stored; // "" when nothing is created
    } cases[] = {
        {"Ein sehr langer Anhangsname und mehr", 1, "Ein sehr langer Anhangsname"},
        {std::string(26, 'A') + " B", 1, std::string(26, 'A')}, // the 27th byte a blank
        {"Ein sehr langer Anhangsname und mehr", 0, ""},
        {"Kurz", -1, "Kurz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " " + std::to_string(c.answer));
        std::filesystem::remove(env.user_file(2));
        store_user(1, "Eins", 1.31);
        Kov_Script_Clear_Log();
        if (c.answer >= 0) Kov_Script_Push("answer", c.answer, nullptr);
        click_id(NAD_PFLEGE_NEW);
        click_name_field();
        type(c.typed + "\r");
        if (c.stored.empty()) click_id(100); // the name sheet stays: cancelled
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), c.stored.empty() ? NAD_PFLEGE_UNCHANGED : NAD_PFLEGE_CHANGED);
        EXPECT_EQ(Kov_Script_Pending("answer"), 0);
        const std::string name = c.answer == 1 ? c.stored : std::string("Ein sehr langer Anhangsname");
        EXPECT_EQ(logged(std::string("Fill_Message ") + cp850(full.c_str())), c.answer >= 0);
        EXPECT_EQ(logged(std::string("Fill_Message ") +
                         cp850(("Das Anwendungsdokument heißt \"" + name + "\" (" + std::to_string(name.size()) +
                                " Zeichen). Diesen Namen übernehmen?")
                                   .c_str())),
                  c.answer >= 0);
        if (c.stored.empty()) {
            EXPECT_FALSE(std::filesystem::exists(env.user_file(2)));
        } else {
            EXPECT_STREQ(load_user(2)->name, c.stored.c_str());
        }
    }
}

// The name field of "Neu" typed full stays inside its sheet while it is
// edited: nothing of the screen beside the sheet changes.
TEST_F(Pflege, NameFieldStaysInsideItsSheet)
{
    struct Beside {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::vector<int> pixels;
        void read()
        {
            pixels.clear();
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x) pixels.push_back(Kov_Ui_Pixel(x, y));
        }
    };
    static Beside beside;
    store_user(1, "Eins", 1.31);
    click_id(NAD_PFLEGE_NEW);
    then([] {
        // The screen right of the name sheet, over the rows of its field.
        int x1, y1, x2, y2;
        ASSERT_EQ(Kov_Ui_Sheet_Frame(&x1, &y1, &x2, &y2), 1);
        int field_y = -1;
        for (const ViewElement* e : shown_elements())
            if (e->type == VIEW_TEXT_FIELD) field_y = e->y1;
        ASSERT_GE(field_y, 0);
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        const ViewArea* a = View_Area_Record(unsigned(Mask_Get_Output_Area()));
        ASSERT_NE(a, nullptr);
        beside.x1 = x2 + 1;
        beside.x2 = std::min(x2 + 80, NPIXEL_X - 1);
        beside.y1 = dy + a->y1 + field_y - 20;
        beside.y2 = dy + a->y1 + field_y + 20;
        beside.read();
    });
    click_name_field();
    type(std::string(NAD_NAME_SIZE - 1, 'W'));
    then([] {
        const std::vector<int> before = beside.pixels;
        beside.read();
        EXPECT_TRUE(before == beside.pixels) << "the edit reaches past the sheet's right edge";
        const std::string dir = std::string(KOV_BINARY_DIR) + "/test-artefacts";
        std::filesystem::create_directories(dir);
        EXPECT_EQ(Kov_Ui_Save_Png((dir + "/nadpflege_new_name.png").c_str()), 1);
    });
    key(27); // the field has the focus from the start: Escape closes the name sheet
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
}

// The fields show their numbers with the decimal comma, as the messages do;
// a number typed with it is stored in the file with the decimal point.
TEST_F(Pflege, FieldsShowTheDecimalCommaAndTheFileKeepsThePoint)
{
    store_user(1, "Eins", 1.31);
    static int fields = 0;
    fields = 0;
    click_row(2);
    for (int page = 0; page < 6; ++page) {
        click_id(NAD_PFLEGE_PAGE_EC0 + page);
        then([page] {
            for (const ViewElement* e : shown_elements()) {
                if (e->type != VIEW_FLOAT) continue;
                ++fields;
                const std::string t = View_Area_Float_Text(e);
                EXPECT_EQ(t.find('.'), std::string::npos) << "page " << page << ": \"" << t << "\"";
            }
        });
    }
    auto gamma_shown = [](const char* want) {
        then([want] {
            const NadRecord* r = Nad_Pflege_Edited_Record();
            ASSERT_NE(r, nullptr);
            for (const ViewElement* e : shown_elements()) {
                if (e->type != VIEW_FLOAT || e->number != &r->ec5.gamma_m_solid) continue;
                EXPECT_EQ(View_Area_Float_Text(e), want);
                return;
            }
            ADD_FAILURE() << "no field for gamma_M of solid timber";
        });
    };
    click_id(NAD_PFLEGE_PAGE_EC5);
    gamma_shown("1,30");
    click_field(gamma_solid);
    type("1,25\r");
    gamma_shown("1,25");
    click_id(NAD_PFLEGE_SAVE);
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_CHANGED);
    EXPECT_GT(fields, 50);
    const std::string file = kovtest::read_file(env.user_file(1));
    EXPECT_NE(file.find(" 1.25 "), std::string::npos);
    EXPECT_EQ(file.find("1,25"), std::string::npos);
    EXPECT_DOUBLE_EQ(load_user(1)->ec5.gamma_m_solid, 1.25);
}

// On a full disk that refuses every rename too the program names the file
// and the reason, for an addition (the file-size limit stands in for the
// full disk) and for a removal (the rename of the annex's file refused once
// the record of the moves is written: it changes nothing).
TEST_F(Pflege, ProgramNamesTheFileAndTheReasonOfAFailedWrite)
{
    store_user(1, "Eins", 1.31);
    store_user(2, "Zwei mit einem langen Namen", 1.32);
    const auto nads = tree(env.nads());
    const std::string too_large = Kov_System_Error_Text(EFBIG);
    const struct {
        const char* variable;
        std::string err;
    } cases[] = {
        {"KOV_NAD_PFLEGE_NEU=Drei", "NAD-Pflege: das neue Anwendungsdokument \"Drei\" kann nicht gespeichert werden. "
                                    "Die Datei \xE2\x80\x9E" +
                                        env.user_file(3) +
                                        "\xE2\x80\x9C konnte nicht geschrieben werden: " + too_large + ".\n"},
        {"KOV_NAD_PFLEGE_LOESCHE=1", "NAD-Pflege: das Anwendungsdokument Nr. 1 kann nicht entfernt werden. Die "
                                     "Anwendungsdokumente im Ordner \xE2\x80\x9E" +
                                         env.nads() + "\xE2\x80\x9C konnten nicht neu nummeriert werden: " +
                                         Kov_System_Error_Text(EIO) + ". Sie sind alle unver\xC3\xA4ndert.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        kovtest::ToolOptions o;
        o.set = {c.variable, "LC_ALL=C.UTF-8", "KOV_UI_MODE=batch", "KOV_TEST_HOOK_FAULT=rename:2+"};
        o.timeout_ms = 60000;
        kovtest::ToolRun r;
        {
            kovtest::FileSizeLimit full_disk(64);
            r = kovtest::Run_Tool({kovtest::tool_path("NAD-Pflege"), "Eins"}, o);
        }
        EXPECT_EQ(r.exit_code, NAD_PFLEGE_FAILED);
        EXPECT_EQ(r.err.substr(0, r.err.find("KOV_TEST_HOOK_FAULT:")), c.err);
        EXPECT_EQ(tree(env.nads()), nads);
    }
}
