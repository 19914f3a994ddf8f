// Reader of output lists and plot files for the host's list viewer and printer.
#include "platform/olireader.h"

#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovpath.h"
#include "platform/olirecords.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace {

// ---- small text helpers ---------------------------------------------------

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Strips the bytes is_blank knows (space, tab, CR, FF, VT) from both ends. A newline or a NUL
// stays. For example, "  ab\t" gives "ab".
std::string trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && is_blank(s[a])) ++a;
    while (b > a && is_blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

bool starts_with(const std::string& s, const char* p) { return s.compare(0, std::strlen(p), p) == 0; }

// A number with a decimal point whatever the locale; false when there is none.
bool parse_double(const std::string& tok, double* out)
{
    // An empty token is no number. A leading '+' is skipped by hand before from_chars, so "+1.5"
    // reads as 1.5.
    if (tok.empty()) return false;
    const char* b = tok.data();
    const char* e = b + tok.size();
    if (*b == '+') ++b;
    double v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) {
        // "0." and "1.2" are fine for from_chars; accept a trailing point too.
        if (r.ec == std::errc() && r.ptr + 1 == e && *r.ptr == '.') {
            *out = v;
            return true;
        }
        return false;
    }
    // from_chars can read "inf" or "nan", and those are refused here. A value out of double's
    // range, such as "1e999", already failed above.
    if (!std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool parse_int(const std::string& tok, long* out)
{
    double d;
    // A "0x" token is read as unsigned hex and kept to its low 32 bits, so "0x10" gives 16.
    if (tok.size() > 2 && tok[0] == '0' && (tok[1] == 'x' || tok[1] == 'X')) {
        unsigned long v = 0;
        auto r = std::from_chars(tok.data() + 2, tok.data() + tok.size(), v, 16);
        if (r.ec != std::errc() || r.ptr != tok.data() + tok.size()) return false;
        *out = long(v & 0xFFFFFFFFul);
        return true;
    }
    // Any other token goes through parse_double and must be a whole number within ±2147483647. So
    // "12" and "3.0" give 12 and 3, while "2.5" and "3e9" are refused.
    if (!parse_double(tok, &d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
    *out = long(d);
    return true;
}

// A number of a file as an int: a value outside the range of int (1e20 in a
// damaged file) cannot be converted at all and gives the fallback.
int int_of(double d, int fallback = 0)
{
    // The negated test also sends NaN to the fallback, since every comparison with NaN is false.
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX))) return fallback;
    return int(d);
}

// Tokens of a line: words separated by blanks, a «...» string is one token
// (kept with its guillemets so the caller can tell it apart).
std::vector<std::string> tokens_of(const std::string& line)
{
    // A 0xAE byte opens a string token that runs to the next 0xAF, blanks included. The token
    // always ends in 0xAF, even when the line lacks one, so string_of_token can strip both ends. A
    // word also stops at a 0xAE with no blank before it. Example: "5 \xAEa b\xAF 7" gives "5",
    // "\xAEa b\xAF" and "7".
    std::vector<std::string> t;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i >= line.size()) break;
        if ((unsigned char)line[i] == 0xAE) {
            size_t j = line.find('\xAF', i + 1);
            if (j == std::string::npos) j = line.size();
            t.push_back(line.substr(i, j - i) + "\xAF");
            // Skips the closing byte. When it was missing, j is the line's size, and the loop
            // ends.
            i = j + 1;
            continue;
        }
        size_t j = i;
        while (j < line.size() && !is_blank(line[j]) && (unsigned char)line[j] != 0xAE) ++j;
        t.push_back(line.substr(i, j - i));
        i = j;
    }
    return t;
}

bool is_string_token(const std::string& t) { return !t.empty() && (unsigned char)t[0] == 0xAE; }
std::string string_of_token(const std::string& t)
{
    // Drops the first and last byte. A token shorter than two bytes gives an empty string.
    if (t.size() < 2) return std::string();
    return t.substr(1, t.size() - 2);
}

// String tokens are passed over without touching ok. Any other unreadable token sets ok to false,
// but the numbers after it are still gathered. The parse_int fallback takes hex such as "0x1F",
// which parse_double refuses.
std::vector<double> numbers_of(const std::vector<std::string>& t, size_t from, bool* ok)
{
    std::vector<double> v;
    *ok = true;
    for (size_t k = from; k < t.size(); ++k) {
        if (is_string_token(t[k])) continue;
        double d;
        long n;
        if (parse_double(t[k], &d))
            v.push_back(d);
        else if (parse_int(t[k], &n))
            v.push_back(double(n));
        else
            *ok = false;
    }
    return v;
}

// Line numbers in warnings count from 1.
std::string where(int line) { return "Zeile " + std::to_string(line); }

// The length of a UTF-8 byte-order mark at the start of the bytes (an editor
// may put one before the first line of a list it saved), else 0: it is no
// part of the first line.
size_t bom_length(const std::string& bytes) { return bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; }

// Splits at '\n' and drops one trailing '\r', so "a\r\nb\n" gives "a" and "b". A last line with no
// newline is kept, and a final newline adds no empty line. Only the first over-long line is warned
// about; each one is cut.
std::vector<std::string> split_lines(const std::string& bytes, std::vector<std::string>* warnings)
{
    std::vector<std::string> lines;
    size_t start = bom_length(bytes);
    bool warned = false;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string l = bytes.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() > OLI_READ_MAX_LINE) {
            if (!warned && warnings)
                warnings->push_back(where(int(lines.size()) + 1) + cp850(": überlange Zeile auf ") +
                                    std::to_string(int(OLI_READ_MAX_LINE)) + cp850(" Bytes gekürzt"));
            warned = true;
            l.resize(OLI_READ_MAX_LINE);
        }
        // A NUL byte ends the text of a line.
        size_t z = l.find('\0');
        if (z != std::string::npos) l.resize(z);
        lines.push_back(l);
        start = end + 1;
    }
    return lines;
}

// ---- list parser ------------------------------------------------------------

struct ListParser {
    // lines is held by reference: the parser must not outlive the vector passed to it. i is the
    // one cursor that every method moves forward.
    const std::vector<std::string>& lines;
    OliDocument* doc;
    size_t i = 0;

    // Keeps at most 500 warnings plus one marker line. From then on, warnings are dropped without
    // a word.
    void warn(size_t line_index, const std::string& what)
    {
        if (doc->warnings.size() < 500)
            doc->warnings.push_back(where(int(line_index) + 1) + ": " + what);
        else if (doc->warnings.size() == 500)
            doc->warnings.push_back("weitere Hinweise ausgelassen");
    }
    bool at_end() const { return i >= lines.size(); }
    // A line that only a new record or block can begin with.
    bool is_keyword(const std::string& l) const { return !l.empty() && l[0] == '#'; }
    // Drops one leading blank, the column in front of text lines. A line that starts with anything
    // else stays as it is.
    static std::string body(const std::string& l) { return !l.empty() && l[0] == ' ' ? l.substr(1) : l; }

    // Every branch moves i on by at least one line, so the loop ends. A block method that stops on
    // a '#' line leaves i on it, and the next turn here reads that line as a record.
    void run()
    {
        while (!at_end()) {
            const std::string& l = lines[i];
            const std::string t = trim(l);
            if (t.empty()) {
                ++i;
                continue;
            }
            // Layout records are found by their prefix on the raw line. The other records are
            // compared after trimming.
            if (starts_with(l, OLI_REC_LAYOUT_PREFIX))
                layout_record();
            else if (t == OLI_REC_NEWPAGE) {
                OliItem it;
                it.kind = OliItem::NEWPAGE;
                it.line = int(i) + 1;
                doc->items.push_back(it);
                ++i;
            } else if (t == OLI_REC_CONTENTS) {
                // #CONTENTS takes the next line as the document's contents, unless that line is a
                // record or the file ends.
                ++i;
                if (!at_end() && !is_keyword(lines[i])) {
                    doc->contents = trim(lines[i]);
                    ++i;
                } else {
                    warn(i - 1, "\"#CONTENTS\" ohne seine Zeile");
                }
            } else if (t == OLI_REC_SHOWTABLE)
                table();
            else if (t == OLI_REC_SHOWPARA)
                para();
            else if (t == OLI_REC_SHOWGRAFIC)
                graphic();
            else if (t == OLI_REC_END_OF_TEXT) {
                warn(i, cp850("\"#END_OF_TEXT\" außerhalb eines Blocks übergangen"));
                ++i;
            } else if (l[0] == '#') {
                warn(i, "unbekannter Satz \"" + t.substr(0, 40) + cp850("\" übergangen"));
                ++i;
            } else {
                // Stray text becomes a TEXT item of its own, so nothing of the list is lost from
                // view.
                warn(i, cp850("Text außerhalb eines Blocks so gezeigt, wie er steht"));
                OliItem it;
                it.kind = OliItem::TEXT;
                it.line = int(i) + 1;
                it.text = body(l);
                doc->items.push_back(it);
                ++i;
            }
        }
    }

    void layout_record()
    {
        static const std::set<std::string> known = {
            OLI_REC_SETFLAGS,         OLI_REC_SETLAYOUT,   OLI_REC_SETMARGINS,    OLI_REC_SETYPOSITION,
            OLI_REC_RESERVESPACE,     OLI_REC_PUSHMARGINS, OLI_REC_POPMARGINS,    OLI_REC_STOREYPOSITION,
            OLI_REC_RESTOREYPOSITION, OLI_REC_SETBOOKMARK, OLI_REC_RESETMAXMARGIN};
        const std::string& l = lines[i];
        std::vector<std::string> t = tokens_of(l);
        OliItem it;
        it.kind = OliItem::LAYOUT;
        it.line = int(i) + 1;
        // The record's name is its first word without that word's first five bytes. It must be one
        // of the set above, or the line is passed over.
        it.layout.name = t.empty() ? std::string() : t[0].substr(5);
        if (!known.count(it.layout.name)) {
            warn(i, "unbekannter Layoutsatz \"" + t[0].substr(0, 40) + cp850("\" übergangen"));
            ++i;
            return;
        }
        // The bookmark text may hold blanks: take it from the line itself.
        size_t g = l.find('\xAE');
        if (g != std::string::npos) {
            it.layout.has_text = true;
            size_t e = l.find('\xAF', g + 1);
            if (e == std::string::npos) {
                warn(i, cp850("Lesezeichentext ohne sein schließendes Byte"));
                e = l.size();
            }
            // The text is taken between the first 0xAE and its 0xAF, or the line's end, with its
            // blanks kept.
            it.layout.text = l.substr(g + 1, e - g - 1);
        }
        bool ok;
        // Numbers are read only from the part before the text, so digits in a bookmark are not
        // counted. Index 1 skips the record's own word.
        std::vector<std::string> head = tokens_of(g == std::string::npos ? l : l.substr(0, g));
        it.layout.num = numbers_of(head, 1, &ok);
        if (!ok) {
            warn(i, "Layoutsatz \"" + t[0] + cp850("\" mit unlesbaren Zahlen übergangen"));
            ++i;
            return;
        }
        doc->items.push_back(it);
        ++i;
    }

    // Reads a line of integers; false when the line is missing or not numeric.
    bool int_line(std::vector<long>* out)
    {
        // On the end, a '#' line or a token that is no integer, it returns false without moving i.
        // A blank line gives no tokens: it is consumed, and the result is still false.
        out->clear();
        if (at_end() || is_keyword(lines[i])) return false;
        for (const std::string& t : tokens_of(lines[i])) {
            long n;
            if (!parse_int(t, &n)) return false;
            out->push_back(n);
        }
        ++i;
        return !out->empty();
    }

    // Skips to the line after the next "#END_OF_TEXT" of a broken block, or to
    // the next record.
    void skip_block()
    {
        // A '#' line is not consumed, so run() reads it as the next record.
        while (!at_end()) {
            const std::string t = trim(lines[i]);
            if (t == OLI_REC_END_OF_TEXT) {
                ++i;
                return;
            }
            if (is_keyword(lines[i])) return;
            ++i;
        }
    }

    void table()
    {
        // The block's first line gives three title counts. Their title lines follow, then a column
        // line: head rows, a unit-row switch, a fixed row count, a value not read here, and the
        // number of column positions.
        const size_t start = i;
        ++i;
        OliItem it;
        it.kind = OliItem::TABLE;
        it.line = int(start) + 1;
        OliTableBlock& tb = it.table;
        std::vector<long> n;
        if (!int_line(&n) || n.size() < 3) {
            warn(start, cp850("Tabellenblock ohne die Anzahlen seiner Titel übergangen"));
            skip_block();
            return;
        }
        for (int g = 0; g < 3; ++g) {
            // Each count is clamped to 0..100, so -3 reads no lines and 250 reads 100.
            long c = n[g] < 0 ? 0 : n[g] > 100 ? 100 : n[g];
            for (long k = 0; k < c; ++k) {
                if (at_end() || is_keyword(lines[i])) {
                    warn(start, "Tabellenblock endet in seinen Titelzeilen");
                    doc->items.push_back(it);
                    return;
                }
                tb.titles[g].push_back(body(lines[i]));
                ++i;
            }
        }
        if (!int_line(&n) || n.size() < 2) {
            if (at_end())
                warn(start, "Tabellenblock endet vor seiner Spaltenzeile (Datei abgeschnitten?)");
            else
                warn(start, cp850("Tabellenblock ohne lesbare Spaltenzeile: Zeilen übergangen"));
            doc->items.push_back(it);
            skip_block();
            return;
        }
        // Head rows are clamped to 0..10, and any nonzero second value turns the unit row on.
        tb.head_rows = int(n[0] < 0 ? 0 : n[0] > 10 ? 10 : n[0]);
        tb.unit_row = n[1] != 0;
        // Only a non-negative third value sets a fixed row count, capped at 100000.
        if (n.size() >= 3 && n[2] >= 0) tb.fixed_rows = int(n[2] > 100000 ? 100000 : n[2]);
        long last = n.size() >= 5 ? n[4] : 0;
        // The line of column positions is read only for a block with no fixed count and a fifth
        // value of at least 1. It is consumed even when unreadable or of the wrong length; only a
        // warning marks this.
        if (last >= 1 && tb.fixed_rows < 0) {
            if (at_end() || is_keyword(lines[i])) {
                warn(start, "Tabellenblock endet vor seinen Spaltenpositionen");
                doc->items.push_back(it);
                return;
            }
            bool ok;
            tb.separators = numbers_of(tokens_of(lines[i]), 0, &ok);
            if (!ok) warn(i, "unlesbare Spaltenpositionen");
            if (long(tb.separators.size()) != last) warn(i, "Spaltenpositionen passen nicht zur Spaltenzahl");
            ++i;
        }
        // A block with a fixed row count ends after that many lines: no #END_OF_TEXT is looked for
        // or consumed.
        if (tb.fixed_rows >= 0) {
            for (int k = 0; k < tb.fixed_rows; ++k) {
                if (at_end() || is_keyword(lines[i])) {
                    warn(start, cp850("Tabellenblock hat weniger Zeilen als angekündigt"));
                    break;
                }
                tb.lines.push_back(lines[i]);
                ++i;
            }
            doc->items.push_back(it);
            return;
        }
        // Otherwise rows run to #END_OF_TEXT, which is consumed. The file's end or a '#' line also
        // ends the block; the block is kept, with a warning.
        while (true) {
            if (at_end()) {
                warn(start, "Tabellenblock nicht geschlossen (die Datei endet)");
                break;
            }
            const std::string& l = lines[i];
            if (trim(l) == OLI_REC_END_OF_TEXT) {
                ++i;
                break;
            }
            if (is_keyword(l)) {
                warn(start, "Tabellenblock nicht geschlossen vor " + where(int(i) + 1));
                break;
            }
            tb.lines.push_back(l);
            ++i;
        }
        doc->items.push_back(it);
    }

    // Reads a paragraph format up to its line "-1"; false when the block breaks off.
    bool para_format(size_t start, OliParaFormatView* f)
    {
        std::vector<std::string> fl;
        while (true) {
            if (at_end()) {
                warn(start, "Absatzblock endet in seinem Format (Datei abgeschnitten?)");
                return false;
            }
            if (is_keyword(lines[i])) {
                warn(start, "Absatzformat nicht geschlossen vor " + where(int(i) + 1));
                return false;
            }
            std::string t = trim(lines[i]);
            ++i;
            if (t == "-1") break;
            fl.push_back(t);
            if (fl.size() > 200) {
                warn(start, cp850("Absatzformat zu lang: Block übergangen"));
                return false;
            }
        }
        *f = OliParaFormatView();
        size_t k = 0;
        // Hands out the next gathered line as tokens. It returns false once they are all used, so
        // a missing line leaves the field as it was.
        auto next = [&](std::vector<std::string>* t) {
            if (k >= fl.size()) return false;
            *t = tokens_of(fl[k++]);
            return true;
        };
        std::vector<std::string> t;
        long v;
        // Returns true even here: the format stays at its defaults, and the paragraph's text is
        // still read.
        if (!next(&t) || t.empty() || !parse_int(t[0], &v)) {
            warn(start, "Absatzformat ohne seine Schalter");
            return true;
        }
        f->flags = unsigned(v);
        if (f->flags & 0x3) {
            // Head writers of a caller: their lines cannot be told apart from
            // the format; the font is taken from the last lines instead.
            warn(start, cp850("Absatzkopf eines fremden Schreibers übergangen"));
            f->font = 4;
            return true;
        }
        if (next(&t) && !t.empty() && parse_int(t[0], &v))
            f->font = int(v);
        else
            warn(start, "Absatzformat ohne seine Schrift");
        double d;
        if (f->flags & 0x10) {
            // The space is the second value of its line.
            if (next(&t) && t.size() >= 2 && parse_double(t[1], &d)) f->space = d;
        }
        if (f->flags & 0x20) {
            // length_b and length_c are the second and fourth values of one line, and each is
            // taken only if it reads.
            if (next(&t) && t.size() >= 4) {
                if (parse_double(t[1], &d)) f->length_b = d;
                if (parse_double(t[3], &d)) f->length_c = d;
            }
        }
        if (f->flags & 0x40) {
            if (next(&t) && !t.empty() && parse_int(t[0], &v)) {
                // A line "2" alone means even spacing, taken from the second value of the next
                // line within (0.01, 50]. Otherwise, the second value is a count, clamped to
                // 0..100, of lines of "code position". With "1 3", up to three stops follow.
                if ((v & 2) && t.size() == 1) {
                    if (next(&t) && t.size() >= 2 && parse_double(t[1], &d) && d > 0.01 && d <= 50) f->tab_spacing = d;
                } else {
                    long count = 0;
                    if (t.size() >= 2) parse_int(t[1], &count);
                    if (count < 0) count = 0;
                    if (count > 100) count = 100;
                    for (long c = 0; c < count; ++c) {
                        if (!next(&t) || t.size() < 2) break;
                        OliTabStop s;
                        long code;
                        if (parse_int(t[0], &code)) s.code = int(code);
                        // A stop must lie on a page.
                        if (parse_double(t[1], &d) && d >= 0 && d <= 50) {
                            s.pos = d;
                            f->tabs.push_back(s);
                        }
                    }
                }
            }
        }
        // A factor is kept only strictly between 0.1 and 10.
        if (f->flags & 0x400) {
            if (next(&t) && !t.empty() && parse_double(t[0], &d) && d > 0.1 && d < 10) f->factor = d;
        }
        if (f->flags & 0x800) {
            if (next(&t) && t.size() >= 2 && parse_double(t[1], &d)) f->length_d = d;
        }
        // A 0x200 line is consumed but not read.
        if (f->flags & 0x200) next(&t);
        if (k < fl.size()) warn(start, cp850("Absatzformat mit übrigen Zeilen"));
        return true;
    }

    // A PARA item holds one or more parts, each a format and its text lines. After #END_OF_TEXT
    // comes an end line of switches. Bit 0x1000 adds a line whose second value is the space after.
    // Bit 0x4 means another format and part follow. Otherwise, a "-1" line closes the block.
    void para()
    {
        const size_t start = i;
        ++i;
        OliItem it;
        it.kind = OliItem::PARA;
        it.line = int(start) + 1;
        OliParaPart part;
        if (!para_format(start, &part.format)) {
            skip_block();
            return;
        }
        while (true) {
            if (at_end()) {
                warn(start, "Absatzblock nicht geschlossen (die Datei endet)");
                it.para.push_back(part);
                doc->items.push_back(it);
                return;
            }
            const std::string& l = lines[i];
            if (trim(l) == OLI_REC_END_OF_TEXT) {
                ++i;
                // The end line: flags, the space after, then "-1" or a new format.
                std::vector<long> n;
                if (!int_line(&n)) {
                    warn(start, "Absatzblock ohne seine Endzeile");
                    it.para.push_back(part);
                    doc->items.push_back(it);
                    return;
                }
                // n[0] is there, because int_line returns true only with at least one value.
                unsigned fl = unsigned(n[0]);
                if (fl & 0x1000) {
                    if (!at_end() && !is_keyword(lines[i])) {
                        std::vector<std::string> t = tokens_of(lines[i]);
                        double d;
                        if (t.size() >= 2 && parse_double(t[1], &d)) part.space_after = d;
                        ++i;
                    }
                }
                it.para.push_back(part);
                if (fl & 0x4) {
                    // The next part starts empty, and its format is read at once from the lines
                    // after the end line.
                    part = OliParaPart();
                    if (!para_format(start, &part.format)) {
                        doc->items.push_back(it);
                        skip_block();
                        return;
                    }
                    continue;
                }
                if (!at_end() && trim(lines[i]) == "-1")
                    ++i;
                else
                    warn(start, "Absatzblock ohne seine Schlusszeile");
                doc->items.push_back(it);
                return;
            }
            if (is_keyword(l)) {
                warn(start, "Absatzblock nicht geschlossen vor " + where(int(i) + 1));
                it.para.push_back(part);
                doc->items.push_back(it);
                return;
            }
            part.lines.push_back(body(l));
            ++i;
        }
    }

    // Two lines of three title switches (top, then bottom): each nonzero one means a title line
    // follows, so "1 0 1" reads two. Then come the kind line, the extent x1 x2 y1 y2, and records
    // up to "-1" or "0".
    void graphic()
    {
        const size_t start = i;
        ++i;
        OliItem it;
        it.kind = OliItem::GRAPHIC;
        it.line = int(start) + 1;
        OliGraphicBlock& gb = it.graphic;
        for (int part = 0; part < 2; ++part) {
            std::vector<long> n;
            if (!int_line(&n) || n.size() < 3) {
                warn(start, cp850("Grafikblock ohne seine Titelschalter übergangen"));
                skip_graphic();
                return;
            }
            for (int k = 0; k < 3; ++k) {
                if (!n[k]) continue;
                if (at_end() || is_keyword(lines[i])) {
                    warn(start, "Grafikblock endet in seinen Titeln");
                    // The unfinished graphic is dropped, and i stays on the line that stopped it,
                    // so run() reads that line next.
                    return;
                }
                (part ? gb.titles_bottom : gb.titles_top).push_back(body(lines[i]));
                ++i;
            }
        }
        std::vector<long> n;
        if (!int_line(&n)) {
            warn(start, cp850("Grafikblock ohne seine Artzeile übergangen"));
            skip_graphic();
            return;
        }
        // The "-999" form carries switches in its second value and the kind in its third. The size
        // check keeps n[2] in range.
        const bool flagged = n[0] == -999 && n.size() >= 3;
        gb.kind = int(flagged ? n[2] : n[0]);
        // Four further values stand before the extent when the flags say so.
        if (flagged && (n[1] & 0x10000) && !at_end() && !is_keyword(lines[i])) ++i;
        if (at_end() || is_keyword(lines[i])) {
            warn(start, "Grafikblock endet vor seiner Ausdehnung (Datei abgeschnitten?)");
            return;
        }
        {
            bool ok;
            std::vector<double> e = numbers_of(tokens_of(lines[i]), 0, &ok);
            if (!ok || e.size() < 4) {
                warn(i, cp850("Grafikblock mit unlesbarer Ausdehnung übergangen"));
                skip_graphic();
                return;
            }
            gb.x1 = e[0];
            gb.x2 = e[1];
            gb.y1 = e[2];
            gb.y2 = e[3];
            ++i;
        }
        // A kind 3 graphic has one more line after its extent, which is passed over.
        if (gb.kind == 3 && !at_end() && !is_keyword(lines[i])) ++i; // its scale
        std::set<int> unknown_seen;
        while (true) {
            if (at_end()) {
                warn(start, "Grafikblock nicht geschlossen (die Datei endet)");
                break;
            }
            const std::string& l = lines[i];
            const std::string t = trim(l);
            // "-1" or "0" ends the records and is consumed. Blank lines between records are passed
            // over.
            if (t == "-1" || t == "0") {
                ++i;
                break;
            }
            if (t.empty()) {
                ++i;
                continue;
            }
            if (is_keyword(l)) {
                warn(start, "Grafikblock nicht geschlossen vor " + where(int(i) + 1));
                break;
            }
            std::vector<std::string> tok = tokens_of(l);
            long op;
            if (tok.empty() || !parse_int(tok[0], &op)) {
                warn(i, cp850("unlesbarer Grafiksatz übergangen"));
                ++i;
                continue;
            }
            OliGraphicRecord r;
            r.op = int(op);
            r.line = int(i) + 1;
            // An op with no known kind is passed over. Each unknown op is warned about once per
            // block, through unknown_seen.
            const OliGraphicRecordKind* kind = Oli_Graphic_Record_Kind(r.op);
            if (!kind) {
                if (unknown_seen.insert(r.op).second)
                    warn(i, "unbekannter Grafiksatz " + std::to_string(op) + cp850(" übergangen"));
                ++i;
                continue;
            }
            // For this kind, everything after the first space of the trimmed line is the text. Its
            // numbers are gathered as far as they read, and ok is not checked.
            if (kind->args == OLI_GA_REST) {
                size_t p = t.find(' ');
                r.text = p == std::string::npos ? std::string() : trim(t.substr(p));
                bool ok;
                r.num = numbers_of(tokens_of(r.text), 0, &ok);
                gb.records.push_back(r);
                ++i;
                continue;
            }
            // Numbers are gathered up to the first string token, and later tokens are not read. A
            // token that is neither is passed over without a warning.
            for (size_t k = 1; k < tok.size(); ++k) {
                if (is_string_token(tok[k])) {
                    r.has_text = true;
                    r.text = string_of_token(tok[k]);
                    break;
                }
                double d;
                if (parse_double(tok[k], &d)) r.num.push_back(d);
            }
            // Texts keep their blanks: take them from the line.
            if (r.has_text) {
                // a cannot be npos here: has_text is set only after a token that starts with 0xAE
                // was found on this line.
                size_t a = l.find('\xAE');
                size_t b = l.find('\xAF', a + 1);
                r.text = l.substr(a + 1, (b == std::string::npos ? l.size() : b) - a - 1);
            }
            ++i;
            // An embedded picture follows on lines that start with '{'. Only hex digits count, up
            // to the first '}'. Reading stops without '}' once the digits pass OLI_READ_MAX_BYTES,
            // or at the file's end. Each pair becomes a byte, so "{0aff}" gives 0x0A and 0xFF.
            if (r.op == OLI_G_PICTURE && !at_end() && !lines[i].empty() && lines[i][0] == '{') {
                std::string hex;
                bool closed = false;
                while (!at_end()) {
                    std::string h = lines[i];
                    ++i;
                    size_t end = h.find('}');
                    if (end != std::string::npos) {
                        h.resize(end);
                        closed = true;
                    }
                    for (char c : h)
                        if (std::isxdigit((unsigned char)c)) hex += c;
                    if (closed) break;
                    if (hex.size() > size_t(OLI_READ_MAX_BYTES)) break;
                }
                if (!closed) warn(r.line - 1, "eingebettetes Bild nicht geschlossen");
                // stoi cannot fail here, since both characters are hex digits. An odd last digit
                // is dropped.
                for (size_t k = 0; k + 1 < hex.size(); k += 2) r.data += char(std::stoi(hex.substr(k, 2), nullptr, 16));
            }
            gb.records.push_back(r);
        }
        doc->items.push_back(it);
    }

    // Stops before a '#' line, so run() reads it, or after consuming an end line "-1" or "0".
    void skip_graphic()
    {
        while (!at_end()) {
            const std::string t = trim(lines[i]);
            if (is_keyword(lines[i])) return;
            ++i;
            if (t == "-1" || t == "0") return;
        }
    }
};

// ---- plot file parser ----------------------------------------------------------

struct Token {
    std::string text;
    // The line the token stood on, counted from 1, for warnings.
    int line;
};

// The plot entities as one flat token stream with cursor k. num, expect and ref move k only when
// they succeed. A chain joined with && leaves k on the first token it could not read, and the
// tokens before it stay consumed.
struct SpfParser {
    SpfDocument* doc;
    std::vector<Token> tok;
    size_t k = 0;

    void warn(int line, const std::string& what)
    {
        // Warnings past 500 are dropped without a marker.
        if (doc->warnings.size() < 500) doc->warnings.push_back(where(line) + ": " + what);
    }
    bool end() const { return k >= tok.size(); }
    bool is_cmd(const std::string& t) const
    {
        // A command is '-' or '*' followed by a letter, so "-5" is a number and not a command.
        return t.size() > 1 && (t[0] == '-' || t[0] == '*') && std::isalpha((unsigned char)t[1]);
    }
    bool num(double* d)
    {
        if (end() || !parse_double(tok[k].text, d)) return false;
        ++k;
        return true;
    }
    bool expect(const char* s)
    {
        if (end() || tok[k].text != s) return false;
        ++k;
        return true;
    }
    bool ref(int* id)
    {
        if (end()) return false;
        const std::string& t = tok[k].text;
        // A reference is '@' or '#' followed by an integer, so "@12" gives 12.
        if (t.size() < 2 || (t[0] != '@' && t[0] != '#')) return false;
        long v;
        if (!parse_int(t.substr(1), &v)) return false;
        *id = int(v);
        ++k;
        return true;
    }
    void skip_to_cmd()
    {
        while (!end() && !is_cmd(tok[k].text)) ++k;
    }

    // " 0 ( @e ( @p x y ) #next pen a b r )"
    bool vertex(SpfVertex* v)
    {
        // Of the vertex only x, y, pen and radius are stored: the references and the other numbers
        // are read only to move past them.
        int id;
        double d, a, b;
        if (!num(&d) || !expect("(") || !ref(&id) || !expect("(") || !ref(&id) || !num(&v->x) || !num(&v->y) ||
            !expect(")") || !ref(&id))
            return false;
        double pen;
        if (!num(&pen) || !num(&a) || !num(&b) || !num(&v->radius) || !expect(")")) return false;
        v->pen = int_of(pen);
        return true;
    }
};

// Each table has a head "name count" and then count rows. Blank rows do not count, and a '*' line
// or a '-' command ends the rows early. i is shared by reference and is left after "*EOT", or on
// the '*' line that ended the tables.
void read_tables(const std::vector<std::string>& lines, size_t& i, SpfDocument* doc)
{
    auto rows_of = [&](long count) {
        std::vector<std::vector<std::string>> rows;
        for (long r = 0; r < count && i < lines.size(); ++r) {
            const std::string t = trim(lines[i]);
            if (!t.empty() && (t[0] == '*' || (t[0] == '-' && t.size() > 1 && std::isalpha((unsigned char)t[1]))))
                break;
            if (t.empty()) {
                ++i;
                // Undoes the loop's ++r so that a blank line is not counted as a row.
                --r;
                continue;
            }
            rows.push_back(tokens_of(t));
            ++i;
        }
        return rows;
    };
    while (i < lines.size()) {
        const std::string t = trim(lines[i]);
        if (t == "*EOT") {
            ++i;
            return;
        }
        if (t.empty() || t == "*TABLES") {
            ++i;
            continue;
        }
        // Any other '*' line ends the tables without being consumed.
        if (t[0] == '*') return;
        std::vector<std::string> h = tokens_of(t);
        ++i;
        long count = 0;
        if (h.size() < 2 || !parse_int(h[1], &count) || count < 0 || count > 10000) {
            // i has already moved past the head, so where(i) is the head's own line number counted
            // from 1.
            doc->warnings.push_back(where(int(i)) + ": unlesbarer Tabellenkopf \"" + t.substr(0, 30) + "\"");
            continue;
        }
        auto rows = rows_of(count);
        if (long(rows.size()) < count)
            doc->warnings.push_back(where(int(i)) + ": Tabelle \"" + h[0] +
                                    cp850("\" hat weniger Zeilen als angekündigt"));
        for (const auto& r : rows) {
            std::vector<double> v;
            std::vector<std::string> s;
            for (const std::string& x : r) {
                double d;
                if (is_string_token(x))
                    s.push_back(string_of_token(x));
                else if (parse_double(x, &d))
                    v.push_back(d);
            }
            if (v.empty()) continue;
            // The first number is the id. Only 0..1000 are taken, which bounds how far each vector
            // can grow.
            const int id = int_of(v[0], -1);
            if (id < 0 || id > 1000) continue;
            // Table names other than these five are read and ignored.
            if (h[0] == "-colors" && v.size() >= 4) {
                if (doc->colours.size() <= size_t(id)) doc->colours.resize(size_t(id) + 1, 0u);
                auto c = [](double x) { return unsigned(x < 0 ? 0 : x > 255 ? 255 : x); };
                // Each part is clamped to 0..255 and packed as 0xRRGGBB: the row "3 255 128 0"
                // sets colour 3 to 0xFF8000.
                doc->colours[size_t(id)] = (c(v[1]) << 16) | (c(v[2]) << 8) | c(v[3]);
            } else if (h[0] == "-pens" && v.size() >= 3) {
                if (doc->pens.size() <= size_t(id)) doc->pens.resize(size_t(id) + 1);
                doc->pens[size_t(id)].width = v[1];
                doc->pens[size_t(id)].colour = int_of(v[2]);
            } else if (h[0] == "-linetypes" && v.size() >= 3) {
                if (doc->linetypes.size() <= size_t(id)) doc->linetypes.resize(size_t(id) + 1);
                const int pairs = int_of(v[1]);
                SpfLinetype lt;
                // The second value counts dash pairs, taken from the fourth value on. The row "2 1
                // 0 5 2" gives the dashes 5 and 2.
                for (int p = 0; p < pairs && size_t(3 + 2 * p + 1) < v.size(); ++p) {
                    lt.dashes.push_back(v[size_t(3 + 2 * p)]);
                    lt.dashes.push_back(v[size_t(4 + 2 * p)]);
                }
                doc->linetypes[size_t(id)] = lt;
            } else if (h[0] == "-fonts" && v.size() >= 7) {
                if (doc->fonts.size() <= size_t(id)) doc->fonts.resize(size_t(id) + 1);
                doc->fonts[size_t(id)].height = v[3];
                doc->fonts[size_t(id)].slant = v[6];
            } else if (h[0] == "-fillings" && v.size() >= 3) {
                if (doc->fillings.size() <= size_t(id)) doc->fillings.resize(size_t(id) + 1);
                SpfFilling f;
                const int fam = int_of(v[2]);
                for (int q = 0; q < fam && size_t(3 + 4 * q + 3) < v.size(); ++q) {
                    SpfHatch hh;
                    // Each family is four values: a switch that adds 90° to the row's angle,
                    // spacing, pen and line type. The row "4 45 1 1 3 2 1" gives one hatch at 135°
                    // with spacing 3, pen 2 and line type 1.
                    hh.angle = v[1] + (v[size_t(3 + 4 * q)] != 0 ? 90.0 : 0.0);
                    hh.spacing = v[size_t(4 + 4 * q)];
                    hh.pen = int_of(v[size_t(5 + 4 * q)]);
                    hh.linetype = int_of(v[size_t(6 + 4 * q)]);
                    f.hatches.push_back(hh);
                }
                doc->fillings[size_t(id)] = f;
            }
        }
    }
}

} // namespace

// ==== text ======================================================================

unsigned Oli_Char_Of_Byte(unsigned char b)
{
    // Bytes that the list's font draws as its own signs are mapped first. A tab stays, other bytes
    // below 0x20 become a blank, and every other byte is read as code page 850.
    switch (b) {
        case 0xC0: return 0x03B3; // γ
        case 0xB8: return 0x03C8; // ψ
        case 0xBB: return 0x03B2; // β
        case 0xBC: return 0x03C7; // χ
        case 0xC1: return 0x03B7; // η
        case 0xC5: return 0x03BB; // λ
        case 0xC6: return 0x03BC; // μ
        case 0xC7: return 0x03BD; // ν
        case 0xBA:
        case 0xE0: return 0x03B1; // α
        case 0xBE: return 0x03B5; // ε
        case 0xB0: return 0x03B8; // θ
        case 0xA3: return 0x0394; // Δ
        case 0xCB: return 0x03C1; // ρ
        case 0x89: return 0x2030; // ‰
        case 0xEC: return 0x221E; // ∞
        case 0x8C: return 0x2300; // ⌀ diameter
        case 0xF7: return 0x2248; // ≈
        case 0xCC: return 0x03C3; // σ
        case 0xD6: return 0x03C4; // τ
        case 0xF3: return 0x2264; // ≤
        case 0xF2: return 0x2265; // ≥
        case 0x88: return 0x2192; // → before a governing value
        case 0xB2: return 0x03A3; // Σ sign of a totals row
        case 0xFA: return 0x00B3; // ³
        default: break;
    }
    if (b == '\t') return '\t';
    if (b < 0x20) return ' ';
    return Kov_Cp_Code_Point(KOV_CP850, b);
}

bool Oli_Byte_Reads_Otherwise(unsigned char b)
{
    // The mark-up byte 0xCE always counts. Otherwise, a byte reads otherwise when the list's
    // character differs from code page 850's; the tab is exempt.
    if (b == 0xCE) return true;
    return b != '\t' && Oli_Char_Of_Byte(b) != Kov_Cp_Code_Point(KOV_CP850, b);
}

QString Oli_Decode(const std::string& bytes)
{
    QString s;
    s.reserve(int(bytes.size()));
    // One QChar per byte: each code point above and in code page 850 fits in 16 bits.
    for (unsigned char b : bytes) s.append(QChar(char16_t(Oli_Char_Of_Byte(b))));
    return s;
}

// Indices 0..15 give the fixed colours of the table, 16..31 a grey ramp, 32..247 colours computed
// from hue, saturation and value, and anything else black.
unsigned Oli_Palette_Rgb(int index)
{
    static const unsigned vga16[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    if (index < 0 || index > 255) return 0;
    if (index < 16) return vga16[index];
    if (index < 32) {
        // The grey goes from 0 at 16 to 255 at 31; index 23 gives 7*255/15 = 119, which is
        // 0x777777.
        unsigned g = unsigned((index - 16) * 255 / 15);
        return (g << 16) | (g << 8) | g;
    }
    if (index >= 248) return 0;
    // 3 brightness levels x 3 saturations x 24 hues, the hue circle starting at blue.
    const int k = index - 32;
    const double value[3] = {1.0, 0.44, 0.25};
    const double sat[3] = {1.0, 0.5, 0.28};
    const double v = value[k / 72];
    const double s = sat[(k % 72) / 24];
    // The hue is measured in sixths of the circle for the usual HSV-to-RGB step. Index 32 (k 0)
    // has hue 4, f 0, and gives 0x0000FF. Index 40 (k 8) gives hue 0 and 0xFF0000.
    const double hue = std::fmod(240.0 + 15.0 * (k % 24), 360.0) / 60.0;
    const int hi = int(hue) % 6;
    const double f = hue - std::floor(hue);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (hi) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
    auto c = [](double x) { return unsigned(std::lround(x * 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Text bytes build up in cur. A 0xCE byte and the code after it change the style, flush cur and
// start a new span with the new style, so "a\xCEbc" gives "a" plain and "c" bold. A "{...}" group
// yields a rule, frame or colour span of its own. Unknown codes go to *unknown when it is given.
std::vector<OliSpan> Oli_Markup_Spans(const std::string& text, std::string* unknown)
{
    std::vector<OliSpan> out;
    unsigned style = 0;
    bool coloured = false;
    unsigned rgb = 0;
    OliSpan cur;
    // Stores cur only if it holds bytes, then starts a new span with the current style and colour.
    auto flush = [&]() {
        if (!cur.bytes.empty()) out.push_back(cur);
        cur = OliSpan();
        cur.style = style;
        cur.coloured = coloured;
        cur.rgb = rgb;
    };
    flush();
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)text[i];
        if (c != 0xCE) {
            cur.bytes += char(c);
            continue;
        }
        if (i + 1 >= n) break; // a mark-up byte at the very end shows nothing
        unsigned char code = (unsigned char)text[++i];
        if (code == '{') {
            size_t e = text.find('}', i + 1);
            std::string g = text.substr(i + 1, (e == std::string::npos ? n : e) - i - 1);
            // A group with no '}' takes the rest of the text.
            i = e == std::string::npos ? n : e;
            // "\xCEL ..." or "C ..." : drop the mark-up byte, read the letter.
            size_t p = 0;
            while (p < g.size() && ((unsigned char)g[p] == 0xCE || is_blank(g[p]))) ++p;
            char letter = p < g.size() ? g[p] : 0;
            bool ok;
            std::vector<double> num = numbers_of(tokens_of(p < g.size() ? g.substr(p + 1) : ""), 0, &ok);
            OliSpan s;
            s.num = num;
            if (letter == 'L')
                s.kind = OliSpan::RULE;
            else if (letter == 'R')
                s.kind = OliSpan::FRAME;
            else if (letter == 'C') {
                s.kind = OliSpan::COLOUR;
                // With four numbers, the second to fourth give the colour, clamped like the
                // tables: "C 0 255 0 0" gives 0xFF0000. The colour is set before flush, so it
                // applies to the text after the group.
                if (num.size() >= 4) {
                    auto cl = [](double x) { return unsigned(x < 0 ? 0 : x > 255 ? 255 : x); };
                    rgb = (cl(num[1]) << 16) | (cl(num[2]) << 8) | cl(num[3]);
                    coloured = true;
                } else if (!num.empty()) {
                    // An index outside the palette (the writers use 768) goes
                    // back to the text's own colour.
                    coloured = num[0] > 0 && num[0] <= 255;
                    rgb = coloured ? Oli_Palette_Rgb(int(num[0])) : 0;
                }
            } else {
                // An unknown group letter is recorded as '{'. The text is split there, but no span
                // stands for the group.
                if (unknown) *unknown += '{';
                flush();
                continue;
            }
            // The text before the group is stored first, so the spans keep the order of the text.
            flush();
            out.push_back(s);
            continue;
        }
        switch (code) {
            case 'r': style = 0; break;
            case 'b': style |= OLI_ST_BOLD; break;
            case 'u': style |= OLI_ST_UNDERLINE; break;
            case '\\':
                style |= OLI_ST_SUBSCRIPT;
                style &= ~unsigned(OLI_ST_SUPERSCRIPT);
                break;
            case '/':
                style |= OLI_ST_SUPERSCRIPT;
                style &= ~unsigned(OLI_ST_SUBSCRIPT);
                break;
            case '_': style |= OLI_ST_SPACE_BELOW; break;
            case 's': style |= OLI_ST_S; break;
            case 'H': style |= OLI_ST_HEADING; break;
            // No flush, so the text on both sides stays one span.
            case '@': continue; // shows nothing and changes nothing
            default:
                // An unknown code is recorded, and the text goes on in the same span.
                if (unknown) *unknown += char(code);
                continue;
        }
        flush();
    }
    // The text after the last code is stored.
    if (!cur.bytes.empty()) out.push_back(cur);
    return out;
}

QString Oli_Plain_Text(const std::string& text)
{
    QString s;
    for (const OliSpan& sp : Oli_Markup_Spans(text))
        if (sp.kind == OliSpan::TEXT) s += Oli_Decode(sp.bytes);
    // Only text spans are decoded, so mark-up leaves no trace. simplified() joins runs of white
    // space into one blank and trims the ends; control bytes became blanks in decoding and are
    // joined the same way.
    return s.simplified();
}

// ==== files ==================================================================

std::string Oli_Unreadable_Warning(const char* what, const std::string& path, int err)
{
    // The path and the reason are turned into code page 850, like the other warnings.
    return std::string(what ? what : "") + "\"" + Kov_Utf8_To_Cp(KOV_CP850, path) +
           "\" ist nicht lesbar: " + Kov_Utf8_To_Cp(KOV_CP850, Kov_Unreadable_Reason(path.c_str(), err));
}

// Returns false only when the open fails, with errno left for the caller. A file larger than
// OLI_READ_MAX_BYTES keeps exactly that many bytes and sets *truncated.
bool Oli_Read_Bytes_Of(const std::string& path, std::string* bytes, bool* truncated)
{
    if (truncated) *truncated = false;
    bytes->clear();
    FILE* f = Kov_Fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // room cannot wrap below zero, since bytes never grows beyond the limit.
        size_t room = size_t(OLI_READ_MAX_BYTES) - bytes->size();
        if (n > room) {
            bytes->append(buf, room);
            if (truncated) *truncated = true;
            break;
        }
        bytes->append(buf, n);
    }
    std::fclose(f);
    return true;
}

void Oli_Parse_List(const std::string& bytes, OliDocument* doc)
{
    *doc = OliDocument();
    // doc was reset just before, so the warnings of split_lines stand first and the parser's
    // follow.
    std::vector<std::string> lines = split_lines(bytes, &doc->warnings);
    ListParser p{lines, doc};
    p.run();
}

bool Oli_Read_List(const std::string& path, OliDocument* doc)
{
    std::string bytes;
    bool cut = false;
    if (!Oli_Read_Bytes_Of(path, &bytes, &cut)) {
        // errno is taken at once, before other calls can change it.
        const int err = errno;
        *doc = OliDocument();
        doc->warnings.push_back(Oli_Unreadable_Warning("die Liste ", path, err));
        return false;
    }
    Oli_Parse_List(bytes, doc);
    // This warning is added after the parse, even when the parser's warnings have reached their
    // limit.
    if (cut) doc->warnings.push_back(cp850("die Liste ist größer, als der Betrachter liest: ihr Ende fehlt"));
    return true;
}

// ==== plot files ================================================================

bool Spf_Is_Plot(const std::string& bytes) { return bytes.compare(bom_length(bytes), 14, "zorv-PlanSchau") == 0; }

namespace {

// The head of a plot file: the magic line, the title and the sheet size. Returns the index of the
// first line after it.
size_t read_plot_head(const std::vector<std::string>& lines, SpfDocument* doc)
{
    // A file without the magic line gets a warning and returns 0. The caller still looks for its
    // sections from the first line on.
    if (lines.empty() || !Spf_Is_Plot(lines[0])) {
        doc->warnings.push_back("Zeile 1: keine Plotdatei (\"zorv-PlanSchau\" erwartet)");
        return 0;
    }
    size_t i = 1;
    if (i < lines.size()) doc->title = lines[i++];
    if (i < lines.size()) {
        std::vector<std::string> t = tokens_of(lines[i]);
        if (t.size() >= 2) {
            parse_double(t[0], &doc->width);
            parse_double(t[1], &doc->height);
        }
        ++i;
    }
    return i;
}

// The entity lines up to "*EOI" as one token stream; lines are counted from 1 for the warnings.
void collect_entity_tokens(const std::vector<std::string>& lines, size_t i, SpfParser* p)
{
    // All entity lines become one token stream, each token with its own line number counted from
    // 1, so an entity may run over several lines.
    bool eoi = false;
    for (; i < lines.size(); ++i) {
        if (trim(lines[i]) == "*EOI") {
            eoi = true;
            break;
        }
        for (const std::string& t : tokens_of(lines[i])) p->tok.push_back(Token{t, int(i) + 1});
    }
    if (!eoi) p->doc->warnings.push_back("die Plotdatei endet ohne \"*EOI\" (Datei abgeschnitten?)");
}

// Reads the entities one command at a time. A line names its end point, which may come later in
// the file, so lines wait in `pending` until every point is known.
struct SpfEntityReader {
    struct PendingLine {
        // An index into doc->entities, which stays valid while the vector grows.
        size_t entity;
        int to;
    };

    SpfParser& p;
    // Point ids and their coordinates, both from -point and from the start point of each line, so
    // that join_lines can find any end point.
    std::map<int, std::pair<double, double>> points;
    std::vector<PendingLine> pending;
    // Set by -setlayer and given to each entity read after it.
    int layer = 0;
    // Each unknown command is warned about only once.
    std::set<std::string> unknown;

    SpfEntity entity(SpfEntity::Kind kind) const
    {
        SpfEntity e;
        e.kind = kind;
        e.layer = layer;
        return e;
    }

    // "@id ( @pid x y ) @to pen linetype". The start point is stored under pid, so that another
    // line may end there.
    void line(const Token& cmd)
    {
        SpfEntity e = entity(SpfEntity::LINE);
        int id, pid, to;
        double pen, lt;
        if (p.ref(&id) && p.expect("(") && p.ref(&pid) && p.num(&e.x1) && p.num(&e.y1) && p.expect(")") && p.ref(&to) &&
            p.num(&pen) && p.num(&lt)) {
            e.pen = int_of(pen);
            e.linetype = int_of(lt);
            points[pid] = {e.x1, e.y1};
            p.doc->entities.push_back(e);
            pending.push_back({p.doc->entities.size() - 1, to});
        } else {
            p.warn(cmd.line, cp850("unlesbare Linie übergangen"));
        }
    }

    void point(const Token& cmd)
    {
        int id;
        double x, y;
        if (p.ref(&id) && p.num(&x) && p.num(&y))
            points[id] = {x, y};
        else
            p.warn(cmd.line, cp850("unlesbarer Punkt übergangen"));
    }

    // One outer ring and its holes; a ring cut short is kept as far as it was read.
    void area(const Token& cmd)
    {
        SpfEntity e = entity(SpfEntity::AREA);
        double holes, filling;
        // After "/" come the hole count (0..999) and the filling. Then holes + 1 rings follow,
        // each a vertex count (0..100000) and that many vertices; the first ring is the outer one.
        // One hole means two rings.
        bool ok = p.expect("/") && p.num(&holes) && p.num(&filling) && holes >= 0 && holes < 1000;
        if (ok) {
            e.filling = int_of(filling);
            for (int r = 0; ok && r <= int(holes); ++r) {
                double count;
                if (!p.num(&count) || count < 0 || count > 100000) {
                    ok = false;
                    break;
                }
                std::vector<SpfVertex> ring;
                for (int v = 0; v < int(count); ++v) {
                    SpfVertex vx;
                    if (!p.vertex(&vx)) {
                        ok = false;
                        break;
                    }
                    ring.push_back(vx);
                }
                e.rings.push_back(ring);
            }
        }
        if (!ok) p.warn(cmd.line, cp850("unlesbare Fläche: was davon gelesen wurde, bleibt"));
        // The area is kept as far as it was read, but only with an outer ring that has at least
        // one vertex.
        if (!e.rings.empty() && !e.rings[0].empty()) p.doc->entities.push_back(e);
    }

    void text(const Token& cmd)
    {
        SpfEntity e = entity(SpfEntity::TEXT);
        // After "/" come six numbers: the third is the font and the sixth the justification. Then
        // x, y and the angle, up to three more numbers that are passed over, and the string.
        double v[6], x, y, ang;
        bool ok = p.expect("/");
        for (int q = 0; ok && q < 6; ++q) ok = p.num(&v[q]);
        ok = ok && p.num(&x) && p.num(&y) && p.num(&ang);
        if (!ok) {
            p.warn(cmd.line, cp850("unlesbarer Text übergangen"));
            return;
        }
        e.font = int_of(v[2]);
        e.justification = int_of(v[5]);
        e.x1 = x;
        e.y1 = y;
        e.angle = ang;
        double dummy;
        for (int q = 0; q < 3 && p.num(&dummy); ++q) {}
        if (!p.end() && is_string_token(p.tok[p.k].text)) {
            e.text = string_of_token(p.tok[p.k].text);
            ++p.k;
            p.doc->entities.push_back(e);
        } else {
            p.warn(cmd.line, cp850("Text ohne seine Zeichenkette übergangen"));
        }
    }

    // After each command, the reader skips to the next command, which also passes over any tokens
    // a handler left behind. A token that is no command is warned about, and the reader resyncs
    // the same way.
    void read_all()
    {
        while (!p.end()) {
            const Token cmd = p.tok[p.k];
            if (!p.is_cmd(cmd.text)) {
                p.warn(cmd.line, cp850("unlesbares Plotelement übergangen"));
                ++p.k;
                p.skip_to_cmd();
                continue;
            }
            ++p.k;
            if (cmd.text == "-setlayer") {
                double d;
                // A layer that does not read keeps the one before it.
                if (p.num(&d)) layer = int_of(d, layer);
            } else if (cmd.text == "-setcoorsys" || cmd.text == "-opengroup" || cmd.text == "-closegroup") {
                p.skip_to_cmd();
                continue;
            } else if (cmd.text == "-line") {
                line(cmd);
            } else if (cmd.text == "-point") {
                point(cmd);
            } else if (cmd.text == "-area") {
                area(cmd);
            } else if (cmd.text == "-text") {
                text(cmd);
            } else {
                if (unknown.insert(cmd.text).second)
                    p.warn(cmd.line, "unbekanntes Plotelement \"" + cmd.text + cp850("\" übergangen"));
            }
            p.skip_to_cmd();
        }
    }

    // Gives every line its end point; a line whose end point never came is left out of the drawing.
    void join_lines()
    {
        // Runs only after all entities are read, since an end point may stand later in the file. A
        // line with no end point becomes zero-length with pen -1. Each such line adds a warning,
        // and these warnings have no limit.
        for (const PendingLine& pl : pending) {
            auto it = points.find(pl.to);
            SpfEntity& e = p.doc->entities[pl.entity];
            if (it == points.end()) {
                p.doc->warnings.push_back("eine Linie ohne ihren Endpunkt fehlt");
                e.x2 = e.x1;
                e.y2 = e.y1;
                e.pen = -1;
            } else {
                e.x2 = it->second.first;
                e.y2 = it->second.second;
            }
        }
    }
};

} // namespace

// The parts are read in order: the head, an optional "*TABLES" section ending at "*EOT", then
// "*ENTITIES" up to "*EOI". Each part is found by scanning forward from where the last one
// stopped.
void Spf_Parse(const std::string& bytes, SpfDocument* doc)
{
    *doc = SpfDocument();
    std::vector<std::string> lines = split_lines(bytes, &doc->warnings);
    size_t i = read_plot_head(lines, doc);
    // Tables up to "*EOT", then the entities.
    while (i < lines.size() && trim(lines[i]) != "*TABLES" && trim(lines[i]) != "*ENTITIES") ++i;
    if (i < lines.size() && trim(lines[i]) == "*TABLES") read_tables(lines, i, doc);
    while (i < lines.size() && trim(lines[i]) != "*ENTITIES") ++i;
    if (i >= lines.size()) {
        doc->warnings.push_back("die Plotdatei hat keine Elemente (\"*ENTITIES\" fehlt)");
        return;
    }
    // The reader holds p by reference, and both live in this scope until the lines are joined.
    SpfParser p{doc, {}};
    collect_entity_tokens(lines, i + 1, &p);
    SpfEntityReader reader{p, {}, {}, 0, {}};
    reader.read_all();
    reader.join_lines();
}

bool Spf_Read(const std::string& path, SpfDocument* doc)
{
    std::string bytes;
    bool cut = false;
    if (!Oli_Read_Bytes_Of(path, &bytes, &cut)) {
        // errno is taken at once, before other calls can change it.
        const int err = errno;
        *doc = SpfDocument();
        doc->warnings.push_back(Oli_Unreadable_Warning("die Plotdatei ", path, err));
        return false;
    }
    Spf_Parse(bytes, doc);
    // The warning about the cut comes after the parser's warnings.
    if (cut) doc->warnings.push_back(cp850("die Plotdatei ist größer, als der Betrachter liest: ihr Ende fehlt"));
    return true;
}
