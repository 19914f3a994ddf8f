#pragma once
// The short editors of the host's user-interface library: a one-line edit box
// laid over a field of a sheet or a view area, run with the mouse and keys of
// "screen/kovevent.h" until the user leaves it, drawn on the screen stand-in
// ("screen/kovscreen.h") in the normal sheet font. The screen under the box
// is put back when the edit ends; the caller redraws its field.
//
// The box at (x, y) is 21 pixels high; its text stands with the base line at
// y + 14 from x + 8. At the start the whole text is selected: the first typed
// character replaces it, Left, Right, Home and End keep it and move the cursor.
// Keys: printable bytes (code page 850), Backspace, Delete, Left, Right, Home,
// End; a click into the box puts the cursor there.
//
// How an edit ends, its result r and the last edit key:
//   Enter, Tab      commit; r = 13 resp. 9, so the caller goes on to the next field
//   Up, Down        commit; r = 0, last edit key 328 resp. 336 (row tables move rows)
//   Esc             the old value stays; r = 0, last edit key 27
//   a click outside commit; r = 0, last edit key 0; the press stays queued so
//                   that it takes effect where it was made
//   the close box   as a click outside; its Escape stays queued for the caller
//   no input left   as a click outside (nothing queued)
// Committing an untouched text changes nothing (no value is rounded to its
// format by tabbing through a field).
#ifdef __cplusplus
extern "C" {
#endif

// Edits *value shown in the printf format of one double (e.g. "%8.2f"; a
// format that is not of that kind counts as "%g") with the decimal comma, as
// Kov_Format_Float shows it. A decimal comma or point is accepted ("12,5" and
// "12.5" are 12.5), blanks around are ignored; a text that is no finite
// number keeps the old value. NULL value: r = 0, no edit.
int Short_Edit_Float(int x, int y, const char* format, double* value);
// The text that ended the last Short_Edit_Float without being taken because it
// is no finite number (letters, "inf", "nan", a number too large for a double,
// or a field left empty), as typed in the screen's code page and without the
// blanks around it; NULL when that edit took its text, left the value
// untouched or ended with Escape. A caller tells the user so: the field shows
// its old value again, which alone would look as if nothing had been typed.
const char* Short_Edit_Float_Refused_Text(void);

// Edits the text in buffer, showing visible characters at a time (a longer
// text scrolls sideways). The text holds at most the maximum length: the one
// set by Set_Short_Edit_Text_Scrollmode just before, else the visible length.
// Typing at the maximum is refused; the buffer is read and written only within
// maximum + 1 bytes (with its terminating zero), and only when the text was
// changed. The last value is kept for the host and not used.
int Short_Edit_Text(int x, int y, char* buffer, int visible, int flag);
// The maximum length of the next Short_Edit_Text call only.
void Set_Short_Edit_Text_Scrollmode(int maximum);
// 1 when the last Short_Edit_Text took a changed text that fills its maximum,
// or refused a character typed there: the caller can say that the field
// holds no more (the edit itself refuses silently). 0 after Escape and after
// clearing.
int Short_Edit_Text_Limit_Reached(void);
void Short_Edit_Clear_Limit_Reached(void);

// While a short edit runs: where its text cursor stands on the screen, the
// line at x from y1 to y2 (after the text where the whole text is selected);
// returns 1. 0 when no edit box is open.
int Short_Edit_Cursor(int* x, int* y1, int* y2);

// The key that ended the last short edit (see above); clearing sets it to 0.
int Short_Edit_Last_Key(void);
void Short_Edit_Clear_Last_Key(void);

// The text of value in the format as the editors and the sheets' float fields
// show it, with the decimal comma of the German screens ("%5.2f" of 1.3 is
// " 1,30"; the text around the number stays as the format has it), cut to fit
// n bytes with its terminating zero; the format checked as above. A value
// that the format's text would not give back is shown as stored, with every
// digit it holds and its sign (Kov_Format_Stored: "%4.2f" of 1.30000000000001
// is "1,30000000000001", never "1,30"). Returns the length written. Files
// never take this text: they keep the decimal point.
int Kov_Format_Float(const char* format, double value, char* out, int n);
// Reads a number as the editors do; 1 with *value set, 0 for no finite number.
int Kov_Parse_Float(const char* text, double* value);

#ifdef __cplusplus
}
#endif
