// Tests of the German reasons of a failed write: a missing folder, a full or write-protected
// disk, a write-protected file or folder, a folder under the file's name, and the whole message
// naming the file from the root; of a refused read; and that no reason of the file services is
// English.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/kovfilefailure.h"
#include "platform/kovnamedfile.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"

// A message about a failed save names the file from the root and says why.
TEST(Files, WriteFailureNamesTheFileAndTheReason)
{
    kovtest::TempDir d;
    const std::string dir = d.path();
    ASSERT_TRUE(kovtest::write_file(d / "fest.inp", "x"));
    ::chmod((d / "fest.inp").c_str(), 0444);
    ::mkdir((d / "ordner.inp").c_str(), 0755);
    ::mkfifo((d / "fifo.inp").c_str(), 0600);
    // A link into another folder: a new file is made beside the file it names.
    ::mkdir((d / "anderswo").c_str(), 0755);
    ASSERT_TRUE(kovtest::write_file(d / "anderswo/POS01.SPF", "x"));
    ASSERT_EQ(::symlink("anderswo/POS01.SPF", (d / "POS01.SPF").c_str()), 0);
    const std::string q1 = "\xE2\x80\x9E", q2 = "\xE2\x80\x9C";
    struct Case {
        std::string name;
        int rc, err;
        std::string reason;
    } const cases[] = {
        {dir + "/fehlt/POS_01.inp", KOV_REPLACE_NO_TEMP, ENOENT,
         "der Ordner " + q1 + dir + "/fehlt" + q2 + " existiert nicht"},
        {dir + "/POS_01.inp", KOV_REPLACE_WRITE_FAILED, ENOSPC, "der Datentr\xC3\xA4ger ist voll"},
        {dir + "/POS_01.inp", KOV_REPLACE_WRITE_FAILED, EDQUOT, "der Datentr\xC3\xA4ger ist voll"},
        {dir + "/POS_01.inp", KOV_REPLACE_NO_TEMP, EROFS, "der Datentr\xC3\xA4ger ist schreibgesch\xC3\xBCtzt"},
        {dir + "/fest.inp", KOV_REPLACE_READ_ONLY, 0, "die Datei ist schreibgesch\xC3\xBCtzt"},
        {dir + "/POS_01.inp", KOV_REPLACE_NO_TEMP, EACCES,
         "der Ordner " + q1 + dir + q2 + " ist schreibgesch\xC3\xBCtzt (keine Schreibrechte)"},
        {dir + "/ordner.inp", KOV_REPLACE_NO_NAME, 0, "unter diesem Namen steht ein Ordner"},
        {dir + "/fifo.inp", KOV_REPLACE_NO_NAME, 0,
         "unter diesem Namen steht keine gew\xC3\xB6hnliche Datei, sondern eine benannte Pipe (FIFO)"},
        {dir + "/fest.inp", KOV_REPLACE_EXISTS, EEXIST, "eine Datei dieses Namens gibt es schon"},
        {dir + "/POS01.SPF", KOV_REPLACE_NO_TEMP, EACCES,
         "der Ordner " + q1 + std::filesystem::canonical(d / "anderswo").string() + q2 +
             " ist schreibgesch\xC3\xBCtzt (keine Schreibrechte)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kov_Write_Failure_Reason(c.name.c_str(), c.rc, c.err), c.reason) << c.name << " " << c.err;
    EXPECT_EQ(Kov_Write_Failure_Text((dir + "/POS_01.inp").c_str(), KOV_REPLACE_WRITE_FAILED, ENOSPC),
              "Die Datei " + q1 + dir + "/POS_01.inp" + q2 +
                  " konnte nicht geschrieben werden: der Datentr\xC3\xA4ger ist voll.");
}

// A refused read names the file from the root and what stands in its place,
// or the system's reason; nothing is said of a file that is not there (a new
// position has none yet).
TEST(Files, ReadFailureNamesTheFileAndWhatStandsThere)
{
    using kovtest::NotRegular;
    kovtest::TempDir d;
    const std::string q1 = "\xE2\x80\x9E", q2 = "\xE2\x80\x9C";
    const struct {
        NotRegular kind;
        const char* name;
        const char* as_the_host_names_it;
    } stand_ins[] = {{NotRegular::Fifo, "fifo.inp", "FIFO.INP"},
                     {NotRegular::LinkToDevZero, "null.inp", "Null.Inp"},
                     {NotRegular::Folder, "ordner.inp", "ORDNER.inp"}};
    for (const auto& s : stand_ins) {
        ASSERT_TRUE(kovtest::put_not_regular(d / s.name, s.kind));
        // The host's separators and another case reach the same file.
        const std::string host_name = d.path() + "\\" + s.as_the_host_names_it;
        EXPECT_EQ(Kov_Read_Failure_Reason(host_name.c_str(), ENXIO),
                  "keine gew\xC3\xB6hnliche Datei, sondern " + kovtest::not_regular_words(s.kind));
        EXPECT_EQ(Kov_Read_Failure_Text(host_name.c_str(), EISDIR),
                  "Unter dem Namen " + q1 + d / s.name + q2 + " steht keine gew\xC3\xB6hnliche Datei, sondern " +
                      kovtest::not_regular_words(s.kind) + "; es wird nichts daraus gelesen.");
    }
    ASSERT_TRUE(kovtest::write_file(d / "gesperrt.inp", "3\n"));
    EXPECT_EQ(Kov_Read_Failure_Text((d / "gesperrt.inp").c_str(), EACCES),
              "Die Datei " + q1 + d / "gesperrt.inp" + q2 + " kann nicht gelesen werden: keine Zugriffsrechte.");
    EXPECT_EQ(Kov_Read_Failure_Reason((d / "gesperrt.inp").c_str(), 0), "der Grund ist nicht bekannt");
    EXPECT_EQ(Kov_Read_Failure_Text((d / "fehlt.inp").c_str(), ENOENT), "");
    EXPECT_EQ(Kov_Read_Failure_Text((d / "fehlt/x.inp").c_str(), ENOTDIR), "");
    EXPECT_EQ(Kov_Read_Failure_Text(nullptr, ENOENT), "");
}

// A whole file read up to a limit: the bytes of a regular file within it, else
// why not in words that name what stands there; never a wait on a FIFO and
// never an endless read of a device.
TEST(Files, ReadFileWithinALimitSaysWhyItReadNothing)
{
    using kovtest::NotRegular;
    kovtest::TempDir d;
    ASSERT_TRUE(kovtest::write_file(d / "vier.txt", "1234"));
    std::string bytes = "alt";
    EXPECT_EQ(Kov_Read_File_Within((d / "vier.txt").c_str(), 4, &bytes), "");
    EXPECT_EQ(bytes, "1234");
    EXPECT_EQ(Kov_Read_File_Within((d / "vier.txt").c_str(), 3, &bytes),
              "die Datei ist 4 Bytes gro\xC3\x9F; eine Datei dieser Art hat h\xC3\xB6"
              "chstens 3 Bytes");
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(Kov_Read_File_Within((d / "fehlt.txt").c_str(), 4, &bytes), "die Datei oder der Ordner existiert nicht");
    EXPECT_EQ(Kov_Unreadable_Reason((d / "fehlt.txt").c_str(), ENOENT), "die Datei oder der Ordner existiert nicht");
    for (NotRegular kind : {NotRegular::Fifo, NotRegular::LinkToDevZero, NotRegular::Folder}) {
        ASSERT_TRUE(kovtest::put_not_regular(d / "stand.txt", kind));
        const kovtest::Watchdog watchdog(std::string("reading ") + kovtest::not_regular_name(kind));
        EXPECT_EQ(Kov_Read_File_Within((d / "stand.txt").c_str(), 1 << 20, &bytes),
                  "keine gew\xC3\xB6hnliche Datei, sondern " + kovtest::not_regular_words(kind));
        EXPECT_EQ(bytes, "");
    }
}

// The one bounded read: a file up to its kind's bound is opened; one byte more
// is refused at once, before a byte of it is read, and so is a file of 2 GiB
// (with holes, made in no time): none of its bytes is read; the reason names its
// size and the bound, and the message the file. The whole-file reads on top
// refuse alike.
TEST(Files, AFileLargerThanItsKindIsRefusedAtOnceNamingTheBound)
{
    kovtest::TempDir d;
    const std::string q1 = "\xE2\x80\x9E", q2 = "\xE2\x80\x9C";
    const struct {
        const char* what;
        long long size;
        size_t bound;
        bool opened;
    } cases[] = {
        {"at the bound", 100, 100, true},
        {"a byte more", 101, 100, false},
        {"2 GiB", 2147483648LL, 64 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = d / "datei.txt";
        ASSERT_TRUE(kovtest::write_file(name, ""));
        ASSERT_EQ(::truncate(name.c_str(), off_t(c.size)), 0);
        const kovtest::ReadCount start;
        errno = 0;
        FILE* f = Kov_Fopen_Within(name.c_str(), c.bound);
        const int err = errno;
        std::string bytes;
        const std::string whole = Kov_Read_File_Within(name.c_str(), c.bound, &bytes);
        std::string named;
        const int named_rc = Kov_Read_Named_File(name, c.bound, &named);
        const long long bytes_read = start.bytes();
        if (c.opened) {
            ASSERT_NE(f, nullptr);
            std::fclose(f);
            EXPECT_EQ(whole, "");
            EXPECT_EQ(bytes.size(), size_t(c.size));
            EXPECT_EQ(named_rc, KOV_NAMED_OK);
            continue;
        }
        EXPECT_EQ(bytes_read, 0);
        EXPECT_EQ(f, nullptr);
        EXPECT_EQ(err, EFBIG);
        const std::string reason = "die Datei ist " + std::to_string(c.size) +
                                   " Bytes gro\xC3\x9F; eine Datei dieser Art hat h\xC3\xB6"
                                   "chstens " +
                                   std::to_string(c.bound) + " Bytes";
        EXPECT_EQ(whole, reason);
        EXPECT_EQ(bytes, "");
        EXPECT_EQ(named_rc, KOV_NAMED_TOO_LARGE);
        EXPECT_EQ(named, "");
        errno = 0;
        ASSERT_EQ(Kov_Fopen_Within(name.c_str(), c.bound), nullptr);
        EXPECT_EQ(Kov_Read_Failure_Text(name.c_str(), errno),
                  "Die Datei " + q1 + name + q2 + " kann nicht gelesen werden: " + reason + ".");
    }
}

// Without the system's error number the reason is found from the folder and the file; a reason
// that cannot be found is said so, never left empty.
TEST(Files, WriteFailureReasonWithoutAnErrorNumber)
{
    kovtest::TempDir d;
    const std::string dir = d.path();
    const std::string q1 = "\xE2\x80\x9E", q2 = "\xE2\x80\x9C";
    ASSERT_TRUE(kovtest::write_file(d / "fest.inp", "x"));
    ::chmod((d / "fest.inp").c_str(), 0444);
    struct Case {
        std::string name;
        int rc, err;
        std::string reason;
    } const cases[] = {
        {"", KOV_REPLACE_WRITE_FAILED, 0, "es ist kein Dateiname angegeben"},
        // A name with host separators and a missing folder names the folder as the system sees it.
        {dir + "\\fehlt\\POS_01.inp", KOV_REPLACE_NO_TEMP, 0,
         "der Ordner " + q1 + dir + "/fehlt" + q2 + " existiert nicht"},
        // A write-protected file is seen also when the replacement failed later.
        {dir + "/fest.inp", KOV_REPLACE_WRITE_FAILED, 0, "die Datei ist schreibgesch\xC3\xBCtzt"},
        {dir + "/POS_01.inp", KOV_REPLACE_WRITE_FAILED, 0, "der Grund ist nicht bekannt"},
        {dir + "/POS_01.inp", KOV_REPLACE_WRITE_FAILED, EIO, "Ein-/Ausgabefehler des Datentr\xC3\xA4gers"},
        {dir + "/POS_01.inp", KOV_REPLACE_WRITE_FAILED, 4095, "Fehler Nr. 4095 des Systems"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kov_Write_Failure_Reason(c.name.c_str(), c.rc, c.err), c.reason) << c.name << " " << c.err;
    EXPECT_EQ(Kov_Write_Failure_Reason(nullptr, KOV_REPLACE_WRITE_FAILED, 0), "es ist kein Dateiname angegeben");
    EXPECT_EQ(Kov_Write_Failure_Text(nullptr, KOV_REPLACE_WRITE_FAILED, 0),
              "Die Datei " + q1 + q2 + " konnte nicht geschrieben werden: es ist kein Dateiname angegeben.");
}

// No reason of the file services reaches a user in English: not the texts of
// the replacement and named-file results, not the words of any error number
// of the system (its own texts are English), not the reason of a failed save
// whatever the result and error number.
TEST(Files, EveryReasonIsGerman)
{
    // The system's own texts; a number it has no text for gives none.
    std::vector<std::string> system_texts;
    for (int e = 1; e < 200; ++e) {
        const std::string t = std::strerror(e);
        if (t.rfind("Unknown error", 0) != 0) system_texts.push_back(t);
    }
    ASSERT_GT(system_texts.size(), 100u);
    const std::set<std::string> english = {
        "the",       "file",   "cannot", "not",    "no",        "could",   "error",  "such",     "denied",    "failed",
        "unknown",   "be",     "is",     "of",     "directory", "space",   "device", "read",     "made",      "written",
        "temporary", "beside", "limit",  "folder", "outside",   "regular", "larger", "replaced", "permission"};
    // What stands between „ and “ is a file's or folder's name: the user's, not
    // ours, and a folder drawn at random may hold "of" or "is".
    const std::string q1 = "\xE2\x80\x9E", q2 = "\xE2\x80\x9C";
    auto without_names = [&](std::string text) {
        for (size_t open = text.find(q1); open != std::string::npos; open = text.find(q1, open)) {
            const size_t close = text.find(q2, open);
            if (close == std::string::npos) break;
            text.replace(open, close + q2.size() - open, "NAME");
        }
        return text;
    };
    auto check = [&](const std::string& whole, const std::string& what) {
        SCOPED_TRACE(what + ": " + whole);
        EXPECT_FALSE(whole.empty());
        const std::string text = without_names(whole);
        for (const std::string& s : system_texts) EXPECT_EQ(text.find(s), std::string::npos) << s;
        std::string word;
        for (size_t i = 0; i <= text.size(); ++i) {
            const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
            if (std::isalpha(c)) {
                word += char(std::tolower(c));
                continue;
            }
            EXPECT_EQ(english.count(word), 0u) << word;
            word.clear();
        }
    };
    for (int rc = KOV_REPLACE_OK; rc <= KOV_REPLACE_NOT_LOCKED + 1; ++rc)
        check(Kov_Replace_Text(rc), "replace " + std::to_string(rc));
    for (int rc = KOV_NAMED_OK; rc <= KOV_NAMED_OUTSIDE + 1; ++rc)
        check(Kov_Named_File_Text(rc), "named " + std::to_string(rc));
    kovtest::TempDir d;
    const std::string name = d / "POS_01.inp";
    for (int e = 0; e < 200; ++e) {
        if (e) check(Kov_System_Error_Text(e), "errno " + std::to_string(e));
        for (int rc = KOV_REPLACE_NO_NAME; rc <= KOV_REPLACE_NOT_LOCKED; ++rc)
            check(Kov_Write_Failure_Text(name.c_str(), rc, e), "save " + std::to_string(rc) + " " + std::to_string(e));
    }
    // A refused read: what stands in the file's place, or the system's reason.
    ASSERT_TRUE(kovtest::write_file(name, "3\n"));
    for (int e = 1; e < 200; ++e)
        if (e != ENOENT && e != ENOTDIR) check(Kov_Read_Failure_Text(name.c_str(), e), "read " + std::to_string(e));
    for (kovtest::NotRegular kind :
         {kovtest::NotRegular::Fifo, kovtest::NotRegular::LinkToDevZero, kovtest::NotRegular::Folder}) {
        ASSERT_TRUE(kovtest::put_not_regular(name, kind));
        check(Kov_Read_Failure_Text(name.c_str(), ENXIO), kovtest::not_regular_name(kind));
    }
    // The words of the numbers a save meets most.
    EXPECT_EQ(Kov_System_Error_Text(ENOENT), "die Datei oder der Ordner existiert nicht");
    EXPECT_EQ(Kov_System_Error_Text(EACCES), "keine Zugriffsrechte");
    EXPECT_EQ(Kov_System_Error_Text(ENOSPC), "der Datentr\xC3\xA4ger ist voll");
}

// A replacement that fails on a full disk (the file-size limit stands in for
// it) gives the message with the reason of the write that failed, not
// "unknown": the stream's error is taken where it happens. A copy too.
TEST(WriteFailure, ReplacementsGiveTheReasonOfTheFailedWrite)
{
    kovtest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string target = dir / "list.oli", source = dir / "source.oli";
    ASSERT_TRUE(kovtest::write_file(target, "old"));
    ASSERT_TRUE(kovtest::write_file(source, std::string(8192, 'x')));
    const auto fill = [](FILE* f) {
        const std::string block(8192, 'y');
        return std::fwrite(block.data(), 1, block.size(), f) == block.size();
    };
    const std::string too_large = Kov_Write_Failure_Text(target.c_str(), KOV_REPLACE_WRITE_FAILED, EFBIG);
    ASSERT_NE(too_large.find(Kov_System_Error_Text(EFBIG)), std::string::npos);
    {
        kovtest::FileSizeLimit full_disk(1024);
        EXPECT_EQ(Kov_Replace_File_Failure(target.c_str(), fill), too_large);
        EXPECT_NE(Kov_Replace_By_Copy(source.c_str(), target.c_str()), KOV_REPLACE_OK);
    }
    EXPECT_EQ(kovtest::read_file(target), "old");
    EXPECT_TRUE(kovtest::temporaries_beside(target).empty());
    // With room the file is replaced and nothing is said.
    EXPECT_EQ(Kov_Replace_File_Failure(target.c_str(), fill), "");
    EXPECT_EQ(kovtest::read_file(target), std::string(8192, 'y'));
    EXPECT_EQ(Kov_Replace_By_Copy(source.c_str(), target.c_str()), KOV_REPLACE_OK);
    EXPECT_EQ(kovtest::read_file(target), std::string(8192, 'x'));
    // A folder that does not exist is named as the reason.
    const std::string missing = dir / "no/list.oli";
    EXPECT_NE(Kov_Replace_File_Failure(missing.c_str(), fill).find("existiert nicht"), std::string::npos);
}
