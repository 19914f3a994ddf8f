// Breaking a text of the output list into lines that a page can hold.
#include "output/oliwrap.h"

#include <cstring>

namespace {

// One piece of a text: a character, or a mark-up code or group that takes no room.
struct Unit {
    size_t at = 0;  // first byte in the text
    size_t len = 1; // bytes
    bool shown = true;
    bool blank = false;
    bool feed = false;
};

std::vector<Unit> units_of(const std::string& s)
{
    std::vector<Unit> units;
    size_t i = 0;
    while (i < s.size()) {
        Unit u;
        u.at = i;
        const unsigned char c = (unsigned char)s[i];
        if (c == 0xCE) {
            u.shown = false;
            if (i + 1 < s.size()) u.len = 2;
            if (i + 1 < s.size() && s[i + 1] == '{') {
                const size_t close = s.find('}', i + 2);
                u.len = (close == std::string::npos ? s.size() : close + 1) - i;
            }
        } else if (c == '\n') {
            u.shown = false;
            u.feed = true;
        } else {
            u.blank = c == ' ';
        }
        units.push_back(u);
        i += u.len;
    }
    return units;
}

} // namespace

int Oli_Markup_Active(const char* text, const char* code, int position)
{
    if (!text || !code || !*code || position <= 0) return 0;
    size_t clen = std::strlen(code);
    size_t tlen = std::strlen(text);
    size_t pos = (size_t)position < tlen ? (size_t)position : tlen;
    // The last occurrence of the code that lies wholly before the position.
    long last = -1;
    for (size_t i = 0; i + clen <= pos; i++)
        if (std::memcmp(text + i, code, clen) == 0) last = (long)i;
    if (last < 0) return 0;
    for (size_t i = (size_t)last + clen; i + 2 <= pos; i++)
        if ((unsigned char)text[i] == 0xCE && text[i + 1] == 'r') return 0;
    return 1;
}

std::string Oli_Open_Modes(const std::string& text, size_t at)
{
    static const char* const kModes[] = {"\xCE\\",
                                         "\xCE/",
                                         "\xCE_",
                                         "\xCE"
                                         "u",
                                         "\xCE"
                                         "b",
                                         "\xCE"
                                         "s"};
    std::string out;
    for (const char* code : kModes)
        if (Oli_Markup_Active(text.c_str(), code, (int)at)) out += code;
    return out;
}

std::vector<std::string> Oli_Wrap_Lines(const std::string& text, int width)
{
    if (width < 1) width = 1;
    const std::vector<Unit> u = units_of(text);
    std::vector<std::string> lines;
    // Units [from, to) as a line; a line that a break ended loses its last
    // blanks, one that a break began gets the open modes first.
    auto emit = [&](size_t from, size_t to, bool after_break, bool broken) {
        if (broken)
            while (to > from && u[to - 1].blank) --to;
        std::string line;
        if (after_break && from < u.size()) line = Oli_Open_Modes(text, u[from].at);
        if (to > from) line.append(text, u[from].at, u[to - 1].at + u[to - 1].len - u[from].at);
        lines.push_back(line);
    };
    size_t start = 0, i = 0, last_blank = std::string::npos;
    int used = 0;
    bool after_break = false;
    while (i < u.size()) {
        if (u[i].feed) {
            emit(start, i, after_break, false);
            start = i = i + 1;
            used = 0;
            last_blank = std::string::npos;
            after_break = false;
            continue;
        }
        if (u[i].shown && used + 1 > width) {
            // The line is full: it ends here at a blank, else at its last blank,
            // else here within a word too long for a line.
            size_t end = i;
            if (!u[i].blank && last_blank != std::string::npos && last_blank > start) end = last_blank;
            emit(start, end, after_break, true);
            size_t next = end;
            while (next < u.size() && u[next].blank) ++next;
            start = i = next;
            used = 0;
            last_blank = std::string::npos;
            after_break = true;
            continue;
        }
        if (u[i].shown) {
            ++used;
            if (u[i].blank) last_blank = i;
        }
        ++i;
    }
    if (!(after_break && start >= u.size())) emit(start, u.size(), after_break, false);
    return lines;
}
