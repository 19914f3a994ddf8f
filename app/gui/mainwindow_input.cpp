// The main window's guards of what the user sees and typed: values of the
// input file outside a field's range, the state of the result frame, and
// leaving through the window's title bar.
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/gui/delegates.h"
#include "app/gui/fontscolours.h"
#include "app/gui/mainwindow.h"
#include "app/gui/textcolours.h"
#include "app/gui/uimessage.h"
#include "app/gui/zorvspinbox.h"
#include "app/nelu52annex.h"
#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "nad/nadec5.h"
#include "nad/nadlist.h"
#include "platform/kovpath.h"

namespace {

// A long reason (a heel not deeper than its front step) broken at blanks
// into lines no wider than the widest check name of the result rows, so that
// it makes its row taller, not the window wider. The part before ": " keeps
// a line of its own.
QStringList wrapped_reason(const QString& reason, const QFontMetrics& fm)
{
    int room = 0;
    for (const Nelu52CheckInfo& c : NELU52_CHECKS)
        room = std::max(room, fm.horizontalAdvance(QString::fromUtf8(c.name)));
    QStringList lines;
    const int colon = reason.indexOf(QStringLiteral(": "));
    QString rest = reason;
    if (colon > 0 && fm.horizontalAdvance(reason) > room) {
        lines << reason.left(colon + 1);
        rest = reason.mid(colon + 2);
    }
    QString line;
    for (const QString& word : rest.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// Everything of the data object and the annex that a calculation reads: two
// equal fingerprints give equal results.
QByteArray input_fingerprint()
{
    const NELU52_DATA& d = nelu52_data;
    QByteArray f;
    auto add = [&f](const void* p, size_t n) { f.append(static_cast<const char*>(p), static_cast<int>(n)); };
    const int ints[] = {d.typ,
                        d.nw_biegung,
                        d.nw_schub,
                        d.nw_strebe,
                        d.linkes_schnittufer,
                        d.holzart_sw,
                        d.holzart_st,
                        d.mit_kh_sw,
                        d.mit_kh_st,
                        d.st_wie_sw,
                        d.holzguete_sw,
                        d.holzguete_st,
                        d.nkl,
                        d.querschnittsschwaechung,
                        d.stirn_gleich,
                        d.lagesicherung_bolzen};
    const double doubles[] = {d.strebe_leff, d.balken_hG,  d.balken_b, d.balken_hD,
                              d.balken_tv1,  d.balken_tv2, d.gamma,    d.d_bolzen};
    add(ints, sizeof ints);
    add(doubles, sizeof doubles);
    for (const LoadCase& lc : d.lasten) {
        const double v[] = {lc.nd_strebe, lc.nd_schwelle, lc.vd_schwelle, lc.md_schwelle, lc.kmod};
        add(v, sizeof v);
        add(&lc.kled, sizeof lc.kled);
    }
    const NadEc5Record* ec5 = ActiveNadEc5;
    add(&ec5, sizeof ec5);
    if (ec5) add(ec5, sizeof *ec5);
    return f;
}

} // namespace

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The title bar's close button leaves as "Ende" does: the exit dialog asks
    // whether to save, and "abbrechen" keeps the window and its input.
    event->ignore();
    ende_request();
}

void MainWindow::name_form_fields()
{
    // The fields' names and ranges are the engine's, so that the window and a
    // run without window judge the same input alike.
    const struct {
        WholeSpinBox* box;
        Nelu52Field field;
    } fields[] = {{ed_Balken_b, NELU52_F_B},     {ed_Balken_hG, NELU52_F_HG},   {ed_Balken_hD, NELU52_F_HD},
                  {ed_Balken_tv1, NELU52_F_TV1}, {ed_Balken_tv2, NELU52_F_TV2}, {ed_Strebe_leff, NELU52_F_LEFF}};
    for (const auto& f : fields) {
        const Nelu52FieldRange& r = Nelu52_Field_Range(f.field);
        f.box->setField(f.field);
        if (!f.box->keepsStored()) f.box->setFormRange(int(r.minimum), int(r.maximum));
    }
    const Nelu52FieldRange& g = Nelu52_Field_Range(NELU52_F_GAMMA);
    ed_gamma->setField(NELU52_F_GAMMA);
    if (!ed_gamma->keepsStored()) ed_gamma->setFormRange(g.minimum, g.maximum);
}

void MainWindow::keep_stored_values()
{
    name_form_fields();
    const NELU52_DATA& d = nelu52_data;
    // A value that a field cannot show as it is (outside its range, not
    // whole, too large for the field, at or below 0) is shown and computed
    // as stored until the user types another one; it is never cut to the
    // field. The step depths are also held against the limit that the
    // joint's dimensions give them.
    const double step_limit = max_step_depth(d.balken_hG, d.balken_hD, d.gamma);
    const struct {
        WholeSpinBox* field;
        double stored;
        int maximum;
    } fields[] = {
        {ed_Balken_b, d.balken_b, ed_Balken_b->formMaximum()},
        {ed_Balken_hG, d.balken_hG, ed_Balken_hG->formMaximum()},
        {ed_Balken_hD, d.balken_hD, ed_Balken_hD->formMaximum()},
        {ed_Balken_tv1, d.balken_tv1, int(std::min<double>(ed_Balken_tv1->formMaximum(), step_limit))},
        {ed_Balken_tv2, d.balken_tv2, int(std::min<double>(ed_Balken_tv2->formMaximum(), step_limit))},
        {ed_Strebe_leff, d.strebe_leff, ed_Strebe_leff->formMaximum()},
    };
    for (const auto& f : fields) {
        const bool whole = std::isfinite(f.stored) && f.stored == std::trunc(f.stored);
        const bool inside = f.stored >= f.field->formMinimum() && f.stored <= f.maximum;
        if (!(whole && inside)) f.field->keepStored(f.stored);
    }
    // The angle likewise when its field would round it: 44.999999995 shown
    // as 45,00 would be computed and saved as 45.
    if (!(d.gamma >= ed_gamma->formMinimum() && d.gamma <= ed_gamma->formMaximum() &&
          Nelu52_Field_Shows(NELU52_F_GAMMA, d.gamma)))
        ed_gamma->keepStored(d.gamma);

    // The same verdict as a run without window gives on this file.
    QStringList outside, impossible;
    Nelu52_Check_Input(d, &outside, &impossible, true);
    if (outside.isEmpty() && impossible.isEmpty()) return;
    const QString title = QString::fromUtf8(impossible.isEmpty() ? NELU52_OUTSIDE_TITLE : NELU52_IMPOSSIBLE_TITLE);
    const QString text = impossible.isEmpty() ? Nelu52_Outside_Text(outside)
                                              : Nelu52_Impossible_Text(nelu52_inp_name, impossible, outside);
    QTimer::singleShot(0, this, [title, text] { Ui_Message_Box(QMessageBox::Warning, title, text); });
}

bool MainWindow::finish_edits()
{
    // A refused text stays in its field or cell, which keeps the focus.
    bool taken = true;
    for (WholeSpinBox* f : {ed_Balken_b, ed_Balken_hG, ed_Balken_hD, ed_Balken_tv1, ed_Balken_tv2, ed_Strebe_leff})
        taken = f->commitTyped() && taken;
    taken = ed_gamma->commitTyped() && taken;
    // An open cell of the load table is committed as leaving it would.
    for (ZORVSpinBox* ed : tv_lasten->viewport()->findChildren<ZORVSpinBox*>()) {
        if (Nelu52_Cell_Keeps_Refused(ed)) {
            taken = false;
            continue;
        }
        QMetaObject::invokeMethod(tv_lasten, "commitData", Q_ARG(QWidget*, ed));
        QMetaObject::invokeMethod(tv_lasten, "closeEditor", Q_ARG(QWidget*, ed),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    return taken;
}

void MainWindow::mark_step_depths(int limit)
{
    // A step depth the user did not touch is never changed when another
    // field lowers its limit: it is marked and named, and the step joint is
    // calculated as not verified (with the reason, as a run without window
    // judges the same input) until it fits again. A value kept from the
    // input file was told when the file was opened and is judged alike.
    const bool ferse = rb_typ_ferse->isChecked();
    const bool doppelt = rb_typ_doppelt->isChecked();
    const struct {
        WholeSpinBox* field;
        bool used;
    } steps[] = {{ed_Balken_tv1, !ferse}, {ed_Balken_tv2, ferse || doppelt}};
    // Front and breast notches label their one step alike.
    const int shown_typ = ferse ? JOINT_FERSENVERSATZ : doppelt ? JOINT_DOPPELTER_VERSATZ : JOINT_STIRNVERSATZ;
    QStringList now;
    QStringList told;
    for (const auto& s : steps) {
        const bool wrong = s.used && !s.field->keepsStored() && s.field->value() > limit;
        // The marked field's digits read on its red on any desktop.
        const QColor red(0xff, 0xc8, 0xc8);
        s.field->setStyleSheet(
            wrong ? QStringLiteral("QSpinBox { background-color: %1; color: %2; }")
                        .arg(Nelu52_Color_Name(red), Nelu52_Color_Name(Nelu52_Plain_Text(
                                                         QApplication::palette(s.field).color(QPalette::Text), red)))
                  : QString());
        const QString name = Nelu52_Field_Label(s.field == ed_Balken_tv1 ? NELU52_F_TV1 : NELU52_F_TV2, shown_typ);
        const QString text =
            wrong ? QString::fromUtf8("%1 = %2 mm ist größer als die größte Einschnitttiefe von %3 mm, die h_G, h_D "
                                      "und γ jetzt zulassen")
                        .arg(name)
                        .arg(s.field->value())
                        .arg(limit)
                  : QString();
        s.field->setToolTip(text);
        if (!wrong) continue;
        now << name;
        if (!marked_fields.contains(name)) told << text;
    }
    marked_fields = now;
    if (told.isEmpty()) return;
    const QString text = told.join(QLatin1Char('\n')) +
                         QString::fromUtf8(".\nDer Wert bleibt, wie er ist; bitte passen Sie ihn an. Bis dahin ist "
                                           "der Versatz nicht nachgewiesen.");
    QTimer::singleShot(
        0, this, [text] { Ui_Message_Box(QMessageBox::Warning, QString::fromUtf8("Einschnitttiefe zu groß"), text); });
}

QList<const QWidget*> MainWindow::refused_holders() const
{
    QList<const QWidget*> holders;
    for (const WholeSpinBox* f :
         {ed_Balken_b, ed_Balken_hG, ed_Balken_hD, ed_Balken_tv1, ed_Balken_tv2, ed_Strebe_leff})
        if (f->holdsRefused()) holders << f;
    if (ed_gamma->holdsRefused()) holders << ed_gamma;
    // An editor that was closed waits only to be deleted.
    for (const ZORVSpinBox* ed : tv_lasten->viewport()->findChildren<ZORVSpinBox*>())
        if (!ed->isHidden() && ed->holdsRefused()) holders << ed;
    return holders;
}

bool MainWindow::holds_refused_text() const { return !refused_holders().isEmpty(); }

QString MainWindow::blocked_reason() const
{
    // The value before a refused text is no longer the user's input.
    if (holds_refused_text()) return QString::fromUtf8("Eingabe nicht übernommen");
    if (substitutes_unconfirmed) return QString::fromUtf8("Ersatzwerte nicht bestätigt");
    QStringList impossible;
    if (Nelu52_Check_Input(nelu52_data, nullptr, &impossible) > 0) return QString::fromUtf8("Eingabe unmöglich");
    return QString();
}

bool MainWindow::confirm_substitutes()
{
    // Named from the root, as every message about a file names it: two
    // windows on positions of two folders ask alike.
    const QString input = QString::fromStdString(Oli_Absolute_Path(Kov_Path(nelu52_inp_name)));
    // One that could not be read is intact as far as anyone knows: it is
    // neither called damaged nor replaced by a save.
    const QString text =
        Nelu52_Input_Unreadable()
            ? QString::fromUtf8("%2\nIm Fenster stehen die Vorgaben, nicht die Angaben der Eingabedatei „%1“. Mit "
                                "diesen Werten rechnen? Die Eingabedatei bleibt, wie sie ist; beim Sichern wird sie "
                                "nicht überschrieben.")
                  .arg(input, nelu52_data.read_problems.join(QLatin1Char('\n')))
            : QString::fromUtf8(
                  "Die Eingabedatei „%1“ ist beschädigt. Statt der Angaben, die sie nicht lesen ließ, stehen "
                  "im Fenster diese Werte:\n%2\nMit diesen Werten rechnen? Sie gelten dann wie eingegeben "
                  "und werden beim Sichern in die Eingabedatei geschrieben (die beschädigte Datei bleibt "
                  "als „%1.bak“ erhalten, oder wo es diese Datei schon gibt unter einem freien Namen, den "
                  "das Sichern nennt).")
                  .arg(input, nelu52_data.read_problems.join(QLatin1Char('\n')));
    const QMessageBox::StandardButton answer =
        Ui_Message_Box(QMessageBox::Question, QString::fromUtf8(Nelu52_Read_Problems_Title()), text,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                       {{QMessageBox::Yes, QString::fromUtf8("Mit diesen Werten rechnen")},
                        {QMessageBox::No, QString::fromUtf8("Nicht rechnen")}});
    if (answer != QMessageBox::Yes) return false;
    substitutes_unconfirmed = false;
    return true;
}

bool MainWindow::annex_stands(bool* told, bool later)
{
    // A message box lets automatic calculation ask again meanwhile: told once.
    if (telling_annex) return false;
    QString text;
    const Nelu52AnnexStand stand = Nelu52_Check_Annex_File(&text);
    if (stand == NELU52_ANNEX_AS_READ) {
        // Its file is back: the results may be computed again.
        annex_removed.clear();
        return true;
    }
    // What is shown was calculated with the annex as it no longer stands.
    calculated_input.clear();
    if (stand == NELU52_ANNEX_REMOVED) {
        // Told in a box once, when first found; from then on the results'
        // frame says it until another annex is chosen (every field change
        // under automatic calculation would bring the box again).
        const QString name = qstring_from_cp850(Nad_Get_Active_Name());
        if (annex_removed == name) return false;
        annex_removed = name;
        annex_removed_text = text;
        if (told) *told = true;
        tell_annex(QString::fromUtf8("Anwendungsdokument entfernt"), text, later);
        return false;
    }
    if (told) *told = true;
    if (stand == NELU52_ANNEX_BUSY) {
        // Another program holds the folder: nothing is computed from it now.
        tell_annex(QString::fromUtf8("Anwendungsdokumente belegt"), text, later);
        return false;
    }
    tell_annex(QString::fromUtf8("Anwendungsdokument geändert"), text, later);
    // Read again: the window names what is in force now.
    show_annex_note();
    return true;
}

void MainWindow::tell_annex(const QString& title, const QString& text, bool later)
{
    // The field that has the focus has it again after the box, with its
    // text selected as it was, so that typing replaces what it selected.
    const auto tell = [this, title, text] {
        QPointer<QWidget> focused = QApplication::focusWidget();
        QPointer<QLineEdit> edit = focused ? qobject_cast<QLineEdit*>(focused.data()) : nullptr;
        if (focused && !edit) edit = focused->findChild<QLineEdit*>();
        const int start = edit ? edit->selectionStart() : -1;
        const int length = edit ? edit->selectedText().size() : 0;
        const int cursor = edit ? edit->cursorPosition() : 0;
        Ui_Message_Box(QMessageBox::Warning, title, text);
        telling_annex = false;
        if (!focused || !focused->isVisible()) return;
        focused->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
        if (!edit) return;
        if (start >= 0)
            edit->setSelection(start, length);
        else
            edit->setCursorPosition(cursor);
    };
    telling_annex = true;
    // A check inside a focus change (a field's value taken as the focus
    // leaves it) tells after it: a box in the middle of it would leave the
    // next field without the selection its focus gives.
    if (later)
        QTimer::singleShot(0, this, tell);
    else
        tell();
}

bool MainWindow::may_calculate()
{
    if (!annex_stands()) return false;
    // What stood in for a damaged file's values is computed only once the
    // user has said so.
    if (substitutes_unconfirmed && !confirm_substitutes()) return false;
    const QString why = blocked_reason();
    if (why.isEmpty()) return true;
    QStringList impossible;
    Nelu52_Check_Input(nelu52_data, nullptr, &impossible, true);
    Ui_Message_Box(QMessageBox::Warning, QString::fromUtf8(NELU52_IMPOSSIBLE_TITLE),
                   QString::fromUtf8("Es wird nicht gerechnet, bis diese Eingaben passen:\n") +
                       impossible.join(QLatin1Char('\n')));
    return false;
}

void MainWindow::paint_result_frame()
{
    // The same sheet set again would only style every widget of the box anew
    // (each calculation paints the frame): a sheet is set where it changes.
    const auto frame = [this](const QString& sheet, const QColor& ground) {
        Nelu52_Set_Sheet(gb_ergebnisse, sheet);
        Nelu52_Text_Ground(gb_ergebnisse, ground);
    };
    // The texts of the results read on the frame's colour, a chosen one as well.
    if (results == Results::Current) {
        if (!nelu52_passes(nelu52_data.eta_gesamt))
            frame(QStringLiteral("QGroupBox { background-color: ") + color_ergwin_fehler.name() +
                      QStringLiteral("; color : red;  border-width: 1px; border-color: red; "
                                     "border-style: solid; border-radius: 4px;}"),
                  color_ergwin_fehler);
        else
            frame(QStringLiteral("QGroupBox { background-color: ") + color_ergwin_ok.name() +
                      QStringLiteral("; color : green;  border-width: 1px; border-color: green; "
                                     "border-style: solid; border-radius: 4px;}"),
                  color_ergwin_ok);
        return;
    }
    // Nothing that was checked is no "passed": the frame stays neutral (its
    // status line says why).
    frame(QStringLiteral("QGroupBox { background-color: #EBEBEB; color : black;  "
                         "border-width: 1px; border-color: grey; border-style: solid; "
                         "border-radius: 4px;}"),
          QColor(0xEB, 0xEB, 0xEB));
}

void MainWindow::show_step_depth_reason(bool shown)
{
    // A step deeper than the joint allows: the step joint's row says why it
    // is not verified, below its name, in the words of the list and of a run
    // without window; its parts explain the limit when pointed at.
    const int row = Nelu52_Step_Depth_Check();
    if (row >= nelu52_data.nachweise.size() || !erg_name[row]) return;
    QStringList lines{nelu52_data.nachweise[row].name};
    QStringList rules;
    for (const StepDepthExcess& e : nelu52_data.tv_zu_tief) {
        if (!shown) break;
        // The limit's reason is as short as a check's name; the heel's is
        // broken into lines.
        const QString reason = Nelu52_Step_Depth_Reason(e, nelu52_data.typ, true);
        lines << (e.heel_not_deeper ? wrapped_reason(reason, erg_name[row]->fontMetrics()) : QStringList{reason});
        const QString rule =
            e.heel_not_deeper
                ? QString::fromUtf8("Der Fersenversatz muss tiefer eingeschnitten sein als der Stirnversatz: die "
                                    "Scherfläche seines Vorholzes liegt in der Tiefe t_v2 und muss unter dem "
                                    "Einschnitt des Stirnversatzes durch volles Holz laufen; das folgt aus der "
                                    "Geometrie, nicht aus DIN EN 1995-1-1 oder ihrem Nationalen Anhang.")
                : QString::fromUtf8("Die Einschnitttiefe ist größer, als die Abmessungen zulassen: nach DIN EN "
                                    "1995-1-1/NA, NCI NA.12.1 höchstens h_G/4 bis γ = 50°, h_G/6 ab γ = 60° "
                                    "(dazwischen geradlinig) und höchstens h_D · cos γ, auf ganze Millimeter "
                                    "abgerundet.");
        if (!rules.contains(rule)) rules << rule;
    }
    // A resistance beyond the range of numbers: its reason stands below the
    // step depth's, as on the list's page.
    const QString not_computable = Nelu52_Not_Computable(nelu52_data, row);
    if (shown && !not_computable.isEmpty()) lines << wrapped_reason(not_computable, erg_name[row]->fontMetrics());
    QString why = rules.isEmpty()
                      ? QString()
                      : rules.join(QLatin1Char(' ')) + QString::fromUtf8(" Der Versatz ist nicht nachgewiesen.");
    // The carpenters' rule of a double step joint, with its source and reason.
    if (shown && Nelu52_Heel_Below_Rule(nelu52_data)) {
        QString advice = QString::fromUtf8(NELU52_HEEL_ADVICE);
        advice[0] = advice[0].toUpper();
        why += (why.isEmpty() ? QString() : QStringLiteral(" ")) + advice + QLatin1Char('.');
    }
    // A reason that comes or goes changes the rows' height: the window fits
    // anew (the sketch gives way), so that the column never scrolls.
    erg_name[row]->setText(lines.join(QLatin1Char('\n')));
    for (QWidget* part :
         std::initializer_list<QWidget*>{erg_name[row], erg_urteil[row], erg_prozent[row], erg_balken[row]})
        part->setToolTip(why);
}

void MainWindow::show_not_computable(int row)
{
    const QString why = Nelu52_Not_Computable(nelu52_data, row);
    if (why.isEmpty() || !erg_name[row]) return;
    QStringList lines{nelu52_data.nachweise[row].name};
    lines << wrapped_reason(why, erg_name[row]->fontMetrics());
    erg_name[row]->setText(lines.join(QLatin1Char('\n')));
    // The utilisation of the combinations that have one stays, as the list
    // prints it, unless the one without leaves it open.
    if (Nelu52_Largest_Open(nelu52_data, row)) erg_prozent[row]->setText(QString());
}

namespace {

// The results' state line never asks for more width than its column has: a
// text longer than the column (a long annex name, a reason) is cut with "…",
// and the whole line is its tooltip. So no state the window shows widens the
// column or moves the window, at any font or scale. A percentage of the
// results column asks for no more than the widest ordinary one.
class StateLine : public QLabel {
public:
    explicit StateLine(QWidget* parent, const QString& widest = QString(QChar(0x2026)))
        : QLabel(parent), widest_(widest)
    {}

    QSize sizeHint() const override { return narrow(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return narrow(QLabel::minimumSizeHint()); }

    bool cut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }

    bool event(QEvent* e) override
    {
        // Where the line is cut, its tooltip begins with the whole line,
        // before the explanation it may carry.
        if (e->type() == QEvent::ToolTip && cut()) {
            QString tip = text();
            if (!toolTip().isEmpty()) tip += QStringLiteral("\n\n") + toolTip();
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), tip, this);
            return true;
        }
        return QLabel::event(e);
    }

private:
    QSize narrow(QSize hint) const
    {
        hint.setWidth(
            std::min(hint.width(), fontMetrics().horizontalAdvance(widest_) + 2 * margin() + 2 * frameWidth()));
        return hint;
    }

    QString widest_;
};

} // namespace

QLabel* Nelu52_Cut_Label(QWidget* parent, const QString& widest) { return new StateLine(parent, widest); }

QLabel* MainWindow::result_status()
{
    QLabel* l = gb_ergebnisse->findChild<QLabel*>(QStringLiteral("erg_status"));
    if (!l) {
        l = new StateLine(gb_ergebnisse);
        l->setObjectName(QStringLiteral("erg_status"));
        l->setAlignment(Qt::AlignCenter);
        // Hidden, the line keeps its room (a line of the window's font, which
        // the fit gives it): a verdict that shows it never needs more room
        // than the fit gave, nor does the window change its size.
        QSizePolicy policy = l->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        l->setSizePolicy(policy);
        erg_layout->addWidget(l, 0, 0, 1, 2);
    }
    return l;
}

void MainWindow::show_result_state(bool calculated)
{
    // What is on screen belongs to the input it was calculated from; a
    // display of another input marks it out of date.
    if (calculated) {
        calculated_input = input_fingerprint();
        results = nelu52_data.has_loads() ? Results::Current : Results::NoCombination;
    } else if (results != Results::NotCalculated) {
        const bool same = input_fingerprint() == calculated_input;
        if (results == Results::NoCombination)
            results = same ? Results::NoCombination : Results::NotCalculated;
        else
            results = same ? Results::Current : Results::Stale;
    }

    show_step_depth_reason(results == Results::Current || results == Results::Stale);
    QLabel* status = result_status();
    status->setFont(font());
    status->setToolTip(QString());
    paint_result_frame();
    if (results == Results::Current) {
        // A strut in tension leaves the joint not verified: the window gives
        // the reason in the list's words, beside the infinite utilisation.
        const bool tension = std::any_of(nelu52_data.erg_versatz.begin(), nelu52_data.erg_versatz.end(),
                                         [](const ErgVersatz& e) { return e.nd < 0.0; });
        status->setText(tension ? QString::fromUtf8(NELU52_TENSION_TEXT) : QString());
        status->setVisible(tension);
        return;
    }

    switch (results) {
        case Results::NotCalculated: status->setText(QStringLiteral("nicht gerechnet")); break;
        case Results::NoCombination:
            status->setText(QString::fromUtf8(NELU52_NO_LOADS));
            status->setToolTip(nelu52_no_loads_text());
            break;
        default: status->setText(QString::fromUtf8("nicht aktuell – Berechnung durchführen")); break;
    }
    // Nothing can be computed until another annex is chosen: the frame says
    // so, not that a calculation would help.
    if (!annex_removed.isEmpty()) {
        status->setText(
            QString::fromUtf8("Anwendungsdokument „%1“ entfernt – bitte ein anderes wählen").arg(annex_removed));
        status->setToolTip(annex_removed_text);
    }
    // Input that stops the calculation is named instead of offering it.
    const QString blocked = blocked_reason();
    if (!blocked.isEmpty() && results != Results::NoCombination && annex_removed.isEmpty())
        status->setText((results == Results::Stale ? QString::fromUtf8("nicht aktuell – ")
                                                   : QString::fromUtf8("nicht gerechnet – ")) +
                        blocked);
    status->show();
    if (results == Results::Stale) {
        show_stale();
        return;
    }
    // No percentage and no bar where nothing was calculated.
    for (int i = 0; i < NELU52_CHECK_COUNT; ++i) {
        erg_prozent[i]->clear();
        erg_urteil[i]->clear();
        erg_balken[i]->setValue(0);
        erg_balken[i]->setStyleSheet(style_balken_ok);
    }
}

void MainWindow::show_stale()
{
    // Results of an input that has changed since are no verdict on the
    // input shown: their numbers stay for comparison, in grey with grey
    // bars, and no row says "erfüllt" or "nicht erfüllt" in its colour
    // until the next calculation.
    const QColor grey(0x50, 0x50, 0x50);
    const QString grey_bar = QString(style_balken_ok).replace(QStringLiteral("#006400"), QStringLiteral("#A0A0A0"));
    for (int i = 0; i < NELU52_CHECK_COUNT; ++i) {
        if (erg_urteil[i]->text() == QString::fromUtf8(NELU52_NOT_MADE)) continue;
        erg_urteil[i]->clear();
        Nelu52_Text_Colour(erg_prozent[i], grey);
        erg_balken[i]->setStyleSheet(grey_bar);
    }
}
