// Free texts typed into the window, held to what the output list and the
// input file can store.
#include "app/gui/typedtext.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "app/gui/zorvspinbox.h"
#include "app/nelu52data.h"

namespace {

// What an edit put into the text: the part of after that differs from
// before, once what both begin and end with is taken off. A character that
// was there before and stays is never part of it.
QString inserted_part(const QString& before, const QString& after)
{
    const int shorter = std::min(before.size(), after.size());
    int head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    int tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    return after.mid(head, after.size() - head - tail);
}

// Judges each edit of the user by what it inserts. The line edit undoes an
// edit its validator finds invalid with its own undo steps and forgets them,
// so that a refused edit leaves the text, the selection, the cursor and the
// undo history as they were. A text set by the program (a stored one, which
// may hold characters the rule refuses) and the user's undo and redo only
// bring back what was there: they are taken as they are.
class TypedTextGuard : public QValidator {
public:
    TypedTextGuard(QLineEdit* edit, const QString& field) : QValidator(edit), edit_(edit), field_(field)
    {
        before_ = edit->text();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& now) { before_ = now; });
        // The line edit cuts what goes beyond its maximum length off the end
        // of what is typed or pasted, so the text around it stays, and says
        // so before it asks the validator about the rest; it says so as well
        // right after the validator refused an edit.
        connect(edit, &QLineEdit::inputRejected, this, [this] {
            if (refused_now_) {
                refused_now_ = false;
                return;
            }
            if (edit_->text() == before_)
                Nelu52_Tell_Refused(nelu52_text_limit_message(field_));
            else
                cut_ = true;
        });
    }

    State validate(QString& input, int&) const override
    {
        // setText clears the undo history before the text is judged; an undo
        // leaves a step to redo. A fresh edit of the user has neither.
        if (!edit_->isUndoAvailable() || edit_->isRedoAvailable()) return Acceptable;
        const QString inserted = inserted_part(before_, input);
        const QString refusal = nelu52_text_refusal(inserted, field_);
        const bool cut = cut_;
        cut_ = false;
        // The field goes on at its cursor after the message: in a table
        // cell the next key must not start a new name.
        if (refusal.isEmpty()) {
            if (cut) Nelu52_Tell_Refused(nelu52_text_limit_message(field_));
            return Acceptable;
        }
        // A paste is taken whole or not at all.
        Nelu52_Tell_Refused(inserted.toUcs4().size() > 1
                                ? refusal + QString::fromUtf8(" Der eingefügte Text wird daher nicht übernommen; das "
                                                              "Feld bleibt, wie es war.")
                                : refusal);
        refused_now_ = true;
        return Invalid;
    }

private:
    QLineEdit* edit_;
    QString field_;
    QString before_;
    mutable bool cut_ = false;
    mutable bool refused_now_ = false;
};

} // namespace

void Nelu52_Guard_Typed_Text(QLineEdit* edit, const QString& field)
{
    // Each character kept is one byte of the input file: a text longer than
    // its line could not be read back.
    edit->setMaxLength(NELU52_TEXT_MAX_BYTES);
    edit->setValidator(new TypedTextGuard(edit, field));
}

TextDelegate::TextDelegate(QObject* parent, const QString& field) : QStyledItemDelegate(parent), field_(field) {}

QWidget* TextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(w)) Nelu52_Guard_Typed_Text(edit, field_);
    return w;
}
