// Free texts typed into the window, held to what the output list and the
// input file can store.
#include "app/gui/typedtext.h"

#include <QLineEdit>

#include "app/gui/zorvspinbox.h"
#include "app/nelu52data.h"

void Nelu52_Guard_Typed_Text(QLineEdit* edit, const QString& field)
{
    // textEdited comes from the user only (keys, paste, undo), never from
    // setText: a stored text is shown as it is.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, field](const QString& typed) {
        const QString message = nelu52_text_refusal(typed, field);
        if (message.isEmpty()) return;
        const int cursor = edit->cursorPosition();
        const QString kept = nelu52_storable_text(typed);
        // The cursor stays behind the last character that was kept before it.
        const int at = nelu52_storable_text(typed.left(cursor)).size();
        edit->setText(kept);
        edit->setCursorPosition(at);
        Nelu52_Tell_Refused(message);
    });
}

TextDelegate::TextDelegate(QObject* parent, const QString& field) : QStyledItemDelegate(parent), field_(field) {}

QWidget* TextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(w)) Nelu52_Guard_Typed_Text(edit, field_);
    return w;
}
