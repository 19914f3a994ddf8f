// The host's message window in its three user-interface modes.
#include "platform/kovhost.h"

#include "platform/kovcp.h"
#include "platform/kovgui.h"
#include "platform/kovlocale.h"
#include "platform/kovmessage.h"
#include "platform/kovnumtext.h"
#include "platform/kovscript.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Guards the one shared message; each setter copies its argument before taking the lock and writes
// its script log line only after releasing it.
std::mutex g_lock;

KovMessageText& msg()
{
    // Made on first use and never deleted; every access goes through msg() under g_lock.
    static KovMessageText* m = new KovMessageText;
    return *m;
}

} // namespace

KovMessageText Kov_Message_Take()
{
    std::lock_guard<std::mutex> g(g_lock);
    // The copy is taken under the lock, so a concurrent Fill_Message lands wholly before or wholly
    // after it; clearing title and symbol afterwards means a following Draw_Message with no new
    // Set_Message_Title shows no title and symbol 0.
    KovMessageText m = msg();
    msg().title.clear();
    msg().symbol = 0;
    return m;
}

// The lines are code page 850, like the host's files; the terminal shows its
// own character set.
void Kov_Message_Print(const KovMessageText& m)
{
    if (!m.title.empty()) Kov_Fprintf(stderr, "[%s]\n", Kov_Cp850_To_Console(m.title).c_str());
    for (const std::string& l : m.lines) Kov_Fprintf(stderr, "%s\n", Kov_Cp850_To_Console(l).c_str());
}

extern "C" {

void Init_Message(void)
{
    {
        std::lock_guard<std::mutex> g(g_lock);
        msg().lines.clear();
    }
    Kov_Script_Log("Init_Message");
}

void Fill_Message(const char* line)
{
    // A null line still adds a line, an empty one.
    const std::string l = line ? line : "";
    {
        std::lock_guard<std::mutex> g(g_lock);
        msg().lines.push_back(l);
    }
    Kov_Script_Log("Fill_Message %s", l.c_str());
}

void Set_Message_Title(const char* title)
{
    const std::string t = title ? title : "";
    {
        std::lock_guard<std::mutex> g(g_lock);
        msg().title = t;
    }
    Kov_Script_Log("Set_Message_Title %s", t.c_str());
}

void Set_Message_Symbol(int symbol, int a, int b, int c)
{
    {
        std::lock_guard<std::mutex> g(g_lock);
        msg().symbol = symbol;
    }
    Kov_Script_Log("Set_Message_Symbol %d %d %d %d", symbol, a, b, c);
}

int Draw_Message(void)
{
    const KovMessageText m = Kov_Message_Take();
    switch (Kov_Ui_Mode()) {
        case KOV_UI_SCRIPTED: {
            intptr_t v = 0;
            // No scripted value, or a value of 0, answers 0; any other value answers 1.
            int answer = Kov_Script_Pop("message", &v, nullptr, 0) && v != 0 ? 1 : 0;
            Kov_Script_Log("Draw_Message -> %d", answer);
            return answer;
        }
        case KOV_UI_INTERACTIVE: {
            const int r = Kov_Gui_Hooks_Of_Window("Draw_Message")->message_box(m.title, m.lines, m.symbol, 0, 0);
            // The numeric locale is set back to C each time the window returns, before its result
            // is passed on.
            Kov_Numeric_C_Locale();
            return r;
        }
        // Any mode other than scripted or interactive prints the message to standard error and
        // reports 0.
        default: Kov_Message_Print(m); return 0;
    }
}

int Answer_is_Yes(int flag)
{
    const KovMessageText m = Kov_Message_Take();
    switch (Kov_Ui_Mode()) {
        case KOV_UI_SCRIPTED: {
            intptr_t v = 0;
            int yes = Kov_Script_Pop("answer", &v, nullptr, 0) && v != 0 ? 1 : 0;
            Kov_Script_Log("Answer_is_Yes %d -> %d", flag, yes);
            return yes;
        }
        case KOV_UI_INTERACTIVE: {
            const int r =
                Kov_Gui_Hooks_Of_Window("Answer_is_Yes")->message_box(m.title, m.lines, m.symbol, 1, flag ? 1 : 0);
            Kov_Numeric_C_Locale();
            return r;
        }
        default:
            // Nobody can answer in a batch run: the cautious answer is no.
            Kov_Message_Print(m);
            Kov_Fprintf(stderr, "(Ja/Nein) -> Nein\n");
            return 0;
    }
}

int Kov_Answer_Yes_No_Cancel(int flag)
{
    const KovMessageText m = Kov_Message_Take();
    switch (Kov_Ui_Mode()) {
        case KOV_UI_SCRIPTED: {
            intptr_t v = 0;
            int answer = KOV_ANSWER_CANCEL;
            if (Kov_Script_Pop("answer", &v, nullptr, 0))
                answer = v > 0 ? KOV_ANSWER_YES : v == 0 ? KOV_ANSWER_NO : KOV_ANSWER_CANCEL;
            Kov_Script_Log("Kov_Answer_Yes_No_Cancel %d -> %d", flag, answer);
            return answer;
        }
        case KOV_UI_INTERACTIVE: {
            const int r = Kov_Gui_Hooks_Of_Window("Kov_Answer_Yes_No_Cancel")
                              ->message_box(m.title, m.lines, m.symbol, 2, flag ? 1 : 0);
            Kov_Numeric_C_Locale();
            // The window's result is mapped the same way as a scripted value: above 0 yes, 0 no,
            // below 0 cancel.
            return r > 0 ? KOV_ANSWER_YES : r == 0 ? KOV_ANSWER_NO : KOV_ANSWER_CANCEL;
        }
        default:
            Kov_Message_Print(m);
            Kov_Fprintf(stderr, "(Ja/Nein/Abbrechen) -> Abbrechen\n");
            return KOV_ANSWER_CANCEL;
    }
}

int PrintMessage(const char* text)
{
    Kov_Script_Log("PrintMessage %s", text ? text : "");
    // Init_Message clears only the lines, so a title and symbol set before this call still show.
    Init_Message();
    const std::string t = text ? text : "";
    size_t start = 0;
    while (start <= t.size()) {
        size_t nl = t.find('\n', start);
        if (nl == std::string::npos) nl = t.size();
        // A piece is kept when it is not empty or ends at a newline: "a\n\nb" gives "a", "" and
        // "b"; "a\n" gives only "a", since the empty rest after the last newline ends the text; ""
        // gives no line.
        if (nl > start || nl < t.size()) Fill_Message(t.substr(start, nl - start).c_str());
        if (nl == t.size()) break;
        start = nl + 1;
    }
    return Draw_Message();
}

} // extern "C"
