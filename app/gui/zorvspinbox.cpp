// The form's number fields: the text stays as typed until the edit ends, then
// it is read as a whole and taken or refused with a German message; decimals
// with a comma or a point, shown with a comma; values of the input
// file outside a range kept as stored.
#include "app/gui/zorvspinbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegExp>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

#include "app/gui/uimessage.h"
#include "platform/gui/kovtypedorder.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"

namespace {

bool is_commit_key(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// The text in the field, whole selected (a refused text again after the base
// class showed the value).
void show_selected(QAbstractSpinBox* box, const QString& text)
{
    box->findChild<QLineEdit*>()->setText(text);
    box->selectAll();
}

// The selection and the cursor of a typed text.
struct ShownText {
    int start;
    int length;
    int cursor;
};

ShownText shown_text(QAbstractSpinBox* box)
{
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    return {edit->selectionStart(), int(edit->selectedText().size()), edit->cursorPosition()};
}

// A text still typed stays as it was, with its selection and cursor, where
// the base class showed the value again on losing the focus (to the menu
// of the field: its "Einfügen" acts on the text as it was).
void keep_typed_text(QAbstractSpinBox* box, const TypedFieldState& s, const ShownText& was)
{
    QLineEdit* edit = box->findChild<QLineEdit*>();
    if (!s.editing || edit->text() == s.typed) return;
    edit->setText(s.typed);
    if (was.start >= 0)
        edit->setSelection(was.start, was.length);
    else
        edit->setCursorPosition(was.cursor);
}

// The field loses the focus: the base class (base_focus_out) shows the value
// again; a refused text stays instead, whole selected, and a text still typed
// stays as it was.
template <class BaseFocusOut>
void keep_text_on_focus_out(QAbstractSpinBox* box, const TypedFieldState& s, bool refused, BaseFocusOut base_focus_out)
{
    const ShownText was = shown_text(box);
    base_focus_out();
    if (refused)
        show_selected(box, s.typed);
    else
        keep_typed_text(box, s, was);
}

// A field shown again (its page was hidden) shows the text that a commit
// would judge: the base class would show its value while a refused text is
// still held.
void keep_typed_shown(QAbstractSpinBox* box, const TypedFieldState& s)
{
    if (s.editing && box->findChild<QLineEdit*>()->text() != s.typed) show_selected(box, s.typed);
}

// Return and Escape while something is typed: Return ends the edit, and a
// refused text stays in the field, whole selected; Escape gives the typed
// text up and shows the value again. True when the key was used so.
template <class Box> bool ends_typing(QKeyEvent* e, Box* box, TypedFieldState* s)
{
    if (is_commit_key(e)) {
        if (box->commitTyped()) return false;
        box->selectAll();
        e->accept();
        return true;
    }
    if (e->key() != Qt::Key_Escape || !s->editing) return false;
    box->giveUpTyped();
    e->accept();
    return true;
}

// The typed text given up: the field shows its value again, whole selected.
template <class Box> void give_up_typed(Box* box, TypedFieldState* s)
{
    if (!s->editing) return;
    s->editing = false;
    show_selected(box, box->textFromValue(box->value()));
    emit box->typedGivenUp();
}

// A stored value as the whole-number field holds it: cut toward zero, held
// within the int range (the text shows the stored value itself).
int held_int(double v)
{
    if (std::isnan(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

// Passes a wheel turn over an input without the focus on to the widgets
// around it (the scroll area of the form).
class WheelNeedsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel) return false;
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (!w || w->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

// A value kept from the input file asks for the room to be read whole (a
// narrow field would show its last digits only, "99995" of 44,999999995),
// at the field's font of now; the form's own width again once given up.
QSize kept_size(const QSize& hint, bool kept, int whole_width)
{
    return kept ? QSize(std::max(hint.width(), whole_width), hint.height()) : hint;
}

void fit_kept(QAbstractSpinBox* box, bool kept)
{
    box->updateGeometry();
    // The text from its beginning, should the field still be narrower.
    if (kept) box->findChild<QLineEdit*>()->setCursorPosition(0);
}

int spin_box_width(const QAbstractSpinBox* box, const QStyleOptionSpinBox& option, const QString& text)
{
    // As the base class sizes itself for the texts of its range: the text
    // with a blank and room for the cursor, then the style's frame and
    // buttons around it.
    const int text_width = box->fontMetrics().horizontalAdvance(text + QLatin1Char(' ')) + 2;
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    return box->style()
        ->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(text_width, edit->sizeHint().height()), box)
        .width();
}

} // namespace

QString Nelu52_Shown_Stored(double value)
{
    return Nelu52_Number_Text(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

void Nelu52_Wheel_Only_With_Focus(QWidget* input)
{
    if (!input) return;
    input->setFocusPolicy(Qt::StrongFocus);
    input->installEventFilter(new WheelNeedsFocus(input));
}

namespace {

// A field whose refusal is still to be told.
const char* const REFUSAL_PENDING = "kovRefusalPending";
// The text a field ended and had refused, until the user types in it again.
const char* const ENDED_TEXT = "kovEndedText";

// Keeps a field from seeing the focus leave for a message box: counted, so
// that the field is given the focus back only when the box took it.
class FocusOutHeld : public QObject {
public:
    explicit FocusOutHeld(QObject* parent) : QObject(parent) {}
    bool held = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut) return false;
        held = true;
        return true;
    }
};

} // namespace

namespace {

// The box after the current event: a box inside a focus change or an
// editor's commit would run a second event loop in the middle of it.
void tell_after_event(const QString& message, const QPointer<QAbstractSpinBox>& correct)
{
    QTimer::singleShot(0, qApp, [message, correct] {
        QPointer<QWidget> focused = QApplication::focusWidget();
        QPointer<FocusOutHeld> hold;
        // Only a field that has the focus again after the box is kept from
        // seeing it leave: another one that the user had clicked into would
        // go on drawing its text cursor beside the field being corrected.
        if (focused && (!correct || focused == correct.data())) {
            hold = new FocusOutHeld(focused);
            focused->installEventFilter(hold);
        }
        // Whether the user was in the program when the box came: only then does the window
        // the box came from take the activation back after it.
        const bool ours = QApplication::activeWindow() != nullptr;
        Ui_Message_Box(QMessageBox::Warning, QString::fromUtf8("Eingabe nicht übernommen"), message);
        const bool held = hold && hold->held;
        delete hold;
        QWidget* back = correct ? correct.data() : held ? focused.data() : nullptr;
        if (correct) correct->setProperty(REFUSAL_PENDING, false);
        if (!back || !back->isVisible()) return;
        // The box answered gives the activation back to the window it came from, where the
        // window system does not; another program that has it meanwhile keeps it.
        if (ours && !QApplication::activeWindow()) back->activateWindow();
        back->setFocus(Qt::ActiveWindowFocusReason);
        if (correct) correct->selectAll();
    });
}

} // namespace

void Nelu52_Tell_Refused(const QString& message) { tell_after_event(message, nullptr); }

void Nelu52_Refuse_For_Correction(const QString& message, QAbstractSpinBox* field)
{
    field->setProperty(ENDED_TEXT, field->findChild<QLineEdit*>()->text());
    field->selectAll();
    if (field->property(REFUSAL_PENDING).toBool()) return;
    field->setProperty(REFUSAL_PENDING, true);
    // The field shows the refused text, not the value before: the message
    // says so, and how to give the text up.
    tell_after_event(Nelu52_For_Correction(message), field);
}

bool Nelu52_Text_Ended(const QWidget* field)
{
    const QVariant ended = field->property(ENDED_TEXT);
    const QLineEdit* edit = field->findChild<const QLineEdit*>();
    return ended.isValid() && edit && edit->text() == ended.toString();
}

namespace {

// Typed into: the text is being typed again, whatever was ended before.
void typed_into(QAbstractSpinBox* field, TypedFieldState* s, const QString& text)
{
    s->editing = true;
    s->typed = text;
    field->setProperty(ENDED_TEXT, QVariant());
}

// Redo as in every text field of the programs (Kov_Redo_Key): Ctrl+Y beside the desktop's own key
// (Ctrl+Shift+Z here), which the line edit takes itself. true when the key was so used.
bool redoes(QKeyEvent* e, QAbstractSpinBox* field) { return Kov_Redo_Key(e, field->findChild<QLineEdit*>()); }

} // namespace

// ---- ZORVSpinBox ------------------------------------------------------------------

ZORVSpinBox::ZORVSpinBox(QWidget* parent) : QDoubleSpinBox(parent), decimalSeparator(",")
{
    // No keystroke is a value: the text is read when the edit ends.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { typed_into(this, &s_, t); });
}

QValidator::State ZORVSpinBox::validate(QString& input, int& pos) const
{
    // Every keystroke stays in the field; only a finished number in range is
    // acceptable, so that the base class never takes anything else.
    Q_UNUSED(pos);
    if (input == textFromValue(value())) return QValidator::Acceptable;
    return Nelu52_Read_Typed(s_.field, input, formMinimum(), formMaximum(), nullptr, nullptr)
               ? QValidator::Acceptable
               : QValidator::Intermediate;
}

void ZORVSpinBox::fixup(QString& input) const
{
    // The base class would drop group separators and so turn "1.250" into
    // 1250; a text that is refused is left as it is.
    Q_UNUSED(input);
}

double ZORVSpinBox::valueFromText(const QString& text) const
{
    QString t = text;
    t.replace(QRegExp(","), ".");
    if (!suffix().isEmpty()) t.remove(suffix(), Qt::CaseSensitive);
    // Read by the one reader of numbers from outside; 0 when it does not convert.
    double v = 0.0;
    return Kov_Read_Number(t.toUtf8().constData(), &v) == KOV_NUMBER_OK ? v : 0.0;
}

QString ZORVSpinBox::textFromValue(double value) const
{
    if (s_.kept && value == this->value()) return Nelu52_Shown_Stored(s_.kept_stored);
    return Nelu52_Shown_Number(value, decimals());
}

int ZORVSpinBox::widthFor(const QString& text) const
{
    ensurePolished();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return spin_box_width(this, option, prefix() + text + suffix());
}

QSize ZORVSpinBox::sizeHint() const
{
    return kept_size(QDoubleSpinBox::sizeHint(), s_.kept, s_.kept ? widthFor(Nelu52_Shown_Stored(s_.kept_stored)) : 0);
}

QSize ZORVSpinBox::minimumSizeHint() const
{
    return kept_size(QDoubleSpinBox::minimumSizeHint(), s_.kept,
                     s_.kept ? widthFor(Nelu52_Shown_Stored(s_.kept_stored)) : 0);
}

void ZORVSpinBox::setField(Nelu52Field field) { s_.field = field; }

void ZORVSpinBox::setFormRange(double minimum, double maximum)
{
    s_.form_range_set = true;
    s_.form_min = minimum;
    s_.form_max = maximum;
    const double v = value();
    setRange(std::min(minimum, v), std::max(maximum, v));
}

double ZORVSpinBox::formMinimum() const { return s_.form_range_set ? s_.form_min : minimum(); }

double ZORVSpinBox::formMaximum() const { return s_.form_range_set ? s_.form_max : maximum(); }

void ZORVSpinBox::keepStored(double stored)
{
    const double lo = formMinimum(), hi = formMaximum();
    s_.kept = false;
    setRange(std::min(lo, stored), std::max(hi, stored));
    setValue(stored);
    s_.kept = true;
    s_.kept_stored = stored;
    s_.form_range_set = true;
    s_.form_min = lo;
    s_.form_max = hi;
    lineEdit()->setText(textFromValue(value()));
    fit_kept(this, true);
}

void ZORVSpinBox::setNumber(double v)
{
    s_.kept = false;
    fit_kept(this, false);
    s_.editing = false;
    setValue(v);
    // The range widened for the kept value narrows again (the field asks
    // for its own width), and the kept value's text goes even where the
    // value the field held for it is v itself.
    setFormRange(formMinimum(), formMaximum());
    // The base class writes the value's text on every setValue (a kept text
    // or an emptied field included); this line says so once more and cannot
    // change what the user sees.
    lineEdit()->setText(textFromValue(value()));
}

double ZORVSpinBox::number() const { return s_.kept ? s_.kept_stored : value(); }

bool ZORVSpinBox::readTyped(double* value, QString* message) const
{
    const QString text = s_.editing ? s_.typed : lineEdit()->text();
    // The text the field shows for a value it keeps as stored is that value,
    // typed back as it stands ("0,6555" of a kept k_mod among three decimals).
    if (s_.kept && text == textFromValue(this->value())) {
        if (value) *value = number();
        return true;
    }
    return Nelu52_Read_Typed(s_.field, text, formMinimum(), formMaximum(), value, message, s_.label) == 1;
}

bool ZORVSpinBox::holdsRefused() const
{
    return s_.editing && s_.typed != textFromValue(value()) && !readTyped(nullptr, nullptr);
}

bool ZORVSpinBox::commitTyped()
{
    if (!s_.editing) return true;
    const QString typed = s_.typed;
    // The value shown, left as it was (also one kept from the file).
    if (typed == textFromValue(value())) {
        s_.editing = false;
        return true;
    }
    double v = 0.0;
    QString message;
    if (!readTyped(&v, &message)) {
        // The value stays; the text stays as typed, to be corrected.
        Nelu52_Refuse_For_Correction(message, this);
        emit refused(typed);
        return false;
    }
    s_.editing = false;
    const double stored = number();
    const double before = value();
    s_.kept = false;
    fit_kept(this, false);
    setValue(v);
    setFormRange(formMinimum(), formMaximum());
    lineEdit()->setText(textFromValue(value()));
    // The base class tells a change only where QVariant's loose comparison
    // of doubles sees one; a number whose bits differ is a change all the same.
    if (QVariant(before) == QVariant(value()) && Nelu52_Other_Number(stored, number())) emit valueChanged(value());
    return true;
}

void ZORVSpinBox::giveUpTyped() { give_up_typed(this, &s_); }

void ZORVSpinBox::focusOutEvent(QFocusEvent* event)
{
    const bool refused = refuseOnCommit && Nelu52_Focus_Ends_The_Edit(event, this) && !commitTyped();
    keep_text_on_focus_out(this, s_, refused, [this, event] { QDoubleSpinBox::focusOutEvent(event); });
}

void ZORVSpinBox::showEvent(QShowEvent* event)
{
    QDoubleSpinBox::showEvent(event);
    keep_typed_shown(this, s_);
}

void ZORVSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (redoes(event, this)) return;
    if (refuseOnCommit && ends_typing(event, this, &s_)) return;
    QDoubleSpinBox::keyPressEvent(event);
}

void ZORVSpinBox::stepBy(int steps)
{
    // A step ends a typed edit first, in a table's cell editor as in the
    // form: a refused text is told, never dropped for the step. It never
    // leaves the range.
    if (!commitTyped()) return;
    const double next = value() + steps * singleStep();
    if (next < formMinimum() || next > formMaximum()) {
        // A step is an edit like typing: beyond the range it is refused with
        // the message a typed value gets.
        Nelu52_Tell_Refused(Nelu52_Refused_Text(s_.field, Nelu52_Shown_Number(next, decimals()), formMinimum(),
                                                formMaximum(), s_.label));
        return;
    }
    s_.kept = false;
    fit_kept(this, false);
    QDoubleSpinBox::stepBy(steps);
    setFormRange(formMinimum(), formMaximum());
    // A stepped value is the user's input as well: a cell editor commits it.
    s_.editing = true;
    s_.typed = lineEdit()->text();
}

QAbstractSpinBox::StepEnabled ZORVSpinBox::stepEnabled() const
{
    return isReadOnly() || !isEnabled() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

// ---- WholeSpinBox -----------------------------------------------------------------

WholeSpinBox::WholeSpinBox(QWidget* parent) : QSpinBox(parent)
{
    QLocale l = locale();
    l.setNumberOptions(l.numberOptions() | QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    setLocale(l);
    setKeyboardTracking(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { typed_into(this, &s_, t); });
}

QValidator::State WholeSpinBox::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    if (input == textFromValue(value())) return QValidator::Acceptable;
    return Nelu52_Read_Typed(s_.field, input, formMinimum(), formMaximum(), nullptr, nullptr)
               ? QValidator::Acceptable
               : QValidator::Intermediate;
}

void WholeSpinBox::fixup(QString& input) const
{
    // The base class would drop group separators and so turn "1.250" into
    // 1250; a text that is refused is left as it is.
    Q_UNUSED(input);
}

int WholeSpinBox::valueFromText(const QString& text) const
{
    // The value of a text is what validate judged it to be, read by the one
    // reader, never by the base class's reading of the locale; the text
    // shown for the value (a kept stored one too) is that value.
    if (text == textFromValue(value())) return value();
    double v = 0.0;
    return Nelu52_Read_Typed(s_.field, text, formMinimum(), formMaximum(), &v, nullptr) ? int(v) : value();
}

QString WholeSpinBox::textFromValue(int value) const
{
    if (s_.kept && value == this->value()) return Nelu52_Shown_Stored(s_.kept_stored);
    return QString::number(value);
}

void WholeSpinBox::setField(Nelu52Field field) { s_.field = field; }

void WholeSpinBox::widenTo(int value) { setRange(std::min(formMinimum(), value), std::max(formMaximum(), value)); }

void WholeSpinBox::setFormRange(int minimum, int maximum)
{
    s_.form_range_set = true;
    s_.form_min = minimum;
    s_.form_max = maximum;
    widenTo(value());
}

int WholeSpinBox::formMinimum() const { return s_.form_range_set ? int(s_.form_min) : minimum(); }

int WholeSpinBox::formMaximum() const { return s_.form_range_set ? int(s_.form_max) : maximum(); }

void WholeSpinBox::keepStored(double stored)
{
    const int lo = formMinimum(), hi = formMaximum();
    s_.form_range_set = true;
    s_.form_min = lo;
    s_.form_max = hi;
    s_.kept = false;
    const int held = held_int(stored);
    widenTo(held);
    setValue(held);
    s_.kept = true;
    s_.kept_stored = stored;
    lineEdit()->setText(textFromValue(value()));
    fit_kept(this, true);
}

int WholeSpinBox::widthFor(const QString& text) const
{
    ensurePolished();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return spin_box_width(this, option, prefix() + text + suffix());
}

QSize WholeSpinBox::sizeHint() const
{
    return kept_size(QSpinBox::sizeHint(), s_.kept, s_.kept ? widthFor(Nelu52_Shown_Stored(s_.kept_stored)) : 0);
}

QSize WholeSpinBox::minimumSizeHint() const
{
    return kept_size(QSpinBox::minimumSizeHint(), s_.kept, s_.kept ? widthFor(Nelu52_Shown_Stored(s_.kept_stored)) : 0);
}

double WholeSpinBox::number() const { return s_.kept ? s_.kept_stored : double(value()); }

void WholeSpinBox::setNumber(int v)
{
    const bool was_kept = s_.kept;
    s_.kept = false;
    fit_kept(this, false);
    s_.editing = false;
    widenTo(v);
    const int before = value();
    setValue(v);
    widenTo(value());
    lineEdit()->setText(textFromValue(value()));
    if (was_kept && before == value()) emit valueChanged(value());
}

bool WholeSpinBox::holdsRefused() const
{
    return s_.editing && s_.typed != textFromValue(value()) &&
           !Nelu52_Read_Typed(s_.field, s_.typed, formMinimum(), formMaximum(), nullptr, nullptr, s_.label);
}

bool WholeSpinBox::commitTyped()
{
    if (!s_.editing) return true;
    const QString typed = s_.typed;
    if (typed == textFromValue(value())) {
        s_.editing = false;
        return true;
    }
    double v = 0.0;
    QString message;
    if (!Nelu52_Read_Typed(s_.field, typed, formMinimum(), formMaximum(), &v, &message, s_.label)) {
        // The value stays; the text stays as typed, to be corrected.
        Nelu52_Refuse_For_Correction(message, this);
        emit refused(typed);
        return false;
    }
    s_.editing = false;
    setNumber(static_cast<int>(v));
    return true;
}

void WholeSpinBox::giveUpTyped() { give_up_typed(this, &s_); }

void WholeSpinBox::focusOutEvent(QFocusEvent* event)
{
    const bool refused = Nelu52_Focus_Ends_The_Edit(event, this) && !commitTyped();
    keep_text_on_focus_out(this, s_, refused, [this, event] { QSpinBox::focusOutEvent(event); });
}

void WholeSpinBox::showEvent(QShowEvent* event)
{
    QSpinBox::showEvent(event);
    keep_typed_shown(this, s_);
}

void WholeSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (redoes(event, this)) return;
    if (ends_typing(event, this, &s_)) return;
    QSpinBox::keyPressEvent(event);
}

void WholeSpinBox::stepBy(int steps)
{
    if (!commitTyped()) return;
    const qlonglong next = qlonglong(value()) + qlonglong(steps) * singleStep();
    if (next < formMinimum() || next > formMaximum()) {
        Nelu52_Tell_Refused(
            Nelu52_Refused_Text(s_.field, QString::number(next), formMinimum(), formMaximum(), s_.label));
        return;
    }
    s_.kept = false;
    fit_kept(this, false);
    QSpinBox::stepBy(steps);
    widenTo(value());
}

QAbstractSpinBox::StepEnabled WholeSpinBox::stepEnabled() const
{
    return isReadOnly() || !isEnabled() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

bool Nelu52_Focus_Went_To_A_Menu(const QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason) return true;
    // Some window systems call the menu's window active only after it has
    // closed again; the window that loses its activation to it then is
    // told so late, by the menu, not by the user leaving for another window.
    const QWidget* active = QApplication::activeWindow();
    return event->reason() == Qt::ActiveWindowFocusReason && active && active->windowType() == Qt::Popup;
}

bool Nelu52_Focus_Ends_The_Edit(const QFocusEvent* event, const QWidget* field)
{
    if (Nelu52_Focus_Went_To_A_Menu(event)) return false;
    // The window lost its activation (another program's window, the program's own list viewer
    // or help): the user is elsewhere for a while and has ended nothing here. The text stays
    // as it is, unjudged; the refusal comes when the user acts in the window again. A click
    // into another window of the program moves the focus there (with the mouse's reason)
    // before the activation follows: the same.
    if (event->reason() == Qt::ActiveWindowFocusReason) return false;
    const QWidget* now = QApplication::focusWidget();
    const QWidget* there = now ? now->window() : QApplication::activeWindow();
    return !there || !field || there == field->window();
}
