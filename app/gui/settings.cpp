// Loads and saves the main window's settings: the position's window settings and the user's
// fonts-and-colours file, taking defaults for keys that hold no usable value.
#include "app/gui/settings.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QPair>
#include <QScreen>
#include <QTableView>

#include "app/gui/fontscolours.h"
#include "app/gui/mainwindow.h"
#include "app/gui/settingsfile.h"
#include "app/nelu52start.h"

namespace {

using Values = QMap<QString, QString>;

// A colour key: its value when it is a usable colour, else the default.
QColor colour(const Values& s, const char* key, const QColor& fallback)
{
    QColor c;
    return Settings_Value_Colour(s.value(QLatin1String(key)), &c) ? c : fallback;
}

// A font key: its value when it holds a font, else the given font.
QFont font_of(const Values& s, const char* key, const QFont& fallback)
{
    QFont f;
    return Settings_Value_Font(s.value(QLatin1String(key)), &f) ? f : fallback;
}

QByteArray bytes_of(const Values& s, const char* key)
{
    QByteArray b;
    return Settings_Value_Bytes(s.value(QLatin1String(key)), &b) ? b : QByteArray();
}

// Writes a settings file; one that cannot be written is told with what it
// holds, the file and the reason (the old one stays as it was): in a message
// of its own, or, with held, in *held for the caller to tell.
void write_or_tell(const char* name, const char* what, const QList<QPair<QString, QString>>& values, QString* held)
{
    if (held) held->clear();
    QString failure;
    if (Settings_File_Write(name, values, &failure)) return;
    const QString text =
        QString::fromUtf8("%1 können nicht gespeichert werden.\n").arg(QString::fromUtf8(what)) + failure;
    if (held)
        *held = text;
    else
        Nelu52_Tell_Settings_Failure(text);
}

// The application font to the window and every widget but the load table,
// the table font to the table, as a fonts file gives them.
void give_fonts(MainWindow* w, const QFont& font, const QFont& table)
{
    w->setFont(font);
    w->tv_lasten->setFont(table);
    Nelu52_Update_All_Widgets(font);
}

} // namespace

void Nelu52_Load_Settings(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    bool restored = false;
    QByteArray state;
    if (nelu52_ini_name[0]) {
        QString refused;
        const Values s = Settings_File_Read(nelu52_ini_name, &refused);
        if (!refused.isEmpty()) Nelu52_Warning(QString::fromUtf8(NELU52_FILE_REFUSED_TITLE), refused);
        restored = w->restoreGeometry(bytes_of(s, "mainwindowGeometry"));
        state = bytes_of(s, "mainwindowState");
    }
    if (!restored) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect g = screen->geometry();
            const int x = (g.width() - 1) / 2 - (w->width() - 1) / 2;
            const int y = (g.height() - 1) / 2 - (w->height() - 1) / 2;
            w->move(x, y);
        }
    }
    w->restoreState(state, 0);
}

void Nelu52_Save_Settings(QMainWindow* mw, QString* failure)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    if (!nelu52_ini_name[0]) return;
    write_or_tell(nelu52_ini_name, "Die Fenstereinstellungen der Position",
                  {{QStringLiteral("mainwindowGeometry"), Settings_Bytes_Value(w->saveGeometry())},
                   {QStringLiteral("mainwindowState"), Settings_Bytes_Value(w->saveState(0))},
                   {QStringLiteral("Font"), Settings_Font_Value(w->font())}},
                  failure);
}

void Nelu52_Load_Fonts_Colors(QMainWindow* mw)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w) return;
    // Without fonts of the user's the window shows its form's font (Arial 10)
    // in every widget and in the load table: what "Daten sichern" writes of
    // it, so that the next start looks the same. (Widgets under a style sheet
    // would otherwise show the toolkit's font instead of the window's.)
    // Without a name (no start-up) there is no file: the default colours.
    if (!nelu52_fonts_name[0]) {
        give_fonts(w, w->font(), w->font());
        Nelu52_Set_Application_Default_Color(w);
        return;
    }
    QString refused;
    const Values s = Settings_File_Read(nelu52_fonts_name, &refused);
    if (!refused.isEmpty()) Nelu52_Warning(QString::fromUtf8(NELU52_FILE_REFUSED_TITLE), refused);
    if (!s.contains(QStringLiteral("Font"))) {
        give_fonts(w, w->font(), w->font());
        Nelu52_Set_Application_Default_Color(w);
        return;
    }

    give_fonts(w, font_of(s, "Font", QFont()), font_of(s, "FontTable", QFont()));

    w->color_background = colour(s, "MainWindowBackground", Nelu52_Default_Background());
    Nelu52_Style_Background(w);
    w->color_ergwin_fehler = colour(s, "ErgWindowBackground_fehler", Nelu52_Default_Ergwin_Fehler());
    w->color_ergwin_ok = colour(s, "ErgWindowBackground_ok", Nelu52_Default_Ergwin_Ok());
    Nelu52_Style_Ergwin(w);
    w->color_buttonleiste = colour(s, "ToolBarBackground", Nelu52_Default_Buttonleiste());
    Nelu52_Style_Buttonleiste(w);
    w->color_tabheader = colour(s, "TableHeaderBackground", Nelu52_Default_Tabheader());
    Nelu52_Style_Tabheader(w);
}

void Nelu52_Save_Fonts_Colors(QMainWindow* mw, QString* failure)
{
    MainWindow* w = qobject_cast<MainWindow*>(mw);
    if (!w || !nelu52_fonts_name[0]) return;
    write_or_tell(nelu52_fonts_name, "Die Schriften und Farben",
                  {{QStringLiteral("Font"), Settings_Font_Value(w->font())},
                   {QStringLiteral("FontTable"), Settings_Font_Value(w->tv_lasten->font())},
                   {QStringLiteral("MainWindowBackground"), Settings_Colour_Value(w->color_background)},
                   {QStringLiteral("ErgWindowBackground_ok"), Settings_Colour_Value(w->color_ergwin_ok)},
                   {QStringLiteral("ErgWindowBackground_fehler"), Settings_Colour_Value(w->color_ergwin_fehler)},
                   {QStringLiteral("ToolBarBackground"), Settings_Colour_Value(w->color_buttonleiste)},
                   {QStringLiteral("TableHeaderBackground"), Settings_Colour_Value(w->color_tabheader)}},
                  failure);
}

void Nelu52_Tell_Settings_Failure(const QString& failure)
{
    if (!failure.isEmpty()) Nelu52_Warning(QStringLiteral("Einstellungen"), failure);
}
