// The step-joint program "nelu52", started by the host for one position:
//   nelu52 Bauteilkennung Icon-Id File-Id Pos-Id
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52annex.h"
#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "hostenv/kovstart.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovlocale.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovscript.h"

namespace {

// Without a display: the utilisations of the position on the console.
QString Result_Text()
{
    QString text = nelu52_titel + QStringLiteral("\n\n");
    const QString note = Nelu52_Annex_Note();
    if (!note.isEmpty()) text += note + QStringLiteral("\n");
    // Utilisations of 0 where nothing was loaded are no result: the program
    // says that nothing was verified instead.
    if (!nelu52_data.has_loads())
        return text + QString::fromUtf8(NELU52_NO_LOADS) + QStringLiteral("\n") + nelu52_no_loads_text() +
               QStringLiteral("\n");
    // Each line: the percentage first, then the verdict by the limit of the
    // window and the list; a check switched off has neither.
    for (int i = 0; i < nelu52_data.nachweise.size(); ++i) {
        const NachweisEintrag& e = nelu52_data.nachweise[i];
        text += e.name + QStringLiteral(": ");
        // A combination that could not be worked out is named after the
        // check's utilisation, or alone where it leaves that open.
        const QString not_computable = Nelu52_Not_Computable(nelu52_data, i);
        if (!e.gefuehrt)
            text += QString::fromUtf8(NELU52_NOT_MADE);
        else if (Nelu52_Largest_Open(nelu52_data, i))
            text += QString::fromUtf8("nicht erfüllt");
        else if (std::isfinite(e.ausnutzung))
            text += erg_prozent_text(e.ausnutzung) + QLatin1Char(' ') + erg_urteil_text(e.ausnutzung);
        else
            text += erg_prozent_text(e.ausnutzung);
        if (e.gefuehrt && !not_computable.isEmpty()) text += QStringLiteral(", ") + not_computable;
        // A step deeper than the joint allows: the step joint says why it is
        // not verified, in the window's words.
        if (i == Nelu52_Step_Depth_Check() && !nelu52_data.tv_zu_tief.isEmpty())
            text += QStringLiteral(", ") + Nelu52_Step_Depth_Reasons(nelu52_data);
        // The carpenters' rule of a double step joint, with its source.
        if (i == Nelu52_Step_Depth_Check() && e.gefuehrt && Nelu52_Heel_Below_Rule(nelu52_data))
            text += (nelu52_data.tv_zu_tief.isEmpty() ? QStringLiteral(", ") : QStringLiteral("; ")) +
                    QString::fromUtf8(NELU52_HEEL_ADVICE);
        text += QLatin1Char('\n');
    }
    return text;
}

// Without a display the input is read and checked directly and the results go
// to the console. The exit code: 3 for input that is not calculated, else 1.
int Run_Without_Window()
{
    // A damaged input file is never calculated without a window: the
    // user could not see which values were replaced.
    if (nelu52_data.read_data() == 2) {
        Nelu52_Warning(QString::fromUtf8(Nelu52_Read_Problems_Title()),
                       nelu52_read_problems_text(nelu52_inp_name, nelu52_data.read_problems, false));
        return 3;
    }
    // Values outside the fields' ranges are told as the window tells
    // them; input that no joint can have is not computed at all.
    QStringList outside, impossible;
    if (Nelu52_Check_Input(nelu52_data, &outside, &impossible) > 0) {
        Nelu52_Warning(QString::fromUtf8(NELU52_IMPOSSIBLE_TITLE),
                       Nelu52_Impossible_Text(nelu52_inp_name, impossible, outside));
        return 3;
    }
    if (!outside.isEmpty()) Nelu52_Warning(QString::fromUtf8(NELU52_OUTSIDE_TITLE), Nelu52_Outside_Text(outside));
    nelu52_data.follow_kmod();
    nelu52_data.cal_nachweise();
    // In the terminal's character set, with the title's control
    // characters shown: they could overprint the verdicts.
    std::fputs(Kov_Utf8_To_Console(Result_Text().toStdString()).c_str(), stdout);
    std::fflush(stdout);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    Nelu52_Install_Window_Library();
    const QString plugin_path = qEnvironmentVariable("QT_PLUGIN_PATH");
    Kov_Startup();
    if (Nelu52_Asks_For_Help(argc, argv)) {
        Nelu52_Help(stdout, argv[0]);
        return 0;
    }
    // A complete command line whose identifier or File-Id cannot name the
    // position's files is refused: cut or taken as 0, it would open another
    // position's files.
    const std::string refused = argc >= 5 && argv[1] && argv[3] ? Nelu52_Argument_Refusal(argv[1], argv[3]) : "";
    if (!refused.empty()) {
        Kov_Fprintf(stderr, "nelu52: %s\n", Kov_Utf8_To_Console(refused).c_str());
        return NELU52_EXIT_BAD_ARGUMENT;
    }
    if (!Nelu52_Check_Args(argc, argv)) {
        Nelu52_Usage(stdout, argv[0]);
        return 0;
    }
    Nelu52_Set_Position(argv[1], argv[3]);

    // The application object comes first so that the installation warning can
    // be shown as a message box.
    // The environment is set here, once, before the application object and
    // its threads exist: they read it, and a change while they run is not
    // safe against their reads.
    Nelu52_Choose_Platform();
    Nelu52_Without_Gl();
    Nelu52_Runtime_Dir();
    // The application is destroyed last: the translators and the window,
    // declared after it, go before it on every way out.
    const auto app = std::make_unique<QApplication>(argc, argv);
    Kov_Numeric_C_Locale();
    if (!Nelu52_Host_Paths()) {
        Nelu52_Warning(QString::fromLatin1(NELU52_INSTALL_TITLE), Nelu52_Install_Refusal());
        return 2;
    }
    // Without the installation data no result would follow the position's
    // annex: one message, and no results at all.
    QString missing;
    if (!Nelu52_Check_Data(&missing)) {
        Nelu52_Warning(QString::fromLatin1(NELU52_INSTALL_TITLE), missing);
        return 2;
    }
    Nelu52_Set_Fonts_Name(std::getenv("DRAM"));
    // The host's files of the position: what cannot be read is named, and
    // the program goes on without it.
    QString title_refused;
    nelu52_titel = Nelu52_Read_Title(nelu52_txt_name, &title_refused);
    for (const QString& refused : {Nelu52_Position_File_Refusal(), title_refused, Nelu52_Version_Refusal()})
        if (!refused.isEmpty()) Nelu52_Warning(QString::fromUtf8(NELU52_FILE_REFUSED_TITLE), refused);
    Init_Helpview(CurOb_Privat_Datapath(), "Q8_NELU52.HLP");

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString dir = QString::fromLocal8Bit(
        Kov_Path((plugin_path + QStringLiteral("\\translations")).toLocal8Bit().constData()).c_str());
    QTranslator* first = nullptr;
    QTranslator* second = nullptr;
    Nelu52_Install_Translators(app.get(), dir, &first, &second);
    const std::unique_ptr<QTranslator> qt(first);
    const std::unique_ptr<QTranslator> qtbase(second);
    Kov_Numeric_C_Locale();

    // The window reads the position's input and fills its form from it.
    // Without one the input is read directly: building a window nobody sees
    // (its form, pictures and dialogs) would more than double the start-up.
    if (Kov_Ui_Mode() != KOV_UI_INTERACTIVE) return Run_Without_Window();
    const std::unique_ptr<QMainWindow> window(Nelu52_New_Main_Window());
    window->setLocale(QLocale(QLocale::German, QLocale::Germany));
    window->show();
    app->exec();
    return 1;
}
