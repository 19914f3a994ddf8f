#pragma once
// The annex editor "NAD-Pflege": the user's own national annexes seen and
// changed on one property sheet, and the instructions by which a host's
// scripts add or remove a user annex without the sheet.
//
// The user's annexes are the numbered files %DRAM%\NADS\1.NAD, 2.NAD, ...
// (the annex list reads past a missing number). Two runs at once (a host
// script while the sheet is open) change them one after the other, and a new
// annex never takes the file of another one. Names are
// code page 850 and are the keys by which position files name their annex, so
// an annex keeps its name: a new annex gets a name no listed annex has.
//
// The editor works on a record of its own, loaded from the chosen annex's
// file; the active annex of the program that runs it is never touched, and
// the annex list's active name is the one it found when it returns.
//
// GUI thread only.
#include <cstdio>
#include <functional>
#include <string>

#include "nad/nadindex.h"
#include "nad/nadlist.h"

// Results, the tool's exit codes.
enum {
    NAD_PFLEGE_CHANGED = 0,   // an annex was stored, added or removed
    NAD_PFLEGE_UNCHANGED = 1, // nothing was written
    NAD_PFLEGE_FAILED = 2     // a usage error, or a change could not be made
};

// Why a text cannot name a new annex.
enum {
    NAD_PFLEGE_NAME_OK = 0,
    NAD_PFLEGE_NAME_EMPTY,    // nothing but blanks
    NAD_PFLEGE_NAME_TOO_LONG, // more than 27 bytes
    NAD_PFLEGE_NAME_TAKEN,    // a listed annex has it (or it stands for one)
    NAD_PFLEGE_NAME_BAD_BYTE  // a name delimiter of the files, or a character
                              // that a typed name may not hold
};

// The name as it would be stored: blanks at both ends taken off, into out
// (NAD_NAME_SIZE bytes). Returns one of the codes above; out holds the
// trimmed text whatever the result (cut to fit).
int Nad_Pflege_Check_Name(const char* name, char* out);

// Why a name is refused, German (UTF-8, lower case, no full stop; the limit
// named); empty for NAD_PFLEGE_NAME_OK.
std::string Nad_Pflege_Name_Reason(int why);
// The window's message (UTF-8) about the first character of a name (code
// page 850) that the one rule of typed names refuses (platform/kovtextrule.h),
// and which Nad_Pflege_Check_Name refuses with NAD_PFLEGE_NAME_BAD_BYTE;
// empty when it refuses none. cp850: the character named as a screen of
// code page 850 can show it.
std::string Nad_Pflege_Name_Refusal(const char* name, bool cp850 = false);

// Why an annex listed under name cannot be stored from its record: its file
// names it so that written from a record it would be another annex, which no
// position names (Nad_Record_Keeps_Name: longer than a record holds, or
// across lines).
// German (UTF-8, no full stop); empty for a name the record holds. The sheet
// shows such an annex without storing it, and Nad_Pflege_Store refuses it.
std::string Nad_Pflege_Unstorable_Name(const char* name);

// The number of user annexes: the files n.NAD, whatever numbers are missing.
int Nad_Pflege_User_Count();

// Loads the supplied annex of list entry i (0 "Standard", 1 "Deutschland")
// into r, every block at its recommended values first. 1 when its file was
// read, else 0 (r then holds the recommended values and the entry's name; 0
// for any other entry: a user annex is read by its name under the folder's
// hold, Nad_Pflege_Add_Copy or Nad_Read_Named).
int Nad_Pflege_Load_Supplied(int i, NadRecord* r);

// Stores r as a new user annex under the name (checked as above, against the
// annexes there are when it is stored), with the first number that no annex
// has, so that a reader that stops at the first missing number finds it too;
// a number that another run takes meanwhile is passed by, never replaced.
// The number it got, or 0 when it was refused (a name taken, the list full,
// another run holding the annexes for more than 30 seconds, something else
// than a file under that number, such as a FIFO or a folder) or could not be
// written.
int Nad_Pflege_Add(const NadRecord* r, const char* name);

// Nad_Pflege_Add of a copy of the user annex named source (code page 850),
// read by its name through the folder's index under the same hold of the
// lock as the addition: another run that renumbers meanwhile never makes it
// a copy of another annex. 0 with source_gone when no annex has the name any
// more, with source_unread when its file cannot be read (the failure's text
// says why), or as Nad_Pflege_Add. adjust, where given, changes the copy's
// values before it is stored (a script's gamma_M).
int Nad_Pflege_Add_Copy(const char* source, const char* name,
                        const std::function<void(NadRecord*)>& adjust = std::function<void(NadRecord*)>());

// Stores r as user annex number (its file replaced only by a complete one).
// 1 when written, 0 for a record the annex checks refuse, a file of that
// number that holds an annex of another name now (another run renumbered the
// annexes; it is not replaced) or a failed write.
int Nad_Pflege_Store(int number, const NadRecord* r);
// The same for a caller that read the annex from a file and must not write
// over a change that another program (another run, a script, an editor) saved
// since: *id is the identity (nad/nadindex.h) of the file the caller read.
// Under the folder's lock the file of that number must still be that file; a
// renumbering moves a file with its identity and is no change. -1 when it is
// not: nothing is written, Nad_Pflege_Last_Failure names the annex and its
// file (with changed_since_read set), and *id holds the identity of the file that
// stands there now, against which a store the user then chooses is made (it
// refuses again, with -1, when the file changed once more). After 1, *id
// holds the identity of the file written; otherwise as above. A null id
// stores as the function above.
int Nad_Pflege_Store(int number, const NadRecord* r, NadFileId* id);

// The last write or removal of Nad_Pflege_Store, Nad_Pflege_Add or
// Nad_Pflege_Remove that failed: the file or folder (UTF-8, from the root),
// the German reason (UTF-8, no full stop) and the whole sentence naming both
// and what the annexes are now; all empty after a call that did not fail on a
// file.
struct NadPflegeFailure {
    std::string file, reason, text;
    bool folder = false; // file names the user's folder of annexes
    // The change was made in part (an annex removed, the later ones not all
    // renumbered): text says what stands now, not that nothing changed.
    bool changed = false;
    // Nad_Pflege_Store with an identity: the file is not the one the caller
    // read (another program saved the annex since); nothing was written.
    bool changed_since_read = false;
    // Nad_Pflege_Add_Copy: no annex has the source's name any more, or its
    // file cannot be read (text says why); nothing was written.
    bool source_gone = false, source_unread = false;
};
const NadPflegeFailure& Nad_Pflege_Last_Failure();
// What the last change must still tell, made or failed (UTF-8 sentences;
// "" for nothing): a file the file service made and could not remove, or a
// file a removal left under a name of its own beside its name (each named,
// with Nad_Pflege_Left_Behind() true); such a file an earlier run left, or a
// folder an earlier version's renumbering left beside the user's folder
// (named on every run, never removed); a change that may not be on the disk,
// a removal whose later annexes could not all move down, a folder that takes
// no lock.
const std::string& Nad_Pflege_Notice();
bool Nad_Pflege_Left_Behind();
// How long a change waits for another run's change of the user's annexes,
// in milliseconds (tests); a negative value restores the 30 seconds. The
// program shows the wait with the folder lock's waiter (its main installs
// it); a wait the user stops there is a change that failed and says so, with
// nothing changed, as one that waited its whole bound.
void Nad_Pflege_Set_Lock_Wait(int ms);

// Removes user annex number; the later annexes move down into the numbers
// from it on (closing any gap after it), in the user's folder itself, on
// every file system, under the folder's lock (which the annex list takes
// shared): the annex's file (as the list finds it, in whatever case) is
// removed in one step and each later file then moves down by a rename that
// replaces nothing. Nothing else in the folder is touched, and the folder
// keeps its owner, permissions and mount. A failed removal leaves every file
// as it was; a later file that cannot move keeps its number with the ones
// after it (the annexes are the new ones; Nad_Pflege_Notice says so). What
// stands under a later annex's number instead of a file (a FIFO, a folder or
// a device), or a file under an annex's number that is no annex file (it
// does not begin with "NAD/Version" and a number), is named and nothing is
// changed; the last annex alone is simply removed. An annex that moves down
// keeps its own file. With name given, the annex
// is removed only when the file still holds the annex of that name (code page
// 850). 1 when done, 0 otherwise (the failure says that nothing changed).
//
// progress, where given, is told how a removal that moves annexes goes, for
// a wait box: with 0 and the number of annexes that move once the folder is
// read under the lock (before a file is checked or changed), then after each
// move with the number moved so far. A removal that moves none tells
// nothing; a renumbering that stops tells no more. It must not change the
// user's annexes.
using NadPflegeMoves = std::function<void(int moved, int moves)>;
int Nad_Pflege_Remove(int number, const char* name = nullptr, const NadPflegeMoves& progress = NadPflegeMoves());

// The usage of the program, German (UTF-8, for a terminal).
extern const char* const NadPflegeUsage;
// Checks the command line: --help (or -h) prints the usage to out and gives
// NAD_PFLEGE_CHANGED (0); anything but one argument, or DRAM unset, prints the
// usage or the reason to err and gives NAD_PFLEGE_FAILED; -1 when the run goes on.
int Nad_Pflege_Arguments(int argc, char** argv, FILE* out, FILE* err);
// What the program says when its window has no display to open on.
void Nad_Pflege_Needs_Display(FILE* err);

// The partial factor of solid timber and glulam that a host script gives,
// with a decimal point or one decimal comma ("1,25"): 1 with *out set for a
// number inside the range of a material's partial factor (nad/nadrange.h), 0
// for a null or empty text, -1 for anything else (no number, a non-finite or
// an out-of-range value) with the German reason in *why (either pointer may
// be null).
int Nad_Pflege_Gamma_M(const char* text, double* out, std::string* why);

// The instructions of a host script: remove is the number of the user annex
// to remove, add the name of a new annex (a copy of the annex named active,
// "Deutschland" when that is not listed) and gamma_m its partial factor of
// solid timber and glulam (checked as above before anything is changed: a
// refused value fails the whole run and nothing is written). A name that
// Nad_Pflege_Check_Name refuses, a longer one included, fails the run: it is
// never cut to fit. Any text may be
// null or empty. A removal runs before an addition. Problems go to standard
// error in German.
int Nad_Pflege_Instructions(const char* active, const char* remove, const char* add, const char* gamma_m);

// The name of a new annex as a script sets it in the environment (in the
// character set of the locale, as a typed name is) in code page 850, into
// *cp850_name. A name with a character that code page 850 lacks is refused
// on standard error with the window's message, naming the character: false.
bool Nad_Pflege_Name_Of_Environment(const char* text, std::string* cp850_name);

// Runs the editor sheet with the annex named active chosen ("Deutschland"
// when that name is not listed). Returns one of the results above. With no input left (a batch run, an empty test
// queue) the sheet closes as on its break key; questions then answer no.
int Nad_Pflege_Sheet(const char* active);

// The ids with which the sheet's elements end its wait (a script finds them
// with Kov_Ui_Sheet_Rect): the list, the buttons, and the registers of the
// pages "EC 0", "EC 2", "EC 3", "EC 5", "EC 6", "EC 9" from
// NAD_PFLEGE_PAGE_EC0 on. The name sheet of "Neu" confirms with 200 and
// cancels with 100.
enum {
    NAD_PFLEGE_LIST = 3001,
    NAD_PFLEGE_NEW = 3101,
    NAD_PFLEGE_REMOVE = 3102,
    NAD_PFLEGE_SAVE = 3103,
    NAD_PFLEGE_OPTIONS = 3104,
    NAD_PFLEGE_HELP = 3105,
    NAD_PFLEGE_CLOSE = 3106,
    NAD_PFLEGE_PAGE_EC0 = 1000,
    NAD_PFLEGE_PAGE_EC5 = 1003
};

// While the sheet runs: the record its pages edit (tests); null otherwise.
NadRecord* Nad_Pflege_Edited_Record();
// Forgets where the user moved the sheet (tests).
void Nad_Pflege_Reset();
