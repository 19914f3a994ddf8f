#pragma once
// The steps of a tool run that the user sees: choosing a component in the
// component-selection tool, unpacking a packed component (under the hour-glass
// cursor) and the wait box while a tool's window is open. They draw on the
// host's screen, which the host library's data part does not link: a program
// with a screen installs them (Kov_Tools_Install of "hostenv/screen/kovtools.h",
// which the window library calls), and the beam-cut runs reach them here.
//
// Without them a run cannot go on: each call says so in one line on standard
// error and answers as a cancelled choice, a failed extraction or a tool whose
// window never appeared.

// The component chosen in the component-selection tool. One static record,
// overwritten by each successful selection.
struct KovComponentSelection {
    int a;
    int b;
    int packed;    // non-zero: the exchange file lies in archive
    char name[40]; // shown when the component is offered again
    char text2[40];
    char text3[40];
    char path[260]; // file stem; the exchange file is "<path>.EX2"
    char text5[40];
    char text6[40];
    char archive[260];
};

// The installed steps; their meaning is that of Kov_Select_Component,
// Kov_Unpack_7za and Kov_Wait_For_Tool of "hostenv/screen/kovtools.h".
struct KovToolRunFunctions {
    KovComponentSelection* (*select_component)(int mode);
    int (*unpack_7za)(const char* archive, const char* member, const char* dir);
    int (*wait_for_tool)(const char* title, int title_len, const char* text, int text_len, int text_dx, int pid,
                         const char* answer);
};

// Installs the steps (copied; NULL removes them).
void Kov_Set_Tool_Run_Functions(const KovToolRunFunctions* functions);
// 1 while steps are installed.
int Kov_Tool_Run_Installed();

// The installed steps. Without them: NULL, 5 and 0.
KovComponentSelection* Kov_Tool_Select_Component(int mode);
// The mode in which the imports of internal forces run the component
// selection (the tool is handed it as its argument).
enum { KOV_SELECT_FOR_FORCE_IMPORT = 3 };
int Kov_Tool_Unpack_7za(const char* archive, const char* member, const char* dir);
int Kov_Tool_Wait(const char* title, int title_len, const char* text, int text_len, int text_dx, int pid,
                  const char* answer);
