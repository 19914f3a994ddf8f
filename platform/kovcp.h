#pragma once
// Code page 850 (output lists, plot files, annex files, the host's files) and the
// Windows code page 1252 (window titles given to the host) against UTF-8.
//
// Source files are UTF-8. An 8-bit literal with non-ASCII characters is written
// once in readable form and converted here:   File_Printf(f, "%s", cp850("Größe"));
// cp850()/cp1252() return a pointer that stays valid for the whole run.
#include <cstddef>
#include <string>

enum KovCodePage { KOV_CP850 = 850, KOV_CP1252 = 1252 };

// The byte of a Unicode code point in the code page, -1 when it has none.
int Kov_Cp_Byte_Of(KovCodePage cp, unsigned code_point);
// The Unicode code point of a byte of the code page.
unsigned Kov_Cp_Code_Point(KovCodePage cp, unsigned char byte);

// Conversions of whole texts; a character the code page lacks becomes '?'.
std::string Kov_Utf8_To_Cp(KovCodePage cp, const std::string& utf8);
std::string Kov_Cp_To_Utf8(KovCodePage cp, const std::string& bytes);

// A message of the program (UTF-8) for a code page 850 text (a list, a message
// of the host): the German quotes by which it quotes what stands in a file or
// was typed ("„" and "“", which code page 850 lacks and would turn into "?")
// as straight quotes '"'; every other character as it is. Still UTF-8.
std::string Kov_Utf8_Straight_Quotes(const std::string& utf8);

// The shared literal helper: the text in code page 850 (resp. 1252), interned.
const char* cp850(const char* utf8);
const char* cp1252(const char* utf8);

// A text of code page 850 in the terminal's character set, as the locale of
// the environment names it (LC_ALL, else LC_CTYPE, else LANG): unchanged under
// code page 850, Windows 1252 for a Latin-1/-9 or 1252 locale, else UTF-8 (a
// UTF-8 locale, or none named: today's terminals read UTF-8). A control
// character (below 0x20 but the line end and the tab, DEL, and U+0080..U+009F)
// is shown by its value, "<1B>" for ESC, so that no text from a file can
// recolour, move or hide what the terminal shows; a sign of Windows 1252 that a
// Latin-1/-9 terminal would take as a control becomes '?'. Only for terminals:
// a file keeps its bytes.
std::string Kov_Cp850_To_Console(const std::string& cp850_text);
// The same for a UTF-8 text (a message of a Qt program).
std::string Kov_Utf8_To_Console(const std::string& utf8);
// The other way: a text of the environment (a variable a script sets) in the
// terminal's character set, as the same locale names it, in code page 850.
// false when it holds a character that code page 850 lacks: *lacking (when
// given) is then its code point and *cp850_text stays as it was.
bool Kov_Console_To_Cp850(const std::string& text, std::string* cp850_text, unsigned* lacking);
// The same text of the environment in UTF-8 (every character it holds).
std::string Kov_Console_To_Utf8(const std::string& text);

// The host's umlaut conversions: the umlauts and ß of the Windows code page
// turned into code page 850 (resp. back), every other byte kept. The result goes
// into out (size bytes, terminated whenever size > 0); a text too long for it is
// cut. NULL is taken as "". Returns the length written.
size_t Kov_Ansi_To_Dos(const char* s, char* out, size_t size);
size_t Kov_Dos_To_Ansi(const char* s, char* out, size_t size);
// s (code page 850) with the umlauts and ß as HTML entities ("&Auml;" ...) into
// out as above; an entity is written whole or not at all, and the text ends
// before the first character that does not fit.
size_t Kov_Dos_To_Html(const char* s, char* out, size_t size);

// The same conversions into a buffer of the library's own (512 bytes), one
// for each of the three, valid until the next call of the same function (NULL
// is taken as ""). The buffer is the caller's to use until then, as older
// callers do (char* p = Kov_Ansi_To_Dos(s); a cut or a changed letter in
// place). The umlaut conversions keep at most 511 bytes of s; the HTML form
// takes s while what it has written holds at most 503 bytes, so that the
// entity after them fits whole: at most 510 bytes.
char* Kov_Ansi_To_Dos(const char* s);
char* Kov_Dos_To_Ansi(const char* s);
char* Kov_Dos_To_Html(const char* s);
