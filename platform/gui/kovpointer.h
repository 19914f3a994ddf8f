#pragma once
// The pointer's buttons as the X server has them now.

// Whether a button of the pointer is held down now. false where the program
// runs on no X display, or the display cannot be asked.
bool Kov_Pointer_Button_Held();
