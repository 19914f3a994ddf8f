#pragma once
// The folders and environment of a test that starts the stand-in host tools:
// a kept folder with temp/ as TEMP and exec/ as EXEC (where a test links the
// tools it wants), and a short time the tools' windows stay open. A fixture
// derives from it; the environment comes back when the fixture goes.
#include <filesystem>
#include <string>
#include <system_error>

#include "test_support/kovtestutil.h"

#ifdef KOV_BINARY_DIR
namespace kovtest {

class ToolSandbox {
protected:
    // Makes <build folder>/<group>/<name> afresh with temp/ and exec/ in it,
    // unsets the rest of the host environment and sets TEMP, EXEC and
    // KOV_TOOL_HOLD_MS; "" when done, else what failed.
    std::string make_sandbox(const std::string& group, const std::string& name)
    {
        dir = kept_dir(group, name);
        if (dir.empty()) return "no folder " + group + "/" + name;
        temp = dir + "/temp";
        exec = dir + "/exec";
        std::error_code ec;
        for (const std::string& d : {temp, exec}) {
            std::filesystem::create_directories(d, ec);
            if (ec) return "no folder " + d;
        }
        // Nothing of the caller's host environment reaches the tools.
        Clear_Host_Environment(env);
        env.set("TEMP", temp);
        env.set("EXEC", exec);
        env.set("KOV_TOOL_HOLD_MS", "100");
        return std::string();
    }

    std::string dir, temp, exec;
    ScopedEnv env;
};

} // namespace kovtest
#endif
