#pragma once
// What only the Qt GUI part of the stand-ins (platform/gui) can do: message
// windows, the output-list viewer, its PDF renderer and the printer. The GUI
// part installs these functions when a program calls Kov_Install_Gui_Part
// (platform/gui/kovguipart.h); without it (engine libraries and their tests)
// the core behaves as in a batch run and says so where a service is missing,
// except in an interactive run, which it stops at the first window.
#include <string>
#include <vector>

// Oli_Absolute_Path, which the list services hand on, lives beside Kov_Path.
#include "platform/kovpath.h"

struct KovGuiHooks {
    // Runs a modal message window with the lines (code page 850) and returns
    // 1 for OK / yes, 0 for Escape / no. question 1: yes/no buttons, "yes"
    // the default (Return) when default_yes is set, else "no"; question 2:
    // yes/no/cancel buttons, where Escape and the close box give -1 (cancel),
    // and so does Return unless default_yes is set; else one OK button. symbol
    // as for Set_Message_Symbol.
    int (*message_box)(const std::string& title, const std::vector<std::string>& lines, int symbol, int question,
                       int default_yes);
    // Opens a viewer window for an output list or plot file; 1 when it shows.
    int (*open_viewer)(const std::string& path);
    // Renders the file to a PDF; false with *error when it cannot.
    bool (*render_pdf)(const std::string& path, const std::string& pdf_path, std::string* error, std::string* warnings);
    // Prints the file on the default printer (or into the PDF beside it).
    bool (*print_file)(const std::string& path, std::string* pdf_written, std::string* error);
    // Shows an output list holding one table in a modal window with the title
    // (code page 850); 1 when shown.
    int (*table_window)(const std::string& title, const std::string& list_bytes);
    // Shows the HTML help document at the anchor topic; 1 when it shows.
    int (*open_help)(const std::string& document, const char* topic);
};

// The installed functions, NULL while no GUI part is installed.
const KovGuiHooks* Kov_Gui_Hooks(void);
void Kov_Set_Gui_Hooks(const KovGuiHooks* hooks);

// The installed functions for a call that shows a window in an interactive run
// (a window system, not batch). A program that never installed the GUI part
// would answer every question "Nein" unseen and confirm every message: such a
// call stops it (Kov_Stop_Without_Window_Part) instead of going on as if the
// user had answered. call names the call in the stop's line.
const KovGuiHooks* Kov_Gui_Hooks_Of_Window(const char* call);

// Stops a program that shows a window without the window part that shows it:
// one line on standard error naming the call and the installation it lacks
// (install, e.g. "Kov_Install_Gui_Part"), exit code KOV_EXIT_FATAL_STOP.
[[noreturn]] void Kov_Stop_Without_Window_Part(const char* call, const char* install);

// The name of the PDF beside a list: the list's name followed by ".pdf"
// ("/pos/POS_01.oli" -> "/pos/POS_01.oli.pdf"); appended, not replaced, so no
// other file of the position can be hit.
std::string Oli_Pdf_Path_Of(const std::string& path);
