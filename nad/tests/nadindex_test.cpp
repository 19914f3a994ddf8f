// The index of the user's annex folder: every numbered file by its exact
// name, with its annex's name and its identity, read under the folder's
// lock; nothing while another program holds the folder through the wait.
#include "nad/nadindex.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "nadenv_fixture.h"
#include "nadrec_fixture.h"
#include "platform/kovclock.h"
#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "test_support/filetime.h"
#include "test_support/kovtestutil.h"
#include "test_support/pacedclock.h"
#include "test_support/stoppedwriter.h"

namespace {

using nadtest::AnnexEnv;
using nadtest::RecordBox;

void store_user(int n, const char* name, int flag = 5)
{
    RecordBox r;
    Nad_Default_Blocks(r.get());
    r->flag_index = flag;
    std::snprintf(r->name, sizeof r->name, "%s", name);
    ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
}

// The reader's wait, short for the tests, back at its default afterwards.
struct ShortWait {
    explicit ShortWait(int ms) { Nad_Index_Set_Wait(ms); }
    ~ShortWait() { Nad_Index_Set_Wait(-1); }
};

std::vector<std::string> listed()
{
    std::vector<std::string> names;
    for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i)
        names.push_back(std::to_string(NadList.user_number[i]) + ":" + NadList.names[i]);
    return names;
}

// Each number is one file, named as it stands (a file copied from a Windows
// disk as "2.nad"), with the annex's name and flag of its head and the
// identity of the file read; a second file of a number in another case is
// named beside it and not read; a name that is no annex file's is none.
TEST(AnnexIndex, NamesEachNumbersFileByItsExactName)
{
    namespace fs = std::filesystem;
    AnnexEnv env;
    fs::create_directories(env.nads());
    store_user(1, "Eins", 3);
    store_user(2, "Zwei", 4);
    store_user(3, "Drei", 6);
    fs::rename(env.user_file(2), env.nads() + "/2.nad");
    fs::copy_file(env.user_file(3), env.nads() + "/3.nad");
    for (const char* other : {"03.NAD", "4.NAD.bak", "x.NAD", "4.NADX", ".NAD"})
        ASSERT_TRUE(kovtest::write_file(env.nads() + "/" + other, "NAD/Version 1\n"));

    const NadIndex index = Nad_Read_Index();
    EXPECT_EQ(index.state, NAD_INDEX_READ);
    EXPECT_EQ(index.folder, env.nads());
    ASSERT_EQ(index.entries.size(), 3u);
    const struct {
        int number;
        const char* file;
        const char* name;
        int flag;
        std::vector<std::string> twins;
    } expected[] = {{1, "1.NAD", "Eins", 3, {}}, {2, "2.nad", "Zwei", 4, {}}, {3, "3.NAD", "Drei", 6, {"3.nad"}}};
    for (size_t i = 0; i < 3; ++i) {
        const NadIndexEntry& e = index.entries[i];
        SCOPED_TRACE(expected[i].file);
        EXPECT_EQ(e.number, expected[i].number);
        EXPECT_EQ(e.file, expected[i].file);
        EXPECT_EQ(e.path, env.nads() + "/" + expected[i].file);
        EXPECT_TRUE(e.regular && e.read);
        EXPECT_EQ(e.name, expected[i].name);
        EXPECT_EQ(e.flag_index, expected[i].flag);
        EXPECT_EQ(e.twins, expected[i].twins);
        EXPECT_EQ(e.unread, "");
        struct stat st;
        ASSERT_EQ(::stat(e.path.c_str(), &st), 0);
        EXPECT_EQ(e.id.ino, (unsigned long long)st.st_ino);
        EXPECT_EQ(e.id.size, (unsigned long long)st.st_size);
        NadFileId now;
        ASSERT_TRUE(Nad_File_Id(e.path, &now));
        EXPECT_EQ(now, e.id);
    }
    ASSERT_NE(index.of_name("Zwei"), nullptr);
    EXPECT_EQ(index.of_name("Zwei")->file, "2.nad");
    EXPECT_EQ(index.of_name(" Zwei ")->number, 2);
    EXPECT_EQ(index.of_name("zwei"), nullptr);
    EXPECT_EQ(index.of_number(3)->name, "Drei");
    EXPECT_EQ(index.of_number(4), nullptr);
    // The list and the numbers take the index's files.
    Nad_Build_List();
    EXPECT_EQ(listed(), (std::vector<std::string>{"1:Eins", "2:Zwei", "3:Drei"}));
    EXPECT_EQ(Nad_User_Numbers(), (std::vector<int>{1, 2, 3}));
}

// A file changed in place or replaced has another identity; the same file
// untouched keeps it; nothing there has none.
TEST(AnnexIndex, TheIdentityFollowsEveryChangeOfTheFile)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    NadFileId read;
    ASSERT_TRUE(Nad_File_Id(env.user_file(1), &read));
    NadFileId now;
    ASSERT_TRUE(Nad_File_Id(env.user_file(1), &now));
    EXPECT_EQ(now, read);
    store_user(1, "Eins"); // the same bytes, a new file
    ASSERT_TRUE(Nad_File_Id(env.user_file(1), &now));
    EXPECT_NE(now, read);
    read = now;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, env.user_file(1).c_str(), times, 0), 0);
    ASSERT_TRUE(Nad_File_Id(env.user_file(1), &now));
    EXPECT_NE(now, read);
    EXPECT_FALSE(Nad_File_Id(env.user_file(2), &now));
}

// Where only the change time moved, the bytes kept with the identity
// decide: the file read, renamed (as another run's renumbering moves it),
// is the one read, with the change time it has now; the same file with an
// edit of the same size written in place and its time set back is not, nor
// a renamed file whose bytes were not kept.
TEST(AnnexIndex, OnlyTheBytesReadMakeAFileWithAMovedChangeTimeTheOneRead)
{
    enum Act { kNothing, kRenamed, kEditedTimeSetBack };
    const struct Case {
        const char* what;
        Act act;
        bool bytes_kept;
        bool same;
    } cases[] = {
        {"untouched", kNothing, false, true},
        {"renamed", kRenamed, true, true},
        {"renamed, its bytes not kept", kRenamed, false, false},
        {"edited in place, its time set back", kEditedTimeSetBack, true, false},
    };
    AnnexEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins");
        const std::string bytes = kovtest::read_file(env.user_file(1));
        NadFileId read;
        ASSERT_TRUE(Nad_File_Id(env.user_file(1), &read));
        if (c.bytes_kept) read.bytes = bytes;
        std::string path = env.user_file(1);
        if (c.act == kRenamed) {
            path = env.user_file(2);
            std::filesystem::rename(env.user_file(1), path);
        }
        if (c.act == kEditedTimeSetBack) {
            std::string edit = bytes;
            edit[edit.size() - 2] = edit[edit.size() - 2] == '0' ? '1' : '0';
            ASSERT_TRUE(kovtest::write_file(path, edit));
            ASSERT_TRUE(kovtest::set_mtime(path, read.mtime_ns));
        }
        NadFileId stands;
        ASSERT_TRUE(Nad_File_Id(path, &stands));
        ASSERT_EQ(stands.ino, read.ino);
        ASSERT_EQ(stands.size, read.size);
        ASSERT_EQ(stands.mtime_ns, read.mtime_ns);
        EXPECT_EQ(stands == read, c.act == kNothing);
        NadFileId now;
        EXPECT_EQ(Nad_File_Is(path, read, &now), c.same);
        if (c.same) {
            EXPECT_EQ(now, stands);
            EXPECT_EQ(now.bytes, read.bytes);
        }
    }
}

// A writer that holds the folder in this process (NAD-Pflege's change, which
// reads the index under its own lock) reads it at once; where the folder
// takes no lock the index is read all the same and says so; without DRAM or
// the folder it is empty.
TEST(AnnexIndex, IsReadAtOnceUnderTheLockThisProcessHolds)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    {
        const KovFolderLock lock({env.dram() + "\\NADS"}, 1000);
        ASSERT_FALSE(lock.busy());
        // At once: the read never pauses to wait (its time passes only as it pauses).
        const kovtest::PacedClock clock;
        const NadIndex index = Nad_Read_Index(3000);
        EXPECT_EQ(clock.pauses(), 0);
        EXPECT_EQ(index.state, NAD_INDEX_READ);
        ASSERT_EQ(index.entries.size(), 1u);
        EXPECT_EQ(index.entries[0].name, "Eins");
    }
    Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
    const NadIndex unguarded = Nad_Read_Index();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    EXPECT_EQ(unguarded.state, NAD_INDEX_UNGUARDED);
    ASSERT_EQ(unguarded.entries.size(), 1u);
    EXPECT_EQ(unguarded.entries[0].name, "Eins");

    std::filesystem::remove_all(env.nads());
    EXPECT_EQ(Nad_Read_Index().state, NAD_INDEX_NONE);
    env.unset("DRAM");
    const NadIndex none = Nad_Read_Index();
    EXPECT_EQ(none.state, NAD_INDEX_NONE);
    EXPECT_TRUE(none.entries.empty());
}

// While another program stands stopped between two moves of a renumbering
// (the first annex removed, the second moved down, the third not yet), the
// folder is read by nobody: the index waits for it and is busy after its
// wait, naming the folder; the list stays as it was read before and says
// that the folder is busy. Once the renumbering is done, both hold the new
// numbers.
TEST(AnnexIndex, NothingIsReadFromAFolderAWriterHoldsHalfRenumbered)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    store_user(2, "Zwei");
    store_user(3, "Drei");
    Nad_Build_List();
    const std::vector<std::string> old_ones{"1:Eins", "2:Zwei", "3:Drei"};
    ASSERT_EQ(listed(), old_ones);
    const auto file = [&env](int n) { return env.user_file(n); };
    const ShortWait wait(300);
    kovtest::StoppedWriter writer(
        env.dram() + "\\NADS",
        [&] { return ::unlink(file(1).c_str()) == 0 && std::rename(file(2).c_str(), file(1).c_str()) == 0; },
        [&] { return std::rename(file(3).c_str(), file(2).c_str()) == 0; });
    ASSERT_TRUE(writer.stopped());

    const int64_t start = Kov_Clock_Ms();
    const NadIndex index = Nad_Read_Index();
    EXPECT_GE(Kov_Clock_Ms() - start, 300);
    EXPECT_EQ(index.state, NAD_INDEX_BUSY);
    EXPECT_TRUE(index.entries.empty());
    EXPECT_EQ(index.busy_text(), "Im Ordner „" + env.nads() +
                                     "“ ändert gerade ein anderes Programm die Anwendungsdokumente und gibt sie "
                                     "nicht frei; sie wurden nicht gelesen.");
    Nad_Build_List();
    EXPECT_EQ(listed(), old_ones);
    EXPECT_EQ(std::string(Nad_List_Busy()), index.busy_text());

    ASSERT_TRUE(writer.resume());
    Nad_Build_List();
    EXPECT_EQ(listed(), (std::vector<std::string>{"1:Zwei", "2:Drei"}));
    EXPECT_STREQ(Nad_List_Busy(), "");
}

// A case twin of a number's file is named beside the exact name whichever of
// the two the folder lists first: sixteen numbers, each with "n.NAD" and two
// twins, half of them made twins first, half exact name first, so that no
// order the folder keeps its names in lists every exact name first.
TEST(AnnexIndex, ACaseTwinIsNamedWhicheverTheFolderListsFirst)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    const std::string head = "NAD/Version 1\n 5\n\xAE";
    for (int n = 1; n <= 16; ++n) {
        const std::string base = env.nads() + "/" + std::to_string(n);
        const std::string name = head + "A" + std::to_string(n) + "\xAF\n";
        if (n % 2) {
            ASSERT_TRUE(kovtest::write_file(base + ".NAD", name));
        }
        ASSERT_TRUE(kovtest::write_file(base + ".nad", name));
        ASSERT_TRUE(kovtest::write_file(base + ".Nad", name));
        if (n % 2 == 0) {
            ASSERT_TRUE(kovtest::write_file(base + ".NAD", name));
        }
    }
    const NadIndex index = Nad_Read_Index();
    ASSERT_EQ(index.entries.size(), 16u);
    for (const NadIndexEntry& e : index.entries) {
        const std::string n = std::to_string(e.number);
        SCOPED_TRACE(n);
        EXPECT_EQ(e.file, n + ".NAD");
        EXPECT_EQ(e.twins, (std::vector<std::string>{n + ".Nad", n + ".nad"}));
        EXPECT_EQ(e.name, "A" + n);
    }
}

// A name that the file's end cuts ("Mein" of a file ending before its closing
// mark) is no annex's name: the file is listed without one, and a position
// naming "Mein" finds nothing there.
TEST(AnnexIndex, ANameTheFilesEndCutsNamesNoAnnex)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), "NAD/Version 1\n 5\n\xAEMein"));
    const NadIndex index = Nad_Read_Index();
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_TRUE(index.entries[0].read);
    EXPECT_EQ(index.entries[0].name, "");
    EXPECT_EQ(index.of_name("Mein"), nullptr);
}

// Two annexes whose names differ only in blanks at their ends: each spelling
// finds its own annex, the higher number too, before the look-alike.
TEST(AnnexIndex, TheExactSpellingIsFoundBeforeALookAlike)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), "NAD/Version 1\n 5\n\xAE Zwei\xAF\n"));
    ASSERT_TRUE(kovtest::write_file(env.user_file(2), "NAD/Version 1\n 5\n\xAEZwei\xAF\n"));
    const NadIndex index = Nad_Read_Index();
    ASSERT_EQ(index.entries.size(), 2u);
    ASSERT_NE(index.of_name("Zwei"), nullptr);
    EXPECT_EQ(index.of_name("Zwei")->number, 2);
    ASSERT_NE(index.of_name(" Zwei"), nullptr);
    EXPECT_EQ(index.of_name(" Zwei")->number, 1);
}

} // namespace

namespace {

// The bytes of an annex file of the name whose solid timber has gamma_M.
std::string annex_bytes(const char* name, double gamma)
{
    RecordBox r;
    Nad_Default_Blocks(r.get());
    r->flag_index = 5;
    r->ec5.gamma_m_solid = gamma;
    std::snprintf(r->name, sizeof r->name, "%s", name);
    char* buf = nullptr;
    size_t size = 0;
    FILE* f = ::open_memstream(&buf, &size);
    if (!f) return std::string();
    Nad_Write_File(f, r.get());
    std::fclose(f);
    const std::string bytes(buf, size);
    std::free(buf);
    return bytes;
}

} // namespace

// A reader by name reads the entry's file under the hold of the lock that
// found it: a writer that takes the lock (a renumbering) cannot act between
// the index and the read. Where the folder takes no lock, a renumbering by
// another program between the two moves the file away; it is looked up again
// by its name and read from its new number, never taken for missing.
TEST(AnnexIndex, ANamedReadReadsItsFileUnderTheHoldThatFoundIt)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    store_user(2, "Zwei");
    store_user(3, "Drei");
    int looks = 0;
    Nad_Set_Named_Read_Hook([&](const NadIndexEntry& e) {
        ++looks;
        EXPECT_EQ(e.number, 3);
        const KovFolderLock writer({env.dram() + "\\NADS"}, 0);
        EXPECT_TRUE(writer.busy());
    });
    RecordBox r;
    NadNamedRead got = Nad_Read_Named("Drei", r.get());
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(got.loaded, 1);
    EXPECT_EQ(got.entry.number, 3);
    EXPECT_STREQ(r->name, "Drei");

    looks = 0;
    Nad_Set_Named_Read_Hook([&](const NadIndexEntry& e) {
        if (looks++ > 0) return;
        EXPECT_EQ(e.number, 3);
        ASSERT_EQ(::unlink(env.user_file(1).c_str()), 0);
        ASSERT_EQ(std::rename(env.user_file(2).c_str(), env.user_file(1).c_str()), 0);
        ASSERT_EQ(std::rename(env.user_file(3).c_str(), env.user_file(2).c_str()), 0);
    });
    Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
    RecordBox moved;
    got = Nad_Read_Named("Drei", moved.get());
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    Nad_Set_Named_Read_Hook(nullptr);
    EXPECT_EQ(looks, 2);
    EXPECT_TRUE(got.found);
    EXPECT_EQ(got.loaded, 1);
    EXPECT_EQ(got.entry.number, 2);
    EXPECT_EQ(Nad_Loaded_Path(), env.user_file(2));
    EXPECT_STREQ(moved->name, "Drei");
}

// A read by name that finds no annex of the name looks at the folder once:
// only a file replaced between the index and its read is looked up again.
TEST(AnnexIndex, ANamedReadThatFindsNothingLooksOnce)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    const long before = Nad_Index_Reads();
    RecordBox r;
    const NadNamedRead got = Nad_Read_Named("Fehlt", r.get());
    EXPECT_FALSE(got.found);
    EXPECT_FALSE(got.index.busy());
    EXPECT_EQ(Nad_Index_Reads() - before, 1);
}

// A second file of a number in another case (2.nad beside 2.NAD) is not
// read, and is named wherever the folder's unread files are: in the index's
// sentences and in what the list tells of files it could not read.
TEST(AnnexIndex, ATwinOfANumbersFileIsNamed)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    store_user(2, "Zwei");
    ASSERT_TRUE(kovtest::write_file(env.nads() + "/2.nad", annex_bytes("Zwilling", 1.3)));
    const std::string told = "Die Datei " + env.nads() +
                             "/2.nad wird nicht gelesen: Die Nummer 2 hat die Datei 2.NAD, deren Name sich nur in "
                             "der Gro\xC3\x9F- und Kleinschreibung unterscheidet.\n";
    EXPECT_EQ(Nad_Read_Index().unread(), told);
    Nad_Build_List();
    EXPECT_EQ(std::string(Nad_Unread_User_Files()), told);
    EXPECT_EQ(listed(), (std::vector<std::string>{"1:Eins", "2:Zwei"}));
}

// The list built from a whole index that a caller already holds is the list
// a read of its own gives: the annexes it has room for, the rest counted as
// beyond, and the unread files among those it holds named (a twin beyond
// the room is in neither). The folder is not read again.
TEST(AnnexIndex, TheListFromAHeldIndexIsTheListOfItsOwnRead)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    const int kAnnexes = NAD_LIST_MAX + 5; // 7 beyond the list's 298
    for (int n = 1; n <= kAnnexes; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "C%04d", n);
        ASSERT_TRUE(kovtest::write_file(env.user_file(n), annex_bytes(name, 1.3)));
    }
    ASSERT_TRUE(kovtest::write_file(env.nads() + "/4.nad", annex_bytes("Zwilling", 1.3)));
    ASSERT_TRUE(kovtest::write_file(env.nads() + "/303.nad", annex_bytes("Zwilling", 1.3)));
    Nad_Build_List();
    const std::vector<std::string> own = listed();
    const std::string own_unread = Nad_Unread_User_Files();
    ASSERT_EQ(Nad_List_Beyond(), 7);
    ASSERT_NE(own_unread.find("/4.nad"), std::string::npos);
    ASSERT_EQ(own_unread.find("/303.nad"), std::string::npos);

    const NadIndex whole = Nad_Read_Index();
    ASSERT_EQ(whole.entries.size(), size_t(kAnnexes));
    Nad_Build_List(NadIndex()); // empties the user's part of the list
    const long reads = Nad_Index_Reads();
    Nad_Build_List(whole);
    EXPECT_EQ(Nad_Index_Reads(), reads);
    EXPECT_EQ(listed(), own);
    EXPECT_EQ(Nad_List_Beyond(), 7);
    EXPECT_EQ(std::string(Nad_Unread_User_Files()), own_unread);
}

namespace {

// The user's annexes B0001 to B<count> (numbered files 1 to count), the
// solid timber's gamma_M of annex n gamma(n).
bool numbered_annexes(const AnnexEnv& env, int count, double (*gamma)(int))
{
    std::filesystem::create_directories(env.nads());
    for (int n = 1; n <= count; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "B%04d", n);
        if (!kovtest::write_file(env.user_file(n), annex_bytes(name, gamma(n)))) return false;
    }
    return true;
}

} // namespace

// A start that asks for a block of the annex before it names its annex (a
// batch run: the program's getters, then the position's annex by its name)
// reads the list once: with 310 annexes each of the 298 files the list has
// room for is opened once, none twice.
TEST(AnnexIndex, AStartReadsTheListOnce)
{
    AnnexEnv env;
    ASSERT_TRUE(numbered_annexes(env, 310, [](int) { return 1.3; }));
    Nad_Reset_Annex_State();
    kovtest::OpenCounter opens(env.nads());
    ASSERT_TRUE(opens.ok());
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.3);
    EXPECT_EQ(nadtest::Select_Counting_Warnings("Deutschland"), 0);
    EXPECT_EQ(opens.take(), NAD_LIST_MAX - 2);
    EXPECT_EQ(NadList.count, NAD_LIST_MAX);
    EXPECT_STREQ(NadList.names[NAD_LIST_MAX - 1], "B0298");
}

// Numbered files that cannot be read (here folders under an annex's
// number) take none of the list's 298 places: with 298 annexes and two such
// among 300 numbered files every annex is listed and none stands beyond.
TEST(AnnexIndex, UnreadableFilesTakeNoPlaceInTheList)
{
    AnnexEnv env;
    ASSERT_TRUE(numbered_annexes(env, 300, [](int) { return 1.3; }));
    for (const int n : {10, 20}) {
        ASSERT_TRUE(std::filesystem::remove(env.user_file(n)));
        ASSERT_TRUE(std::filesystem::create_directory(env.user_file(n)));
    }
    Nad_Build_List();
    EXPECT_EQ(NadList.count, NAD_LIST_MAX);
    EXPECT_EQ(Nad_List_Beyond(), 0);
    EXPECT_STREQ(NadList.names[NAD_LIST_MAX - 1], "B0300");
}

// The annexes beyond the list's room are counted in words that fit their
// number: none, one ("ein weiteres"), two and more ("2 weitere").
TEST(AnnexIndex, TheAnnexesBeyondTheListAreCountedRight)
{
    const struct {
        int annexes;
        const char* told; // "" for nothing
    } cases[] = {{NAD_LIST_MAX - 2, ""},
                 {NAD_LIST_MAX - 1, "steht ein weiteres Anwendungsdokument"},
                 {NAD_LIST_MAX, "stehen 2 weitere Anwendungsdokumente"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.annexes);
        AnnexEnv env;
        ASSERT_TRUE(numbered_annexes(env, c.annexes, [](int) { return 1.3; }));
        Nad_Build_List();
        EXPECT_EQ(Nad_List_Beyond(), c.annexes - (NAD_LIST_MAX - 2));
        const std::string text = Nad_List_Beyond_Text();
        if (!*c.told) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_EQ(text, "Im Ordner \xE2\x80\x9E" + env.nads() + "\xE2\x80\x9C " + c.told +
                            " \xC3\xBC"
                            "ber die 298 hinaus, die diese Liste fasst; eine Position, die eines davon nennt, "
                            "verwendet es.");
    }
}

// 1,000 annexes, of which the list holds its 298 and says how many stand
// beyond. A position naming B0500
// (500.NAD) is not told that its annex cannot be found and is not switched
// to Deutschland: the annex is found by its name and its values are used.
TEST(AnnexIndex, AnAnnexBeyondTheListsRoomIsUsed)
{
    AnnexEnv env;
    ASSERT_TRUE(numbered_annexes(env, 1000, [](int n) { return n == 500 ? 1.45 : 1.3; }));
    // The list opens the files whose heads it has room for, and not one of
    // those beyond: it counts them by their names.
    kovtest::OpenCounter opens(env.nads());
    ASSERT_TRUE(opens.ok());
    Nad_Build_List();
    EXPECT_EQ(opens.take(), NAD_LIST_MAX - 2);
    EXPECT_EQ(NadList.count, NAD_LIST_MAX);
    EXPECT_EQ(Nad_List_Beyond(), 1000 - (NAD_LIST_MAX - 2));
    EXPECT_EQ(std::string(Nad_List_Beyond_Text()),
              "Im Ordner \xE2\x80\x9E" + env.nads() +
                  "\xE2\x80\x9C stehen 702 weitere Anwendungsdokumente \xC3\xBC"
                  "ber die 298 hinaus, die diese Liste fasst; eine Position, die eines davon nennt, verwendet es.");
    EXPECT_EQ(Nad_List_Index("B0500"), -1);

    EXPECT_EQ(nadtest::Select_Counting_Warnings("B0500"), 0);
    EXPECT_STREQ(Nad_Get_Active_Name(), "B0500");
    EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.45);
    EXPECT_EQ(Nad_Active_Record()->user_defined, 1);
    EXPECT_STREQ(Nad_Unused_File(), "");
    EXPECT_EQ(Nad_Active_File().path, env.user_file(500));
    EXPECT_EQ(Nad_Get_Flag_Index(), 5);
}

// The test program takes closedir through this wrapper (nad/CMakeLists.txt),
// which passes every call on: at the close of the next listing of a folder
// that a test names, another program changes that folder, once.
extern "C" int __real_closedir(DIR* d);
extern "C" int __wrap_closedir(DIR* d);

namespace {

// The index's entries read, "number:name".
std::vector<std::string> numbered(const NadIndex& index)
{
    std::vector<std::string> read;
    for (const NadIndexEntry& e : index.entries)
        if (e.read) read.push_back(std::to_string(e.number) + ":" + e.name);
    return read;
}

std::string g_listed_folder;
std::function<void()> g_after_listing;

// Whether d lists the folder: the same one on the disk.
bool lists(DIR* d, const std::string& folder)
{
    struct stat listed, named;
    return d && ::fstat(::dirfd(d), &listed) == 0 && ::stat(folder.c_str(), &named) == 0 &&
           listed.st_dev == named.st_dev && listed.st_ino == named.st_ino;
}

// change runs once, as the next listing of folder is closed; none after the
// end of the scope.
struct AfterListing {
    AfterListing(const std::string& folder, std::function<void()> change)
    {
        g_listed_folder = folder;
        g_after_listing = std::move(change);
    }
    ~AfterListing() { g_after_listing = nullptr; }
};

} // namespace

extern "C" int __wrap_closedir(DIR* d)
{
    const bool listed = g_after_listing && lists(d, g_listed_folder);
    const int rc = __real_closedir(d);
    if (listed) {
        const std::function<void()> change = std::move(g_after_listing);
        g_after_listing = nullptr;
        change();
    }
    return rc;
}

// Where the folder takes no lock, another program adds an annex after the
// index listed the folder and before it read the heads of what it listed:
// the folder changed during the read, and the index is read again until it
// holds every annex as the folder stands after the change, never the half
// it listed before.
TEST(AnnexIndex, AFolderWithoutLocksChangedDuringTheReadIsReadWhole)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    store_user(2, "Zwei");
    const std::string drei = annex_bytes("Drei", 1.3);
    int changes = 0;
    const AfterListing meanwhile(env.nads(), [&] {
        ++changes;
        EXPECT_TRUE(kovtest::write_file(env.user_file(3), drei));
    });
    Kov_Fault_Set_Share(KOV_SHARE_NO_LOCKS);
    const NadIndex index = Nad_Read_Index();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(index.state, NAD_INDEX_UNGUARDED);
    EXPECT_EQ(numbered(index), (std::vector<std::string>{"1:Eins", "2:Zwei", "3:Drei"}));
}

// A reader that may not wait (wait 0) still waits the least moment for a
// writer that stands between two steps of its change (a renumbering, the
// first annex removed and the second moved down): past the first look at the
// lock it looks again, finds the writer done, and reads the folder as the
// change left it; it never calls a writer busy that holds the folder for
// a moment.
TEST(AnnexIndex, AReaderThatMayNotWaitWaitsForAWriterBetweenTwoSteps)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    store_user(2, "Zwei");
    store_user(3, "Drei");
    const auto file = [&env](int n) { return env.user_file(n); };
    kovtest::StoppedWriter writer(
        env.dram() + "\\NADS",
        [&] { return ::unlink(file(1).c_str()) == 0 && std::rename(file(2).c_str(), file(1).c_str()) == 0; },
        [&] { return std::rename(file(3).c_str(), file(2).c_str()) == 0; });
    ASSERT_TRUE(writer.stopped());
    // The reader's time passes only as it pauses, a look's pause at a time:
    // its first look past the lock finds the writer still there, time has
    // passed, and only the least wait keeps it looking; at its second pause
    // the writer makes its last step and ends.
    NadIndex index;
    int pauses = 0;
    {
        const kovtest::PacedClock clock([&](int pause) {
            pauses = pause;
            if (pause == 2) {
                EXPECT_TRUE(writer.resume());
            }
        });
        index = Nad_Read_Index(0);
    }
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(index.state, NAD_INDEX_READ);
    EXPECT_EQ(numbered(index), (std::vector<std::string>{"1:Zwei", "2:Drei"}));
}
