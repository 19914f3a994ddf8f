// "Einstellungen": the options of the position's output list, the load table's decimals and
// the buttons that change the screen's fonts and colours.
#include "app/gui/optionsdialog.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "app/gui/dialogresources.h"
#include "app/gui/dialogsapi.h"
#include "app/gui/focusmark.h"
#include "app/gui/fontscolours.h"
#include "app/gui/mainwindow.h"
#include "app/gui/refusalgate.h"
#include "app/gui/textcolours.h"
#include "app/gui/windowfit.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "platform/kovhost.h"

namespace {

// The program's main window: the one the start-up named when it is still
// there, else the first top-level MainWindow.
QObject* main_window()
{
    QWidget* first = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->inherits("MainWindow")) continue;
        if (w == static_cast<QWidget*>(nelu52_main_window)) return w;
        if (!first) first = w;
    }
    return first;
}

} // namespace

QDialog* Nelu52_New_OptionsDialog()
{
    OptionsDialog* d = new OptionsDialog;
    d->setWindowFlags(Qt::Window);
    return d;
}

OptionsDialog::OptionsDialog() : QDialog(nullptr)
{
    Nelu52_Init_Dialog_Resources();
    setupUi(this);
    // The options stand on white frames: their texts read on white on any desktop, and so does
    // the tick of "Grafik drucken", which its frame's rule draws on white as well.
    const QColor white(Qt::white);
    Nelu52_Text_Ground(Frameopt, white);
    gb_grafik->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }")
                                 .arg(Nelu52_Color_Name(Nelu52_Plain_Text(
                                     QApplication::palette(gb_grafik).color(QPalette::WindowText), white))));
    // The window's own number fields: a comma or a point as decimal separator whatever the
    // locale, any other text refused with the message naming the field and its range.
    sb_graf_breite->setField(NELU52_F_GRAF_B);
    sb_graf_hoehe->setField(NELU52_F_GRAF_H);
    sb_nk_zov->setField(NELU52_F_NK_ZOV);
    form_size_ = size();
    setup_scrolling();
    init_input();
    for (QDialogButtonBox::StandardButton b :
         {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help}) {
        if (QPushButton* p = buttonBox->button(b)) {
            p->setText(QString());
            p->setFlat(true);
            p->setIconSize(QSize(30, 28));
        }
    }
    // A click on "Abbrechen" leaves the focus where it is: a field losing it would judge its text
    // and tell a refusal about a dialog whose changes are being discarded. Tab still reaches it.
    if (QPushButton* cancel = buttonBox->button(QDialogButtonBox::Cancel)) cancel->setFocusPolicy(Qt::TabFocus);
    Nelu52_Show_Focus(this);
    // While a field keeps a refused text, no other button of the dialog acts (the colour and font
    // buttons would act on the main window at once): the text is corrected or given up first.
    new RefusalGate(
        this,
        [this] {
            QList<const QWidget*> holders;
            for (const ZORVSpinBox* f : {sb_graf_breite, sb_graf_hoehe})
                if (f->holdsRefused()) holders << f;
            if (sb_nk_zov->holdsRefused()) holders << sb_nk_zov;
            return holders;
        },
        [this] { commit_fields(); }, {buttonBox->button(QDialogButtonBox::Cancel)});
    connect(buttonBox, &QDialogButtonBox::accepted, this, &OptionsDialog::take_ok);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &OptionsDialog::show_helpview);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::show_options()
{
    if (!buttons_connected_) {
        if (QObject* mw = main_window()) {
            connect(pb_bildschirmfont, SIGNAL(clicked()), mw, SLOT(set_application_font()));
            connect(pb_font_default, SIGNAL(clicked()), mw, SLOT(set_application_default_font()));
            connect(pb_tabellenfont, SIGNAL(clicked()), mw, SLOT(set_tabellen_font()));
            connect(pb_color_hintergrund, SIGNAL(clicked()), mw, SLOT(set_application_color_background()));
            connect(pb_color_erg_ok, SIGNAL(clicked()), mw, SLOT(set_application_color_ergwin_ok()));
            connect(pb_color_erg_fehler, SIGNAL(clicked()), mw, SLOT(set_application_color_ergwin_fehler()));
            connect(pb_color_but, SIGNAL(clicked()), mw, SLOT(set_application_color_buttonleiste()));
            connect(pb_color_header, SIGNAL(clicked()), mw, SLOT(set_application_color_tabheader()));
            connect(pb_color_default, SIGNAL(clicked()), mw, SLOT(set_application_default_color()));
            buttons_connected_ = true;
        }
    }
    // Each opening shows the options in force: what was changed and then cancelled (Escape,
    // "Abbrechen", the close box) is gone, so that a later OK cannot store it. The dialog opens
    // on the screen of the main window, with its frame within the part windows may take.
    if (!isVisible()) {
        init_input();
        fit_to_screen();
        // The focus on the first option (its ring shows it).
        gb_grafik->setFocus(Qt::OtherFocusReason);
    }
    show();
}

bool OptionsDialog::commit_fields()
{
    return sb_graf_breite->commitTyped() && sb_graf_hoehe->commitTyped() && sb_nk_zov->commitTyped();
}

void OptionsDialog::take_ok()
{
    // A refused text stays in its field for correction, the dialog stays open and the first
    // such field is told; the others are judged at the next OK.
    if (!commit_fields()) return;
    storedata();
    accept();
}

void OptionsDialog::reject()
{
    // Given up before the dialog hides: the field that has the focus would otherwise judge its
    // text as the focus leaves the hidden window.
    sb_graf_breite->giveUpTyped();
    sb_graf_hoehe->giveUpTyped();
    sb_nk_zov->giveUpTyped();
    QDialog::reject();
}

void OptionsDialog::storedata()
{
    // A size is taken when the user changed it; one kept from the file stays as stored.
    // A value the field moved to (its bits differ from the one shown) is the
    // user's; a kept value given up or taken back as typed is the field's number.
    if (Nelu52_Other_Number(shown_breite_, sb_graf_breite->value()))
        nelu52_data.graf_breite = sb_graf_breite->value();
    else if (sb_graf_breite->keepsStored() != kept_breite_)
        nelu52_data.graf_breite = sb_graf_breite->number();
    if (Nelu52_Other_Number(shown_hoehe_, sb_graf_hoehe->value()))
        nelu52_data.graf_hoehe = sb_graf_hoehe->value();
    else if (sb_graf_hoehe->keepsStored() != kept_hoehe_)
        nelu52_data.graf_hoehe = sb_graf_hoehe->number();
    nelu52_data.masstab_optimal = cb_masstab_optimal->isChecked() ? 1 : 0;
    nelu52_data.grafik = gb_grafik->isChecked() ? 1 : 0;
    nelu52_data.ausfuehrlich = cb_ausfuehrlich->isChecked() ? 1 : 0;
    if (sb_nk_zov->value() != nelu52_data.nk_zov) {
        nelu52_data.nk_zov = sb_nk_zov->value();
        if (QObject* mw = main_window()) QMetaObject::invokeMethod(mw, "set_tabelle_nachkomma");
    }
}

void OptionsDialog::init_input()
{
    // The fields' range and decimals are the ones the input is judged by. What was typed and
    // not taken before (a refused text, then cancelled) is given up.
    for (ZORVSpinBox* box : {sb_graf_breite, sb_graf_hoehe}) {
        const Nelu52FieldRange& r = Nelu52_Field_Range(box == sb_graf_breite ? NELU52_F_GRAF_B : NELU52_F_GRAF_H);
        box->clearEdited();
        box->setDecimals(r.decimals);
        box->setFormRange(r.minimum, r.maximum);
    }
    // A size the field cannot show as its own (outside its range, more decimals than it has,
    // not a number) is shown as stored, as the form's fields show one, until the user changes it.
    const struct {
        ZORVSpinBox* box;
        Nelu52Field field;
        double stored;
        double* shown;
        bool* kept;
    } sizes[] = {{sb_graf_breite, NELU52_F_GRAF_B, nelu52_data.graf_breite, &shown_breite_, &kept_breite_},
                 {sb_graf_hoehe, NELU52_F_GRAF_H, nelu52_data.graf_hoehe, &shown_hoehe_, &kept_hoehe_}};
    for (const auto& s : sizes) {
        const bool inside = s.stored >= s.box->formMinimum() && s.stored <= s.box->formMaximum();
        if (inside && Nelu52_Field_Shows(s.field, s.stored))
            s.box->setNumber(s.stored);
        else
            s.box->keepStored(s.stored);
        *s.shown = s.box->value();
        *s.kept = s.box->keepsStored();
    }
    cb_masstab_optimal->setChecked(nelu52_data.masstab_optimal != 0);
    gb_grafik->setChecked(nelu52_data.grafik != 0);
    cb_ausfuehrlich->setChecked(nelu52_data.ausfuehrlich != 0);
    const Nelu52FieldRange& nk = Nelu52_Field_Range(NELU52_F_NK_ZOV);
    sb_nk_zov->setFormRange(int(nk.minimum), int(nk.maximum));
    sb_nk_zov->setNumber(nelu52_data.nk_zov);
}

void OptionsDialog::show_helpview() { Helpview("optionen"); }

void OptionsDialog::fit_to_font()
{
    // The layout's minimum follows the new texts only once it is worked out
    // again; until then it would hold the dialog at the size of the old font.
    if (QLayout* l = layout()) {
        l->invalidate();
        l->activate();
    }
    fit_to_screen(fit_area_);
}

void OptionsDialog::setup_scrolling()
{
    const int at = verticalLayout_3->indexOf(Frameopt);
    verticalLayout_3->removeWidget(Frameopt);
    options_area_ = new QScrollArea(this);
    options_area_->setObjectName(QStringLiteral("sa_optionen"));
    options_area_->setFrameShape(QFrame::NoFrame);
    options_area_->setWidgetResizable(true);
    // Only a field takes the keyboard; the area scrolls to it.
    options_area_->setFocusPolicy(Qt::NoFocus);
    options_area_->setWidget(Frameopt);
    options_area_->viewport()->setAutoFillBackground(false);
    verticalLayout_3->insertWidget(at, options_area_, 1);
    Nelu52_Scroll_To_Focus(options_area_);
}

QSize OptionsDialog::whole_size()
{
    // The size at which the options show without scrolling: the form's, or
    // more where its texts need it.
    QLayout* l = layout();
    options_area_->setMinimumSize(Frameopt->minimumSizeHint());
    l->invalidate();
    l->activate();
    const QSize whole = form_size_.expandedTo(minimumSizeHint());
    options_area_->setMinimumSize(0, 0);
    l->invalidate();
    l->activate();
    return whole;
}

void OptionsDialog::fit_to_screen(const QRect& available)
{
    fit_area_ = available.isValid() ? available : Nelu52_Available_Area(this);
    QSize want = whole_size();
    if (!fit_area_.isValid()) {
        resize(want);
        return;
    }
    // Where the screen is lower than the options, they scroll beside a
    // scroll bar; OK, "Abbrechen" and "Hilfe" stay in view below them.
    const QSize frame = Nelu52_Frame_Room(this);
    const QSize room = fit_area_.size() - frame;
    if (want.height() > room.height()) want.rwidth() += options_area_->verticalScrollBar()->sizeHint().width();
    resize(want.boundedTo(room));
    // A dialog that opens does so over the middle of the main window.
    if (!isVisible() && parentWidget()) {
        const QRect over = parentWidget()->window()->frameGeometry();
        move(over.center() - QPoint((width() + frame.width()) / 2, (height() + frame.height()) / 2));
    }
    Nelu52_Keep_Within(this, fit_area_, frame);
}
