#pragma once
// Fonts and colours of the main window: the application font and the load
// table's font, and five colours (window background, the result box when the
// checks are met and when they are not, the load table's headers and the tool
// bar) that take effect as style sheets. The MainWindow slots of the same
// names call these; the options dialog's nine buttons reach them through the
// slots.
#include <QColor>
#include <QFont>
#include <QString>

class QMainWindow;
class QWidget;

// The font and colour dialogs of the program, which never block a batch or
// scripted run. Interactive: the toolkit's dialogs (nested event loops).
// Batch: answered like a cancel. Scripted: the call is logged ("QFontDialog",
// "QColorDialog <initial name>") and answered from the channel "qfontdialog"
// (text: a font description of QFont::toString) or "qcolordialog" (text: a
// colour name such as "#102030"); an empty queue answers like a cancel.
// A cancelled font dialog gives the initial font; a cancelled colour dialog an
// invalid colour.
QFont Ui_Font_Dialog(const QFont& initial);
QColor Ui_Color_Dialog(const QColor& initial, QWidget* parent);

// The largest font size, in points, that the window takes from its font
// dialogs: at a larger one the main window with its four results no longer
// fits a screen of 1366 x 768 (with the Arial of common desktops).
enum { NELU52_FONT_MAX_POINTS = 12 };
// The least size, in points, of the options dialog's button "Standardfonts
// wiederherstellen", which keeps its own font: after a smaller font (2 pt) it
// stays readable.
enum { NELU52_FONT_MIN_POINTS = 8 };
// The font chosen in a font dialog that started with the font before, as the
// window takes it: a larger one at NELU52_FONT_MAX_POINTS, and the user is
// told so (a warning). The font before itself (the dialog's answer when it is
// cancelled) stays as it is.
QFont Nelu52_Offered_Font(const QFont& chosen, const QFont& before);

// The colour's name in the style sheets: '#' and six lower-case hex digits.
QString Nelu52_Color_Name(const QColor& c);

// Default colours of the main window.
QColor Nelu52_Default_Background();    // 225, 225, 225
QColor Nelu52_Default_Ergwin_Ok();     // 188, 255, 207
QColor Nelu52_Default_Ergwin_Fehler(); // 255, 153, 153
QColor Nelu52_Default_Tabheader();     // 255, 255, 255
QColor Nelu52_Default_Buttonleiste();  // 208, 208, 208

// The style sheets of one colour each, from the window's colour members: the
// window background on the window, its tab widget and the options and exit
// dialogs; the tool bar; the headers and the corner button of the load table;
// the result box in the colour of its result state alone (the OK or the
// error colour only for current results that pass or fail, else neutral).
// A sheet is set again only where it changed: setting one styles every widget
// below anew.
void Nelu52_Style_Background(QMainWindow* mw);
void Nelu52_Style_Buttonleiste(QMainWindow* mw);
void Nelu52_Style_Tabheader(QMainWindow* mw);
void Nelu52_Style_Ergwin(QMainWindow* mw);

// Sets sheet on w unless w has that sheet already: a sheet set on a widget
// styles it and every widget below it anew, the same sheet as well.
void Nelu52_Set_Sheet(QWidget* w, const QString& sheet);

// The sheets of the window background, the tool bar and the load table's
// headers in the default colours, given to the form as soon as it is made:
// its widgets then take the window's style when they are first polished,
// instead of being styled once more when the colours come (Nelu52_Load_Fonts_Colors,
// which leaves a sheet that does not change as it is). Only the sheets: the
// texts take their colours on their ground when the colours come.
void Nelu52_Style_Form(QMainWindow* mw);

// Gives font to every widget of the application but the table views, and
// schedules their repaint; the options dialog then takes the size its texts
// need in that font. The button "Standardfonts wiederherstellen" (object name
// "pb_font_default") keeps its own family and takes the font's size within
// NELU52_FONT_MIN_POINTS..NELU52_FONT_MAX_POINTS.
void Nelu52_Update_All_Widgets(const QFont& font);
// A dialog of the main window made after the window: the font that
// Nelu52_Update_All_Widgets last gave every widget and, with background, the
// window's background colour, as the dialog would have had them had it been
// there all along.
void Nelu52_Dress_Dialog(QMainWindow* mw, QWidget* dialog, bool background);

void Nelu52_Set_Application_Font(QMainWindow* mw);         // font dialog, then every widget
void Nelu52_Set_Application_Default_Font(QMainWindow* mw); // Arial 10 everywhere, the table too
void Nelu52_Set_Tabellen_Font(QMainWindow* mw);            // font dialog for the load table
// All five default colours; the result box by the overall utilisation (the
// failure colour where it does not pass, nelu52_passes).
void Nelu52_Set_Application_Default_Color(QMainWindow* mw);
// Colour dialogs for one colour each; a cancelled dialog keeps the old colour.
void Nelu52_Set_Color_Background(QMainWindow* mw);
void Nelu52_Set_Color_Buttonleiste(QMainWindow* mw);
void Nelu52_Set_Color_Tabheader(QMainWindow* mw);
void Nelu52_Set_Color_Ergwin_Ok(QMainWindow* mw);
void Nelu52_Set_Color_Ergwin_Fehler(QMainWindow* mw);
