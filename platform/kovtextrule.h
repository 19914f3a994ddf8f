#pragma once
// The one rule of the characters that a text standing for itself may hold:
// a name or a title typed by the user (the position's title, the name of a
// load combination, the text of the position fixing, the name of an annex).
// Such a text is printed into the output list (code page 850, drawn with the
// list's font) and stored in the position's input file (the system's code
// page). A character is refused where it is typed, and printed as "?" with a
// note where an older file holds it, when
// - it is a control character (below U+0020, DEL, U+0080 to U+009F) or the
//   soft hyphen: the list shows nothing for it;
// - code page 850 lacks it (the euro sign, an en dash);
// - the list reads its byte as a sign of its font or as its mark-up ("©"
//   would read "ψ", "·" "³", "ê" an arrow);
// - the system's code page lacks it (a box-drawing line): the input file
//   cannot store it (the list could print it).
// The window, the screen's key filter and the annex editor judge by it alike.
#include <QString>
#include <string>

enum KovTextFault {
    KOV_TEXT_KEPT = 0,
    KOV_TEXT_UNSEEN,     // a control character or the soft hyphen
    KOV_TEXT_NOT_CP850,  // code page 850 lacks it
    KOV_TEXT_LIST_SIGN,  // its byte reads as another sign on the list
    KOV_TEXT_NOT_SYSTEM, // the input file's code page lacks it
};

// Why the character (a code point) cannot stand in such a text.
KovTextFault Kov_Text_Char_Fault(unsigned code_point);
// Whether the list prints it as another sign or not at all (every fault but
// KOV_TEXT_NOT_SYSTEM).
bool Kov_Text_Char_Misprinted(unsigned code_point);
// The first character of text that the rule refuses, 0 when there is none;
// a pair of surrogates is one character, a lone surrogate is refused.
unsigned Kov_Text_First_Refused(const QString& text);
// The text without the characters the rule refuses.
QString Kov_Text_Kept(const QString& text);

// A character as a message on the screen names it: „€“ (U+20AC); one that
// shows nothing by its readable name: U+007F (Steuerzeichen DEL), U+00AD
// (weiches Trennzeichen).
QString Kov_Text_Char_Shown(unsigned code_point);
// The same in code page 850 for the output list, where a character the list
// cannot draw cannot stand either: its code and a name a reader knows it by,
// "U+00A9 COPYRIGHT SIGN" (its Unicode name), "U+007F Steuerzeichen DEL";
// the character itself where the list draws it with a sign of its font,
// "U+03B1 α" (the byte of that sign).
std::string Kov_Text_Char_Named_Cp850(unsigned code_point);

// The German message that refuses a typed text: a sentence for each
// character the rule refuses, each named once in the order of the text;
// empty when the rule keeps every one. field names the input in
// the dative ("im Namen der Lastkombination"). cp850: for a screen that
// draws code page 850 (the sheets), in the same words as far as it draws
// them, as UTF-8 still: "©" (U+00A9) with straight quotes, a character that
// code page 850 lacks by its code alone (U+20AC).
QString Kov_Text_Refusal(const QString& text, const QString& field, bool cp850 = false);

// What the text being typed on the screen is, in the dative, as the screen's
// message about a refused character names it: a sheet that takes a name sets
// it while it is open ("im Namen des Anwendungsdokuments"); "in der Eingabe"
// otherwise (an empty text sets that again).
void Kov_Text_Set_Typed_Field(const QString& field);
QString Kov_Text_Typed_Field();
