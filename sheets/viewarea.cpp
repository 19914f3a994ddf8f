// The table of view areas, their adders, modifiers, setters and inquiries.
#include "sheets/viewarea.h"

#include "base/kovmem.h"
#include "hostenv/screen/kovscreentools.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "screen/kovedit.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/texteditor.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Fixed size of the area table, so at most 20 view areas can be open or reserved at the same time;
// free_slot reports when none is left.
const int kSlots = 20;
// Placeholder handle that marks a slot as taken by View_Area_Reserve before it has a scrollable
// sheet area. Because it is not negative, slot_of treats the slot as in use, and
// View_Area_Open_Reserved accepts only a slot holding exactly this value.
const int kReserved = 9999;
// Pixels taken from the right or bottom edge of an area for a vertical or horizontal slider.
const int kSlider = 17;

// Each slot's handle is its state: negative means free, kReserved means reserved, and any other
// value is the scrollable area handle from the property sheet.
ViewArea g_areas[kSlots] = {};
bool g_table_ready = false;

// Open and Reserve each compute the default background once, with separate flags; both store the
// same colour, and View_Area_Reset_Settings clears both.
bool g_open_colour_done = false;
bool g_reserve_colour_done = false;
int g_default_background = 0;

// The four user settings are read at most once, on the first View_Area_Open after start or after
// View_Area_Reset_Settings; until then every key stays 0.
bool g_short_keys_read = false;
int g_short_keys[4] = {0, 0, 0, 0}; // break, ok, help, jump

// Every slot starts free.
void ready()
{
    // The table is set up lazily, so every public entry point calls ready() (directly or through
    // slot_of) before it touches g_areas.
    if (g_table_ready) return;
    for (ViewArea& a : g_areas) {
        a = ViewArea{};
        // A handle of -1 is what marks the slot as free for free_slot and slot_of.
        a.handle = -1;
    }
    g_table_ready = true;
}

ViewArea* slot_of(unsigned slot)
{
    ready();
    // Unsigned comparison, so a negative slot cast to unsigned is rejected along with slots past
    // the table.
    if (slot >= unsigned(kSlots)) return nullptr;
    ViewArea* a = &g_areas[slot];
    // Free slots answer null, so callers can pass a closed or never-opened slot and get a silent
    // no-op.
    return a->handle < 0 ? nullptr : a;
}

// What an adder with a result answers for a slot it cannot use.
int refused(unsigned slot) { return slot >= unsigned(kSlots) ? 0 : -1; }

char* copy_text(const char* s)
{
    // A null source gives a null copy, and free_text on it is harmless, so elements can carry
    // optional texts.
    if (!s) return nullptr;
    const size_t n = std::strlen(s);
    // The zeroed allocation is one byte longer than the copied length, which leaves the
    // terminating zero in place without writing it.
    char* c = static_cast<char*>(Mem_Alloc_Zeroed(int(std::min<size_t>(n, 0x7FFFFFF0u)) + 1));
    Mem_Check_Pointer(c);
    std::memcpy(c, s, std::min<size_t>(n, 0x7FFFFFF0u));
    return c;
}

void free_text(char** p) { Mem_Free_Null(reinterpret_cast<void**>(p)); }

int text_width(const char* s, int font)
{
    // Null text measures as zero pixels, which lets adders take a null label.
    if (!s) return 0;
    // The width is measured between Pop_RFont for the element's font and the matching Push_RFont,
    // so the caller's font selection is the same before and after.
    Pop_RFont(font);
    const int w = Text_Width_Pixels(s);
    Push_RFont();
    return w;
}

void raise_w(ViewArea* a, int w)
{
    if (a->content_w < w) a->content_w = w;
}

void raise_h(ViewArea* a, int h)
{
    if (a->content_h < h) a->content_h = h;
}

// The next free y below a position: y + add when the content grows to reach
// it, else y + add - 1.
int next_y(ViewArea* a, int y, int add = 10)
{
    // Example: with content_h 0, y 20 and the default add 10, the content grows to 30 and 30 is
    // returned; with content_h already 100, the content is left alone and 29 is returned.
    if (a->content_h <= y + add - 1) {
        a->content_h = y + add;
        return y + add;
    }
    return y + add - 1;
}

ViewElement* append(ViewArea* a, int type)
{
    // The element goes onto the end of the area's list, so the draw and event code see elements in
    // the order they were added.
    ViewElement* e = View_Area_Append_Element(a);
    e->type = type;
    return e;
}

// An element that covers a rectangle of the area.
ViewElement* append_rect(ViewArea* a, int type, int x1, int y1, int x2, int y2)
{
    ViewElement* e = append(a, type);
    e->x1 = x1;
    e->y1 = y1;
    e->x2 = x2;
    e->y2 = y2;
    return e;
}

ViewElement* last_of(unsigned area, int type)
{
    ViewArea* a = slot_of(area);
    // Only the most recently added element can be modified, and only when its type matches;
    // otherwise every modifier below does nothing.
    if (!a || !a->last || a->last->type != type) return nullptr;
    return a->last;
}

void free_element(ViewElement* e)
{
    // Which strings an element owns depends on its type. The text of a text field and of a text
    // editor is a caller's buffer and is never freed here, so the caller must keep it alive until
    // the area is cleared or closed.
    switch (e->type) {
        case VIEW_TEXT:
        case VIEW_BITMAP:
        case VIEW_ROTATED_TEXT:
        case VIEW_CHECK_BOX:
        case VIEW_RADIO_BUTTON:
        case VIEW_LINK_TEXT:
        case VIEW_CLICK_AREA:
        case VIEW_PICTURE_CHOICE: free_text(&e->text); break;
        case VIEW_FLOAT:
        case VIEW_BITMAP_BUTTON:
            free_text(&e->text);
            free_text(&e->second_text);
            break;
        case VIEW_TEXT_FIELD: free_text(&e->second_text); break;
        case VIEW_CHOICE:
            // A choice frees its entry table only when the adder was told it owns it; otherwise
            // the caller keeps the table.
            if (e->owns_entries) Mem_Free_Null(reinterpret_cast<void**>(&e->entries));
            break;
        case VIEW_TEXT_EDITOR:
            if (e->editor) {
                // The current editor is cleared first so nothing is left pointing at the editor
                // about to be freed.
                if (Text_Editor_Current() == e->editor) Text_Editor_Set_Current(nullptr);
                Text_Editor_Free(e->editor);
                e->editor = nullptr;
            }
            break;
        default: break;
    }
    // e is a copy of the caller's pointer, so nulling it here does not reach the list; free_list
    // reads next before the call for this reason.
    Mem_Free_Null(reinterpret_cast<void**>(&e));
}

void free_list(ViewElement* e)
{
    while (e) {
        // next is read before the element is freed, since its memory is gone afterwards.
        ViewElement* next = e->next;
        free_element(e);
        e = next;
    }
}

void free_elements(ViewArea* a)
{
    free_list(a->first);
    a->first = a->last = nullptr;
    // Content size is reset with the list, but the scroll position is kept, so the next
    // View_Area_Show after refilling can restore it.
    a->content_w = a->content_h = 0;
}

void read_short_keys()
{
    if (g_short_keys_read) return;
    // The flag is set before the loop, so a bad setting is reported once and not on every later
    // open.
    g_short_keys_read = true;
    static const char* const keys[4] = {"UseSheetBreakShortKey", "UseSheetOkShortKey", "UseSheetHelpShortKey",
                                        "UseSheetJumpShortKey"};
    // A key code is a whole number; a setting that holds something else is
    // named and leaves the key as it is.
    for (int i = 0; i < 4; ++i) {
        char buf[21] = {0};
        long v = 0;
        // A setting that is not present leaves its key at 0.
        if (!KOVGetUserString(keys[i], buf, 21)) continue;
        // The whole number must fit into an int; any other result code is printed to stderr with
        // its reason text, and the key is unchanged.
        const int rc = Kov_Read_Whole_In(buf, INT_MIN, INT_MAX, &v);
        if (rc == KOV_NUMBER_OK)
            g_short_keys[i] = int(v);
        else
            Kov_Fprintf(stderr, "%s=\"%s\" %s; die Einstellung gilt nicht.\n", keys[i],
                        Kov_Utf8_To_Console(buf).c_str(), Kov_Utf8_To_Console(Kov_Read_Number_Text(rc, 1)).c_str());
    }
}

int free_slot()
{
    ready();
    // First free slot wins, so a slot freed by View_Area_Close is the next one handed out.
    for (int i = 0; i < kSlots; ++i)
        if (g_areas[i].handle < 0) return i;
    Kov_Fprintf(stdout, "maximale Anzahl Scrollable_View_Areas erreicht\n");
    std::fflush(stdout);
    return -1;
}

// A fresh record: empty, scrolled to the start, default background, no hover
// or short-key settings.
void start_record(ViewArea* a)
{
    *a = ViewArea{};
    // The default background is whatever the last colour lookup stored, which is 0 before any open
    // or reserve.
    a->background = g_default_background;
}

// Rectangle, sheet area and sliders of an opening.
void attach(int slot, int x1, int y1, int x2, int y2, int hslider, int vslider)
{
    ViewArea* a = &g_areas[slot];
    a->x1 = x1;
    a->y1 = y1;
    // With a slider the view rectangle is shrunk by kSlider so the slider strip lies outside it;
    // View_Area_Inquire_Size then reports the smaller size. Example: x2 500 with a vertical slider
    // gives 483.
    a->x2 = vslider ? x2 - kSlider : x2;
    a->y2 = hslider ? y2 - kSlider : y2;
    a->activity = 1;
    // The record itself is passed as callback data, so the draw callback works on this slot's
    // elements.
    a->handle = Add_Scrollable_Area_to_PS(a->x1, a->y1, a->x2, a->y2, 1, 0, 10, 10, View_Area_Draw_Callback, a, 1);
    a->vslider = a->hslider = 0;
    if (vslider) {
        const int s = Add_VSlider_to_Scrollable_Area(a->handle, 5, 10, -1, 0);
        // A slider is recorded only when the sheet gives back a positive id; otherwise the field
        // stays 0 and the slider-dependent code treats the area as having no slider on that axis.
        if (s > 0) {
            Set_VSlider_Speed(s, 0.1, 0.0);
            a->vslider = s;
        }
    }
    if (hslider) {
        const int s = Add_HSlider_to_Scrollable_Area(a->handle, 5, 10, -1, 0);
        if (s > 0) {
            Set_HSlider_Speed(s, 0.1, 0.0);
            a->hslider = s;
        }
    }
}

// The float field's text for a value, as the screen's editors show it (with
// the decimal comma); a text longer than the field shows stars.
std::string float_text(const char* format, const double* value, int max_len)
{
    // Missing format or value gives an empty text.
    if (!format || !value) return std::string();
    char buf[512];
    const int n = Kov_Format_Float(format, *value, buf, int(sizeof buf));
    // A text longer than max_len is shown as max_len stars; a negative max_len gives an empty
    // text. Example: max_len 4 and a formatted "12,50" gives "****".
    if (n > max_len) return std::string(size_t(std::max(max_len, 0)), '*');
    return std::string(buf, size_t(n));
}

} // namespace

// ---- opening, showing, closing ------------------------------------------------------

int View_Area_Open(int x1, int y1, int x2, int y2, int hslider, int vslider)
{
    ready();
    if (!g_open_colour_done) {
        // The default background is looked up only once per reset, even if many areas are opened.
        g_default_background = Nearest_Color_Index(255, 251, 240);
        g_open_colour_done = true;
    }
    // Short keys are read here, not on reserve, so a reserved slot opened later relies on some
    // earlier View_Area_Open having read them.
    read_short_keys();
    const int slot = free_slot();
    if (slot < 0) return -1;
    ViewArea* a = &g_areas[slot];
    start_record(a);
    // Every freshly opened area gets a frame; View_Area_Set_Frameflag changes it later.
    a->frame = 1;
    attach(slot, x1, y1, x2, y2, hslider, vslider);
    return slot;
}

int View_Area_Reserve(void)
{
    ready();
    if (!g_reserve_colour_done) {
        g_default_background = Nearest_Color_Index(255, 251, 240);
        g_reserve_colour_done = true;
    }
    const int slot = free_slot();
    if (slot < 0) return -1;
    ViewArea* a = &g_areas[slot];
    start_record(a);
    // No sheet area exists yet; only the placeholder handle holds the slot until
    // View_Area_Open_Reserved attaches the rectangle.
    a->handle = kReserved;
    return slot;
}

void View_Area_Open_Reserved(unsigned slot, int x1, int y1, int x2, int y2, int hslider, int vslider)
{
    ViewArea* a = slot_of(slot);
    // Only a slot still holding the placeholder can be opened, so an already opened or free slot
    // is left untouched.
    if (!a || a->handle != kReserved) return;
    attach(int(slot), x1, y1, x2, y2, hslider, vslider);
}

void View_Area_Show(unsigned slot)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    // The sheet is told the content size first, so the stored scroll position is applied against
    // the new extent.
    Resize_Origin_of_Scrollable_Area_PS(a->handle, a->content_w, a->content_h);
    Set_Scrollable_Area_PS(a->handle, a->scroll_x, a->scroll_y);
    // The position is read back so the record holds what the sheet actually took.
    Inquire_Scrollable_Area_PS(a->handle, &a->scroll_x, &a->scroll_y);
    // A slider is active (1) only when the content is larger than the view on its axis, and
    // inactive (-1) otherwise.
    if (a->vslider) Change_Activity_PS(a->vslider, a->y2 - a->y1 < a->content_h ? 1 : -1);
    if (a->hslider) Change_Activity_PS(a->hslider, a->x2 - a->x1 < a->content_w ? 1 : -1);
    Change_Activity_PS(a->handle, 1);
}

void View_Area_Clear(unsigned slot)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    // The scroll position is saved only while the area is active, so a later Show of the refilled
    // area returns to where the user was.
    if (a->activity == 1) Inquire_Scrollable_Area_PS(a->handle, &a->scroll_x, &a->scroll_y);
    free_elements(a);
}

void View_Area_Close(unsigned slot)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    // Clearing first frees every element, including any text editor, before the slot is marked
    // free.
    View_Area_Clear(slot);
    a->handle = -1;
}

void View_Area_Close_All(void)
{
    ready();
    for (int i = 0; i < kSlots; ++i)
        if (g_areas[i].handle >= 0) View_Area_Close(unsigned(i));
    // After closing, every slot is forced free, whatever handle it held.
    for (ViewArea& a : g_areas) a.handle = -1;
}

void View_Area_Cut_At_Mark(unsigned slot, int key)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    ViewElement* before = nullptr;
    // before trails e, so when the mark is found the list can be cut just ahead of it.
    for (ViewElement* e = a->first; e; before = e, e = e->next) {
        // Only the first cut mark with the given key counts; with no such mark the list is
        // unchanged.
        if (e->type != VIEW_CUT_MARK || e->mark_key != key) continue;
        if (before)
            before->next = nullptr;
        else
            a->first = nullptr;
        // The element before the mark becomes the last, or the list is empty when the mark was
        // first; the mark itself and everything after it are freed.
        a->last = before;
        free_list(e);
        return;
    }
}

void View_Area_Set_Activity(unsigned slot, int state)
{
    ViewArea* a = slot_of(slot);
    // A repeated call with the same state leaves the sheet alone.
    if (!a || a->activity == state) return;
    a->activity = state;
    if (a->vslider) Change_Activity_PS(a->vslider, state);
    if (a->hslider) Change_Activity_PS(a->hslider, state);
    Change_Activity_PS(a->handle, state);
}

void View_Area_Reshape(unsigned slot, int x1, int y1, int x2, int y2)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    // The sheet area gets the new screen rectangle; the record then stores it relative to the
    // sheet's displacement, which View_Area_Inquire_Screen_Origin adds back.
    Reshape_Scrollable_Area_PS(a->handle, x1, y1, x2, y2, 5, 10, 5, 10);
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    a->x1 = x1 - dx;
    a->y1 = y1 - dy;
    a->x2 = x2 - dx;
    a->y2 = y2 - dy;
}

// ---- setters and inquiries -----------------------------------------------------------

void View_Area_Set_Background(unsigned slot, int colour)
{
    if (ViewArea* a = slot_of(slot)) a->background = colour;
}

int View_Area_Get_Background(unsigned slot)
{
    const ViewArea* a = slot_of(slot);
    // -1 is answered for a slot that is out of range or not in use.
    return a ? a->background : -1;
}

void View_Area_Set_Frameflag(unsigned slot, int flag)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    a->frame = flag;
    // The flag is kept in the record and also handed to the sheet area.
    Set_Scrollable_Area_PS_Frameflag(a->handle, flag);
}

void View_Area_Set_Key_Ends_Hover(unsigned slot, int flag)
{
    if (ViewArea* a = slot_of(slot)) a->key_ends_hover = flag;
}

void View_Area_Set_Right_Button_Ends_Hover(unsigned slot, int flag)
{
    if (ViewArea* a = slot_of(slot)) a->right_ends_hover = flag;
}

void View_Area_Set_Hover_Stop_Flag(unsigned slot, int* flag)
{
    if (ViewArea* a = slot_of(slot)) a->hover_stop = flag;
}

void View_Area_Set_Hover_Rectangle(unsigned slot, int x1, int y1, int x2, int y2)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    a->hx1 = x1;
    a->hy1 = y1;
    a->hx2 = x2;
    a->hy2 = y2;
    // The rectangle counts only once this flag is set; until then the area has no hover rectangle.
    a->hover_rect_set = 1;
}

void View_Area_Set_Escape_Result(unsigned slot, int value, int* result)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    a->esc_value = value;
    a->esc_result = result;
}

void View_Area_Set_Ok_Result(unsigned slot, int value, int* result)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    a->ok_value = value;
    a->ok_result = result;
}

void View_Area_Set_Help_Result(unsigned slot, int value, int* result)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    a->help_value = value;
    a->help_result = result;
}

void View_Area_Inquire_Size(unsigned slot, int* w, int* h)
{
    const ViewArea* a = slot_of(slot);
    if (!a) return;
    // Size is the stored rectangle's extent, which after attach excludes any slider strip.
    if (w) *w = a->x2 - a->x1;
    if (h) *h = a->y2 - a->y1;
}

void View_Area_Inquire_Content_Size(unsigned slot, int* w, int* h)
{
    const ViewArea* a = slot_of(slot);
    if (!a) return;
    if (w) *w = a->content_w;
    if (h) *h = a->content_h;
}

void View_Area_Inquire_Screen_Origin(unsigned slot, int* x, int* y)
{
    const ViewArea* a = slot_of(slot);
    if (!a) return;
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // The record's corner is sheet-relative, so adding the sheet displacement gives a screen
    // position.
    if (x) *x = dx + a->x1;
    if (y) *y = dy + a->y1;
}

void View_Area_Inquire_Scroll(unsigned slot, int* x, int* y)
{
    const ViewArea* a = slot_of(slot);
    if (!a) return;
    // Read straight from the sheet, unlike View_Area_Save_Scroll, which also stores it in the
    // record.
    Inquire_Scrollable_Area_PS(a->handle, x, y);
}

void View_Area_Save_Scroll(unsigned slot)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    Inquire_Scrollable_Area_PS(a->handle, &a->scroll_x, &a->scroll_y);
}

void View_Area_Set_Scroll_Fraction(unsigned slot, double fx, double fy)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    // The fraction is applied to the scrollable range, clamped at 0, and capped at 1; a negative
    // fraction or a missing slider leaves that axis as it was. Example: content_h 1000, view
    // height 400 and fy 0.5 give scroll_y 300. The value is only stored and takes effect on the
    // next View_Area_Show.
    if (a->hslider && fx >= 0) a->scroll_x = int(std::max(a->content_w - (a->x2 - a->x1), 0) * std::min(fx, 1.0));
    if (a->vslider && fy >= 0) a->scroll_y = int(std::max(a->content_h - (a->y2 - a->y1), 0) * std::min(fy, 1.0));
}

void View_Area_Get_Scroll_Fraction(unsigned slot, double* fx, double* fy)
{
    const ViewArea* a = slot_of(slot);
    if (!a) return;
    const int rx = a->content_w - (a->x2 - a->x1), ry = a->content_h - (a->y2 - a->y1);
    // An axis without a slider, or with nothing to scroll, answers 0.
    if (fx) *fx = a->hslider && rx > 0 ? double(a->scroll_x) / rx : 0.0;
    if (fy) *fy = a->vslider && ry > 0 ? double(a->scroll_y) / ry : 0.0;
}

void View_Area_Scroll_By(unsigned slot, int* dx, int* dy)
{
    ViewArea* a = slot_of(slot);
    if (!a) return;
    // The current sheet position is fetched first so the offset applies to where the area really
    // is.
    Inquire_Scrollable_Area_PS(a->handle, &a->scroll_x, &a->scroll_y);
    auto by = [](int& pos, int* d, int range) {
        // The target is worked out in long so a large offset cannot overflow an int before
        // clamping.
        const long want = long(pos) + *d;
        const long got = std::max(0L, std::min(want, long(std::max(range, 0))));
        *d -= int(want - got);
        pos = int(got);
    };
    if (a->hslider && dx) by(a->scroll_x, dx, a->content_w - (a->x2 - a->x1));
    if (a->vslider && dy) by(a->scroll_y, dy, a->content_h - (a->y2 - a->y1));
}

ViewElement* View_Area_Append_Element(ViewArea* record)
{
    // The memory is zeroed and then value-initialised, so every field of a new element starts at
    // its default.
    ViewElement* e = static_cast<ViewElement*>(Mem_Alloc_Zeroed(int(sizeof(ViewElement))));
    Mem_Check_Pointer(e);
    *e = ViewElement{};
    // With a null record the element is returned detached, and it belongs to the caller.
    if (!record) return e;
    if (record->last)
        record->last->next = e;
    else
        record->first = e;
    record->last = e;
    return e;
}

// Gives the live record of an in-use slot, or null, to code that works on elements directly.
ViewArea* View_Area_Record(unsigned slot) { return slot_of(slot); }

void View_Area_Short_Key_Settings(int* brk, int* ok, int* help, int* jump)
{
    if (brk) *brk = g_short_keys[0];
    if (ok) *ok = g_short_keys[1];
    if (help) *help = g_short_keys[2];
    if (jump) *jump = g_short_keys[3];
}

void View_Area_Reset_Settings(void)
{
    // Everything read or computed once is forgotten here, so the next open or reserve looks up the
    // colour and rereads the short keys again.
    g_open_colour_done = false;
    g_reserve_colour_done = false;
    g_default_background = 0;
    g_short_keys_read = false;
    for (int& k : g_short_keys) k = 0;
}

// ---- adders ----------------------------------------------------------------------------

int View_Area_Add_Text(unsigned area, int x, int y, const char* text, int font, int colour, int align)
{
    ViewArea* a = slot_of(area);
    // Out-of-range slots answer 0 and free in-range slots answer -1, as every adder with a result
    // does.
    if (!a) return refused(area);
    // When several frame bits are given, 0x20000 wins over 0x40000, which wins over 0x10000.
    int style = 0;
    // Each later test overwrites the earlier one, which gives the stated precedence. Example: font
    // 0x30000 gives style 2.
    if (font & 0x10000) style = 1;
    if (font & 0x40000) style = 3;
    if (font & 0x20000) style = 2;
    // The frame bits are removed so the stored font is a plain font number.
    font &= ~(0x10000 | 0x20000 | 0x40000);
    ViewElement* e = append(a, VIEW_TEXT);
    e->text = copy_text(text);
    e->font = font;
    e->colour = colour;
    e->frame_style = style;
    const int w = text_width(text, font);
    // An align of 1 right-aligns at x. Example: x 200 and width 50 give x1 150, and the content
    // width becomes at least 210.
    e->x1 = align == 1 ? x - w : x;
    e->y1 = y;
    raise_w(a, e->x1 + w + 10);
    // The answer is the next free y below the text, so callers can stack lines by feeding each
    // result back in.
    return next_y(a, y);
}

int View_Area_Add_Line(unsigned area, int x1, int y1, int x2, int y2, int colour)
{
    ViewArea* a = slot_of(area);
    if (!a) return refused(area);
    ViewElement* e = append_rect(a, VIEW_LINE, x1, y1, x2, y2);
    e->colour = colour;
    raise_w(a, x1 + 10);
    raise_w(a, x2 + 10);
    // Height is raised from y1 here; next_y then extends it to y2 + 10 when that is lower than the
    // content so far.
    raise_h(a, y1 + 10);
    return next_y(a, y2);
}

int View_Area_Add_Bitmap(unsigned area, const char* file, int x1, int y1, int x2, int y2, int key_colour)
{
    ViewArea* a = slot_of(area);
    if (!a) return refused(area);
    ViewElement* e = append(a, VIEW_BITMAP);
    e->text = copy_text(file);
    e->x1 = x1;
    e->y1 = y1;
    e->x2 = x2;
    e->y2 = y2;
    e->key_colour = key_colour;
    // A new bitmap starts not fixed; View_Area_Fix_Last_Bitmap sets the flag just for the bitmap
    // added last.
    e->fixed = 0;
    raise_w(a, x1 + 10);
    raise_w(a, x2 + 10);
    raise_h(a, y1 + 10);
    return next_y(a, y2);
}

void View_Area_Add_Drawn_Box(unsigned area, int x1, int y1, int x2, int y2, void* data, ViewDrawBoxFct callback)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append_rect(a, VIEW_DRAWN_BOX, x1, y1, x2, y2);
    e->data = data;
    e->draw = callback;
    raise_w(a, x1 + 10);
    raise_w(a, x2 + 10);
    raise_h(a, y1 + 10);
    // The box is reported to the callback through its data pointer; unlike the adders above, no y
    // is returned.
    raise_h(a, y2 + 10);
}

void View_Area_Add_Mask_Picture(unsigned area, int x, int y, const MaskPicture* picture, int colour)
{
    ViewArea* a = slot_of(area);
    // A null picture adds nothing.
    if (!a || !picture) return;
    // The rectangle is inclusive, so the far corner is one pixel less than the width and height.
    ViewElement* e = append_rect(a, VIEW_MASK_PICTURE, x, y, x + picture->width - 1, y + picture->height - 1);
    e->picture = picture;
    e->colour = colour;
    raise_w(a, x + 10);
    raise_w(a, x + picture->width + 9);
    raise_h(a, y + 10);
    raise_h(a, y + picture->height + 9);
}

void View_Area_Add_Rotated_Text(unsigned area, int x, int y, const char* text, int font, int colour, int angle)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append(a, VIEW_ROTATED_TEXT);
    e->text = copy_text(text);
    e->bold = (font & 0x10000) ? 1 : 0;
    e->font = font & ~0x10000;
    e->colour = colour;
    e->x1 = x;
    e->y1 = y;
    // Angles other than 90, 180 and 270 fall back to 0, which means unrotated.
    e->rotation = angle == 90 ? 256 : angle == 180 ? 512 : angle == 270 ? 1024 : 0;
    const int w = text_width(text, e->font);
    // The text's width counts toward the content width only when unrotated, and toward the content
    // height only for the 1024 code that 270 maps to.
    raise_w(a, e->rotation == 0 ? x + w + 10 : x + 10);
    raise_h(a, e->rotation == 1024 ? y + w + 10 : y + 10);
}

namespace {
ViewElement* add_mark(ViewArea* a, int type, int x, int y, const char* label, int font, int colour, int* value,
                      int* active)
{
    // Shared by check boxes and radio buttons: value points at the caller's state, and active at
    // the shared activity flag.
    ViewElement* e = append(a, type);
    e->text = copy_text(label);
    e->bold = (font & 0x10000) ? 1 : 0;
    e->font = font & ~0x10000;
    e->colour = colour;
    e->x1 = x;
    e->y1 = y;
    e->value = value;
    e->active = active;
    raise_w(a, x + text_width(label, e->font) + 10);
    return e;
}
} // namespace

int View_Area_Add_Check_Box(unsigned area, int x, int y, const char* label, int font, int colour, int* value,
                            int* active)
{
    ViewArea* a = slot_of(area);
    if (!a) return refused(area);
    add_mark(a, VIEW_CHECK_BOX, x, y, label, font, colour, value, active);
    return next_y(a, y);
}

int View_Area_Add_Radio_Button(unsigned area, int x, int y, const char* label, int font, int colour, int key,
                               int* selection, int* active)
{
    ViewArea* a = slot_of(area);
    if (!a) return refused(area);
    // Every button of a group shares one selection pointer; radio_key is the value that this
    // button stands for.
    ViewElement* e = add_mark(a, VIEW_RADIO_BUTTON, x, y, label, font, colour, selection, active);
    e->radio_key = key;
    return next_y(a, y);
}

void View_Area_Add_Link_Text(unsigned area, int x, int y, const char* text, int font, int colour, int align,
                             int highlight, intptr_t key, intptr_t* result)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append(a, VIEW_LINK_TEXT);
    e->text = copy_text(text);
    // Bit 0x10000 of the font is kept as a separate bold flag, as in the other labelled adders.
    e->bold = (font & 0x10000) ? 1 : 0;
    e->font = font & ~0x10000;
    e->colour = colour;
    const int w = text_width(text, e->font);
    e->x1 = align == 1 ? x - w : x;
    e->y1 = y;
    e->highlight_colour = highlight;
    e->key = key;
    // The element stores the key and the caller's result pointer; nothing is written to result
    // here.
    e->result = result;
    raise_w(a, e->x1 + w + 10);
    raise_h(a, y + 10);
}

int View_Area_Add_Float(unsigned area, int x, int y, double* value, const char* format, int font, int colour,
                        int* active)
{
    ViewArea* a = slot_of(area);
    if (!a) return refused(area);
    ViewElement* e = append(a, VIEW_FLOAT);
    e->text = copy_text(format);
    const double zero = 0.0;
    // The field's maximum length is the width of the format applied to 0.0; the unlimited limit
    // keeps stars out of this measurement. Longer values later show as stars.
    e->max_length = int(float_text(format, &zero, 0x7FFFFFFF).size());
    e->bold = (font & 0x10000) ? 1 : 0;
    // Both the bold bit and 0x1000 are removed from the stored font.
    e->font = font & ~(0x10000 | 0x1000);
    e->colour = colour;
    e->x1 = x;
    e->y1 = y;
    e->number = value;
    e->active = active;
    // The content width comes from the value's text as it stands when added.
    raise_w(a, x + text_width(View_Area_Float_Text(e).c_str(), e->font) + 10);
    return next_y(a, y);
}

int View_Area_Add_Filled_Box(unsigned area, int x1, int y1, int x2, int y2, int colour)
{
    ViewArea* a = slot_of(area);
    if (!a) return refused(area);
    ViewElement* e = append_rect(a, VIEW_FILLED_BOX, x1, y1, x2, y2);
    e->colour = colour;
    // Unlike most adders, no margin is added, and the result is y2 itself and does not go through
    // next_y.
    raise_w(a, x1);
    raise_w(a, x2);
    raise_h(a, y1);
    raise_h(a, y2);
    return y2;
}

void View_Area_Add_Click_Area(unsigned area, int x1, int y1, int x2, int y2, intptr_t key, intptr_t* result)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append_rect(a, VIEW_CLICK_AREA, x1, y1, x2, y2);
    e->key = key;
    e->result = result;
    // Only the far corner raises the content size.
    raise_w(a, x2 + 10);
    raise_h(a, y2 + 10);
}

void View_Area_Add_Cut_Mark(unsigned area, int key)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    // A cut mark draws nothing; it only records a place that View_Area_Cut_At_Mark can cut back
    // to.
    append(a, VIEW_CUT_MARK)->mark_key = key;
}

void View_Area_Add_Tree_Image(unsigned area, intptr_t image, int x1, int y1, int x2, int y2, int colour)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append(a, VIEW_TREE_IMAGE);
    e->image = image;
    e->x1 = x1;
    e->y1 = y1;
    e->x2 = x2;
    e->y2 = y2;
    e->colour = colour;
    raise_w(a, x1 + 10);
    raise_w(a, x2 + 10);
    raise_h(a, y1 + 10);
    raise_h(a, y2 + 10);
}

void View_Area_Add_Text_Field(unsigned area, int x, int y, char* text, int font, int colour, int* active)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append(a, VIEW_TEXT_FIELD);
    // The caller's buffer is stored, not copied, and free_element leaves it alone, so it must
    // outlive the area's content.
    e->text = text;
    const int len = text ? int(std::min<size_t>(std::strlen(text), 0x7FFFFFF0u)) : 0;
    e->max_length = len;
    // Both lengths start at the text's length, capped at 0x7FFFFFF0;
    // View_Area_Set_Text_Field_Length may later shorten only the visible one.
    e->visible_length = len;
    e->bold = (font & 0x10000) ? 1 : 0;
    e->font = font & ~(0x10000 | 0x1000);
    e->colour = colour;
    e->x1 = x;
    e->y1 = y;
    e->active = active;
    raise_w(a, x + text_width(text, e->font) + 10);
    raise_h(a, y + 10);
}

void View_Area_Add_Choice(unsigned area, int x, int y, ChoiceEntry* entries, int font, int width_chars, int count,
                          int* selected, int* active, int owns_entries)
{
    ViewArea* a = slot_of(area);
    if (!a) {
        // The table the framework built for this element has nowhere to go.
        if (owns_entries) Mem_Free_Null(reinterpret_cast<void**>(&entries));
        return;
    }
    ViewElement* e = append(a, VIEW_CHOICE);
    e->entries = entries;
    e->owns_entries = owns_entries ? 1 : 0;
    e->count = count;
    e->choice_chars = width_chars;
    Pop_RFont(0);
    // The pixel width comes from the metrics of font 0 for width_chars characters, whatever font
    // the element uses.
    e->pixel_width = width_chars * (RFONT_SPACE + RFONT_WIDTH);
    Push_RFont();
    e->bold = (font & 0x10000) ? 1 : 0;
    e->font = font & ~0x10000;
    e->x1 = x;
    e->y1 = y;
    e->value = selected;
    e->active = active;
    // A selection outside 0..count-1 is reset to 0 before the choice is shown.
    if (selected && (*selected < 0 || *selected >= count)) *selected = 0;
    raise_w(a, x + e->pixel_width + 10);
    raise_h(a, y + 10);
}

void View_Area_Add_Picture_Choice(unsigned area, int x, int y, const char* bitmap, int width, int height, int count,
                                  int value, int* selected, int* active)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append(a, VIEW_PICTURE_CHOICE);
    e->text = copy_text(bitmap);
    e->x1 = x;
    e->y1 = y;
    e->picture_w = width;
    e->picture_h = height;
    e->count = count;
    e->picture_value = value;
    e->value = selected;
    e->active = active;
    // As with the text choice, an out-of-range selection becomes 0.
    if (selected && (*selected < 0 || *selected >= count)) *selected = 0;
    // The extra 31 and 16 pixels are added past the picture to the content size.
    raise_w(a, x + width + 31);
    raise_h(a, y + height + 16);
}

void View_Area_Add_Bitmap_Button(unsigned area, int x, int y, int w, int h, const char* bitmap, int source_row,
                                 int key_colour, int cursor, const char* tooltip, int key, int* result, int* active)
{
    ViewArea* a = slot_of(area);
    if (!a) return;
    ViewElement* e = append(a, VIEW_BITMAP_BUTTON);
    e->text = copy_text(bitmap);
    e->second_text = copy_text(tooltip);
    e->x1 = x;
    e->y1 = y;
    // x2 and y2 are one past the button's last pixel here, unlike the inclusive mask picture
    // rectangle.
    e->x2 = x + w;
    e->y2 = y + h;
    e->source_row = source_row;
    e->key_colour = key_colour;
    e->cursor = cursor;
    e->button_key = key;
    // The result pointer is the one that View_Area_Handle_Event callers read after an event; each
    // button writes its own key into it.
    e->value = result;
    e->active = active;
    raise_w(a, x);
    raise_w(a, x + w);
    raise_h(a, y);
    raise_h(a, y + h);
}

int View_Area_Add_Text_Editor(unsigned area, int x1, int y1, int x2, int y2, char* text, int capacity, int text_colour,
                              int background, int frame, int* active)
{
    ViewArea* a = slot_of(area);
    if (!a) return refused(area);
    ViewElement* e = append_rect(a, VIEW_TEXT_EDITOR, x1, y1, x2, y2);
    // The editor works in place on the caller's buffer of the given capacity, so the buffer must
    // stay valid until the area is cleared or closed.
    e->text = text;
    e->colour = text_colour;
    e->background = background;
    e->frame_flag = frame;
    e->active = active;
    e->editor = Text_Editor_Create(text, capacity);
    // The editor is used straight away, so Text_Editor_Create must have succeeded.
    e->editor->background = background;
    e->editor->text_colour = text_colour;
    raise_w(a, x2 + 4);
    // Passing y2 - 6 makes next_y answer y2 + 4, matching the 4-pixel margin added to the width.
    // Example: y2 300 gives 304.
    return next_y(a, y2 - 6);
}

// ---- modifiers of the last element --------------------------------------------------------

void View_Area_Fix_Last_Bitmap(unsigned area)
{
    if (ViewElement* e = last_of(area, VIEW_BITMAP)) e->fixed = 1;
}

void View_Area_Set_Check_Pictures(unsigned area, intptr_t image_set, intptr_t image_clear)
{
    ViewElement* e = last_of(area, VIEW_CHECK_BOX);
    // A radio button is tried when the last element is not a check box; either kind takes the pair
    // of pictures.
    if (!e) e = last_of(area, VIEW_RADIO_BUTTON);
    if (!e) return;
    e->image = image_set;
    e->image_clear = image_clear;
}

void View_Area_Set_Click_Area_Cursor(unsigned area, int cursor)
{
    if (ViewElement* e = last_of(area, VIEW_CLICK_AREA)) e->cursor = cursor;
}

void View_Area_Set_Click_Area_Tooltip(unsigned area, const char* text, int font, int colour, int align)
{
    ViewElement* e = last_of(area, VIEW_CLICK_AREA);
    if (!e) return;
    free_text(&e->text);
    e->text = copy_text(text);
    // Flag 1 carries the bold bit, and 16 is added for right alignment.
    e->tooltip_flags = ((font & 0x10000) ? 1 : 0) + (align == 1 ? 16 : 0);
    e->font = font & ~0x10000;
    e->colour = colour;
}

void View_Area_Set_Text_Field_Length(unsigned area, int length)
{
    if (ViewElement* e = last_of(area, VIEW_TEXT_FIELD))
        e->visible_length = std::max(0, std::min(length, e->max_length));
}

void View_Area_Set_Inactive_Text(unsigned area, const char* text)
{
    ViewElement* e = last_of(area, VIEW_FLOAT);
    // A float field is tried first, then a text field; either keeps its inactive text in
    // second_text.
    if (!e) e = last_of(area, VIEW_TEXT_FIELD);
    if (!e) return;
    free_text(&e->second_text);
    e->second_text = copy_text(text);
}

void View_Area_Set_Change_Callback(unsigned area, ViewChangeFct callback)
{
    ViewArea* a = slot_of(area);
    if (!a || !a->last) return;
    switch (a->last->type) {
        case VIEW_CHECK_BOX:
        case VIEW_RADIO_BUTTON:
        case VIEW_FLOAT:
        case VIEW_CHOICE:
        // Only these five value-holding kinds take a change callback; any other last element is
        // left unchanged.
        case VIEW_PICTURE_CHOICE: a->last->change = callback; break;
        default: break;
    }
}

void View_Area_Set_Text_Editor_Font(unsigned area, int font)
{
    ViewElement* e = last_of(area, VIEW_TEXT_EDITOR);
    if (e && e->editor) e->editor->font = font;
}

std::string View_Area_Float_Text(const ViewElement* e)
{
    if (!e) return std::string();
    // The float's format is kept in e->text and its limit in max_length, so this gives the same
    // text, stars included, that the field shows.
    return float_text(e->text, e->number, e->max_length);
}
