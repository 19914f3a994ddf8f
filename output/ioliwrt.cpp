// Text lines of the output list and the layout state shared by its writers.
#include "output/ioliwrt.h"
#include "output/olilocale.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "base/kovmem.h"
#include "base/kovversion.h"
#include "output/iolipara.h"
#include "output/ioliplot.h"
#include "output/oliwrap.h"
#include "platform/kovnumtext.h"
#include "platform/kovoli.h"
#include "platform/olirecords.h"

namespace {

// Height of one line in cm; Oli_Move_Lines, Oli_Reserve_Lines, Oli_Text_Check_Mark and the
// space-below step of legacy_line scale by it.
const double kLine = 0.38;
const double kSmallLine = 0.286;
// Oli_Get_Level above this value sends text through the paragraph writer. At this value or below,
// the legacy show-table records are written instead.
const int kParagraphLevel = 334; // above: paragraph form

// Start state of the layout. Oli_Reset_Layout repeats these exact values, so a change here must be
// made there too.
OliLayoutState g_layout = {17.0, 0.0f, 0.0f, 7, 0, {0}, nullptr, 0};

// Indexed by font 0 to 10. Oli_Chars_Per_Line and Oli_Line_Room use 96 for any other font.
const int kCharsPerLine[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};

bool paragraph_form() { return Oli_Get_Level() > kParagraphLevel; }

// The whole formatted text, however long: a line is never cut in the middle
// of a number.
std::string format_line(const char* fmt, va_list ap)
{
    // The scope object lives to the end of the function, so it covers the measuring call and the
    // writing call alike.
    OliCLocaleScope numeric_c;
    if (!fmt) return std::string();
    va_list measure;
    // A va_list can be walked only once, so the measuring call gets a copy and the original stays
    // for the real write.
    va_copy(measure, ap);
    const int n = Kov_Vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    // Both an empty result and a failed measure give an empty string.
    if (n <= 0) return std::string();
    std::string text((size_t)n, '\0');
    // Passing size + 1 lets the terminator land in the string's own trailing null, so n bytes of
    // text fit exactly.
    if (Kov_Vsnprintf(&text[0], text.size() + 1, fmt, ap) < 0) return std::string();
    return text;
}

bool ends_with_line_feed(const char* text)
{
    size_t n = std::strlen(text);
    return n > 0 && text[n - 1] == '\n';
}

// The text literally through the paragraph writer in font, with a line break
// when it has none, as one paragraph. Long texts go in pieces the paragraph
// writer accepts; the pieces join into the same line.
void paragraph_text(FILE* f, int font, const char* text)
{
    Oli_Para_Set_Font(font);
    // Each Oli_Para_Printf call gets at most 900 bytes. For example, a 2000-byte text goes as 900,
    // 900 and 200 bytes, printed with "%.*s" so no piece needs its own terminator.
    const size_t piece = 900;
    size_t n = std::strlen(text);
    for (size_t i = 0; i < n; i += piece) {
        size_t len = n - i < piece ? n - i : piece;
        Oli_Para_Printf(f, "%.*s", (int)len, text + i);
    }
    if (!ends_with_line_feed(text)) Oli_Para_Printf(f, "\n");
    Oli_Para_End(f);
}

void legacy_text(FILE* f, const char* text)
{
    File_Printf(f, " %s", text);
    if (!ends_with_line_feed(text)) File_Printf(f, "\n");
}

// One line of Oli_Text in the legacy form.
void legacy_line(FILE* f, const char* text)
{
    // The space-below code anywhere in the text adds an extra blank text line and a further upward
    // move of one line.
    const bool space_below = std::strstr(text, "\xCE_") != nullptr;
    File_Printf(f, OLI_REC_SHOWTABLE "\n 0 0 0\n 0 0 -1 -1\n");
    legacy_text(f, text);
    if (space_below) File_Printf(f, " \n");
    File_Printf(f, OLI_REC_END_OF_TEXT "\n");
    if (space_below) OLI_setYPositionCM(f, 1, (float)-kLine);
    OLI_setYPositionCM(f, 1, -0.6011333f);
}

void pass_margins(FILE* f) { OLI_setMarginsCM(f, 1, g_layout.left_margin, g_layout.right_margin); }

// Trailing zeros of every decimal number dropped: 1.500 -> 1.5, 2.000 -> 2.
std::string strip_zeros(const char* s)
{
    std::string out;
    size_t n = std::strlen(s);
    size_t i = 0;
    while (i < n) {
        out += s[i];
        // Only a digit directly before the point starts a decimal. The point and the digits after
        // it are then copied up to the last non-zero digit. For "1.500", last_nonzero is 3, which
        // appends ".5". For "2.000" it stays 0, and nothing after the "2" is kept.
        if (std::isdigit((unsigned char)s[i]) && i + 2 < n && s[i + 1] == '.' &&
            std::isdigit((unsigned char)s[i + 2])) {
            size_t j = i + 2;
            size_t last_nonzero = 0; // index after the last non-zero digit, 0 none
            while (j < n && std::isdigit((unsigned char)s[j])) {
                if (s[j] != '0') last_nonzero = j + 1;
                j++;
            }
            if (last_nonzero) out.append(s + i + 1, last_nonzero - (i + 1));
            // Skipping to j also drops the trailing zeros, since they are never appended.
            i = j;
            continue;
        }
        i++;
    }
    return out;
}

std::string replace_keep_markup(const std::string& text, const char* find, const char* replacement)
{
    size_t flen = find ? std::strlen(find) : 0;
    // A NULL or empty find returns the text unchanged.
    if (flen == 0) return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, flen, find) == 0) {
            out += replacement ? replacement : "";
            // After each replacement, the codes open at the match position are appended. A
            // replacement that ends in a regular code therefore does not close a mode of the
            // surrounding text. Matches never overlap, because scanning resumes after the match.
            out += Oli_Open_Modes(text, i);
            i += flen;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void ensure_text_buffer(int size)
{
    // The buffer only grows. A request smaller than the current size keeps it as it is.
    if (g_layout.text_size >= size) return;
    g_layout.text = (char*)Mem_Realloc(g_layout.text, size, 0);
    g_layout.text_size = size;
}

// Steps of Oli_Text before the output: strip zeros, superscripts 2 and 3.
const char* prepare_text(const char* formatted)
{
    std::string s = g_layout.strip_zeros ? strip_zeros(formatted) : std::string(formatted);
    // Each 0xFD becomes a superscript run with a 2 and a return to regular; 0xFA does the same
    // with a 3.
    s = replace_keep_markup(s, "\xFD",
                            "\xCE/2\xCE"
                            "r");
    s = replace_keep_markup(s, "\xFA",
                            "\xCE/3\xCE"
                            "r");
    // The buffer holds the whole text: a line with many superscripts is not cut.
    int need = (int)std::strlen(formatted) + 20;
    // The buffer holds at least the original length + 20, or the prepared length plus its
    // terminator if that is larger.
    if ((int)s.size() + 1 > need) need = (int)s.size() + 1;
    ensure_text_buffer(need);
    std::memcpy(g_layout.text, s.c_str(), s.size() + 1);
    // The pointer aims into the shared buffer and stays valid only until the next prepare_text
    // call.
    return g_layout.text;
}

void text_block(FILE* f, const char* text)
{
    if (!f) return;
    if (paragraph_form()) {
        // Blocks use paragraph font 3 whatever Oli_Set_Font chose.
        paragraph_text(f, 3, text);
        return;
    }
    File_Printf(f, OLI_REC_SHOWTABLE "\n 0 0 1\n");
    legacy_text(f, text);
    File_Printf(f, " 0 0 0 0\n");
    OLI_setYPositionCM(f, 1, -0.85f);
}

void text_at_tab(FILE* f, double position, const char* text)
{
    if (!f) return;
    Oli_Para_Set_Font(g_layout.font);
    // The tab stop is set only for this paragraph and cleared right after the text.
    Oli_Para_Set_Tabs(50, nullptr, &position, 1);
    Oli_Para_Printf(f, "%s", text);
    if (!ends_with_line_feed(text)) Oli_Para_Printf(f, "\n");
    Oli_Para_Clear_Tabs();
    Oli_Para_End(f);
}

} // namespace

// ---- layout state ------------------------------------------------------------------

double Oli_Get_Text_Width(void) { return g_layout.text_width; }
// Only the stored width changes. Nothing is written; the width takes effect at the next margin
// pass or line-room computation.
void Oli_Set_Text_Width(double cm) { g_layout.text_width = cm; }

void Oli_Set_Left_Margin(FILE* f, float cm)
{
    g_layout.left_margin = cm;
    // Both margins are always passed together, so setting one re-sends the other unchanged.
    pass_margins(f);
}

float Oli_Get_Left_Margin(void) { return g_layout.left_margin; }

void Oli_Set_Right_Margin(FILE* f, float cm)
{
    g_layout.right_margin = cm;
    pass_margins(f);
}

float Oli_Get_Right_Margin(void) { return g_layout.right_margin; }
void Oli_Set_Font(int font) { g_layout.font = font; }
int Oli_Get_Font(void) { return g_layout.font; }
void Oli_Set_Strip_Zeros(int on) { g_layout.strip_zeros = on; }
int Oli_Get_Strip_Zeros(void) { return g_layout.strip_zeros; }

void Oli_Reset_Layout(void)
{
    // The pointer is freed through a local copy. The struct assignment that follows also sets
    // g_layout.text back to null.
    void* text = g_layout.text;
    if (text) Mem_Free_Null(&text);
    g_layout = OliLayoutState{17.0, 0.0f, 0.0f, 7, 0, {0}, nullptr, 0};
}

// ---- text lines ----------------------------------------------------------------------

void Oli_Text(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const std::string buf = format_line(fmt, ap);
    va_end(ap);
    // Longer than a text line holds: broken at blanks into lines, never cut.
    if (buf.size() > OLI_TEXT_MAX) {
        Oli_Text_Wrapped(f, buf.c_str());
        return;
    }
    const char* text = prepare_text(buf.c_str());
    // The prepared text is stored even for a NULL stream; only the writing is skipped.
    if (!f) return;

    if (paragraph_form()) {
        paragraph_text(f, g_layout.font, text);
        return;
    }
    legacy_line(f, text);
}

void Oli_Text_Wrapped(FILE* f, const char* text)
{
    // The prepared text is copied out of the shared buffer into its own string.
    const std::string prepared = prepare_text(text ? text : "");
    if (!f) return;
    const std::vector<std::string> lines = Oli_Wrap_Lines(prepared, Oli_Line_Room(g_layout.font));
    if (paragraph_form()) {
        std::string joined;
        // In paragraph form, the wrapped lines are joined by line feeds into one paragraph. In
        // legacy form, each line becomes its own record.
        for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
        paragraph_text(f, g_layout.font, joined.c_str());
        return;
    }
    for (const std::string& line : lines) legacy_line(f, line.c_str());
}

void Oli_Text_Block(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const std::string buf = format_line(fmt, ap);
    va_end(ap);
    text_block(f, buf.c_str());
}

void Oli_Text_Block_Forced(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const std::string buf = format_line(fmt, ap);
    va_end(ap);
    // Same path as Oli_Text_Block: formatted, then written by text_block with font 3.
    text_block(f, buf.c_str());
}

void Oli_Title_Line(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const std::string buf = format_line(fmt, ap);
    va_end(ap);
    if (!f) return;
    if (paragraph_form()) {
        // Titles use paragraph font 5.
        paragraph_text(f, 5, buf.c_str());
        return;
    }
    File_Printf(f, OLI_REC_SHOWTABLE "\n 1 0 0\n");
    legacy_text(f, buf.c_str());
    File_Printf(f, " 0 0 0 0\n");
    OLI_setYPositionCM(f, 1, -0.9f);
}

void Oli_Text_At_Tab(FILE* f, double position, const char* text) { text_at_tab(f, position, text ? text : ""); }

void Oli_Text_At_Tab_Printf(FILE* f, double position, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const std::string buf = format_line(fmt, ap);
    va_end(ap);
    text_at_tab(f, position, buf.c_str());
}

void Oli_Text_Check_Mark(FILE* f, const char* text, int ok)
{
    // The text goes through "%s", so percent signs in it are printed as they stand.
    Oli_Text(f, "%s", text ? text : "");
    if (!f || ok) return;
    float saved = g_layout.left_margin;
    // After the line, the writer moves back up one line and shifts the left margin to the text
    // width. The "!!" therefore lands right of the text area on the same line, and the saved
    // margin is restored afterwards.
    OLI_setYPositionCM(f, 1, (float)-kLine);
    g_layout.left_margin = (float)g_layout.text_width;
    pass_margins(f);
    Oli_Text(f, "\xCE"
                "b!!");
    g_layout.left_margin = saved;
    pass_margins(f);
}

void Oli_Version_Line(FILE* f, const char* program_id, std::string* refused)
{
    OliCLocaleScope numeric_c;
    if (refused) refused->clear();
    if (!f) return;
    char id[100];
    // The id is copied into a local 100-byte buffer so it can be upper-cased for the fallback text
    // without touching the caller's string.
    Kov_Snprintf(id, sizeof id, "%s", program_id ? program_id : "");
    const char* version = Read_Version_File(id, refused);
    std::string text;
    if (version) {
        text = version;
    } else {
        for (char* p = id; *p; ++p) *p = (char)std::toupper((unsigned char)*p);
        text = std::string(id) + " Version: ???";
    }
    if (text.empty()) return;

    float saved = g_layout.left_margin;
    // The left margin moves so the text ends one cm past the text width, taking 0.13333 cm per
    // character. For example, 20 characters, width 17 and margin 0 give 0 - 2.67 + 18 = 15.33 cm.
    g_layout.left_margin = (float)(saved - (double)text.size() * 0.13333 + (g_layout.text_width + 1.0));
    pass_margins(f);
    Oli_Text_Block(f, "%s", text.c_str());
    g_layout.left_margin = saved;
    pass_margins(f);
}

// ---- vertical moves -------------------------------------------------------------------

void Oli_Move_Lines(FILE* f, double lines)
{
    if (f) OLI_setYPositionCM(f, 1, (float)(lines * kLine));
}

void Oli_Move_Cm(FILE* f, double cm)
{
    if (f) OLI_setYPositionCM(f, 1, (float)cm);
}

void Oli_Set_Y_Mode4(FILE* f)
{
    if (f) OLI_setYPositionCM(f, 4, 0.0f);
}

void Oli_Reserve_Lines(FILE* f, double lines)
{
    if (f) OLI_reserveSpaceCM(f, (float)(lines * kLine));
}

void Oli_Reserve_Small_Lines(FILE* f, double lines)
{
    if (f) OLI_reserveSpaceCM(f, (float)(lines * kSmallLine));
}

int Oli_Chars_Per_Line(int font)
{
    int chars = (font >= 0 && font <= 10) ? kCharsPerLine[font] : 96;
    double w = g_layout.text_width;
    if (w == 0.0) return chars;
    // The font's count is scaled by the share of the width left after the left margin, then
    // rounded. For example, font 7 (106) with width 17 and margin 1.7 gives 106 × 15.3 / 17 =
    // 95.4, so 95.
    return (int)std::round(chars * (w - g_layout.left_margin) / w);
}

int Oli_Chars_Per_Line_Current(void) { return Oli_Chars_Per_Line(g_layout.font); }

int Oli_Line_Room(int font)
{
    const int chars = (font >= 0 && font <= 10) ? kCharsPerLine[font] : 96;
    const double w = g_layout.text_width;
    if (!(w > 0.0)) return chars;
    // Both margins count here and the result is floored. The 1e-9 keeps an exact quotient such as
    // 80.0 from dropping to 79 through rounding error. For example, font 4 (96), width 17 and
    // margins 2 and 1 give 79.
    const double room = std::floor(chars * (w - g_layout.left_margin - g_layout.right_margin) / w + 1e-9);
    if (!(room >= 1.0)) return 1;
    // The result is at least 1 and at most 100000; a NaN room also gives 1.
    return room > 100000.0 ? 100000 : (int)room;
}

// ---- Y positions -------------------------------------------------------------------------

int Oli_Store_Y_Position(FILE* f)
{
    if (!f) return -1;
    // The first free slot is taken; a freed slot is reused before higher ones.
    for (int i = 0; i < OLI_Y_SLOTS; i++) {
        if (!g_layout.y_slots[i]) {
            g_layout.y_slots[i] = 1;
            OLI_storeYPosition(f, i);
            return i;
        }
    }
    Console_Printf("Fehler in 'ioliwrt': Kein Positionierungsindex mehr frei!\n");
    // Flushes every output stream so the message appears at once.
    std::fflush(nullptr);
    return -1;
}

void Oli_Restore_Y_Position(FILE* f, int slot)
{
    if (!f || slot < 0 || slot >= OLI_Y_SLOTS) return;
    // An unused slot writes nothing but is still marked free.
    if (g_layout.y_slots[slot]) OLI_restoreYPosition(f, slot);
    g_layout.y_slots[slot] = 0;
}

void Oli_Restore_Y_Keep(FILE* f, int slot)
{
    if (!f || slot < 0 || slot >= OLI_Y_SLOTS) return;
    // Unlike Oli_Restore_Y_Position, the slot stays taken, so the same position can be restored
    // again.
    if (g_layout.y_slots[slot]) OLI_restoreYPosition(f, slot);
}

void Oli_Free_Y_Position(int slot)
{
    if (slot >= 0 && slot < OLI_Y_SLOTS) g_layout.y_slots[slot] = 0;
}

void Oli_Reset_Y_Positions(void)
{
    for (int& s : g_layout.y_slots) s = 0;
}

// ---- mark-up -------------------------------------------------------------------------------

int Oli_Subscript_Active(const char* text, int position) { return Oli_Markup_Active(text, "\xCE\\", position); }
int Oli_Superscript_Active(const char* text, int position) { return Oli_Markup_Active(text, "\xCE/", position); }
int Oli_Space_Below_Active(const char* text, int position) { return Oli_Markup_Active(text, "\xCE_", position); }
int Oli_Bold_Active(const char* text, int position)
{
    return Oli_Markup_Active(text,
                             "\xCE"
                             "b",
                             position);
}
int Oli_S_Active(const char* text, int position)
{
    return Oli_Markup_Active(text,
                             "\xCE"
                             "s",
                             position);
}

int Oli_Replace_Keep_Markup(char* buffer, const char* find, const char* replacement, int size)
{
    if (!buffer || size <= 0) return 0;
    std::string s = replace_keep_markup(std::string(buffer), find, replacement);
    // The copy is cut to size - 1 bytes plus the terminator. The return value is the full length,
    // so a result of size or more shows that the text was cut.
    size_t keep = s.size() < (size_t)size - 1 ? s.size() : (size_t)size - 1;
    std::memcpy(buffer, s.data(), keep);
    buffer[keep] = '\0';
    return (int)s.size();
}

int Oli_Trimmed_Length(const char* text)
{
    if (!text) return 0;
    int n = (int)std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') n--;
    return n;
}

int Oli_Display_Width(const char* text)
{
    if (!text) return 0;
    int n = 0; // characters standing in a sub- or superscript
    bool script = false;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        // The 0xCE byte and the code byte after it are both skipped and never counted. A backslash
        // or slash code opens script and a regular code closes it.
        if (*p == 0xCE) {
            unsigned char code = p[1];
            // A 0xCE at the very end ends the scan.
            if (!code) break;
            if (code == '\\' || code == '/')
                script = true;
            else if (code == 'r')
                script = false;
            if (code == '{') {
                // A group is not displayed: skip it up to its closing brace.
                const unsigned char* close = (const unsigned char*)std::strchr((const char*)p + 2, '}');
                // A group without a closing brace ends the scan.
                if (!close) break;
                p = close;
                continue;
            }
            ++p;
            continue;
        }
        if (script) n++;
    }
    // One fifth of each script character is taken off MT_String_Length's count, truncated toward
    // zero.
    return MT_String_Length(text) - (int)(n * 0.19999999999999996);
}
