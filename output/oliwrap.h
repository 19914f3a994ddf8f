#pragma once
// Breaking a text of the output list into lines that a page can hold.
//
// Widths are counted as the table writers count them: every byte one
// character, a mark-up code ("\xCE" and its letter) and a group
// ("\xCE{...}") none.
#include <string>
#include <vector>

// The lines of text, each no wider than width characters (at least 1): a line
// breaks at its last blank that keeps it within the width, which with the
// blanks around it is not printed; a word longer than a line is cut where the
// line is full; a line feed always breaks. The modes of the mark-up that are
// open where a line breaks (sub- and superscript, space below, underline,
// bold, "s") are opened again at the start of the next line, so that a broken
// text looks as it would unbroken. An empty text is one empty line.
std::vector<std::string> Oli_Wrap_Lines(const std::string& text, int width);

// Mark-up: whether code (e.g. "\xCE" "b") is open at position of text, i.e. it
// occurs before the position and no "\xCE" "r" follows its last occurrence there.
int Oli_Markup_Active(const char* text, const char* code, int position);

// The codes of the modes open at byte at of text (see Oli_Markup_Active), in
// the order sub- and superscript, space below, underline, bold, "s".
std::string Oli_Open_Modes(const std::string& text, size_t at);
