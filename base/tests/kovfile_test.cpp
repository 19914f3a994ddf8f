// Tests of the base file name (directory, path limit, operations relative to it), the
// temporary-file slots and the line and number readers.
#include "base/kovfile.h"
#include "test_support/kovtestutil.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kovtest::exists;
using kovtest::stream_of;
using kovtest::write_file;

} // namespace

TEST(KovfileBase, DirectoryOfTheBaseName)
{
    // The reset comes first so that a base name left by another test cannot change the directory
    // derived here.
    Kovfile_Reset();
    EXPECT_STREQ(Base_Set_File("C:\\proj\\pos\\NELU_01"), "C:\\proj\\pos\\NELU_01");
    EXPECT_STREQ(Base_Get_Dir(), "C:\\proj\\pos");
    // With no slash but a drive colon, the directory ends at the colon, so "C:NELU_01" gives "C:".
    Base_Set_File("C:NELU_01");
    EXPECT_STREQ(Base_Get_Dir(), "C:");
    Base_Set_File("/tmp/x/NELU_01");
    EXPECT_STREQ(Base_Get_Dir(), "/tmp/x");
    // A name with no separator at all takes the current working directory as its directory.
    Base_Set_File("NELU_01");
    char cwd[300];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_STREQ(Base_Get_Dir(), cwd);
    // A null name leaves an empty base name rather than a null one.
    Base_Set_File(nullptr);
    EXPECT_STREQ(Base_Get_File(), "");
    std::string longer(300, 'a');
    // Longer names are cut to 260 characters, the same limit that Base_Path enforces below.
    EXPECT_EQ(std::strlen(Base_Set_File(longer.c_str())), 260u);
}

TEST(KovfileBase, PathLimit)
{
    Kovfile_Reset();
    EXPECT_STREQ(Base_Path(".bak"), ".bak"); // empty base: the suffix alone

    std::string base(250, 'b');
    Base_Set_File(base.c_str());
    // 250 base characters plus an 11-character suffix make 261, one past the limit, so each
    // operation below reports its own failure value instead of touching a shortened name.
    EXPECT_EQ(Base_Path(".abcdefghij"), nullptr); // 11 characters: 261
    EXPECT_EQ(Base_Fopen(".abcdefghij", "r"), nullptr);
    EXPECT_EQ(Base_Exists(".abcdefghij"), 0);
    // Base_Remove returns 1 on failure and 0 on success, the opposite of Base_Rename and
    // Base_Copy.
    EXPECT_EQ(Base_Remove(".abcdefghij"), 1);
    EXPECT_EQ(Base_Remove_Matching(".abcdefghij"), -1);
    // 250 plus 10 is exactly 260, which still fits.
    const char* p = Base_Path(".abcdefghi"); // 10 characters: 260
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::strlen(p), 260u);

    Base_Set_File("ABCDEFGH");
    char dst[10];
    // dst holds 9 characters plus the terminator; "ABCDEFGH.xyz" needs 12, so null is returned
    // while dst keeps the first 9 characters.
    EXPECT_EQ(Base_Make_Path(dst, ".xyz", sizeof dst), nullptr); // 12 characters
    EXPECT_STREQ(dst, "ABCDEFGH.");
    EXPECT_EQ(Base_Make_Path(dst, "x", sizeof dst), dst); // 9 characters fit
    EXPECT_STREQ(dst, "ABCDEFGHx");
    // A null suffix copies the base name alone and succeeds.
    EXPECT_EQ(Base_Make_Path(dst, nullptr, sizeof dst), dst);
    EXPECT_EQ(Base_Make_Path(nullptr, ".x", 10), nullptr);
}

TEST(KovfileBase, FileOperationsRelativeToTheBase)
{
    Kovfile_Reset();
    kovtest::TempDir tmp("kov_file_");
    std::string dir = tmp.path();
    // The file appears under dir + "/POS_01.inp", so the backslash is treated as a directory
    // separator.
    Base_Set_File((dir + "\\POS_01").c_str()); // Windows separator

    FILE* f = Base_Fopen(".inp", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("data\n", f);
    std::fclose(f);
    EXPECT_TRUE(exists(dir + "/POS_01.inp"));
    EXPECT_EQ(Base_Exists(".inp"), 1);
    EXPECT_EQ(Base_Exists(".INP"), 1); // case-insensitive fallback
    EXPECT_EQ(Base_Exists(".out"), 0);

    EXPECT_EQ(Base_Copy(".inp", ".bak", 0), 1);
    EXPECT_TRUE(exists(dir + "/POS_01.bak"));
    EXPECT_EQ(Base_Rename(".bak", ".old"), 1);
    EXPECT_TRUE(exists(dir + "/POS_01.old"));
    // The second rename finds no ".bak" and returns 0.
    EXPECT_EQ(Base_Rename(".bak", ".old"), 0);
    // Removing an existing file gives 0; removing it again gives 1.
    EXPECT_EQ(Base_Remove(".old"), 0);
    EXPECT_EQ(Base_Remove(".old"), 1);
}

TEST(KovfileBase, RemoveMatching)
{
    Kovfile_Reset();
    kovtest::TempDir tmp("kov_file_");
    std::string dir = tmp.path();
    for (const char* n : {"POS_01.p1", "POS_01.P2", "POS_01.keep", "OTHER.p1"}) write_file(dir + "/" + n, "x");
    Base_Set_File((dir + "/POS_01").c_str());
    // "?" matches one character and case is ignored, so ".p1" and ".P2" go; only names that start
    // with the base name are candidates, so OTHER.p1 stays.
    EXPECT_EQ(Base_Remove_Matching(".p?"), 2);
    EXPECT_FALSE(exists(dir + "/POS_01.p1"));
    EXPECT_FALSE(exists(dir + "/POS_01.P2"));
    EXPECT_TRUE(exists(dir + "/POS_01.keep"));
    EXPECT_TRUE(exists(dir + "/OTHER.p1"));
    // No match is a count of 0, unlike the -1 for a path over the limit.
    EXPECT_EQ(Base_Remove_Matching(".none*"), 0);
}

TEST(KovfileTemp, NamesInTempWithPrefix)
{
    Kovfile_Reset();
    kovtest::TempDir tmp("kov_file_");
    std::string dir = tmp.path();
    // Temporary names are placed in the TEMP directory, here the test's own directory.
    kovtest::ScopedEnv temp_env("TEMP", dir);
    char name[TEMP_NAME_SIZE];
    ASSERT_EQ(Temp_File_Name(name), name);
    EXPECT_EQ(std::string(name).rfind(dir + "/KOV", 0), 0u) << name;
    // Temp_File_Name also creates the file, so that a second call cannot return the same name.
    EXPECT_TRUE(exists(name)); // kept until removed
    char other[TEMP_NAME_SIZE];
    ASSERT_NE(Temp_File_Name(other), nullptr);
    EXPECT_STRNE(name, other);
    EXPECT_EQ(Temp_File_Name(nullptr), nullptr);
}

TEST(KovfileTemp, FiveSlots)
{
    Kovfile_Reset();
    kovtest::TempDir tmp("kov_file_");
    std::string dir = tmp.path();
    kovtest::ScopedEnv temp_env("TEMP", dir);
    FILE* f[5];
    for (FILE*& x : f) {
        x = Temp_File_Open("w+");
        ASSERT_NE(x, nullptr);
    }
    // With all five slots taken, a sixth open fails.
    EXPECT_EQ(Temp_File_Open("w+"), nullptr); // the sixth

    FILE* own = std::tmpfile();
    // A stream that no slot holds gives 0 and stays open, as the fputc shows.
    EXPECT_EQ(Temp_File_Close(own), 0); // not ours: not closed
    EXPECT_EQ(std::fputc('x', own), 'x');
    std::fclose(own);
    EXPECT_EQ(Temp_File_Close(nullptr), 0);

    std::fputs("abc", f[2]);
    EXPECT_EQ(Temp_File_Close(f[2]), 1);
    // Closing f[2] freed its slot, so this open succeeds even though the other four are still
    // held.
    FILE* again = Temp_File_Open("w");
    ASSERT_NE(again, nullptr);
    for (int i = 0; i < 5; ++i)
        if (i != 2) Temp_File_Close(f[i]);
    Temp_File_Close(again);
    // Every temporary file is gone again.
    int left = 0;
    // An empty directory shows that closing a slot also removes its file.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++left;
        ::closedir(d);
    }
    EXPECT_EQ(left, 0);
}

TEST(KovfileReaders, LineReaders)
{
    FILE* f = stream_of("1.5 2 x 4\n 7e1\t8,5\n010 08 -3\n\n");
    double d[4];
    // The return counts lines, not values; reading stops at "x", so the 4 after it is not used and
    // d[2] and d[3] are 0.
    EXPECT_EQ(Read_Line_Doubles(f, d, 4), 1);
    EXPECT_DOUBLE_EQ(d[0], 1.5);
    EXPECT_DOUBLE_EQ(d[1], 2);
    EXPECT_DOUBLE_EQ(d[2], 0);
    EXPECT_DOUBLE_EQ(d[3], 0);
    EXPECT_EQ(Read_Line_Doubles(f, d, 3), 1);
    EXPECT_DOUBLE_EQ(d[0], 70);
    EXPECT_DOUBLE_EQ(d[1], 0); // "8,5" is no number of these files, not 8
    int v[3];
    EXPECT_EQ(Read_Line_Ints(f, v, 3), 1);
    EXPECT_EQ(v[0], 10); // decimal, not octal
    EXPECT_EQ(v[1], 8);
    EXPECT_EQ(v[2], -3);
    // An empty line still counts as a line read, with every value 0.
    EXPECT_EQ(Read_Line_Ints(f, v, 3), 1); // empty line
    EXPECT_EQ(v[0], 0);
    v[0] = 9;
    // At end of file the result is 0, and the values are zeroed anyway.
    EXPECT_EQ(Read_Line_Ints(f, v, 3), 0); // end of file
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(Read_Line_Ints(nullptr, v, 3), 0);
    std::fclose(f);
}

TEST(KovfileReaders, OverlongLineIsConsumedToItsEnd)
{
    std::string line(250, ' ');
    line.replace(0, 1, "1");
    // Only the first 199 characters of a line are parsed, so this 9 at position 230 is ignored.
    line.replace(230, 1, "9"); // beyond the 199 characters that count
    FILE* f = stream_of(line + "\n2 3\n");
    int v[2];
    EXPECT_EQ(Read_Line_Ints(f, v, 2), 1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 0);
    // The rest of the long line is thrown away, so this call reads "2 3".
    EXPECT_EQ(Read_Line_Ints(f, v, 2), 1); // the next line, not the rest
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 3);
    std::fclose(f);
}

TEST(KovfileReaders, RunsAcrossLines)
{
    FILE* f = stream_of("1 16\n010 x 5");
    int v[5] = {9, 9, 9, 9, 9};
    // Read_Ints runs across the line break and returns how many values it read before "x"; the
    // slots after that are set to 0, overwriting the 9s.
    EXPECT_EQ(Read_Ints(f, v, 5), 3);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 16);
    EXPECT_EQ(v[2], 10);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(v[4], 0);
    std::fclose(f);
    f = stream_of("1.25\n-2e3 ");
    double d[3];
    EXPECT_EQ(Read_Doubles(f, d, 3), 2);
    EXPECT_DOUBLE_EQ(d[1], -2000);
    EXPECT_DOUBLE_EQ(d[2], 0);
    EXPECT_EQ(Read_Doubles(f, d, 0), 0);
    EXPECT_EQ(Read_Doubles(nullptr, d, 3), 0);
    std::fclose(f);
}

// What the C library's readers took as another value ("0x10" as 16, "inf",
// "1e999" as infinity, "12abc" as 12, "%i"'s "010" as 8) is no number: each
// reader stops there, and the values from there on are 0. "08" is 8.
TEST(KovfileReaders, ANumberTheCLibraryMisreadIsNoNumber)
{
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {{"0x10", false, 0},  {"0x1.8p0", false, 0}, {"inf", false, 0}, {"nan", false, 0},
                 {"1e999", false, 0}, {"12abc", false, 0},   {"08", true, 8},   {"-4", true, -4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string line = std::string("5 ") + c.text + " 7\n";
        // When the middle token is no number, reading stops there, so the 7 after it is never read
        // and stays 0.
        const double tail = c.read ? 7 : 0;
        double d[3] = {9, 9, 9};
        int v[3] = {9, 9, 9};
        // Four copies, one per call: the two line readers each take one line, and Read_Doubles
        // takes its values from the third.
        FILE* f = stream_of(line + line + line + line);
        EXPECT_EQ(Read_Line_Doubles(f, d, 3), 1);
        EXPECT_DOUBLE_EQ(d[1], c.value);
        EXPECT_DOUBLE_EQ(d[2], tail);
        EXPECT_EQ(Read_Line_Ints(f, v, 3), 1);
        EXPECT_EQ(v[1], int(c.value));
        EXPECT_EQ(v[2], int(tail));
        // On a rejected token only the leading 5 is counted.
        EXPECT_EQ(Read_Doubles(f, d, 3), c.read ? 3 : 1);
        EXPECT_DOUBLE_EQ(d[1], c.value);
        EXPECT_DOUBLE_EQ(d[2], tail);
        std::fclose(f);
        f = stream_of(line);
        EXPECT_EQ(Read_Ints(f, v, 3), c.read ? 3 : 1);
        EXPECT_EQ(v[1], int(c.value));
        std::fclose(f);
    }
}
