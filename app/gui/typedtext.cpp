// Free texts typed into the window, held to what the output list and the
// input file can store.
#include "app/gui/typedtext.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "app/gui/zorvspinbox.h"
#include "app/nelu52data.h"

void Nelu52_Guard_Typed_Text(QLineEdit* edit, const QString& field)
{
    // textEdited comes from the user only (keys, paste, undo), never from
    // setText: a stored text is shown as it is.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, field](const QString& typed) {
        QStringList messages;
        const QString refusal = nelu52_text_refusal(typed, field);
        if (!refusal.isEmpty()) messages << refusal;
        const int cursor = edit->cursorPosition();
        QString kept = nelu52_storable_text(typed);
        // The cursor stays behind the last character that was kept before it.
        int at = nelu52_storable_text(typed.left(cursor)).size();
        // Each character kept is one byte of the input file. What goes beyond
        // its line is taken off the end of what was just typed or pasted (it
        // ends at the cursor), so the text around it stays as it was.
        const int excess = kept.size() - NELU52_TEXT_MAX_BYTES;
        if (excess > 0) {
            const int from = std::max(0, at - excess);
            kept = (kept.left(from) + kept.mid(at)).left(NELU52_TEXT_MAX_BYTES);
            at = from;
            messages << nelu52_text_limit_message(field);
        }
        if (messages.isEmpty()) return;
        edit->setText(kept);
        edit->setCursorPosition(at);
        // The field goes on at its cursor after the message: in a table
        // cell the next key must not start a new name.
        Nelu52_Tell_Refused(messages.join(QLatin1Char('\n')), edit);
    });
}

TextDelegate::TextDelegate(QObject* parent, const QString& field) : QStyledItemDelegate(parent), field_(field) {}

QWidget* TextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(w)) Nelu52_Guard_Typed_Text(edit, field_);
    return w;
}
