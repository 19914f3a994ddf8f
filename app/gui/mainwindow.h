#pragma once
// The one window of the step-joint program: the form with the joint, the
// materials and dimensions, the load table, the result rows and the sketch.
#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QMainWindow>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "ui_mainwindow.h"

class QCloseEvent;
class QMoveEvent;
class QGraphicsScene;
class QGridLayout;
class QLabel;
class QProgressBar;
class QTimer;
class QScrollArea;
class QStandardItem;
class QStandardItemModel;
class HierarchicalHeaderView;
class ProxyModelWithHeaderModels;
class SpinBoxDelegate;
class tv_ComboBoxDelegate;
class tv_ButtonDelegate;
class OptionsDialog;
class ExitDialog;
class QDialog;

// A label that asks for no more width than widest takes: a longer text is
// cut with "…" and shown whole in its tooltip, before the tooltip it carries.
QLabel* Nelu52_Cut_Label(QWidget* parent, const QString& widest);

class MainWindow : public QMainWindow, public Ui::MainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

public slots:
    void set_application_font();
    void set_application_default_font();
    void set_tabellen_font();
    void set_application_default_color();
    void loadSettings_fonts_colors();
    void saveSettings_fonts_colors();
    void set_application_color_background();
    void set_application_color_buttonleiste();
    void set_application_color_tabheader();
    void set_application_color_ergwin_ok();
    void set_application_color_ergwin_fehler();
    void set_tabelle_nachkomma();

public:
    Q_INVOKABLE void loadSettings();
    Q_INVOKABLE void saveSettings();
    Q_INVOKABLE void updateAllWidgets(QFont font);
    Q_INVOKABLE void show_helpview();
    Q_INVOKABLE void maske2data();
    Q_INVOKABLE void data2maske();
    Q_INVOKABLE void fill_cb_Holzguete_sw(int update);
    Q_INVOKABLE void fill_cb_Holzguete_st(int update);
    Q_INVOKABLE void newLast(QString name, double n_strebe, double n_schwelle, double m_schwelle, double v_schwelle,
                             int dauer, double kmod);
    Q_INVOKABLE void newLast_click();
    Q_INVOKABLE void last_click(QModelIndex index);
    Q_INVOKABLE void update_last_kmod(QStandardItem* item);
    Q_INVOKABLE void typ_click();
    Q_INVOKABLE void plot_ansicht_gs();
    Q_INVOKABLE void h_check_click();
    Q_INVOKABLE void b_check_click();
    Q_INVOKABLE void max_tv_click();
    Q_INVOKABLE void na_select_click();
    Q_INVOKABLE int schnittgroessen_import();
    // The force import's first half: runs the force-selection tool for strut
    // and sill, takes over materials and cross-sections into the form as the
    // import's check boxes ask, and gives the forces of both cuts in the
    // joint's systems (Kraft_Import_Schnitte). 1 finished or nothing chosen,
    // 0 on a failure (with its line in the import's info text).
    int import_schnitte(int* cut_count, std::vector<double>* forces, int* row_count);
    // calc 0 shows, 1 calculates first (after the annex's check), 2 calculates
    // for an act that has checked the annex itself (F9, print: once per act).
    Q_INVOKABLE void display_nachweise(int calc);
    Q_INVOKABLE void display_nachweise() { display_nachweise(1); }
    Q_INVOKABLE void display_nachweise_checkauto(int);
    Q_INVOKABLE void display_nachweise_checkauto() { display_nachweise_checkauto(1); }
    Q_INVOKABLE void plot_ansicht_fit(bool);
    Q_INVOKABLE void shrink();
    Q_INVOKABLE void set_style_checkbox();

    // "Daten sichern": settings, fonts and colours, form into the data object,
    // input file. A failed write is told to the user; returns 0 when written,
    // non-zero (nothing written) also while a field keeps a refused text.
    int save_data();
    // Gives the window the size its form asks for, at most the given screen
    // area (the form scrolls inside a smaller window), and moves it into it.
    Q_INVOKABLE void fit_window(const QRect& available);
    // Writes the input file from the data object and tells the user when it
    // could not be written (the old file then stays as it was). Returns what
    // the write returned (0 written).
    int save_input();
    // Whether the data object (the form copied into it) or the chosen annex
    // differ from what the position's files hold, as read at the start or
    // last saved: "Ende" asks only then.
    bool unsaved_changes() const;
    // Paints the result frame in the colour of the result state alone: the
    // OK or error colour for current results, neutral for none.
    void paint_result_frame();
    // The load table's columns as wide as their headers and cells at the
    // current fonts and decimals ask, at once.
    void fit_load_table();
    // Where the form is wider than its view, the load table's name column
    // gives way, so that the forces, the class and k_mod stand in view; it
    // stretches over the rest of the table otherwise.
    void fit_name_column();

    // The dialogs are made when they are first opened (none is on the first
    // screen), then live as long as the window; null until then.
    OptionsDialog* options_dialog;
    ExitDialog* exit_dialog;
    // The font Nelu52_Update_All_Widgets last gave every widget (when it
    // did): a dialog made later is given it as well.
    QFont all_widgets_font;
    bool all_widgets_font_set = false;
    QStandardItemModel* model_lasten;
    QStandardItemModel* model_header;
    QStringList dauer_texte;
    QColor color_background;
    QColor color_ergwin_ok;
    QColor color_ergwin_fehler;
    QColor color_tabheader;
    QColor color_buttonleiste;
    QGridLayout* erg_layout;
    // The result rows, one a check (its index of NELU52_CHECKS).
    QLabel* erg_name[NELU52_CHECK_COUNT];
    QLabel* erg_prozent[NELU52_CHECK_COUNT];
    // The verdict of each row in words ("erfüllt", "nicht erfüllt"), so that
    // it does not rest on the bar's colour alone.
    QLabel* erg_urteil[NELU52_CHECK_COUNT];
    QProgressBar* erg_balken[NELU52_CHECK_COUNT];
    QString style_balken_ok;
    QString style_balken_fehler;
    QGraphicsScene* scene_plot;
    HierarchicalHeaderView* header_view;
    QIcon icon_typ[JOINT_TYPE_COUNT];
    SpinBoxDelegate* delegate_kraft[4];
    SpinBoxDelegate* delegate_kmod;
    tv_ComboBoxDelegate* delegate_dauer;
    tv_ButtonDelegate* delegate_button;
    ProxyModelWithHeaderModels* proxy_lasten;
    // The form (the tab widget) scrolls in sa_form; the sketch, the checks and
    // the results stand beside it in sa_ergebnisse, sized to be seen whole.
    QScrollArea* sa_form = nullptr;
    QScrollArea* sa_ergebnisse = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Values of the input file outside a field's range (or not whole
    // millimetres) are shown and computed as stored, and the user is told.
    void keep_stored_values();
    void name_form_fields();
    // Ends an edit still open in a field or a cell of the load table as
    // leaving it would (before a calculation, a print, a save, leaving);
    // false when a typed text was refused and stays there for correction.
    bool finish_edits();
    // A field or an open cell holds a text that a commit would refuse.
    bool holds_refused_text() const;
    QList<const QWidget*> refused_holders() const;
    // Marks a used step depth above the limit of the dimensions (limit) and
    // names it in a message once; the step joint with it is not verified.
    void mark_step_depths(int limit);
    QStringList marked_fields;
    // Why nothing may be calculated now (values of a damaged file not yet
    // confirmed, input that no joint can have); empty when a calculation may run.
    QString blocked_reason() const;
    // true when a calculation may run; otherwise says why in a message.
    bool may_calculate();
    // Whether the active user annex still stands in its file as read: one
    // that another program changed is read again by its name, one it removed
    // keeps anything from being computed until the user chooses an annex;
    // either is told, and the results shown become out of date (*told set).
    // false for a removed one.
    // later: told after the current event (a field change's check).
    bool annex_stands(bool* told = nullptr, bool later = false);
    bool telling_annex = false;
    // The name of the annex in force that another program removed, once
    // found; the results' frame names it until another annex is chosen.
    QString annex_removed;
    QString annex_removed_text;
    // The annex's box (later: after the current event), the focus and its
    // field's selection kept.
    void tell_annex(const QString& title, const QString& text, bool later);
    // The result frame: green or red only for a calculation of the current
    // input that had something to check; otherwise neutral, saying why.
    enum class Results { NotCalculated, Current, Stale, NoCombination };
    Results results = Results::NotCalculated;
    QByteArray calculated_input;
    void show_result_state(bool calculated);
    // Results out of date: their percentages and bars grey, no verdict.
    void show_stale();
    // The step joint's row names the step depths deeper than the joint allows
    // (of its shown results, when shown), or its name alone.
    void show_step_depth_reason(bool shown);
    // A check that could not be worked out: its row says why below its name
    // and shows no percentage.
    void show_not_computable(int row);
    // Set when a row's reason took or gave back a line since the last fit.
    bool reason_lines_changed = false;
    // The number of line breaks of each row's name, its reason included.
    QVector<int> result_name_lines() const;
    // The note that the results use the EC recommended values instead of the
    // position's annex, shown while that is so.
    void show_annex_note();
    QLabel* result_status();
    // Tells the user what a damaged input file held that could not be taken
    // (read: what the read returned), before anything is calculated.
    void report_read_problems(int read);
    // Set while the form holds the values that stood in for what a damaged
    // input file could not give: nothing is calculated or printed until the
    // user confirms them (asked at the first calculation) or saves them.
    bool substitutes_unconfirmed = false;
    bool confirm_substitutes();
    // A stored bolt diameter that the choice does not offer joins it as an
    // entry of its own; the index of the diameter's entry.
    int bolt_entry(double diameter);
    // A check switched off: its row says so, with no bar and no percentage.
    void show_not_made(int row);
    // The check box that switches each check; null for a check without one.
    QCheckBox* check_switch[NELU52_CHECK_COUNT] = {};
    // The steps of the construction, in their order.
    void setup_form();
    void arrange_form();
    void setup_plot_and_title();
    void setup_results();
    void setup_dialogs_and_actions();
    void connect_inputs();
    // The tool bar's commands on keys, named in their tooltips; Delete in the load table; the
    // focus shown, and only on what takes input.
    void setup_keys();
    // The mnemonics of buttons on the page not shown, as the window's keys.
    void setup_hidden_mnemonics();
    // Delete on a row of the load table: asks, then deletes as the delete
    // cell does; the focus stays in the table.
    void delete_row_asked();
    // The combination just added takes the focus in its name's cell.
    void focus_new_row();
    // The focus, shown, on the form's first choice.
    void show_focus_at_start();
    // The sketch's side for a window whose form may be height pixels high:
    // what the checks and results leave, within the sketch's limits.
    void size_plot(int height);
    void relayout();
    // The results box at least as wide as its longest text (and never below
    // the width it was designed with); true when it had to grow.
    bool widen_results();
    // Each grade box as wide as the longest grade name of every kind of
    // timber, so that choosing another kind never widens form and window.
    void keep_grade_widths();
    // Where the form beside the results is wider than the screen (a large
    // font on a laptop), its two widest rows fold: each timber's k_h switch
    // stands under its grade box, the two cut sides one under the other.
    void fold_form(bool fold);
    // The window's size at which neither the form nor the results scroll, with
    // the form folded or not; the results column keeps its width from then on.
    QSize whole_window(bool fold);
    // After the fit's resize: a form that the placed sizes still make scroll
    // sideways by a few pixels widens the window, within room.
    void settle_scroll_bars(const QSize& room);
    // The results column as wide as its content, and its scroll bar beside
    // it while it scrolls.
    void keep_column_width();
    int column_width = 0;
    // The k_h switch and its caption, kept side by side when their row folds.
    QHBoxLayout* kh_pair_sw = nullptr;
    QHBoxLayout* kh_pair_st = nullptr;
    int results_min_width = 0;
    // The gap above the sketch as the form designs it; a low screen takes it.
    int top_gap = 0;
    // The screen area of the last fit, for a fit that texts set later ask for.
    QRect fit_area;
    // The size of the window's frame that the last fit made room for.
    QSize fit_frame;
    // Whether the window is shown and its frame is still to come from the
    // window manager.
    bool frame_to_come() const;
    // Looks for the frame to come for a while; fits the window to it when it
    // has come, and fits anew when a later frame makes the window leave its
    // screen area.
    void watch_for_frame();
    void follow_frame();
    QTimer* frame_watch = nullptr;
    int frame_polls = 0;
    // The frame has come, and the watch keeps the window inside its area a
    // while longer.
    bool frame_settling = false;
    // While the strut takes the sill's timber, its panel shows the sill's kind,
    // grade and k_h switch (greyed), so the screen says what is computed; the
    // strut's own timber stays in the data object as stored, and the panel
    // shows it again when the strut has its own timber again.
    void show_sill_timber_in_strut();
    // The strut's panel shows the sill's timber instead of the strut's own.
    bool strut_shows_sill = false;
    // Set while the form writes k_mod cells itself; those writes are no input.
    bool writing_kmod = false;
    void setup_load_table();
    void fit_view();
    // The chosen joint type's picture beside the form and icon on the button
    // "neue Schnittgrößenkombination".
    void show_type_pictures();
    // The requests that lead out of the window: print, the options, leaving
    // with its question.
    void print_request(bool to_printer);
    void ende_request();
    // Whether the last "Ende" saved the window settings (a position with its
    // input file): "Ende mit Speichern" then does not write them again.
    bool settings_saved_at_ende = false;
    void show_options_dialog();
    // The dialogs, made at their first use.
    OptionsDialog* options();
    ExitDialog* exit_question();
    QDialog* annex_choice();
    QDialog* annex_dialog = nullptr;
    // The input and the annex name as last read or saved.
    QByteArray saved_content;
    QByteArray saved_annex;
    void mark_saved();
};
