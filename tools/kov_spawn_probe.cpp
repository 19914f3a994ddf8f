// A small program that the tests of the host stand-in start.
//
//   kov_spawn_probe exit <code>                 ends with that exit code
//   kov_spawn_probe sleep <ms> [<code>]         waits, then ends
//   kov_spawn_probe window <title> <ms> [keep]  registers the tool window title,
//                                               waits, removes it (not with keep)
// With KOV_PROBE_OUT set, every argument after the program name is first
// written to that file, one per line (written completely, then renamed).
// A code or a time that is no whole number ends it with exit code 4, named
// on standard error.
#include "platform/gui/kovguipart.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "screen/gui/kovscreenwindow.h"
#include "tools/toolargs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A whole number of the command line; exit code 4 otherwise (said on standard error).
long whole(const char* what, const char* text, long low, long high)
{
    long v = 0;
    if (!Tool_Read_Whole("kov_spawn_probe", what, text, low, high, &v)) std::exit(4);
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    if (const char* out = std::getenv("KOV_PROBE_OUT")) {
        const std::string failure = Kov_Replace_File_Failure(out, [argc, argv](FILE* f) {
            for (int i = 1; i < argc; ++i) Kov_Fprintf(f, "%s\n", argv[i]);
            return std::ferror(f) == 0;
        });
        if (!failure.empty()) {
            Kov_Fprintf(stderr, "KOV_PROBE_OUT: %s\n", Kov_Utf8_To_Console(failure).c_str());
            return 3;
        }
    }
    if (argc < 2) return 0;
    const std::string cmd = argv[1];
    if (cmd == "exit" && argc >= 3) return int(whole("der Exit-Code ", argv[2], 0, 255));
    if (cmd == "sleep" && argc >= 3) {
        const long ms = whole("die Wartezeit ", argv[2], 0, 600000);
        const long code = argc >= 4 ? whole("der Exit-Code ", argv[3], 0, 255) : 0;
        KOVSleep(int(ms));
        return int(code);
    }
    if (cmd == "window" && argc >= 4) {
        const long ms = whole("die Wartezeit ", argv[3], 0, 600000);
        if (!KOVRegisterWindow(argv[2])) return 2;
        KOVSleep(int(ms));
        if (!(argc >= 5 && std::strcmp(argv[4], "keep") == 0)) KOVUnregisterWindow(argv[2]);
        return 0;
    }
    return 0;
}
