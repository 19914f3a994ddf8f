// The main window from the keyboard: the tool bar's commands on keys (the desktop's standard ones
// where it has one), named in their tooltips; a load combination deleted with Delete; a focus
// that shows where it is on every stop of the Tab chain, and none on what takes no input; no
// page change and no other input while a field keeps a refused text; a button's mnemonic acts
// from the other page as well.
#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <utility>

#include "app/gui/focusmark.h"
#include "app/gui/mainwindow.h"
#include "app/gui/refusalgate.h"
#include "app/gui/uimessage.h"

namespace {

// Delete on a row of the load table (not while a cell is edited: its editor takes the key).
class DeleteKey : public QObject {
public:
    DeleteKey(QObject* parent, std::function<void()> deleted) : QObject(parent), deleted_(std::move(deleted)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Delete (Entf) carries the keypad's modifier and is the same key.
        if (key->key() != Qt::Key_Delete || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* view = qobject_cast<QTableView*>(watched);
        if (!view || !view->currentIndex().isValid()) return false;
        deleted_();
        return true;
    }

private:
    std::function<void()> deleted_;
};

} // namespace

void MainWindow::setup_hidden_mnemonics()
{
    // A button's mnemonic (Alt and its underlined letter) acts only while its
    // page shows; on the other page the key would reach the field with the
    // focus as a typed letter. There the window takes the key and acts as the
    // button does, on its page, after the gate every command meets; a button
    // that cannot be pressed now makes the key do nothing.
    for (int page = 0; page < tabWidget->count(); ++page)
        for (QAbstractButton* button : tabWidget->widget(page)->findChildren<QAbstractButton*>()) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (key.isEmpty()) continue;
            auto* shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, button, page] {
                if (!finish_edits() || !button->isEnabled()) return;
                tabWidget->setCurrentIndex(page);
                button->click();
            });
            // While the page shows, the button's own mnemonic acts (two would
            // make the key ambiguous, and neither would act).
            const auto follow = [this, shortcut, page] { shortcut->setEnabled(tabWidget->currentIndex() != page); };
            connect(tabWidget, &QTabWidget::currentChanged, shortcut, follow);
            follow();
        }
}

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

    tv_lasten->installEventFilter(new DeleteKey(this, [this] { delete_row_asked(); }));
    // While a field or a cell keeps a refused text, nothing of the window takes input but that
    // field: a click on a joint type, a timber, a check switch or a tab, a key or the wheel on a
    // list would change the form or leave the page while the text is still judged, and a command's
    // button (docked or floated) or key would act on the value before it. The one place that
    // decides for all of them, the automatic calculation's switch included.
    new RefusalGate(
        this, [this] { return refused_holders(); }, [this] { finish_edits(); });
    setup_hidden_mnemonics();
    // The arrow keys go from cell to cell; Tab leaves the table (it would go round its cells for
    // ever, and nothing after the table could be reached).
    tv_lasten->setTabKeyNavigation(false);
    Nelu52_Show_Focus(this);

    // Only what takes input takes the focus: the form's and the results' scroll areas and the
    // sketch take none (the arrow keys would scroll the form away under the tab bar).
    for (QWidget* w : std::initializer_list<QWidget*>{sa_form, sa_ergebnisse, gv_plot})
        if (w) w->setFocusPolicy(Qt::NoFocus);
    // What takes the focus is in view, wherever the focus came from.
    Nelu52_Scroll_To_Focus(sa_form);
    Nelu52_Scroll_To_Focus(sa_ergebnisse);
}

void MainWindow::delete_row_asked()
{
    const QModelIndex current = tv_lasten->currentIndex();
    if (!current.isValid()) return;
    const int row = current.row();
    const QStandardItem* name = model_lasten->item(row, 0);
    const QString which = name && !name->text().isEmpty()
                              ? QString::fromUtf8("Die Lastkombination „%1“ (Zeile %2)").arg(name->text()).arg(row + 1)
                              : QString::fromUtf8("Die Lastkombination in Zeile %1").arg(row + 1);
    const QMessageBox::StandardButton answer = Ui_Message_Box(
        QMessageBox::Question, QString::fromUtf8("Lastkombination löschen"), which + " löschen?",
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
        {{QMessageBox::Yes, QString::fromUtf8("Löschen")}, {QMessageBox::No, QString::fromUtf8("Nicht löschen")}});
    if (answer != QMessageBox::Yes) return;
    // As the delete cell's click does (the delete cell is the row's last).
    last_click(tv_lasten->model()->index(row, tv_lasten->model()->columnCount() - 1));
    // The focus stays in the table, on the row that took the deleted one's place.
    const int rows = tv_lasten->model()->rowCount();
    if (rows > 0) tv_lasten->setCurrentIndex(tv_lasten->model()->index(std::min(row, rows - 1), current.column()));
}

void MainWindow::focus_new_row()
{
    // A new combination takes the focus, in its name's cell: typing names it.
    const int rows = tv_lasten->model()->rowCount();
    if (rows == 0) return;
    const QModelIndex name = tv_lasten->model()->index(rows - 1, 0);
    tv_lasten->setFocus(Qt::OtherFocusReason);
    tv_lasten->setCurrentIndex(name);
    tv_lasten->scrollTo(name);
}

void MainWindow::show_focus_at_start()
{
    // The focus from the start, on the joint type chosen, the form's first
    // choice (the focus ring shows it).
    for (QRadioButton* rb : {rb_typ_stirn, rb_typ_brust, rb_typ_ferse, rb_typ_doppelt})
        if (rb->isChecked()) {
            rb->setFocus(Qt::OtherFocusReason);
            return;
        }
    rb_typ_stirn->setFocus(Qt::OtherFocusReason);
}
