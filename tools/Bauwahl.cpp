// Stand-in of the host's component-selection tool.
//
//   Bauwahl <mode>
//
// Opens its window "KOV - Bauteilauswahl" while it runs. The user's choice is
// a prepared answer: when KOV_BAUWAHL_ANSWER names a readable file, it is
// copied to "Bauwahl.tmp" in TEMP (written completely beside it, then renamed);
// otherwise the user cancelled and no answer file is left.
// KOV_BAUWAHL_ARGS: a file that receives every argument, one a line.
// KOV_TOOL_HOLD_MS: how long the window stays open (default 150 ms).
// An answer that cannot be read (a FIFO, a folder or a device under its name,
// one larger than any answer of the tool, 64 KiB) is said on standard error
// and counts as a cancel.
// Exit code 0 after a choice, 1 after a cancel, 2 on a usage error (another
// number of arguments than one, a mode or a KOV_TOOL_HOLD_MS that is no whole
// number: each said on standard error).
#include <climits>
#include <cstdio>
#include <string>

#include "platform/gui/kovguipart.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "screen/gui/kovscreenwindow.h"
#include "tools/toolargs.h"
#include "tools/toolusage.h"

int main(int argc, char** argv)
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    Tool_Write_Args("KOV_BAUWAHL_ARGS", argc, argv);
    if (argc != 2)
        return Tool_Wrong_Count("Bauwahl", argc - 1, 1, "erwartet wird der Modus, eine ganze Zahl.", "<Modus>");
    long mode = 0;
    if (!Tool_Read_Whole("Bauwahl", "der Modus ", argv[1], INT_MIN, INT_MAX, &mode)) return 2;
    const long hold = Tool_Hold_Ms("Bauwahl");
    if (hold < 0) return 2;
    const char* title = "KOV - Bauteilauswahl";
    if (!KOVRegisterWindow(title)) return 2;

    const char* temp = KOVGetEnv("TEMP");
    const std::string answer = temp ? Kov_Path((std::string(temp) + "\\Bauwahl.tmp").c_str()) : std::string();
    if (!answer.empty()) std::remove(answer.c_str());
    const int rc = Tool_Copy_Answer("Bauwahl", "KOV_BAUWAHL_ANSWER", answer, TOOL_COMPONENT_ANSWER_MAX) ? 0 : 1;

    KOVSleep(int(hold));
    KOVUnregisterWindow(title);
    return rc;
}
