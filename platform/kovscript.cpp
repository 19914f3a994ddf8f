// The user-interface mode (interactive, batch, scripted) from KOV_UI_MODE and the scripted
// queue of answers with its log of every call.
#include "platform/kovscript.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kovnumtext.h"

namespace {

struct Entry {
    std::string channel;
    intptr_t value;
    std::string text;
    bool has_text;
};

struct ScriptState {
    std::mutex lock;
    int forced_mode = -1;
    std::deque<Entry> queue;
    std::deque<std::string> log; // deque: line pointers stay valid while lines are added
    std::string joined;
};

ScriptState& state()
{
    static ScriptState* s = new ScriptState; // lives for the run, also during exit
    return *s;
}

// Returns -1 for an unset variable or any other text: the match is exact, so "Batch" or "batch "
// gives -1.
int mode_from_env()
{
    const char* v = std::getenv("KOV_UI_MODE");
    if (v) {
        if (std::strcmp(v, "batch") == 0) return KOV_UI_BATCH;
        if (std::strcmp(v, "scripted") == 0) return KOV_UI_SCRIPTED;
        if (std::strcmp(v, "interactive") == 0) return KOV_UI_INTERACTIVE;
    }
    return -1;
}

} // namespace

extern "C" int Kov_Has_Display(void)
{
    // Message windows need a widget application; asked by name, so that the
    // core needs no widgets.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !app->inherits("QApplication")) return 0;
    // A window can only be shown from the application's own thread, so any other thread gets 0
    // even when a display exists.
    if (QThread::currentThread() != app->thread()) return 0;
    const QString p = QGuiApplication::platformName();
    if (p == QLatin1String("offscreen") || p == QLatin1String("minimal")) return 0;
    return 1;
}

extern "C" int Kov_Ui_Mode(void)
{
    int m;
    {
        ScriptState& s = state();
        std::lock_guard<std::mutex> g(s.lock);
        m = s.forced_mode;
    }
    // The override is read under the lock, but the environment and Kov_Has_Display are read after
    // it is released, so the lock is never held while Qt is asked.
    if (m < 0) m = mode_from_env();
    if (m == KOV_UI_SCRIPTED || m == KOV_UI_BATCH) return m;
    // Interactive (asked for or by default) needs a window system; without one
    // nothing could answer, so behave as in batch.
    return Kov_Has_Display() ? KOV_UI_INTERACTIVE : KOV_UI_BATCH;
}

extern "C" void Kov_Set_Ui_Mode(int mode)
{
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    // Any value outside the enum, such as 5, clears the override just as -1 does.
    s.forced_mode = (mode >= KOV_UI_INTERACTIVE && mode <= KOV_UI_SCRIPTED) ? mode : -1;
}

extern "C" void Kov_Script_Reset(void)
{
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.queue.clear();
    s.log.clear();
    s.joined.clear();
}

extern "C" void Kov_Script_Push(const char* channel, intptr_t value, const char* text)
{
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    // A null channel is stored as "", which is the same mapping that Kov_Script_Pop and
    // Kov_Script_Pending use, so the entries are found. A null text is stored as "", with has_text
    // set to false.
    s.queue.push_back(Entry{channel ? channel : "", value, text ? text : "", text != nullptr});
}

extern "C" int Kov_Script_Pop(const char* channel, intptr_t* value, char* text, size_t n)
{
    const std::string ch = channel ? channel : "";
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    // The search runs in push order, so the first match is the oldest entry of that channel.
    // Entries of other channels keep their places.
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (it->channel != ch) continue;
        if (value) *value = it->value;
        if (text && n > 0) {
            // The text is cut to n-1 bytes and always terminated: "yes" with n 3 gives "ye", and n
            // 1 gives "".
            size_t k = it->text.size() < n - 1 ? it->text.size() : n - 1;
            std::memcpy(text, it->text.data(), k);
            text[k] = 0;
        }
        s.queue.erase(it);
        return 1;
    }
    return 0;
}

extern "C" int Kov_Script_Pending(const char* channel)
{
    const std::string ch = channel ? channel : "";
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    int n = 0;
    for (const Entry& e : s.queue)
        if (e.channel == ch) ++n;
    return n;
}

extern "C" void Kov_Script_Log(const char* fmt, ...)
{
    // Kov_Ui_Mode takes the same non-recursive mutex, so it must be called before the lock below
    // is taken.
    if (!fmt || Kov_Ui_Mode() != KOV_UI_SCRIPTED) return;
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The sizing call consumes ap, so the second formatting pass needs its own copy.
    va_copy(ap2, ap);
    int len = Kov_Vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string line;
    if (len > 0) {
        // The extra byte holds the terminator that formatting writes, and the resize drops it. A
        // length of zero or below leaves an empty line in the log.
        line.resize(size_t(len) + 1);
        Kov_Vsnprintf(&line[0], line.size(), fmt, ap2);
        line.resize(size_t(len));
    }
    va_end(ap2);
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.log.push_back(line);
}

extern "C" int Kov_Script_Log_Count(void)
{
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return int(s.log.size());
}

extern "C" const char* Kov_Script_Log_Line(int i)
{
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (i < 0 || size_t(i) >= s.log.size()) return nullptr;
    // The pointer stays valid while lines are appended, because deque growth does not move
    // existing lines. It is lost on a reset or a clear.
    return s.log[size_t(i)].c_str();
}

extern "C" const char* Kov_Script_Log_Text(void)
{
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    // The text is rebuilt on every call, so a pointer returned by an earlier call may no longer be
    // valid.
    s.joined.clear();
    for (const std::string& l : s.log) {
        s.joined += l;
        s.joined += '\n';
    }
    return s.joined.c_str();
}

extern "C" void Kov_Script_Clear_Log(void)
{
    ScriptState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.log.clear();
    s.joined.clear();
}
