// The window library's installation: before it the engine answers its own
// questions and the core has no GUI part; after it the engine asks through the
// window library's message box and the GUI part below is installed too.
#include <gtest/gtest.h>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52ask.h"
#include "platform/kovgui.h"

TEST(WindowLibraryInstall, TheEngineAsksThroughTheWindowsOnlyAfterTheInstall)
{
    // As in a program that never installs the window library.
    Nelu52_Set_Ask_Function(nullptr);
    Kov_Set_Gui_Hooks(nullptr);
    EXPECT_EQ(Nelu52_Ask_Function(), nullptr);
    EXPECT_EQ(Kov_Gui_Hooks(), nullptr);

    Nelu52_Install_Window_Library();
    const Nelu52AskFunction ask = Nelu52_Ask_Function();
    const KovGuiHooks* gui = Kov_Gui_Hooks();
    EXPECT_NE(ask, nullptr);
    EXPECT_NE(gui, nullptr);

    // A second installation changes nothing.
    Nelu52_Install_Window_Library();
    EXPECT_EQ(Nelu52_Ask_Function(), ask);
    EXPECT_EQ(Kov_Gui_Hooks(), gui);
}
