// The main window from the keyboard: the tool bar's commands on keys (the desktop's standard ones
// where it has one), named in their tooltips.
#include <QAction>
#include <QKeySequence>

#include "app/gui/mainwindow.h"

void MainWindow::setup_keys()
{
    // The desktop's standard key where it has one, else the program's own.
    const auto standard = [](QKeySequence::StandardKey key, QKeySequence own) {
        QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        if (keys.isEmpty()) keys << own;
        return keys;
    };
    const struct {
        QAction* action;
        QList<QKeySequence> keys;
    } commands[] = {
        {actionCalculation, {QKeySequence(Qt::Key_F9)}},
        {action_cal_auto, {QKeySequence(Qt::SHIFT + Qt::Key_F9)}},
        {actionDruckvorschau, {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_P)}},
        {actionDrucken, standard(QKeySequence::Print, QKeySequence(Qt::CTRL + Qt::Key_P))},
        {actionDaten_sichern, standard(QKeySequence::Save, QKeySequence(Qt::CTRL + Qt::Key_S))},
        {actionEinstellungen, {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_E)}},
        {actionNationalerAnhang, {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_N)}},
        {actionSchnittgr_import, {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_I)}},
        {actionHilfe, standard(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1))},
        {actionEnde, standard(QKeySequence::Quit, QKeySequence(Qt::CTRL + Qt::Key_Q))},
    };
    for (const auto& c : commands) {
        c.action->setShortcuts(c.keys);
        // The window holds them as well, so that they act while the tool bar is hidden or floats.
        addAction(c.action);
        c.action->setToolTip(c.action->toolTip() + QStringLiteral(" (") +
                             c.action->shortcut().toString(QKeySequence::NativeText) + QStringLiteral(")"));
    }
}
