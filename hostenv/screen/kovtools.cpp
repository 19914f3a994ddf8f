// Starting the host's tools and reading their answers.
#include "hostenv/screen/kovtools.h"

#include "base/kovtxt.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovscan.h"
#include "screen/kovevent.h"
#include "screen/kovscreen.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

KovToolSleepFct g_sleep = nullptr;

KovComponentSelection g_component;
int g_photo_pid = -1;

const int kSpinnerFrameMs = 100;

// The spinner: its run flag and position are all it shares with the caller.
struct Spinner {
    std::mutex lock;
    std::condition_variable wake;
    std::atomic<bool> run{false};
    std::atomic<int> x{0}, y{0};
    std::thread thread;
    std::atomic<int> frame_ms{kSpinnerFrameMs};
    std::atomic<int> waited_out_after_stop{0};
};

Spinner& spinner()
{
    static Spinner* s = new Spinner; // never destroyed: may still be joined during exit
    return *s;
}

const char* const kBauwahlTitle = "KOV - Bauteilauswahl";
const char* const kPlanTitle = "KOV - Planbearbeitung";

std::string exec_program(const char* exec, const char* file) { return std::string(exec) + "\\" + file; }

// The host's programs carry ".exe"; their stand-ins may not.
bool program_runnable(const std::string& host_path)
{
    std::string p = Kov_Path(host_path.c_str());
    if (::access(p.c_str(), X_OK) == 0) return true;
    size_t n = host_path.size();
    if (n > 4 && ::strcasecmp(host_path.c_str() + n - 4, ".exe") == 0) {
        p = Kov_Path(host_path.substr(0, n - 4).c_str());
        if (::access(p.c_str(), X_OK) == 0) return true;
    }
    return false;
}

void show_message(const char* l1, const char* l2, const char* l3)
{
    Init_Message();
    if (l1) Fill_Message(l1);
    if (l2) Fill_Message(l2);
    if (l3) Fill_Message(l3);
    Draw_Message();
}

// A guillemet string of the answer file into field (size bytes): blanks, tabs
// and line feeds are skipped; when no 0xAE follows, the byte is put back (it may
// be the number that comes next) and the field keeps its content: -1. Else the
// bytes up to 0xAF or the end of the file are read and at most size - 1 of them
// kept; returns the number kept, or kDamagedField when the text holds a NUL
// byte: no tool writes one, and the field would end there ("\0abc" an empty
// path, whose exchange file would be ".EX2").
const int kDamagedField = -2;
int read_field(FILE* f, char* field, int size)
{
    int c;
    do {
        c = std::fgetc(f);
    } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (c != TXT_GUILLEMET_OPEN) {
        if (c != EOF) std::ungetc(c, f);
        return -1;
    }
    int n = 0;
    bool nul = false;
    while ((c = std::fgetc(f)) != EOF && c != TXT_GUILLEMET_CLOSE) {
        if (c == 0) nul = true;
        if (n < size - 1) field[n++] = char(c);
    }
    field[n] = 0;
    return nul ? kDamagedField : n;
}

void default_sleep(int ms) { KOVSleep(ms); }

} // namespace

// ---- waiting for a tool ----------------------------------------------------------

KovToolSleepFct Kov_Tools_Set_Sleep(KovToolSleepFct fct)
{
    KovToolSleepFct old = g_sleep ? g_sleep : &default_sleep;
    g_sleep = fct;
    return old;
}

void Kov_Tools_Sleep(int ms)
{
    if (g_sleep)
        g_sleep(ms);
    else
        KOVSleep(ms);
}

namespace {

// The outline of a rectangle in the drawing colour.
void frame(int x1, int y1, int x2, int y2)
{
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

} // namespace

namespace {

// A tool whose window never appeared is named, so that the user does not take
// the silence for a cancelled choice. ended: its process has ended; running:
// it still runs after a minute; neither: a tool without a known process. The
// last line says what was not done: the plan tool chooses nothing.
void tool_without_window(const char* title, int title_len, bool ended, bool running)
{
    const std::string name =
        title_len < 0 ? std::string(title) : std::string(title, ::strnlen(title, size_t(title_len)));
    // The title is in the Windows code page, as the host knows the window;
    // the message shows code page 850.
    const std::string shown = Kov_Utf8_To_Cp(KOV_CP850, Kov_Cp_To_Utf8(KOV_CP1252, name));
    const std::string head = std::string("Das KOV-Werkzeug \"") + shown + "\"";
    const char* what = ended     ? cp850("wurde beendet, ohne ein Fenster zu öffnen.")
                       : running ? cp850("hat nach einer Minute noch kein Fenster geöffnet.")
                                 : cp850("hat kein Fenster geöffnet.");
    const char* outcome =
        name == kPlanTitle ? "Der Plan wurde nicht bearbeitet." : cp850("Es wurde keine Auswahl übernommen.");
    show_message(head.c_str(), what, outcome);
}

// The cell width of the host's font 4096, in which the tool wait's text
// stands (drawn twice, one pixel apart).
const int kToolFontWidth = 8;

// The tool wait's box: half its width and where its text begins. The text
// stands text_dx pixels left of the centre when it fits between the box's
// sides; a longer text widens the box and stands in its middle, since a letter
// drawn beside the box would stay on the screen when the box is taken away.
struct ToolBox {
    int half = 130;
    int text_x = 0;
};

ToolBox tool_box(const char* text, int text_len, int text_dx)
{
    const int cx = NPIXEL_X / 2;
    const size_t n = !text ? 0 : text_len < 0 ? std::strlen(text) : ::strnlen(text, size_t(text_len));
    const int w = int(std::min<size_t>(n, 1000)) * kToolFontWidth + 1;
    ToolBox b;
    b.text_x = cx - text_dx;
    if (b.text_x >= cx - b.half + 4 && b.text_x + w <= cx + b.half - 4) return b;
    b.half = std::min(cx - 1, std::max(b.half, w / 2 + 12));
    b.text_x = cx - w / 2;
    return b;
}

// Keys typed during the wait for a tool's window: true when one was Escape
// (the user stops waiting); the others were meant for the tool's window and
// are dropped, so that the next sheet does not take them (a Return typed for
// the tool would answer the next question unseen).
bool escape_typed()
{
    for (int key = hitkey(); key != -1; key = hitkey()) {
        getkey();
        if (key == 27) return true;
    }
    return false;
}

// The line under the squares while the tool's window has not appeared yet.
void cancel_hint(int colour)
{
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    Pop_RFont(KOV_FONT_SMALL);
    pxFgc(colour);
    pxBTxt(cx, cy + 23, cx, cy + 23, "Esc: nicht weiter warten", -1, KOV_TEXT_CENTRED);
    Push_RFont();
}

} // namespace

namespace {

// The tool's answer file (a host path) is there: the tool has answered.
bool answer_given(const char* answer)
{
    if (!answer || !*answer) return false;
    struct stat st;
    return ::stat(Kov_Path(answer).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

int Kov_Wait_For_Tool(const char* title, int title_len, const char* text, int text_len, int text_dx, int pid,
                      const char* answer)
{
    const int black = Nearest_RGB_Color(0, 0, 0);
    const int white = Nearest_RGB_Color(255, 255, 255);
    const int blue = Nearest_RGB_Color(0, 128, 255);
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    const ToolBox box = tool_box(text, text_len, text_dx);

    intptr_t saved = Save_Screen_Rectangle(cx - box.half, cy - 30, cx + box.half, cy + 30);
    pxFgc(white);
    pxRect(cx - box.half, cy - 30, cx + box.half, cy + 30);
    pxFgc(black);
    frame(cx - box.half, cy - 30, cx + box.half, cy + 30);

    Pop_RFont(KOV_FONT_NORMAL);
    pxFgc(black);
    pxText(box.text_x, cy - 10, text, text_len);
    pxText(box.text_x + 1, cy - 10, text, text_len);
    Push_RFont();

    auto square = [&](int k, int fill, int outline) {
        const int x = cx - 110 + 23 * k;
        if (fill >= 0) {
            pxFgc(fill);
            pxRect(x, cy, x + 14, cy + 14);
        }
        pxFgc(outline);
        frame(x, cy, x + 14, cy + 14);
    };
    for (int k = 0; k < 10; ++k) square(k, -1, blue);

    setMouseCursor(KOV_CURSOR_BUSY);
    // The box lies on the host's screen: its window shows while the tool runs.
    pxFlsh();
    Kov_Screen_Show(1);
    int seen = 0;
    bool ended = false, cancelled = false, hinted = false;
    // A tool that is still starting is waited for; one that has ended is not.
    // Until its window appears the user may stop waiting with Escape.
    for (int i = 0; i < 600; ++i) {
        if (i >= 30 && pid > 0 && CheckKOVProcess(pid)) ended = true;
        if (i >= 30 && (pid <= 0 || ended)) break;
        if (FindKOVWindow(title, title_len)) {
            seen = 1;
            break;
        }
        if (!hinted) {
            cancel_hint(black);
            pxFlsh();
            hinted = true;
        }
        if (escape_typed()) {
            cancelled = true;
            break;
        }
        Kov_Tools_Sleep(100);
    }
    if (seen && hinted) cancel_hint(white);
    int k = 0;
    while (seen && FindKOVWindow(title, title_len)) {
        square(k, white, blue);
        k = (k + 1) % 10;
        square(k, blue, black);
        pxFlsh();
        Kov_Tools_Sleep(120);
    }
    setMouseCursor(KOV_CURSOR_ARROW);
    Restore_Screen_Rectangle(saved);
    pxFlsh();
    Kov_Screen_Release();
    // A quick tool may open and close its window between two polls: one that
    // left its answer has answered, whether its window was seen or not.
    if (!seen && answer_given(answer)) return 1;
    if (!seen && !cancelled) tool_without_window(title, title_len, ended, pid > 0 && !ended);
    return seen;
}

// ---- the tools -----------------------------------------------------------------

int Kov_Read_Component_Answer(FILE* f, KovComponentSelection* out)
{
    if (!f || !out) return 0;
    // Read into a copy: a refused answer leaves the record as it was.
    KovComponentSelection c = *out;
    c.packed = 0;
    c.archive[0] = 0;
    int a = 0, b = 0;
    Kov_Scan_Reset();
    if (Kov_Scan(f, "%d%d", &a, &b) == 2) {
        c.a = a;
        c.b = b;
    }
    const int name_len = read_field(f, c.name, sizeof c.name);
    const int text2_len = read_field(f, c.text2, sizeof c.text2);
    const int text3_len = read_field(f, c.text3, sizeof c.text3);
    const int path_len = read_field(f, c.path, sizeof c.path);
    const int text5_len = read_field(f, c.text5, sizeof c.text5);
    const int text6_len = read_field(f, c.text6, sizeof c.text6);
    bool archive_missing = false;
    int packed = 0;
    if (Kov_Scan(f, "%d", &packed) == 1 && packed != 0) {
        c.packed = packed;
        // A packed component without its archive cannot be opened.
        if (read_field(f, c.archive, sizeof c.archive) <= 0) archive_missing = true;
    }
    // A number that is none ("0x10", "12abc", "inf") is damage, not the 0 or
    // the part of it that the C library took: the answer is refused whole.
    if (Kov_Scan_Refused(nullptr, nullptr)) return 0;
    // A NUL byte in any text is damage: the answer is refused whole.
    for (int len : {text2_len, text3_len, text5_len, text6_len})
        if (len == kDamagedField) return 0;
    if (name_len <= 0 || path_len <= 0 || archive_missing) return 0;
    *out = c;
    return 1;
}

KovComponentSelection* Kov_Select_Component(int mode)
{
    if (FindKOVWindow(kBauwahlTitle, 20)) {
        show_message("Das KOV-Werkzeug zur Auswahl von Bauteilen", cp850("ist bereits aktiv. Bitte schließen Sie"),
                     "das Fenster und versuchen es erneut.");
        return nullptr;
    }
    const char* exec = KOVGetEnv("EXEC");
    if (!exec) return nullptr;
    const std::string program = exec_program(exec, "Bauwahl.exe");
    char mode_text[16];
    Kov_Snprintf(mode_text, sizeof mode_text, "%d", mode);
    const char* argv[] = {program.c_str(), mode_text, nullptr};
    const char* temp = KOVGetEnv("TEMP");
    const std::string answer = std::string(temp ? temp : "") + "\\Bauwahl.tmp";
    // An answer left over from an earlier run is not this user's choice.
    if (temp) KOVRemoveFile(answer.c_str(), 0);
    std::fflush(nullptr);
    // Started with its process id: the wait tells a tool still starting on a
    // loaded machine (waited for) from one that ended without a window, where
    // a wait of a few seconds would drop the choice the user then makes.
    const int pid = KOVSpawnv(KOV_SPAWN_PROCESS_ID, program.c_str(), argv);
    if (pid < 0) return nullptr;
    Kov_Wait_For_Tool(kBauwahlTitle, 20, cp850("Bitte wählen Sie ein Bauteil aus"), 32, 110, pid,
                      temp ? answer.c_str() : nullptr);

    if (!temp) return nullptr;
    // Two numbers and seven texts of at most 260 bytes: a larger answer is
    // no answer of the tool's.
    FILE* f = Kov_Fopen_Within(answer.c_str(), KOV_COMPONENT_ANSWER_MAX);
    if (!f) return nullptr;

    KovComponentSelection c = g_component;
    const int read = Kov_Read_Component_Answer(f, &c);
    std::fclose(f);
    KOVRemoveFile(answer.c_str(), 0);
    if (!read) return nullptr;
    g_component = c;
    return &g_component;
}

int Kov_Edit_Plan(const char* first, const char* second)
{
    if (FindKOVWindow(kPlanTitle, 21)) {
        show_message("Das KOV-Werkzeug zur Planbearbeitung", cp850("ist bereits aktiv. Bitte schließen Sie"),
                     "das Fenster und versuchen es erneut.");
        return 0;
    }
    const char* exec = KOVGetEnv("EXEC");
    if (!exec) return 0;
    const std::string program = exec_program(exec, "Planschau.exe");
    std::vector<const char*> argv{program.c_str(), first ? first : ""};
    if (second) argv.push_back(second);
    argv.push_back(nullptr);
    std::fflush(nullptr);
    // With its process id, as the component selection: a slow start is waited for.
    const int pid = KOVSpawnv(KOV_SPAWN_PROCESS_ID, program.c_str(), argv.data());
    // A tool that could not be started has edited nothing: no success.
    if (pid < 0) return 0;
    Kov_Wait_For_Tool(kPlanTitle, 21, "Warte auf Ende des Planerstellungsmoduls", 40, 130, pid);
    return 1;
}

int Kov_Edit_Plan_File(const char* first) { return Kov_Edit_Plan(first, nullptr); }

int Kov_Show_Photos(const char* arg)
{
    if (g_photo_pid != -1 && CheckKOVProcess(g_photo_pid) != 1) {
        ShowKOVProcessWindow(g_photo_pid, 4);
        return 1;
    }
    const char* exec = KOVGetEnv("EXEC");
    if (!exec) {
        Init_Message();
        Set_Message_Title("Installationsfehler");
        Fill_Message("Das EXEC-Verzeichnis");
        Fill_Message("ist nicht ermittelbar!");
        Draw_Message();
        return 0;
    }
    const std::string program = exec_program(exec, "BILDSCHAU.EXE");
    if (!program_runnable(program)) {
        Init_Message();
        Set_Message_Title("Installationsproblem");
        Fill_Message("Das KOV-Werkzeug");
        Fill_Message("- BILDSCHAU -");
        Fill_Message("ist nicht installiert!");
        Draw_Message();
        return 0;
    }
    const char* argv[] = {program.c_str(), arg ? arg : "", nullptr};
    int pid = KOVSpawnv(KOV_SPAWN_PROCESS_ID, program.c_str(), argv);
    if (pid <= 0) return 0;
    g_photo_pid = pid;
    return 1;
}

namespace {

// The tool's protocol file, opened for its output: never through a link
// (O_NOFOLLOW), nor as another user's file, a second name of a file or
// anything but a regular file (a FIFO in its place does not hold the
// start); emptied only once so judged. -1 when there is no such file to
// write: then the tool's output goes nowhere, and it unpacks all the same.
int open_protocol(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int Kov_Unpack_7za(const char* archive, const char* member, const char* dir)
{
    if (!archive || ::access(Kov_Path(archive).c_str(), R_OK) != 0) return 1;
    const std::string target = dir ? Kov_Path(dir) : std::string();
    if (!dir || ::access(target.c_str(), W_OK) != 0) return 2;
    const char* exec = std::getenv("EXEC");
    if (!exec) return 3;
    const char* temp = std::getenv("TEMP");
    if (!temp) return 4;
    if (!member || !*member) return 5;

    // The host's own 7za in EXEC when there is one, else the system's.
    std::string program = Kov_Path((std::string(exec) + "\\7za").c_str());
    const bool search_path = ::access(program.c_str(), X_OK) != 0;
    if (search_path) program = "7za";

    // Only a plain member name can be looked for afterwards.
    const bool plain = std::strpbrk(member, "*?") == nullptr;
    const std::string extracted = target + "/" + member;
    struct stat st;
    const bool existed = plain && ::stat(extracted.c_str(), &st) == 0;

    std::vector<std::string> args{program, "e", Kov_Path(archive), member, "-o" + target, "-y"};
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(&s[0]);
    argv.push_back(nullptr);

    const std::string protocol = Kov_Path((std::string(temp) + "\\7zprot.txt").c_str());
    const int old_cursor = currentMouseCursor();
    setMouseCursor(KOV_CURSOR_BUSY);

    int result = 5;
    posix_spawn_file_actions_t actions;
    const int protocol_fd = open_protocol(protocol);
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        if (protocol_fd >= 0) ::close(protocol_fd);
    } else {
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (protocol_fd >= 0)
            ::posix_spawn_file_actions_adddup2(&actions, protocol_fd, 1);
        else
            ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        std::fflush(nullptr);
        const int rc = search_path ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                                   : ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        if (protocol_fd >= 0) ::close(protocol_fd);
        if (rc == 0) {
            int status = 0;
            pid_t w;
            while ((w = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
            if (w == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) result = 0;
        }
    }
    // 7-Zip ends with success also when the member is not in the archive.
    if (result == 0 && plain && !existed && ::stat(extracted.c_str(), &st) != 0) result = 5;

    setMouseCursor(old_cursor);
    return result;
}

// ---- texts -------------------------------------------------------------------------

int Kov_Check_File_Name(const char* name, int show)
{
    const char* text = nullptr;
    if (name && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0))
        text = cp850("Eine Datei darf weder '.' noch '..' heißen!");
    else if (name && std::strpbrk(name, "\\/:*?\"<>|"))
        text = cp850("Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!");
    if (!text) return 1;
    if (show) show_message(text, nullptr, nullptr);
    return 0;
}

int Text_Width_In_Font(const char* s, int font)
{
    Pop_RFont(font);
    int extent[2] = {0, 0};
    if (s) pxQTxX(s, -1, extent);
    const int w = extent[1] - extent[0];
    Push_RFont();
    return w;
}

// ---- spinner -----------------------------------------------------------------------

namespace {

// The spinner draws each frame as one whole drawing with a drawing state of
// its own: the caller's thread goes on drawing meanwhile (the wait box's
// status line), and neither may see the other's colour, font, viewport or
// buffer state, nor a frame half drawn.
void spinner_main()
{
    Spinner& s = spinner();
    const int x = s.x.load(), y = s.y.load();
    Kov_Screen_Begin_Own_Drawing();
    intptr_t saved = Save_Screen_Rectangle(x, y, x + 83, y + 83);
    Kov_Screen_End_Own_Drawing();
    int k = 0;
    while (s.run.load()) {
        Kov_Screen_Begin_Own_Drawing();
        const int state = pxBuff(-1);
        Restore_Screen_Rectangle(saved);
        saved = Save_Screen_Rectangle(x, y, x + 83, y + 83);
        pxDrawPartialTransparentDIB("Anima2.bmp", 1 + 85 * k, 1, 84, 84, x, y, x + 83, y + 83, 0, 0, 255, 255, 0);
        pxBuff(state);
        Kov_Screen_End_Own_Drawing();
        pxFlsh();
        k = (k + 1) % 12;
        // One frame every 100 ms; a stop wakes the thread at once. A frame
        // that runs out with the stop already given is counted: its wake was
        // missed, and the stop waited out the frame.
        std::unique_lock<std::mutex> g(s.lock);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.frame_ms.load());
        while (s.run.load()) {
            if (s.wake.wait_until(g, until) == std::cv_status::timeout) {
                if (!s.run.load()) ++s.waited_out_after_stop;
                break;
            }
        }
    }
    Kov_Screen_Begin_Own_Drawing();
    Restore_Screen_Rectangle(saved);
    Kov_Screen_End_Own_Drawing();
    pxFlsh();
}

} // namespace

intptr_t Kov_Start_Spinner(int x, int y)
{
    Spinner& s = spinner();
    if (s.thread.joinable()) return -1;
    if (x < 0 || y < 0) {
        x = NPIXEL_X / 2 - 41;
        y = NPIXEL_Y / 2 - 41;
    }
    s.x.store(x);
    s.y.store(y);
    s.run.store(true);
    try {
        s.thread = std::thread(spinner_main);
    } catch (...) {
        s.run.store(false);
        return -1;
    }
    return 1;
}

void Kov_Stop_Spinner()
{
    Spinner& s = spinner();
    if (!s.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.run.store(false);
    }
    s.wake.notify_all();
    s.thread.join();
}

int Kov_Spinner_Running() { return spinner().thread.joinable() ? 1 : 0; }

int Kov_Spinner_Set_Frame_Ms(int ms) { return spinner().frame_ms.exchange(ms > 0 ? ms : kSpinnerFrameMs); }

int Kov_Spinner_Frames_Waited_Out_After_Stop() { return spinner().waited_out_after_stop.load(); }

void Kov_Tools_Reset()
{
    Kov_Stop_Spinner();
    Kov_Spinner_Set_Frame_Ms(0);
    spinner().waited_out_after_stop.store(0);
    g_photo_pid = -1;
    std::memset(&g_component, 0, sizeof g_component);
    g_sleep = nullptr;
}

void Kov_Tools_Install()
{
    const KovToolRunFunctions run = {&Kov_Select_Component, &Kov_Unpack_7za, &Kov_Wait_For_Tool};
    Kov_Set_Tool_Run_Functions(&run);
}
