// The step-joint program "nelu52", started by the host for one position:
//   nelu52 Bauteilkennung Icon-Id File-Id Pos-Id
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

#include "app/gui/batchrun.h"
#include "app/gui/mainwindowapi.h"
#include "app/nelu52start.h"
#include "hostenv/kovstart.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovlocale.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovscript.h"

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
    Nelu52_Read_Position_Title();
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
    if (Kov_Ui_Mode() != KOV_UI_INTERACTIVE) return Nelu52_Run_Without_Window();
    const std::unique_ptr<QMainWindow> window(Nelu52_New_Main_Window());
    window->setLocale(QLocale(QLocale::German, QLocale::Germany));
    window->show();
    app->exec();
    return 1;
}
