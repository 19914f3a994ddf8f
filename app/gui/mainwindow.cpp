// The one window of the step-joint program: the form with joint, materials, dimensions, load
// table, result rows and sketch, placed within the part of the screen a window may take.
#include "app/gui/mainwindow.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/gui/delegates.h"
#include "app/gui/exitdialog.h"
#include "app/gui/fontscolours.h"
#include "app/gui/hierarchicalheaderview.h"
#include "app/gui/nadselectdialog.h"
#include "app/gui/optionsdialog.h"
#include "app/gui/proxymodelwithheadermodels.h"
#include "app/gui/resources.h"
#include "app/gui/sketchview.h"
#include "app/gui/textcolours.h"
#include "app/gui/typedtext.h"
#include "app/gui/windowfit.h"
#include "app/gui/zorvspinbox.h"
#include "app/nelu52annex.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "base/kovverdict.h"
#include "nad/nadactive.h"
#include "nad/nadec5.h"
#include "nad/nadlist.h"
#include "platform/kovhost.h"

QString erg_prozent_text(double ratio)
{
    // A check that is not verified (tension in the joint, values missing) has
    // no percentage to show.
    if (std::isinf(ratio) || std::isnan(ratio)) return QString::fromUtf8("nicht erfüllt");
    // Two decimals, more where two would round onto the other side of the
    // limit: 100.10 % is met, 100.102 % is not.
    char text[400];
    Kov_Verdict_Percent(ratio, 2, text, sizeof text);
    return QString::fromLatin1(text) + QStringLiteral(" %");
}

QString erg_prozent_anzeige(double ratio)
{
    // Not verified: the infinity sign, as the list prints it.
    if (std::isinf(ratio) && ratio > 0.0) return QString::fromUtf8("∞");
    if (!std::isfinite(ratio)) return QString();
    return erg_prozent_text(ratio).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool erg_erfuellt(double ratio)
{
    // The one threshold of the list; a ratio that is no number is not met.
    return nelu52_passes(ratio);
}

QString erg_urteil_text(double ratio)
{
    return erg_erfuellt(ratio) ? QString::fromUtf8("erfüllt") : QString::fromUtf8("nicht erfüllt");
}

MainWindow* nelu52_main_window = nullptr;

QMainWindow* Nelu52_New_Main_Window()
{
    MainWindow* w = new MainWindow;
    nelu52_main_window = w;
    return w;
}

MainWindow::MainWindow()
    : QMainWindow(nullptr), options_dialog(nullptr), exit_dialog(nullptr), model_lasten(nullptr), model_header(nullptr),
      erg_layout(nullptr), scene_plot(nullptr), header_view(nullptr), delegate_kmod(nullptr), delegate_dauer(nullptr),
      delegate_button(nullptr), proxy_lasten(nullptr)
{
    Kov_App_Init_Resources();
    for (int i = 0; i < NELU52_CHECK_COUNT; ++i) {
        erg_name[i] = nullptr;
        erg_prozent[i] = nullptr;
        erg_urteil[i] = nullptr;
        erg_balken[i] = nullptr;
    }
    for (SpinBoxDelegate*& d : delegate_kraft) d = nullptr;

    setup_form();
    setup_plot_and_title();
    setup_results();

    report_read_problems(nelu52_data.read_data());
    mark_saved();

    setup_dialogs_and_actions();

    loadSettings();
    loadSettings_fonts_colors();

    display_nachweise(action_cal_auto->isChecked() ? 1 : 0);

    connect_inputs();
    setup_keys();

    // The joint type's picture and icon are in the form before the fit
    // measures it.
    show_type_pictures();
    fit_window(Nelu52_Available_Area(this));
    typ_click();
    plot_ansicht_fit(true);
    show_focus_at_start();
}

// The form of the designer file in its scroll areas, with the pictures of
// the joint types and the choices of the bolt diameter and service class.
void MainWindow::setup_form()
{
    setupUi(this);
    // The window's sheets in the standard colours before anything polishes a
    // widget of the form (the colours of the user's file follow).
    Nelu52_Style_Form(this);
    // The switches of the checks carry the checks' names.
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c) {
        const char* name = NELU52_CHECKS[c].window_switch;
        check_switch[c] = name ? findChild<QCheckBox*>(QString::fromLatin1(name)) : nullptr;
        if (!check_switch[c]) continue;
        QCheckBox* box = check_switch[c];
        box->setText(QString::fromUtf8(NELU52_CHECKS[c].name));
        // The checks' group sets a switch's text bold while it is checked; Qt
        // reads a property in a style sheet only as it polishes a widget, so
        // each change of the switch polishes it anew (also the change a file
        // read makes after the window has shown), as a change of style: what
        // follows a style change (the text's colour on its ground) follows.
        connect(box, &QCheckBox::toggled, box, [box] {
            box->style()->unpolish(box);
            box->style()->polish(box);
            QEvent changed(QEvent::StyleChange);
            QCoreApplication::sendEvent(box, &changed);
        });
    }
    arrange_form();

    for (double d : NELU52_BOLT_DIAMETERS) cob_d_bolzen->addItem(QStringLiteral("%1 mm").arg(int(d), 2), d);
    for (int k = 1; k <= 3; ++k) cob_nkl->addItem(QStringLiteral("Nutzungsklasse %1").arg(k), k);
}

void MainWindow::setup_plot_and_title()
{
    // The grey around the form and behind the sketch, the checks and the results; the texts on it
    // read on it on any desktop (the form and the results have grounds of their own).
    const QColor grey(0xD0, 0xD0, 0xD0);
    centralwidget->setStyleSheet(
        QStringLiteral("QWidget#centralwidget {background-color: %1;}").arg(Nelu52_Color_Name(grey).toUpper()));
    Nelu52_Text_Ground(centralwidget, grey);

    scene_plot = new QGraphicsScene(this);
    gv_plot->setScene(scene_plot);

    setWindowTitle(QStringLiteral("Q8-WPSL, ") + nelu52_titel);
}

// The result rows, one a check: name, bar and percentage.
void MainWindow::setup_results()
{
    style_balken_ok =
        QStringLiteral("QProgressBar {border: 2px solid grey; border-radius: 3px; text-align: center; "
                       "background-color: #FFFFFF;} QProgressBar::chunk {background-color: #006400; width: 10px; "
                       "margin: 0.5px; }");
    style_balken_fehler =
        QStringLiteral("QProgressBar {border: 2px solid grey; border-radius: 3px; text-align: center; "
                       "background-color: #FFFFFF;} QProgressBar::chunk {background-color: #cc0000; width: 10px; "
                       "margin: 0.5px; }");
    erg_layout = new QGridLayout(gb_ergebnisse);
    const int line_height = QFontMetrics(font()).height();
    for (int i = 0; i < NELU52_CHECK_COUNT; ++i) {
        erg_name[i] = new QLabel(gb_ergebnisse);
        // A percentage of 25 characters ("5,0177551335494834e+100 %") is
        // cut, whole in its tooltip: a calculation never widens the column,
        // the form or the window.
        erg_prozent[i] = Nelu52_Cut_Label(gb_ergebnisse, erg_prozent_anzeige(9.99999));
        erg_urteil[i] = new QLabel(gb_ergebnisse);
        erg_balken[i] = new QProgressBar(gb_ergebnisse);
        erg_name[i]->setObjectName(QStringLiteral("erg_name_%1").arg(i));
        erg_prozent[i]->setObjectName(QStringLiteral("erg_prozent_%1").arg(i));
        erg_urteil[i]->setObjectName(QStringLiteral("erg_urteil_%1").arg(i));
        erg_urteil[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        erg_prozent[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        erg_balken[i]->setObjectName(QStringLiteral("erg_balken_%1").arg(i));
        erg_balken[i]->setRange(0, 120);
        erg_balken[i]->setValue(0);
        erg_balken[i]->setTextVisible(false);
        erg_balken[i]->setStyleSheet(style_balken_ok);
        erg_name[i]->setFont(font());
        erg_prozent[i]->setFont(font());
        erg_urteil[i]->setFont(font());
        erg_name[i]->setText(QStringLiteral(" "));
        erg_prozent[i]->setText(erg_prozent_anzeige(0.0));
        erg_balken[i]->setMaximumHeight(line_height);
        erg_layout->addWidget(erg_name[i], 2 * i + 1, 0);
        // The verdict stands above the percentage, right of the check's name.
        erg_layout->addWidget(erg_urteil[i], 2 * i + 1, 1);
        erg_layout->addWidget(erg_balken[i], 2 * i + 2, 0);
        erg_layout->addWidget(erg_prozent[i], 2 * i + 2, 1);
    }
}

// The annex choice, the load table, the choices of joint type and timber,
// the tool bar's actions and the options and exit dialogs.
void MainWindow::setup_dialogs_and_actions()
{
    // Every command meets a text refused in a field or a cell alike: it
    // stays there to be corrected, told once, and the command does nothing
    // (it would act on the value before it). The window's gate decides so
    // for every button and key of a command before it acts; a command that
    // is triggered otherwise (from the program itself) ends the edits here.
    const auto gated = [this](auto command) {
        return [this, command] {
            if (finish_edits()) command();
        };
    };
    connect(pb_last_new, &QPushButton::clicked, this, gated([this] {
                newLast_click();
                focus_new_row();
            }));

    setup_load_table();
    Nelu52_Guard_Typed_Text(le_lagesicherung, QString::fromUtf8("im Text der Lagesicherung"));

    for (QRadioButton* rb : {rb_typ_stirn, rb_typ_brust, rb_typ_ferse, rb_typ_doppelt})
        connect(rb, &QRadioButton::clicked, this, [this] { typ_click(); });
    QRadioButton* sw[4] = {rb_holzart_NH_sw, rb_holzart_LH_sw, rb_holzart_BSH_DIN_sw, rb_holzart_BSH_EC_sw};
    QRadioButton* st[4] = {rb_holzart_NH_st, rb_holzart_LH_st, rb_holzart_BSH_DIN_st, rb_holzart_BSH_EC_st};
    for (QRadioButton* rb : sw)
        connect(rb, &QRadioButton::clicked, this, [this](bool c) { fill_cb_Holzguete_sw(c ? 1 : 0); });
    for (QRadioButton* rb : st)
        connect(rb, &QRadioButton::clicked, this, [this](bool c) { fill_cb_Holzguete_st(c ? 1 : 0); });
    for (QRadioButton* rb : sw) connect(rb, &QRadioButton::clicked, this, [this] { b_check_click(); });
    connect(cb_holzguete_sw, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { b_check_click(); });
    for (QRadioButton* rb : st) connect(rb, &QRadioButton::clicked, this, [this] { b_check_click(); });
    connect(cb_holzguete_st, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { b_check_click(); });
    connect(actionNationalerAnhang, &QAction::triggered, this, gated([this] { annex_choice()->show(); }));
    connect(actionSchnittgr_import, &QAction::triggered, this, gated([this] { schnittgroessen_import(); }));
    connect(actionDaten_sichern, &QAction::triggered, this, [this] { save_data(); });
    connect(actionHilfe, &QAction::triggered, this, gated([this] { show_helpview(); }));
    connect(actionDruckvorschau, &QAction::triggered, this, [this] { print_request(false); });
    connect(actionDrucken, &QAction::triggered, this, [this] { print_request(true); });
    connect(actionCalculation, &QAction::triggered, this, [this] {
        // Nothing is calculated while a field shows a text that was refused.
        if (!finish_edits()) return;
        maske2data();
        // Checked once: may_calculate looked at the annex.
        display_nachweise(may_calculate() ? 2 : 0);
    });
    connect(action_cal_auto, &QAction::toggled, this, [this] { h_check_click(); });
    // The switch is saved with the position and recalculates from the form:
    // while a text stands refused the window's gate holds its button and its
    // key before it turns (as every command's). Turned, it ends a text still
    // being typed as any command does.
    connect(action_cal_auto, &QAction::triggered, this, [this] { finish_edits(); });
    for (QCheckBox* cb : check_switch)
        if (cb) connect(cb, &QCheckBox::toggled, this, [this](bool c) { display_nachweise_checkauto(c); });
    connect(actionEinstellungen, &QAction::triggered, this, gated([this] { show_options_dialog(); }));
    connect(actionEnde, &QAction::triggered, this, [this] { ende_request(); });
}

// The dialogs are windows of their own that live as long as the main window:
// it owns them, so none outlives it (a dialog left behind would still act on
// the destroyed window's data). Each is made when first opened, which spares
// the start-up their forms and pictures, and takes the fonts and colours the
// window's widgets were given until then.
QDialog* MainWindow::annex_choice()
{
    if (!annex_dialog) {
        NA_SelectDialog* d = new NA_SelectDialog;
        d->setParent(this, Qt::Window);
        connect(d, &NA_SelectDialog::naChanged, this, [this] { na_select_click(); });
        Nelu52_Dress_Dialog(this, d, false);
        annex_dialog = d;
    }
    return annex_dialog;
}

OptionsDialog* MainWindow::options()
{
    if (!options_dialog) {
        options_dialog = new OptionsDialog;
        options_dialog->setParent(this, Qt::Window);
        Nelu52_Dress_Dialog(this, options_dialog, true);
    }
    return options_dialog;
}

ExitDialog* MainWindow::exit_question()
{
    if (!exit_dialog) {
        exit_dialog = new ExitDialog;
        exit_dialog->setParent(this, Qt::Window);
        // A new position's settings follow its input; those of a position
        // with its input file were saved with "Ende" already.
        connect(exit_dialog, &ExitDialog::saved, this, [this] {
            if (!settings_saved_at_ende) saveSettings();
        });
        Nelu52_Dress_Dialog(this, exit_dialog, true);
    }
    return exit_dialog;
}

// The inputs that enter the checks: each change shows its results.
void MainWindow::connect_inputs()
{
    for (QSpinBox* sb : {ed_Balken_hD, ed_Balken_b, ed_Balken_hG, ed_Balken_tv1, ed_Balken_tv2})
        connect(sb, qOverload<int>(&QSpinBox::valueChanged), this, [this] { h_check_click(); });
    for (QCheckBox* cb : {cb_max_tv1, cb_max_tv2})
        connect(cb, &QCheckBox::toggled, this, [this, cb](bool on) {
            // "Max" would set the step depth from the value before a refused
            // text: it stays as it was until the text is corrected.
            if (holds_refused_text()) {
                const QSignalBlocker quiet(cb);
                cb->setChecked(!on);
                finish_edits();
                return;
            }
            max_tv_click();
        });
    connect(ed_gamma, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { h_check_click(); });
    // A refused text given up with Escape no longer holds the calculation
    // back: the results follow the values shown.
    for (WholeSpinBox* f : {ed_Balken_b, ed_Balken_hG, ed_Balken_hD, ed_Balken_tv1, ed_Balken_tv2, ed_Strebe_leff})
        connect(f, &WholeSpinBox::typedGivenUp, this, [this] { display_nachweise_checkauto(); });
    connect(ed_gamma, &ZORVSpinBox::typedGivenUp, this, [this] { display_nachweise_checkauto(); });
    // A cell's editor is closed after the delegate asked for it.
    for (SpinBoxDelegate* d : delegate_kraft)
        connect(d, &QAbstractItemDelegate::closeEditor, this,
                [this] { QTimer::singleShot(0, this, [this] { display_nachweise_checkauto(); }); });
    connect(tv_lasten, &QTableView::clicked, this, [this](const QModelIndex& i) { last_click(i); });
    connect(model_lasten, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* item) { update_last_kmod(item); });

    // Every further input that enters the checks shows its results at once
    // under automatic calculation; the service class also sets k_mod of the
    // load rows (the copy into the data object writes them into the table).
    auto input = [this] { display_nachweise_checkauto(); };
    connect(cob_nkl, qOverload<int>(&QComboBox::currentIndexChanged), this, input);
    connect(cob_d_bolzen, qOverload<int>(&QComboBox::currentIndexChanged), this, input);
    connect(ed_Strebe_leff, qOverload<int>(&QSpinBox::valueChanged), this, input);
    connect(gb_holz_strebe, &QGroupBox::toggled, this, input);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cb_kh_sw, cb_kh_st, cb_querschnittsschwaechung,
                                                                      rb_stirn_gleich, rb_linkes_schnittufer})
        connect(b, &QAbstractButton::toggled, this, input);
    connect(model_lasten, &QStandardItemModel::rowsInserted, this, input);
    connect(model_lasten, &QStandardItemModel::rowsRemoved, this, input);

    // A wheel turned over a field or a choice that was not clicked scrolls
    // the form and changes no value.
    for (QAbstractSpinBox* f : findChildren<QAbstractSpinBox*>()) Nelu52_Wheel_Only_With_Focus(f);
    for (QComboBox* c : findChildren<QComboBox*>()) Nelu52_Wheel_Only_With_Focus(c);
}

MainWindow::~MainWindow()
{
    // The base class's destructor hides and deletes the form after this
    // class's part is gone; a field that ends its edit on hiding emits its
    // signals then. Every connection to the window ends here, so that none of
    // them calls into a window that is half destroyed.
    const QList<QObject*> parts = findChildren<QObject*>();
    for (QObject* part : parts) disconnect(part, nullptr, this, nullptr);
    if (nelu52_main_window == this) nelu52_main_window = nullptr;
}

void MainWindow::report_read_problems(int read)
{
    substitutes_unconfirmed = read == 2;
    if (read == 2)
        Nelu52_Warning(QString::fromUtf8(Nelu52_Read_Problems_Title()),
                       nelu52_read_problems_text(nelu52_inp_name, nelu52_data.read_problems, true));
}

void MainWindow::show_helpview() { Helpview("haupt"); }

void MainWindow::na_select_click()
{
    Nad_Publish_Active_Blocks();
    // An annex chosen in place of a removed one: the results' frame no
    // longer names the removed one.
    annex_removed.clear();
    // Another annex gives other partial factors and crack factors: with
    // automatic calculation the results follow at once, otherwise they are
    // marked out of date like after any other change.
    display_nachweise_checkauto();
}

void MainWindow::set_style_checkbox()
{
    if (QCheckBox* cb = qobject_cast<QCheckBox*>(sender()))
        cb->setStyleSheet(QStringLiteral("QCheckBox[checked=\"true\"]  {font-weight: bold;} "
                                         "QCheckBox[checked=\"false\"]  {font-weight: normal;}"));
}

void MainWindow::b_check_click() { display_nachweise(action_cal_auto->isChecked() ? 1 : 0); }

void MainWindow::display_nachweise_checkauto(int) { display_nachweise(action_cal_auto->isChecked() ? 1 : 0); }

void MainWindow::display_nachweise(int calc)
{
    const int line_height = QFontMetrics(font()).height();
    gb_ergebnisse->repaint();
    // The rows' lines as shown before: the rows below take their texts anew
    // before a reason is added, so only this tells a reason that went.
    const QVector<int> lines_before = result_name_lines();

    show_sill_timber_in_strut();
    maske2data();

    int code = 0;
    // calc 2: the act that asks has checked the annex already (may_calculate).
    const bool calculated = calc >= 1 && actionCalculation->isEnabled() && blocked_reason().isEmpty() &&
                            (calc == 2 || annex_stands(nullptr, true));
    if (calculated) code = nelu52_data.cal_nachweise();

    const QVector<NachweisEintrag>& nw = nelu52_data.nachweise;
    if (nw.isEmpty()) {
        // Before the first calculation the rows name the checks switched on,
        // one after the other; the rows they leave are empty (a row that kept
        // its name would name a check twice or one switched off).
        for (int r = 1; r < NELU52_CHECK_COUNT; ++r) erg_name[r]->setText(QString());
        int k = 0;
        for (int c = 0; c < NELU52_CHECK_COUNT; ++c)
            if (!check_switch[c] || check_switch[c]->isChecked())
                erg_name[k++]->setText(QString::fromUtf8(NELU52_CHECKS[c].name));
    }

    const int n = std::min(nw.size(), int(NELU52_CHECK_COUNT));
    for (int i = 0; i < n; ++i) {
        if (!nw[i].gefuehrt) {
            show_not_made(i);
            continue;
        }
        const double v = 100.0 * nw[i].ausnutzung;
        // The bar ignores values outside its range; keep it within 0..120 so a
        // negative utilisation (tension) does not leave the previous bar standing.
        const double bar = std::max(0.0, std::min(v, 120.0));
        erg_balken[i]->setValue(static_cast<int>(std::trunc(bar)));
        const bool met = nelu52_passes(nw[i].ausnutzung);
        erg_balken[i]->setStyleSheet(met ? style_balken_ok : style_balken_fehler);
        erg_name[i]->setFont(font());
        erg_prozent[i]->setFont(font());
        erg_urteil[i]->setFont(font());
        erg_name[i]->setText(nw[i].name);
        erg_prozent[i]->setText(erg_prozent_anzeige(nw[i].ausnutzung));
        Nelu52_Text_Colour(erg_prozent[i], QColor());
        erg_urteil[i]->setText(erg_urteil_text(nw[i].ausnutzung));
        erg_urteil[i]->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
        Nelu52_Text_Colour(erg_urteil[i], met ? QColor(0x00, 0x64, 0x00) : QColor(0xcc, 0x00, 0x00));
        erg_balken[i]->setMaximumHeight(line_height);
        show_not_computable(i);
    }
    const int last = std::min(nelu52_data.anzahl_nachweise, int(NELU52_CHECK_COUNT));
    for (int i = n; i < last; ++i) {
        erg_balken[i]->setValue(0);
        erg_name[i]->setFont(font());
        erg_prozent[i]->setFont(font());
        erg_urteil[i]->setFont(font());
        erg_name[i]->setText(QString());
        erg_prozent[i]->setText(QString());
        erg_urteil[i]->setText(QString());
        erg_balken[i]->setMaximumHeight(line_height);
    }
    erg_layout->setRowStretch(0, 2);

    if (code == 0) show_result_state(calculated);
    show_annex_note();
    // A longer text than the window was fitted for, or a reason with more or
    // fewer lines (one that came or went): the window fits anew.
    if (result_name_lines() != lines_before) reason_lines_changed = true;
    const bool wider = widen_results();
    if ((wider || reason_lines_changed) && fit_area.isValid()) fit_window(fit_area);
}

QVector<int> MainWindow::result_name_lines() const
{
    QVector<int> lines;
    for (const QLabel* name : erg_name) lines << (name ? name->text().count(QLatin1Char('\n')) : 0);
    return lines;
}

void MainWindow::show_not_made(int row)
{
    const int line_height = QFontMetrics(font()).height();
    erg_balken[row]->setValue(0);
    // Grey, never the colour of a pass.
    erg_balken[row]->setStyleSheet(
        QString(style_balken_ok).replace(QStringLiteral("#006400"), QStringLiteral("#A0A0A0")));
    erg_balken[row]->setMaximumHeight(line_height);
    for (QLabel* l : {erg_name[row], erg_prozent[row], erg_urteil[row]}) l->setFont(font());
    erg_name[row]->setText(nelu52_data.nachweise[row].name);
    erg_prozent[row]->setText(QString());
    erg_urteil[row]->setText(QString::fromUtf8(NELU52_NOT_MADE));
    erg_urteil[row]->setStyleSheet(QStringLiteral("QLabel { font-weight: normal; }"));
    Nelu52_Text_Colour(erg_urteil[row], QColor(0x50, 0x50, 0x50));
}

void MainWindow::show_annex_note()
{
    QLabel* note = centralwidget->findChild<QLabel*>(QStringLiteral("erg_anhang"));
    if (!note) return;
    const QString text = Nelu52_Annex_Note();
    note->setFont(font());
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

void MainWindow::h_check_click()
{
    const double hD = ed_Balken_hD->number();
    const double gamma = ed_gamma->number();
    const double hG = ed_Balken_hG->number();
    const int most = int(std::min(max_step_depth(hG, hD, gamma), Nelu52_Field_Range(NELU52_F_TV1).maximum));
    ed_Balken_tv1->setFormRange(ed_Balken_tv1->formMinimum(), most);
    ed_Balken_tv2->setFormRange(ed_Balken_tv2->formMinimum(), most);

    max_tv_click();
    mark_step_depths(most);

    actionCalculation->setEnabled(true);
    actionDruckvorschau->setEnabled(true);
    actionDrucken->setEnabled(true);

    plot_ansicht_gs();
    fit_view();

    if (action_cal_auto->isChecked())
        display_nachweise(1);
    else
        display_nachweise(0); // marks the last results out of date
}

void MainWindow::max_tv_click()
{
    // "Max" asks for the step depth at its limit: the one change of a step
    // depth that the window makes itself, by the rule the reader of an input
    // file applies to a stored switch.
    const bool ferse = rb_typ_ferse->isChecked();
    const bool doppelt = rb_typ_doppelt->isChecked();
    NELU52_DATA joint;
    joint.typ = ferse ? JOINT_FERSENVERSATZ : doppelt ? JOINT_DOPPELTER_VERSATZ : JOINT_STIRNVERSATZ;
    joint.gamma = ed_gamma->number();
    joint.balken_hG = ed_Balken_hG->number();
    joint.balken_hD = ed_Balken_hD->number();
    joint.balken_tv1 = ed_Balken_tv1->number();
    joint.balken_tv2 = ed_Balken_tv2->number();
    joint.max_tv1 = cb_max_tv1->isChecked() ? 1 : 0;
    joint.max_tv2 = cb_max_tv2->isChecked() ? 1 : 0;
    const Nelu52MaxSteps max = Nelu52_Max_Steps(joint);
    if (max.tv2) ed_Balken_tv2->setNumber(max.tv2_depth);
    if (max.tv1) ed_Balken_tv1->setNumber(max.tv1_depth);
    if (!ferse) ed_Balken_tv1->setEnabled(!cb_max_tv1->isChecked());
    if (doppelt || ferse) ed_Balken_tv2->setEnabled(!cb_max_tv2->isChecked());
}

static QString sub_caption(const char* base, const char* sub)
{
    return QStringLiteral("<html><head/><body><p>") + QLatin1String(base) +
           QStringLiteral("<span style=\" font-size:12pt; vertical-align:sub;\">") + QLatin1String(sub) +
           QStringLiteral("</span></p></body></html>");
}

void MainWindow::typ_click()
{
    const bool ferse = rb_typ_ferse->isChecked();
    const bool doppelt = rb_typ_doppelt->isChecked();
    ed_Balken_tv1->setEnabled(!ferse);
    cb_max_tv1->setEnabled(!ferse);
    lb_tv1->setEnabled(!ferse);
    ed_Balken_tv2->setEnabled(doppelt || ferse);
    cb_max_tv2->setEnabled(doppelt || ferse);
    lb_tv2->setEnabled(doppelt || ferse);

    lb_tv1->setText((doppelt || ferse) ? sub_caption("t", " v1") : sub_caption("t", " v"));
    lb_tv2->setText(ferse ? sub_caption("t", " v") : sub_caption("t", " v2"));
    // Messages name the step depths as these labels do.
    const int shown_typ = ferse ? JOINT_FERSENVERSATZ : doppelt ? JOINT_DOPPELTER_VERSATZ : JOINT_STIRNVERSATZ;
    ed_Balken_tv1->setLabel(Nelu52_Field_Label(NELU52_F_TV1, shown_typ));
    ed_Balken_tv2->setLabel(Nelu52_Field_Label(NELU52_F_TV2, shown_typ));

    show_type_pictures();
    h_check_click();

    QTimer::singleShot(0, this, &MainWindow::shrink);
}

void MainWindow::show_type_pictures()
{
    QRadioButton* typ[JOINT_TYPE_COUNT] = {rb_typ_stirn, rb_typ_brust, rb_typ_ferse, rb_typ_doppelt};
    int chosen = -1;
    for (int i = 0; i < JOINT_TYPE_COUNT && chosen < 0; ++i)
        if (typ[i]->isChecked()) chosen = i;
    // Before any type is chosen the form shows the Brustversatz's picture and
    // the Fersenversatz's icon on the button. No user sees that fall-back: a
    // position whose type the reader cannot take keeps the front notch (and
    // is told so), the form is filled before the window shows, and the
    // exclusive type buttons never lose their choice again. Only
    // the pictures shown are read (each is a large one); the four of each
    // kind have the same size, so the window's fit does not depend on which.
    const int picture = chosen >= 0 ? chosen : JOINT_BRUSTVERSATZ;
    const int icon = chosen >= 0 ? chosen : JOINT_FERSENVERSATZ;
    const char* pics[JOINT_TYPE_COUNT] = {":/skizzen/images/versatz_stirn.png", ":/skizzen/images/versatz_brust.png",
                                          ":/skizzen/images/versatz_ferse.png", ":/skizzen/images/versatz_doppelt.png"};
    lb_skizze->setPixmap(QPixmap(QString::fromLatin1(pics[picture])));
    if (icon_typ[icon].isNull()) {
        const char* typ_icons[JOINT_TYPE_COUNT] = {
            ":/skizzen/images/versatz_stirn_sgr.png", ":/skizzen/images/versatz_brust_sgr.png",
            ":/skizzen/images/versatz_ferse_sgr.png", ":/skizzen/images/versatz_doppelt_sgr.png"};
        icon_typ[icon].addFile(QString::fromLatin1(typ_icons[icon]), QSize(), QIcon::Normal, QIcon::Off);
    }
    pb_last_new->setIcon(icon_typ[icon]);
}

void MainWindow::fit_view()
{
    QRectF r = scene_plot->itemsBoundingRect();
    r.setWidth(r.width() * 1.1);
    r.setHeight(r.height() * 1.1);
    gv_plot->centerOn(r.width() / 2, r.height() / 2);
    gv_plot->fitInView(r, Qt::KeepAspectRatio);
}

void MainWindow::plot_ansicht_fit(bool) { fit_view(); }

void MainWindow::shrink()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    fit_view();
    fit_window(Nelu52_Available_Area(this));
}

void MainWindow::plot_ansicht_gs()
{
    const double hG = ed_Balken_hG->number();
    const double hD = ed_Balken_hD->number();
    const double t1 = ed_Balken_tv1->number();
    const double t2 = ed_Balken_tv2->number();
    const double gamma = ed_gamma->number();
    int typ = -1;
    if (rb_typ_stirn->isChecked())
        typ = JOINT_STIRNVERSATZ;
    else if (rb_typ_brust->isChecked())
        typ = JOINT_BRUSTVERSATZ;
    else if (rb_typ_ferse->isChecked())
        typ = JOINT_FERSENVERSATZ;
    else if (rb_typ_doppelt->isChecked())
        typ = JOINT_DOPPELTER_VERSATZ;
    // Without a joint type the scene stays empty: there is no outline to draw.
    const ScreenSketch g = sketch_geometry(typ, hG, hD, t1, t2, gamma);

    if (scene_plot) {
        scene_plot->clear();
        delete scene_plot;
    }
    scene_plot = new QGraphicsScene(this);
    gv_plot->setScene(scene_plot);
    gv_plot->clearMask();
    gv_plot->viewport()->update();
    gv_plot->update();

    QBrush wood(Qt::white, QPixmap(QStringLiteral(":/button/images/wood.png")));
    wood.setStyle(Qt::TexturePattern);
    sketch_draw(scene_plot, g, wood);
}
