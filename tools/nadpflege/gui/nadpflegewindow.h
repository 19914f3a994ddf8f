#pragma once
// The windows of the annex editor NAD-Pflege: the GUI part (message windows,
// help) with the wait box of a change that waits for another run holding the
// user's annexes, the screen's window that shows the sheet, and the annex
// pages. The program calls it at the start of main; calling it again changes
// nothing.
void Nad_Pflege_Install_Window();
