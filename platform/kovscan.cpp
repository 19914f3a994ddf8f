// The scanner of numbers in files from outside (kovscan.h): fscanf's reading of
// a format, with every number through the one number reader.
#include "platform/kovscan.h"

#include <climits>
#include <cstring>

#include "platform/kovnumread.h"

namespace {

// The longest text looked at as a number; a longer one is none.
enum { WORD_MAX = 64, QUOTE_MAX = 40 };

// The first refused text that looked like a number, since the last reset.
thread_local bool g_refused = false;
thread_local std::string g_refused_text;
thread_local long g_refused_offset = -1;

bool space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool digit(int c) { return c >= '0' && c <= '9'; }
bool letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the C library's number readers would have taken the start of word:
// a sign, then a digit, a point, or "inf"/"nan".
bool looks_like_number(const std::string& word)
{
    const char* p = word.c_str();
    if (*p == '+' || *p == '-') ++p;
    if (digit((unsigned char)*p) || *p == '.') return true;
    return strncasecmp(p, "inf", 3) == 0 || strncasecmp(p, "nan", 3) == 0;
}

// A file or a text, read byte by byte; count is the bytes read so far.
struct Input {
    FILE* f = nullptr;
    const char* text = nullptr;
    long pos = 0;
    long count = 0;

    int get()
    {
        int c = EOF;
        if (f)
            c = std::fgetc(f);
        else if (text[pos])
            c = (unsigned char)text[pos++];
        if (c != EOF) ++count;
        return c;
    }
    void unget(int c)
    {
        if (c == EOF) return;
        if (f)
            std::ungetc(c, f);
        else
            --pos;
        --count;
    }
    long tell() const { return f ? std::ftell(f) : pos; }
    // Back to where a text began that was read since (count_then: count there).
    void back(long at, long count_then)
    {
        if (f && at >= 0)
            std::fseek(f, at, SEEK_SET);
        else if (!f)
            pos = at;
        count = count_then;
    }
    void skip_space()
    {
        int c;
        while ((c = get()) != EOF && space(c)) {}
        unget(c);
    }
};

// Whether c continues a number whose text so far is word (delimiter mode).
bool continues(const std::string& word, int c)
{
    if (c == EOF) return false;
    if (word.empty()) return c == '+' || c == '-' || digit(c) || letter(c) || c == '.' || c == ',';
    if (c == '+' || c == '-') {
        const char last = word.back();
        return last == 'e' || last == 'E' || last == 'p' || last == 'P';
    }
    return digit(c) || letter(c) || c == '.' || c == ',';
}

// Reads the text of the next number (white space before it passed over) into
// word; false at the end of the input. words: up to the next white space;
// else up to a byte that cannot continue a number or the byte stop (EOF for
// none) that the format wants right after the number.
bool next_number_text(Input& in, bool words, int stop, std::string* word, long* start, long* count_then)
{
    in.skip_space();
    int c = in.get();
    if (c == EOF) return false;
    in.unget(c);
    *start = in.tell();
    *count_then = in.count;
    word->clear();
    // A text longer than WORD_MAX is kept one byte longer, and so no number.
    while ((c = in.get()) != EOF && (words ? !space(c) : continues(*word, c) && c != stop))
        if (word->size() <= WORD_MAX) *word += char(c);
    in.unget(c);
    return true;
}

// The conversion of one format item.
struct Conversion {
    char letter = 0;     // 'd', 'i', 'f', 'x', 'c', 'n'
    bool longer = false; // "l": a double for 'f'
    int width = 0;       // 0: none
    int stop = EOF;      // the byte the format wants right after it (EOF: none or white space)
};

bool hex_digit(int c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether the byte the format wants after the conversion could also belong
// to the number's own text, so that fscanf, which reads a number as far as
// it goes, would read another number than one that ends there ("%f.", "%fe",
// "%fx", "%ix", "%xa"): such a conversion is not read at all.
bool stop_is_ambiguous(const Conversion& conv)
{
    const int s = conv.stop;
    if (s == EOF) return false;
    if (conv.letter == 'x') return hex_digit(s) || s == 'x' || s == 'X';
    // fscanf reads "0x1p3" as a hexadecimal number by "%f" and "0x1f" by "%i".
    if (conv.letter == 'f') return s == '.' || s == 'e' || s == 'E' || s == 'x' || s == 'X';
    if (conv.letter == 'i') return s == 'x' || s == 'X';
    return false;
}

// A hexadecimal int as "%x" reads it: "0x1f", "1f" and "12" (18) alike, 1 to
// 8 hexadecimal digits after an optional "0x" (no sign).
bool read_hex(const std::string& word, int* dst)
{
    const bool prefixed = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    unsigned long hex = 0;
    if (Kov_Read_Hex_Field((prefixed ? word : "0x" + word).c_str(), &hex) != KOV_NUMBER_OK) return false;
    *dst = int((unsigned)hex);
    return true;
}

// Converts word as conv asks into dst; false when it is no such number.
// words: the annex files' reading, which refuses a subnormal number too.
bool convert(const std::string& word, bool words, const Conversion& conv, void* dst)
{
    if (word.size() > WORD_MAX || (conv.width > 0 && (int)word.size() > conv.width)) return false;
    if (conv.letter == 'x') return read_hex(word, static_cast<int*>(dst));
    if (conv.letter == 'd' || conv.letter == 'i') {
        long v = 0;
        if (Kov_Read_Whole_In(word.c_str(), INT_MIN, INT_MAX, &v) != KOV_NUMBER_OK) return false;
        *static_cast<int*>(dst) = int(v);
        return true;
    }
    // The files are written with a decimal point; a comma is no part of a number there.
    if (word.find(',') != std::string::npos) return false;
    if (!conv.longer) {
        // A float, rounded once from the text: a number beyond a float or
        // below its smallest is refused (fscanf made it infinite or 0).
        float v = 0;
        if (Kov_Read_Float(word.c_str(), words ? 0 : 1, &v) != KOV_NUMBER_OK) return false;
        *static_cast<float*>(dst) = v;
        return true;
    }
    double v = 0;
    const int rc = words ? Kov_Read_Number(word.c_str(), &v) : Kov_Read_Stored_Number(word.c_str(), &v);
    if (rc != KOV_NUMBER_OK) return false;
    *static_cast<double*>(dst) = v;
    return true;
}

// One number as conv asks into dst; false (the input back at the text's
// start) when the text is none, *ended at the end of the input.
bool read_number(Input& in, bool words, const Conversion& conv, void* dst, bool* ended)
{
    std::string word;
    long start = -1, count_then = 0;
    if (!next_number_text(in, words, conv.stop, &word, &start, &count_then)) {
        *ended = true;
        return false;
    }
    if (!word.empty() && convert(word, words, conv, dst)) return true;
    // The word reading takes nothing but numbers: any word it refuses is named.
    if (!g_refused && !word.empty() && (words || looks_like_number(word))) {
        g_refused = true;
        g_refused_text = word.substr(0, QUOTE_MAX);
        g_refused_offset = start;
    }
    in.back(start, count_then);
    return false;
}

// Reads the conversion at p (after its '%') into conv; the format after it.
const char* parse_conversion(const char* p, Conversion* conv)
{
    while (digit((unsigned char)*p) && conv->width < 100000) conv->width = conv->width * 10 + (*p++ - '0');
    if (*p == 'l') {
        conv->longer = true;
        ++p;
    }
    conv->letter = *p;
    if (!*p) return p;
    const char next = p[1];
    if (next && next != '%' && !space((unsigned char)next)) conv->stop = (unsigned char)next;
    return p + 1;
}

// Stores one item of the format; 1 stored, 0 not stored but scanned on,
// -1 the scan ends.
int scan_item(Input& in, bool words, const Conversion& conv, va_list* ap, bool* ended)
{
    switch (conv.letter) {
        case 'd':
        case 'i':
        case 'x':
        case 'f': {
            void* dst = va_arg(*ap, void*);
            if (stop_is_ambiguous(conv)) return -1;
            return read_number(in, words, conv, dst, ended) ? 1 : -1;
        }
        case 'c': {
            char* dst = va_arg(*ap, char*);
            const int c = in.get();
            if (c == EOF) {
                *ended = true;
                return -1;
            }
            *dst = char(c);
            return 1;
        }
        case 'n': *va_arg(*ap, int*) = int(in.count); return 0;
        default: return -1; // a conversion these files do not use
    }
}

int scan(Input& in, bool words, const char* fmt, va_list ap)
{
    if (!fmt || (!in.f && !in.text)) return EOF;
    va_list args;
    va_copy(args, ap);
    int stored = 0;
    bool ended = false;
    for (const char* p = fmt; *p && !ended;) {
        if (space((unsigned char)*p)) {
            in.skip_space();
            ++p;
            continue;
        }
        if (p[0] == '%' && p[1] != '%') {
            Conversion conv;
            p = parse_conversion(p + 1, &conv);
            const int r = scan_item(in, words, conv, &args, &ended);
            if (r < 0) break;
            stored += r;
            continue;
        }
        if (p[0] == '%') ++p; // "%%": the byte '%'
        const int c = in.get();
        if (c == EOF) {
            ended = true;
            break;
        }
        if (c != (unsigned char)*p) {
            in.unget(c);
            break;
        }
        ++p;
    }
    va_end(args);
    return stored == 0 && ended ? EOF : stored;
}

} // namespace

int Kov_VScan(FILE* f, const char* fmt, va_list ap)
{
    if (!f) return EOF;
    Input in;
    in.f = f;
    return scan(in, false, fmt, ap);
}

int Kov_Scan(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int r = Kov_VScan(f, fmt, ap);
    va_end(ap);
    return r;
}

int Kov_VScan_Words(FILE* f, const char* fmt, va_list ap)
{
    if (!f) return EOF;
    Input in;
    in.f = f;
    return scan(in, true, fmt, ap);
}

int Kov_Scan_Text(const char* text, const char* fmt, ...)
{
    if (!text) return EOF;
    Input in;
    in.text = text;
    va_list ap;
    va_start(ap, fmt);
    const int r = scan(in, false, fmt, ap);
    va_end(ap);
    return r;
}

bool Kov_Scan_Refused(std::string* text, long* offset)
{
    if (!g_refused) return false;
    if (text) *text = g_refused_text;
    if (offset) *offset = g_refused_offset;
    return true;
}

void Kov_Scan_Note_Refused(const char* text, long offset)
{
    if (g_refused || !text) return;
    g_refused = true;
    g_refused_text = std::string(text).substr(0, QUOTE_MAX);
    g_refused_offset = offset;
}

void Kov_Scan_Reset()
{
    g_refused = false;
    g_refused_text.clear();
    g_refused_offset = -1;
}
