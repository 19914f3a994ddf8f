// The user's comment written into the output list.
#include "output/kovcomment.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "base/kovmem.h"
#include "output/iolipara.h"
#include "platform/kovfontmetrics.h"
#include "platform/kovoli.h"

namespace {

// Wrap width in pixels shared by both comment writers and Kov_Write_Comment_Lines.
// Kov_Write_User_Comment sets 600 and the plain writer sets 675, and the value stays set after the
// call, so a later direct call of Kov_Write_Comment_Lines wraps at whichever width was set last.
// Kov_Comment_Reset puts back 600.
int g_wrap_width = 600;

// The comment is laid out in the host's normal font.
const int kCommentFont = 4096;

// True for a null stream, a null or empty text, or a one-byte text that is a blank or a line feed.
// Two blanks, for example, are still written.
bool nothing_to_write(FILE* f, const char* text)
{
    if (!f || !text || !text[0]) return true;
    return text[1] == '\0' && (text[0] == ' ' || text[0] == '\n');
}

void write_paragraph(FILE* f, const char* text)
{
    Oli_Para_Begin();
    Kov_Write_Comment_Lines(f, text);
    Oli_Para_Set_End_Flag();
    Oli_Para_End(f);
}

} // namespace

// Bytes are counted one cell wide each. Example with a cell of 10 and width 35 on "ab cd ef": at n
// = 4 the sum of 40 exceeds 35, and the search back from k = 3 finds the blank at 2, so it returns
// 3 ("ab ", blank kept) with *advance 3. The search stops at k = 1, so a blank at byte 0 is never
// a cut point.
int Kov_Wrap_Line(const char* text, int width, int max_bytes, int* advance, int font)
{
    const int cell = Kov_Font_Cell_Width(font);
    int dummy;
    // A caller may pass null for advance; the writes then go to a local.
    if (!advance) advance = &dummy;
    *advance = 0;
    // A null or empty text gives length 0 with *advance 0.
    if (!text || !*text) return 0;
    if (*text == '\n') {
        *advance = 1;
        return 0;
    }
    int n = 0;
    while (text[n] && text[n] != '\n') {
        // The byte limit is checked before the byte is counted, and *advance equals the length, so
        // no byte is skipped at the cut.
        if (n >= max_bytes) {
            *advance = n; // the rest follows on the next line
            return n;
        }
        ++n;
        // The product is taken in 64 bits, so a long line with a wide cell cannot overflow int.
        if (int64_t(n) * cell > width) {
            // Cut after the last blank among the bytes that fit (byte n - 1 is
            // the one that overflowed), else after n bytes.
            for (int k = n - 1; k >= 1; --k)
                if (text[k] == ' ') {
                    // A cut after the blank is still held to max_bytes.
                    const int len = k + 1 <= max_bytes ? k + 1 : max_bytes;
                    *advance = len;
                    return len;
                }
            *advance = n;
            return n;
        }
    }
    *advance = text[n] == '\n' ? n + 1 : n;
    // The whole rest fits; *advance, set above, also passes over a line feed that ends it.
    return n;
}

// Each wrapped line goes out with its own line feed. A line feed on its own (length 0) comes out
// as a line of one blank. Example: "A\n\nB" gives "A" (advance 2), then " " (advance 1), then "B".
void Kov_Write_Comment_Lines(FILE* f, const char* text)
{
    if (!f || !text) return;
    const char* p = text;
    while (*p) {
        int advance = 0;
        const int len = Kov_Wrap_Line(p, g_wrap_width, KOV_COMMENT_LINE_MAX, &advance, kCommentFont);
        if (len == 0)
            Oli_Para_Printf(f, "%s", " \n");
        else
            Oli_Para_Printf(f, "%.*s\n", len, p);
        // Always move on by at least one byte, so the loop ends even if the wrapper reports no
        // advance.
        if (advance < 1) advance = 1;
        p += advance;
    }
}

void Kov_Write_User_Comment(FILE* f, const char* text)
{
    if (nothing_to_write(f, text)) return;
    OLI_setFlags(f, OLI_FLAGS_COMMENT_1);
    OLI_setFlags(f, OLI_FLAGS_COMMENT_2);
    OLI_setFlags(f, OLI_FLAGS_COMMENT_3);
    // The y position saved here is restored after the logo block and the margins, so the paragraph
    // starts from the y at which the logo block began.
    OLI_storeYPosition(f, 1);
    File_Printf(f, "#SHOWGRAFIC\n");
    File_Printf(f, "0 0 0\n");
    File_Printf(f, "0 0 0\n");
    File_Printf(f, "-1\n");
    File_Printf(f, "0.0 1.2 1.2 0.0\n");
    File_Printf(f, "27 0.0 0.0 %%FONT%%\\UserCommentLogo.ocm\n");
    File_Printf(f, "-1\n");
    // Margins are pushed before the paragraph and popped after it, so the narrower margins apply
    // only to the comment's lines.
    OLI_pushMargins(f);
    OLI_setMarginsCM(f, 1, 1.4f, 0.0f);
    OLI_restoreYPosition(f, 1);
    g_wrap_width = 600;
    write_paragraph(f, text);
    OLI_popMargins(f, 0x100000);
    OLI_setYPositionCM(f, 4, 0.0f);
    OLI_setFlags(f, OLI_FLAGS_COMMENT_END);
}

void Kov_Write_User_Comment_Plain(FILE* f, const char* text)
{
    if (nothing_to_write(f, text)) return;
    OLI_setFlags(f, OLI_FLAGS_COMMENT_1);
    OLI_setFlags(f, OLI_FLAGS_COMMENT_2);
    OLI_setFlags(f, OLI_FLAGS_COMMENT_3);
    // Without the logo the lines wrap at 675 pixels instead of 600.
    g_wrap_width = 675;
    write_paragraph(f, text);
    OLI_setFlags(f, OLI_FLAGS_COMMENT_END);
}

int Kov_Comment_Wrap_Width(void) { return g_wrap_width; }

void Kov_Comment_Reset(void) { g_wrap_width = 600; }
