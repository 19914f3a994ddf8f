// The question on "Ende": leave and save the position's input, leave without saving, or go back
// to the main window.
#include "app/gui/exitdialog.h"

#include <QApplication>
#include <utility>

#include "app/gui/dialogresources.h"
#include "app/gui/dialogsapi.h"
#include "app/gui/focusmark.h"
#include "app/gui/resources.h"
#include "app/gui/settings.h"

QDialog* Nelu52_New_ExitDialog()
{
    ExitDialog* d = new ExitDialog;
    d->setWindowFlags(Qt::Window);
    return d;
}

ExitDialog::ExitDialog() : QDialog(nullptr)
{
    Kov_App_Init_Resources();
    Nelu52_Init_Dialog_Resources();
    setupUi(this);
    Nelu52_Show_Focus(this);
    // Grows beyond its form's size where the screen font needs it, so no
    // caption is cut.
    resize(size().expandedTo(sizeHint()));
    connect(butExitNoSave, &QPushButton::clicked, this, [this] {
        tell_held();
        QCoreApplication::quit();
    });
    connect(butExitSave, &QPushButton::clicked, this, &ExitDialog::save_and_quit);
}

ExitDialog::~ExitDialog() = default;

void ExitDialog::save_and_quit()
{
    // A save that failed, or that the user declined over another window's
    // file, leaves the program open; a failed one tells the settings' failure
    // with its own, a declined one wrote nothing.
    if (Nelu52_Save_Input(std::exchange(settings_, {})) != 0) return;
    emit saved();
    QCoreApplication::quit();
}

void ExitDialog::reject()
{
    QDialog::reject();
    tell_held();
}

void ExitDialog::tell_held()
{
    if (const std::function<QString()> write = std::exchange(settings_, {})) Nelu52_Tell_Settings_Failure(write());
}
