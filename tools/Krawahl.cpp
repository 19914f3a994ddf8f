// Stand-in of the host's force-selection tool.
//
//   Krawahl <exchange file> <a> <b> <c> <d> [<n> <cut 1> ... <cut n>]
//
// Opens its window "KOV - Schnittgrößenauswahl" while it runs. The user's
// choice is a prepared result file: when KOV_KRAWAHL_SOURCE names a readable
// file, it is copied to "Krawahl.res" in TEMP (written completely beside it,
// then renamed); otherwise the user cancelled and no result file is left.
// The exchange file of the component must be readable, else nothing is chosen.
// KOV_KRAWAHL_ARGS: a file that receives every argument, one a line.
// KOV_TOOL_HOLD_MS: how long the window stays open (default 150 ms).
// An exchange file or a result that cannot be read (a FIFO, a folder or a
// device under its name, a result larger than any the tool writes, 32 MiB)
// is said on standard error.
// Exit code 0 after a choice, 1 after a cancel, 2 on a usage error (too few
// arguments, a count of cuts that the cuts given do not match, a number or a
// KOV_TOOL_HOLD_MS that is no whole number: each said on standard error), 3
// when the exchange file cannot be read.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/gui/kovguipart.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "screen/gui/kovscreenwindow.h"
#include "tools/toolargs.h"
#include "tools/toolusage.h"

namespace {

const char* const kForm = "<Austauschdatei> <a> <b> <c> <d> [<n> <Schnitt 1> ... <Schnitt n>]";

} // namespace

int main(int argc, char** argv)
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    Tool_Write_Args("KOV_KRAWAHL_ARGS", argc, argv);
    if (argc < 6)
        return Tool_Wrong_Count("Krawahl", argc - 1, 5, "erwartet werden die Austauschdatei und vier ganze Zahlen.",
                                kForm);
    // The host hands four whole numbers and, with cuts, their count.
    static const char* const kNumbers[] = {"die erste Zahl ", "die zweite Zahl ", "die dritte Zahl ",
                                           "die vierte Zahl "};
    long number = 0;
    for (int k = 0; k < 4; ++k)
        if (!Tool_Read_Whole("Krawahl", kNumbers[k], argv[2 + k], INT_MIN, INT_MAX, &number)) return 2;
    if (argc > 6) {
        long n = 0;
        if (!Tool_Read_Whole("Krawahl", "die Anzahl der Schnitte ", argv[6], 0, 10000, &n)) return 2;
        if (argc != 7 + n)
            return Tool_Usage("Krawahl",
                              "die Anzahl der Schnitte ist " + std::to_string(n) + ", es folgen aber " +
                                  std::to_string(argc - 7) + (argc - 7 == 1 ? " Schnitt." : " Schnitte."),
                              kForm);
    }
    const long hold = Tool_Hold_Ms("Krawahl");
    if (hold < 0) return 2;
    const char* title = cp1252("KOV - Schnittgrößenauswahl");
    if (!KOVRegisterWindow(title)) return 2;

    int rc = 1;
    const char* temp = KOVGetEnv("TEMP");
    const std::string result = temp ? Kov_Path((std::string(temp) + "\\Krawahl.res").c_str()) : std::string();
    if (!result.empty()) std::remove(result.c_str());

    // The exchange file is the host's model of the component, of a size that
    // is the host's and not the program's: the stand-in reads nothing of it,
    // it only makes sure that a regular file stands there.
    FILE* exchange = Kov_Fopen(argv[1], "rb");
    if (!exchange) {
        const std::string reason = Kov_Unreadable_Reason(argv[1], errno);
        Kov_Fprintf(stderr, "Krawahl: die Austauschdatei \"%s\"%s", Kov_Utf8_To_Console(argv[1]).c_str(),
                    Kov_Utf8_To_Console(" ist nicht lesbar: " + reason + ".\n").c_str());
        rc = 3;
    } else {
        std::fclose(exchange);
        if (Tool_Copy_Answer("Krawahl", "KOV_KRAWAHL_SOURCE", result, TOOL_FORCE_RESULT_MAX)) rc = 0;
    }

    KOVSleep(int(hold));
    KOVUnregisterWindow(title);
    return rc;
}
