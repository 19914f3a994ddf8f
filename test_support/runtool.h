#pragma once
// Starts a program from a test and waits for its end: an argument vector, never
// a shell; the environment of the test with changes; a working folder; its
// standard output and error captured; a time limit after which it is killed.
// And a forked child of the test that runs as the ordinary user.
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace kovtest {

// What a started program left behind.
struct ToolRun {
    bool started = false;   // false: the program could not be started
    bool timed_out = false; // killed when its time was up
    int exit_code = -1;     // -1 unless it ended normally
    std::string out, err;   // its standard output and standard error, as bytes
};

struct ToolOptions {
    // "NAME=value": set for the program, replacing the test's value.
    std::vector<std::string> set;
    // Names of variables of the test that the program does not get.
    std::vector<std::string> unset;
    // The program's working folder; "" keeps the test's.
    std::string folder;
    // After this time the program and what it started are killed.
    int timeout_ms = 120000;
};

// Runs argv[0] with the arguments argv[1...]; a name without a slash is looked
// up on the PATH. Standard input is /dev/null.
ToolRun Run_Tool(const std::vector<std::string>& argv, const ToolOptions& options = ToolOptions());

// The path of an executable file of that name on the PATH; "" when none.
std::string Find_On_Path(const std::string& name);

// Starts argv[0] as Run_Tool does, without waiting for its end and without a
// time limit: standard input and both output streams are /dev/null. Its
// process id, -1 when it could not be started; the caller ends it and waits
// for it (waitpid).
pid_t Start_Tool(const std::vector<std::string>& argv, const ToolOptions& options = ToolOptions());

// Ends a program the test started and has not yet waited for: asks it to end
// (SIGTERM), and kills it (SIGKILL) when it has not ended after grace_ms, so
// that a program that ignores or never gets to the request cannot hold the
// test; its wait status, -1 when there is none.
int End_Tool(pid_t pid, int grace_ms);

// fork() once the test process runs no other thread, waiting up to two
// seconds for one that is ending (a thread that waits for a program an
// earlier test started ends with it): a thread that ends while the process
// forks may hold the allocator's lock, and the copy, in which that thread
// never runs, would wait for it forever. Forks all the same after the wait.
pid_t Fork_Alone();

// What a child process of the test made as an ordinary user.
struct UserRun {
    bool exited = false; // it ended normally
    int exit_code = -1;  // its exit code when it did; 3: it could not become the ordinary user
    std::string text;    // what it handed back
};

// Runs child in a forked copy of the test, as the ordinary user "nobody"
// (uid and gid 65534) when the test runs as root, for whom write-protected
// folders are write-protected (root writes everywhere); as the test's user
// otherwise. child returns the exit code (0 for what the test expects) and
// fills the text the test is to see; exit code 4 when that text could not
// be handed back.
UserRun Run_As_Ordinary_User(const std::function<int(std::string* text)>& child);

// The path of the running test program (/proc/self/exe), for tests that run
// one of its own tests again in another environment; "" when it cannot be read.
std::string This_Program();

// The command line that runs the one test `test` ("Suite.Name") of this test
// program again as a child; the variables of a sharded run are added to the
// names options->unset drops: the child runs its one test whatever shard its
// parent runs (with them it would run the test only in the shard that holds
// it, and none elsewhere).
std::vector<std::string> Own_Test_Command(const std::string& test, ToolOptions* options);

// Runs that command (Run_Tool) with options and the shard variables dropped.
ToolRun Run_Own_Test(const std::string& test, ToolOptions options);

#ifdef KOV_TOOLS_DIR
// A stand-in tool or command-line program of the build by its name.
inline std::string tool_path(const std::string& name) { return std::string(KOV_TOOLS_DIR) + "/" + name; }
#endif

} // namespace kovtest
