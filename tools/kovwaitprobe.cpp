// Shows that the waits of the host library reach the screen while their caller
// is busy: run under an X server in interactive mode, it opens the wait box
// (whose spinner must turn),
// the progress list and the tool wait box one after another, and a thread of
// its own photographs the real windows (XGetImage) while the caller works or
// waits, comparing them with the host screen's canvas. A main window whose
// colour changes on a timer must keep repainting during the tool wait; while
// the program waits for a tool it started (the annex editor) its timer must
// stand still and a queued call wait, and the main window, covered by another
// window and uncovered again meanwhile, must be painted again. A progress bar,
// the saved box and the sand clock each keep the screen's window, which goes
// with the last of them, in any order.
//
//   KOV_UI_MODE=interactive xvfb-run -s '-screen 0 1366x768x24' kovwaitprobe [--shots DIR]
//
// Prints one line "<wait> <1|0>" per check; exit code 0 when all pass, 1 when
// one fails, 2 without an X display (or when --shots names no folder).
#include "hostenv/screen/kovscreentools.h"
#include "hostenv/screen/kovtools.h"
#include "hostenv/screen/kovwaitbox.h"
#include "platform/gui/kovguipart.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovscript.h"
#include "screen/gui/kovscreenwindow.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "screen/kovscreenimage.h"
#include "sheets/progress.h"
#include "tools/toolpicture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// A window of the program that is not the host's screen: its colour steps on
// every tick of a timer, so a photograph shows whether it was repainted.
class Ticker : public QWidget {
public:
    Ticker()
    {
        setWindowTitle(QStringLiteral("Hauptfenster"));
        setFixedSize(200, 120);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            ++ticks_;
            update();
        });
        timer_.start(40);
    }

    int ticks() const { return ticks_; }
    // The colour that a paint at this moment gives.
    QRgb colour() const { return QColor::fromHsv((ticks_ * 37) % 360, 255, 255).rgb(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(colour()));
    }

private:
    QTimer timer_;
    int ticks_ = 0;
};

// The caller at work: no call into the window system until the camera's
// thread is done (at most cap_ms milliseconds).
void busy_until(const std::atomic<bool>& done, int cap_ms)
{
    const int64_t end = Kov_Clock_Ms() + cap_ms;
    volatile double x = 0.0;
    while (!done.load() && Kov_Clock_Ms() < end)
        for (int i = 0; i < 10000; ++i) x = x + 1e-9 * i;
}

// Asks check() every 100 ms until it holds (true) or ms milliseconds have
// passed (false). A wait is right as soon as its picture is on the screen; a
// loaded machine may take its time to put it there, and a single photograph
// at a fixed moment would call that a fault.
template <class Check> bool within(int ms, Check check)
{
    const int64_t end = Kov_Clock_Ms() + ms;
    for (;;) {
        if (check()) return true;
        if (Kov_Clock_Ms() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// How long each check may wait for its picture.
constexpr int kPatience = 5000;

// Photographs of real windows through a connection of the probe's own.
class Camera {
public:
    Camera() : d_(XOpenDisplay(nullptr)) {}
    ~Camera()
    {
        if (d_) XCloseDisplay(d_);
    }
    bool ok() const { return d_ != nullptr; }

    // The area (x, y, w, h) of the root window, as the screen shows it now.
    QImage shoot(int x, int y, int w, int h)
    {
        XImage* xi = XGetImage(d_, DefaultRootWindow(d_), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (!xi) return QImage();
        QImage img(w, h, QImage::Format_RGB32);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) img.setPixel(c, r, 0xFF000000u | (XGetPixel(xi, c, r) & 0xFFFFFFu));
        XDestroyImage(xi);
        return img;
    }

    // A black window of another client over the area (x, y, w, h) for ms
    // milliseconds, then gone: the windows below must paint that part again.
    void cover(int x, int y, int w, int h, int ms)
    {
        XSetWindowAttributes a;
        a.override_redirect = True;
        a.background_pixel = BlackPixel(d_, DefaultScreen(d_));
        const Window win = XCreateWindow(d_, DefaultRootWindow(d_), x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                                         InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(d_, win);
        XSync(d_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        XDestroyWindow(d_, win);
        XSync(d_, False);
    }

private:
    Display* d_;
};

// The share of pixels in which the photograph of the screen window's area
// (x, y, w, h in canvas coordinates) equals the canvas.
double agreement(const QImage& photo, const QImage& canvas, int x, int y)
{
    if (photo.isNull()) return 0.0;
    int same = 0;
    for (int r = 0; r < photo.height(); ++r)
        for (int c = 0; c < photo.width(); ++c)
            if ((photo.pixel(c, r) & 0xFFFFFFu) == (canvas.pixel(x + c, y + r) & 0xFFFFFFu)) ++same;
    return double(same) / double(photo.width() * photo.height());
}

// Not the screen's empty desktop: more than one colour in the area.
bool shows_something(const QImage& canvas, int x, int y, int w, int h)
{
    const QRgb first = canvas.pixel(x, y);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (canvas.pixel(x + c, y + r) != first) return true;
    return false;
}

std::string g_shots;

// The photographs for --shots, written once every check is done: a write (with
// its sync) must not take the time the checks measure in.
std::mutex g_kept_lock;
std::vector<std::pair<std::string, QImage>> g_kept;

void keep(const QImage& img, const char* name)
{
    if (g_shots.empty() || img.isNull()) return;
    std::lock_guard<std::mutex> lock(g_kept_lock);
    // A check that photographs again keeps its last photograph.
    for (auto& k : g_kept)
        if (k.first == name) {
            k.second = img;
            return;
        }
    g_kept.emplace_back(name, img);
}

// Writes the photographs kept; the program's exit code (all checks passed: 0).
int write_kept(bool all)
{
    std::fflush(stdout);
    std::lock_guard<std::mutex> lock(g_kept_lock);
    for (const auto& k : g_kept) Tool_Save_Picture(k.second, g_shots + "/" + k.first + ".png", "PNG", "kovwaitprobe");
    return all ? 0 : 1;
}

// The folder of --shots DIR, where the photographs go: anything else under its
// name is named at once (false).
bool read_shots(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--shots") == 0) g_shots = argv[i + 1];
    struct stat st;
    if (g_shots.empty() || ::stat(Kov_Path(g_shots.c_str()).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return true;
    const std::string kind = Kov_Not_Regular_Kind(g_shots.c_str());
    const std::string why = " ist kein Ordner, sondern " + (kind.empty() ? std::string("eine Datei") : kind);
    Kov_Fprintf(stderr, "kovwaitprobe: --shots \"%s\"%s.\n", Kov_Utf8_To_Console(g_shots).c_str(),
                Kov_Utf8_To_Console(why).c_str());
    return false;
}

// Whether the area (canvas coordinates) of the screen window shows the wait:
// not before delay_ms, the canvas must hold something else there than before
// the wait (its picture is drawn), and a photograph of the window must show
// what the canvas holds at that moment. Asked again and again until both
// hold or the patience is at its end.
bool screen_shows(Camera& cam, QPoint origin, int delay_ms, QRect area, const QImage& before, const char* name)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    return within(kPatience, [&] {
        const QImage canvas = Kov_Screen_Image();
        if (canvas.copy(area) == before.copy(area)) return false;
        const QImage photo = cam.shoot(origin.x() + area.x(), origin.y() + area.y(), area.width(), area.height());
        keep(photo, name);
        return shows_something(canvas, area.x(), area.y(), area.width(), area.height()) &&
               agreement(photo, canvas, area.x(), area.y()) > 0.97;
    });
}

// Whether the area (x, y, w, h of the root window) changes: a first
// photograph, then others until one differs from it.
bool changes(Camera& cam, int x, int y, int w, int h, const char* first_name, const char* later_name)
{
    const QImage a = cam.shoot(x, y, w, h);
    keep(a, first_name);
    if (a.isNull()) return false;
    return within(kPatience, [&] {
        const QImage b = cam.shoot(x, y, w, h);
        keep(b, later_name);
        return !b.isNull() && b != a;
    });
}

} // namespace

int main(int argc, char** argv)
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    if (!read_shots(argc, argv)) return 2;
    QApplication app(argc, argv);
    Camera cam;
    if (!cam.ok() || QGuiApplication::platformName() != QLatin1String("xcb") || Kov_Ui_Mode() != KOV_UI_INTERACTIVE) {
        Kov_Fprintf(stderr, "kovwaitprobe: braucht eine X-Anzeige und KOV_UI_MODE=interactive\n");
        return 2;
    }

    // The screen window on the left, the program's window beside it.
    KovScreenWindow* screen = KovScreenWindow::instance();
    screen->move(0, 0);
    Ticker main_window;
    main_window.move(1100, 40);
    main_window.show();
    const int64_t until = Kov_Clock_Ms() + 2000;
    while (!(main_window.windowHandle() && main_window.windowHandle()->isExposed()) && Kov_Clock_Ms() < until)
        app.processEvents(QEventLoop::AllEvents, 20);
    auto origin = [screen] { return screen->mapToGlobal(QPoint(0, 0)); };
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    bool all = true;

    // The wait box: opened, then the caller computes without a pause. Its
    // spinner turns meanwhile: two photographs of it a little apart differ.
    {
        const QImage before = Kov_Screen_Image();
        Wait_Box_Printf("Probe: Berechnung");
        const QPoint o = origin();
        std::atomic<bool> seen{false}, turning{false}, done{false};
        std::thread t([&] {
            seen = screen_shows(cam, o, 600, QRect(cx - 130, cy + 20, 260, 45), before, "waitbox");
            turning = changes(cam, o.x() + cx - 48, o.y() + cy - 62, 84, 84, "spinner-1", "spinner-2");
            done = true;
        });
        busy_until(done, 3 * kPatience);
        t.join();
        Wait_Box_Close();
        Kov_Fprintf(stdout, "waitbox %d\nspinner %d\n", seen.load() ? 1 : 0, turning.load() ? 1 : 0);
        all = all && seen && turning;
    }

    // The progress list with a half-full bar, the caller busy.
    {
        ProgressList list[PROGRESS_RECORDS];
        Progress_Init(list, 1);
        Kov_Snprintf(list[0].text, sizeof list[0].text, "Probe");
        Kov_Snprintf(list[1].text, sizeof list[1].text, "Schritt");
        list[1].number = 10;
        const QImage before = Kov_Screen_Image();
        Progress_Open(list);
        Progress_Set_Count(0, 5);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Kov_Ui_Sheet_Frame(&x1, &y1, &x2, &y2);
        const QPoint o = origin();
        std::atomic<bool> seen{false}, done{false};
        std::thread t([&] {
            seen = x2 > x1 && y2 > y1 &&
                   screen_shows(cam, o, 600, QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1), before, "progress");
            done = true;
        });
        busy_until(done, 2 * kPatience);
        t.join();
        Progress_Close();
        Kov_Fprintf(stdout, "progress %d\n", seen.load() ? 1 : 0);
        all = all && seen;
    }

    // The tool wait: the "tool" is this process's own marker, taken away by
    // the camera's thread after its photographs. Meanwhile the program's
    // main window must go on repainting. It repaints only in the wait's
    // pauses, after the wait has looked for the marker once and seen it: the
    // marker goes no earlier.
    {
        const char* const title = "KOV - Probe";
        const QImage before = Kov_Screen_Image();
        KOVRegisterWindow(title);
        const QPoint o = origin();
        const QPoint m = main_window.mapToGlobal(QPoint(100, 60));
        std::atomic<bool> box{false}, repainted{false};
        std::thread t([&] {
            box = screen_shows(cam, o, 700, QRect(cx - 130, cy - 30, 261, 61), before, "toolwait");
            repainted = changes(cam, m.x(), m.y(), 1, 1, "mainwindow-1", "mainwindow-2");
            KOVUnregisterWindow(title);
        });
        Kov_Wait_For_Tool(title, -1, "Bitte warten", 12, 110, int(::getpid()));
        t.join();
        Kov_Fprintf(stdout, "toolwait %d\nmainwindow %d\n", box.load() ? 1 : 0, repainted.load() ? 1 : 0);
        all = all && box && repainted;
    }

    // The screen services: the window shows with a bar, the saved box and the
    // sand clock, and goes when the last of them has gone, not before.
    {
        bool goes = true;
        void (*const go[3])() = {[] { Kov_Progress_Close(0); }, [] { Kov_Restore_Box(); }, [] { Kov_Sandclock_End(); }};
        int order[3] = {0, 1, 2};
        do {
            goes = goes && !screen->isVisible();
            goes = goes && Kov_Progress_Open(100, 100, 200, 0) == 0;
            Kov_Save_Box(10, 10, 60, 40);
            Kov_Sandclock_Init(20, 300, Nearest_Color_Index(240, 240, 240));
            Kov_Sandclock_Step();
            for (int i = 0; i < 3; ++i) {
                goes = goes && screen->isVisible();
                go[order[i]]();
            }
            goes = goes && !screen->isVisible();
        } while (std::next_permutation(order, order + 3));
        Kov_Fprintf(stdout, "screengoes %d\n", goes ? 1 : 0);
        all = all && goes;
    }

    // A tool the program waits for (KOVSpawnv in mode 0): nothing of the
    // program runs meanwhile, but its windows stay painted.
    {
        const int ticks = main_window.ticks();
        bool queued = false;
        QObject context; // takes a call still queued with it
        QMetaObject::invokeMethod(
            &context, [&queued] { queued = true; }, Qt::QueuedConnection);
        const QPoint m = main_window.mapToGlobal(QPoint(0, 0));
        const QRgb colour = main_window.colour();
        std::atomic<bool> painted{false};
        std::thread t([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cam.cover(m.x(), m.y(), 200, 120, 300);
            // Photographed until painted again, well before the tool ends.
            painted = within(2500, [&] {
                const QImage shot = cam.shoot(m.x(), m.y(), 200, 120);
                keep(shot, "spawnwait");
                bool all_colour = !shot.isNull();
                for (int r = 0; all_colour && r < shot.height(); ++r)
                    for (int c = 0; c < shot.width(); ++c)
                        if ((shot.pixel(c, r) & 0xFFFFFFu) != (colour & 0xFFFFFFu)) all_colour = false;
                return all_colour;
            });
        });
        const char* argv[] = {"/bin/sleep", "3.5", nullptr};
        const int rc = KOVSpawnv(KOV_SPAWN_WAIT, "/bin/sleep", argv);
        t.join();
        const bool still = rc == 0 && main_window.ticks() == ticks && !queued;
        app.processEvents();
        Kov_Fprintf(stdout, "spawnwait %d\nspawnpaint %d\n", still ? 1 : 0, painted.load() ? 1 : 0);
        all = all && still && painted;
    }
    return write_kept(all);
}
