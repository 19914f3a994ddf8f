// The output lists of the command-line tools (--oli of conndesign and
// cltcheck) with every step of the file service and every allocation of the
// counted allocator failed in turn, through the test hook's variable
// KOV_TEST_HOOK_FAULT: the list is the old one or the new one, whole, no
// temporary file is left, and standard error names the list and the reason
// (a failed allocation: the fatal message and the fatal exit code).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovhost.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

using kovtest::Fault;
using kovtest::FaultCounts;
using kovtest::Files;
using kovtest::ToolRun;

struct ToolCase {
    const char* name;
    const char* tool;
    std::vector<std::string> args; // "LIST" stands for the output list's path
    int exit_without_list;         // the exit code when the list cannot be written
};

const ToolCase kTools[] = {
    {"Conndesign",
     "conndesign",
     {"--rules", "de", "--oli", "LIST", std::string(KOV_SOURCE_DIR) + "/connections/tests/samples/bolt_m12.txt"},
     1},
    {"Cltcheck", "cltcheck", {"check", "4", "6", "--M", "10", "--V", "12", "--oli", "LIST"}, 1},
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class OliFaults : public ::testing::TestWithParam<ToolCase> {
protected:
    // The tool in the test's folder over an earlier list, the hook's
    // variable as given ("" for none).
    ToolRun Run(const std::string& hook)
    {
        EXPECT_TRUE(kovtest::write_file(list, "alte Liste\n"));
        before = kovtest::Files_Under(dir.path());
        kovtest::ToolOptions o;
        o.folder = dir.path();
        o.unset = {"DRAM", "KOV_TEST_HOOK_FAULT"};
        o.set = {"DATA=" + std::string(KOV_SOURCE_DIR) + "/data"};
        if (!hook.empty()) o.set.push_back(hook);
        std::vector<std::string> argv{kovtest::tool_path(GetParam().tool)};
        for (const std::string& a : GetParam().args) argv.push_back(a == "LIST" ? list : a);
        return kovtest::Run_Tool(argv, o);
    }

    kovtest::TempDir dir{"olifaults_"};
    const std::string list = dir / "liste.oli";
    Files before; // the folder before the run
};

TEST_P(OliFaults, TheListIsOldOrNewAndTheFailureIsNamed)
{
    const ToolCase& c = GetParam();
    const ToolRun counted = Run("KOV_TEST_HOOK_FAULT=count");
    ASSERT_EQ(counted.exit_code, 0) << counted.err;
    const FaultCounts counts = kovtest::Counts_Of_Program(counted.err);
    const Files fresh = kovtest::Files_Under(dir.path());
    ASSERT_NE(fresh, before);
    // One list: one temporary file, one sync, one rename; several pieces.
    EXPECT_EQ(counts[KOV_FAULT_OPEN], 1);
    EXPECT_EQ(counts[KOV_FAULT_FLUSH], 1);
    EXPECT_EQ(counts[KOV_FAULT_RENAME], 1);
    EXPECT_GE(counts[KOV_FAULT_WRITE], 2);
    // Without the variable the same list and no count.
    const ToolRun plain = Run("");
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_EQ(plain.err.find("KOV_TEST_HOOK_FAULT"), std::string::npos) << plain.err;
    EXPECT_EQ(kovtest::Files_Under(dir.path()), fresh);

    for (const Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        const ToolRun r = Run(fault.environment());
        EXPECT_EQ(r.exit_code, c.exit_without_list) << r.err;
        EXPECT_EQ(kovtest::Files_Under(dir.path()), before);
        EXPECT_NE(r.err.find(kovtest::Failure_Text(list, fault.kind)), std::string::npos) << r.err;
    }

    for (long n = 1; n <= counts[KOV_FAULT_ALLOC]; ++n) {
        SCOPED_TRACE("alloc " + std::to_string(n));
        const ToolRun r = Run(Fault{KOV_FAULT_ALLOC, n, false}.environment());
        EXPECT_EQ(r.exit_code, KOV_EXIT_FATAL_STOP) << r.err;
        EXPECT_NE(r.err.find("Speicher nicht aussreichend!"), std::string::npos) << r.err;
        EXPECT_EQ(kovtest::Old_Or_New(before, fresh, kovtest::Files_Under(dir.path())), "");
    }
}

// A disk that refuses to remove as well ("<kind>:<n>,unlink:1+"): each step
// failed in turn while the temporary file cannot be removed either. The tool
// names what it left beside the list on standard error, with its path, and
// ends as without the list.
TEST_P(OliFaults, WhatTheToolCouldNotRemoveIsNamed)
{
    const ToolCase& c = GetParam();
    const FaultCounts counts = kovtest::Counts_Of_Program(Run("KOV_TEST_HOOK_FAULT=count").err);
    int named = 0;
    for (const Fault& fault : kovtest::File_Faults(counts)) {
        if (fault.kind == KOV_FAULT_OPEN) continue; // no temporary file made
        SCOPED_TRACE(fault.name());
        for (const std::string& t : kovtest::temporaries_beside(list)) std::remove((dir / t).c_str());
        const ToolRun r = Run(fault.environment() + ",unlink:1+");
        EXPECT_EQ(r.exit_code, c.exit_without_list) << r.err;
        EXPECT_EQ(kovtest::read_file(list), "alte Liste\n");
        const std::vector<std::string> left = kovtest::temporaries_beside(list);
        EXPECT_EQ(left.size(), 1u);
        for (const std::string& t : left) {
            EXPECT_NE(r.err.find("\xE2\x80\x9E" + (dir / t) +
                                 "\xE2\x80\x9C hat das Programm angelegt und konnte es nicht wieder entfernen; es "
                                 "kann gel\xC3\xB6scht werden."),
                      std::string::npos)
                << r.err;
            ++named;
        }
    }
    EXPECT_GT(named, 4);
}

INSTANTIATE_TEST_SUITE_P(Tools, OliFaults, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<ToolCase>& i) { return std::string(i.param.name); });

// A value of the variable that is not understood is named and arms nothing:
// the list is written as without it.
TEST(OliFaultsVariable, AValueNotUnderstoodIsNamedAndArmsNothing)
{
    kovtest::TempDir dir("olifaults_");
    const std::string list = dir / "liste.oli";
    kovtest::ToolOptions o;
    o.folder = dir.path();
    o.unset = {"DRAM"};
    o.set = {"DATA=" + std::string(KOV_SOURCE_DIR) + "/data", "KOV_TEST_HOOK_FAULT=write:0"};
    const ToolRun r = kovtest::Run_Tool(
        {kovtest::tool_path("cltcheck"), "check", "4", "6", "--M", "10", "--V", "12", "--oli", list}, o);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "KOV_TEST_HOOK_FAULT=\"write:0\" wird nicht verstanden (count, <Art>:<n> oder <Art>:<n>+ mit der "
                     "Art open, write, flush, rename, alloc, dirsync, unlink oder read, dahinter mit Komma ein "
                     "zweiter solcher Fehler); es wird kein Fehler eingespeist.\n");
    EXPECT_NE(kovtest::read_file(list).find("#OLI_"), std::string::npos);
}

} // namespace
