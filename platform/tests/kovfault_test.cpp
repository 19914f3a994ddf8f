// The fault hook of the file-replacement service: what it counts, what its
// variable may say, and every step of a replacement, of a new file and of a
// copy failed once and from on, each leaving the old file or none and saying
// why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::Fault;
using kovtest::FaultCounts;
using kovtest::read_file;
using kovtest::write_file;

std::string text_of(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char('a' + i % 26);
    return s;
}

bool fill_with(FILE* f, const std::string& text) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); }

TEST(FaultHook, VariableSaysCountOrKindAndNumber)
{
    struct Case {
        const char* value;
        bool taken;
        int kind;
        long n;
        bool persistent;
    } const cases[] = {
        {"count", true, -1, 0, false},
        {"open:1", true, KOV_FAULT_OPEN, 1, false},
        {"write:3", true, KOV_FAULT_WRITE, 3, false},
        {"flush:2+", true, KOV_FAULT_FLUSH, 2, true},
        {"rename:12", true, KOV_FAULT_RENAME, 12, false},
        {"alloc:250+", true, KOV_FAULT_ALLOC, 250, true},
        {"unlink:1+", true, KOV_FAULT_UNLINK, 1, true},
        {"read:2", true, KOV_FAULT_READ, 2, false},
        {"link:2", true, KOV_FAULT_LINK, 2, false},
        {"lock:1+", true, KOV_FAULT_LOCK, 1, true},
        {"diropen:3", true, KOV_FAULT_DIROPEN, 3, false},
        {"links:2", false, 0, 0, false},
        {"", false, 0, 0, false},
        {"write", false, 0, 0, false},
        {"write:", false, 0, 0, false},
        {"write:0", false, 0, 0, false},
        {"write:-1", false, 0, 0, false},
        {"write:+", false, 0, 0, false},
        {"write:3x", false, 0, 0, false},
        {"write:3++", false, 0, 0, false},
        {"Write:3", false, 0, 0, false},
        {" write:3", false, 0, 0, false},
        {"writes:3", false, 0, 0, false},
        {"sync:1", false, 0, 0, false},
        {"count:1", false, 0, 0, false},
        {"alloc:99999999999999999999999", false, 0, 0, false},
        {"1", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        int kind = 7;
        long n = 7;
        bool persistent = false;
        ASSERT_EQ(Kov_Fault_Parse(c.value, &kind, &n, &persistent), c.taken);
        if (!c.taken) continue;
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(persistent, c.persistent);
    }
    int kind = 0;
    long n = 0;
    bool persistent = false;
    EXPECT_FALSE(Kov_Fault_Parse(nullptr, &kind, &n, &persistent));
}

// A second fault beside the first: a write that fails from on and a removal
// that is refused from on, as on a disk that refuses every change. The
// replacement fails, its temporary file stays and is noted for the caller to
// name; the next Kov_Fault_Arm or Kov_Fault_Disarm ends the second one.
TEST(FaultHook, ASecondFaultFailsBesideTheFirst)
{
    kovtest::TempDir tmp("kovfault_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "liste.oli";
    ASSERT_TRUE(write_file(target, "alt"));
    {
        kovtest::ArmedFault armed(Fault{KOV_FAULT_WRITE, 1, true});
        Kov_Fault_Arm_Also(KOV_FAULT_UNLINK, 1, true);
        EXPECT_EQ(Kov_Replace_File(target.c_str(), [](FILE* f) { return fill_with(f, text_of(2500)); }),
                  KOV_REPLACE_WRITE_FAILED);
        EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_UNLINK), 1);
    }
    EXPECT_EQ(read_file(target), "alt");
    const std::vector<std::string> left = kovtest::temporaries_beside(target);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(Kov_Left_Behind_Text(), "\xE2\x80\x9E" + (tmp / left[0]) +
                                          "\xE2\x80\x9C hat das Programm angelegt und konnte es nicht wieder "
                                          "entfernen; es kann gel\xC3\xB6scht werden.");
    EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    EXPECT_EQ(Kov_Left_Behind_Text(), "");
    std::remove((tmp / left[0]).c_str());
    // Armed anew: the second fault is gone.
    {
        kovtest::ArmedFault armed(Fault{KOV_FAULT_WRITE, 1, true});
        EXPECT_FALSE(Kov_Fault_Fails(KOV_FAULT_UNLINK));
    }
    EXPECT_EQ(Kov_Replace_File(target.c_str(), [](FILE* f) { return fill_with(f, "neu"); }), KOV_REPLACE_OK);
    EXPECT_TRUE(kovtest::temporaries_beside(target).empty());
}

// A replacement of 2500 bytes: one temporary file, the bytes in pieces of at
// most 1024 (1024, 1024, 452), one sync, one rename, the folder's sync after
// it. Unarmed, nothing counts.
TEST(FaultHook, CountsTheStepsOfAReplacement)
{
    kovtest::TempDir tmp("kovfault_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "Pos.dat", text = text_of(2500);
    const FaultCounts counts = kovtest::Count_Faults([&] {
        EXPECT_EQ(Kov_Replace_File(target.c_str(), [&](FILE* f) { return fill_with(f, text); }), KOV_REPLACE_OK);
    });
    // The folder opened once for its sync (diropen), after the rename.
    FaultCounts expected{1, 3, 1, 1, 0, 1};
    expected[KOV_FAULT_DIROPEN] = 1;
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(read_file(target), text);
    EXPECT_FALSE(Kov_Fault_Armed());

    ASSERT_EQ(Kov_Replace_File(target.c_str(), [&](FILE* f) { return fill_with(f, "x"); }), KOV_REPLACE_OK);
    EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_OPEN), 1); // the counts of the last armed run stay
    EXPECT_EQ(read_file(target), "x");
}

// The step runs at each counted operation with its kind, in the order of the
// replacement, before the operation (the file is still the old one at the
// rename); its own operations are counted but run no step, and disarming
// ends it.
TEST(FaultHook, StepRunsAtEachOperationBeforeIt)
{
    kovtest::TempDir tmp("kovfault_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "Pos.dat", other = tmp / "Other.dat";
    ASSERT_TRUE(write_file(target, "old"));
    std::vector<std::string> steps;
    {
        kovtest::ArmedFault counting;
        Kov_Fault_On_Step([&](int kind) {
            steps.push_back(Kov_Fault_Kind_Name(kind));
            if (kind == KOV_FAULT_RENAME) {
                steps.back() += " of \"" + read_file(target) + "\"";
                // A replacement within the step: counted, no step of its own.
                EXPECT_EQ(Kov_Replace_File(other.c_str(), [](FILE* f) { return fill_with(f, "x"); }), KOV_REPLACE_OK);
            }
        });
        ASSERT_EQ(Kov_Replace_File(target.c_str(), [&](FILE* f) { return fill_with(f, text_of(2500)); }),
                  KOV_REPLACE_OK);
        EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_OPEN), 2);
    }
    EXPECT_EQ(steps,
              (std::vector<std::string>{"open", "write", "write", "write", "flush", "rename of \"old\"", "dirsync"}));
    EXPECT_EQ(read_file(other), "x");
    kovtest::ArmedFault counting;
    ASSERT_EQ(Kov_Replace_File(target.c_str(), [](FILE* f) { return fill_with(f, "y"); }), KOV_REPLACE_OK);
    EXPECT_EQ(steps.size(), 7u);
}

// Once: only the n-th fails; from on: the n-th and all later ones.
TEST(FaultHook, FailsTheNthOnceOrFromOn)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "from on" : "once");
        kovtest::ArmedFault armed(Fault{KOV_FAULT_RENAME, 2, persistent});
        std::vector<bool> failed;
        for (int i = 0; i < 4; ++i) {
            errno = 0;
            failed.push_back(Kov_Fault_Fails(KOV_FAULT_RENAME));
            if (failed.back()) {
                EXPECT_EQ(errno, EIO);
            }
            EXPECT_FALSE(Kov_Fault_Fails(KOV_FAULT_OPEN));
        }
        EXPECT_EQ(failed, (std::vector<bool>{false, true, persistent, persistent}));
        EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_RENAME), 4);
        EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_OPEN), 4);
    }
    EXPECT_FALSE(Kov_Fault_Fails(KOV_FAULT_RENAME));
}

// A stream opened for reading reads in pieces under the hook, each counted;
// the armed one breaks the read off with EIO, as a bad sector does, the
// stream still naming its file. No step runs at a read.
TEST(FaultHook, ReadsArePiecesThatFailAsTheDisk)
{
    kovtest::TempDir tmp("kovfault_");
    ASSERT_TRUE(tmp.ok());
    const std::string file = tmp / "Quelle.dat", text = text_of(2500);
    ASSERT_TRUE(write_file(file, text));
    struct Case {
        long n;          // the read that fails; 0: none
        bool persistent; // and every later one
        size_t got;      // the bytes read before it
        long reads;      // counted
    } const cases[] = {
        {0, false, 2500, 4}, {1, false, 0, 1}, {2, false, 1024, 2}, {3, true, 2048, 3}, {4, false, 2500, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        kovtest::ArmedFault armed(Fault{c.n == 0 ? -1 : KOV_FAULT_READ, c.n, c.persistent});
        int steps = 0;
        Kov_Fault_On_Step([&](int) { ++steps; });
        FILE* f = Kov_Fopen(file.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        struct stat st;
        EXPECT_EQ(::fstat(::fileno(f), &st), 0);
        EXPECT_EQ(st.st_size, 2500);
        std::string got(3000, '\0');
        errno = 0;
        got.resize(std::fread(&got[0], 1, got.size(), f));
        EXPECT_EQ(got, text.substr(0, c.got));
        EXPECT_EQ(std::ferror(f) != 0, c.n > 0);
        if (std::ferror(f)) {
            EXPECT_EQ(errno, EIO);
        }
        std::rewind(f);
        EXPECT_EQ(std::fgetc(f), c.persistent ? EOF : 'a');
        EXPECT_EQ(std::fclose(f), 0);
        EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_READ), c.reads + 1);
        EXPECT_EQ(steps, 0);
    }
    // Disarmed, a read is no longer counted.
    const long counted = Kov_Fault_Count(KOV_FAULT_READ);
    EXPECT_EQ(read_file(file), text);
    FILE* plain = Kov_Fopen(file.c_str(), "rb");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::fgetc(plain), 'a');
    std::fclose(plain);
    EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_READ), counted);
}

struct Operation {
    const char* name;
    // Prepares the folder and runs the operation on the file "Pos.dat" there:
    // its failure message ("" when it succeeded).
    std::function<void(const std::string& d)> prepare;
    std::function<std::string(const std::string& d)> run;
};

std::string replace_run(const std::string& d)
{
    const std::string target = d + "/Pos.dat", text = text_of(2500);
    return Kov_Replace_File_Failure(target.c_str(), [&](FILE* f) { return fill_with(f, text); });
}

std::string create_run(const std::string& d)
{
    const std::string target = d + "/Pos.dat", text = text_of(1500);
    int rc = KOV_REPLACE_OK;
    return Kov_Create_File_Failure(
        target.c_str(), [&](FILE* f) { return fill_with(f, text); }, &rc);
}

std::string copy_run(const std::string& d)
{
    const std::string target = d + "/Pos.dat";
    errno = 0;
    const int rc = Kov_Replace_By_Copy((d + "/Quelle.dat").c_str(), target.c_str());
    return rc == KOV_REPLACE_OK ? std::string() : Kov_Write_Failure_Text(target.c_str(), rc, errno);
}

// A writer that closes the stream and writes by the name (a PDF or picture
// writer): only the sync and the rename are the service's steps then.
std::string by_name_run(const std::string& d)
{
    const std::string target = d + "/Pos.dat";
    KovReplacement r;
    errno = 0;
    int rc = Kov_Replace_Open(target.c_str(), &r);
    if (rc != KOV_REPLACE_OK) return Kov_Write_Failure_Text(target.c_str(), rc, errno);
    std::fclose(r.f);
    r.f = nullptr;
    const bool written = write_file(r.temp, text_of(3000));
    errno = 0;
    rc = Kov_Replace_Close(&r, written ? 1 : 0);
    return rc == KOV_REPLACE_OK ? std::string() : Kov_Write_Failure_Text(target.c_str(), rc, errno);
}

const Operation kOperations[] = {
    {"Replace", [](const std::string& d) { write_file(d + "/Pos.dat", "old"); }, replace_run},
    {"CreateNew", [](const std::string&) {}, create_run},
    {"Copy",
     [](const std::string& d) {
         write_file(d + "/Pos.dat", "old");
         write_file(d + "/Quelle.dat", text_of(2100) + std::string("\0\xAE\xAF", 3));
     },
     copy_run},
    {"WrittenByName", [](const std::string& d) { write_file(d + "/Pos.dat", "old"); }, by_name_run},
};

class FaultSweep : public ::testing::TestWithParam<Operation> {};

// Every step failed once and from on: the file is the old one (or none, as
// before) and whole, nothing is left beside it, and the message names the
// file and the reason of the failed step.
TEST_P(FaultSweep, EveryStepFailsCleanly)
{
    const Operation& op = GetParam();
    kovtest::Files fresh;
    FaultCounts counts{};
    {
        kovtest::TempDir tmp("kovfault_");
        ASSERT_TRUE(tmp.ok());
        op.prepare(tmp.path());
        counts = kovtest::Count_Faults([&] { EXPECT_EQ(op.run(tmp.path()), ""); });
        fresh = kovtest::Files_Under(tmp.path());
    }
    EXPECT_EQ(counts[KOV_FAULT_OPEN], 1);
    EXPECT_EQ(counts[KOV_FAULT_FLUSH], 1);
    EXPECT_EQ(counts[KOV_FAULT_RENAME], 1);
    const std::vector<Fault> faults = kovtest::File_Faults(counts);
    ASSERT_FALSE(faults.empty());
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name());
        kovtest::TempDir tmp("kovfault_");
        ASSERT_TRUE(tmp.ok());
        op.prepare(tmp.path());
        const kovtest::Files before = kovtest::Files_Under(tmp.path());
        errno = 0;
        std::string message;
        kovtest::With_Fault(fault, [&] { message = op.run(tmp.path()); });
        EXPECT_EQ(kovtest::Old_Or_New(before, fresh, kovtest::Files_Under(tmp.path())), "");
        EXPECT_EQ(kovtest::Files_Under(tmp.path()), before);
        const std::string file = Oli_Absolute_Path(Kov_Path((tmp / "Pos.dat").c_str()));
        EXPECT_EQ(message, kovtest::Failure_Text(file, fault.kind));
    }
}

INSTANTIATE_TEST_SUITE_P(Service, FaultSweep, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& i) { return std::string(i.param.name); });

// The result code of each step's failure, of a replacement and of a new file.
TEST(FaultHook, EachStepHasItsResultCode)
{
    const int want[] = {KOV_REPLACE_NO_TEMP, KOV_REPLACE_WRITE_FAILED, KOV_REPLACE_WRITE_FAILED,
                        KOV_REPLACE_RENAME_FAILED};
    for (const bool create : {false, true}) {
        for (const int kind : {KOV_FAULT_OPEN, KOV_FAULT_WRITE, KOV_FAULT_FLUSH, KOV_FAULT_RENAME}) {
            SCOPED_TRACE(std::string(Kov_Fault_Kind_Name(kind)) + (create ? " new file" : " replacement"));
            kovtest::TempDir tmp("kovfault_");
            ASSERT_TRUE(tmp.ok());
            const std::string target = tmp / "Pos.dat", text = text_of(1500);
            if (!create) {
                ASSERT_TRUE(write_file(target, "old"));
            }
            int rc = KOV_REPLACE_OK;
            kovtest::With_Fault(Fault{kind, 1, false}, [&] {
                const auto fill = [&](FILE* f) { return fill_with(f, text); };
                rc = create ? Kov_Create_File(target.c_str(), fill) : Kov_Replace_File(target.c_str(), fill);
            });
            EXPECT_EQ(rc, want[kind]) << Kov_Replace_Text(rc);
        }
    }
}

// A fatal stop while files are being written removes their temporary files
// and leaves the old files.
TEST(FaultHook, AbandoningRemovesTheTemporaryFilesUnderWay)
{
    kovtest::TempDir tmp("kovfault_");
    ASSERT_TRUE(tmp.ok());
    const std::string a = tmp / "A.dat", b = tmp / "B.dat";
    ASSERT_TRUE(write_file(a, "old A"));
    KovReplacement ra, rb, done;
    ASSERT_EQ(Kov_Replace_Open(a.c_str(), &ra), KOV_REPLACE_OK);
    ASSERT_EQ(Kov_Replace_Open(b.c_str(), &rb), KOV_REPLACE_OK);
    std::fputs("half of the new A", ra.f);
    std::fflush(ra.f);
    ASSERT_EQ(Kov_Replace_Open((tmp / "C.dat").c_str(), &done), KOV_REPLACE_OK);
    ASSERT_EQ(Kov_Replace_Close(&done, 1), KOV_REPLACE_OK);
    EXPECT_EQ(kovtest::temporaries_beside(a).size(), 1u);

    Kov_Replace_Abandon_All();
    EXPECT_TRUE(kovtest::temporaries_beside(a).empty());
    EXPECT_TRUE(kovtest::temporaries_beside(b).empty());
    EXPECT_EQ(read_file(a), "old A");
    EXPECT_FALSE(kovtest::exists(b));
    EXPECT_TRUE(kovtest::exists(tmp / "C.dat"));
    // The writers close afterwards without harm (as the stop ends the process
    // before, only for the test's own streams).
    EXPECT_NE(Kov_Replace_Close(&ra, 1), KOV_REPLACE_OK);
    EXPECT_NE(Kov_Replace_Close(&rb, 1), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(a), "old A");
}

// A fatal stop removes a temporary file under way only while its name names
// the file the replacement made: a file another writer put under that name
// stays, and so does the old file.
TEST(FaultHook, AbandoningLeavesAFileThatTookATemporaryFilesName)
{
    const struct {
        const char* what;
        std::function<void(const std::string& temp)> take;
    } cases[] = {
        {"renamed over it",
         [](const std::string& temp) {
             write_file(temp + ".x", "another writer's");
             std::rename((temp + ".x").c_str(), temp.c_str());
         }},
        {"made anew after it was removed",
         [](const std::string& temp) {
             ::unlink(temp.c_str());
             write_file(temp, "another writer's");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir tmp("kovfault_");
        ASSERT_TRUE(tmp.ok());
        const std::string a = tmp / "A.dat";
        ASSERT_TRUE(write_file(a, "old A"));
        KovReplacement r;
        ASSERT_EQ(Kov_Replace_Open(a.c_str(), &r), KOV_REPLACE_OK);
        std::fputs("half of the new A", r.f);
        std::fflush(r.f);
        c.take(r.temp);
        Kov_Replace_Abandon_All();
        EXPECT_EQ(read_file(r.temp), "another writer's");
        EXPECT_EQ(read_file(a), "old A");
        // As the stop ends the process before, only for the test's own stream.
        const std::string temp = r.temp;
        EXPECT_EQ(Kov_Replace_Close(&r, 1), KOV_REPLACE_RENAME_FAILED);
        EXPECT_EQ(read_file(temp), "another writer's");
        EXPECT_EQ(read_file(a), "old A");
    }
}

} // namespace
