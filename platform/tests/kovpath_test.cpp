// Tests of host file names: backslashes turned into slashes, names looked up without regard to
// case, names of files still to be made under missing folders, callers' buffers, and files
// opened only when they are regular files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/kovpath.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"

TEST(Path, BackslashesAndCaseInsensitiveLookup)
{
    kovtest::TempDir d;
    ASSERT_TRUE(d.ok());
    const std::string root = d.path();
    ::mkdir((root + "/NAD").c_str(), 0755);
    std::ofstream(root + "/NAD/Deutschland.NAD") << "x";

    EXPECT_EQ(Kov_Path("a\\b\\c.txt"), "a/b/c.txt");
    EXPECT_EQ(Kov_Path((root + "\\NAD\\Deutschland.NAD").c_str()), root + "/NAD/Deutschland.NAD");
    EXPECT_EQ(Kov_Path((root + "\\nad\\DEUTSCHLAND.nad").c_str()), root + "/NAD/Deutschland.NAD");
    // A file still to be made lands in the folder that exists, whatever its case.
    EXPECT_EQ(Kov_Path((root + "\\nad\\missing.nad").c_str()), root + "/NAD/missing.nad");
    EXPECT_EQ(Kov_Path((root + "\\nad\\neu\\x.nad").c_str()), root + "/NAD/neu/x.nad");
    EXPECT_EQ(Kov_Path((root + "\\gibts\\nad\\x").c_str()), root + "/gibts/nad/x");

    FILE* f = Kov_Fopen((root + "\\Nad\\deutschland.NAD").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 'x');
    std::fclose(f);

    char small[8];
    EXPECT_EQ(Kov_Path_Buf("0123456789", small, sizeof small), nullptr);
    EXPECT_STREQ(small, "");
}

// A name whose folders do not exist yet (a new position's folder) comes back as given from the
// first missing folder on, after the folders that exist in their real case; nothing is made.
TEST(Path, MissingFoldersAndOddNames)
{
    kovtest::TempDir d;
    ASSERT_TRUE(d.ok());
    ASSERT_EQ(::mkdir((d / "Projekt").c_str(), 0755), 0);
    ASSERT_TRUE(kovtest::write_file(d / "Projekt/POS_01.inp", "1"));

    EXPECT_EQ(Kov_Path((d.path() + "\\PROJEKT\\Neu\\Unter\\POS_02.INP").c_str()), d / "Projekt/Neu/Unter/POS_02.INP");
    struct stat st;
    EXPECT_NE(::stat((d / "Projekt/Neu").c_str(), &st), 0);
    // A folder named with a slash at its end keeps it.
    EXPECT_EQ(Kov_Path((d.path() + "\\projekt\\").c_str()), d / "Projekt/");
    // "." and ".." are kept, not looked up.
    EXPECT_EQ(Kov_Path((d.path() + "\\projekt\\..\\PROJEKT\\pos_01.INP").c_str()), d / "Projekt/../Projekt/POS_01.inp");
    // Doubled separators do not lose the rest of the name.
    EXPECT_EQ(Kov_Path((d.path() + "\\\\projekt\\pos_01.inp").c_str()), d / "Projekt/POS_01.inp");
    EXPECT_EQ(Kov_Path(nullptr), "");
    EXPECT_EQ(Kov_Path(""), "");
    EXPECT_EQ(Kov_Fopen(nullptr, "rb"), nullptr);
    EXPECT_EQ(Kov_Fopen((d / "Projekt/POS_01.inp").c_str(), nullptr), nullptr);
    EXPECT_EQ(Kov_Fopen((d.path() + "\\fehlt\\x.inp").c_str(), "rb"), nullptr);
}

TEST(Path, BufferTakesANameThatJustFits)
{
    char buf[6];
    EXPECT_EQ(Kov_Path_Buf("a\\b\\c", buf, sizeof buf), buf); // 5 characters and the end
    EXPECT_STREQ(buf, "a/b/c");
    EXPECT_EQ(Kov_Path_Buf("a\\b\\cd", buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(Kov_Path_Buf("x", nullptr, 4), nullptr);
    EXPECT_EQ(Kov_Path_Buf("x", buf, 0), nullptr);
}

// A file opened by name must be a regular file: what stands in its place is
// refused at once, in every mode, with errno EISDIR (a folder) or ENXIO, and
// is left as it stood; a regular file opens in every mode, and its stream
// waits as a stream does (the descriptor is not left non-blocking).
TEST(Path, OpensRegularFilesOnlyAndNeverWaits)
{
    using kovtest::NotRegular;
    kovtest::TempDir d;
    ASSERT_TRUE(d.ok());
    const struct {
        NotRegular kind;
        int err;
    } stand_ins[] = {
        {NotRegular::Fifo, ENXIO},
        {NotRegular::LinkToDevZero, ENXIO},
        {NotRegular::Folder, EISDIR},
    };
    for (const auto& s : stand_ins) {
        const std::string name = d / "POS_01.inp";
        ASSERT_TRUE(kovtest::put_not_regular(name, s.kind));
        for (const char* mode : {"r", "rb", "r+", "w", "wb", "a", "a+", "w+x"}) {
            kovtest::Watchdog watchdog(std::string("Kov_Fopen of a ") + kovtest::not_regular_name(s.kind));
            errno = 0;
            FILE* f = Kov_Fopen(name.c_str(), mode);
            EXPECT_EQ(f, nullptr) << kovtest::not_regular_name(s.kind) << " " << mode;
            if (f) std::fclose(f);
            EXPECT_EQ(errno, s.err) << kovtest::not_regular_name(s.kind) << " " << mode;
        }
        struct stat st;
        ASSERT_EQ(::lstat(name.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), s.kind == NotRegular::LinkToDevZero);
        EXPECT_EQ(Kov_Not_Regular_Kind(name.c_str()), kovtest::not_regular_words(s.kind));
    }
    // A device named directly.
    EXPECT_EQ(Kov_Fopen("/dev/null", "rb"), nullptr);
    EXPECT_EQ(errno, ENXIO);
    EXPECT_EQ(Kov_Not_Regular_Kind("/dev/null"), "ein Gerät");

    const std::string file = d / "Regel.inp";
    ASSERT_TRUE(kovtest::write_file(file, "3\n"));
    EXPECT_EQ(Kov_Not_Regular_Kind(file.c_str()), "");
    EXPECT_EQ(Kov_Not_Regular_Kind((d / "fehlt").c_str()), "");
    FILE* f = Kov_Fopen((d.path() + "\\REGEL.INP").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(::fcntl(::fileno(f), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(::fcntl(::fileno(f), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    EXPECT_EQ(kovtest::rest_of(f), "3\n");
    std::fclose(f);
    f = Kov_Fopen(file.c_str(), "a");
    ASSERT_NE(f, nullptr);
    std::fputs("0\n", f);
    std::fclose(f);
    EXPECT_EQ(kovtest::read_file(file), "3\n0\n");
    f = Kov_Fopen(file.c_str(), "r+");
    ASSERT_NE(f, nullptr);
    std::fputc('2', f);
    std::fclose(f);
    EXPECT_EQ(kovtest::read_file(file), "2\n0\n");
    f = Kov_Fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(kovtest::read_file(file), "");
    // "x" refuses a file that exists and makes a new one.
    EXPECT_EQ(Kov_Fopen(file.c_str(), "wx"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    f = Kov_Fopen((d / "neu.inp").c_str(), "wbx");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(kovtest::exists(d / "neu.inp"));
    // A missing file keeps the system's reason; a mode fopen does not know is refused.
    EXPECT_EQ(Kov_Fopen((d / "fehlt").c_str(), "r"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(Kov_Fopen(file.c_str(), "q"), nullptr);
    EXPECT_EQ(errno, EINVAL);
}
