#pragma once
// The question when the user leaves with "Ende": leave and save the position's
// input, leave without saving, or go back to the main window. The main window
// has copied the form into the data object before it shows the dialog.
#include <QDialog>
#include <functional>
#include <utility>

#include "ui_exitdialog.h"

class ExitDialog : public QDialog, public Ui::ExitDialog {
    Q_OBJECT
public:
    ExitDialog();
    ~ExitDialog() override;

    // Writes the window settings and gives their failure (empty: none):
    // called once with the answer, told after the input's own failure in its
    // message when "Ende mit Speichern" fails, else alone once the input is
    // saved, before leaving without saving, or on going back. A "Nein" to a
    // changed input file writes nothing.
    void hold_settings(std::function<QString()> write) { settings_ = std::move(write); }

public slots:
    // Writes the input file (and the annex-name file) from the data object and
    // quits. When the input cannot be written the user is told so and the
    // program stays open, so the edit is not lost; the old file stays as it was.
    void save_and_quit();
    // Back to the main window ("abbrechen", Escape, the title bar's close).
    void reject() override;

signals:
    // The input was written, just before the program is told to quit: the
    // window keeps its settings with the position it saved.
    void saved();

private:
    // Writes the held settings and tells their failure, once.
    void tell_held();
    std::function<QString()> settings_;
};
