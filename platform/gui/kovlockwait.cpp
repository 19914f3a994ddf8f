// The wait box of a change that waits for a folder another writer holds.
#include "platform/gui/kovlockwait.h"

#include <QApplication>
#include <QProgressDialog>
#include <QString>
#include <QThread>
#include <memory>
#include <string>

#include "platform/kovfolderlock.h"
#include "platform/kovgui.h"
#include "platform/kovscript.h"

namespace {

std::unique_ptr<QProgressDialog> g_box;
int g_seconds_shown = -1;

// The wait as waiting, not as progress of the change or the reading: a busy bar and the
// whole seconds waited, with the bound after which the change gives up.
QString wait_text(const std::string& folder, int waited_ms, int bound_ms)
{
    return QString::fromUtf8(
               "Ein anderes Fenster oder Programm speichert gerade im Ordner \xE2\x80\x9E%1\xE2\x80\x9C.\n"
               "%2 wartet, bis es fertig ist.\nGewartet: %3 s (h\xC3\xB6"
               "chstens %4 s).")
        .arg(QString::fromStdString(Oli_Absolute_Path(folder)), QString::fromStdString(KovFolderLockAct::subject()),
             QString::number(waited_ms / 1000), QString::number((bound_ms + 999) / 1000));
}

// The folder lock's waiter: opens the dialog as the wait starts, names the
// act that waits, shows the seconds waited at each look and lets the
// dialog's events run; false once "Abbrechen" (or Escape, or the close box)
// was chosen.
bool show_wait(const std::string& folder, int waited_ms, int bound_ms)
{
    // A box is the GUI thread's: a reader on another thread waits unshown.
    if (Kov_Ui_Mode() == KOV_UI_BATCH || !qApp || QThread::currentThread() != qApp->thread()) return true;
    if (waited_ms < 0) {
        g_box.reset();
        g_seconds_shown = -1;
        return true;
    }
    if (!g_box) {
        g_box.reset(new QProgressDialog(wait_text(folder, 0, bound_ms), QStringLiteral("Abbrechen"), 0, 0));
        g_box->setObjectName(QStringLiteral("lockWait"));
        g_box->setWindowTitle(QString::fromStdString(KovFolderLockAct::title()));
        g_box->setWindowModality(Qt::ApplicationModal);
        g_box->setAutoClose(false);
        g_box->setAutoReset(false);
        g_box->setMinimumDuration(0); // from the wait's start
        g_box->setValue(0);
        g_box->show();
        g_seconds_shown = 0;
    }
    if (waited_ms / 1000 != g_seconds_shown) {
        g_seconds_shown = waited_ms / 1000;
        g_box->setLabelText(wait_text(folder, waited_ms, bound_ms));
    }
    QApplication::processEvents();
    return !g_box->wasCanceled();
}

} // namespace

void Kov_Install_Lock_Wait() { Kov_Folder_Lock_Set_Waiter(show_wait); }
