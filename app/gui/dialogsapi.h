#pragma once
// What the main window (and the tests) need of the annex, exit and options
// dialogs without their designer forms: the dialogs are created here and
// reached through Qt (object names, signals, invokable methods).
#include <QString>
#include <functional>

#include "app/nelu52annex.h"

class QDialog;

// The national-annex choice (NA_SelectDialog), without parent, window flag
// Qt::Window. Its signal naChanged() tells that the active annex changed.
QDialog* Nelu52_New_NA_SelectDialog();
// The question when leaving (ExitDialog), without parent, window flag Qt::Window.
QDialog* Nelu52_New_ExitDialog();
// The options (OptionsDialog), without parent, window flag Qt::Window; its
// invokable show_options() shows it.
QDialog* Nelu52_New_OptionsDialog();

// Saves the position's input (NELU52_DATA::write_data) as "Daten sichern" and
// "Ende mit Speichern" do. An input file or annex-name file that another
// window of the position or another program changed since it was read (or
// that cannot be read now) is replaced only when the user answers yes to the
// question ("Nein", Return and Escape keep the files), and only as it stood
// when the question named it: a file that changed while the question was open
// is asked about again; a save that fails is told with the file
// and the reason. settings (when given) writes the window's settings files
// once the save goes ahead, without question or after "Ja", and gives their
// failure (empty: none), told after the input's own failure in its message,
// or alone when the input was saved: "Nein" writes nothing at all.
// write_data's result (0 when saved).
int Nelu52_Save_Input(const std::function<QString()>& settings = {});

// Runs the annex editor "NAD-Pflege" of EXEC with the active annex name and
// waits until it has ended. Without EXEC the editor cannot be found: the user
// is told so and nothing is started. 1 when the editor was started, else 0.
int start_nad_tool();

// The resource path of the flag picture of a flag index (0 to 19), an empty
// text outside.
QString Nad_Flag_Picture(int flag_index);
