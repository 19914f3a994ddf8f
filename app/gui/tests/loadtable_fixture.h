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
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/gui/delegates.h"

namespace wintest {

// The option a cell of the table is painted with: the table's font, the
// cell's rectangle (less the grid line).
inline QStyleOptionViewItem Cell_Option(QTableView* tv, const QModelIndex& i)
{
    QStyleOptionViewItem o;
    o.initFrom(tv);
    o.widget = tv;
    o.font = tv->font();
    o.fontMetrics = QFontMetrics(tv->font());
    o.rect = tv->visualRect(i);
    return o;
}

// What the cell shows: a number's delegate narrows a stored value to its
// cell; any other cell shows its delegate's text.
inline QString Cell_Text(QTableView* tv, const QModelIndex& i)
{
    if (auto* n = qobject_cast<SpinBoxDelegate*>(tv->itemDelegateForColumn(i.column())))
        return n->cellText(Cell_Option(tv, i), i);
    auto* d = qobject_cast<QStyledItemDelegate*>(tv->itemDelegateForColumn(i.column()));
    return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
}

// Whether a cell's text reads as the stored value to within half a unit of
// its last shown place, with the value's sign: worked out from the text
// alone ("1,23e+16": a unit of 1e14 in the mantissa's last place). A text
// marked "≈" is rounded so; one whose digits end in "…" holds the value's
// own digits, cut there (within a whole unit below the value).
inline ::testing::AssertionResult True_To_Stored(const QString& shown, double stored)
{
    QString unmarked = shown;
    if (unmarked.startsWith(QChar(0x2248))) unmarked.remove(0, 1);
    const bool cut = unmarked.contains(QChar(0x2026));
    unmarked.remove(QChar(0x2026));
    std::string t = unmarked.toStdString();
    for (char& c : t)
        if (c == ',') c = '.';
    const size_t e = t.find_first_of("eE");
    const std::string mantissa = t.substr(0, e);
    const size_t point = mantissa.find('.');
    const int places = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(t.substr(e + 1));
    const long double read = std::strtold(t.c_str(), nullptr);
    const long double half = (cut ? 1.0L : 0.5L) * std::pow(10.0L, exponent - places);
    if (std::fabs(read - (long double)stored) > half * (1 + 1e-15L))
        return ::testing::AssertionFailure() << shown.toStdString() << " is not " << stored;
    if ((stored < 0) != (t[0] == '-'))
        return ::testing::AssertionFailure() << shown.toStdString() << " has not the sign of " << stored;
    return ::testing::AssertionSuccess();
}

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
            const QString text = Cell_Text(tv, i);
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
