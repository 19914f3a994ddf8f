// Start-up of the step-joint program: command line, file names, title and the
// host's installation check.
#include "app/nelu52start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/nelu52ask.h"
#include "app/nelu52data.h"
#include "base/kovversion.h"
#include "output/iolilist.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovscript.h"
#include "platform/kovuserread.h"

char nelu52_bauteil[NELU52_ID_SIZE];
int nelu52_file_id;
char nelu52_inp_name[NELU52_NAME_SIZE];
char nelu52_oli_name[NELU52_NAME_SIZE];
char nelu52_ini_name[NELU52_NAME_SIZE];
char nelu52_txt_name[NELU52_NAME_SIZE];
char nelu52_nad_name[NELU52_NAME_SIZE];
char nelu52_spf_name[NELU52_NAME_SIZE];
char nelu52_fonts_name[NELU52_NAME_SIZE];
QString nelu52_titel;

const char NELU52_INSTALL_TITLE[] = "ABBRUCH";
const char NELU52_INSTALL_TEXT[] = "KOV ist nicht korrekt installiert\n DATA, EXEC oder/und TEMP unbekannt";

// Only the argument count and the identifier's length are judged here; the identifier's characters
// and the File-Id are Nelu52_Argument_Refusal's. Example: a 16-character identifier gives 0, and
// so does a call with three arguments after the program name.
int Nelu52_Check_Args(int argc, char** argv)
{
    if (argc < 5 || !argv || !argv[1] || !argv[3]) return 0;
    return std::strlen(argv[1]) < NELU52_ID_SIZE;
}

// The checks run in a fixed order (length, then forbidden parts, then File-Id), and the first that
// fails returns, so one message names one problem. Example: identifier "A/B" with File-Id "x"
// names only the "/".
std::string Nelu52_Argument_Refusal(const char* bauteil, const char* file_id)
{
    const std::string id = bauteil ? bauteil : "";
    // A null identifier becomes "" and is refused as having 0 characters.
    if (id.empty() || id.size() >= NELU52_ID_SIZE)
        return "Bauteilkennung \"" + id + "\" hat " + std::to_string(id.size()) + " Zeichen; zulässig sind 1 bis " +
               std::to_string(NELU52_ID_SIZE - 1) + " Zeichen.";
    // The identifier names files in the working folder: a separator or ".."
    // would lead them out of it ("../X_01.inp").
    for (const char* part : {"..", "/", "\\"})
        if (id.find(part) != std::string::npos)
            return "Bauteilkennung \"" + id + "\" enthält \"" + part + "\"; zulässig sind 1 bis " +
                   std::to_string(NELU52_ID_SIZE - 1) + " Zeichen ohne \"/\", \"\\\" und \"..\".";
    // Accepted are 1 to 9 decimal digits, leading zeros included ("007"). A sign ("+1", "-1"), a
    // blank or a tenth digit is refused. Nine digits keep the value at most 999999999, which fits
    // an int in Nelu52_Set_Position.
    const std::string nr = file_id ? file_id : "";
    bool digits = !nr.empty() && nr.size() <= 9;
    for (char c : nr)
        if (c < '0' || c > '9') digits = false;
    if (!digits)
        return "File-Id \"" + nr +
               "\" ist keine zulässige Nummer; zulässig ist eine ganze Zahl von 0 bis 999999999 "
               "(nur Ziffern).";
    // An empty result means both arguments are accepted.
    return std::string();
}

// A null program name falls back to "nelu52". The stream is flushed so the line is written at
// once.
void Nelu52_Usage(FILE* out, const char* program)
{
    Kov_Fprintf(out, "usage: %s Bauteilkennung Icon-Id File-Id Pos-Id\n", program ? program : "nelu52");
    std::fflush(out);
}

// Only the first argument is looked at, so "-h" in any later place is taken as an ordinary
// argument.
int Nelu52_Asks_For_Help(int argc, char** argv)
{
    if (argc < 2 || !argv || !argv[1]) return 0;
    return std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
}

void Nelu52_Help(FILE* out, const char* program)
{
    const std::string name = program ? program : "nelu52";
    const std::string text =
        "Aufruf: " + name +
        " Bauteilkennung Icon-Id File-Id Pos-Id\n"
        "Bemessung eines Versatzes nach DIN EN 1995-1-1 mit nationalem Anhang für eine Position.\n"
        "\n"
        "Argumente (der Host übergibt sie):\n"
        "  Bauteilkennung  1 bis 15 Zeichen ohne \"/\", \"\\\" und \"..\"; sie benennt mit der File-Id\n"
        "                  die Dateien der Position im Arbeitsordner (VERSATZ 1: VERSATZ_01.inp,\n"
        "                  .oli, .ini, .txt, .nad)\n"
        "  Icon-Id         wird nicht verwendet\n"
        "  File-Id         ganze Zahl von 0 bis 999999999 (nur Ziffern), die Nummer der Dateien\n"
        "  Pos-Id          wird nicht verwendet\n"
        "Mit weniger als vier Argumenten nennt das Programm nur den Aufruf (Exit-Code 0).\n"
        "\n"
        "Umgebungsvariablen:\n"
        "  KOV_CUROB_PRIVAT_DATAPATH  privates Datenverzeichnis der Position (Hilfe); ohne sie\n"
        "                             endet das Programm mit 2\n"
        "  _KOV_CWD_        Arbeitsordner mit den Dateien der Position\n"
        "  DATA             Installationsdaten (nationale Anhänge in NAD, Hilfe in HILFE); ohne\n"
        "                   sie endet das Programm mit 2\n"
        "  EXEC             Programmordner des Hosts (Werkzeuge, q8-nlu52/VERSION)\n"
        "  TEMP             temporäre Dateien und Austauschdateien der Werkzeuge (ohne: /tmp)\n"
        "  DRAM             Daten des Benutzers (Schriften und Farben, eigene nationale Anhänge\n"
        "                   in NADS)\n"
        "  KOV_UI_MODE      interactive (mit Bildschirm), batch (rechnet und nennt die\n"
        "                   Ausnutzungen) oder scripted\n"
        "  KOV_SCREEN       Größe des Bildschirms der Eigenschaftsblätter, BxH (ohne: 1024x768)\n"
        "  KOV_CUROB_APPLICATION_NUMBER, KOV_CUROB_OBJECT_ID, KOV_CUROB_FILERNAME,\n"
        "  KOV_CUROB_BASICNAME, KOV_CUROB_SUFFIXNAME, KOV_CUROB_PROGRAMNAME,\n"
        "  KOV_CUROB_PROGRAMSTRING, KOV_CUROB_VERSIONSTRING\n"
        "                   Angaben des aktuellen Objekts für die Austauschdateien der Werkzeuge\n"
        "  KOV_USER_<key>   Einstellung <key> des Benutzers\n"
        "  KOV_OLI_VIEWER   Programm, das die Ausgabeliste zeigt und druckt\n"
        "  KOV_OLI_FONT_DIR Bilder- und Schriftordner der Ausgabeliste\n"
        "  QT_PLUGIN_PATH   Ordner der Übersetzungen (translations)\n"
        "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM  ohne sie rechnet das Programm ohne Fenster\n"
        "\n"
        "Exit-Codes: 0 Aufruf oder Hilfe, 1 normales Ende, 2 Installation unvollständig,\n"
        "3 Eingabedatei beschädigt oder unmögliche Werte (ohne Fenster), 4 Abbruch,\n"
        "5 Bauteilkennung oder File-Id unzulässig.\n";
    // The text is UTF-8 (it holds ä, ü and ß) and is converted for the console only here, as it is
    // written.
    std::fputs(Kov_Utf8_To_Console(text).c_str(), out);
    std::fflush(out);
}

// The identifier is stored first because the file names and Oli_Read_Position_File both read the
// stored, length-bounded copy, not the argument.
int Nelu52_Set_Position(const char* bauteil, const char* file_id)
{
    Kov_Snprintf(nelu52_bauteil, sizeof nelu52_bauteil, "%s", bauteil ? bauteil : "");
    // The File-Id as Nelu52_Argument_Refusal takes it; anything else names
    // the files of number 0.
    long id = 0;
    // A File-Id that does not read as a whole number from 0 to 999999999 becomes 0, so such a call
    // shares the files of number 0.
    if (Kov_Read_Whole_In(file_id, 0, 999999999, &id) != KOV_NUMBER_OK) id = 0;
    const int nr = int(id);
    nelu52_file_id = nr;

    struct {
        char* buf;
        const char* ext;
    } const names[] = {{nelu52_inp_name, "inp"},
                       {nelu52_oli_name, "oli"},
                       {nelu52_ini_name, "ini"},
                       {nelu52_txt_name, "txt"},
                       {nelu52_nad_name, "nad"}};
    int ok = 1;
    for (const auto& n : names) {
        // "%02d" pads to at least two digits: identifier VERSATZ with File-Id 5 gives
        // "VERSATZ_05.inp", and with 123 gives "VERSATZ_123.inp". A negative result or one of
        // NELU52_NAME_SIZE or more counts as a name that does not fit. It clears ok, but the loop
        // goes on.
        const int len = Kov_Snprintf(n.buf, NELU52_NAME_SIZE, "%s_%02d.%s", nelu52_bauteil, nr, n.ext);
        if (len < 0 || len >= NELU52_NAME_SIZE) ok = 0;
    }
    // The plot file carries no File-Id. It is always the identifier followed by "01.SPF", e.g.
    // "VERSATZ01.SPF", whatever the File-Id is.
    const int len = Kov_Snprintf(nelu52_spf_name, NELU52_NAME_SIZE, "%s01.SPF", nelu52_bauteil);
    if (len < 0 || len >= NELU52_NAME_SIZE) ok = 0;
    // When any one name does not fit, all six are emptied together, so a caller never gets a mix
    // of full and cut names.
    if (!ok) {
        for (const auto& n : names) n.buf[0] = '\0';
        nelu52_spf_name[0] = '\0';
    }
    // The host's position file (named by the identifier's first four
    // characters) gives the output list's position number and title; a
    // position without one keeps them empty.
    Oli_Read_Position_File(nelu52_bauteil);
    return ok;
}

void Nelu52_Set_Fonts_Name(const char* dram)
{
    static const char file[] = "\\nelu52_fonts";
    // sizeof file counts the terminating null, so the test asks whether dram, the file part and
    // the null fit. With the 288-byte buffer and the 14-byte part, a dram of up to 274 characters
    // fits. A longer one drops dram entirely rather than cutting it.
    if (dram && std::strlen(dram) + sizeof file <= sizeof nelu52_fonts_name)
        Kov_Snprintf(nelu52_fonts_name, sizeof nelu52_fonts_name, "%s%s", dram, file);
    else
        Kov_Snprintf(nelu52_fonts_name, sizeof nelu52_fonts_name, "%s", file);
}

namespace {

// Line n (from 0) of the bytes whole, without its line end: the title is
// printed as the host wrote it, however long (the file's bound, held when it
// was read, bounds it). Empty where the bytes end before it.
QByteArray Title_Line(const QByteArray& bytes, int n)
{
    const QList<QByteArray> lines = bytes.split('\n');
    QByteArray line = n < lines.size() ? lines[n] : QByteArray();
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

} // namespace

QString Nelu52_Read_Title(const char* file, QString* refused)
{
    // The message is cleared first, so a message from an earlier call never stays beside a title
    // that was read.
    if (refused) refused->clear();
    if (!file) return QString();
    // Read whole before a line is taken: a read the disk broke off is the
    // disk's error, named with the file, never lines taken for others.
    const KovFileRead got = Kov_Read_User_File(file, OLI_POSITION_FILE_MAX);
    if (!got.ok()) {
        if (refused) *refused = QString::fromStdString(Kov_Read_Failure_Text(file, got.error));
        return QString();
    }
    const QByteArray bytes = QByteArray::fromStdString(got.bytes);
    const QString nr = qstring_from_system8(Title_Line(bytes, 1));
    const QString text = qstring_recode_cp850(qstring_from_system8(Title_Line(bytes, 2)));
    return QStringLiteral("Position ") + nr + QStringLiteral(": ") + text;
}

QString Nelu52_Position_File_Refusal()
{
    const std::string name = Oli_Position_File_Name(nelu52_bauteil);
    if (name.empty()) return QString();
    // errno is reset so that the message names this open's error and not one left from an earlier
    // call.
    errno = 0;
    // The file is opened within the same bound it was read with and closed at once. Only the
    // open's success decides, and nothing is read.
    if (FILE* f = Kov_Fopen_Within(name.c_str(), OLI_POSITION_FILE_MAX)) {
        std::fclose(f);
        return QString();
    }
    return QString::fromStdString(Kov_Read_Failure_Text(name.c_str(), errno));
}

QString Nelu52_Version_Refusal()
{
    // The program directory that the list's version line names (print.cpp).
    return Nelu52_Version_Refusal(Version_File_Refusal("q8-nlu52"));
}

QString Nelu52_Version_Refusal(const std::string& refused)
{
    // An empty refusal means the version line was printed, so there is no warning.
    if (refused.empty()) return QString();
    return QString::fromStdString(refused) +
           QString::fromUtf8("\nDie Ausgabeliste nennt die Programmversion deshalb nicht: „Q8-NLU52 Version: ???“.");
}

const char NELU52_FILE_REFUSED_TITLE[] = "Datei nicht lesbar";

QString Nelu52_Install_Refusal()
{
    // The host's own text stays as it is; the line after it names what is
    // missing, since DATA, EXEC and TEMP may all be set.
    return QString::fromLatin1(NELU52_INSTALL_TEXT) +
           QString::fromUtf8("\nDie Umgebungsvariable KOV_CUROB_PRIVAT_DATAPATH ist nicht gesetzt; sie nennt das "
                             "private Datenverzeichnis der Position, das der Host übergibt.");
}

int Nelu52_Host_Paths()
{
    const char* dir = CurOb_Privat_Datapath();
    // Without a directory from the host, neither setter is called.
    if (!dir) return 0;
    // The host may hand back the same buffer it keeps the path in.
    const std::string path(dir);
    // Both setters get the same copy, first the current object's path and then the data path.
    Set_CurOb_Privat_Datapath(path.c_str());
    Set_KOV_Data_Path(path.c_str());
    return 1;
}

void Nelu52_Warning(const QString& title, const QString& text)
{
    // Scripted mode only logs and returns without a dialog. Every other mode hands title and text
    // to Nelu52_Ask with OK as both its buttons argument and its default.
    if (Kov_Ui_Mode() == KOV_UI_SCRIPTED) {
        Kov_Script_Log("Warning %s: %s", title.toUtf8().constData(), text.toUtf8().constData());
        return;
    }
    Nelu52_Ask(NELU52_ICON_WARNING, title, text, NELU52_OK, NELU52_OK);
}

int Nelu52_Choose_Platform()
{
    // An empty variable counts as unset.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const char* mode = std::getenv("KOV_UI_MODE");
    const bool batch = mode && std::strcmp(mode, "batch") == 0;
    // A platform the user named is kept unless the mode is batch.
    if (set("QT_QPA_PLATFORM") && !batch) return 0;
    // Batch mode never keeps a window system. Example: KOV_UI_MODE=batch with DISPLAY=:0 still
    // falls through to offscreen and returns 1.
    if (!batch && (set("DISPLAY") || set("WAYLAND_DISPLAY"))) return 0;
    // Qt would abort on a display it cannot reach; the program then runs as
    // in batch mode and prints its results.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return 1;
}

int Nelu52_Without_Gl()
{
    // A value already given, whatever it is, is left alone and 0 is returned.
    if (qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) return 0;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    return 1;
}

int Nelu52_Runtime_Dir() { return Kov_Runtime_Dir(); }

int Nelu52_Check_Data(QString* message)
{
    const char* data = std::getenv("DATA");
    // An empty DATA is treated like a missing one.
    if (!data || !*data) {
        if (message)
            *message = QString::fromUtf8(
                "Die Umgebungsvariable DATA ist nicht gesetzt.\n"
                "Sie nennt den Ordner der Installationsdaten (nationale Anhänge im Unterordner NAD, Hilfe); "
                "ohne ihn kann der Versatz nicht nach dem nationalen Anhang der Position gerechnet werden.");
        return 0;
    }
    struct stat st;
    // stat is asked about the Kov_Path form of the folder, while the message quotes the variable
    // as the environment gives it.
    if (::stat(Kov_Path(data).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (message)
            *message = QString::fromUtf8("Der Ordner \"%1\" der Umgebungsvariablen DATA existiert nicht.\n"
                                         "Er enthält die Installationsdaten (nationale Anhänge im Unterordner NAD, "
                                         "Hilfe); ohne ihn kann der Versatz nicht nach dem nationalen Anhang der "
                                         "Position gerechnet werden.")
                           .arg(QString::fromLocal8Bit(data));
        return 0;
    }
    return 1;
}

int Nelu52_Install_Translators(QCoreApplication* app, const QString& dir, QTranslator** first, QTranslator** second)
{
    *first = nullptr;
    *second = nullptr;
    QTranslator* qt = new QTranslator;
    if (qt->load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"), dir)) {
        app->installTranslator(qt);
        *first = qt;
    } else {
        // A translator that did not load is deleted here; only installed ones reach the caller.
        delete qt;
    }
    QTranslator* qtbase = new QTranslator;
    if (qtbase->load(QStringLiteral("qtbase_") + QLocale::system().name(), dir)) {
        app->installTranslator(qtbase);
        *second = qtbase;
    } else {
        delete qtbase;
    }
    // The German fallback is tried only when neither file of the host's folder loaded. It takes
    // the first slot, so the second then stays null.
    if (!*first && !*second) {
        // The host's folder has none: the program speaks German, so its
        // standard dialogs take Qt's own German texts ("Ja", "Abbrechen").
        QTranslator* de = new QTranslator;
        if (de->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
            app->installTranslator(de);
            *first = de;
        } else {
            delete de;
        }
    }
    // The count is 0 to 2. Example: a folder holding only the qtbase file for the locale returns
    // 1, with *first null and *second set.
    return (*first ? 1 : 0) + (*second ? 1 : 0);
}
