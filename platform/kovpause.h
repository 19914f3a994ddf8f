#pragma once
// Time passing while the program waits: spawning, KOVSleep and the screen's
// waits all let it pass through one pause, so that the windows of the process
// keep repainting in interactive mode and tests can count the time without
// sleeping. The screen's window installs the pause (with its other waits, see
// "screen/kovevent.h"); the host services only use it.

#ifdef __cplusplus
extern "C" {
#endif

// Lets ms pass while the windows of the process keep repainting (no user input
// is taken); returns 0 when it cannot do so on this thread.
typedef int (*KovPauseFct)(int ms);
// Installs the pause (NULL: none).
void Kov_Ui_Set_Pause(KovPauseFct pause);

// Lets ms pass through the installed pause (interactive mode, a window
// installed); 1 when it did, 0 when the caller must sleep itself.
int Kov_Ui_Pause(int ms);

// The wait for a program that the caller waits for (KOVSpawnv in mode 0): the
// windows of the process stay painted, and nothing else of the process runs
// meanwhile: no timer, no queued call, no input. The screen's window installs
// it beside the pause (NULL: none); Kov_Ui_Paint_Pause lets ms pass through it
// (interactive mode), 1 when it did, 0 when the caller must sleep itself.
void Kov_Ui_Set_Paint_Pause(KovPauseFct pause);
int Kov_Ui_Paint_Pause(int ms);

// KOVSleep pauses through this function when one is installed (tests check
// pacing without real time); NULL: real time. Returns the one before.
typedef void (*KovSleepFct)(int ms);
KovSleepFct Kov_Set_Sleep_Function(KovSleepFct fct);
// The installed one, NULL for none.
KovSleepFct Kov_Sleep_Function(void);

#ifdef __cplusplus
}
#endif
