// The concrete and reinforcing-steel input of a member's mask.
#include "materials/pages/concpages.h"

#include <cstring>

#include "base/kovmem.h"
#include "platform/kovcp.h"
#include "screen/kovscreen.h"
#include "sheets/mask.h"
#include "sheets/maskstate.h"
#include "sheets/viewarea.h"

namespace {

// ---- module state -------------------------------------------------------------------------

int s_active[2] = {1, 1};
// When nonzero, a "frei" choice shows a link that opens a dialog, instead of drawing the parameter
// page under the choice.
int s_dialog_mode = 0;
// The records that the dialog pages draw; the parameter page draw callbacks read them, so they are
// set only for the duration of a dialog.
ConcreteGrade* s_concrete_record = nullptr;
RebarGrade* s_steel_record = nullptr;
// Set to 1 by a link's click, and cleared by run_concrete_dialog or run_steel_dialog when they
// open the dialog.
intptr_t s_concrete_click = 0;
intptr_t s_steel_click = 0;
// The state of a field that shows but is not edited (E_cm while derived).
int s_read_only = -1;

const char kSeparator[] = "-------";

// The group's switch is passed as the state of every field, so turning a group off with
// Material_Pages_Set_Active affects all its fields at once.
int* concrete_switch() { return &s_active[MATERIAL_GROUP_CONCRETE]; }
int* steel_switch() { return &s_active[MATERIAL_GROUP_STEEL]; }

// The palette index is looked up on every call and gives the nearest colour in the screen's
// current palette.
int green() { return Nearest_Color_Index(0, 164, 0); }
int brown() { return Nearest_Color_Index(155, 126, 66); }
int orange() { return Nearest_Color_Index(234, 164, 0); }
int blue() { return Nearest_Color_Index(0, 0, 255); }

// A negative output area means there is no view area to draw bitmaps into.
bool has_area() { return g_mask_state.output_area >= 0; }

// ---- lists ------------------------------------------------------------------------------

ChoiceList* new_list(int mode, int stride, int capacity)
{
    // Every slot up to capacity starts black with key -1; entries are then added one by one, so
    // the capacity must cover every add_entry that follows.
    ChoiceList* l = static_cast<ChoiceList*>(Mem_Realloc(nullptr, int(sizeof(ChoiceList)), 1));
    l->mode = mode;
    l->stride = stride;
    l->names = static_cast<char*>(Mem_Realloc(nullptr, stride * capacity, 1));
    l->colours = static_cast<int*>(Mem_Realloc(nullptr, int(sizeof(int)) * capacity, 1));
    l->flags = static_cast<int*>(Mem_Realloc(nullptr, int(sizeof(int)) * capacity, 1));
    l->keys = static_cast<int*>(Mem_Realloc(nullptr, int(sizeof(int)) * capacity, 1));
    for (int i = 0; i < capacity; ++i) {
        l->colours[i] = BLACK_CI;
        l->keys[i] = -1;
    }
    return l;
}

// Appends an entry; the name is cut to the stride and always ends inside it.
void add_entry(ChoiceList* l, const char* name, int colour, int flags, int key)
{
    // The name of entry i starts i * stride bytes into names.
    char* slot = l->names + size_t(l->count) * size_t(l->stride);
    std::strncpy(slot, name, size_t(l->stride) - 1);
    slot[l->stride - 1] = '\0';
    l->colours[l->count] = colour;
    l->flags[l->count] = flags;
    l->keys[l->count] = key;
    ++l->count;
}

// Separators carry key -1; Choice_List_Key never returns a separator's own key, only the key of
// the entry above it.
void add_separator(ChoiceList* l) { add_entry(l, kSeparator, orange(), CHOICE_SEPARATOR, -1); }

// A list without flags has no separators.
bool is_separator(const ChoiceList* l, int i) { return l->flags && (l->flags[i] & CHOICE_SEPARATOR) != 0; }

// The key and flags of the selection, separators answering for the entry above.
int selected_key(const ChoiceList* list, const int* selected, int* flags)
{
    // A missing selection pointer counts as position 0.
    int key = -1, f = 0;
    Choice_List_Key(list, selected ? *selected : 0, &key, &f);
    if (flags) *flags = f;
    return key;
}

// The group's label in the frame font: black while the group is active, grey
// otherwise.
void group_label(int x, int y, const char* text, int* active)
{
    // The mask's current text colour is kept and restored, so the label does not change the colour
    // of fields drawn after it.
    const int keep = Mask_Get_Text_Color();
    Mask_Set_Text_Color(BLACK_CI);
    Mask_Add_Framed_Label(x, y, text, active);
    Mask_Set_Text_Color(keep);
}

// A blue label whose click stores 1 into *click.
void link(int x, int y, const char* text, intptr_t* click, int* active)
{
    const int keep = Mask_Get_Text_Color();
    Mask_Set_Text_Color(blue());
    Mask_Add_Clickable_Label(x, y, text, 1, click, active);
    Mask_Set_Text_Color(keep);
}

// A symbol with its index at x, the field at fx and the unit behind it; the
// right end of the row.
int symbol_row(int x, int fx, int y, const char* symbol, const char* index, double* value, double factor, int decimals,
               const char* unit, int* state, int* label_state)
{
    Mask_Add_Symbol_With_Index(x, y, symbol, index, label_state);
    // Mask_Add_Float returns the field's width, so end is the field's right edge; the unit follows
    // 3 pixels after it.
    int end = fx + Mask_Add_Float(fx, y, value, factor, 8, decimals, state);
    if (unit) end += 3 + Mask_Add_Label(end + 3, y, unit, label_state);
    return end;
}

// "Rohdichte" at x, the density field (held within 500 ... 2200) at fx.
void density_row(int x, int fx, int y, double* density, int* active)
{
    Mask_Add_Label(x, y, "Rohdichte", active);
    const int w = Mask_Add_Density_Field(fx, y, density, active);
    Mask_Add_Label(fx + w + 3, y, "kg/m\xFA", active);
}

// The value in stored units: a registered factor is divided out.
double stored(double* value)
{
    // A factor of 0 counts as no factor, so the value is returned as it stands rather than divided
    // by zero. With a registered factor of 0.001, a field holding 25 gives 25000.
    const MaskFactor* f = Mask_Find_Factor(value);
    return f && f->factor != 0.0 ? *value / f->factor : *value;
}

double shown(double* value, double v)
{
    const MaskFactor* f = Mask_Find_Factor(value);
    // The inverse of stored: with a factor of 0.001, 30000 becomes 30.
    return f ? v * f->factor : v;
}

// A link clicked since the last drawing opens its dialog first.
void run_concrete_dialog(ConcreteGrade* grade)
{
    // The flag is cleared before the dialog opens, so a page drawn while the dialog runs does not
    // open it again.
    if (!s_concrete_click) return;
    s_concrete_click = 0;
    Concrete_Free_Definition_Dialog(grade);
}

void run_steel_dialog(RebarGrade* grade)
{
    if (!s_steel_click) return;
    s_steel_click = 0;
    Rebar_Free_Definition_Dialog(grade);
}

} // namespace

// ---- lists ------------------------------------------------------------------------------

ChoiceList* Concrete_Choice_List_New(int ec_mode, unsigned flags)
{
    // Capacity is 35 for the EC lists and only the DIN grade count otherwise; entries are appended
    // in list order.
    ChoiceList* l = new_list(ec_mode, CONCRETE_CHOICE_STRIDE, ec_mode ? 35 : CONCRETE_DIN_GRADE_COUNT);
    if (flags & CONCRETE_LIST_DIN) {
        for (int i = 0; i < CONCRETE_DIN_GRADE_COUNT; ++i) {
            DinConcreteGrade g{};
            Concrete_Grade_Init_Din(&g, i);
            // DIN grades take keys from 0 upwards and are marked green with CHOICE_DIN_CONCRETE.
            add_entry(l, g.name, green(), CHOICE_DIN_CONCRETE, i);
        }
        // The separator goes between the DIN and EC grades only when EC grades follow.
        if (ec_mode) add_separator(l);
    }
    if (!ec_mode) return l;
    for (int i = 0; i < CONCRETE_EC2_GRADE_COUNT; ++i) {
        ConcreteGrade g{};
        Concrete_Grade_Init_Ec2(&g, i, 0, 2200.0);
        // EC2 grades use keys i + 5 with flags 0, as normal-weight concrete with a density of
        // 2200.
        add_entry(l, g.name, BLACK_CI, 0, i + 5);
    }
    if (flags & CONCRETE_LIST_LIGHTWEIGHT) {
        add_separator(l);
        for (int i = 0; i < CONCRETE_LC_GRADE_COUNT; ++i) {
            ConcreteGrade g{};
            Concrete_Grade_Init_Ec2(&g, i, 1, 2200.0);
            // Lightweight grades reuse the keys i + 5 of the normal grades; only the
            // CHOICE_LIGHTWEIGHT flag tells them apart.
            add_entry(l, g.name, brown(), CHOICE_LIGHTWEIGHT, i + 5);
        }
    }
    if (flags & CONCRETE_LIST_FREE) {
        add_separator(l);
        add_entry(l, "frei", blue(), CHOICE_FREE_CONCRETE, CONCRETE_KEY_FREE);
    }
    // show_alpha makes Concrete_Choice_With_Parameters add an alpha row below the selection.
    l->show_alpha = (flags & CONCRETE_LIST_ALPHA) ? 1 : 0;
    return l;
}

ChoiceList* Rebar_Choice_List_New(int mode)
{
    // Mode 0 holds only the DIN grades; any other mode reserves 8 slots.
    ChoiceList* l = new_list(mode, REBAR_CHOICE_STRIDE, mode ? 8 : REBAR_DIN_GRADE_COUNT);
    for (int i = 0; i < REBAR_DIN_GRADE_COUNT; ++i) {
        DinRebarGrade g{};
        Rebar_Grade_Init_Din(&g, i);
        add_entry(l, g.name, green(), CHOICE_DIN_STEEL, i);
    }
    if (!mode) return l;
    add_separator(l);
    for (int i = 0; i < REBAR_EC2_GRADE_COUNT; ++i) {
        RebarGrade g{};
        // Mode 1 takes the grades of Rebar_Grade_Init, and any other nonzero mode those of
        // Rebar_Grade_Init_B500.
        if (mode == 1)
            Rebar_Grade_Init(&g, i);
        else
            Rebar_Grade_Init_B500(&g, i);
        // EC grades use keys i + 3.
        add_entry(l, g.name, BLACK_CI, 0, i + 3);
    }
    add_separator(l);
    add_entry(l, "frei", blue(), CHOICE_FREE_STEEL, REBAR_KEY_FREE);
    return l;
}

// Returns the first position with the key; when mask is nonzero, the entry's flags must also share
// a bit with it. A key that is not found gives position 0. In a concrete list with lightweight
// grades, key 5 finds the normal grade with mask 0 and the lightweight one with
// CHOICE_LIGHTWEIGHT.
int Choice_List_Position(const ChoiceList* list, int key, int mask)
{
    if (!list || !list->keys) return 0;
    for (int i = 0; i < list->count; ++i) {
        if (list->keys[i] != key) continue;
        if (mask && !(list->flags && (list->flags[i] & mask))) continue;
        return i;
    }
    return 0;
}

void Choice_List_Key(const ChoiceList* list, int position, int* key, int* flags)
{
    int k = -1, f = 0;
    // A negative position counts as 0; a position at or past count, or an empty list, leaves key
    // -1 and flags 0.
    if (list && list->keys && position < list->count && list->count > 0) {
        // A separator answers for the nearest entry above it: with three DIN grades and a
        // separator at position 3, position 3 gives the key and flags of position 2.
        int i = position < 0 ? 0 : position;
        while (i > 0 && is_separator(list, i)) --i;
        k = list->keys[i];
        f = list->flags ? list->flags[i] : 0;
    }
    if (key) *key = k;
    if (flags) *flags = f;
}

// Frees each array and then the record itself; the caller's pointer is not changed.
void Choice_List_Free(ChoiceList* list)
{
    if (!list) return;
    Mem_Free_Null(reinterpret_cast<void**>(&list->names));
    Mem_Free_Null(reinterpret_cast<void**>(&list->colours));
    Mem_Free_Null(reinterpret_cast<void**>(&list->flags));
    Mem_Free_Null(reinterpret_cast<void**>(&list->keys));
    Mem_Free_Null(reinterpret_cast<void**>(&list));
}

// ---- module switches ------------------------------------------------------------------

void Material_Pages_Set_Active(int group, int on)
{
    // Other group numbers are ignored, and on is stored as 0 or 1.
    if (group == MATERIAL_GROUP_CONCRETE || group == MATERIAL_GROUP_STEEL) s_active[group] = on ? 1 : 0;
}

int Material_Pages_Active(int group)
{
    // Any other group reports 0.
    return group == MATERIAL_GROUP_CONCRETE || group == MATERIAL_GROUP_STEEL ? s_active[group] : 0;
}

void Material_Pages_Set_Dialog_Mode(int on) { s_dialog_mode = on; }
int Material_Pages_Dialog_Mode(void) { return s_dialog_mode; }

// Returns to the start state: both groups on, no dialog mode, no records and no pending clicks.
void Material_Pages_Reset(void)
{
    s_active[0] = s_active[1] = 1;
    s_dialog_mode = 0;
    s_concrete_record = nullptr;
    s_steel_record = nullptr;
    s_concrete_click = s_steel_click = 0;
}

// The addresses that the links write their clicks into.
intptr_t* Concrete_Link_Click(void) { return &s_concrete_click; }
intptr_t* Rebar_Link_Click(void) { return &s_steel_click; }

void Material_Pages_Set_Records(ConcreteGrade* concrete, RebarGrade* steel)
{
    s_concrete_record = concrete;
    s_steel_record = steel;
}

// ---- choice fields ------------------------------------------------------------------------

int Concrete_Choice_Field(int, int x, int y, const void*, ChoiceList* list, int* selected)
{
    // The label goes at x and the choice 75 pixels to the right; the field adds no height below
    // its row.
    group_label(x, y, cp850("Betongüte"), concrete_switch());
    Mask_Add_Choice_List(x + 75, y, list, selected, concrete_switch());
    return 0;
}

int Rebar_Choice_Field(int, int x, int y, const void*, ChoiceList* list, int* selected)
{
    group_label(x, y, cp850("Stahlgüte"), steel_switch());
    Mask_Add_Choice_List(x + 75, y, list, selected, steel_switch());
    return 0;
}

int Concrete_Choice_Labelled(int area, int x, int y, ConcreteGrade* grade, ChoiceList* list, int* selected)
{
    group_label(x, y, cp850("Betongüte"), concrete_switch());
    // The choice goes 75 pixels right of the label, which is where Concrete_Choice_With_Parameters
    // expects its x.
    return Concrete_Choice_With_Parameters(area, x + 75, y, grade, list, selected);
}

// x is the position of the choice field, and labels and extra rows start 75 pixels to its left.
// The return value is the height drawn below the choice row.
int Concrete_Choice_With_Parameters(int area, int x, int y, ConcreteGrade* grade, ChoiceList* list, int* selected)
{
    // A link clicked during the previous drawing opens the dialog before this drawing.
    run_concrete_dialog(grade);
    int* active = concrete_switch();
    Mask_Add_Choice_List(x, y, list, selected, active);
    int flags = 0;
    const int key = selected_key(list, selected, &flags);
    // For "frei", either a link follows (in dialog mode, one row of 23) or the parameter page
    // itself.
    if (key == CONCRETE_KEY_FREE) {
        if (s_dialog_mode) {
            link(x - 75, y + 23, "-> Betonparameter definieren", &s_concrete_click, active);
            return 23;
        }
        // y - 34 puts the page's first row, drawn at +57, at y + 23, one row under the choice; the
        // page reports a height of 183.
        return Concrete_Parameter_Page(area, x - 75, y - 34, grade);
    }
    int height = 0;
    // Lightweight grades add a density row and normal grades none; each row is 23 high.
    if (flags & CHOICE_LIGHTWEIGHT) {
        height += 23;
        // Without a record the row is still counted, so the layout below stays the same.
        if (grade) density_row(x - 75, x, y + height, &grade->density, active);
    }
    if (list && list->show_alpha) {
        height += 23;
        if (grade) symbol_row(x - 75, x, y + height, "\xBA", "c", &grade->alpha_cc, 1.0, 3, nullptr, active, active);
    }
    return height;
}

// Unlike the concrete variant, x here is the label's position, and the choice sits at x + 75.
int Rebar_Choice_With_Parameters(int area, int x, int y, RebarGrade* grade, ChoiceList* list, int* selected)
{
    run_steel_dialog(grade);
    int* active = steel_switch();
    group_label(x, y, cp850("Stahlgüte"), active);
    Mask_Add_Choice_List(x + 75, y, list, selected, active);
    if (selected_key(list, selected, nullptr) != REBAR_KEY_FREE) return 0;
    if (s_dialog_mode) {
        link(x, y + 23, "-> Stahlparameter definieren", &s_steel_click, active);
        return 23;
    }
    // The page's first row, at y + 23, falls under the choice.
    return Rebar_Parameter_Page(area, x, y, grade);
}

// ---- parameter pages ----------------------------------------------------------------------

int Concrete_Parameter_Page(int, int x, int y, ConcreteGrade* g)
{
    // Without a record nothing is drawn, but the full height is still returned.
    if (!g) return 183;
    int* active = concrete_switch();
    // The bitmap is drawn only when the mask has an output area.
    if (has_area())
        View_Area_Add_Bitmap(unsigned(g_mask_state.output_area), "tools\\duved_fcd.bmp", x + 200, y, x + 420, y + 192,
                             Nearest_Color_Index(239, 253, 238));
    const int fx = x + 75;
    density_row(x, fx, y + 57, &g->density, active);
    symbol_row(x, fx, y + 80, "\xBA", "c", &g->alpha_cc, 1.0, 3, nullptr, active, active);
    symbol_row(x, fx, y + 103, "f", "ck", &g->f_ck, 0.001, 2, "MN/m\xFD", active, active);
    symbol_row(x, fx, y + 126, "-\xBE", "c2", &g->eps_c2, -1000.0, 3, "\x89", active, active);
    symbol_row(x, fx, y + 149, "-\xBE", "c2u", &g->eps_cu2, -1000.0, 3, "\x89", active, active);
    symbol_row(x, fx, y + 172, "n", "c", &g->n, 1.0, 2, nullptr, active, active);
    int* e_state = active;
    // While e_auto is set, E_cm is recomputed from the strength on every drawing and shown
    // read-only when the group is active.
    if (g->e_auto) {
        // The fields show display units while the mask is open: the modulus
        // follows the strength shown, in the units of its own field.
        const double e = Concrete_Ecm_Of(stored(&g->f_ck), g->lightweight, g->density);
        // The strength is converted to stored units for the formula, and the result back into the
        // display units of E_cm.
        g->E_cm = shown(&g->E_cm, e);
        // An inactive group keeps its own state for this field.
        if (*active) e_state = &s_read_only;
    }
    const int end = symbol_row(x, fx, y + 207, "E", "cm", &g->E_cm, 0.001, 1, "MN/m\xFD", e_state, active);
    // The check box sits 10 pixels to the right of the end of the E_cm row.
    Mask_Add_Check_Box(end + 10, y + 207, "E-Modul automatisch ermitteln", &g->e_auto, active);
    return 183;
}

int Rebar_Parameter_Page(int, int x, int y, RebarGrade* g)
{
    if (!g) return 107;
    int* active = steel_switch();
    if (has_area())
        View_Area_Add_Bitmap(unsigned(g_mask_state.output_area), "tools\\duved_fyk.bmp", x + 220, y, x + 436, y + 141,
                             Nearest_Color_Index(239, 253, 238));
    const int fx = x + 75;
    symbol_row(x, fx, y + 23, "f", "yk", &g->f_yk, 0.001, 2, "MN/m\xFD", active, active);
    symbol_row(x, fx, y + 46, "f", "tk", &g->f_tk, 0.001, 2, "MN/m\xFD", active, active);
    symbol_row(x, fx, y + 69, "\xBE", "su", &g->eps_su, 1000.0, 3, "\x89", active, active);
    symbol_row(x, fx, y + 92, "E", "s", &g->E_s, 0.001, 1, "MN/m\xFD", active, active);
    return 107;
}

void Concrete_Parameter_Page_Draw(int area, int)
{
    // The draw callbacks of the dialog pages; they draw the record set by the running dialog, at a
    // fixed origin.
    if (s_concrete_record) Concrete_Parameter_Page(area, 20, 0, s_concrete_record);
}

void Rebar_Parameter_Page_Draw(int area, int)
{
    if (s_steel_record) Rebar_Parameter_Page(area, 20, 15, s_steel_record);
}

// ---- int fields of the current mask ---------------------------------------------------

void Mask_Set_Int_Field(int* p, int value)
{
    // Only an int registered with the current mask is changed; the value and its shadow are
    // written together so that both agree.
    MaskIntShadow* e = p ? Mask_Find_Int_Shadow(p) : nullptr;
    if (!e) return;
    *p = value;
    e->shadow = value;
}

// Returns MASK_INT_FIELD_NONE for NULL, or for an int the current mask does not know.
int Mask_Get_Int_Field(int* p) { return p && Mask_Find_Int_Shadow(p) ? *p : MASK_INT_FIELD_NONE; }

// ---- dialogs ------------------------------------------------------------------------------

namespace {

// One static mask and one page per dialog, reused by every call.
MaskRecord s_concrete_mask;
MaskPage s_concrete_page;
MaskRecord s_steel_mask;
MaskPage s_steel_page;
bool s_masks_ready = false;

// The base values, set once: a standard mask with one page.
void masks_ready()
{
    if (s_masks_ready) return;
    Mask_Init(&s_concrete_mask);
    Mask_Init_Pages(1, &s_concrete_page);
    Mask_Init(&s_steel_mask);
    Mask_Init_Pages(1, &s_steel_page);
    s_masks_ready = true;
}

void set_text(char* field, size_t size, const char* text)
{
    // size must be at least 1; the text is cut to size - 1 bytes and always terminated.
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

// What the element calls of the page being drawn read: a dialog opened from a
// page's drawing hands it back, so the page goes on where it was.
struct OutputKeeper {
    // The whole state is copied, but the destructor restores only the output fields listed; any
    // other field the dialog changed stays changed.
    MaskState kept;
    OutputKeeper() : kept(g_mask_state) {}
    ~OutputKeeper()
    {
        g_mask_state.output_area = kept.output_area;
        g_mask_state.font = kept.font;
        g_mask_state.text_colour = kept.text_colour;
        g_mask_state.back_colour = kept.back_colour;
        g_mask_state.escape = kept.escape;
        g_mask_state.page_left = kept.page_left;
        g_mask_state.page_top = kept.page_top;
        g_mask_state.page_dx = kept.page_dx;
        g_mask_state.page_dy = kept.page_dy;
    }
};

} // namespace

int Concrete_Free_Definition_Dialog(ConcreteGrade* grade)
{
    if (!grade) return 0;
    masks_ready();
    // A record without a grade starts from C25/30; a grade of the user's is
    // edited as it is, and a cancel gives it back unchanged.
    if (!(grade->f_ck > 0.0)) Concrete_Grade_Init_Ec2(grade, 3, 0, 2200.0);
    // Copied before editing, so any result other than 1 gives the record back unchanged.
    const ConcreteGrade backup = *grade;
    // The record of an enclosing dialog is kept and restored afterwards, so nested dialogs each
    // draw their own record.
    ConcreteGrade* outer = s_concrete_record;
    s_concrete_record = grade;
    set_text(s_concrete_page.label, sizeof s_concrete_page.label, "Betonparameter");
    // The page draws through s_concrete_record, which points at this grade for the duration of the
    // edit.
    s_concrete_page.draw = Concrete_Parameter_Page_Draw;
    set_text(s_concrete_mask.title, sizeof s_concrete_mask.title, "Freie Definition des Betons");
    s_concrete_mask.height = 220;
    s_concrete_mask.width = 440;
    int result;
    {
        OutputKeeper keep;
        // The keeper's scope closes before the record is restored, so the mask state is put back
        // first.
        result = Mask_Edit_Single_Page(&s_concrete_mask, &s_concrete_page);
    }
    s_concrete_record = outer;
    // A result of 1 accepts the edit.
    if (result == 1) {
        // The strains follow the new strength as a stored grade's do when read.
        Concrete_Grade_Derive_Strains(grade);
        // With e_auto set, E_cm follows the accepted strength, the lightweight flag and the
        // density.
        if (grade->e_auto) grade->E_cm = Concrete_Ecm_Of(grade->f_ck, grade->lightweight, grade->density);
    } else {
        *grade = backup;
    }
    return result;
}

int Rebar_Free_Definition_Dialog(RebarGrade* grade)
{
    if (!grade) return 0;
    masks_ready();
    // A record whose f_yk is not positive, NaN included, starts from grade 0 of Rebar_Grade_Init.
    if (!(grade->f_yk > 0.0)) Rebar_Grade_Init(grade, 0);
    const RebarGrade backup = *grade;
    RebarGrade* outer = s_steel_record;
    s_steel_record = grade;
    set_text(s_steel_page.label, sizeof s_steel_page.label, "Stahlparameter");
    s_steel_page.draw = Rebar_Parameter_Page_Draw;
    set_text(s_steel_mask.title, sizeof s_steel_mask.title, "Freie Definition des Stahls");
    s_steel_mask.height = 170;
    s_steel_mask.width = 470;
    int result;
    {
        OutputKeeper keep;
        result = Mask_Edit_Single_Page(&s_steel_mask, &s_steel_page);
    }
    s_steel_record = outer;
    // Any result other than 1 restores the copy; unlike the concrete dialog, nothing is derived
    // after an accepted edit.
    if (result != 1) *grade = backup;
    return result;
}
