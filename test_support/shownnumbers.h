#pragma once
// The judge of every number a view shows, for the walks of both programs'
// views: a scanner that finds the numbers in any shown text (a decimal comma
// or point, a sign, also U+2212, an exponent, the marks "≈" before a rounded
// and "…" in a cut number, a percentage), and a table of the values a
// position or an annex stores, read from its files, against which each
// number found is held by the one rule of shown numbers. A number is never
// held against the widget that shows it: a widget that rounds has rounded
// its own value already.
//
// A number shown is either
// - a stored value exactly (it reads back as the stored double; a zero with
//   or without its sign), with a decimal comma;
// - a stored value rounded by the one rule at its last shown place and
//   marked "≈" before it;
// - a stored value cut, marked "…", keeping its magnitude: the digits shown
//   are the value's own leading digits, and its exponent stands;
// - a stored value rounded by the one rule without a mark only where the
//   user chose the rounding: a cell of a table at the table's decimals;
// - a computed result (a utilisation) rounded by the one rule, a percentage
//   being its ratio with the point two places on;
// - a number that is no value, by a rule, outside an input field: a whole
//   number below 100 without sign or separator (a count, a label, the number
//   of a combination or a constant of a standard's text); a number alone in
//   parentheses (a paragraph's or an equation's number, "(101)"); a number
//   with a decimal point within half a unit of its last place of no stored
//   value or result (a clause, "7.2": a value is shown with a comma, and
//   whatever rule rounds a value stays within that half); "inf" as a word (an index,
//   "r_inf"); and anywhere digits joined to a
//   letter, an underscore or to other digits by a point, a comma or a hyphen
//   (a name "t_v1", "EC5", a date, a version, a standard's number
//   "1995-1-1"); the digits of a stored text (a combination's name) shown as
//   typed.
// Anything else is a finding: a number no stored value gives by the rule, a
// rounding without its mark, a value with a decimal point, stars instead of
// the number, "inf" or "nan" in a field.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"

namespace kovtest {

// One number found in a shown text.
struct ShownNumber {
    std::string text;       // as shown (UTF-8), with its marks and sign
    std::string plain;      // the number in C form: '-', '.', exponent, without marks
    bool rounded = false;   // "≈" before it
    bool cut = false;       // "…" in it or after it
    bool point = false;     // a decimal point where the window writes a comma
    bool percent = false;   // "%" after it
    bool separator = false; // a decimal separator
    bool exponent = false;
    bool sign = false;
    bool stars = false;  // "**" and more instead of a number
    bool nonnum = false; // "inf" or "nan"
    bool paren = false;  // alone in parentheses: "(101)", "(6.17)"
    int places = 0;      // digits after the separator
};

namespace shown_detail {

inline bool ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
inline bool letter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0x2212 && c != 0x2026 && c != 0x2248 && c != 0x2264 &&
            c != 0x2265 && c != 0x221E);
}
inline bool minus(char32_t c) { return c == '-' || c == 0x2212; }

inline std::u32string decode(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t v = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        size_t j = i + 1;
        for (; n > 0 && j < s.size(); --n, ++j) v = (v << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        out += v;
        i = j;
    }
    return out;
}

inline std::string encode(const std::u32string& s)
{
    std::string out;
    for (const char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Whether the character at i joins the number beside it to a name or a code:
// a letter, a digit, or a point, comma or hyphen with a digit or letter beyond.
inline bool joins(const std::u32string& t, size_t i, int towards)
{
    if (i >= t.size()) return false;
    const char32_t c = t[i];
    if (letter(c) || ascii_digit(c)) return true;
    if (c == '.' || c == ',' || c == '-' || c == '/') {
        const size_t beyond = i + size_t(towards);
        return beyond < t.size() && (ascii_digit(t[beyond]) || letter(t[beyond]));
    }
    return false;
}

} // namespace shown_detail

// Every number in text (UTF-8), left to right.
inline std::vector<ShownNumber> Scan_Shown_Numbers(const std::string& utf8)
{
    using namespace shown_detail;
    const std::u32string t = decode(utf8);
    std::vector<ShownNumber> found;
    size_t i = 0;
    while (i < t.size()) {
        // Stars instead of a number, and the texts of no number.
        if (t[i] == '*' && i + 1 < t.size() && t[i + 1] == '*') {
            size_t j = i;
            while (j < t.size() && t[j] == '*') ++j;
            ShownNumber n;
            n.text = encode(t.substr(i, j - i));
            n.stars = true;
            found.push_back(n);
            i = j;
            continue;
        }
        for (const char* word : {"inf", "nan"}) {
            const std::u32string w(word, word + 3);
            if (t.compare(i, 3, w) == 0 && (i == 0 || !letter(t[i - 1])) && (i + 3 >= t.size() || !letter(t[i + 3]))) {
                ShownNumber n;
                n.text = word;
                n.nonnum = true;
                found.push_back(n);
            }
        }
        if (!ascii_digit(t[i])) {
            ++i;
            continue;
        }
        // The digits' start, with a sign and a mark before them.
        size_t start = i;
        ShownNumber n;
        if (start > 0 && minus(t[start - 1]) && !(start > 1 && joins(t, start - 2, -1))) {
            --start;
            n.sign = true;
        } else if (start > 0 && t[start - 1] == '+' && !(start > 1 && joins(t, start - 2, -1))) {
            --start;
        }
        size_t mark = start;
        while (mark > 0 && t[mark - 1] == ' ') --mark;
        if (mark > 0 && t[mark - 1] == 0x2248) {
            n.rounded = true;
            start = mark - 1;
        }
        const bool joined_before = i > 0 && !n.sign && joins(t, i - 1, -1) && t[i - 1] != '+';
        // Digits, a separator and digits, a cut, an exponent, a cut.
        std::string plain = n.sign ? "-" : "";
        size_t j = i;
        while (j < t.size() && ascii_digit(t[j])) plain += char(t[j++]);
        if (j + 1 < t.size() && (t[j] == ',' || t[j] == '.') && ascii_digit(t[j + 1])) {
            n.separator = true;
            n.point = t[j] == '.';
            plain += '.';
            ++j;
            while (j < t.size() && ascii_digit(t[j])) {
                plain += char(t[j++]);
                ++n.places;
            }
        }
        if (j < t.size() && t[j] == 0x2026) {
            n.cut = true;
            ++j;
        }
        if (j + 1 < t.size() && (t[j] == 'e' || t[j] == 'E')) {
            size_t k = j + 1;
            std::string exp = "e";
            if (k < t.size() && (t[k] == '+' || minus(t[k]))) exp += minus(t[k++]) ? '-' : '+';
            if (k < t.size() && ascii_digit(t[k])) {
                while (k < t.size() && ascii_digit(t[k])) exp += char(t[k++]);
                plain += exp;
                n.exponent = true;
                j = k;
            }
        }
        if (j < t.size() && t[j] == 0x2026) {
            n.cut = true;
            ++j;
        }
        const bool joined_after = !n.cut && joins(t, j, +1) && !(n.exponent && t[j] == '.');
        size_t k = j;
        while (k < t.size() && t[k] == ' ') ++k;
        n.percent = k < t.size() && t[k] == '%';
        n.paren = start > 0 && t[start - 1] == '(' && j < t.size() && t[j] == ')';
        n.text = encode(t.substr(start, j - start));
        n.plain = plain;
        if (!joined_before && !joined_after) found.push_back(n);
        // A number joined to a code is skipped whole, with the code's other numbers.
        if (joined_before || joined_after)
            while (j < t.size() && (ascii_digit(t[j]) || letter(t[j]) || t[j] == '.' || t[j] == ',' || minus(t[j])))
                ++j;
        i = std::max(j, i + 1);
    }
    return found;
}

// Where a number is shown: an input field shows values only; a cell of a
// table may round to the table's decimals, which the user chose.
struct ShownPlace {
    bool field = false;
    int table_decimals = -1;
};

// The values a position or an annex stores and the results computed from
// them, and the judgement of a shown number against them.
class StoredNumbers {
public:
    void add_stored(double v) { stored_.push_back(v); }
    void add_result(double v)
    {
        if (std::isfinite(v)) results_.push_back(v);
    }
    // A text the file stores (a name): shown as typed, its digits are no value.
    void add_text(const std::string& utf8)
    {
        if (utf8.empty()) return;
        // The longer first, so that no shorter one takes a part of it ("LK 1" of "LK 14").
        auto at = texts_.begin();
        while (at != texts_.end() && at->size() >= utf8.size()) ++at;
        texts_.insert(at, utf8);
    }
    // The numbers and texts of a file's lines: each line whose every word
    // reads as a number gives its numbers, any other line is a stored text.
    void add_file_lines(const std::string& content)
    {
        size_t at = 0;
        while (at <= content.size()) {
            size_t end = content.find('\n', at);
            if (end == std::string::npos) end = content.size();
            std::string line = content.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            add_line(line);
            at = end + 1;
        }
    }
    size_t stored_count() const { return stored_.size(); }
    size_t result_count() const { return results_.size(); }

    // The findings of a shown text (UTF-8), each naming the number as shown
    // and why; none where every number it shows is held.
    std::vector<std::string> findings(const std::string& shown, const ShownPlace& place) const
    {
        std::string text = shown;
        for (const std::string& t : texts_)
            for (size_t p = text.find(t); p != std::string::npos; p = text.find(t, p)) text.replace(p, t.size(), " ");
        std::vector<std::string> out;
        for (const ShownNumber& n : Scan_Shown_Numbers(text)) {
            const std::string why = judge(n, place);
            if (!why.empty()) out.push_back("\"" + n.text + "\" " + why);
        }
        return out;
    }

    // Empty when n shows a stored value or a result by the one rule (or is no
    // value), else why not.
    std::string judge(const ShownNumber& n, const ShownPlace& place) const
    {
        if (n.stars) return "shows stars instead of the number";
        // In a label "inf" is an index (r_inf); in a field it is no number.
        if (n.nonnum) return place.field ? "shows no number" : std::string();
        // A paragraph's or an equation's number.
        if (n.paren && !place.field) return std::string();
        double read = 0.0;
        if (n.percent) {
            // A percentage is its ratio with the point two places on.
            double ratio = 0.0;
            const size_t e = n.plain.find('e');
            const int exponent = e == std::string::npos ? 0 : std::stoi(n.plain.substr(e + 1));
            const std::string shifted = n.plain.substr(0, e) + "e" + std::to_string(exponent - 2);
            if (!n.point && Kov_Read_Stored_Number(shifted.c_str(), &ratio) == KOV_NUMBER_OK &&
                held(n, ratio, n.places + (n.exponent ? 0 : 2), exponent - 2, results_, -1, true))
                return std::string();
        }
        if (Kov_Read_Stored_Number(n.plain.c_str(), &read) != KOV_NUMBER_OK) return "reads as no number a double holds";
        if (!place.field && !n.sign && !n.separator && !n.exponent && !n.rounded && !n.cut && read < 100.0)
            return std::string();
        const size_t e = n.plain.find('e');
        const int exponent = e == std::string::npos ? 0 : std::stoi(n.plain.substr(e + 1));
        if (n.point) {
            // A label's number with a point that is no view of a value is a
            // clause's number ("nach 7.2"); a value is shown with a comma.
            if (!place.field && !n.sign && !n.exponent && !n.rounded && !n.cut && !near(read, n.places))
                return std::string();
            return "has a decimal point";
        }
        if (held(n, read, n.places, exponent, stored_, place.table_decimals, false)) return std::string();
        if (held(n, read, n.places, exponent, results_, -1, true)) return std::string();
        return n.rounded ? "is no stored value rounded by the rule"
               : n.cut   ? "are not the leading digits of a stored value"
                         : "is no stored value and no result by the one rule";
    }

private:
    void add_line(const std::string& line)
    {
        std::vector<double> numbers;
        bool all = true;
        size_t at = 0;
        while (at < line.size()) {
            const size_t a = line.find_first_not_of(" \t", at);
            if (a == std::string::npos) break;
            const size_t b = std::min(line.find_first_of(" \t", a), line.size());
            double v = 0.0;
            if (Kov_Read_Stored_Number(line.substr(a, b - a).c_str(), &v) == KOV_NUMBER_OK)
                numbers.push_back(v);
            else
                all = false;
            at = b;
        }
        if (all)
            stored_.insert(stored_.end(), numbers.begin(), numbers.end());
        else
            add_text(line);
    }

    // Whether a stored value or a result lies within half a unit of the last
    // place of read: whatever rule rounded it there, read may be its view.
    bool near(double read, int places) const
    {
        const double half = 0.5 * std::pow(10.0, -places) * (1.0 + 1e-9);
        for (const std::vector<double>* values : {&stored_, &results_})
            for (const double s : *values)
                if (std::isfinite(s) && std::fabs(s - read) <= half) return true;
        return false;
    }

    // Whether read (with places digits after the point, times ten to
    // exponent) is one of values by the one rule as n's marks say.
    static bool held(const ShownNumber& n, double read, int places, int exponent, const std::vector<double>& values,
                     int table_decimals, bool results)
    {
        for (const double s : values) {
            if (!std::isfinite(s)) continue;
            const bool zero = read == 0.0 && s == 0.0;
            if (!zero && std::signbit(read) != std::signbit(s)) continue;
            if (n.cut) {
                const long double unit = std::pow(10.0L, exponent - places);
                const long double below = std::fabs((long double)s) - std::fabs((long double)read);
                if (below >= 0 && below < unit) return true;
                continue;
            }
            if (read == s) {
                if (!n.rounded) return true;
                continue;
            }
            char rule[400];
            if (n.exponent)
                Kov_Snprintf(rule, sizeof rule, "%.*e", places, s);
            else if (places <= 15)
                Kov_Format_Fixed(s, places, rule, sizeof rule);
            else
                continue;
            double want = 0.0;
            if (Kov_Read_Stored_Number(rule, &want) != KOV_NUMBER_OK || want != read) continue;
            if (n.rounded || results || (!n.exponent && places == table_decimals)) return true;
        }
        return false;
    }

    std::vector<double> stored_;
    std::vector<double> results_;
    std::vector<std::string> texts_;
};

} // namespace kovtest
