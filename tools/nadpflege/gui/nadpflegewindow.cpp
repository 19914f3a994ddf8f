// The installation of NAD-Pflege's windows.
#include "tools/nadpflege/gui/nadpflegewindow.h"

#include "nad/pages/nadsheets.h"
#include "platform/gui/kovguipart.h"
#include "platform/gui/kovlockwait.h"
#include "screen/gui/kovscreenwindow.h"

void Nad_Pflege_Install_Window()
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    Nad_Install_Pages();
    // A change waits up to 30 seconds for another run: shown from its start,
    // and the user can stop it (the change then fails and says so).
    Kov_Install_Lock_Wait();
}
