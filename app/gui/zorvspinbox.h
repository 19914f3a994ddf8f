#pragma once
// The form's number fields. Whatever the user types stays in the field as
// typed until the edit ends (Return, Tab, F9, a click elsewhere, closing):
// then the whole text is read; a number in the field's range is taken as
// typed, any other text is refused with a German message quoting it and
// naming the range, and the field keeps its previous value: it keeps the
// focus as well, with the refused text whole selected for correction, however
// the edit ended (Escape gives the text up and shows the value again). No
// keystroke is taken as a value on the way, none is dropped, and no value is
// cut to a limit.
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>

#include "app/nelu52range.h"

class QFocusEvent;

// What both kinds of field share: the field's name and range, the value kept
// from the input file, and whether something was typed since the last commit.
struct TypedFieldState {
    Nelu52Field field = NELU52_F_GAMMA;
    bool form_range_set = false;
    double form_min = 0.0;
    double form_max = 0.0;
    // A value of the input file that the field cannot hold as it is (outside
    // its range, not whole, too large for the field): shown and computed as
    // stored until the user types another value.
    bool kept = false;
    double kept_stored = 0.0;
    bool editing = false;
    // The text as the user left it: what a commit reads, even when the base
    // class has shown its previous value again in the meantime.
    QString typed;
    // The field's name in messages as the window labels it; empty: the name
    // of the field table.
    QString label;
};

// A value of the input file as the window shows it: as stored (at most ten
// significant digits), with a decimal comma.
QString Nelu52_Shown_Stored(double value);

// Decimal field: a comma or a point as separator whatever the locale, shown
// with a comma as the German window shows every number.
class ZORVSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit ZORVSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

    // The field named in the messages and its range. A range set here never
    // changes the value the field holds.
    void setField(Nelu52Field field);
    void setLabel(const QString& label) { s_.label = label; }
    void setFormRange(double minimum, double maximum);
    double formMinimum() const;
    double formMaximum() const;
    void keepStored(double stored);
    bool keepsStored() const { return s_.kept; }
    // A value the field shows as its own: one kept before is given up.
    void setNumber(double value);
    // The value computed with: the one kept from the file, else the field's.
    double number() const;
    // Ends the edit as Return does: true when the text was taken (or nothing
    // was typed), false when it was refused with its message.
    bool commitTyped();
    // The typed text read as a whole against the form range; *message when
    // it is refused.
    bool readTyped(double* value, QString* message) const;
    // Something was typed since the last commit; a commit clears it.
    bool isEdited() const { return s_.editing; }
    // Something typed that a commit would refuse (nothing is told).
    bool holdsRefused() const;
    void clearEdited() { s_.editing = false; }
    // Gives a typed text up unjudged, as Escape does: the field shows its
    // value again, and nothing is told.
    void giveUpTyped();
    // The field refuses such a text itself on Return and when it loses the
    // focus; an editor whose owner checks the text on commit switches it off.
    bool refuseOnCommit = true;
    // The width at which the field shows the text whole, with its buttons.
    int widthFor(const QString& text) const;
    // A value kept from the input file asks for the room to be read whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A typed text was refused; the field keeps its previous value.
    void refused(const QString& typed);
    // Escape gave a typed text up: the field shows its value again.
    void typedGivenUp();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;
    // Both ways even at a limit: a step beyond it is refused with its message
    // instead of being dropped without a word.
    StepEnabled stepEnabled() const override;

private:
    TypedFieldState s_;
    QString decimalSeparator;
};

// Whole-number field (millimetres). A text with a comma or a point is never
// read as a number: the German locale would take "1.250" for 1250 and the
// English one "12,5" for 125, a silent factor of ten.
class WholeSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit WholeSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

    void setField(Nelu52Field field);
    void setLabel(const QString& label) { s_.label = label; }
    // The range a typed value must lie in. It never changes the value the
    // field holds: a limit that depends on other fields is judged by the
    // window, which names a field that no longer fits.
    void setFormRange(int minimum, int maximum);
    int formMinimum() const;
    int formMaximum() const;
    void keepStored(double stored);
    bool keepsStored() const { return s_.kept; }
    double number() const;
    bool commitTyped();
    bool holdsRefused() const;
    void giveUpTyped();
    // A value that the program sets (the force import, "Max"): taken as it
    // is, and a value kept from the file is given up.
    void setNumber(int value);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void refused(const QString& typed);
    void typedGivenUp();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    void widenTo(int value);
    // The width at which the field shows the text whole, with its buttons.
    int widthFor(const QString& text) const;
    TypedFieldState s_;
};

// Tells the user, in a German message box after the current event, that a
// typed text was not taken (message from Nelu52_Read_Typed). The field that
// has the focus when the box comes goes on as it was after it: while the box
// has the focus the field does not see it leave (the editor of a table cell
// would be committed and closed, and the next key would open a new one over
// the whole text), and it has the focus again afterwards, its text and cursor
// as they were.
void Nelu52_Tell_Refused(const QString& message);
// The same for a number refused in field, left there for correction: after
// the box field has the focus (wherever the user went meanwhile) with its
// text whole selected. Told once however many ways the same edit ends
// before the box comes.
void Nelu52_Refuse_For_Correction(const QString& message, QAbstractSpinBox* field);

// Whether a field's or a cell's focus went to a menu (its own context menu or
// another popup), which takes it for a moment only: the edit goes on, and a
// refused text is not told.
bool Nelu52_Focus_Went_To_A_Menu(const QFocusEvent* event);
// Whether a field's or a cell's lost focus ends its edit, so that its text is judged: not when
// it went to a menu, nor when it went to another window, the program's own or another program's
// (the user is elsewhere for a while and comes back to the text as it was).
bool Nelu52_Focus_Ends_The_Edit(const QFocusEvent* event, const QWidget* field);
// Whether the field's text is one the user ended (Return, leaving the field) and that was
// refused, not typed into since: else a text that stands in it is still being typed.
bool Nelu52_Text_Ended(const QWidget* field);

// The input field or choice box takes the mouse wheel only while it has the
// focus (a click or Tab gives it); otherwise the wheel scrolls the form
// around it, so that resting the pointer on a field never changes a value.
void Nelu52_Wheel_Only_With_Focus(QWidget* input);
