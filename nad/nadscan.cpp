// The number reader of the annex files (nadscan.h).
#include "nad/nadscan.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstring>

#include "platform/kovnumread.h"

namespace {

// The longest word looked at as a number; a longer one is none.
enum { WORD_MAX = 64 };

// The first refused word that looked like a number, since the last reset.
bool g_refused = false;
std::string g_refused_text;
long g_refused_offset = -1;

// Whether the C library's number readers would have taken the start of word:
// a sign, then a digit, a point, or "inf"/"nan".
bool looks_like_number(const char* word)
{
    const char* p = word;
    if (*p == '+' || *p == '-') ++p;
    if (std::isdigit((unsigned char)*p) || *p == '.') return true;
    return strncasecmp(p, "inf", 3) == 0 || strncasecmp(p, "nan", 3) == 0;
}

// Reads the next word of f (white space before it passed over) into word;
// false at the end of the file. *start is where the word begins.
bool next_word(FILE* f, std::string* word, long* start)
{
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {}
    if (c == EOF) return false;
    std::ungetc(c, f);
    *start = std::ftell(f);
    word->clear();
    while ((c = std::fgetc(f)) != EOF && !std::isspace(c))
        if (word->size() <= WORD_MAX) *word += char(c);
    if (c != EOF) std::ungetc(c, f);
    return true;
}

// One number of the kind conv ('d' or 'f') into dst; false (the file back at
// the word's start) when the word is none.
bool read_number(FILE* f, char conv, void* dst, bool* ended)
{
    std::string word;
    long start = -1;
    if (!next_word(f, &word, &start)) {
        *ended = true;
        return false;
    }
    // The files are written with a decimal point; a comma is no part of a number there.
    bool ok = word.size() <= WORD_MAX && word.find(',') == std::string::npos;
    if (ok && conv == 'd') {
        long v = 0;
        ok = Kov_Read_Whole_In(word.c_str(), INT_MIN, INT_MAX, &v) == KOV_NUMBER_OK;
        if (ok) *static_cast<int*>(dst) = int(v);
    } else if (ok) {
        double v = 0;
        ok = Kov_Read_Number(word.c_str(), &v) == KOV_NUMBER_OK;
        if (ok) *static_cast<double*>(dst) = v;
    }
    if (ok) return true;
    if (!g_refused && looks_like_number(word.c_str())) {
        g_refused = true;
        g_refused_text = word.substr(0, 40);
        g_refused_offset = start;
    }
    if (start >= 0) std::fseek(f, start, SEEK_SET);
    return false;
}

} // namespace

int Nad_Scan(FILE* f, const char* fmt, ...)
{
    if (!f || !fmt) return EOF;
    va_list ap;
    va_start(ap, fmt);
    int stored = 0;
    bool ended = false;
    for (const char* p = fmt; *p && !ended;) {
        if (std::isspace((unsigned char)*p)) {
            int c;
            while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {}
            if (c != EOF) std::ungetc(c, f);
            ++p;
            continue;
        }
        if (p[0] == '%' && p[1] == 'd') {
            if (!read_number(f, 'd', va_arg(ap, int*), &ended)) break;
            ++stored;
            p += 2;
            continue;
        }
        if (p[0] == '%' && p[1] == 'l' && p[2] == 'f') {
            if (!read_number(f, 'f', va_arg(ap, double*), &ended)) break;
            ++stored;
            p += 3;
            continue;
        }
        const int c = std::fgetc(f);
        if (c == EOF) {
            ended = true;
            break;
        }
        if (c != (unsigned char)*p) {
            std::ungetc(c, f);
            break;
        }
        ++p;
    }
    va_end(ap);
    return stored == 0 && ended ? EOF : stored;
}

bool Nad_Scan_Refused(std::string* text, long* offset)
{
    if (!g_refused) return false;
    if (text) *text = g_refused_text;
    if (offset) *offset = g_refused_offset;
    return true;
}

void Nad_Scan_Reset()
{
    g_refused = false;
    g_refused_text.clear();
    g_refused_offset = -1;
}
