// The short editors of the host's user-interface library on the screen stand-in.
#include "screen/kovedit.h"

#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovscreen.h"
#include "screen/kovscreen_p.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int kFont = 0x1000;     // the normal sheet font
const int kCharWidth = 8;     // of that font
const int kBoxHeight = 20;    // the box runs from y to y + kBoxHeight
const int kFloatMax = 511;    // the longest number text (the fields' working buffer)
const int kTextMax = 1 << 20; // a bound on what a caller may announce

int g_last_key = 0;
// Whether the last text edit ended with its text at the maximum or refused a
// typed character there (see Short_Edit_Text_Limit_Reached).
bool g_limit_reached = false;
int g_scroll_max = -1;
// What the last float edit refused (see Short_Edit_Float_Refused_Text).
std::string g_refused;
bool g_has_refused = false;

struct LineEdit;
// The edit box running now, for the window's input method (its text cursor).
const LineEdit* g_open = nullptr;

// A format is one conversion of a double with its flags, width and precision,
// and any text around it ("%%" included). Anything else could read what is not
// there, so it is replaced.
bool valid_format(const char* f)
{
    if (!f) return false;
    int conversions = 0;
    for (const char* p = f; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        for (int n = 0; std::isdigit((unsigned char)*p); ++p)
            if (++n > 3) return false;
        if (*p == '.') {
            ++p;
            for (int n = 0; std::isdigit((unsigned char)*p); ++p)
                if (++n > 3) return false;
        }
        if (*p == 'l') ++p;
        if (!*p || !std::strchr("feEgGaA", *p)) return false;
        ++conversions;
    }
    return conversions == 1;
}

// A text of the format outside its conversion: "%%" stands for '%'.
std::string literal_text(const std::string& t)
{
    std::string s;
    for (size_t i = 0; i < t.size(); ++i) {
        s += t[i];
        if (t[i] == '%' && i + 1 < t.size() && t[i + 1] == '%') ++i;
    }
    return s;
}

std::string trimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// The number of a field as its format shows it, where that gives the value
// back (1.3 in "%4.2f" is "1.30"); else the value as stored, with every digit
// it holds and its sign ("1.30000000000001", "-1e-09", "-0", never a "1.30"
// or "0.00" that would read as another number), right-aligned where the
// format pads.
std::string field_number(const std::string& conversion, double v)
{
    char buf[kFloatMax + 1];
    const int n = Kov_Snprintf(buf, sizeof buf, conversion.c_str(), v);
    if (n < 0) return std::string();
    const std::string formatted(buf, size_t(std::min(n, kFloatMax)));
    double back = 0.0;
    if (!std::isfinite(v) || (Kov_Read_Number(trimmed(formatted).c_str(), &back) == KOV_NUMBER_OK && back == v &&
                              std::signbit(back) == std::signbit(v)))
        return formatted;
    char stored[64];
    Kov_Format_Stored(v, stored, sizeof stored);
    std::string number = stored;
    if (!formatted.empty() && formatted[0] == ' ' && number.size() < formatted.size())
        number.insert(0, formatted.size() - number.size(), ' ');
    return number;
}

// The value in the format as a German screen shows it: the number with the
// decimal comma, the text around it as the format has it.
std::string format_value(const char* format, double v)
{
    const std::string f = valid_format(format) ? format : "%g";
    size_t at = 0;
    while ((at = f.find('%', at)) != std::string::npos && f.compare(at, 2, "%%") == 0) at += 2;
    const size_t end = f.find_first_of("feEgGaA", at) + 1; // the one conversion, checked above
    std::string number = field_number(f.substr(at, end - at), v);
    std::replace(number.begin(), number.end(), '.', ',');
    const std::string s = literal_text(f.substr(0, at)) + number + literal_text(f.substr(end));
    return s.substr(0, size_t(kFloatMax));
}

// A typed number, by the one reader of numbers from outside: a decimal point
// or comma, an exponent; no hexadecimal number, no "inf", no "nan" that
// strtod would take.
bool parse_number(const std::string& text, double* out) { return Kov_Read_Number(text.c_str(), out) == KOV_NUMBER_OK; }

// Draws with the callers' drawing state kept.
struct Plain {
    kovscreen::DrawState keep;
    Plain() : keep(kovscreen::push_plain_state()) {}
    ~Plain() { kovscreen::pop_state(keep); }
};

struct LineEdit {
    std::string text;
    int max = 0;       // most bytes
    int visible = 1;   // characters shown at a time
    int cursor = 0;    // before this byte
    int first = 0;     // the first byte shown
    bool fresh = true; // the whole text selected: typing replaces it
    bool changed = false;
    bool refused = false; // a typed character found the text at its maximum
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    int len() const { return int(text.size()); }
    int text_x() const { return x1 + 8; }
    int base() const { return y1 + 14; }
    int cursor_x() const { return text_x() + (cursor - first) * kCharWidth; }
    bool inside(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

    void keep_cursor_shown()
    {
        first = std::min(first, cursor);
        if (cursor - first > visible) first = cursor - visible;
        first = std::max(0, std::min(first, len()));
    }

    void draw() const
    {
        {
            Plain p;
            pxFgc(WHITE_CI);
            pxRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
            pxFgc(BLACK_CI);
            pxLine(x1, y1, x2, y1);
            pxLine(x2, y1, x2, y2);
            pxLine(x2, y2, x1, y2);
            pxLine(x1, y2, x1, y1);
            pxView(x1 + 2, y1 + 1, x2 - 2, y2 - 1);
            Pop_RFont(kFont);
            const int shown = std::min(visible, len() - first);
            if (fresh && len() > 0) {
                pxFgc(Nearest_RGB_Color(0, 120, 215));
                pxRect(text_x() - 1, base() - 11, text_x() + shown * kCharWidth, base() + 3);
                pxFgc(WHITE_CI);
            } else {
                pxFgc(BLACK_CI);
            }
            if (shown > 0) pxText(text_x(), base(), text.data() + first, shown);
            if (!fresh) {
                pxFgc(BLACK_CI);
                pxLine(cursor_x(), base() - 11, cursor_x(), base() + 3);
            }
            Push_RFont();
        }
        pxFlsh();
    }

    void take_fresh()
    {
        if (!fresh) return;
        fresh = false;
        cursor = len();
    }

    void clear_fresh()
    {
        fresh = false;
        text.clear();
        cursor = first = 0;
        changed = true;
    }

    // Returns the key that ends the edit, or -1 to go on.
    int key(int k)
    {
        switch (k) {
            case KOV_KEY_RETURN:
            case KOV_KEY_TAB:
            case KOV_KEY_ESCAPE:
            case KOV_KEY_UP:
            case KOV_KEY_DOWN: return k;
            case KOV_KEY_BACKSPACE: // Backspace
                if (fresh) {
                    clear_fresh();
                } else if (cursor > 0) {
                    text.erase(size_t(cursor - 1), 1);
                    --cursor;
                    changed = true;
                }
                break;
            case KOV_KEY_DELETE: // Delete
                if (fresh) {
                    clear_fresh();
                } else if (cursor < len()) {
                    text.erase(size_t(cursor), 1);
                    changed = true;
                }
                break;
            case KOV_KEY_LEFT: // Left
                take_fresh();
                cursor = std::max(0, cursor - 1);
                break;
            case KOV_KEY_RIGHT: // Right
                take_fresh();
                cursor = std::min(len(), cursor + 1);
                break;
            case KOV_KEY_HOME: // Home
                take_fresh();
                cursor = 0;
                break;
            case KOV_KEY_END: // End
                take_fresh();
                cursor = len();
                break;
            default:
                if (k < 32 || k > 255 || k == 127) break;
                if (fresh) clear_fresh();
                if (len() >= max) {
                    refused = true;
                    break;
                }
                text.insert(size_t(cursor), 1, char(k));
                ++cursor;
                changed = true;
                break;
        }
        keep_cursor_shown();
        return -1;
    }

    // The cursor onto the character boundary nearest to x.
    void click(int x)
    {
        take_fresh();
        const int rel = x - text_x() + kCharWidth / 2;
        cursor = std::max(0, std::min(len(), first + (rel < 0 ? 0 : rel / kCharWidth)));
        keep_cursor_shown();
    }

    // Runs the edit until it ends; returns the ending key, 0 for a click
    // outside or no input left.
    int run()
    {
        const QImage below = kovscreen::copy_region(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
        struct Open {
            const LineEdit* outer;
            explicit Open(const LineEdit* e) : outer(g_open) { g_open = e; }
            ~Open() { g_open = outer; }
        } open(this);
        keep_cursor_shown();
        draw();
        int end = 0;
        KovMessage m;
        for (;;) {
            InitKOVMessage(&m);
            const int r = GetKOVMessage(KOV_MSG_SHEET_WAIT, &m);
            if (r == KOV_MSG_GOT_KEY) {
                end = key(getkey());
                if (end == KOV_KEY_ESCAPE && Kov_Ui_Last_Key_Was_Close()) {
                    // The window is to close: the text typed counts, the
                    // close goes on to the sheet.
                    Kov_Ui_Put_Back_Close();
                    end = 0;
                }
                if (end >= 0) break;
                draw();
                continue;
            }
            if (r != KOV_MSG_GOT_MOUSE) continue;
            if (Kov_Ui_Last_Answer_Exhausted()) {
                end = 0;
                break;
            }
            const int kind = Kov_Ui_Last_Mouse_Event();
            if (kind == KOV_EV_WHEEL) {
                M_SCROLL = 0;
                continue;
            }
            if (kind != KOV_EV_PRESS) continue;
            if (M_LEFT && inside(M_XPOS, M_YPOS)) {
                click(M_XPOS);
                draw();
                continue;
            }
            if (inside(M_XPOS, M_YPOS)) continue; // the right button inside
            Kov_Ui_Put_Back_Press();
            end = 0;
            break;
        }
        kovscreen::paste_region(below, x1, y1);
        pxFlsh();
        g_last_key = end;
        return end;
    }
};

} // namespace

extern "C" {

int Short_Edit_Float(int x, int y, const char* format, double* value)
{
    g_has_refused = false;
    if (!value) {
        Kov_Script_Log("Short_Edit_Float %d %d NULL -> 0", x, y);
        return 0;
    }
    LineEdit e;
    const std::string shown = format_value(format, *value);
    e.text = trimmed(shown);
    e.max = kFloatMax;
    e.visible = std::max(2, int(shown.size()));
    e.cursor = e.len();
    e.x1 = x;
    e.y1 = y;
    e.x2 = x + e.visible * kCharWidth + 16;
    e.y2 = y + kBoxHeight;
    const int end = e.run();
    double v;
    g_has_refused = false;
    if (end != KOV_KEY_ESCAPE && e.changed) {
        if (parse_number(e.text, &v)) {
            *value = v;
        } else {
            g_refused = trimmed(e.text);
            g_has_refused = true;
        }
    }
    const int r = (end == KOV_KEY_RETURN || end == KOV_KEY_TAB) ? end : 0;
    Kov_Script_Log("Short_Edit_Float %d %d %s -> %d key %d value %.17g", x, y, format ? format : "NULL", r, end,
                   *value);
    return r;
}

int Short_Edit_Text(int x, int y, char* buffer, int visible, int flag)
{
    const int maximum = g_scroll_max >= 0 ? g_scroll_max : visible;
    g_scroll_max = -1;
    if (!buffer) {
        Kov_Script_Log("Short_Edit_Text %d %d NULL %d %d -> 0", x, y, visible, flag);
        return 0;
    }
    LineEdit e;
    e.max = std::max(0, std::min(maximum, kTextMax));
    e.text.assign(buffer, strnlen(buffer, size_t(e.max)));
    const std::string old = e.text;
    e.visible = std::max(1, std::min(visible, 512));
    e.cursor = e.len();
    e.x1 = x;
    e.y1 = y;
    // As wide as the field it is laid over: the box never reaches past the
    // field's sheet.
    e.x2 = x + e.visible * kCharWidth + 16;
    e.y2 = y + kBoxHeight;
    const int end = e.run();
    g_limit_reached = end != KOV_KEY_ESCAPE && e.max > 0 && (e.refused || (e.changed && e.len() >= e.max));
    if (end != KOV_KEY_ESCAPE && e.text != old) {
        std::memcpy(buffer, e.text.data(), e.text.size());
        buffer[e.text.size()] = 0;
    }
    const int r = (end == KOV_KEY_RETURN || end == KOV_KEY_TAB) ? end : 0;
    Kov_Script_Log("Short_Edit_Text %d %d %d %d %d -> %d key %d %s", x, y, e.max, visible, flag, r, end,
                   kovscreen::text_of(buffer, int(strnlen(buffer, size_t(e.max)))).c_str());
    return r;
}

void Set_Short_Edit_Text_Scrollmode(int maximum)
{
    Kov_Script_Log("Set_Short_Edit_Text_Scrollmode %d", maximum);
    g_scroll_max = std::max(0, maximum);
}

int Short_Edit_Cursor(int* x, int* y1, int* y2)
{
    if (!g_open) return 0;
    *x = g_open->cursor_x();
    *y1 = g_open->base() - 11;
    *y2 = g_open->base() + 3;
    return 1;
}

const char* Short_Edit_Float_Refused_Text(void) { return g_has_refused ? g_refused.c_str() : nullptr; }

int Short_Edit_Last_Key(void) { return g_last_key; }

void Short_Edit_Clear_Last_Key(void) { g_last_key = 0; }

int Short_Edit_Text_Limit_Reached(void) { return g_limit_reached ? 1 : 0; }

void Short_Edit_Clear_Limit_Reached(void) { g_limit_reached = false; }

int Kov_Format_Float(const char* format, double value, char* out, int n)
{
    if (!out || n <= 0) return 0;
    const std::string s = format_value(format, value);
    const int len = std::min(int(s.size()), n - 1);
    std::memcpy(out, s.data(), size_t(len));
    out[len] = 0;
    return len;
}

int Kov_Parse_Float(const char* text, double* value)
{
    if (!text || !value) return 0;
    return parse_number(text, value) ? 1 : 0;
}

} // extern "C"
