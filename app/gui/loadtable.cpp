// The load table of the main window: one row per load combination with the
// forces of strut and sill, the load-duration class, k_mod and a delete cell.
#include <QAbstractItemDelegate>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <functional>
#include <utility>

#include "app/gui/delegates.h"
#include "app/gui/hierarchicalheaderview.h"
#include "app/gui/mainwindow.h"
#include "app/gui/proxymodelwithheadermodels.h"
#include "app/gui/typedtext.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "materials/matfactors.h"
#include "nad/nadec5.h"

namespace {

// Calls back when a watched widget is shown or changes its size.
class OnResize : public QObject {
public:
    OnResize(QObject* parent, std::function<void()> resized) : QObject(parent), resized_(std::move(resized)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) resized_();
        return false;
    }

private:
    std::function<void()> resized_;
};

} // namespace

enum { COL_NAME = 0, COL_ND_STREBE = 1, COL_ND = 2, COL_MD = 3, COL_VD = 4, COL_KLED = 5, COL_KMOD = 6, COL_DEL = 7 };

void fill_header_model(QStandardItemModel* model)
{
    const char* top[6] = {"Name", "Strebe", "Schwelle", "Lasteinwir-\nkungsdauer", "kmod", ""};
    QList<QStandardItem*> row;
    for (const char* t : top) row.append(new QStandardItem(QObject::tr(t)));
    row[1]->appendColumn({new QStandardItem(QStringLiteral(" Nd"))});
    row[2]->appendColumn({new QStandardItem(QStringLiteral(" Nd"))});
    row[2]->appendColumn({new QStandardItem(QStringLiteral(" Md"))});
    row[2]->appendColumn({new QStandardItem(QStringLiteral(" Vd"))});
    model->appendRow(row);
}

void MainWindow::setup_load_table()
{
    // The columns' ranges are the engine's. The strut's N_d takes a negative
    // value (tension) as well: the joint check then says that it is not met,
    // instead of the field turning it into 0.
    const Nelu52Field forces[4] = {NELU52_F_ND_STREBE, NELU52_F_ND, NELU52_F_MD, NELU52_F_VD};
    for (int i = 0; i < 4; ++i) {
        const Nelu52FieldRange& r = Nelu52_Field_Range(forces[i]);
        delegate_kraft[i] = new SpinBoxDelegate(this, nelu52_data.nk_zov, r.minimum, r.maximum, 1.0);
        delegate_kraft[i]->field = forces[i];
        tv_lasten->setItemDelegateForColumn(COL_ND_STREBE + i, delegate_kraft[i]);
    }
    const int mode = (ActiveNadEc5 && ActiveNadEc5->na_de != 0) ? 2 : 1;
    delegate_dauer = new tv_ComboBoxDelegate(this, mode);
    tv_lasten->setItemDelegateForColumn(COL_KLED, delegate_dauer);
    // A "frei" row takes k_mod above 0 up to 1.10 (0.001 is the least that
    // three decimals show).
    const Nelu52FieldRange& k = Nelu52_Field_Range(NELU52_F_KMOD);
    delegate_kmod = new SpinBoxDelegate(this, k.decimals, k.minimum, k.maximum, 1.0);
    delegate_kmod->field = NELU52_F_KMOD;
    tv_lasten->setItemDelegateForColumn(COL_KMOD, delegate_kmod);
    tv_lasten->setItemDelegateForColumn(COL_NAME,
                                        new TextDelegate(this, QString::fromUtf8("im Namen der Lastkombination")));
    delegate_button = new tv_ButtonDelegate(this);
    tv_lasten->setItemDelegateForColumn(COL_DEL, delegate_button);

    dauer_texte.clear();
    dauer_texte << QString::fromUtf8("ständig") << "lang"
                << "mittel"
                << "kurz"
                << "sehr kurz"
                << "kurz/sehr kurz" << QString::fromUtf8("außergewöhnlich") << "Erdbeben"
                << "frei";
    model_lasten = new QStandardItemModel(this);
    model_lasten->setObjectName(QStringLiteral("model_lasten"));
    // Every cell, one the model makes itself too, stores a number by its bits.
    model_lasten->setItemPrototype(new NumberItem);
    // The columns exist before any row: a position without load combinations
    // has an empty table whose header still has its sections.
    model_lasten->setColumnCount(COL_DEL + 1);
    model_header = new QStandardItemModel(this);
    model_header->setObjectName(QStringLiteral("model_header"));
    fill_header_model(model_header);

    data2maske();

    proxy_lasten = new ProxyModelWithHeaderModels(this);
    proxy_lasten->setSourceModel(model_lasten);
    proxy_lasten->setColumnHeaderModel(model_header);
    proxy_lasten->setRowHeaderModel(model_header);
    tv_lasten->setModel(proxy_lasten);

    header_view = new HierarchicalHeaderView(Qt::Horizontal, tv_lasten);
    tv_lasten->setHorizontalHeader(header_view);
    header_view->setSectionResizeMode(COL_NAME, QHeaderView::Stretch);
    for (int c = COL_ND_STREBE; c <= COL_DEL; ++c) header_view->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The name column follows the form's view and the table's size.
    OnResize* follow = new OnResize(this, [this] { fit_name_column(); });
    tv_lasten->installEventFilter(follow);
    if (sa_form) sa_form->viewport()->installEventFilter(follow);
}

void MainWindow::fit_load_table()
{
    if (header_view) header_view->fitSections();
    // Every row equally high, a new one (Alt+N, the force import) as the
    // rows before it: the style's height of a row, or what the cells ask for
    // at the table's font where that is higher, asked of every cell (the
    // view itself would ask only the cells in sight).
    QHeaderView* rows = tv_lasten->verticalHeader();
    int height = rows->style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, rows);
    QStyleOptionViewItem option;
    option.initFrom(tv_lasten);
    option.font = tv_lasten->font();
    option.fontMetrics = QFontMetrics(option.font);
    const int icon = tv_lasten->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tv_lasten);
    option.decorationSize = tv_lasten->iconSize().isValid() ? tv_lasten->iconSize() : QSize(icon, icon);
    const QAbstractItemModel* m = tv_lasten->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            height = std::max(height, tv_lasten->itemDelegate(i)->sizeHint(option, i).height() +
                                          (tv_lasten->showGrid() ? 1 : 0));
        }
    if (rows->defaultSectionSize() != height) rows->setDefaultSectionSize(height);
    fit_name_column();
}

void MainWindow::fit_name_column()
{
    if (!header_view || !sa_form || !sa_form->widget()) return;
    // The part of the table in view with the form scrolled to its left edge:
    // up to the view's right edge, less the page's margin there.
    QWidget* content = sa_form->widget();
    QWidget* page = tv_lasten->parentWidget();
    const int left = tv_lasten->mapTo(content, QPoint(0, 0)).x();
    const int margin = page->layout() ? page->layout()->contentsMargins().right() : 0;
    const int seen = sa_form->viewport()->width() - left - margin;
    const int frame = tv_lasten->width() - tv_lasten->viewport()->width() - tv_lasten->verticalHeader()->width();
    int others = 0;
    for (int c = COL_ND_STREBE; c <= COL_DEL; ++c) others += header_view->sectionSize(c);
    const int name = seen - frame - tv_lasten->verticalHeader()->width() - others;
    if (!tv_lasten->isVisible() || seen >= tv_lasten->width()) {
        if (header_view->sectionResizeMode(COL_NAME) != QHeaderView::Stretch)
            header_view->setSectionResizeMode(COL_NAME, QHeaderView::Stretch);
        return;
    }
    // The names elide; at least the header's word and two letters stay, so
    // that on a low screen at a large scale, where the results column beside
    // the form also needs its scroll bar, the forces and k_mod stay in view.
    const QFontMetrics fm(tv_lasten->font());
    const int least = fm.horizontalAdvance(QStringLiteral("Name")) + 2 * fm.averageCharWidth();
    header_view->setSectionResizeMode(COL_NAME, QHeaderView::Interactive);
    header_view->resizeSection(COL_NAME, std::max(least, name));
}

void MainWindow::newLast(QString name, double n_strebe, double n_schwelle, double m_schwelle, double v_schwelle,
                         int dauer, double kmod)
{
    // The cells keep the full values; the delegates show them with the
    // table's decimals.
    QList<QStandardItem*> row;
    row.append(new NumberItem(name));
    for (double v : {n_strebe, n_schwelle, m_schwelle, v_schwelle}) {
        QStandardItem* it = new NumberItem;
        it->setData(v, Qt::EditRole);
        row.append(it);
    }
    const QString dauer_text = (dauer >= 0 && dauer < dauer_texte.size()) ? dauer_texte[dauer] : QString();
    row.append(new NumberItem(dauer_text));
    QStandardItem* k = new NumberItem;
    k->setData(kmod, Qt::EditRole);
    row.append(k);
    QStandardItem* del = new NumberItem;
    del->setData(QIcon(QStringLiteral(":/button/images/trash.png")), Qt::DecorationRole);
    // The delete cell holds nothing to edit: a key on it opens no editor.
    del->setEditable(false);
    row.append(del);

    model_lasten->appendRow(row);
    // k_mod is typed only for "frei"; otherwise it follows the class and the
    // service class and is not editable, but read as plainly as every other
    // number: the calculation uses it (a disabled cell would grey it out).
    k->setEditable(dauer_text.contains(QStringLiteral("frei"), Qt::CaseSensitive));
    // The new row's numbers are whole at once, as a typed one is (the force
    // import appends its rows while the table may be shown).
    fit_load_table();
}

void MainWindow::newLast_click()
{
    const LoadCase lc;
    nelu52_data.lasten.append(lc);
    newLast(lc.name, lc.nd_strebe, lc.nd_schwelle, lc.md_schwelle, lc.vd_schwelle, lc.kled, lc.kmod);
}

void MainWindow::last_click(QModelIndex index)
{
    if (index.isValid() && index.column() == COL_DEL) model_lasten->removeRows(index.row(), 1);
}

void MainWindow::update_last_kmod(QStandardItem* item)
{
    if (writing_kmod) return;
    const int automatic = action_cal_auto->isChecked() ? 1 : 0;
    if (!item || item->column() != COL_KLED) {
        display_nachweise(automatic);
        return;
    }
    const QString text = item->data(Qt::EditRole).toString();
    const bool frei = text.contains(QStringLiteral("frei"), Qt::CaseSensitive);
    QStandardItem* k = model_lasten->item(item->row(), COL_KMOD);
    if (k) k->setEditable(frei);
    if (frei) {
        display_nachweise(automatic);
        return;
    }

    int kind = 0;
    if (rb_holzart_NH_sw->isChecked())
        kind = 0;
    else if (rb_holzart_LH_sw->isChecked())
        kind = 1;
    else if (rb_holzart_BSH_EC_sw->isChecked())
        kind = 2;
    else if (rb_holzart_BSH_DIN_sw->isChecked())
        kind = 3;
    const int grade = cb_holzguete_sw->currentIndex();
    const int nkl = cob_nkl->currentData().toInt();
    double kmod = 0.0;
    Mat_Kmod(kind, grade, nkl, NELU52_DATA::kled_index(text), &kmod, nullptr);
    if (k) k->setData(kmod, Qt::DisplayRole);

    display_nachweise(automatic);
}
