// The program list from the "APP*.DEF" descriptions and the rule visibility of
// the selected program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "nad/nadprog.h"
#include "test_support/kovtestutil.h"

namespace {

// An installation directory with program directories in it.
struct Exec {
    // Member order matters: tmp is built first, root reads its path, and env points EXEC at root,
    // so the scan looks for program directories inside this temporary folder.
    kovtest::TempDir tmp{"nadprog_"};
    std::string root = tmp.path();
    kovtest::ScopedEnv env{"EXEC", root};

    // The program list is shared state that lasts across tests; resetting it here and in the
    // destructor lets each test scan its own installation.
    Exec() { Nad_Reset_Programs(); }
    // The host's number of the program that runs.
    void run_as(int application) { env.set("KOV_CUROB_APPLICATION_NUMBER", std::to_string(application)); }
    ~Exec() { Nad_Reset_Programs(); }
    void file(const std::string& dir, const std::string& name, const std::string& text)
    {
        // The mkdir result is not checked, so writing a second file into an existing directory
        // works.
        mkdir((root + "/" + dir).c_str(), 0755);
        ASSERT_TRUE(kovtest::write_file(root + "/" + dir + "/" + name, text));
    }
};

// A text between the guillemet bytes 0xAE and 0xAF.
std::string g(const std::string& s) { return "\xAE" + s + "\xAF"; }

// "#NADS -1" marks a description whose mask line counts; each "0" token leaves that group without
// a mask, and any other token is kept as the group's mask text.
const std::string kVersatz =
    "#NAME\n" + g("Versatz") + "\n#SERVICE\n" + g("Holzbau") + "\n#NADS -1\n0 0 1011 0 0 11 1 0 0 0\n";

} // namespace

TEST(NadPrograms, MasksOfTheCurrentProgram)
{
    Exec ex;
    ex.file("q8-nlu52", "APP0623.DEF", kVersatz);
    ex.file("andere", "APP0100.DEF", "#NADS 1\n");
    ex.run_as(623);
    Nad_Scan_Programs();

    const ProgramList* list = Nad_Program_List();
    // The description with "#NADS 1" is listed too, but only the running program 623 supplies the
    // masks.
    ASSERT_EQ(list->count, 2);
    EXPECT_EQ(NadRulesForProgram, 1);
    EXPECT_EQ(NadCurrentApplication, 623);
    EXPECT_EQ(NadShowAllRules, 0);
    const ProgramEntry& e = list->entries[NadRulesProgramIndex];
    EXPECT_STREQ(e.name, "VERSATZ");
    EXPECT_STREQ(e.service, "Holzbau");
    EXPECT_EQ(e.application_number, 623);
    EXPECT_EQ(e.has_masks, 1);
    // The groups given as "0" stay null, which the visibility checks below treat as showing every
    // rule.
    for (int i : {0, 1, 3, 4, 7, 8, 9}) EXPECT_EQ(e.masks[i], nullptr) << i;
    EXPECT_STREQ(e.masks[2], "1011");
    EXPECT_STREQ(e.masks[5], "11");
    EXPECT_STREQ(e.masks[6], "1");

    EXPECT_EQ(Nad_Rule_Masks_Used(), 1);
    // Worked from the masks: group 2 "1011" hides rule 1 and rule 4, which lies past its end;
    // group 5 "11" hides rule 2; group 6 "1" hides rule 1. Groups without a mask, groups past the
    // list (10) and any rule of them are shown, and a negative rule is hidden.
    struct {
        unsigned group;
        int rule;
        int visible;
    } cases[] = {{2, 0, 1}, {2, 1, 0}, {2, 2, 1}, {2, 3, 1},  {2, 4, 0},  {5, 1, 1}, {5, 2, 0},
                 {6, 0, 1}, {6, 1, 0}, {3, 7, 1}, {0, 99, 1}, {10, 0, 1}, {2, -1, 0}};
    for (auto& c : cases) EXPECT_EQ(Nad_Rule_Visible(c.group, c.rule), c.visible) << c.group << "/" << c.rule;
    EXPECT_EQ(Nad_Current_Application(), 623);
}

TEST(NadPrograms, ListedWithoutMasks)
{
    Exec ex;
    ex.file("q8-nlu52", "APP0623.DEF", "#NADS 1\n0 0 1011 0 0 11 1 0 0 0\n");
    ex.run_as(623);
    Nad_Scan_Programs();
    ASSERT_EQ(Nad_Program_List()->count, 1);
    const ProgramEntry& e = Nad_Program_List()->entries[0];
    // Without "#NAME" the upper-cased directory name is used, and without "#SERVICE" the service
    // is "Bauteil"; "#NADS 1" ignores the mask line.
    EXPECT_STREQ(e.name, "Q8-NLU52"); // the directory's name, upper case
    EXPECT_STREQ(e.service, "Bauteil");
    EXPECT_EQ(e.has_masks, 0);
    for (char* m : e.masks) EXPECT_EQ(m, nullptr);
    EXPECT_EQ(Nad_Rule_Masks_Used(), 0);
    EXPECT_EQ(Nad_Current_Application(), 623);
}

TEST(NadPrograms, CurrentProgramNotListedShowsEverything)
{
    Exec ex;
    ex.file("q8-nlu52", "APP0623.DEF", kVersatz);
    ex.run_as(624);
    Nad_Scan_Programs();
    EXPECT_EQ(Nad_Program_List()->count, 1);
    // Program 624 has no description, so every rule is shown even though the list holds masks.
    EXPECT_EQ(NadShowAllRules, 1);
    EXPECT_EQ(NadRulesForProgram, 0);
    EXPECT_EQ(Nad_Current_Application(), 0);
    EXPECT_EQ(Nad_Rule_Masks_Used(), 1);
    EXPECT_EQ(Nad_Rule_Visible(2, 1), 1);
    EXPECT_EQ(Nad_Rule_Visible(6, 5), 1);
}

TEST(NadPrograms, FilesThatAreSkipped)
{
    Exec ex;
    ex.file("a", "APPX123.DEF", "#NADS 1\n");
    ex.file("a", "APP0000.DEF", "#NADS 1\n");
    ex.file("a", "APP0200.DEF", "#NADS 0\n");
    ex.file("a", "APP0201.DEF", "#NAME\n" + g("ohne") + "\n");
    ex.file("a", "APP0202.DEF", "#NADS x\n");
    // The other five are dropped: a non-digit number, number 0, "#NADS 0", a missing "#NADS" and a
    // "#NADS" that is no number.
    ex.file("b", "app0300.def", "#NADS 2\n"); // names are matched without regard to case
    ex.run_as(300);
    Nad_Scan_Programs();
    ASSERT_EQ(Nad_Program_List()->count, 1);
    EXPECT_EQ(Nad_Program_List()->entries[0].application_number, 300);
    EXPECT_EQ(NadCurrentApplication, 300);
}

TEST(NadPrograms, GroupTextReplacesTheService)
{
    Exec ex;
    ex.file("p", "APP0700.DEF",
            "#SERVICE\n" + g("Dienst") +
                "\n#GROUP\nzu \xAE"
                "ueberspringen\xAF\n" +
                g("Holzbau: Verbindungen") + "\n#NADS 3\n");
    // The first line after "#GROUP" is skipped, and the next line is used only for its text
    // between guillemets; this file has none, so its service stays empty.
    ex.file("q", "APP0701.DEF", "#GROUP\nx\nkein Text\n#NADS 3\n");
    ex.run_as(0);
    Nad_Scan_Programs();
    ASSERT_EQ(Nad_Program_List()->count, 2);
    EXPECT_STREQ(Nad_Program_List()->entries[0].service, "Holzbau: Verbindungen");
    EXPECT_STREQ(Nad_Program_List()->entries[1].service, "");
    EXPECT_EQ(NadShowAllRules, 1);
}

TEST(NadPrograms, MaskTokensAreBounded)
{
    Exec ex;
    // Each mask token is cut to 255 characters, and the remainder is not read as the next token.
    // Rules 0 to 254 fall inside the mask, so rule 255 is hidden.
    const std::string huge(1000, '1');
    ex.file("p", "APP0623.DEF", "#NADS -1\n" + huge + " 0 " + huge + "\n");
    ex.run_as(623);
    Nad_Scan_Programs();
    const ProgramEntry& e = Nad_Program_List()->entries[0];
    ASSERT_NE(e.masks[0], nullptr);
    EXPECT_EQ(std::string(e.masks[0]).size(), 255u);
    EXPECT_EQ(e.masks[1], nullptr); // the "0", not the rest of the first token
    ASSERT_NE(e.masks[2], nullptr);
    EXPECT_EQ(e.masks[3], nullptr); // the file ends early
    EXPECT_EQ(Nad_Rule_Visible(0, 254), 1);
    EXPECT_EQ(Nad_Rule_Visible(0, 255), 0);
}

TEST(NadPrograms, ListStopsAtItsCapacity)
{
    Exec ex;
    for (int i = 1; i <= NAD_PROGRAMS_MAX + 5; ++i) {
        char name[32];
        snprintf(name, sizeof name, "APP%04d.DEF", i);
        // The numbers are spread over two directories, so the cap applies to the whole list and
        // not to one directory.
        ex.file(i <= 150 ? "a" : "b", name, "#NADS 1\n");
    }
    ex.run_as(NAD_PROGRAMS_MAX + 3);
    Nad_Scan_Programs();
    EXPECT_EQ(Nad_Program_List()->count, NAD_PROGRAMS_MAX);
    // The entry at the last place is program NAD_PROGRAMS_MAX, so the numbers up to the cap were
    // kept and the ones past it were dropped.
    EXPECT_EQ(Nad_Program_List()->entries[NAD_PROGRAMS_MAX - 1].application_number, NAD_PROGRAMS_MAX);
    EXPECT_EQ(NadShowAllRules, 1); // the current program did not fit
}

TEST(NadPrograms, ScanIsRetriedUntilThereIsAnInstallation)
{
    Nad_Reset_Programs();
    // EXEC is unset, so there is no installation. The scan shows every rule and leaves the current
    // number at -1, and the accessor then settles it at 0.
    kovtest::ScopedEnv env("EXEC", nullptr); // no installation yet
    env.set("KOV_CUROB_APPLICATION_NUMBER", "623");
    Nad_Scan_Programs();
    EXPECT_EQ(Nad_Program_List()->count, 0);
    EXPECT_EQ(Nad_Rule_Masks_Used(), 1);
    EXPECT_EQ(Nad_Rule_Visible(2, 1), 1);
    EXPECT_EQ(NadCurrentApplication, -1);
    EXPECT_EQ(Nad_Current_Application(), 0); // decided on the empty list

    Exec ex; // an installation without program directories
    // An installation without program directories does not end the retries either; the scan after
    // the file is written finds it.
    Nad_Scan_Programs();
    ex.file("q8-nlu52", "APP0623.DEF", kVersatz);
    Nad_Scan_Programs();
    EXPECT_EQ(Nad_Program_List()->count, 1);
    EXPECT_EQ(Nad_Current_Application(), 623);

    // Once done, the scan is not repeated.
    ex.file("z", "APP0900.DEF", "#NADS 1\n");
    // After a scan has found programs, later scans keep the list, so program 900 never appears.
    Nad_Scan_Programs();
    EXPECT_EQ(Nad_Program_List()->count, 1);
}
