#pragma once
// What the stand-in tools share: the record of the arguments a tool was
// started with, so that tests can check the host's command line, the whole
// numbers they are given, the copy of their prepared answers, and the
// application of a tool that opens a window.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QApplication>

#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovlocale.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

// Writes argv[1..] one a line into the file named by the environment variable
// var (nothing when it is unset); the file appears only when complete. One
// that cannot be written (a folder or a FIFO under the name, a full disk) is
// named with the reason on standard error.
inline void Tool_Write_Args(const char* var, int argc, char** argv)
{
    const char* out = std::getenv(var);
    if (!out || !*out) return;
    const std::string failure = Kov_Replace_File_Failure(out, [argc, argv](FILE* f) {
        for (int i = 1; i < argc; ++i) Kov_Fprintf(f, "%s\n", argv[i]);
        return std::ferror(f) == 0;
    });
    if (!failure.empty()) Kov_Fprintf(stderr, "%s: %s\n", var, Kov_Utf8_To_Console(failure).c_str());
}

// Reads a whole number in [low, high] that a tool was given (an argument or
// an environment variable) by the one reader of numbers from outside. A text
// that is none is refused on standard error: "<tool>: <lead>"<text>" ist keine
// ganze Zahl; zulässig ist eine ganze Zahl von <low> bis <high>." (lead names
// it: "KOV_TOOL_HOLD_MS=", "die Anzahl der Schnitte ").
inline bool Tool_Read_Whole(const char* tool, const char* lead, const char* text, long low, long high, long* value)
{
    const int rc = Kov_Read_Whole_In(text, low, high, value);
    if (rc == KOV_NUMBER_OK) return true;
    const std::string rest = std::string(" ") + Kov_Read_Number_Text(rc, 1) + "; zulässig ist eine ganze Zahl von " +
                             std::to_string(low) + " bis " + std::to_string(high) + ".\n";
    Kov_Fprintf(stderr, "%s: %s\"%s\"%s", tool, lead, Kov_Utf8_To_Console(text ? text : "").c_str(),
                Kov_Utf8_To_Console(rest).c_str());
    return false;
}

// How long a stand-in tool keeps its window open: KOV_TOOL_HOLD_MS (0 to 600000
// ms), default 150 ms; -1 when the variable holds something else (said on
// standard error).
inline long Tool_Hold_Ms(const char* tool)
{
    const char* hold = std::getenv("KOV_TOOL_HOLD_MS");
    if (!hold) return 150;
    long ms = 0;
    return Tool_Read_Whole(tool, "KOV_TOOL_HOLD_MS=", hold, 0, 600000, &ms) ? ms : -1;
}

// Why a tool cannot write a file (a picture) under name, known before its
// work begins: "" when nothing or a regular file stands there, else the
// message naming what stands there instead ("... konnte nicht geschrieben
// werden: unter diesem Namen steht keine gewöhnliche Datei, sondern eine
// benannte Pipe (FIFO)"). The writing itself goes through the file-replacement
// service, which refuses the same.
inline std::string Tool_Output_Refusal(const char* name)
{
    if (!name || Kov_Not_Regular_Kind(name).empty()) return std::string();
    return Kov_Write_Failure_Text(name, KOV_REPLACE_NO_NAME, 0);
}

// The most bytes of a prepared answer: that of the file the host's tool
// writes, as the program's reader bounds it (the stand-ins cannot include
// the host library): the component selection's answer KOV_COMPONENT_ANSWER_MAX
// (hostenv/screen/kovtools.h), the force selection's result
// BEAMCUT_RESULT_FILE_MAX (hostenv/kovbeamcut.h).
const size_t TOOL_COMPONENT_ANSWER_MAX = size_t(64) << 10;
const size_t TOOL_FORCE_RESULT_MAX = size_t(32) << 20;

// Copies the prepared answer of a stand-in tool, named by the environment
// variable var, to target (replaced only by a complete copy): true when
// copied. Otherwise the user cancelled; a name under which no regular file can
// be read, one larger than limit (the bound of that kind of answer: refused
// before a byte of it is read), or a target that cannot be written, is said
// on standard error with what stands there or why. An unset variable cancels
// silently.
inline bool Tool_Copy_Answer(const char* tool, const char* var, const std::string& target, size_t limit)
{
    const char* source = std::getenv(var);
    if (!source || !*source || target.empty()) return false;
    std::string bytes;
    const std::string reason = Kov_Read_File_Within(source, limit, &bytes);
    if (!reason.empty()) {
        Kov_Fprintf(stderr, "%s: %s=\"%s\"%s", tool, var, Kov_Utf8_To_Console(source).c_str(),
                    Kov_Utf8_To_Console(" ist nicht lesbar: " + reason + "; nichts gewählt.\n").c_str());
        return false;
    }
    const std::string failure = Kov_Replace_File_Failure(target.c_str(), [&bytes](FILE* out) {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    });
    if (failure.empty()) return true;
    Kov_Fprintf(stderr, "%s: %s\n", tool, Kov_Utf8_To_Console(failure).c_str());
    return false;
}

// Whether a tool should open its window: interactive mode (or none chosen) on
// a real display, not the offscreen or minimal platforms of the tests.
inline bool Tool_Display_Wanted()
{
    const char* mode = std::getenv("KOV_UI_MODE");
    if (mode && *mode && std::strcmp(mode, "interactive") != 0) return false;
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa && (std::strcmp(qpa, "offscreen") == 0 || std::strcmp(qpa, "minimal") == 0)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The application of a tool's window. QApplication's constructor takes the
// whole C locale from the environment; under a German one the number fields
// would show and the annex and list files would be written with a decimal
// comma that every reader takes for the end of the number. LC_NUMERIC goes
// back to "C" at once.
inline std::unique_ptr<QApplication> Tool_Make_Application(int& argc, char** argv)
{
    Kov_Runtime_Dir();
    auto app = std::make_unique<QApplication>(argc, argv);
    Kov_Numeric_C_Locale();
    return app;
}

// The application when the tool opens its window (Tool_Display_Wanted), else none.
inline std::unique_ptr<QApplication> Tool_Application(int& argc, char** argv)
{
    if (!Tool_Display_Wanted()) return nullptr;
    return Tool_Make_Application(argc, argv);
}
