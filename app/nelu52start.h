#pragma once
// Start-up of the step-joint program: the command line, the position's file
// names, the position title and the host's installation check. main sets these
// globals once; the data object, the output list, the settings and the dialogs
// read them for the rest of the run. All names are relative to the working
// directory that the host start-up set.
#include <cstdio>
#include <string>

#include <QString>

enum { NELU52_ID_SIZE = 16, NELU52_NAME_SIZE = 288 };

extern char nelu52_bauteil[NELU52_ID_SIZE];      // component identifier, at most 15 characters
extern int nelu52_file_id;                       // File-Id; 0 when it is no number
extern char nelu52_inp_name[NELU52_NAME_SIZE];   // "%s_%02d.inp" input file
extern char nelu52_oli_name[NELU52_NAME_SIZE];   // "%s_%02d.oli" output list
extern char nelu52_ini_name[NELU52_NAME_SIZE];   // "%s_%02d.ini" window settings
extern char nelu52_txt_name[NELU52_NAME_SIZE];   // "%s_%02d.txt" title file of the host
extern char nelu52_nad_name[NELU52_NAME_SIZE];   // "%s_%02d.nad" annex-name file
extern char nelu52_spf_name[NELU52_NAME_SIZE];   // "%s01.SPF" plot file
extern char nelu52_fonts_name[NELU52_NAME_SIZE]; // DRAM + "\\nelu52_fonts"
extern QString nelu52_titel;                     // "Position <nr>: <text>", empty without title file

// The command line "program Bauteilkennung Icon-Id File-Id Pos-Id": 1 when it
// has all four arguments and the identifier has at most 15 characters.
int Nelu52_Check_Args(int argc, char** argv);
// "usage: %s Bauteilkennung Icon-Id File-Id Pos-Id\n" with the program name.
void Nelu52_Usage(FILE* out, const char* program);
// 1 when the first argument is "--help" or "-h".
int Nelu52_Asks_For_Help(int argc, char** argv);
// The German help on the console's character set: the call with the program
// name, what the four arguments mean, the environment variables the program
// reads and its exit codes.
void Nelu52_Help(FILE* out, const char* program);

// The exit code of a command line whose four arguments are there but one of
// them breaks its rule (apart from the usage's 0, which a shell reads as
// success, and the codes of a run).
enum { NELU52_EXIT_BAD_ARGUMENT = 5 };
// Why the identifier or the File-Id of a complete command line cannot name a
// position: one German line (UTF-8, without line end) naming the argument as
// given and its rule; empty when both are good. The identifier has 1 to 15
// characters and neither a path separator ("/", "\\") nor "..", so that the
// position's files stay in the working folder; the File-Id is a whole number
// of 1 to 9 digits.
std::string Nelu52_Argument_Refusal(const char* bauteil, const char* file_id);

// Takes the identifier (cut to 15 characters) and the File-Id (decimal digits;
// 0 for anything else, which Nelu52_Argument_Refusal refuses before) and forms the names of the position's
// files. 1 when every name fits, 0 otherwise (the names are then empty).
// Reads the host's position file of the identifier as well
// (Oli_Read_Position_File): its number and title, or empty ones.
int Nelu52_Set_Position(const char* bauteil, const char* file_id);

// The fonts file: dram + "\\nelu52_fonts"; "\\nelu52_fonts" alone when dram is
// NULL or too long for the name.
void Nelu52_Set_Fonts_Name(const char* dram);

// "Position " + line 2 + ": " + line 3 of the host's title file (line 3 is
// code page 850, or already right: qstring_recode_cp850); empty when the file
// cannot be read. *refused (when given) is then the German message naming the
// file and why (what stands in its place instead of a regular file, or the
// disk's error of a read it broke off: the file is read whole before a line
// is taken, so no title is made of other lines); empty when there is no
// file, or it was read.
QString Nelu52_Read_Title(const char* file, QString* refused = nullptr);

// Why the host's position file of the identifier (Oli_Position_File_Name),
// which Nelu52_Set_Position read, could not be read: the German message naming
// the file and what stands in its place, or the reason; empty when it was a
// readable file or there is none.
QString Nelu52_Position_File_Refusal();
// Why the program's VERSION file ("<EXEC>\\q8-nlu52\\VERSION"), whose text the
// output list prints on its version line, is there but cannot be read: the
// German message naming the file, the reason and the line the list prints
// instead; empty when it can be read or there is none.
QString Nelu52_Version_Refusal();
// The same warning for a refusal already found (the German message of
// Version_File_Refusal, as a list's version line reports it); empty for "".
QString Nelu52_Version_Refusal(const std::string& refused);
// The title of the warnings that name such a file.
extern const char NELU52_FILE_REFUSED_TITLE[]; // "Datei nicht lesbar"

// Asks the host for the component's private data directory and hands it back
// as the current object's path and the host's data path. 1 when the host gave
// one, 0 when the installation is incomplete.
int Nelu52_Host_Paths();

// The installation warning of the start-up.
extern const char NELU52_INSTALL_TITLE[]; // "ABBRUCH"
extern const char NELU52_INSTALL_TEXT[];  // "KOV ist nicht korrekt installiert\n DATA, ..."
// The warning's text when Nelu52_Host_Paths found no directory: the text
// above and a line naming the variable KOV_CUROB_PRIVAT_DATAPATH.
QString Nelu52_Install_Refusal();

// A parentless warning box with a single OK button (it only informs); batch mode prints title
// and text to standard error, scripted mode logs "Warning <title>: <text>".
void Nelu52_Warning(const QString& title, const QString& text);

// Without a window system (no DISPLAY, no WAYLAND_DISPLAY and no
// QT_QPA_PLATFORM) or in batch mode, sets QT_QPA_PLATFORM to "offscreen" so
// that the application object can be made; must run before it is. 1 when it
// chose offscreen, 0 when it left the platform alone.
int Nelu52_Choose_Platform();

// The program's windows paint without OpenGL: unless QT_XCB_GL_INTEGRATION
// names an integration, it is set to "none" so that showing the first window
// does not load and set up the GL driver (the largest single cost of a shown
// window). Must run before the application object exists, and the variable
// stays for the whole run: its threads read the environment, which is never
// changed while they run (the programs it starts paint with the raster engine
// as well). 1 when it set the variable.
int Nelu52_Without_Gl();

// Qt keeps its runtime files in the folder XDG_RUNTIME_DIR names and warns on
// standard error when the environment names none (a batch run, a container):
// then the folder "kov-runtime-<uid>" in TMPDIR (or /tmp) is made, private to
// the user, and named. 1 when XDG_RUNTIME_DIR names a folder afterwards.
int Nelu52_Runtime_Dir();

// The installation data: DATA must name an existing folder (the annexes, the
// help and the product data lie there). 1 when it does; 0 with *message, a
// German text naming the variable and the folder, when not.
int Nelu52_Check_Data(QString* message);

class QCoreApplication;
class QTranslator;

// Installs Qt's translations of its own texts (buttons of message boxes, the
// print, file, font and colour dialogs): for the system locale from the host's
// folder dir ("qt_<locale>", then "qtbase_<locale>"); when that folder has
// none, Qt's German translations from Qt's own translations folder. The
// translators installed are returned in *first and *second (NULL when not
// loaded; the caller deletes them). Returns how many were installed.
int Nelu52_Install_Translators(QCoreApplication* app, const QString& dir, QTranslator** first, QTranslator** second);
