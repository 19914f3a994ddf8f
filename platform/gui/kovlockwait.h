#pragma once
// The wait of a change for a folder that another window or program holds
// (KovFolderLock, platform/kovfolderlock.h), shown from its start in a wait
// box, and a reader's (KovFolderReadLock) after a moment, titled with the act
// that waits (KovFolderLockAct: "Speichern", "Entfernen", "Lesen"),
// a busy bar, the seconds waited and "Abbrechen", by which the user stops
// waiting: the change then fails, says so and changes nothing; the reader
// reads nothing. A run without
// a window (batch) waits its bound without a word, as before.

// Installs the dialog as the folder lock's waiter; a program with windows
// that saves under the lock calls it at the start of main, after
// Kov_Install_Gui_Part (the step-joint program through its window library,
// the annex editor in its main).
void Kov_Install_Lock_Wait();
