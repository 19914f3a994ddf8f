// The main window's requests that lead out of it: saving, print preview and
// print, the options, the force import and leaving.
#include <unistd.h>

#include <QApplication>
#include <QLayout>
#include <cstdio>

#include "app/gui/dialogsapi.h"
#include "app/gui/exitdialog.h"
#include "app/gui/mainwindow.h"
#include "app/gui/optionsdialog.h"
#include "app/gui/uimessage.h"
#include "app/kraftimport.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/print.h"
#include "nad/nadlist.h"
#include "platform/kovgui.h"
#include "platform/kovpath.h"

int Nelu52_Save_Input()
{
    int rc = nelu52_data.write_data();
    if (rc == NELU52_INPUT_CHANGED) {
        const QMessageBox::StandardButton answer =
            Ui_Message_Box(QMessageBox::Question, NELU52_DATA::changed_title(), NELU52_DATA::changed_question(),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return rc;
        rc = nelu52_data.write_data(true);
    }
    if (rc == 1)
        Ui_Message_Box(QMessageBox::Critical, QStringLiteral("Fehler"),
                       QString::fromUtf8("Die Eingabedaten konnten nicht gespeichert werden!\n%1")
                           .arg(NELU52_DATA::write_failure()));
    else if (rc != 0)
        Ui_Message_Box(QMessageBox::Warning, QStringLiteral("Fehler"),
                       QString::fromUtf8("Der nationale Anhang der Position konnte nicht gespeichert werden!\n%1")
                           .arg(NELU52_DATA::write_failure()));
    return rc;
}

int MainWindow::save_input() { return Nelu52_Save_Input(); }

int MainWindow::save_data()
{
    finish_edits();
    saveSettings();
    saveSettings_fonts_colors();
    maske2data();
    const int rc = save_input();
    if (rc == 0) {
        mark_saved();
        // The file now holds the values the window shows: they are input.
        if (substitutes_unconfirmed) {
            substitutes_unconfirmed = false;
            display_nachweise(0);
        }
    }
    return rc;
}

void MainWindow::mark_saved()
{
    saved_content = nelu52_data.file_content();
    saved_annex = QByteArray(Nad_Get_Active_Name());
}

bool MainWindow::unsaved_changes() const
{
    return nelu52_data.file_content() != saved_content || QByteArray(Nad_Get_Active_Name()) != saved_annex;
}

void MainWindow::print_request(bool to_printer)
{
    finish_edits();
    maske2data();
    // A list is printed only of input that is calculated now.
    if (!may_calculate()) {
        display_nachweise(0);
        return;
    }
    display_nachweise();
    if (to_printer)
        Print_OliPrint(nelu52_data);
    else
        Print_OliView(nelu52_data);
}

void MainWindow::show_options_dialog() { options()->show_options(); }

// Internal forces, grades and cross-sections from the force-selection tool;
// 0 when strut and sill came with different numbers of rows.
int MainWindow::schnittgroessen_import() { return Kraft_Import_In_Window(this); }

// Leaving: the form is copied into the data object; the exit dialog asks
// whether to save only when that or the annex differs from the position's
// files. The window settings are kept with a position that has its input
// file; a new position that is left unsaved leaves no file behind (its
// settings follow when "Ende mit Speichern" writes it).
void MainWindow::ende_request()
{
    finish_edits();
    maske2data();
    if (::access(Kov_Path(nelu52_inp_name).c_str(), F_OK) == 0) saveSettings();
    if (!unsaved_changes()) {
        QCoreApplication::quit();
        return;
    }
    // As large as its buttons ask for at the font of now, so that no caption
    // is cut ("Ende ohne zu speichern" at 12 points).
    ExitDialog* question = exit_question();
    if (question->layout()) question->layout()->invalidate();
    question->resize(question->size().expandedTo(question->sizeHint()));
    question->show();
}
