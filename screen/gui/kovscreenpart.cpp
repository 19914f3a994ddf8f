// The Qt part of the screen connects the screen's window to the screen and
// its waits when it is linked into a program.
#include "screen/gui/kovscreenwindow.h"

namespace {

struct Install {
    Install() { Kov_Screen_Window_Install(); }
} g_install;

} // namespace

// Named on the link line of every program that links the screen's Qt part, so
// that the linker keeps this file (and its installer) from the static library.
extern "C" {
int Kov_Screen_Gui_Part_Linked = 1;
}
