// The steps of a tool run that draw on the screen, as the installing program
// gave them.
#include "hostenv/kovtoolrun.h"

#include <cstdio>
#include <string>

#include "platform/kovcp.h"
#include "platform/kovnumtext.h"

namespace {

KovToolRunFunctions g_run = {nullptr, nullptr, nullptr};

// A run that cannot show its steps is not taken for a cancelled one in silence.
void not_installed(const char* what)
{
    Kov_Fprintf(
        stderr, "%s\n",
        Kov_Utf8_To_Console(std::string(what) + ": das Programm hat die Anzeige der Werkzeuge nicht eingerichtet.")
            .c_str());
}

} // namespace

void Kov_Set_Tool_Run_Functions(const KovToolRunFunctions* functions)
{
    g_run = functions ? *functions : KovToolRunFunctions{nullptr, nullptr, nullptr};
}

int Kov_Tool_Run_Installed() { return g_run.select_component && g_run.unpack_7za && g_run.wait_for_tool ? 1 : 0; }

KovComponentSelection* Kov_Tool_Select_Component(int mode)
{
    if (g_run.select_component) return g_run.select_component(mode);
    not_installed("Bauteilauswahl");
    return nullptr;
}

int Kov_Tool_Unpack_7za(const char* archive, const char* member, const char* dir)
{
    if (g_run.unpack_7za) return g_run.unpack_7za(archive, member, dir);
    not_installed("Entpacken des Bauteils");
    return 5;
}

int Kov_Tool_Wait(const char* title, int title_len, const char* text, int text_len, int text_dx, int pid,
                  const char* answer)
{
    if (g_run.wait_for_tool) return g_run.wait_for_tool(title, title_len, text, text_len, text_dx, pid, answer);
    not_installed("Warten auf das Werkzeug");
    return 0;
}
