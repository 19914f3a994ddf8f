// The main window's message boxes that never block a batch or scripted run, and the
// window library's installation: the parts below it, and a message box as the way
// the engine asks its questions.
#include "app/gui/uimessage.h"

#include <QAbstractButton>
#include <QTextBoundaryFinder>
#include <cstdio>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52ask.h"
#include "hostenv/screen/kovtools.h"
#include "nad/pages/nadsheets.h"
#include "platform/gui/kovguipart.h"
#include "platform/gui/kovlockwait.h"
#include "platform/kovscript.h"
#include "screen/gui/kovscreenwindow.h"

namespace {

// The text as a box shows it. A box wraps its text only where a line may
// break; a run without such a place (300 typed digits, a long word) would run
// past its edge: it gets one (a zero-width space) after every RUN characters.
QString breakable(const QString& text)
{
    enum { RUN = 32 };
    QString out;
    out.reserve(text.size());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int start = 0;
    while (start < text.size()) {
        int end = breaks.toNextBoundary();
        if (end < 0) end = text.size();
        for (int i = start, run = 0; i < end; ++i, ++run) {
            // Never between the two halves of a character beyond 16 bits.
            if (run >= RUN && !text[i].isLowSurrogate()) {
                out += QChar(0x200B); // a zero-width space: a place to break
                run = 0;
            }
            out += text[i];
        }
        start = end;
    }
    return out;
}

bool g_shown_in_tests = false;

// The engine's questions in an interactive run.
int ask_in_a_box(int icon, const QString& title, const QString& text, int buttons, int escape)
{
    return Ui_New_Message_Box(static_cast<QMessageBox::Icon>(icon), title, text,
                              static_cast<QMessageBox::StandardButtons>(buttons),
                              static_cast<QMessageBox::StandardButton>(escape))
        ->exec();
}

static_assert(int(NELU52_ICON_INFO) == int(QMessageBox::Information) &&
                  int(NELU52_ICON_WARNING) == int(QMessageBox::Warning) &&
                  int(NELU52_ICON_CRITICAL) == int(QMessageBox::Critical) &&
                  int(NELU52_ICON_QUESTION) == int(QMessageBox::Question),
              "the engine's icons are the message box's");
static_assert(int(NELU52_OK) == int(QMessageBox::Ok) && int(NELU52_YES) == int(QMessageBox::Yes) &&
                  int(NELU52_NO) == int(QMessageBox::No),
              "the engine's buttons are the message box's");

} // namespace

void Nelu52_Install_Window_Library()
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    Nad_Install_Pages();
    Kov_Tools_Install();
    Kov_Install_Lock_Wait();
    Nelu52_Set_Ask_Function(ask_in_a_box);
}

void Ui_Message_Box_Shown_In_Tests(bool on) { g_shown_in_tests = on; }

std::unique_ptr<QMessageBox> Ui_New_Message_Box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton escape,
                                                const QList<QPair<QMessageBox::StandardButton, QString>>& texts)
{
    auto box = std::make_unique<QMessageBox>(icon, title, breakable(text), buttons);
    for (const auto& t : texts)
        if (QAbstractButton* b = box->button(t.first)) b->setText(t.second);
    box->setEscapeButton(escape);
    // Return answers as Escape does, and as a run without a window answers:
    // with the answer that changes nothing. Qt would otherwise make the first
    // accepting button ("Ja") the default, and one Return would overwrite a
    // file or delete a row.
    if (box->button(escape)) box->setDefaultButton(escape);
    return box;
}

QMessageBox::StandardButton Ui_Message_Box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape,
                                           const QList<QPair<QMessageBox::StandardButton, QString>>& texts)
{
    if (g_shown_in_tests || Kov_Ui_Mode() == KOV_UI_INTERACTIVE)
        return static_cast<QMessageBox::StandardButton>(
            Ui_New_Message_Box(icon, title, text, buttons, escape, texts)->exec());
    return static_cast<QMessageBox::StandardButton>(Nelu52_Ask(int(icon), title, text, int(buttons), int(escape)));
}
