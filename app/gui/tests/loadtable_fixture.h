#pragma once
// What a person cannot read whole in the main window's load table, for the
// tests that change its fonts, its decimals or its rows.
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

namespace wintest {

// The texts of the load table that a person reads at the table's fonts and
// decimals, and what of them is cut: each header cell within the sections it
// spans, less the header's margins on both sides (measured in bold, the
// wider of the header's weights), and each shown number within its column,
// less the item's text margins and the grid line.
inline QStringList Cut_Table_Texts(QMainWindow* win)
{
    QStringList cut;
    auto* tv = win->findChild<QTableView*>(QStringLiteral("tv_lasten"));
    auto* tree = win->findChild<QStandardItemModel*>(QStringLiteral("model_header"));
    if (!tv || !tree) return {QStringLiteral("no load table")};
    QHeaderView* h = tv->horizontalHeader();
    QFont bold = h->font();
    bold.setBold(true);
    const QFontMetrics header_font(bold);
    const int header_margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    int leaves = 0;
    std::function<void(QStandardItem*)> cell = [&](QStandardItem* c) {
        const int first = leaves;
        if (c->columnCount() == 0) ++leaves;
        for (int j = 0; j < c->columnCount(); ++j) cell(c->child(0, j));
        int width = 0;
        for (int k = first; k < leaves; ++k) width += h->sectionSize(k);
        const int need = header_font.size(0, c->text()).width() + 2 * header_margin;
        if (!c->text().trimmed().isEmpty() && width < need)
            cut << QStringLiteral("header \"%1\" %2 < %3").arg(c->text()).arg(width).arg(need);
    };
    for (int i = 0; i < tree->columnCount(); ++i) cell(tree->item(0, i));

    const QFontMetrics table_font(tv->font());
    const int text_margin = tv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tv) + 1;
    for (int r = 0; r < tv->model()->rowCount(); ++r)
        for (int c = 1; c <= 6; ++c) {
            const QModelIndex i = tv->model()->index(r, c);
            auto* d = qobject_cast<QStyledItemDelegate*>(tv->itemDelegateForColumn(c));
            const QString text = d ? d->displayText(i.data(), QLocale()) : i.data().toString();
            const int need = table_font.horizontalAdvance(text) + 2 * text_margin + (tv->showGrid() ? 1 : 0);
            if (h->sectionSize(c) < need)
                cut << QStringLiteral("row %1, column %2 \"%3\" %4 < %5")
                           .arg(r)
                           .arg(c)
                           .arg(text)
                           .arg(h->sectionSize(c))
                           .arg(need);
        }
    return cut;
}

} // namespace wintest
