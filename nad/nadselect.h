#pragma once
// Choosing the active annex by name, and the ACTIV_NADNAME block with which
// other programs' data files remember the annex they were made with.
#include <cstdio>
#include <string>

// Makes name active. null and "lokale Definitionen" activate "Deutschland" and
// return the activation's result (1 annex file read, 0 recommended values). A
// listed name is activated and gives 0. A name that is not listed activates
// "Deutschland" and shows the warning "Warnung" naming both annexes; its
// button opens the selection sheet, whose result is given, else 0.
int Nad_Select_By_Name(const char* name);
// "lokale Definitionen": older files' name for the German annex. No annex of
// the user's may take it.
extern const char NAD_LOCAL_NAME[];
// What the warning about a name that cannot be read shows in the name's
// place where the file gives no line to quote (nothing in it, zero bytes, or
// not read at all): an empty line there would read as an annex named "".
extern const char NAD_NAME_NONE_SHOWN[];

// How Nad_Read_Activ_Nadname took a file's block.
enum NadNameRead {
    NAD_NAME_TAKEN = 0,  // the named annex is active; or the file has no block: "Deutschland"
    NAD_NAME_NOT_LISTED, // a name that is not in the list: "Deutschland" (or what the user chose
                         // in the warning's selection) stands in, with the warning
    NAD_NAME_UNREADABLE  // the keyword without a name in guillemets after it (a name between
                         // the guillemets of another code page, an empty one, one that the
                         // file's end cuts before its closing guillemet, none): the same
};

// Activates the annex named in f's ACTIV_NADNAME block; without the block
// "Deutschland". A block whose name cannot be read is warned of as a name
// that is not in the list, the line after the keyword standing for the name:
// the position names an annex, and "Deutschland" is not it. Returns how the
// block was taken (also kept, see Nad_Name_Read).
// required: f is a file that holds nothing but the block (a position's
// annex-name file). Without it (an empty file, zero bytes, another text) the
// file is damaged and is taken as a block whose name cannot be read, its
// first line that holds anything standing for the name; f NULL (a file that
// cannot be read as one) the same, with no line.
int Nad_Read_Activ_Nadname(FILE* f, bool required = false);

// How the last Nad_Read_Activ_Nadname took its block, until the next one,
// Nad_Name_Read_Settled or Nad_Reset_Annex_State. *requested (when given)
// is the name the block asked for, or for an unreadable one the line after
// the keyword as the file holds it (code page 850, at most 99 bytes; "" when
// there is none).
int Nad_Name_Read(const char** requested);
// The same name or line with every byte it holds, a NUL byte too (which
// ends the one above), for a quote of it; "" as that one.
const std::string& Nad_Name_Requested_Bytes();
// The user has chosen an annex since the warning: the block's outcome no
// longer stands for the active annex (Nad_Name_Read gives NAD_NAME_TAKEN).
void Nad_Name_Read_Settled();

// The warning for a name that is not listed. Its lines in the order shown,
// the names between them: the head, the requested name, the three middle
// lines, the active name, the three tail lines (UTF-8; shown in code page 850).
extern const char* const NadWarningHead;
extern const char* const NadWarningMiddle[3];
extern const char* const NadWarningTail[3];
// The first middle line for requested: NadWarningMiddle[0] ("kann nicht
// gefunden werden."), or for an annex that is listed but whose file was
// refused for its values (Nad_Refusal_Of, told with its reason) "ist nicht
// verwendbar.", for one whose file or folder could not be read
// (Nad_Refusal_Is_Unread) "kann nicht gelesen werden.". Nad_Select_By_Name
// shows no warning for the latter: its activation told the disk's error and
// the annex that stands in.
const char* Nad_Warning_First_Middle(const char* requested);

// The warning as a message window titled "Warnung" (standard error in a batch
// run); 0.
int Nad_Warning_Message(const char* requested, const char* active);

// What shows the warning: the message window, until a program that has a
// screen installs its sheet (Nad_Install_Pages of the annex pages does). The
// shower returns the result of a selection it led to, else 0. null restores
// the message window.
typedef int (*NadWarningShower)(const char* requested, const char* active);
void Nad_Set_Warning_Shower(NadWarningShower shower);

// Appends "\n\nACTIV_NADNAME\n" and the active name in guillemets with a line
// feed ("Deutschland" is activated first when no annex is active).
void Nad_Write_Activ_Nadname(FILE* f);
