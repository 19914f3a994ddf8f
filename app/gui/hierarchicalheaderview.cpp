// A header view whose sections are stacks of nested cells from a tree model, each cell spanning
// the sections of the leaves below it; a plain header without a tree.
#include "app/gui/hierarchicalheaderview.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "app/gui/proxymodelwithheadermodels.h"

// Guarded pointer to the tree model: it becomes null when that model is destroyed, and every
// method then falls back to plain header behaviour.
struct HierarchicalHeaderView::HeaderViewState {
    QPointer<QAbstractItemModel> treeModel;
};

HierarchicalHeaderView::HierarchicalHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent), state(new HeaderViewState)
{
    // The old-style connection hands on_sectionResized only the first argument, the logical index,
    // and drops the old and new sizes.
    connect(this, SIGNAL(sectionResized(int, int, int)), this, SLOT(on_sectionResized(int)));
}

// The view alone owns state, allocated in the constructor; the tree model is not owned, only
// watched through the QPointer.
HierarchicalHeaderView::~HierarchicalHeaderView() { delete state; }

QAbstractItemModel* HierarchicalHeaderView::treeModel() const { return state->treeModel.data(); }

void HierarchicalHeaderView::setModel(QAbstractItemModel* model)
{
    // Cleared first, so a new model that offers no tree model keeps none from the model before.
    state->treeModel = nullptr;
    if (model) {
        // The tree model is asked of the data model at its invalid root index, under the column
        // role for a horizontal header and the row role for a vertical one; anything that is not a
        // QAbstractItemModel leaves the header plain.
        const int role = orientation() == Qt::Horizontal ? ProxyModelWithHeaderModels::ColumnHeaderModelRole
                                                         : ProxyModelWithHeaderModels::RowHeaderModelRole;
        QVariant v = model->data(QModelIndex(), role);
        if (v.isValid() && v.canConvert<QObject*>())
            state->treeModel = qobject_cast<QAbstractItemModel*>(v.value<QObject*>());
    }
    // The tree is in place before the base class takes the model, so sizes it asks for from here
    // on already see the tree.
    QHeaderView::setModel(model);
    if (model) {
        const int n = orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
        // With no sections the range would be 0..-1, so an empty model skips it.
        if (n != 0) initializeSections(0, n - 1);
    }
}

// Depth-first walk: the counter runs over the leaves, children side by side in row 0.
static QModelIndex findLeaf(const QModelIndex& c, int k, int& counter)
{
    // An invalid child ends its branch without counting a leaf.
    if (!c.isValid()) return QModelIndex();
    const QAbstractItemModel* m = c.model();
    const int n = m->columnCount(c);
    // A node without columns is a leaf; each leaf reached raises the counter, and the walk stops
    // at the k-th one.
    if (n == 0) {
        ++counter;
        return counter == k ? c : QModelIndex();
    }
    for (int j = 0; j < n; ++j) {
        QModelIndex r = findLeaf(m->index(0, j, c), k, counter);
        if (r.isValid()) return r;
    }
    return QModelIndex();
}

QModelIndex HierarchicalHeaderView::leafForSection(int k) const
{
    QAbstractItemModel* tm = state->treeModel.data();
    if (!tm || k < 0) return QModelIndex();
    // Starting at -1 makes the first leaf number 0, the logical index of the first section: with
    // top columns A (children a1, a2) and B (a leaf), a1 is section 0, a2 section 1 and B section
    // 2.
    int counter = -1;
    const int n = tm->columnCount();
    for (int i = 0; i < n; ++i) {
        QModelIndex r = findLeaf(tm->index(0, i), k, counter);
        if (r.isValid()) return r;
    }
    return QModelIndex();
}

// All leaves below c in left-to-right order, c itself when c has no columns.
QModelIndexList HierarchicalHeaderView::leavesOf(const QModelIndex& c) const
{
    QModelIndexList res;
    if (!c.isValid()) return res;
    const int n = c.model()->columnCount(c);
    if (n == 0) {
        res.append(c);
        return res;
    }
    for (int j = 0; j < n; ++j) res += leavesOf(c.model()->index(0, j, c));
    return res;
}

// Unlike leavesOf, c is never in its own list: a leaf gives an empty list, which the drawing code
// reads as a cell that spans only its own section.
QModelIndexList HierarchicalHeaderView::leavesUnder(const QModelIndex& c) const
{
    QModelIndexList res;
    if (!c.isValid()) return res;
    const int n = c.model()->columnCount(c);
    for (int j = 0; j < n; ++j) res += leavesOf(c.model()->index(0, j, c));
    return res;
}

QStyleOptionHeader HierarchicalHeaderView::sectionStyleOption(int k) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    if (window()->isActiveWindow()) opt.state |= QStyle::State_Active;
    opt.textAlignment = Qt::AlignCenter;
    opt.iconAlignment = Qt::AlignVCenter;
    opt.section = k;

    // The position comes from the visual index, so a moved section is styled as the first or last
    // by where it stands.
    const int v = visualIndex(k);
    if (count() == 1)
        opt.position = QStyleOptionHeader::OnlyOneSection;
    else if (v == 0)
        opt.position = QStyleOptionHeader::Beginning;
    else if (v == count() - 1)
        opt.position = QStyleOptionHeader::End;
    else
        opt.position = QStyleOptionHeader::Middle;

    QItemSelectionModel* sel = selectionModel();
    if (sectionsClickable() && highlightSections() && sel) {
        if (orientation() == Qt::Horizontal) {
            if (sel->columnIntersectsSelection(k, rootIndex())) opt.state |= QStyle::State_On;
            if (sel->isColumnSelected(k, rootIndex())) opt.state |= QStyle::State_Sunken;
        } else {
            if (sel->rowIntersectsSelection(k, rootIndex())) opt.state |= QStyle::State_On;
            if (sel->isRowSelected(k, rootIndex())) opt.state |= QStyle::State_Sunken;
        }
    }
    if (sel) {
        bool previous = false, next = false;
        // logicalIndex gives -1 for a visual index outside 0..count()-1, as at either end, and the
        // pl >= 0 and nl >= 0 tests rule those out.
        const int pl = logicalIndex(v - 1);
        const int nl = logicalIndex(v + 1);
        if (orientation() == Qt::Horizontal) {
            previous = pl >= 0 && sel->isColumnSelected(pl, rootIndex());
            next = nl >= 0 && sel->isColumnSelected(nl, rootIndex());
        } else {
            previous = pl >= 0 && sel->isRowSelected(pl, rootIndex());
            next = nl >= 0 && sel->isRowSelected(nl, rootIndex());
        }
        if (previous && next)
            opt.selectedPosition = QStyleOptionHeader::NextAndPreviousAreSelected;
        else if (previous)
            opt.selectedPosition = QStyleOptionHeader::PreviousIsSelected;
        else if (next)
            opt.selectedPosition = QStyleOptionHeader::NextIsSelected;
        else
            opt.selectedPosition = QStyleOptionHeader::NotAdjacent;
    }
    return opt;
}

// Size of one cell: its SizeHintRole if the model gives one, grown to the bold label plus the
// style's margins; a cell with UserRole set is drawn turned, so its text's width and height swap.
QSize HierarchicalHeaderView::cellExtent(const QModelIndex& c, const QStyleOptionHeader& option) const
{
    QVariant vh = c.data(Qt::SizeHintRole);
    QSize hint = vh.isValid() ? vh.toSize() : QSize(-1, -1);

    QFont f = font();
    QVariant vf = c.data(Qt::FontRole);
    if (vf.isValid() && vf.canConvert<QFont>()) f = qvariant_cast<QFont>(vf);
    f.setWeight(QFont::Bold);
    QFontMetrics fm(f);

    QSize text = fm.size(0, c.data(Qt::DisplayRole).toString());
    if (c.data(Qt::UserRole).isValid()) text.transpose();
    // The style keeps a margin on both sides of a header's text, but counts
    // the one before it only where the option has a text: an empty one.
    QStyleOptionHeader o = option;
    o.text = QStringLiteral("");
    QSize decoration = style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), this);
    // The style measures an empty label in its own way; taking away the empty text's size in fm
    // leaves only the margins, which are then added to the measured text.
    QSize empty = fm.size(0, QString());
    return hint.expandedTo(text + decoration - empty);
}

// A leaf's section is its own cell plus, stacked across the header, the cells of all its
// ancestors, and widened by whatever share of a spanning ancestor its leaves lack.
QSize HierarchicalHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    if (!state->treeModel) return QHeaderView::sectionSizeFromContents(logicalIndex);
    QModelIndex leaf = leafForSection(logicalIndex);
    if (!leaf.isValid()) return QHeaderView::sectionSizeFromContents(logicalIndex);

    QStyleOptionHeader option = sectionStyleOption(logicalIndex);
    const bool horizontal = orientation() == Qt::Horizontal;
    QSize size = cellExtent(leaf, option);
    // A cell that spans more than its leaves' own cells hold ("Strebe" above
    // " Nd") widens them (heightens them in a vertical header): what it lacks
    // is shared among its leaves, the first ones taking a pixel more where it
    // does not share evenly.
    int wider = 0;
    for (QModelIndex p = leaf.parent(); p.isValid(); p = p.parent()) {
        const QSize cell = cellExtent(p, option);
        if (horizontal)
            size.rheight() += cell.height();
        else
            size.rwidth() += cell.width();
        const QModelIndexList leaves = leavesUnder(p);
        int own = 0;
        for (const QModelIndex& l : leaves) {
            const QSize extent = cellExtent(l, option);
            own += horizontal ? extent.width() : extent.height();
        }
        // Example: an ancestor 100 wide over three leaves of 30 each lacks 10; 10 / 3 gives 3
        // each, and since 10 % 3 is 1 the first leaf takes 4, so the three add 4 + 3 + 3.
        const int lacking = (horizontal ? cell.width() : cell.height()) - own;
        if (lacking > 0 && !leaves.isEmpty()) {
            const int n = leaves.size();
            const int share = lacking / n + (leaves.indexOf(leaf) < lacking % n ? 1 : 0);
            // Each ancestor's shortfall is shared on its own; only the largest share is added, not
            // their sum.
            wider = std::max(wider, share);
        }
    }
    if (horizontal)
        size.rwidth() += wider;
    else
        size.rheight() += wider;
    return size;
}

void HierarchicalHeaderView::fitSections()
{
    // Sections that follow their contents take their sizes anew at once (a
    // new font, other decimals of the cells), not only at the next show.
    resizeSections();
}

void HierarchicalHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Without a valid rect or a leaf for the section (no tree, or more sections than leaves), the
    // base class paints a plain section.
    if (rect.isValid()) {
        QModelIndex leaf = leafForSection(logicalIndex);
        if (leaf.isValid()) {
            QStyleOptionHeader option = sectionStyleOption(logicalIndex);
            if (orientation() == Qt::Horizontal)
                drawColumnCells(painter, rect, logicalIndex, option, leaf);
            else
                drawRowCells(painter, rect, logicalIndex, option, leaf);
            return;
        }
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

static QModelIndexList chainTo(const QModelIndex& leaf)
{
    QModelIndexList chain;
    // Prepending gives the chain from the top-level cell down to the leaf, the order in which the
    // cells are stacked.
    for (QModelIndex c = leaf; c.isValid(); c = c.parent()) chain.prepend(c);
    return chain;
}

QStyleOptionHeader HierarchicalHeaderView::cellOption(const QStyleOptionHeader& option, const QModelIndex& c,
                                                      bool isLeaf)
{
    QStyleOptionHeader o = option;
    // Only the leaf shows selection: a spanning cell drops On and Sunken, so selecting one column
    // does not light up the whole group above it.
    if (!isLeaf) o.state &= ~(QStyle::State_Sunken | QStyle::State_On);
    QStyleOptionHeader u = o;
    QVariant fg = c.data(Qt::ForegroundRole);
    // Foreground and background roles of the tree model override the style's palette for this cell
    // only.
    if (fg.canConvert<QBrush>()) u.palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(fg));
    QVariant bg = c.data(Qt::BackgroundRole);
    if (bg.canConvert<QBrush>()) {
        u.palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(bg));
        u.palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(bg));
    }
    return u;
}

void HierarchicalHeaderView::drawCell(QPainter* painter, const QModelIndex& c, QStyleOptionHeader& u,
                                      const QRect& r) const
{
    u.text = c.data(Qt::DisplayRole).toString();
    painter->save();
    u.rect = r;
    // A turned cell has its frame drawn upright, then its label under a -90 degree turn: rr is r
    // with width and height swapped, centred at (-cy, cx), which the turn maps back onto r's
    // centre (cx, cy), so the text reads bottom to top.
    if (c.data(Qt::UserRole).isValid()) {
        style()->drawControl(QStyle::CE_HeaderSection, &u, painter, this);
        QTransform t = painter->worldTransform();
        t.rotate(-90);
        painter->setWorldTransform(t);
        QRect rr(0, 0, r.height(), r.width());
        rr.moveCenter(QPoint(-r.center().y(), r.center().x()));
        u.rect = rr;
        style()->drawControl(QStyle::CE_HeaderLabel, &u, painter, this);
    } else {
        style()->drawControl(QStyle::CE_Header, &u, painter, this);
    }
    // Restoring the painter undoes the turn before the next cell is drawn.
    painter->restore();
}

void HierarchicalHeaderView::drawColumnCells(QPainter* painter, const QRect& sectionRect, int k,
                                             const QStyleOptionHeader& option, const QModelIndex& leaf) const
{
    const QPointF origin = painter->brushOrigin();
    const QModelIndexList chain = chainTo(leaf);
    // Cells stack downward from the section's top, each as high as its own extent; the leaf takes
    // the section's height less top.
    int top = sectionRect.top();
    for (const QModelIndex& c : chain) {
        const bool isLeaf = (c == leaf);
        QStyleOptionHeader u = cellOption(option, c, isLeaf);
        int height = cellExtent(c, u).height();
        if (isLeaf) height = sectionRect.height() - top;
        const QModelIndexList under = leavesUnder(c);
        const int n = under.indexOf(leaf);
        int left = sectionRect.left();
        // The cell's leaves are taken as consecutive logical sections: left steps back over the n
        // sections before k under the same cell. Example: leaves at sections 3, 4 and 5, painting
        // k = 4, give n = 1, so left moves back by the size of section 3 and the width adds
        // sections 3 to 5.
        for (int s = k - n; s < k; ++s) left -= sectionSize(s);
        int width = 0;
        if (under.isEmpty())
            width = sectionSize(k);
        else
            for (int i = 0; i < under.size(); ++i) width += sectionSize(k - n + i);
        drawCell(painter, c, u, QRect(left, top, width, height));
        top += height;
    }
    // The brush origin taken before the cells is given back to the painter once they are drawn.
    painter->setBrushOrigin(origin);
}

void HierarchicalHeaderView::drawRowCells(QPainter* painter, const QRect& sectionRect, int k,
                                          const QStyleOptionHeader& option, const QModelIndex& leaf) const
{
    const QPointF origin = painter->brushOrigin();
    const QModelIndexList chain = chainTo(leaf);
    // The same as drawColumnCells with the axes swapped: cells stack rightward, and a spanning
    // cell reaches up over the rows before k.
    int left = sectionRect.left();
    for (const QModelIndex& c : chain) {
        const bool isLeaf = (c == leaf);
        QStyleOptionHeader u = cellOption(option, c, isLeaf);
        int width = cellExtent(c, u).width();
        if (isLeaf) width = sectionRect.width() - left;
        const QModelIndexList under = leavesUnder(c);
        const int n = under.indexOf(leaf);
        int top = sectionRect.top();
        for (int s = k - n; s < k; ++s) top -= sectionSize(s);
        int height = 0;
        if (under.isEmpty())
            height = sectionSize(k);
        else
            for (int i = 0; i < under.size(); ++i) height += sectionSize(k - n + i);
        drawCell(painter, c, u, QRect(left, top, width, height));
        left += width;
    }
    painter->setBrushOrigin(origin);
}

void HierarchicalHeaderView::on_sectionResized(int logicalIndex)
{
    // A spanning cell is drawn again from each of its sections, so after one section changes size
    // the parts of that cell painted from earlier sections must be painted again.
    if (isSectionHidden(logicalIndex)) return;
    QModelIndex leaf = leafForSection(logicalIndex);
    if (!leaf.isValid()) return;
    QModelIndex root = leaf;
    while (root.parent().isValid()) root = root.parent();
    // n is the leaf's place among the leaves of its top-level cell, so the loop repaints the n
    // sections before it that may share a spanning cell with it.
    const int n = leavesUnder(root).indexOf(leaf);
    const int w = viewport()->width();
    const int h = viewport()->height();
    for (int s = logicalIndex - 1; s >= logicalIndex - n; --s) {
        const int p = sectionViewportPosition(s);
        QRect r;
        if (orientation() == Qt::Horizontal) {
            // Right to left, earlier sections lie to the right, so the area runs from the
            // viewport's left edge to the end of section s; left to right it runs from section s's
            // start to the right edge, and a vertical header repaints from s down.
            if (isRightToLeft())
                r = QRect(QPoint(0, 0), QPoint(p + sectionSize(s) - 1, h - 1));
            else
                r = QRect(QPoint(p, 0), QPoint(w - 1, h - 1));
        } else {
            r = QRect(QPoint(0, p), QPoint(w - 1, h - 1));
        }
        viewport()->update(r.normalized());
    }
}
