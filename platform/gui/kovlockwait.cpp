// The progress dialog of a save that waits for a folder another writer holds.
#include "platform/gui/kovlockwait.h"

#include <QApplication>
#include <QProgressDialog>
#include <QString>
#include <algorithm>
#include <memory>
#include <string>

#include "platform/kovgui.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"

namespace {

std::unique_ptr<QProgressDialog> g_box;

// The folder lock's waiter: opens the dialog as the wait starts, shows how
// much of the wait has passed at each look and lets the dialog's events run;
// false once "Abbrechen" (or Escape, or the close box) was chosen.
bool show_wait(const std::string& folder, int waited_ms, int bound_ms)
{
    if (Kov_Ui_Mode() == KOV_UI_BATCH || !qApp) return true;
    if (waited_ms < 0) {
        g_box.reset();
        return true;
    }
    if (!g_box) {
        const QString text = QString::fromUtf8("Ein anderes Fenster oder Programm speichert gerade im Ordner "
                                               "\xE2\x80\x9E%1\xE2\x80\x9C.\nDas Speichern wartet, bis es fertig ist.")
                                 .arg(QString::fromStdString(Oli_Absolute_Path(folder)));
        g_box.reset(new QProgressDialog(text, QStringLiteral("Abbrechen"), 0, std::max(bound_ms, 1)));
        g_box->setObjectName(QStringLiteral("lockWait"));
        g_box->setWindowTitle(QStringLiteral("Speichern"));
        g_box->setWindowModality(Qt::ApplicationModal);
        g_box->setAutoClose(false);
        g_box->setAutoReset(false);
        g_box->setMinimumDuration(0); // from the wait's start
        g_box->setValue(0);
        g_box->show();
    }
    g_box->setValue(std::min(std::max(waited_ms, 0), g_box->maximum()));
    QApplication::processEvents();
    return !g_box->wasCanceled();
}

} // namespace

void Kov_Install_Lock_Wait() { Kov_Folder_Lock_Set_Waiter(show_wait); }
