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
#include "app/gui/settings.h"
#include "app/gui/uimessage.h"
#include "app/kraftimport.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/print.h"
#include "nad/nadlist.h"
#include "platform/kovgui.h"
#include "platform/kovpath.h"

namespace {

// The failures of the settings that a save held back, told after the input's
// own in its message, or alone.
QString with_held(const QString& text, const QString& held)
{
    return held.isEmpty() ? text : text + QStringLiteral("\n\n") + held;
}

} // namespace

int Nelu52_Save_Input(const std::function<QString()>& settings)
{
    int rc = nelu52_data.write_data();
    // "Ja" replaces the files as the question named them; one that changed
    // while the question was open is asked about again. "Nein" (also Return
    // and Escape) keeps them and writes nothing else either: the user
    // declined the save.
    while (rc == NELU52_INPUT_CHANGED) {
        const QMessageBox::StandardButton answer =
            Ui_Message_Box(QMessageBox::Question, NELU52_DATA::changed_title(), NELU52_DATA::changed_question(),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return rc;
        rc = nelu52_data.write_data(true);
    }
    const QString held = settings ? settings() : QString();
    // Where a damaged file's bytes were kept, and what the save could not
    // remove beside the files: told with the outcome.
    const QString notice = NELU52_DATA::write_notice();
    const QString failure =
        notice.isEmpty() ? NELU52_DATA::write_failure() : NELU52_DATA::write_failure() + QStringLiteral("\n") + notice;
    if (rc == 1)
        Ui_Message_Box(
            QMessageBox::Critical, QStringLiteral("Fehler"),
            with_held(QString::fromUtf8("Die Eingabedaten konnten nicht gespeichert werden!\n%1").arg(failure), held));
    else if (rc != 0)
        Ui_Message_Box(
            QMessageBox::Warning, QStringLiteral("Fehler"),
            with_held(QString::fromUtf8("Der nationale Anhang der Position konnte nicht gespeichert werden!\n%1")
                          .arg(failure),
                      held));
    else {
        if (!notice.isEmpty()) Ui_Message_Box(QMessageBox::Information, QStringLiteral("Daten sichern"), notice);
        Nelu52_Tell_Settings_Failure(held);
    }
    return rc;
}

int MainWindow::save_input() { return Nelu52_Save_Input(); }

int MainWindow::save_data()
{
    // Nothing is saved while a field shows a text that was refused: the
    // file would hold another value than the one the user sees typed.
    if (!finish_edits()) return 1;
    maske2data();
    // An annex another program changed or removed is told before the save
    // (which keeps the input all the same, and the annex's name).
    bool annex_told = false;
    annex_stands(&annex_told);
    // Only a told annex changes what the results belong to; a display after
    // every save would show the same rows (the input is the one shown), so
    // the condition spares the work, not the results.
    if (annex_told) display_nachweise(0);
    // The settings are written with the input; a file of them that cannot be
    // written is told after the input's own failure, in its message, or once
    // the input is saved: the failure that matters comes first.
    const int rc = Nelu52_Save_Input([this] {
        QString window_failure, fonts_failure;
        Nelu52_Save_Settings(this, &window_failure);
        Nelu52_Save_Fonts_Colors(this, &fonts_failure);
        QStringList held;
        for (const QString& f : {window_failure, fonts_failure})
            if (!f.isEmpty()) held << f;
        return held.join(QStringLiteral("\n\n"));
    });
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
    // Nor printed: the list would show another value than the field.
    if (!finish_edits()) return;
    maske2data();
    // A list is printed only of input that is calculated now.
    if (!may_calculate()) {
        display_nachweise(0);
        return;
    }
    display_nachweise(2);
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
    // Nor left: "Ende mit Speichern" would save the value before it. Escape
    // gives the refused text up.
    if (!finish_edits()) return;
    maske2data();
    // The settings are written with the answer to the question, and their
    // failure told with it: after the input's own when "Ende mit Speichern"
    // fails, in its message. A "Nein" to a changed input file writes none.
    settings_saved_at_ende = ::access(Kov_Path(nelu52_inp_name).c_str(), F_OK) == 0;
    const auto settings = [this] {
        QString held;
        if (settings_saved_at_ende) Nelu52_Save_Settings(this, &held);
        return held;
    };
    if (!unsaved_changes()) {
        Nelu52_Tell_Settings_Failure(settings());
        QCoreApplication::quit();
        return;
    }
    // As large as its buttons ask for at the font of now, so that no caption
    // is cut ("Ende ohne zu speichern" at 12 points).
    // "Ende mit Speichern" keeps the input with an annex that another
    // program changed or removed: told before the question.
    annex_stands();
    ExitDialog* question = exit_question();
    question->hold_settings(settings);
    if (question->layout()) question->layout()->invalidate();
    question->resize(question->size().expandedTo(question->sizeHint()));
    question->show();
}
