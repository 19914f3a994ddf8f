// Fonts and colours of the main window: the application and load-table fonts and the five
// colours, their defaults and the dialogs that change them, applied as style sheets.
#include "app/gui/fontscolours.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "app/gui/exitdialog.h"
#include "app/gui/hierarchicalheaderview.h"
#include "app/gui/mainwindow.h"
#include "app/gui/optionsdialog.h"
#include "app/gui/textcolours.h"
#include "app/gui/zorvspinbox.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "platform/kovscript.h"

QFont Ui_Font_Dialog(const QFont& initial)
{
    const int mode = Kov_Ui_Mode();
    if (mode == KOV_UI_INTERACTIVE) {
        bool ok = false;
        return QFontDialog::getFont(&ok, initial, nullptr, QString());
    }
    if (mode == KOV_UI_SCRIPTED) {
        Kov_Script_Log("QFontDialog");
        char text[256];
        if (Kov_Script_Pop("qfontdialog", nullptr, text, sizeof text) && text[0]) {
            QFont f;
            if (f.fromString(QString::fromUtf8(text))) return f;
        }
    }
    return initial;
}

namespace {

// A font's size in points; a size in pixels (a font description may give one)
// counts at the screen's 96 pixels per inch.
double points_of(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0; }

} // namespace

QFont Nelu52_Offered_Font(const QFont& chosen, const QFont& before)
{
    if (chosen == before) return chosen;
    const double points = points_of(chosen);
    if (points <= NELU52_FONT_MAX_POINTS) return chosen;
    QFont f = chosen;
    f.setPointSize(NELU52_FONT_MAX_POINTS);
    Nelu52_Warning(QString::fromUtf8("Schriftgröße"),
                   QString::fromUtf8("Die Schrift mit %1 pt ist für das Fenster zu groß: Damit es mit allen "
                                     "Ergebnissen auf einen Bildschirm von 1366 × 768 Bildpunkten passt, wird "
                                     "sie mit %2 pt verwendet.")
                       .arg(Nelu52_Shown_Stored(points))
                       .arg(int(NELU52_FONT_MAX_POINTS)));
    return f;
}

QColor Ui_Color_Dialog(const QColor& initial, QWidget* parent)
{
    const int mode = Kov_Ui_Mode();
    if (mode == KOV_UI_INTERACTIVE) return QColorDialog::getColor(initial, parent, QString());
    if (mode == KOV_UI_SCRIPTED) {
        Kov_Script_Log("QColorDialog %s", Nelu52_Color_Name(initial).toUtf8().constData());
        char text[64];
        if (Kov_Script_Pop("qcolordialog", nullptr, text, sizeof text) && text[0])
            return QColor(QString::fromUtf8(text));
    }
    return QColor();
}

QString Nelu52_Color_Name(const QColor& c) { return c.name(QColor::HexRgb); }

QColor Nelu52_Default_Background() { return QColor(225, 225, 225); }
QColor Nelu52_Default_Ergwin_Ok() { return QColor(188, 255, 207); }
QColor Nelu52_Default_Ergwin_Fehler() { return QColor(255, 153, 153); }
QColor Nelu52_Default_Tabheader() { return QColor(255, 255, 255); }
QColor Nelu52_Default_Buttonleiste() { return QColor(208, 208, 208); }

namespace {

QString Dialog_Background(const QColor& c)
{
    return QStringLiteral("QDialog {background-color:") + Nelu52_Color_Name(c) + QStringLiteral("; }");
}

// The button that restores the standard fonts keeps its own font (the Arial
// of its form), so that a user who chose an unreadable one (2 points, a
// symbol font) still finds the button that undoes it. It takes the chosen
// size within the readable ones and stands among the dialog's other buttons.
void Give_Restore_Button_Font(QWidget* button, const QFont& chosen)
{
    QFont own = button->font();
    own.setPointSizeF(
        std::min(std::max(points_of(chosen), double(NELU52_FONT_MIN_POINTS)), double(NELU52_FONT_MAX_POINTS)));
    button->setFont(own);
}

// The font of every widget but the table views, which keep the table font.
void Give_Font(QWidget* x, const QFont& font)
{
    if (qobject_cast<QTableView*>(x)) return;
    if (x->objectName() == QLatin1String("pb_font_default"))
        Give_Restore_Button_Font(x, font);
    else
        x->setFont(font);
    x->update();
}

// The sheets of one colour each; the window's colour reaches the dialogs made by then.
void Sheet_Background(MainWindow* w, const QColor& colour)
{
    const QString name = Nelu52_Color_Name(colour);
    Nelu52_Set_Sheet(w, QStringLiteral("QMainWindow {background-color:") + name + QStringLiteral("; }"));
    Nelu52_Set_Sheet(w->tabWidget, QStringLiteral("QTabWidget {background-color:") + name + QStringLiteral("; }"));
    const QString dialog = Dialog_Background(colour);
    if (w->options_dialog) Nelu52_Set_Sheet(w->options_dialog, dialog);
    if (w->exit_dialog) Nelu52_Set_Sheet(w->exit_dialog, dialog);
}

void Sheet_Buttonleiste(MainWindow* w, const QColor& colour)
{
    Nelu52_Set_Sheet(w->toolBar,
                     QStringLiteral("QToolBar {background-color:") + Nelu52_Color_Name(colour) + QStringLiteral("; }"));
}

void Sheet_Tabheader(MainWindow* w, const QColor& colour)
{
    const QString name = Nelu52_Color_Name(colour);
    Nelu52_Set_Sheet(w->tv_lasten, QStringLiteral("QHeaderView::section {background-color:") + name +
                                       QStringLiteral(";}QTableCornerButton::section {background-color:") + name +
                                       QStringLiteral(";}"));
    // The headers' texts read on that colour on any desktop (each header's own rule adds the
    // colour to the table's).
    for (QHeaderView* h : {w->tv_lasten->horizontalHeader(), w->tv_lasten->verticalHeader()}) {
        const QColor text = Nelu52_Plain_Text(QApplication::palette(h).color(QPalette::ButtonText), colour);
        Nelu52_Set_Sheet(h, QStringLiteral("QHeaderView::section {color:") + Nelu52_Color_Name(text) +
                                QStringLiteral(";}"));
    }
}

} // namespace

void Nelu52_Set_Sheet(QWidget* w, const QString& sheet)
{
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

void Nelu52_Style_Form(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    Sheet_Background(w, Nelu52_Default_Background());
    Sheet_Buttonleiste(w, Nelu52_Default_Buttonleiste());
    Sheet_Tabheader(w, Nelu52_Default_Tabheader());
}

void Nelu52_Style_Background(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    Sheet_Background(w, w->color_background);
    // The form's texts stand on the window's colour.
    Nelu52_Text_Ground(w->tabWidget, w->color_background);
}

void Nelu52_Dress_Dialog(QMainWindow* mw, QWidget* dialog, bool background)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w || !dialog) return;
    if (w->all_widgets_font_set) {
        Give_Font(dialog, w->all_widgets_font);
        for (QWidget* x : dialog->findChildren<QWidget*>()) Give_Font(x, w->all_widgets_font);
    }
    if (background && w->color_background.isValid()) dialog->setStyleSheet(Dialog_Background(w->color_background));
    for (QAbstractSpinBox* f : dialog->findChildren<QAbstractSpinBox*>()) Nelu52_Wheel_Only_With_Focus(f);
    for (QComboBox* c : dialog->findChildren<QComboBox*>()) Nelu52_Wheel_Only_With_Focus(c);
}

void Nelu52_Style_Buttonleiste(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (w) Sheet_Buttonleiste(w, w->color_buttonleiste);
}

void Nelu52_Style_Tabheader(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (w) Sheet_Tabheader(w, w->color_tabheader);
}

void Nelu52_Style_Ergwin(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    w->paint_result_frame();
}

void Nelu52_Update_All_Widgets(const QFont& font)
{
    // Children before their parents: a widget that measures itself by its
    // children (a spin box by its line edit, a group box by its contents)
    // then takes its new size from their new fonts, never from the old ones.
    QWidgetList all = QApplication::allWidgets();
    const auto depth = [](const QWidget* x) {
        int d = 0;
        while ((x = x->parentWidget())) ++d;
        return d;
    };
    std::stable_sort(all.begin(), all.end(), [&](QWidget* a, QWidget* b) { return depth(a) > depth(b); });
    for (QWidget* x : all) {
        Give_Font(x, font);
        if (MainWindow* w = qobject_cast<MainWindow*>(x)) {
            w->all_widgets_font = font;
            w->all_widgets_font_set = true;
        }
    }
    // The options dialog, whose buttons change the fonts while it is open,
    // takes the size of its new texts, a smaller one as well.
    for (QWidget* x : all)
        if (OptionsDialog* d = qobject_cast<OptionsDialog*>(x)) d->fit_to_font();
}

void Nelu52_Set_Application_Font(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    Nelu52_Update_All_Widgets(Nelu52_Offered_Font(Ui_Font_Dialog(w->font()), w->font()));
    // A larger font grows the window, a smaller one brings it back.
    w->shrink();
}

void Nelu52_Set_Application_Default_Font(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    const QFont f(QStringLiteral("Arial"), 10);
    w->tv_lasten->horizontalHeader()->setFont(f);
    w->tv_lasten->verticalHeader()->setFont(f);
    w->tv_lasten->setFont(f);
    Nelu52_Update_All_Widgets(f);
    w->shrink();
}

void Nelu52_Set_Tabellen_Font(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    const QFont f = Nelu52_Offered_Font(Ui_Font_Dialog(w->tv_lasten->font()), w->tv_lasten->font());
    if (w->header_view) w->header_view->setFont(f);
    w->tv_lasten->horizontalHeader()->setFont(f);
    w->tv_lasten->verticalHeader()->setFont(f);
    w->tv_lasten->setFont(f);
    w->fit_load_table();
}

void Nelu52_Set_Application_Default_Color(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    w->color_background = Nelu52_Default_Background();
    Nelu52_Style_Background(w);
    w->color_ergwin_ok = Nelu52_Default_Ergwin_Ok();
    w->color_ergwin_fehler = Nelu52_Default_Ergwin_Fehler();
    Nelu52_Style_Ergwin(w);
    w->color_buttonleiste = Nelu52_Default_Buttonleiste();
    Nelu52_Style_Buttonleiste(w);
    w->color_tabheader = Nelu52_Default_Tabheader();
    Nelu52_Style_Tabheader(w);
}

namespace {

// A cancelled dialog answers with an invalid colour: the old one stays.
bool choose(MainWindow* w, QColor* colour)
{
    const QColor c = Ui_Color_Dialog(*colour, w);
    if (!c.isValid()) return false;
    *colour = c;
    return true;
}

} // namespace

void Nelu52_Set_Color_Background(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    if (choose(w, &w->color_background)) Nelu52_Style_Background(w);
}

void Nelu52_Set_Color_Buttonleiste(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    if (choose(w, &w->color_buttonleiste)) Nelu52_Style_Buttonleiste(w);
}

void Nelu52_Set_Color_Tabheader(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    if (choose(w, &w->color_tabheader)) Nelu52_Style_Tabheader(w);
}

void Nelu52_Set_Color_Ergwin_Ok(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    if (choose(w, &w->color_ergwin_ok)) w->display_nachweise(0);
}

void Nelu52_Set_Color_Ergwin_Fehler(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    if (choose(w, &w->color_ergwin_fehler)) w->display_nachweise(0);
}
