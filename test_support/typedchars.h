#pragma once
// Characters that a typed name or title may hold and may not, each with the
// rule's reason (platform/kovtextrule.h): the one table that the tests of the
// window, the list, the screen's keys and the annex editor hold their
// judgement to, so that every place a name is typed refuses the same ones.
#include <string>
#include <vector>

#include "platform/kovtextrule.h"

namespace kovtest {

struct TypedChar {
    const char* utf8;   // the character
    unsigned code;      // its code point
    KovTextFault fault; // why it is refused; KOV_TEXT_KEPT: it is not
    const char* named;  // as the list's note names it (code page 850); null for one kept
};

inline const std::vector<TypedChar>& Typed_Chars()
{
    static const std::vector<TypedChar> chars = {
        // The list shows nothing for these.
        {"\x7F", 0x7F, KOV_TEXT_UNSEEN, "U+007F Steuerzeichen DEL"},
        {"\x01", 0x01, KOV_TEXT_UNSEEN, "U+0001 Steuerzeichen SOH"},
        {"\t", 0x09, KOV_TEXT_UNSEEN, "U+0009 Steuerzeichen HT"},
        {"\x1B", 0x1B, KOV_TEXT_UNSEEN, "U+001B Steuerzeichen ESC"},
        {"\xC2\x85", 0x85, KOV_TEXT_UNSEEN, "U+0085 Steuerzeichen"},
        {"\xC2\xAD", 0xAD, KOV_TEXT_UNSEEN, "U+00AD weiches Trennzeichen"},
        // Code page 850 lacks these; the list draws α with a sign of its font.
        {"\xE2\x82\xAC", 0x20AC, KOV_TEXT_NOT_CP850, "U+20AC EURO SIGN"},
        {"\xE2\x80\x93", 0x2013, KOV_TEXT_NOT_CP850, "U+2013 EN DASH"},
        {"\xF0\x9F\x98\x80", 0x1F600, KOV_TEXT_NOT_CP850, "U+1F600 GRINNING FACE"},
        {"\xCE\xB1", 0x03B1, KOV_TEXT_NOT_CP850, "U+03B1 \xBA"},
        // The list reads their bytes as other signs: "ψ", "³", an arrow.
        {"\xC2\xA9", 0xA9, KOV_TEXT_LIST_SIGN, "U+00A9 COPYRIGHT SIGN"},
        {"\xC2\xB7", 0xB7, KOV_TEXT_LIST_SIGN, "U+00B7 MIDDLE DOT"},
        {"\xC3\xAA", 0xEA, KOV_TEXT_LIST_SIGN, "U+00EA LATIN SMALL LETTER E WITH CIRCUMFLEX"},
        // In code page 850, not in the input file's.
        {"\xE2\x94\x80", 0x2500, KOV_TEXT_NOT_SYSTEM, nullptr},
        // Kept.
        {"a", 'a', KOV_TEXT_KEPT, nullptr},
        {" ", ' ', KOV_TEXT_KEPT, nullptr},
        {"~", '~', KOV_TEXT_KEPT, nullptr},
        {"\xC3\xA4", 0xE4, KOV_TEXT_KEPT, nullptr},
        {"\xC3\x9F", 0xDF, KOV_TEXT_KEPT, nullptr},
        {"\xC2\xB2", 0xB2, KOV_TEXT_KEPT, nullptr},
        {"\xC2\xB5", 0xB5, KOV_TEXT_KEPT, nullptr},
        {"\xC2\xB0", 0xB0, KOV_TEXT_KEPT, nullptr},
        {"\xC2\xA0", 0xA0, KOV_TEXT_KEPT, nullptr},
    };
    return chars;
}

// The window's message about a refused character (UTF-8), the part after
// the field: which reason the rule gave.
inline std::string Typed_Char_Reason(KovTextFault fault)
{
    switch (fault) {
        case KOV_TEXT_UNSEEN:
            return "zeigt die Ausgabeliste nicht an; es wird nicht \xC3\xBC"
                   "bernommen.";
        case KOV_TEXT_NOT_CP850:
            return "gibt es im Zeichensatz der Ausgabeliste (Codepage 850) nicht; es wird nicht \xC3\xBC"
                   "bernommen.";
        case KOV_TEXT_LIST_SIGN:
            return "st\xC3\xBCnde in der Ausgabeliste als anderes Zeichen (die Liste schreibt mit seinem Code ein "
                   "Symbol); es wird nicht \xC3\xBC"
                   "bernommen.";
        case KOV_TEXT_NOT_SYSTEM:
            return "kann die Eingabedatei der Position nicht speichern; es wird nicht \xC3\xBC"
                   "bernommen.";
        default: return std::string();
    }
}

} // namespace kovtest
