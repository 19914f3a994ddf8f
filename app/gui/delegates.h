#pragma once
// Item delegates of the load table: decimal numbers, the load-duration class
// and the delete button.
#include <QStandardItem>
#include <QStringList>
#include <QStyledItemDelegate>

class QFontMetrics;

#include "app/nelu52range.h"

// A cell of the load table. A number stored in it (typed into its editor,
// read from the file, followed from the class) is stored whenever
// Nelu52_Other_Number says it is another one: the base class keeps its value
// where QVariant compares the two doubles as equal, which Qt 5 does loosely
// (a typed 2,675 over a stored 2.67500000000001 would be dropped, and the
// save would write the old value).
class NumberItem : public QStandardItem {
public:
    NumberItem() = default;
    explicit NumberItem(const QString& text) : QStandardItem(text) {}
    void setData(const QVariant& value, int role = Qt::UserRole + 1) override;
    QStandardItem* clone() const override;
};

// Numbers edited in a ZORVSpinBox and shown with a comma and fixed decimals.
class SpinBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SpinBoxDelegate(QObject* parent, int decimals, double minimum, double maximum, double singleStep);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    // The cell's room is the column's: a stored value asks for no more than
    // its shortest true text, and shows within the cell what fits of it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // What the cell shows in the room option gives it: displayText where that
    // fits, else the stored value in exponent form with as many digits as
    // fit (at least one), rounded, and marked "≈" where that reads as another
    // number; at the end of the double's range, where the rounding would
    // leave it, the value's own digits with "…" ("1,7…e+308").
    QString cellText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // A cell that shows fewer digits than the value holds names the whole
    // value in its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    void setDecimals(int decimals);
    void setRange(double minimum, double maximum);
    int getDecimals() const { return decimals; }

    // The field named in the message that refuses a typed text.
    Nelu52Field field = NELU52_F_ND;

public slots:
    void valueChanged(double);

protected:
    // A typed number that the cell would refuse does not end the edit, by
    // whichever key or click: the editor stays open with the refused text.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Whether v is shown in the column's own form (its decimals, within its
    // range, with its sign), not as stored.
    bool columnForm(double v) const;

    int decimals;
    double minimum;
    double maximum;
    double singleStep;
};

// The one rule of a number too wide for its room, in a table's cell as in a
// row of the window: v (finite) in exponent form with as many significant
// digits as fit room at fm (at least one), with a decimal comma and unit
// after it; marked "≈" in front where it reads as another number than v, and
// with "…" after the mantissa where the rounding would read as a number
// beyond the largest double ("1,7…e+308"). So a cut text keeps the number's
// magnitude and says that it shows less than the value.
QString Nelu52_Number_For_Room(double v, const QString& unit, const QFontMetrics& fm, int room);

class ZORVSpinBox;
// A number typed into a cell's editor that the cell would refuse is told and
// left in the editor, whole selected, for correction; false when it would be
// taken or nothing was typed.
bool Nelu52_Cell_Keeps_Refused(ZORVSpinBox* editor);

// The load-duration class chosen from a combo box; mode 2 offers
// "kurz/sehr kurz" as class 5, mode 1 a dashed placeholder.
class tv_ComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    tv_ComboBoxDelegate(QObject* parent, int mode);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    const QStringList& getEntries() const { return entries; }

public slots:
    void currentIndexChanged(int index);

private:
    QStringList entries;
};

// Paints the delete symbol centred in its cell; the click is the window's.
class tv_ButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit tv_ButtonDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
