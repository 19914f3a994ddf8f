#pragma once
// What the rest of the program (and its tests) need of the main window
// without its designer form: the window itself is reached through Qt (object
// names of the form, invokable methods), so this header does not depend on
// the generated form header.
#include <QString>

class MainWindow;
class QLabel;
class QMainWindow;
class QStandardItemModel;

// Installs what a program with windows needs below them: the GUI part's
// message windows, viewer and screen (Kov_Install_Gui_Part), the annex pages'
// warning sheet (Nad_Install_Pages), the tool runs' component selection and
// wait (Kov_Tools_Install) and the message box through which the
// engine asks in an interactive run (Nelu52_Set_Ask_Function). Called at the
// start of main, before anything can ask; calling it again changes nothing.
void Nelu52_Install_Window_Library();

// The program's main window once made, null before.
extern MainWindow* nelu52_main_window;

// A new main window (MainWindow) without parent: builds the form, reads the
// position's input and fills the form from it. It is also kept as the
// program's main window (nelu52_main_window).
QMainWindow* Nelu52_New_Main_Window();

// The text a label of the results column (Nelu52_Cut_Label) shows in its
// room: its text where it fits, a number (a percentage) by the one rule of a
// number too wide for its room, any other text cut with "…". Any other
// label: its text.
QString Nelu52_Cut_Label_Shown(const QLabel* label);

// Fills the two-level header tree of the load table.
void fill_header_model(QStandardItemModel* model);

// The text of a utilisation ratio as the program prints it without a window:
// percent with two decimals, or as many more as its verdict needs to be read
// from it (1.00102: "100.102 %"), and a point, then " %" ("nicht erfüllt" for
// a check that is not verified, an infinite or undefined ratio).
QString erg_prozent_text(double ratio);
// The same as the window's result rows show it: the same digits with the
// German decimal comma and no group separator, then " %"; empty for a ratio
// that is no number (its row says "nicht erfüllt").
QString erg_prozent_anzeige(double ratio);
// Whether a result row is met: a utilisation up to the system's one limit
// (KOV_VERDICT_LIMIT of "base/kovverdict.h", 100.1 %: 1.001) is, a higher one
// or one that is no number is not. The bar's colour and the words follow it.
bool erg_erfuellt(double ratio);
// The verdict of a result row in words: "erfüllt" or "nicht erfüllt".
QString erg_urteil_text(double ratio);
