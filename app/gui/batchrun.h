#pragma once
// The program's run without a window (no display, or KOV_UI_MODE=batch): the
// position's title read as the window reads it, then its input read and
// checked directly and the utilisations printed on the console. The
// program's main calls these after its start-up; a test runs them in its own
// process.

// Reads the host's title file of the position (nelu52_titel); what cannot be
// read (the host's position file, the title file, the program's VERSION
// file) is named in a warning, and the program goes on without it.
void Nelu52_Read_Position_Title();

// Reads and checks the position's input and prints its utilisations, one
// line per check, after the title and the annex's note; a damaged input file
// or one with values no joint can have is named on standard error and
// nothing is computed. The exit code: 3 for input that is not calculated,
// else 1.
int Nelu52_Run_Without_Window();
