// The hooks through which the Qt GUI part offers message windows, the list viewer, the PDF
// renderer and the printer to the core, and the paths of a list and its PDF.
#include "platform/kovgui.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovreplace.h"

namespace {
std::atomic<const KovGuiHooks*> g_hooks{nullptr};
} // namespace

const KovGuiHooks* Kov_Gui_Hooks(void) { return g_hooks.load(); }

void Kov_Set_Gui_Hooks(const KovGuiHooks* hooks) { g_hooks.store(hooks); }

const KovGuiHooks* Kov_Gui_Hooks_Of_Window(const char* call)
{
    const KovGuiHooks* hooks = g_hooks.load();
    if (!hooks) Kov_Stop_Without_Window_Part(call, "Kov_Install_Gui_Part");
    return hooks;
}

void Kov_Stop_Without_Window_Part(const char* call, const char* install)
{
    Kov_Fprintf(stderr,
                "Der Fensterteil des Programms ist nicht installiert: %s kann kein Fenster zeigen "
                "(%s fehlt am Anfang von main); das Programm wird beendet.\n",
                call ? call : "?", install ? install : "?");
    std::fflush(stderr);
    Kov_Replace_Abandon_All(); // a file being written stays as it was
    // No exit handlers: the Qt objects alive now are not to be torn down from here.
    std::_Exit(KOV_EXIT_FATAL_STOP);
}

std::string Oli_Pdf_Path_Of(const std::string& path) { return path + ".pdf"; }
