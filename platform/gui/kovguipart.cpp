// The Qt GUI part of the stand-ins installs its message windows, viewer,
// renderer and printer into the core when a program calls it, and keeps one
// message of Qt's X11 part that means nothing off standard error.
#include "platform/gui/kovguipart.h"
#include "platform/gui/kovhelpwindow.h"
#include "platform/gui/olirender.h"
#include "platform/gui/oliviewer.h"
#include "platform/kovcp.h"
#include "platform/kovgui.h"
#include "platform/kovnumtext.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace {

QString to_qt(const std::string& cp850_text) { return QString::fromStdString(Kov_Cp_To_Utf8(KOV_CP850, cp850_text)); }

QMessageBox::Icon icon_of(int symbol)
{
    switch (symbol) {
        case 1: return QMessageBox::Information;
        case 2: return QMessageBox::Warning;
        case 3: return QMessageBox::Critical;
        case 4: return QMessageBox::Question;
        default: return QMessageBox::NoIcon;
    }
}

void setup_box(QMessageBox& box, const std::string& title, const std::vector<std::string>& lines, int symbol)
{
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += QLatin1Char('\n');
        text += to_qt(lines[i]);
    }
    box.setWindowTitle(title.empty() ? QStringLiteral("KOV") : to_qt(title));
    box.setText(text);
    box.setIcon(icon_of(symbol));
}

int message_box(const std::string& title, const std::vector<std::string>& lines, int symbol, int question,
                int default_yes)
{
    QMessageBox box;
    setup_box(box, title, lines, symbol);
    if (!question) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? 1 : 0;
    }
    if (box.icon() == QMessageBox::NoIcon) box.setIcon(QMessageBox::Question);
    const bool with_cancel = question == 2;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No |
                           (with_cancel ? QMessageBox::Cancel : QMessageBox::NoButton));
    // Qt names its standard buttons in English unless a translation is loaded.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    if (with_cancel) box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // Otherwise Return keeps: where "Nein" gives something up, it is not
    // the default either.
    box.setDefaultButton(default_yes ? QMessageBox::Yes : with_cancel ? QMessageBox::Cancel : QMessageBox::No);
    // Escape and the close box take the escape button. Where "Nein" gives up
    // something (unsaved changes), they must not say "Nein".
    box.setEscapeButton(with_cancel ? QMessageBox::Cancel : QMessageBox::No);
    const int answer = box.exec();
    if (answer == QMessageBox::Yes) return 1;
    return answer == QMessageBox::No || !with_cancel ? 0 : -1;
}

int open_viewer(const std::string& path) { return Oli_Open_Viewer(path) ? 1 : 0; }

// The table window: the pages of the list as the viewer lays them out.
int table_window(const std::string& title, const std::string& list_bytes)
{
    if (!Oli_Ensure_Gui()) return 0;
    OliDocument doc;
    Oli_Parse_List(list_bytes, &doc);
    const OliPages pages = Oli_Layout_List(doc);
    QDialog dlg;
    dlg.setWindowTitle(to_qt(title));
    dlg.setModal(true);
    QVBoxLayout* lay = new QVBoxLayout(&dlg);
    QScrollArea* scroll = new QScrollArea(&dlg);
    QWidget* inner = new QWidget;
    QVBoxLayout* pages_lay = new QVBoxLayout(inner);
    for (size_t k = 0; k < pages.pages.size(); ++k) {
        QLabel* page = new QLabel;
        page->setPixmap(QPixmap::fromImage(Oli_Page_Image(pages, int(k), 96)));
        pages_lay->addWidget(page);
    }
    scroll->setWidget(inner);
    lay->addWidget(scroll);
    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    lay->addWidget(buttons);
    dlg.resize(900, 700);
    dlg.exec();
    return 1;
}

int open_help(const std::string& document, const char* topic) { return Kov_Open_Help_Window(document, topic) ? 1 : 0; }

const KovGuiHooks kHooks = {message_box, open_viewer, Oli_Render_File_To_Pdf, Oli_Print_File, table_window, open_help};

// Qt's X11 part reports an X request on a window the server has already
// destroyed (a closed message box or tooltip, a tool's window that ended) as
// "qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow) ...": nothing is
// wrong then, and the user of a normal run would read it as a fault. Exactly
// that message of that category is dropped; every other goes on as before.
QtMessageHandler g_previous_handler = nullptr;

bool is_bad_window_noise(QtMsgType type, const char* category, const QString& text)
{
    return type == QtWarningMsg && category && std::strcmp(category, "qt.qpa.xcb") == 0 &&
           text.contains(QLatin1String("XCB error: 3 (BadWindow)"));
}

void filter_messages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (is_bad_window_noise(type, context.category, text)) return;
    if (g_previous_handler) {
        g_previous_handler(type, context, text);
        return;
    }
    Kov_Fprintf(stderr, "%s\n", Kov_Utf8_To_Console(qFormatLogMessage(type, context, text).toStdString()).c_str());
}

} // namespace

void Kov_Install_Gui_Part(void)
{
    Kov_Set_Gui_Hooks(&kHooks);
    // Put in front of the handler once: a second filter would take the first
    // as the handler it passes messages on to.
    static const bool filtering = [] {
        g_previous_handler = qInstallMessageHandler(filter_messages);
        return true;
    }();
    (void)filtering;
}
