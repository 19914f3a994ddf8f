// The one file-replacement service: every case a writer meets, in one table.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/kovreplace.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::temporaries_beside;
using kovtest::write_file;

std::string big_text()
{
    std::string s;
    for (int i = 0; i < 5000; ++i) s += char('a' + i % 26);
    return s;
}

mode_t mode_of(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

bool is_link(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t usual_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct Case {
    const char* name;
    // Prepares the folder d; returns the name handed to the service.
    std::function<std::string(const std::string& d)> setup;
    // The new contents ("" with fill_ok false: the writer fails).
    std::string contents;
    bool fill_ok;
    bool full_disk;
    int rc;
    // The file that must hold the result, relative to d, and what it holds.
    const char* result_file;
    std::string expected;
    mode_t expected_mode; // 0: not checked
    // Further checks after the call.
    std::function<void(const std::string& d)> check;
};

// Sets a file's times back by that many days.
void age_by_days(const std::string& path, int days)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= days * 24L * 3600L + (days ? 60 : 0);
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

std::string old_file(const std::string& d, mode_t mode)
{
    write_file(d + "/Pos.dat", "old");
    ::chmod((d + "/Pos.dat").c_str(), mode);
    return d + "/Pos.dat";
}

const Case kCases[] = {
    {"NewFileGetsTheUsualRights", [](const std::string& d) { return d + "/Pos.dat"; }, "new", true, false,
     KOV_REPLACE_OK, "Pos.dat", "new", usual_mode(), nullptr},
    {"OldFileKeepsItsRights", [](const std::string& d) { return old_file(d, 0640); }, "new", true, false,
     KOV_REPLACE_OK, "Pos.dat", "new", 0640, nullptr},
    {"ReadOnlyFileIsNotReplaced", [](const std::string& d) { return old_file(d, 0444); }, "new", true, false,
     KOV_REPLACE_READ_ONLY, "Pos.dat", "old", 0444, nullptr},
    {"LinkStaysAndTheFileItNamesIsReplaced",
     [](const std::string& d) {
         std::filesystem::create_directory(d + "/real");
         write_file(d + "/real/Pos.dat", "old");
         ::chmod((d + "/real/Pos.dat").c_str(), 0604);
         // relative to the link's folder, as a user makes it
         std::filesystem::create_symlink("real/Pos.dat", d + "/link.dat");
         return d + "/link.dat";
     },
     "new", true, false, KOV_REPLACE_OK, "real/Pos.dat", "new", 0604,
     [](const std::string& d) {
         EXPECT_TRUE(is_link(d + "/link.dat"));
         EXPECT_EQ(read_file(d + "/link.dat"), "new");
         EXPECT_EQ(temporaries_beside(d + "/link.dat").size(), 0u);
         EXPECT_EQ(temporaries_beside(d + "/real/Pos.dat").size(), 0u);
     }},
    {"LinkToNothingIsReplacedItself",
     [](const std::string& d) {
         std::filesystem::create_symlink(d + "/nowhere/Pos.dat", d + "/link.dat");
         return d + "/link.dat";
     },
     "new", true, false, KOV_REPLACE_OK, "link.dat", "new", 0,
     [](const std::string& d) { EXPECT_FALSE(is_link(d + "/link.dat")); }},
    {"AnotherWritersTemporaryFileIsLeftAlone",
     [](const std::string& d) {
         write_file(d + "/Pos.dat.tmp", "another writer's, longer than the new contents");
         write_file(d + "/Pos.dat.~kovtmp~k3Xq9Z", "another writer's, made just now");
         return old_file(d, 0644);
     },
     "new", true, false, KOV_REPLACE_OK, "Pos.dat", "new", 0644,
     [](const std::string& d) {
         EXPECT_EQ(read_file(d + "/Pos.dat.tmp"), "another writer's, longer than the new contents");
         EXPECT_EQ(read_file(d + "/Pos.dat.~kovtmp~k3Xq9Z"), "another writer's, made just now");
     }},
    {"LinkInATemporaryPlaceIsNotWrittenThrough",
     [](const std::string& d) {
         write_file(d + "/foreign.txt", "not ours");
         std::filesystem::create_symlink(d + "/foreign.txt", d + "/Pos.dat.tmp");
         std::filesystem::create_symlink(d + "/foreign.txt", d + "/Pos.dat.~kovtmp~a1B2c3");
         age_by_days(d + "/Pos.dat.~kovtmp~a1B2c3", 3);
         return old_file(d, 0644);
     },
     "new", true, false, KOV_REPLACE_OK, "Pos.dat", "new", 0644,
     [](const std::string& d) {
         EXPECT_EQ(read_file(d + "/foreign.txt"), "not ours");
         EXPECT_TRUE(is_link(d + "/Pos.dat.tmp"));
         EXPECT_TRUE(is_link(d + "/Pos.dat.~kovtmp~a1B2c3"));
     }},
    {"FolderOfATemporaryNameIsLeftAlone",
     [](const std::string& d) {
         std::filesystem::create_directory(d + "/Pos.dat.tmp");
         return old_file(d, 0644);
     },
     "new", true, false, KOV_REPLACE_OK, "Pos.dat", "new", 0644,
     [](const std::string& d) { EXPECT_TRUE(std::filesystem::is_directory(d + "/Pos.dat.tmp")); }},
    {"FailingWriterKeepsTheOldFile", [](const std::string& d) { return old_file(d, 0644); }, "", false, false,
     KOV_REPLACE_FILL_FAILED, "Pos.dat", "old", 0644, nullptr},
    {"FullDiskKeepsTheOldFile", [](const std::string& d) { return old_file(d, 0644); }, big_text(), true, true,
     KOV_REPLACE_WRITE_FAILED, "Pos.dat", "old", 0644, nullptr},
    {"MissingFolderIsReported", [](const std::string& d) { return d + "/gone/Pos.dat"; }, "new", true, false,
     KOV_REPLACE_NO_TEMP, "gone", "", 0, nullptr},
    {"FolderAsTargetIsRefused",
     [](const std::string& d) {
         std::filesystem::create_directory(d + "/Pos.dat");
         return d + "/Pos.dat";
     },
     "new", true, false, KOV_REPLACE_NO_NAME, "Pos.dat.tmp", "", 0,
     [](const std::string& d) {
         EXPECT_TRUE(std::filesystem::is_directory(d + "/Pos.dat"));
         EXPECT_EQ(temporaries_beside(d + "/Pos.dat").size(), 0u);
     }},
    // What is no regular file is never replaced: a rename over a FIFO, a
    // socket or a device node (behind a link: /dev/zero when the process may
    // write /dev) would remove it for every program. Tested on a FIFO of the
    // test's own folder, so that a fault here destroys nothing else.
    {"FifoAsTargetIsRefused",
     [](const std::string& d) {
         ::mkfifo((d + "/Pos.dat").c_str(), 0600);
         return d + "/Pos.dat";
     },
     "new", true, false, KOV_REPLACE_NO_NAME, "", "", 0,
     [](const std::string& d) {
         struct stat st;
         EXPECT_TRUE(::lstat((d + "/Pos.dat").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
         EXPECT_EQ(temporaries_beside(d + "/Pos.dat").size(), 0u);
     }},
    {"LinkToAFifoIsRefused",
     [](const std::string& d) {
         std::filesystem::create_directory(d + "/anderswo");
         ::mkfifo((d + "/anderswo/leitung").c_str(), 0600);
         std::filesystem::create_symlink(d + "/anderswo/leitung", d + "/Pos.dat");
         return d + "/Pos.dat";
     },
     "new", true, false, KOV_REPLACE_NO_NAME, "", "", 0,
     [](const std::string& d) {
         struct stat st;
         EXPECT_TRUE(is_link(d + "/Pos.dat"));
         EXPECT_TRUE(::lstat((d + "/anderswo/leitung").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
         EXPECT_EQ(temporaries_beside(d + "/anderswo/leitung").size(), 0u);
     }},
    {"WindowsNameInAFolderOfAnotherCase",
     [](const std::string& d) {
         std::filesystem::create_directory(d + "/Daten");
         write_file(d + "/Daten/Pos.dat", "old");
         return d + "\\DATEN\\Pos.dat";
     },
     "new", true, false, KOV_REPLACE_OK, "Daten/Pos.dat", "new", 0,
     [](const std::string& d) { EXPECT_FALSE(exists(d + "/DATEN")); }},
    {"EmptyNameIsRefused", [](const std::string&) { return std::string(); }, "new", true, false, KOV_REPLACE_NO_NAME,
     "", "", 0, nullptr},
};

// The case's name instead of its bytes in test listings.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Replace : public ::testing::TestWithParam<Case> {};

TEST_P(Replace, Case)
{
    const Case& c = GetParam();
    kovtest::TempDir tmp("kovreplace_");
    ASSERT_TRUE(tmp.ok());
    const std::string d = tmp.path();
    const std::string name = c.setup(d);
    const std::vector<std::string> before =
        *c.result_file ? temporaries_beside(d + "/" + c.result_file) : std::vector<std::string>();

    int rc;
    {
        std::optional<kovtest::FileSizeLimit> disk; // a full disk
        if (c.full_disk) disk.emplace(1000);
        rc = Kov_Replace_File(name.c_str(), [&](FILE* f) {
            if (!c.fill_ok) return false;
            std::fwrite(c.contents.data(), 1, c.contents.size(), f);
            return true;
        });
    }
    EXPECT_EQ(rc, c.rc) << Kov_Replace_Text(rc);
    if (*c.result_file) {
        const std::string result = d + "/" + c.result_file;
        if (c.expected.empty()) {
            EXPECT_FALSE(exists(result) && !std::filesystem::is_directory(result));
        } else {
            EXPECT_EQ(read_file(result), c.expected);
        }
        if (c.expected_mode) {
            EXPECT_EQ(mode_of(result), c.expected_mode);
        }
        // Nothing of this writer's is left beside the file.
        for (const std::string& n : temporaries_beside(result))
            EXPECT_TRUE(std::find(before.begin(), before.end(), n) != before.end()) << n;
    }
    if (c.check) c.check(d);
}

INSTANTIATE_TEST_SUITE_P(Files, Replace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The two-step form, for writers that open the temporary file themselves, and
// the copy.
TEST(ReplaceSteps, OpenWriteByNameAndClose)
{
    kovtest::TempDir tmp("kovreplace_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "Plot.pdf";
    ASSERT_TRUE(write_file(target, "old"));

    KovReplacement r;
    ASSERT_EQ(Kov_Replace_Open(target.c_str(), &r), KOV_REPLACE_OK);
    EXPECT_EQ(r.temp.size(), target.size() + 15);
    EXPECT_EQ(r.temp.rfind(target + ".~kovtmp~", 0), 0u) << r.temp;
    ASSERT_TRUE(write_file(r.temp, "written by name"));
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(Kov_Replace_Close(&r, 1), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(target), "written by name");
    EXPECT_EQ(r.f, nullptr);

    ASSERT_EQ(Kov_Replace_Open(target.c_str(), &r), KOV_REPLACE_OK);
    std::fputs("abandoned", r.f);
    EXPECT_EQ(Kov_Replace_Close(&r, 0), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(read_file(target), "written by name");
    EXPECT_EQ(temporaries_beside(target).size(), 0u);
}

TEST(ReplaceSteps, CopyOntoItselfKeepsTheFileAndAMissingSourceChangesNothing)
{
    kovtest::TempDir tmp("kovreplace_");
    ASSERT_TRUE(tmp.ok());
    const std::string bytes = big_text() + std::string("\0\xAE\xAF", 3);
    ASSERT_TRUE(write_file(tmp / "src.bin", bytes));
    ASSERT_TRUE(write_file(tmp / "dst.bin", "old"));

    EXPECT_EQ(Kov_Replace_By_Copy((tmp / "src.bin").c_str(), (tmp / "src.bin").c_str()), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(tmp / "src.bin"), bytes);
    EXPECT_EQ(Kov_Replace_By_Copy((tmp / "src.bin").c_str(), (tmp / "dst.bin").c_str()), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(tmp / "dst.bin"), bytes);
    EXPECT_EQ(Kov_Replace_By_Copy((tmp / "none.bin").c_str(), (tmp / "dst.bin").c_str()), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(Kov_Replace_By_Copy(tmp.path().c_str(), (tmp / "dst.bin").c_str()), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(read_file(tmp / "dst.bin"), bytes);
}

// Two writers of one file (two windows on one position, a print while a save
// runs): each one's text reaches the target whole, in either order of closing,
// and nothing of either is left beside it.
TEST(ReplaceTwoWriters, EachOneCompletesInEitherOrderOfClosing)
{
    const std::string a_text = "A " + big_text(), b_text = "B " + big_text() + big_text();
    for (const bool a_first : {true, false}) {
        SCOPED_TRACE(a_first ? "A closes first" : "B closes first");
        kovtest::TempDir tmp("kovreplace_");
        ASSERT_TRUE(tmp.ok());
        const std::string target = tmp / "Pos.dat";
        ASSERT_TRUE(write_file(target, "old"));

        KovReplacement a, b;
        ASSERT_EQ(Kov_Replace_Open(target.c_str(), &a), KOV_REPLACE_OK);
        ASSERT_EQ(Kov_Replace_Open(target.c_str(), &b), KOV_REPLACE_OK);
        EXPECT_NE(a.temp, b.temp);
        // Written in turns, as two programs would.
        std::fwrite(a_text.data(), 1, 100, a.f);
        std::fwrite(b_text.data(), 1, b_text.size(), b.f);
        std::fwrite(a_text.data() + 100, 1, a_text.size() - 100, a.f);
        EXPECT_EQ(read_file(target), "old");

        KovReplacement& first = a_first ? a : b;
        KovReplacement& second = a_first ? b : a;
        EXPECT_EQ(Kov_Replace_Close(&first, 1), KOV_REPLACE_OK);
        EXPECT_EQ(read_file(target), a_first ? a_text : b_text);
        EXPECT_EQ(Kov_Replace_Close(&second, 1), KOV_REPLACE_OK);
        EXPECT_EQ(read_file(target), a_first ? b_text : a_text);
        EXPECT_EQ(temporaries_beside(target).size(), 0u);
    }
}

// A temporary file that someone else removed or put another file in the place
// of: the writer reports the failure, the target keeps its old text and the
// other file is neither renamed nor removed.
TEST(ReplaceTwoWriters, OnlyTheFileThisWriterMadeTakesTheTargetsPlace)
{
    for (const bool put_another : {false, true}) {
        SCOPED_TRACE(put_another ? "another file in its place" : "removed");
        kovtest::TempDir tmp("kovreplace_");
        ASSERT_TRUE(tmp.ok());
        const std::string target = tmp / "Pos.dat";
        ASSERT_TRUE(write_file(target, "old"));
        KovReplacement r;
        ASSERT_EQ(Kov_Replace_Open(target.c_str(), &r), KOV_REPLACE_OK);
        std::fputs("new", r.f);
        const std::string temp = r.temp;
        ASSERT_EQ(::unlink(temp.c_str()), 0);
        if (put_another) {
            ASSERT_TRUE(write_file(temp, "someone else's"));
        }
        EXPECT_EQ(Kov_Replace_Close(&r, 1), KOV_REPLACE_RENAME_FAILED);
        EXPECT_EQ(read_file(target), "old");
        if (put_another) {
            EXPECT_EQ(read_file(temp), "someone else's");
        } else {
            EXPECT_FALSE(exists(temp));
        }
    }
}

// Several processes replace one file again and again while it is read: every
// read finds one writer's whole text, and every writer that says "replaced"
// was right at that moment.
TEST(ReplaceTwoWriters, ProcessesRacingOnOneFileNeverLeaveAMixedFile)
{
    kovtest::TempDir tmp("kovreplace_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "Pos.dat";
    const int kWriters = 3, kRounds = 40;
    auto text_of = [](int w) { return std::string(3000 + 1000 * w, char('a' + w)) + "\n"; };
    ASSERT_TRUE(write_file(target, text_of(0)));

    std::vector<pid_t> children;
    for (int w = 1; w <= kWriters; ++w) {
        const pid_t pid = kovtest::Fork_Alone();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string text = text_of(w);
            int failures = 0;
            for (int i = 0; i < kRounds; ++i)
                if (Kov_Replace_File(target.c_str(), [&](FILE* f) {
                        return std::fwrite(text.data(), 1, text.size(), f) == text.size();
                    }) != KOV_REPLACE_OK)
                    ++failures;
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    int reads = 0, bad = 0;
    std::vector<int> status(children.size(), -1);
    for (size_t left = children.size(); left > 0;) {
        const std::string now = read_file(target);
        bool whole = false;
        for (int w = 0; w <= kWriters; ++w) whole = whole || now == text_of(w);
        if (!whole) ++bad;
        ++reads;
        for (size_t k = 0; k < children.size(); ++k) {
            int st = 0;
            if (status[k] == -1 && ::waitpid(children[k], &st, WNOHANG) == children[k]) {
                status[k] = st;
                --left;
            }
        }
    }
    for (int st : status) EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(temporaries_beside(target).size(), 0u);
}

// A new file takes its name only when no file has it: a name taken before
// (a file, a folder, a link that names nothing) is refused without a write; a
// name another writer takes while this one writes keeps the other's file.
// Either way nothing is left beside it.
TEST(CreateFile, TakesTheNameOnlyWhenNoFileHasIt)
{
    kovtest::TempDir tmp("kovcreate_");
    ASSERT_TRUE(tmp.ok());
    const std::string text = big_text();
    const auto fill_with = [](const std::string& t) {
        return [t](FILE* f) { return std::fwrite(t.data(), 1, t.size(), f) == t.size(); };
    };
    const std::string made = tmp / "1.NAD";
    EXPECT_EQ(Kov_Create_File(made.c_str(), fill_with(text)), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(made), text);
    EXPECT_TRUE(temporaries_beside(made).empty());

    ASSERT_EQ(::mkdir((tmp / "2.NAD").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("nirgends", (tmp / "3.NAD").c_str()), 0);
    for (const std::string& taken : {made, tmp / "2.NAD", tmp / "3.NAD"}) {
        SCOPED_TRACE(taken);
        bool filled = false;
        EXPECT_EQ(Kov_Create_File(taken.c_str(),
                                  [&](FILE*) {
                                      filled = true;
                                      return true;
                                  }),
                  KOV_REPLACE_EXISTS);
        EXPECT_FALSE(filled);
        EXPECT_TRUE(temporaries_beside(taken).empty());
    }
    EXPECT_EQ(read_file(made), text);

    // Another writer takes the name while this one writes.
    const std::string raced = tmp / "4.NAD";
    EXPECT_EQ(Kov_Create_File(raced.c_str(),
                              [&](FILE* f) {
                                  EXPECT_TRUE(write_file(raced, "the other's"));
                                  return std::fwrite(text.data(), 1, text.size(), f) == text.size();
                              }),
              KOV_REPLACE_EXISTS);
    EXPECT_EQ(read_file(raced), "the other's");
    EXPECT_TRUE(temporaries_beside(raced).empty());
    // A failed write takes no name.
    const std::string failed = tmp / "5.NAD";
    EXPECT_EQ(Kov_Create_File(failed.c_str(), [](FILE*) { return false; }), KOV_REPLACE_FILL_FAILED);
    EXPECT_FALSE(exists(failed));
    EXPECT_TRUE(temporaries_beside(failed).empty());
}

// Processes making files under the next free number at once: each number is
// taken by one of them, each file holds the whole text of the one that took
// it, and every file a process made is there.
TEST(CreateFile, ProcessesRacingForOneNumberNeverReplaceEachOther)
{
    kovtest::TempDir tmp("kovcreate_");
    ASSERT_TRUE(tmp.ok());
    const int kWriters = 3, kFiles = 30;
    auto text_of = [](int w, int i) { return std::string(2000 + 100 * i, char('a' + w)) + std::to_string(i) + "\n"; };
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = kovtest::Fork_Alone();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each made file's number is reported in a file of the writer's own.
            std::string made;
            for (int i = 0; i < kFiles; ++i) {
                const std::string text = text_of(w, i);
                for (int n = 1;; ++n) {
                    const std::string name = tmp / (std::to_string(n) + ".NAD");
                    const int rc = Kov_Create_File(name.c_str(), [&](FILE* f) {
                        return std::fwrite(text.data(), 1, text.size(), f) == text.size();
                    });
                    if (rc == KOV_REPLACE_EXISTS) continue;
                    if (rc != KOV_REPLACE_OK) ::_exit(1);
                    made += std::to_string(n) + " " + std::to_string(i) + "\n";
                    break;
                }
            }
            ::_exit(write_file(tmp / ("made" + std::to_string(w)), made) ? 0 : 2);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int st = 0;
        ASSERT_EQ(::waitpid(pid, &st, 0), pid);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    int files = 0;
    for (int w = 0; w < kWriters; ++w) {
        const std::string made = read_file(tmp / ("made" + std::to_string(w)));
        int n = 0, i = 0, pos = 0, used = 0;
        while (std::sscanf(made.c_str() + pos, "%d %d\n%n", &n, &i, &used) == 2) {
            pos += used;
            EXPECT_EQ(read_file(tmp / (std::to_string(n) + ".NAD")), text_of(w, i)) << n;
            ++files;
        }
    }
    EXPECT_EQ(files, kWriters * kFiles);
    for (int n = 1; n <= kWriters * kFiles; ++n) {
        EXPECT_TRUE(exists(tmp / (std::to_string(n) + ".NAD"))) << n;
        EXPECT_TRUE(temporaries_beside(tmp / (std::to_string(n) + ".NAD")).empty()) << n;
    }
}

} // namespace

namespace {

// Kills the holder at the end of its scope (or before, by kill()), whatever
// the test asserted meanwhile.
class Holder {
public:
    explicit Holder(pid_t pid) : pid_(pid) {}
    ~Holder() { kill(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    pid_t pid() const { return pid_; }
    void kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

// A process of its own that holds the lock of the folders of files until it
// is killed; its id once it holds them.
pid_t Hold_Lock(const std::vector<std::string>& files)
{
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = kovtest::Fork_Alone();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives the test program
        ::close(ready[0]);
        Kov_Folder_Lock_Set_Wait(5000);
        KovFolderLock lock(files);
        const char held = lock.busy() ? 'b' : 'h';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool ok = pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 'h';
    ::close(ready[0]);
    if (!ok && pid > 0) Holder{pid}.kill();
    return ok ? pid : -1;
}

} // namespace

// The lock of a folder: while another process holds it, a writer of a file in
// that folder waits and then gives up (busy, naming the folder), also through
// a link (the folder of the file it names) and when it locks two folders;
// one of another folder goes on. The system drops the lock when the holder
// ends in any way: a writer after a crash (SIGKILL) gets it at once. A folder
// that does not exist is not locked and blocks nothing.
TEST(FolderLock, AnotherWriterWaitsGivesUpAndTheLockEndsWithItsHolder)
{
    kovtest::TempDir tmp("kovreplace_");
    ASSERT_TRUE(tmp.ok());
    const std::string held = tmp / "pos", other = tmp / "andere";
    std::filesystem::create_directories(held);
    std::filesystem::create_directories(other);
    char* real = ::realpath(held.c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string held_real = real;
    std::free(real);
    ASSERT_TRUE(write_file(held + "/P_01.inp", "3\n"));
    std::filesystem::create_symlink(held + "/P_01.inp", other + "/link.inp");

    Holder holder(Hold_Lock({held + "/P_01.inp"}));
    ASSERT_GT(holder.pid(), 0);
    Kov_Folder_Lock_Set_Wait(150);
    const struct {
        const char* what;
        std::vector<std::string> files;
        bool busy;
    } cases[] = {
        {"a file of the held folder", {held + "/P_01.nad"}, true},
        {"a link to a file there", {other + "/link.inp"}, true},
        {"two folders, one of them held", {other + "/Q_01.inp", held + "/P_01.inp"}, true},
        {"another folder", {other + "/Q_01.inp"}, false},
        {"a folder that does not exist", {tmp / "fehlt/P_01.inp"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const KovFolderLock lock(c.files);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(lock.busy(), c.busy);
        EXPECT_EQ(lock.busy_folder(), c.busy ? held_real : std::string());
        if (c.busy) {
            EXPECT_GE(ms, 150);
        }
    }
    // The writer that gave up holds nothing of what it had locked before.
    const KovFolderLock busy({other + "/Q_01.inp", held + "/P_01.inp"});
    ASSERT_TRUE(busy.busy());
    {
        const KovFolderLock other_folder({other + "/Q_01.inp"});
        EXPECT_FALSE(other_folder.busy());
    }

    // After the crash the writer takes the lock at its first try: a writer
    // shows any wait from its start, and this one shows none.
    holder.kill();
    int waits_shown = 0;
    Kov_Folder_Lock_Set_Waiter([&waits_shown](const std::string&, int, int) {
        ++waits_shown;
        return true;
    });
    {
        const KovFolderLock after_crash({held + "/P_01.inp"});
        EXPECT_FALSE(after_crash.busy());
    }
    Kov_Folder_Lock_Set_Waiter(nullptr);
    EXPECT_EQ(waits_shown, 0);
    Kov_Folder_Lock_Set_Wait(-1);
}

// A holder in this process keeps out a second lock of the same folder (a
// second window's save in the gap of the first one); released, the folder is
// free again.
TEST(FolderLock, IsHeldAgainstAnotherLockOfTheSameProcess)
{
    kovtest::TempDir tmp("kovreplace_");
    ASSERT_TRUE(tmp.ok());
    Kov_Folder_Lock_Set_Wait(50);
    {
        const KovFolderLock first({tmp / "P_01.inp"});
        ASSERT_FALSE(first.busy());
        const KovFolderLock second({tmp / "P_01.nad"});
        EXPECT_TRUE(second.busy());
    }
    const KovFolderLock again({tmp / "P_01.inp"});
    EXPECT_FALSE(again.busy());
    Kov_Folder_Lock_Set_Wait(-1);
}
