#pragma once
// The host services as a program finds them at its start: no stream table
// handed over by a program (a test's table may have lived on its stack), no
// help file, the user-interface mode KOV_UI_MODE's, and the fault hook of the
// file service disarmed. The suites of the host
// services and of the screen on top of them register it before every test.
#include "platform/kovfault.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"

namespace kovtest {

inline void reset_host_services()
{
    KOVSetStdioFctPtr(nullptr);
    Kov_Set_Ui_Mode(-1);
    Kov_Help_Reset();
    Kov_Fault_Disarm();
}

} // namespace kovtest
