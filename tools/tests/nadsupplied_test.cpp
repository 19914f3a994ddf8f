// The tool nadsupplied writes the supplied annex files of the source tree as
// they are committed, and says so when it cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
