#pragma once
// Free texts typed into the window (the name of a load combination, the text
// of the position fixing): an edit that inserts a character the output list or
// the input file cannot hold is refused as it is typed or pasted, with a
// message naming it, and leaves the text, its selection, the cursor and the
// undo history as they were; a stored character of that kind stays until the
// user deletes it. What goes beyond the 4095 bytes that a line of the input
// file holds is cut off the end of what was typed or pasted (the message
// names the limit).
#include <QStyledItemDelegate>

class QLineEdit;

// Watches what the user types into edit. field names the input in the dative
// ("im Text der Lagesicherung").
void Nelu52_Guard_Typed_Text(QLineEdit* edit, const QString& field);

// The load table's name column: the usual line editor, guarded.
class TextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TextDelegate(QObject* parent, const QString& field);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QString field_;
};
