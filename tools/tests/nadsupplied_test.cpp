// The tool nadsupplied writes the supplied annex files of the source tree as
// they are committed, and says so when it cannot, in German with the disk's
// reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

// Runs the tool nadsupplied of the build with the arguments; its exit code,
// -1 when it could not be started.
int run_nadsupplied(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{kovtest::tool_path("nadsupplied")};
    argv.insert(argv.end(), args.begin(), args.end());
    return kovtest::Run_Tool(argv).exit_code;
}

} // namespace

TEST(SuppliedAnnexFiles, TheToolWritesThemAsSupplied)
{
    kovtest::TempDir dir("nadsupplied_");
    ASSERT_TRUE(dir.ok());
    ASSERT_EQ(run_nadsupplied({dir.path()}), 0);
    for (const char* file : {"Standard.NAD", "Deutschland.NAD"}) {
        const std::string supplied = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/data/NAD/" + file);
        ASSERT_FALSE(supplied.empty()) << file;
        EXPECT_EQ(kovtest::read_file(dir / file), supplied) << file;
    }
    // A folder that is not there: nothing written, and the tool says so.
    EXPECT_EQ(run_nadsupplied({dir / "fehlt"}), 1);
    EXPECT_FALSE(kovtest::exists(dir / "fehlt"));
    EXPECT_EQ(run_nadsupplied({}), 2);
}

// A write that fails (the test hook: too many open files, a full disk, an
// input/output error when the file is forced to the disk or takes its name)
// is told in German with the file and the disk's reason, and the tool ends
// with 1; the old file stays.
TEST(SuppliedAnnexFiles, AFailedWriteIsToldWithTheDisksReason)
{
    for (const int kind : {KOV_FAULT_OPEN, KOV_FAULT_WRITE, KOV_FAULT_FLUSH, KOV_FAULT_RENAME}) {
        SCOPED_TRACE(Kov_Fault_Kind_Name(kind));
        kovtest::TempDir dir("nadsupplied_");
        ASSERT_TRUE(dir.ok());
        const std::string standard = dir / "Standard.NAD";
        ASSERT_TRUE(kovtest::write_file(standard, "alt"));
        kovtest::ToolOptions o;
        o.set = {"LC_ALL=C.UTF-8", "KOV_TEST_HOOK_FAULT=" + std::string(Kov_Fault_Kind_Name(kind)) + ":1"};
        const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("nadsupplied"), dir.path()}, o);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err.substr(0, r.err.find("KOV_TEST_HOOK_FAULT")),
                  "nadsupplied: " + kovtest::Failure_Text(standard, kind) + "\n");
        EXPECT_EQ(kovtest::read_file(standard), "alt");
        EXPECT_TRUE(kovtest::temporaries_beside(standard).empty());
    }
}
