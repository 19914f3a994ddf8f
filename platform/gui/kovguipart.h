#pragma once
// The Qt GUI part's installation into the core: its message windows, the
// output-list viewer, renderer and printer (platform/kovgui.h), and the filter
// that keeps one meaningless message of Qt's X11 part off standard error. A
// program that wants them calls Kov_Install_Gui_Part() at the start of main (a
// program with the screen's window then calls Kov_Screen_Window_Install() of
// "screen/gui/kovscreenwindow.h"); a program that
// does not (engine libraries, their tests, command-line tools) keeps the
// core's batch behaviour; with a window system and not in batch mode, its
// first message, question, viewer or wait stops it with one line saying so.

// Installs the GUI part. Calling it again puts the same functions in place
// and changes nothing else (the message filter goes in front of Qt's handler
// once only).
void Kov_Install_Gui_Part(void);
