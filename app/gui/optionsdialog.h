#pragma once
// "Einstellungen": the options of the position's output list (graphic size,
// optimal scale, print graphic, detailed result log), the decimals of the load
// table, and nine buttons that change the screen's fonts and colours at once
// through the main window's slots.
#include <QDialog>

#include "ui_optionsdialog.h"

class QScrollArea;

class OptionsDialog : public QDialog, public Ui::OptionsDialog {
    Q_OBJECT
public:
    OptionsDialog();
    ~OptionsDialog() override;

    // Connects this dialog's nine font and colour buttons to the main window's
    // slots on its first call (the window that the start-up named, else the
    // one top-level MainWindow), then shows the dialog filled from the data
    // object: a change cancelled before never comes back.
    Q_INVOKABLE void show_options();
    // OK: the typed texts of the number fields are committed; a refused one keeps the dialog
    // open with its message, else the form goes to the data object and the dialog closes.
    Q_INVOKABLE void take_ok();
    // The typed texts of the number fields committed; false when one was refused (it is told).
    bool commit_fields();
    // Escape, "Abbrechen" and the close box: what is typed in the number fields is given up
    // unjudged, without a word, and nothing is stored.
    void reject() override;
    // Form to data object; a changed number of decimals goes to the load table
    // at once. A graphic size that its field cannot show (Nelu52_Check_Input
    // names it) is kept as stored until the user changes the field.
    Q_INVOKABLE void storedata();
    // Data object to form.
    Q_INVOKABLE void init_input();
    // The host's help at the topic "optionen".
    Q_INVOKABLE void show_helpview();

    // After its fonts changed: the size the dialog has when it is first shown
    // in them (the form's, or more where its texts need it), so that after a
    // larger font a smaller one gives the room back; within the area of the
    // last fit.
    void fit_to_font();
    // Gives the dialog the size at which its options show whole, at most what
    // the area leaves beside its frame (the options then scroll, the buttons
    // below them stay in view), and moves it, with its frame, into the area:
    // over the middle of the main window when it opens. Without an area, the
    // part of the main window's screen that windows may take.
    Q_INVOKABLE void fit_to_screen(const QRect& available = QRect());

private:
    void setup_scrolling();
    QSize whole_size();

    QSize form_size_;                     // the size the form gives the dialog
    QScrollArea* options_area_ = nullptr; // holds the form's frame of options
    QRect fit_area_;                      // the area of the last fit

    // Set once this dialog's buttons are connected: one click, one dialog. A
    // flag of the dialog, not of the process, so that the dialog of a later
    // window is connected too.
    bool buttons_connected_ = false;
    // What init_input put into the two graphic size fields, and whether each
    // keeps a stored size it cannot show as its own.
    double shown_breite_ = 0.0;
    double shown_hoehe_ = 0.0;
    bool kept_breite_ = false;
    bool kept_hoehe_ = false;
};
