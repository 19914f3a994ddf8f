// Item delegates of the load table: decimal numbers in a spin box shown with a comma, the
// load-duration class from a combo box, and the delete button.
#include "app/gui/delegates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/gui/zorvspinbox.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"

namespace {

// The decimals of a number typed into a cell that the editor makes room for,
// however few the table shows: those the cells were first written with.
enum { EDIT_DECIMALS = 3 };

} // namespace

void NumberItem::setData(const QVariant& value, int role)
{
    const int held_role = role == Qt::EditRole ? Qt::DisplayRole : role;
    const QVariant held = data(held_role);
    const bool doubles = held.type() == QVariant::Double && value.type() == QVariant::Double;
    if (doubles && held == value && Nelu52_Other_Number(held.toDouble(), value.toDouble())) {
        // The base class would keep the held value: it goes first, unseen by
        // the model's views and listeners, which then see the new one stored.
        const QSignalBlocker quiet(model());
        QStandardItem::setData(QVariant(), held_role);
    }
    QStandardItem::setData(value, role);
}

QStandardItem* NumberItem::clone() const { return new NumberItem(*this); }

SpinBoxDelegate::SpinBoxDelegate(QObject* parent, int decimals_, double minimum_, double maximum_, double singleStep_)
    : QStyledItemDelegate(parent), decimals(decimals_), minimum(minimum_), maximum(maximum_), singleStep(singleStep_)
{}

void SpinBoxDelegate::setDecimals(int d) { decimals = d; }

void SpinBoxDelegate::setRange(double mn, double mx)
{
    minimum = mn;
    maximum = mx;
}

void SpinBoxDelegate::valueChanged(double) { emit commitData(qobject_cast<ZORVSpinBox*>(sender())); }

QWidget* SpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    ZORVSpinBox* sb = new ZORVSpinBox(parent);
    sb->setMinimum(minimum);
    sb->setMaximum(maximum);
    sb->setDecimals(decimals);
    sb->setSingleStep(singleStep);
    sb->setFrame(false);
    sb->setAlignment(Qt::AlignRight);
    sb->setLocale(QLocale(QLocale::German));
    sb->setField(field);
    sb->setFormRange(minimum, maximum);
    // The commit below checks the text, once.
    sb->refuseOnCommit = false;
    // A click into the table must not end an edit whose text is refused.
    if (parent) parent->installEventFilter(const_cast<SpinBoxDelegate*>(this));
    return sb;
}

bool Nelu52_Cell_Keeps_Refused(ZORVSpinBox* sb)
{
    if (!sb->isEdited()) return false;
    double v = 0.0;
    QString message;
    if (sb->readTyped(&v, &message)) return false;
    Nelu52_Refuse_For_Correction(message, sb);
    return true;
}

namespace {

// The keys and the focus change with which a cell's editor ends its edit.
bool ends_cell_edit(const QWidget* editor, const QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    }
    if (event->type() != QEvent::FocusOut) return false;
    const QWidget* now = QApplication::focusWidget();
    return !now || (now != editor && !editor->isAncestorOf(now));
}

bool is_click(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
           event->type() == QEvent::MouseButtonRelease;
}

} // namespace

bool SpinBoxDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (ZORVSpinBox* sb = qobject_cast<ZORVSpinBox*>(object)) {
        // A menu takes the focus for a moment only and gives it back, and
        // another window takes the activation until the user comes back:
        // the edit goes on. The view's own filter would end it when the menu's
        // window counts as active, which depends on how soon the window
        // system says so.
        if (event->type() == QEvent::FocusOut &&
            !Nelu52_Focus_Ends_The_Edit(static_cast<const QFocusEvent*>(event), sb))
            return false;
        if (ends_cell_edit(sb, event) && Nelu52_Cell_Keeps_Refused(sb)) return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // The table's viewport: a click on another cell would end the edit.
    if (!is_click(event)) return false;
    QWidget* viewport = qobject_cast<QWidget*>(object);
    if (!viewport) return false;
    for (ZORVSpinBox* open : viewport->findChildren<ZORVSpinBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible() && Nelu52_Cell_Keeps_Refused(open)) return true;
    return false;
}

namespace {

// The text an editor shows for a stored value: with the column's decimals
// where they give the value back, else as the form's fields show a value they
// keep, with every digit it holds.
bool editor_shows_decimals(double v, int decimals, double minimum, double maximum)
{
    return v >= minimum && v <= maximum && Kov_Round_Decimal(v, decimals) == v;
}

} // namespace

void SpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The editor opens on the stored value as the form's fields do: a value
    // its decimals cannot show (2.675 among two decimals, -0.001, DBL_MAX, a
    // k_mod of 0.6555) is kept as stored, neither cut to the column's range
    // nor rounded, and shown with its own digits; only a typed text is
    // judged against the range.
    const double v = index.model()->data(index, Qt::EditRole).toDouble();
    auto* sb = static_cast<ZORVSpinBox*>(editor);
    if (editor_shows_decimals(v, decimals, minimum, maximum))
        sb->setNumber(v);
    else
        sb->keepStored(v);
}

void SpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    ZORVSpinBox* sb = static_cast<ZORVSpinBox*>(editor);
    // An editor left without typing leaves the cell as it was (its value is
    // not rounded to the shown decimals). A typed text is read whole, however
    // the edit ends: a number in the column's range is taken as typed, any
    // other text is refused with a message and the cell keeps its value. The
    // view may commit an editor twice (leaving the cell, then the new current
    // cell): only the first commit reads the text.
    if (!sb->isEdited()) return;
    double v = 0.0;
    QString message;
    const bool taken = sb->readTyped(&v, &message);
    sb->clearEdited();
    if (!taken) {
        Nelu52_Tell_Refused(message);
        return;
    }
    // The cell (a NumberItem) stores v wherever its bits differ from the value held.
    model->setData(index, v, Qt::EditRole);
}

void SpinBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    // A number may be typed with more decimals than the table shows ("18,4"
    // where it shows none): the editor is as wide as the column's widest
    // number with at least EDIT_DECIMALS decimals asks, beyond a narrower
    // cell, and stays within the table's view.
    QRect r = option.rect;
    if (const ZORVSpinBox* sb = qobject_cast<const ZORVSpinBox*>(editor)) {
        const int places = std::max(decimals, int(EDIT_DECIMALS));
        int need = 0;
        for (double limit : {minimum, maximum}) need = std::max(need, sb->widthFor(Nelu52_Shown_Number(limit, places)));
        // A stored value the editor keeps is shown whole, where the view has the room.
        const double v = index.data(Qt::EditRole).toDouble();
        if (!editor_shows_decimals(v, decimals, minimum, maximum))
            need = std::max(need, sb->widthFor(Nelu52_Shown_Stored(v)));
        if (need > r.width()) r.setWidth(need);
        if (const QWidget* view = editor->parentWidget()) {
            if (r.right() > view->width() - 1) r.moveRight(view->width() - 1);
            if (r.left() < 0) r.moveLeft(0);
        }
    }
    editor->setGeometry(r);
}

bool SpinBoxDelegate::columnForm(double v) const
{
    const bool inside = v >= minimum && v <= maximum;
    const bool signed_shown = !(v < 0.0) || Kov_Round_Decimal(v, decimals) != 0.0;
    // A k_mod is a factor the checks compute with, not a load shown with the
    // decimals the user chose for the table: its cell shows the k_mod computed
    // with, every digit of it (0.6555, never "0,656").
    const bool whole = field != NELU52_F_KMOD || Kov_Round_Decimal(v, decimals) == v;
    return inside && signed_shown && whole;
}

QString SpinBoxDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // A decimal comma and no group separators, like the editor shows it,
    // rounded as the list rounds, with the column's decimals where they show
    // the value truly: inside the column's range and, for a tension, with its
    // minus. Any other stored value (12345678901234567 kN, 1e100, a k_mod of
    // 1.10000000000001 beside its refusal, a tension of 0.001 kN) is shown as
    // a form's field shows a value it keeps: with the digits it holds, in
    // exponent form where fixed digits would say more than the value has, so
    // that no cell reads as another number.
    const double v = value.toDouble();
    if (columnForm(v)) return Nelu52_Shown_Number(v, decimals);
    return Nelu52_Shown_Stored(v);
}

namespace {

// The mantissa of an exponent text without the zeros a rounding or a cut
// leaves at its end ("1.000e+100" is "1e+100").
QString without_end_zeros(const QString& text)
{
    const int e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
    }
    return mantissa + text.mid(e);
}

// v (finite) in exponent form with digits significant digits (1..15) for a
// cell too narrow for its whole text, with a decimal comma: rounded by the
// one rule, and marked "≈" in front where it reads as another number
// than v, so that the cell itself says it shows less than the value
// (12345678901234567 with 3 as "≈1,23e+16", 9999.995 with 1 as
// "≈1e+04"). Where the rounding would read as a number beyond the
// largest double (DBL_MAX with 2 as "1,8e+308", which a reader takes for
// infinity), the mantissa is the value's own digits cut there, and "…"
// after them says that more follow: "1,7…e+308".
QString exponent_text(double v, int digits)
{
    char text[64];
    Kov_Snprintf(text, sizeof text, "%.*e", digits - 1, v);
    double read = 0.0;
    QString shown;
    if (Kov_Read_Stored_Number(text, &read) == KOV_NUMBER_OK) {
        shown = without_end_zeros(QString::fromLatin1(text));
        if (read != v) shown.prepend(QChar(0x2248));
    } else {
        Kov_Format_Round_Trip(v, 'e', 1, text, sizeof text);
        const QString whole = QString::fromLatin1(text);
        const int e = whole.indexOf(QLatin1Char('e'));
        const int sign = v < 0.0 ? 1 : 0;
        // The sign, the first digit, the point and digits - 1 more.
        QString mantissa = whole.left(std::min(e, sign + digits + (digits > 1 ? 1 : 0)));
        shown = without_end_zeros(mantissa + whole.mid(e));
        shown.insert(shown.indexOf(QLatin1Char('e')), QChar(0x2026));
    }
    return shown.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The room for a cell's text within the cell's rectangle, as the style
// draws it: the item's text rectangle less the style's margin either side.
int text_room(const QStyleOptionViewItem& o)
{
    const QWidget* widget = o.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return r.width() - 2 * margin;
}

} // namespace

QString SpinBoxDelegate::cellText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const double v = index.data(Qt::EditRole).toDouble();
    if (columnForm(v) || !std::isfinite(v)) return o.text;
    // A stored value whose digits the column is too narrow for: the column
    // is not widened for them (nor the table or the window), the cell shows
    // the value in exponent form with the digits that fit, each one true.
    const int room = text_room(o);
    if (o.fontMetrics.horizontalAdvance(o.text) <= room) return o.text;
    return Nelu52_Number_For_Room(v, QString(), o.fontMetrics, room);
}

QString Nelu52_Number_For_Room(double v, const QString& unit, const QFontMetrics& fm, int room)
{
    QString shown;
    for (int digits = 15; digits >= 1; --digits) {
        shown = exponent_text(v, digits) + unit;
        if (fm.horizontalAdvance(shown) <= room) break;
    }
    return shown;
}

QSize SpinBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const double v = index.data(Qt::EditRole).toDouble();
    // A stored value asks for the room of its shortest true text, one digit
    // in exponent form where its own text is longer.
    if (!columnForm(v) && std::isfinite(v)) {
        const QString least = exponent_text(v, 1);
        if (o.fontMetrics.horizontalAdvance(least) < o.fontMetrics.horizontalAdvance(o.text)) o.text = least;
    }
    const QWidget* widget = o.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), widget);
}

bool SpinBoxDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        if (cellText(option, index) != o.text) {
            QToolTip::showText(event->globalPos(), o.text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void SpinBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    o.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    o.text = cellText(o, index);
    const QWidget* widget = o.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
}

tv_ComboBoxDelegate::tv_ComboBoxDelegate(QObject* parent, int mode) : QStyledItemDelegate(parent)
{
    if (mode == 1)
        entries << QString::fromUtf8("ständig") << "lang"
                << "mittel"
                << "kurz"
                << "sehr kurz"
                << "--------------" << QString::fromUtf8("außergewöhnlich") << "Erdbeben"
                << "frei";
    else if (mode == 2)
        entries << QString::fromUtf8("ständig") << "lang"
                << "mittel"
                << "kurz"
                << "sehr kurz"
                << "kurz/sehr kurz" << QString::fromUtf8("außergewöhnlich") << "Erdbeben"
                << "frei";
    else
        entries << "leer";
}

QWidget* tv_ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    QComboBox* cb = new QComboBox(parent);
    for (const QString& e : entries) cb->addItem(e);
    connect(cb, SIGNAL(currentIndexChanged(int)), this, SLOT(currentIndexChanged(int)));
    return cb;
}

void tv_ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QComboBox* cb = qobject_cast<QComboBox*>(editor);
    if (!cb) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.model()->data(index, Qt::EditRole).toString();
    const int i = cb->findData(text, Qt::DisplayRole, Qt::MatchCaseSensitive);
    if (i >= 0) cb->setCurrentIndex(i);
}

void tv_ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QComboBox* cb = qobject_cast<QComboBox*>(editor);
    if (!cb) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, cb->currentText(), Qt::EditRole);
}

void tv_ComboBoxDelegate::currentIndexChanged(int) { emit commitData(qobject_cast<QComboBox*>(sender())); }

tv_ButtonDelegate::tv_ButtonDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void tv_ButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    QPixmap pm(":/button/images/trash.png");
    const QRect& r = option.rect;
    const int cx = (r.left() + r.right()) / 2;
    const int cy = (r.top() + r.bottom()) / 2;
    const QPoint corner(cx - pm.width() / 2, cy - pm.height() / 2);
    if (option.state & QStyle::State_Selected) painter->fillRect(r, option.palette.highlight());
    painter->drawPixmap(corner, pm);
}
