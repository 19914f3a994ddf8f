#pragma once
// The wait box of a change that waits for a folder another writer holds, as
// a test of a window looks for it. Header only.
#include <QApplication>
#include <QProgressDialog>
#include <QString>
#include <QWidget>

namespace kovtest {

// The wait box on the screen, or nullptr. With shown_only false also one that
// stands hidden: a stopped wait hides its box at once and removes it only as
// the wait ends, so that a wait going on after its stop is seen by it.
inline QProgressDialog* Lock_Wait_Box(bool shown_only = true)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w))
            if (box->objectName() == QStringLiteral("lockWait") && (!shown_only || box->isVisible())) return box;
    return nullptr;
}

} // namespace kovtest
