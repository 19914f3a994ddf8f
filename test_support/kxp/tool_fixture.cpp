// Helpers of the tests that start the stand-in host tools: a folder of tools for EXEC and a
// virtual clock that the tool waits sleep on.
#include "test_support/kxp/tool_fixture.h"

#include "test_support/kxp/kxp_fixture.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

namespace {
int64_t g_virtual_ms = 0;
int g_virtual_sleeps = 0;
} // namespace

void Tool_Link(const std::string& dir, const char* tool, const char* as_name)
{
    const std::string target = std::string(KOV_TOOLS_DIR) + "/" + tool;
    const std::string link = dir + "/" + as_name;
    ::unlink(link.c_str());
    if (::symlink(target.c_str(), link.c_str()) != 0) std::perror("symlink");
}

void Tool_Virtual_Sleep(int ms)
{
    g_virtual_ms += ms;
    ++g_virtual_sleeps;
}

void Tool_Real_Sleep(int ms)
{
    ++g_virtual_sleeps;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int64_t Tool_Virtual_Ms() { return g_virtual_ms; }

int Tool_Virtual_Sleeps() { return g_virtual_sleeps; }

void Tool_Virtual_Reset()
{
    g_virtual_ms = 0;
    g_virtual_sleeps = 0;
}

std::string Tool_Multi_Result(const ToolResultSpec& result)
{
    KxpResultFile file;
    file.declared_cuts = result.declared_cuts;
    int total = 0;
    for (int i = 0; i < result.cuts; ++i) {
        KxpCutSpec cut;
        cut.id = 10 + i;
        cut.number = i + 1;
        cut.name = "Cut" + std::to_string(i + 1);
        cut.info_ints[3] = 2006 + i;
        cut.info_values[0] = 12.0 + i;
        cut.info_values[1] = 24.0;
        file.cuts.push_back(cut);
        file.counts.push_back(result.counts[i]);
        total += result.counts[i];
    }
    for (int r = 0; r < total; ++r) {
        KxpResultRow row;
        for (int k = 0; k < 6 * result.cuts; ++k) row.values.push_back(r * 100 + k + 0.25);
        row.id = 1 + r;
        row.value = r + 0.5;
        row.text = (result.empty_first_text && r == 0) ? "" : "T" + std::to_string(r);
        row.text2 = "LK " + std::to_string(r + 1);
        file.rows.push_back(row);
    }
    return Kxp_Fixture_Result_Text(file);
}
