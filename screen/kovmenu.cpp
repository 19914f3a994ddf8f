// Popup menus and the symbol sheet of the host's user-interface library on the
// screen stand-in.
#include "screen/kovmenu.h"

#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "screen/kovscreen_p.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kRow = 18; // height of an entry
const int kPad = 2;  // frame around the entries
const int kMaxEntries = 64;
const int kMaxDepth = 8; // sub-menus that refer back to their parents end here
const int kFont = 0x1000;

struct Plain {
    kovscreen::DrawState keep;
    Plain() : keep(kovscreen::push_plain_state()) {}
    ~Plain() { kovscreen::pop_state(keep); }
};

// Number of entries that are drawn and handled: 0 for a null menu, a null entry array or a count
// of 0 or less; otherwise the count capped at kMaxEntries, so every index used below stays under
// 64 even when count claims more.
int count_of(const KovMenu* m)
{
    if (!m || !m->entries || m->count <= 0) return 0;
    return std::min(m->count, kMaxEntries);
}

// A null text counts as empty, so strlen and pxText never get a null pointer.
const char* text_of(const KovMenuEntry& e) { return e.text ? e.text : ""; }

bool choosable(const KovMenuEntry& e) { return e.enabled != 0; }

// One open menu level: its frame in screen pixels with both corners inclusive, the marked entry
// (-1 for none), and the screen pixels it covered, which are put back when it closes.
struct Level {
    const KovMenu* menu = nullptr;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int marked = -1;
    bool subs = false; // some entry has a sub-menu: room for its mark
    QImage below;

    int count() const { return count_of(menu); }
    const KovMenuEntry& entry(int i) const { return menu->entries[i]; }
    bool inside(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    // Example: with y1 = 100, entry 2 starts at 100 + 2 + 2 * 18 = 138.
    int top_of(int i) const { return y1 + kPad + i * kRow; }
    // The entry under the point, -1 for none.
    int at(int x, int y) const
    {
        // Points on the top border give -1. So do points on the bottom border: with 3 entries and
        // y - y1 - kPad = 56, i = 3, which is not below count().
        if (!inside(x, y) || y < y1 + kPad) return -1;
        const int i = (y - y1 - kPad) / kRow;
        return i < count() ? i : -1;
    }
};

// Constructing opens the root menu at the mouse, and destruction closes every level and restores
// the screen. levels_ works as a stack in which level k + 1 is the sub-menu of level k's marked
// entry.
class Menus {
public:
    explicit Menus(const KovMenu* root) { open(root, M_XPOS, M_YPOS, -1); }
    ~Menus() { close_to(0); }

    // Returns the chosen entry (nullptr: the menu was left without choice).
    const KovMenuEntry* run()
    {
        KovMessage m;
        for (;;) {
            InitKOVMessage(&m);
            const int r = GetKOVMessage(KOV_MSG_SHEET_WAIT, &m);
            if (r == KOV_MSG_GOT_KEY) {
                const int k = getkey();
                if (k == KOV_KEY_ESCAPE) return nullptr;
                const KovMenuEntry* chosen = nullptr;
                if (key(k, &chosen)) return chosen;
                continue;
            }
            if (r != KOV_MSG_GOT_MOUSE) continue;
            // With no input left the menu ends without a choice, so the loop cannot wait for ever.
            if (Kov_Ui_Last_Answer_Exhausted()) return nullptr;
            const int kind = Kov_Ui_Last_Mouse_Event();
            if (kind == KOV_EV_WHEEL) {
                // The wheel amount is dropped; menus do not scroll.
                M_SCROLL = 0;
                continue;
            }
            if (kind == KOV_EV_MOVE) {
                hover(M_XPOS, M_YPOS);
                continue;
            }
            if (kind != KOV_EV_PRESS) continue;
            const KovMenuEntry* chosen = nullptr;
            const bool done = press(M_XPOS, M_YPOS, &chosen);
            // Runs after every press, even one that leaves the menu open, so the release is not
            // seen as a new event.
            wait_release();
            if (done) return chosen;
        }
    }

private:
    std::vector<Level> levels_;

    void draw(const Level& l)
    {
        {
            // Plain's scope ends before pxFlsh, so the drawing state is restored before the flush.
            Plain p;
            pxFgc(MENUE_CI);
            pxRect(l.x1, l.y1, l.x2, l.y2);
            pxFgc(-5);
            pxLine(l.x1, l.y1, l.x2, l.y1);
            pxLine(l.x2, l.y1, l.x2, l.y2);
            pxLine(l.x2, l.y2, l.x1, l.y2);
            pxLine(l.x1, l.y2, l.x1, l.y1);
            Pop_RFont(kFont);
            for (int i = 0; i < l.count(); ++i) {
                const KovMenuEntry& e = l.entry(i);
                const int top = l.top_of(i);
                // A disabled entry is never highlighted, even when it is marked.
                const bool marked = i == l.marked && choosable(e);
                if (marked) {
                    pxFgc(Nearest_RGB_Color(0, 120, 215));
                    pxRect(l.x1 + kPad, top, l.x2 - kPad, top + kRow - 1);
                }
                pxFgc(marked ? WHITE_CI : (choosable(e) ? BLACK_CI : -10));
                // Entry text is clipped to its row and kept clear of the 14-pixel column for the
                // sub-menu mark; the full-screen viewport is set again right after.
                pxView(l.x1 + kPad, top, l.x2 - (l.subs ? 14 : 2), top + kRow - 1);
                pxText(l.x1 + 8, top + 13, text_of(e), -1);
                pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
                if (e.sub) {
                    // A small right-pointing triangle, centred 10 pixels in from the right edge at
                    // the entry's middle height.
                    const int cx = l.x2 - 10, cy = top + kRow / 2;
                    const int xs[] = {cx - 2, cx - 2, cx + 2}, ys[] = {cy - 4, cy + 4, cy};
                    pxFill(3, xs, ys);
                }
            }
            Push_RFont();
        }
        pxFlsh();
    }

    // Opens a menu level at (x, y), or beside the entry `from` of the level
    // below when from >= 0.
    void open(const KovMenu* menu, int x, int y, int from)
    {
        // Past kMaxDepth levels, or for an empty menu, nothing opens; callers find this out by
        // checking levels_.size().
        if (int(levels_.size()) >= kMaxDepth || count_of(menu) == 0) return;
        Level l;
        l.menu = menu;
        // length is clamped to 0..200 and the text width to 120 characters. Example: 10 characters
        // with sub-menus gives 10 * 8 + 16 + 14 = 110; 3 characters without gives 40, raised to
        // 60.
        size_t longest = size_t(std::max(0, std::min(menu->length, 200)));
        bool subs = false;
        for (int i = 0; i < l.count(); ++i) {
            longest = std::max(longest, std::strlen(text_of(l.entry(i))));
            subs = subs || l.entry(i).sub;
        }
        const int w =
            std::min(NPIXEL_X - 1, std::max(60, int(std::min<size_t>(longest, 120)) * 8 + 16 + (subs ? 14 : 0)));
        const int h = std::min(NPIXEL_Y - 1, l.count() * kRow + 2 * kPad);
        // The sub-menu's entry 0 lines up with its parent entry. Example: parent y1 = 100, from =
        // 1 gives top 120, so y = 118 and the new entry 0 starts at 118 + 2 = 120.
        if (from >= 0 && !levels_.empty()) {
            const Level& p = levels_.back();
            x = p.x2 - 3;
            y = p.top_of(from) - kPad;
            if (x + w >= NPIXEL_X) x = p.x1 - w + 3; // no room on the right: left of it
        }
        x = std::max(0, std::min(x, NPIXEL_X - 1 - w));
        y = std::max(0, std::min(y, NPIXEL_Y - 1 - h));
        l.subs = subs;
        l.x1 = x;
        l.y1 = y;
        l.x2 = x + w;
        l.y2 = y + h;
        // Taken before drawing; w + 1 and h + 1 because x2 and y2 are inclusive.
        l.below = kovscreen::copy_region(l.x1, l.y1, w + 1, h + 1);
        levels_.push_back(l);
        draw(levels_.back());
    }

    // Closes the levels from index n on.
    void close_to(size_t n)
    {
        // Levels close deepest first, so where levels overlap each one's saved pixels go back in
        // the reverse order of saving; the flush happens only when a level actually closed.
        bool any = false;
        while (levels_.size() > n) {
            kovscreen::paste_region(levels_.back().below, levels_.back().x1, levels_.back().y1);
            levels_.pop_back();
            any = true;
        }
        if (any) pxFlsh();
    }

    // The deepest level that holds the point, -1 for none.
    int level_at(int x, int y) const
    {
        // Searched from the deepest level down, because a sub-menu may overlap its parent.
        for (int k = int(levels_.size()) - 1; k >= 0; --k)
            if (levels_[size_t(k)].inside(x, y)) return k;
        return -1;
    }

    // Marks entry i of level k, closing the menus above unless they are its
    // own sub-menu; open_sub opens that (the mouse does, the arrow keys do not).
    void mark(int k, int i, bool open_sub)
    {
        // True when the level above is already this entry's own sub-menu; it stays open, so
        // hovering along one entry does not close and reopen it.
        const bool open_now = int(levels_.size()) > k + 1 && levels_[size_t(k)].marked == i;
        if (!open_now) close_to(size_t(k) + 1);
        Level& l = levels_[size_t(k)];
        if (l.marked != i) {
            l.marked = i;
            draw(l);
        }
        // Only the mouse opens sub-menus here, and only from an enabled entry.
        if (open_sub && !open_now && i >= 0 && choosable(l.entry(i)) && l.entry(i).sub) open(l.entry(i).sub, 0, 0, i);
    }

    void hover(int x, int y)
    {
        const int k = level_at(x, y);
        if (k < 0) return;
        const int i = levels_[size_t(k)].at(x, y);
        // Borders and points outside every level leave the marks as they are.
        if (i >= 0) mark(k, i, true);
    }

    // 1 when the menu ends: chosen entry, or a press outside (nullptr).
    bool press(int x, int y, const KovMenuEntry** chosen)
    {
        const int k = level_at(x, y);
        // A press outside every level ends the menu; chosen stays nullptr.
        if (k < 0) return true;
        const int i = levels_[size_t(k)].at(x, y);
        if (i < 0) return false;
        return choose(k, i, chosen);
    }

    // Returns true only for an enabled entry without a sub-menu, handing back a pointer into the
    // caller's entry array. An entry with a sub-menu opens it instead, and the menu keeps running.
    bool choose(int k, int i, const KovMenuEntry** chosen)
    {
        const KovMenuEntry& e = levels_[size_t(k)].entry(i);
        if (!choosable(e)) return false;
        if (e.sub) {
            mark(k, i, true);
            return false;
        }
        *chosen = &e;
        return true;
    }

    // The marked entry's step among the choosable entries of the level.
    void step(Level& l, int dir)
    {
        const int n = l.count();
        int i = l.marked;
        for (int t = 0; t < n; ++t) {
            i = i < 0 ? (dir > 0 ? 0 : n - 1) : (i + dir + n) % n;
            if (choosable(l.entry(i))) break;
        }
        if (i >= 0 && choosable(l.entry(i))) mark(int(levels_.size()) - 1, i, false);
    }

    // 1 when the key ends the menu with *chosen.
    bool key(int k, const KovMenuEntry** chosen)
    {
        // top is taken before any open, so a later size above top + 1 shows that a sub-menu was
        // opened.
        const int top = int(levels_.size()) - 1;
        Level& l = levels_.back();
        switch (k) {
            case KOV_KEY_UP: step(l, -1); break;
            case KOV_KEY_DOWN: step(l, 1); break;
            case KOV_KEY_RIGHT: // Right
                if (l.marked >= 0 && choosable(l.entry(l.marked)) && l.entry(l.marked).sub) {
                    if (int(levels_.size()) == top + 1) open(l.entry(l.marked).sub, 0, 0, l.marked);
                    // Marks the new sub-menu's first enabled entry; if the open was refused,
                    // nothing more happens.
                    if (int(levels_.size()) > top + 1) step(levels_.back(), 1);
                }
                break;
            case KOV_KEY_LEFT: // Left
                // Closes only the deepest level; the root menu stays.
                if (top > 0) close_to(size_t(top));
                break;
            case KOV_KEY_RETURN:
                if (l.marked >= 0) {
                    if (choose(top, l.marked, chosen)) return true;
                    // Enter on an entry with a sub-menu opened it in choose; its first enabled
                    // entry gets the mark.
                    if (int(levels_.size()) > top + 1 && levels_.back().marked < 0) step(levels_.back(), 1);
                }
                break;
            case KOV_KEY_F1: // F1
                // Help is shown for disabled entries too.
                if (l.marked >= 0 && l.entry(l.marked).help && *l.entry(l.marked).help)
                    Helpview(l.entry(l.marked).help);
                break;
            default: break;
        }
        return false;
    }

    static void wait_release()
    {
        // Waits until both buttons are up, or stops when no input is left.
        while (M_LEFT || M_RIGHT) {
            Get_Mouse_Event();
            if (Kov_Ui_Last_Answer_Exhausted()) break;
        }
    }
};

const unsigned char kSymbols[] = {
    0xBA, // alpha
    0xBB, // beta
    0xC0, // gamma
    0xA3, // Delta
    0xBE, // epsilon
    0xC1, // eta
    0xB0, // theta
    0xC5, // lambda
    0xC6, // mu
    0xC7, // nu
    0xCB, // rho
    0xBC, // chi
    0xB8, // psi
    0xFD, // superscript two
    0xFA, // superscript three
    0xF8, // degree
    0xF1, // plus-minus
    0x89, // per mille
    0xF3, // less or equal
    0xF2, // greater or equal
    0x8C, // diameter
};
// 21 symbols, so the sheet has (21 + 6) / 7 = 3 rows.
const int kSymbolCount = int(sizeof kSymbols);
const int kColumns = 7;
const int kCell = 30;
// Negative, so it can never equal a symbol byte in is_symbol.
const int kCancel = -1;

bool is_symbol(int r)
{
    for (unsigned char c : kSymbols)
        if (r == c) return true;
    return false;
}

} // namespace

extern "C" {

int Menue_Manager(const KovMenu* menu)
{
    // An empty or null menu shows nothing.
    if (count_of(menu) == 0) {
        Kov_Script_Log("Menue_Manager -> 0 (empty)");
        return 0;
    }
    const KovMenuEntry* chosen = nullptr;
    {
        Menus m(menu);
        chosen = m.run();
    } // closed: the screen is as before when the action runs
    Kov_Script_Log("Menue_Manager -> %s", chosen ? kovscreen::text_of(text_of(*chosen), -1).c_str() : "none");
    if (!chosen) return 0;
    // The action runs only after the screen has been restored; 1 is returned even when there is no
    // action.
    if (chosen->action) chosen->action();
    return 1;
}

int Get_UserSelected_SpecialCharacter(void)
{
    const int rows = (kSymbolCount + kColumns - 1) / kColumns;
    // Example: 3 rows give w = 7 * 30 + 20 = 230 and h = 33 + 90 + 48 = 171.
    const int w = kColumns * kCell + 20, h = 33 + rows * kCell + 48;
    int x1 = M_XPOS, y1 = M_YPOS, x2 = x1 + w - 1, y2 = y1 + h - 1;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Sonderzeichen", kSymbolCount + 2, 1);
    {
        Plain p;
        for (int i = 0; i < kSymbolCount; ++i) {
            // Symbol i sits in column i % 7 and row i / 7; i = 9 gives cx = x1 + 70 and cy = y1 +
            // 63.
            const int cx = x1 + 10 + (i % kColumns) * kCell, cy = y1 + 33 + (i / kColumns) * kCell;
            Draw_Funny_Area_to_PS(2, cx, cy, cx + kCell - 3, cy + kCell - 3, 0);
            pxFgc(BLACK_CI);
            Pop_RFont(0x11000);
            const char text[2] = {char(kSymbols[i]), 0};
            pxBTxt(cx, cy, cx + kCell - 3, cy + kCell - 3, text, 1, KOV_TEXT_CENTRED);
            Push_RFont();
            // A click in this cell makes Edit_Prop_Sheet return the symbol's byte.
            Add_Escape_Area_to_PS(cx, cy, cx + kCell - 3, cy + kCell - 3, 1, kSymbols[i]);
        }
    }
    // The cancel button, the break key and a click outside the sheet all give kCancel.
    const int cancel = Add_Single_Button_to_PS(x2 - 46, y2 - 34, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    Set_Windows_Break_Button(kCancel);
    Set_ClickOutsideEvent_to_PS(kCancel);
    Activate_Prop_Sheet();
    int r;
    for (;;) {
        r = Edit_Prop_Sheet();
        // Other results from the sheet are ignored, and editing continues.
        if (r == kCancel || is_symbol(r)) break;
    }
    // The press that chose stays in the mouse words; its release is not the caller's.
    while (M_LEFT) {
        Get_Mouse_Event();
        if (Kov_Ui_Last_Answer_Exhausted()) break;
    }
    Undefine_Prop_Sheet();
    Kov_Script_Log("Get_UserSelected_SpecialCharacter -> %d", r);
    return r;
}

int Kov_Special_Characters(const unsigned char** bytes)
{
    // bytes may be null when only the count is needed; it then points at the static table itself.
    if (bytes) *bytes = kSymbols;
    return kSymbolCount;
}

} // extern "C"
