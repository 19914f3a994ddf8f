// Annex files: reading and writing a whole annex, loading by number and name,
// storing and deleting the user's annexes, and the move of the old single
// definition file into numbered files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadsupplied.h"
#include "nadenv_fixture.h"
#include "nadrec_fixture.h"
#include "platform/kovfault.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

using kovtest::exists;
using kovtest::FileSizeLimit;
using kovtest::read_file;
using kovtest::stream_of;
using kovtest::write_file;
using nadtest::AnnexEnv;
using nadtest::Default_Blocks;
using nadtest::RecordBox;

namespace {

template <class W> std::string body(W write)
{
    kovtest::MemFile m;
    if (!m.f) return "";
    write(m.f);
    return m.text();
}

std::string annex_bytes(const NadRecord* r)
{
    return body([&](FILE* f) { Nad_Write_File(f, r); });
}

// A user annex record: the recommended values with a few marks.
void user_annex(NadRecord* r, const char* name, int flag, double gamma_connections)
{
    std::memset(r, 0, sizeof *r);
    Default_Blocks(r);
    r->flag_index = flag;
    std::snprintf(r->name, sizeof r->name, "%s", name);
    r->ec5.gamma_m_connections = gamma_connections;
}

} // namespace

TEST(AnnexFile, WrittenRecordReadsBack)
{
    RecordBox a, b;
    Nad_Build_Deutschland(a.get());
    std::snprintf(a->name, sizeof a->name, "%s", "Meine Werte");
    a->flag_index = 7;
    a->ec5.gamma_m_connections = 1.4;
    a->ec0.building_gamma[0][0][0] = 1.45;
    a->ec9.gamma_m2 = 1.3;

    const std::string bytes = annex_bytes(a.get());
    // head: version line, empty line, flag, name in code page 850 guillemets, flag
    const std::string head("NAD/Version 1\n\n 7 \xAE"
                           "Meine Werte\xAF 1\n\n\n#EC0\n");
    EXPECT_EQ(bytes.substr(0, head.size()), head);

    FILE* f = stream_of(bytes);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Nad_Read_File(f, b.get()), 1);
    fclose(f);
    EXPECT_EQ(b->flag_index, 7);
    EXPECT_STREQ(b->name, "Meine Werte");
    EXPECT_EQ(b->na_de, 1);
    Nad_Set_Ec3_Na_De(&b->ec3, 1);
    EXPECT_EQ(Nad_Differs_Ec0(&a->ec0, &b->ec0), 0);
    EXPECT_EQ(Nad_Differs_Ec2(&a->ec2, &b->ec2), 0);
    EXPECT_EQ(Nad_Differs_Ec3(&a->ec3, &b->ec3), 0);
    EXPECT_EQ(Nad_Differs_Ec5(&a->ec5, &b->ec5), 0);
    EXPECT_EQ(Nad_Equal_Ec6(&a->ec6, &b->ec6), 1);
    EXPECT_EQ(Nad_Equal_Ec9(&a->ec9, &b->ec9), 1);
    EXPECT_DOUBLE_EQ(b->ec5.gamma_m_connections, 1.4);
    EXPECT_DOUBLE_EQ(b->ec0.building_gamma[0][0][0], 1.45);
}

TEST(AnnexFile, SectionsInAnyOrderAndMissingSectionsKeepTheBlocks)
{
    RecordBox src, r;
    Default_Blocks(src.get());
    src->ec5.gamma_m_solid = 1.25;
    src->ec0.building_psi[8][0] = 0.55;
    const std::string text = std::string("NAD/Version 1\n\n 4 \xAE"
                                         "Kurz\xAF 0\n") +
                             "\n\n#EC5\n" + body([&](FILE* f) { Nad_Write_Ec5(f, &src->ec5); }) + "\n\n#EC0\n" +
                             body([&](FILE* f) { Nad_Write_Ec0(f, &src->ec0); }) + "\n";

    Default_Blocks(r.get());
    r->ec9.gamma_m1 = 1.234; // no #EC9 section: stays
    r->ec6.gamma_m_persistent = 1.7;
    FILE* f = stream_of(text);
    ASSERT_EQ(Nad_Read_File(f, r.get()), 1);
    fclose(f);
    EXPECT_EQ(r->flag_index, 4);
    EXPECT_STREQ(r->name, "Kurz");
    EXPECT_DOUBLE_EQ(r->ec5.gamma_m_solid, 1.25);
    EXPECT_DOUBLE_EQ(r->ec0.building_psi[8][0], 0.55);
    EXPECT_DOUBLE_EQ(r->ec9.gamma_m1, 1.234);
    EXPECT_DOUBLE_EQ(r->ec6.gamma_m_persistent, 1.7);
}

// A name with line breaks must not move the sections: the breaks are written
// as blanks, and in a file that holds them (an older one) a "#EC5" line inside
// the name is no section.
TEST(AnnexFile, NameWithLineBreaksLeavesTheSectionsWhereTheyAre)
{
    RecordBox a, b;
    Default_Blocks(a.get());
    std::snprintf(a->name, sizeof a->name, "%s", "Zwei\n#EC5\r\n 17 0\nZeilen");
    a->flag_index = 3;
    a->ec5.gamma_m_solid = 1.4;
    const std::string bytes = annex_bytes(a.get());
    const std::string head("NAD/Version 1\n\n 3 \xAE"
                           "Zwei #EC5   17 0 Zeilen\xAF 0\n");
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    FILE* f = stream_of(bytes);
    ASSERT_EQ(Nad_Read_File(f, b.get()), 1);
    fclose(f);
    EXPECT_STREQ(b->name, "Zwei #EC5   17 0 Zeilen");
    EXPECT_EQ(Nad_Differs_Ec5(&a->ec5, &b->ec5), 0);

    // As an older writer left it: the name's own "#EC5" line stands first.
    RecordBox src, r;
    Default_Blocks(src.get());
    src->ec5.gamma_m_solid = 1.25;
    const std::string old = std::string("NAD/Version 1\n\n 4 \xAE"
                                        "Alt\n#EC5\n 17 0 0 1 2 3\xAF 0\n") +
                            "\n\n#EC5\n" + body([&](FILE* w) { Nad_Write_Ec5(w, &src->ec5); }) + "\n";
    Default_Blocks(r.get());
    f = stream_of(old);
    ASSERT_EQ(Nad_Read_File(f, r.get()), 1);
    fclose(f);
    EXPECT_STREQ(r->name, "Alt\n#EC5\n 17 0 0 1 2 3");
    EXPECT_EQ(r->ec5.version, NAD_EC5_LAYOUT);
    EXPECT_DOUBLE_EQ(r->ec5.gamma_m_solid, 1.25);
    EXPECT_EQ(Nad_Differs_Ec5(&src->ec5, &r->ec5), 0);
}

TEST(AnnexFile, OtherFilesAreRefusedWithoutTouchingTheRecord)
{
    for (const char* text : {"",
                             "Hallo\n 18 \xAE"
                             "X\xAF 1\n",
                             "NAD/Version\n", " NAD/Version 1\n"}) {
        RecordBox r;
        Default_Blocks(r.get());
        r->flag_index = 3;
        std::snprintf(r->name, sizeof r->name, "%s", "bleibt");
        FILE* f = stream_of(text);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Nad_Read_File(f, r.get()), 0) << text;
        fclose(f);
        EXPECT_EQ(r->flag_index, 3);
        EXPECT_STREQ(r->name, "bleibt");
    }
    RecordBox r;
    EXPECT_EQ(Nad_Read_File(nullptr, r.get()), 0);
}

TEST(AnnexFile, LongNamesAreCutToTheRecordsField)
{
    const std::string long_name(60, 'N');
    const std::string text = "NAD/Version 1\n\n 5 \xAE" + long_name + "\xAF 0\n";
    RecordBox r;
    FILE* f = stream_of(text);
    ASSERT_EQ(Nad_Read_File(f, r.get()), 1);
    fclose(f);
    EXPECT_EQ(std::string(r->name), long_name.substr(0, 27));
    EXPECT_EQ(r->na_de, 0); // read behind the whole name
}

TEST(AnnexFile, LoadsSuppliedByNameAndUserByNumber)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    RecordBox u, r;
    user_annex(u.get(), "Drei", 9, 1.45);
    u->na_de = 1;
    ASSERT_TRUE(write_file(env.user_file(3), annex_bytes(u.get())));

    ASSERT_EQ(nadtest::Load_User_Number(3, r.get()), 1);
    EXPECT_EQ(r->user_defined, 1);
    EXPECT_STREQ(r->name, "Drei");
    EXPECT_EQ(r->flag_index, 9);
    EXPECT_DOUBLE_EQ(r->ec5.gamma_m_connections, 1.45);
    // na_de of the head goes into every block that has one
    EXPECT_EQ(r->ec2.na_de, 1);
    EXPECT_EQ(r->ec3.na_de, 1);
    EXPECT_EQ(r->ec5.na_de, 1);
    EXPECT_EQ(r->ec6.na_de, 1);
    EXPECT_EQ(r->ec9.na_de, 1);
    EXPECT_EQ(r->ec1.set_number, 2);

    ASSERT_EQ(Nad_Load_Supplied("Deutschland", r.get()), 1);
    EXPECT_EQ(r->user_defined, 0);
    EXPECT_STREQ(r->name, "Deutschland");
    EXPECT_EQ(r->ec5.k_cr_mode, 2);

    // missing files and unset variables leave the record as it is
    EXPECT_EQ(nadtest::Load_User_Number(4, r.get()), 0);
    EXPECT_EQ(Nad_Load_Supplied("Gibtsnicht", r.get()), 0);
    EXPECT_EQ(Nad_Load_Supplied(nullptr, r.get()), 0);
    env.unset("DATA");
    EXPECT_EQ(Nad_Load_Supplied("Deutschland", r.get()), 0);
    env.unset("DRAM");
    EXPECT_EQ(nadtest::Load_User_Number(3, r.get()), 0);
    EXPECT_STREQ(r->name, "Deutschland");
    EXPECT_EQ(r->user_defined, 0);
}

TEST(AnnexFile, StoresAndDeletesUserAnnexes)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    RecordBox a;
    user_annex(a.get(), "Zwei", 5, 1.35);

    EXPECT_EQ(Nad_Store_User_Nad(2, a.get()), 1);
    EXPECT_EQ(read_file(env.user_file(2)), annex_bytes(a.get()));
    EXPECT_TRUE(kovtest::temporaries_beside(env.user_file(2)).empty());

    a->ec5.gamma_m_connections = 1.5; // replaces the file
    EXPECT_EQ(Nad_Store_User_Nad(2, a.get()), 1);
    EXPECT_EQ(read_file(env.user_file(2)), annex_bytes(a.get()));

    EXPECT_EQ(Nad_Store_User_Nad(2, nullptr), 1);
    EXPECT_FALSE(exists(env.user_file(2)));
    EXPECT_EQ(Nad_Store_User_Nad(2, nullptr), 1); // already gone

    EXPECT_EQ(Nad_Store_User_Nad(0, a.get()), 0);
    EXPECT_EQ(Nad_Store_User_Nad(-1, a.get()), 0);
    env.unset("DRAM");
    EXPECT_EQ(Nad_Store_User_Nad(1, a.get()), 0);
}

// A delete that the system refuses (here: a folder holding a file stands
// where the annex file belongs) is reported as not done, and what stands
// there stays; an annex that is not there is as good as deleted.
TEST(AnnexFile, ADeleteThatFailsIsReportedAndLeavesWhatStandsThere)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.user_file(2));
    ASSERT_TRUE(kovtest::write_file(env.user_file(2) + "/inhalt", "bleibt"));
    EXPECT_EQ(Nad_Store_User_Nad(2, nullptr), 0);
    EXPECT_EQ(read_file(env.user_file(2) + "/inhalt"), "bleibt");
    EXPECT_EQ(Nad_Store_User_Nad(3, nullptr), 1);
}

// The removal of a user annex takes the file the annex list finds, in
// whatever case it stands ("2.nad" copied from a Windows disk), by that name
// exactly, and only while it is the file seen: an annex another program
// saves in its place at that moment stays, and the removal says it is not
// done.
TEST(AnnexFile, ARemovalTakesTheFileFoundAndKeepsOneSavedInItsPlaceMeanwhile)
{
    for (const bool raced : {false, true}) {
        SCOPED_TRACE(raced ? "another annex saved in its place meanwhile" : "nobody else");
        AnnexEnv env;
        std::filesystem::create_directories(env.nads());
        RecordBox a;
        user_annex(a.get(), "Alt", 5, 1.35);
        const std::string file = env.nads() + "/2.nad";
        ASSERT_TRUE(write_file(file, annex_bytes(a.get())));
        const std::string others = "NAD\nvon einem anderen Programm\n";
        bool reached = false;
        Kov_Fault_On_Removal([&](const char* path) {
            const std::string p(path);
            if (!raced || reached || p.size() < 6 || p.compare(p.size() - 6, 6, "/2.nad") != 0) return;
            reached = true;
            const std::string tmp = file + ".anderes";
            ASSERT_TRUE(write_file(tmp, others));
            std::filesystem::rename(tmp, file);
        });
        const int rc = Nad_Store_User_Nad(2, nullptr);
        Kov_Fault_On_Removal(nullptr);
        EXPECT_EQ(reached, raced);
        EXPECT_EQ(rc, raced ? 0 : 1);
        EXPECT_EQ(exists(file), raced);
        if (raced) {
            EXPECT_EQ(read_file(file), others);
        }
        EXPECT_TRUE(kovtest::temporaries_beside(file).empty());
    }
}

// A folder whose name differs in case only ("nads", as copied from another
// system) is the user's annex folder: an annex in it is replaced.
TEST(AnnexFile, StoresIntoAFolderNamedInOtherCase)
{
    AnnexEnv env;
    const std::string lower = env.dram() + "/nads";
    std::filesystem::create_directories(lower);
    RecordBox a;
    user_annex(a.get(), "Alt", 5, 1.35);
    ASSERT_TRUE(write_file(lower + "/1.NAD", annex_bytes(a.get())));

    a->ec5.gamma_m_connections = 1.9;
    EXPECT_EQ(Nad_Store_User_Nad(1, a.get()), 1);
    EXPECT_EQ(read_file(lower + "/1.NAD"), annex_bytes(a.get()));
    EXPECT_TRUE(kovtest::temporaries_beside(lower + "/1.NAD").empty());
    EXPECT_FALSE(exists(env.nads()));
}

TEST(AnnexFile, FailedStoreReportsAndKeepsTheOldFile)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    RecordBox a;
    user_annex(a.get(), "Alt", 5, 1.35);
    ASSERT_EQ(Nad_Store_User_Nad(1, a.get()), 1);
    const std::string old = read_file(env.user_file(1));

    // the new file cannot be written completely (a full disk)
    a->ec5.gamma_m_connections = 1.9;
    {
        FileSizeLimit full(64);
        EXPECT_EQ(Nad_Store_User_Nad(1, a.get()), 0);
    }
    EXPECT_EQ(read_file(env.user_file(1)), old);
    EXPECT_TRUE(kovtest::temporaries_beside(env.user_file(1)).empty());

    // no user annex directory
    std::filesystem::remove_all(env.nads());
    EXPECT_EQ(Nad_Store_User_Nad(1, a.get()), 0);
}

namespace {

// One annex of the old single definition file: the "#NAD" line, the flag and
// the name, the EC2 body, then the EC3, EC5 and EC0 bodies behind their
// keyword lines (each only when given).
std::string old_annex(int flag, const char* name, const NadRecord* r, bool with_ec3, bool with_ec5, bool with_ec0)
{
    std::string s = "#NAD\n " + std::to_string(flag) + " \xAE" + name + "\xAF\n";
    s += body([&](FILE* f) { Nad_Write_Ec2(f, &r->ec2); });
    if (with_ec3) s += " EC3 Parameter\n 1\n" + body([&](FILE* f) { Nad_Write_Ec3(f, &r->ec3); });
    // (the newest EC5 body reads the blanks after its last number, so a
    // remark line keeps the next keyword line intact)
    if (with_ec5) s += " EC5 Parameter\n" + body([&](FILE* f) { Nad_Write_Ec5(f, &r->ec5); }) + "EC5 Ende\n";
    if (with_ec0) s += " Lastfaktoren\n" + body([&](FILE* f) { Nad_Write_Ec0(f, &r->ec0); }) + "\n";
    return s;
}

} // namespace

TEST(AnnexMigration, OldFileBecomesNumberedFiles)
{
    AnnexEnv env;
    RecordBox one, two, three;
    Default_Blocks(one.get());
    one->ec2.gamma_c[0] = 1.6;
    one->ec3.ec31.gamma_m1 = 1.05;
    Default_Blocks(two.get());
    two->ec5.gamma_m_connections = 1.4;
    two->ec0.building_gamma[0][1][0] = 1.6;
    two->ec3.ec31.gamma_m0 = 1.05;
    Default_Blocks(three.get());
    three->ec2.alpha_cc = 0.9;
    const std::string old = "Alte NAD-Definitionen\n" + old_annex(12, "Alt Eins", one.get(), true, true, true) +
                            old_annex(13, "Alt Zwei", two.get(), true, true, true) +
                            old_annex(14, "Alt Drei", three.get(), false, false, false);
    ASSERT_TRUE(write_file(env.dram() + "/NADs-EC2.DEF", old));

    Safeguard_Proper_Version();
    ASSERT_TRUE(std::filesystem::is_directory(env.nads()));
    ASSERT_TRUE(exists(env.user_file(1)));
    ASSERT_TRUE(exists(env.user_file(2)));
    ASSERT_TRUE(exists(env.user_file(3)));
    EXPECT_FALSE(exists(env.user_file(4)));
    EXPECT_EQ(read_file(env.dram() + "/NADs-EC2.DEF"), old);

    RecordBox r;
    ASSERT_EQ(nadtest::Load_User_Number(1, r.get()), 1);
    EXPECT_STREQ(r->name, "Alt Eins");
    EXPECT_EQ(r->flag_index, 12);
    EXPECT_EQ(r->na_de, 0);
    EXPECT_DOUBLE_EQ(r->ec2.gamma_c[0], 1.6);
    EXPECT_DOUBLE_EQ(r->ec3.ec31.gamma_m1, 1.05);

    ASSERT_EQ(nadtest::Load_User_Number(2, r.get()), 1);
    EXPECT_STREQ(r->name, "Alt Zwei");
    EXPECT_DOUBLE_EQ(r->ec5.gamma_m_connections, 1.4);
    EXPECT_DOUBLE_EQ(r->ec0.building_gamma[0][1][0], 1.6);
    EXPECT_DOUBLE_EQ(r->ec3.ec31.gamma_m0, 1.05);
    EXPECT_DOUBLE_EQ(r->ec2.gamma_c[0], 1.5);

    // the third annex has no EC0, EC3 and EC5 bodies: the recommended values,
    // nothing of the annex before it
    RecordBox def;
    Default_Blocks(def.get());
    ASSERT_EQ(nadtest::Load_User_Number(3, r.get()), 1);
    EXPECT_STREQ(r->name, "Alt Drei");
    EXPECT_DOUBLE_EQ(r->ec2.alpha_cc, 0.9);
    EXPECT_EQ(Nad_Differs_Ec0(&r->ec0, &def->ec0), 0);
    EXPECT_EQ(Nad_Differs_Ec3(&r->ec3, &def->ec3), 0);
    EXPECT_EQ(Nad_Differs_Ec5(&r->ec5, &def->ec5), 0);
    EXPECT_EQ(Nad_Equal_Ec6(&r->ec6, &def->ec6), 1);
    EXPECT_EQ(Nad_Equal_Ec9(&r->ec9, &def->ec9), 1);

    // later runs leave the directory alone
    const std::string first = read_file(env.user_file(1));
    std::filesystem::remove(env.user_file(3));
    Safeguard_Proper_Version();
    EXPECT_EQ(read_file(env.user_file(1)), first);
    EXPECT_FALSE(exists(env.user_file(3)));
}

// An old file that the end cuts inside an annex's name ("«Mei" of
// "«Meine»"): the name is damage, never taken for another annex. Nothing of
// the file is moved, no folder made, the file stays as it is, and the user is
// told once with the file and what stands of the name; a whole file moves at
// the next start. An old file larger than any (it holds at most one set per
// annex of the list) is refused before a byte of it is read, naming its size
// and the bound; one at the bound moves.
TEST(AnnexMigration, ACutNameOrAFileLargerThanAnyIsToldAndTheOldFileStays)
{
    RecordBox one, two;
    Default_Blocks(one.get());
    Default_Blocks(two.get());
    const std::string first = old_annex(12, "Alt Eins", one.get(), true, true, true);
    const std::string whole = first + old_annex(13, "Meine", two.get(), false, false, false);
    const size_t name_at = first.size() + std::string("#NAD\n 13 \xAE").size();
    const std::string second_line = "\nDie eigenen Anwendungsdokumente werden nicht übernommen und nicht angeboten, "
                                    "solange die Datei nicht gelesen werden kann; sie bleibt, wie sie ist.";
    struct Case {
        std::string what, old;
        off_t size; // 0: as it is
        std::string told;
    };
    std::vector<Case> cases;
    for (size_t n = 0; n < 5; ++n)
        cases.push_back({"cut after " + std::to_string(n) + " bytes of the name", whole.substr(0, name_at + n), 0,
                         "“ ist beschädigt: der Name „" + std::string("Meine", n) +
                             "“ eines Anwendungsdokuments endet ohne sein schließendes Zeichen." + second_line});
    cases.push_back({"a byte more than the bound", whole, off_t(NAD_SETS_FILE_MAX) + 1,
                     "“ kann nicht gelesen werden: die Datei ist 19660801 Bytes groß; eine Datei dieser Art hat "
                     "höchstens 19660800 Bytes." +
                         second_line});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnnexEnv env;
        Safeguard_Reset();
        const std::string path = env.dram() + "/NADs-EC2.DEF";
        ASSERT_TRUE(write_file(path, c.old));
        if (c.size > 0) {
            ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
        }
        const std::string before = read_file(path);
        Safeguard_Proper_Version();
        EXPECT_EQ(Safeguard_Last_Error(), 5);
        EXPECT_EQ(Safeguard_Error_To_Tell(), "Die Datei „" + path + c.told);
        EXPECT_EQ(Safeguard_Error_To_Tell(), "");
        EXPECT_FALSE(exists(env.nads()));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.dram()), std::filesystem::directory_iterator()),
                  1);
        EXPECT_TRUE(read_file(path) == before);

        // Whole again (at the bound, its tail of zero bytes holds no annex),
        // the file moves at the next start.
        ASSERT_TRUE(write_file(path, whole));
        if (c.size > 0) {
            ASSERT_EQ(::truncate(path.c_str(), off_t(NAD_SETS_FILE_MAX)), 0);
        }
        Safeguard_Proper_Version();
        EXPECT_EQ(Safeguard_Last_Error(), 0);
        RecordBox r;
        ASSERT_EQ(nadtest::Load_User_Number(2, r.get()), 1);
        EXPECT_STREQ(r->name, "Meine");
        EXPECT_FALSE(exists(env.user_file(3)));
        Safeguard_Reset();
    }
}

// A full disk during the move: no NADS folder stays behind (it would mark the
// move as done and hide the old annexes for good), and the next start moves
// them. The size limit of the process plays the full disk.
TEST(AnnexMigration, FailedWriteIsTriedAgainAtTheNextStart)
{
    AnnexEnv env;
    RecordBox one, two;
    Default_Blocks(one.get());
    Default_Blocks(two.get());
    ASSERT_TRUE(write_file(env.dram() + "/NADs-EC2.DEF", old_annex(12, "Alt Eins", one.get(), true, true, true) +
                                                             old_annex(13, "Alt Zwei", two.get(), true, true, true)));
    {
        FileSizeLimit full(64);
        testing::internal::CaptureStdout();
        Safeguard_Proper_Version();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(Safeguard_Last_Error(), 4);
    }
    EXPECT_FALSE(exists(env.nads()));
    // nothing but the old file: no half-filled folder either
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.dram()), std::filesystem::directory_iterator()), 1);

    Safeguard_Proper_Version();
    RecordBox r;
    ASSERT_EQ(nadtest::Load_User_Number(1, r.get()), 1);
    EXPECT_STREQ(r->name, "Alt Eins");
    ASSERT_EQ(nadtest::Load_User_Number(2, r.get()), 1);
    EXPECT_STREQ(r->name, "Alt Zwei");
}

// A move that fails half-way takes back only what it wrote into its folder,
// each annex file while it is still as written: a file another program saved
// there meanwhile, or into a written annex, stays with the folder, which is
// named. The next start moves the annexes all the same.
TEST(AnnexMigration, AFailedMoveTakesBackOnlyWhatItWrote)
{
    const struct {
        const char* what;
        std::function<void(const std::string& work)> meanwhile;
        std::vector<std::string> stays;
    } cases[] = {
        {"nothing else", [](const std::string&) {}, {}},
        {"a file came in", [](const std::string& w) { write_file(w + "/Notiz.txt", "meine Notiz"); }, {"Notiz.txt"}},
        {"a written annex saved into",
         [](const std::string& w) {
             FILE* f = std::fopen((w + "/1.NAD").c_str(), "ab");
             std::fputs("gespeichert\n", f);
             std::fclose(f);
         },
         {"1.NAD"}},
        // Another program saves by a rename into a written annex's place
        // between the look at it and its removal.
        {"a file put in a written annex's place as it is removed",
         [](const std::string& w) {
             Kov_Fault_On_Removal([w](const char* path) {
                 if (std::string(path) != w + "/1.NAD") return;
                 write_file(w + "/1.x", "gespeichert\n");
                 std::rename((w + "/1.x").c_str(), path);
             });
         },
         {"1.NAD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Safeguard_Reset();
        AnnexEnv env;
        RecordBox one;
        Default_Blocks(one.get());
        const std::string old = old_annex(12, "Alt Eins", one.get(), true, true, true) +
                                old_annex(13, "Alt Zwei", one.get(), true, true, true) +
                                old_annex(14, "Alt Drei", one.get(), true, true, true);
        ASSERT_TRUE(write_file(env.dram() + "/NADs-EC2.DEF", old));
        // The third annex file cannot be made; before that, the other program.
        const auto work_dirs = [&env] {
            std::vector<std::string> found;
            for (const auto& e : std::filesystem::directory_iterator(env.dram()))
                if (e.path().filename().string().rfind("NADS.", 0) == 0) found.push_back(e.path().string());
            return found;
        };
        int opens = 0;
        Kov_Fault_Arm(KOV_FAULT_OPEN, 3, false);
        Kov_Fault_On_Step([&](int kind) {
            if (kind != KOV_FAULT_OPEN || ++opens != 3) return;
            for (const std::string& w : work_dirs()) c.meanwhile(w);
        });
        Safeguard_Proper_Version();
        Kov_Fault_Disarm();
        Kov_Fault_On_Removal(nullptr);
        EXPECT_EQ(Safeguard_Last_Error(), 4);
        EXPECT_FALSE(exists(env.nads()));
        EXPECT_EQ(read_file(env.dram() + "/NADs-EC2.DEF"), old);
        const std::vector<std::string> left = work_dirs();
        const std::string text = Safeguard_Error_To_Tell();
        if (c.stays.empty()) {
            EXPECT_TRUE(left.empty());
            EXPECT_EQ(text.find("bleibt stehen"), std::string::npos) << text;
        } else {
            ASSERT_EQ(left.size(), 1u);
            std::vector<std::string> inside;
            for (const auto& e : std::filesystem::directory_iterator(left[0]))
                inside.push_back(e.path().filename().string());
            EXPECT_EQ(inside, c.stays); // the annexes written and as written went
            EXPECT_NE(text.find("Der Ordner \u201E" + left[0] +
                                "\u201C bleibt stehen: er enth\u00E4lt Dateien, die "
                                "nicht von der \u00DCbernahme stammen"),
                      std::string::npos)
                << text;
        }
        Safeguard_Proper_Version();
        EXPECT_EQ(Safeguard_Last_Error(), 0);
        EXPECT_TRUE(exists(env.user_file(3)));
    }
}

// The user's folder that cannot be made (a file of its name, no rights) is
// told in German with the folder and the reason, once: the programs build
// their annex list again and again, and the same failure is not repeated. A
// failure after the folder was there once is new and told again.
TEST(AnnexMigration, AFolderThatCannotBeMadeIsToldOnceWithItsReason)
{
    AnnexEnv env;
    ASSERT_TRUE(write_file(env.nads(), "keine Ordner\n"));
    const std::string head =
        "Der Ordner " + env.nads() + " für die eigenen Anwendungsdokumente kann nicht angelegt werden: ";
    const std::string tail = ".\nDie eigenen Anwendungsdokumente werden nicht angeboten, bis er angelegt werden kann.";
    Safeguard_Proper_Version();
    EXPECT_EQ(Safeguard_Last_Error(), 2);
    EXPECT_EQ(Safeguard_Error_To_Tell(), head + "an seiner Stelle steht eine Datei dieses Namens" + tail);
    EXPECT_EQ(Safeguard_Error_To_Tell(), "");
    Safeguard_Proper_Version();
    EXPECT_EQ(Safeguard_Error_To_Tell(), "");

    std::filesystem::remove(env.nads());
    Safeguard_Proper_Version();
    EXPECT_EQ(Safeguard_Last_Error(), 0);
    EXPECT_EQ(Safeguard_Error_To_Tell(), "");
    std::filesystem::remove(env.nads());
    ASSERT_TRUE(write_file(env.nads(), "wieder keiner\n"));
    Safeguard_Proper_Version();
    EXPECT_NE(Safeguard_Error_To_Tell(), "");

    // No rights in DRAM: run as an ordinary user, for whom the folder is
    // write-protected.
    std::filesystem::remove(env.nads());
    ASSERT_EQ(::chmod(env.dram().c_str(), 0555), 0);
    const kovtest::UserRun r = kovtest::Run_As_Ordinary_User([](std::string* told) {
        Safeguard_Reset();
        Safeguard_Proper_Version();
        *told = Safeguard_Error_To_Tell();
        return Safeguard_Last_Error() == 2 ? 0 : 2;
    });
    ::chmod(env.dram().c_str(), 0755);
    ASSERT_TRUE(r.exited);
    ASSERT_NE(r.exit_code, 3) << "cannot run as an ordinary user";
    EXPECT_EQ(r.exit_code, 0) << r.text;
    EXPECT_EQ(r.text, head + "keine Zugriffsrechte" + tail);
}

TEST(AnnexMigration, ExistingDirectoryIgnoresTheOldFile)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    RecordBox one;
    Default_Blocks(one.get());
    ASSERT_TRUE(write_file(env.dram() + "/NADs-EC2.DEF", old_annex(12, "Alt", one.get(), true, true, true)));
    Safeguard_Proper_Version();
    EXPECT_FALSE(exists(env.user_file(1)));
}

TEST(AnnexMigration, NoOldFileLeavesAnEmptyDirectory)
{
    AnnexEnv env;
    Safeguard_Proper_Version();
    EXPECT_TRUE(std::filesystem::is_directory(env.nads()));
    EXPECT_TRUE(std::filesystem::is_empty(env.nads()));
}

// Every program and tool of the installation runs the migration: its problems
// are kept for the caller and never printed on a user's console.
TEST(AnnexMigration, ProblemsAreKeptNotPrinted)
{
    AnnexEnv env;
    env.unset("DRAM");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Safeguard_Proper_Version();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Safeguard_Last_Error(), 1);

    env.set("DRAM", env.dram() + "/gibt/es/nicht");
    testing::internal::CaptureStdout();
    Safeguard_Proper_Version();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Safeguard_Last_Error(), 2);

    env.set("DRAM", env.dram());
    Safeguard_Proper_Version();
    EXPECT_EQ(Safeguard_Last_Error(), 0);
}
