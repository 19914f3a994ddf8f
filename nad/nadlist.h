#pragma once
// The national annexes known to the program and the one active annex.
//
// The list holds two built-in annexes ("EC-Standardparameter", the EC
// recommended values, and "Deutschland", the German annex) followed by the
// user's own annexes, the numbered files "%DRAM%\NADS\<n>.NAD". Exactly one
// annex is active: a static record whose blocks never move, so pointers to its
// blocks (ActiveNadEc5, ActiveNadEc3, ActiveNadEc9) stay valid across
// activations. Every getter activates "Deutschland" on its first use.
//
// Everything here belongs to the program's one GUI thread.
#include "nad/nadec0.h"
#include "nad/nadec1.h"
#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"
#include "nad/nadec69.h"

enum {
    NAD_NAME_SIZE = 28,     // record name: at most 27 bytes and the terminator
    NAD_LIST_MAX = 300,     // list entries: 2 built-in and up to 298 user annexes
    NAD_LIST_SLOTS = 304,   // room of the flag and number arrays
    NAD_FLAG_STANDARD = 19, // row of the EC recommended values in the flag strip
    NAD_FLAG_GERMANY = 18
};

// One whole annex in memory.
struct NadRecord {
    int flag_index;           // flag row; -1 in the active record before its first reset
    int user_defined;         // 1 when loaded from the user's directory (not stored)
    int na_de;                // German-annex rules flag, stamped into the blocks on loading
    char name[NAD_NAME_SIZE]; // code page 850; "EC-Standard" after a reset
    NadEc0Record ec0;
    NadEc1Tables ec1;
    NadEc2Record ec2;
    NadEc3Record ec3;
    NadEc5Record ec5;
    NadEc6Record ec6;
    NadEc9Record ec9;
};

// The annex list. Names are heap copies (code page 850) from the counted
// allocator of "base/kovmem.h"; whoever replaces one releases it with
// Mem_Free_Null.
struct NadListData {
    int count; // 0 before the first build, else at least 2
    char* names[NAD_LIST_MAX];
    int flag_index[NAD_LIST_SLOTS];
    int user_number[NAD_LIST_SLOTS]; // n of the file n.NAD; 0 for the built-in entries
};
extern NadListData NadList;

// Name of the active annex: a heap copy as the list names, null before first
// use. Other code may replace it (release the old one with Mem_Free_Null).
extern char* NadActiveName;
// Flag row of the list entry found by the last activation; -1 before.
extern int NadActiveFlagIndex;

// The one rule by which a name names an annex: the whole name, byte for byte
// (code page 850), but for blanks at its ends, which belong to no name (the
// annex choice shows none, and the annex editor takes none into a typed
// name): "Deutschland " names "Deutschland". Another case makes another name
// ("deutschland"), a name is never matched by a part of it, and a name of
// nothing but blanks names only itself. The list, the activation, the reader
// of a position's annex-name file, the annex choices of the window and of the
// screen and the annex editor all ask here.
bool Nad_Same_Name(const char* a, const char* b);
// The entry of the list that name names by that rule; -1 when none does.
// Where two entries differ only by blanks at their ends (files edited by
// hand), the one spelt exactly as asked.
int Nad_List_Index(const char* name);
// Whether a record holds the name whole (NadRecord::name: at most
// NAD_NAME_SIZE - 1 bytes).
bool Nad_Name_Fits_Record(const char* name);
// Whether an annex written from a record (Nad_Write_File) is named name
// again: the record holds it whole, and it has no line break, for which the
// file's head line takes a blank. A user annex whose file names it otherwise
// (a longer name, one across two lines) is listed, chosen and stored in
// positions by that name; written from a record it would be renamed, and no
// position would find it.
bool Nad_Record_Keeps_Name(const char* name);

// Rebuilds the list: migrates the old single annex file once, keeps the two
// built-in entries, reads the user's annex files 1.NAD, 2.NAD, ... in the
// order of their numbers, past any number that is missing (at most
// NAD_LIST_MAX entries in all), from the folder's index (nad/nadindex.h),
// read under the folder's lock; a folder another program holds through the
// whole wait leaves the list as it was (Nad_List_Busy). Sets the active name to "Deutschland" when
// none is set.
void Nad_Build_List();
// The same from an index the caller read under the folder's lock a moment
// ago (Nad_Read_Index, bounded or whole): the folder is not read again, so
// that following one change costs one read. Of a whole index the list takes
// the annexes it has room for and counts the rest as Nad_List_Beyond; a busy
// index leaves the list as it was.
struct NadIndex;
void Nad_Build_List(const NadIndex& index);

// Activates NadActiveName: a name that is not listed becomes "Deutschland",
// a listed one (Nad_List_Index) takes the list's spelling.
// Resets every block to its recommended values, then loads the annex file: a
// user annex from the file that the folder's index (nad/nadindex.h) names for
// it now, whatever number the list held (another program may have
// renumbered the annexes since the list was read; the list then learns the
// number). A user annex that no file holds any more, or whose folder another
// program holds through the index's wait, is not read.
// 1 when the file was read, 0 when the record keeps the recommended values
// (a warning then tells the user which file could not be read).
int Nad_Activate();
// The annex file ("Deutschland.NAD", "3.NAD") that the last activation could
// not read or use, so that the blocks hold the EC recommended values instead
// of the active annex's; "" when the file was read. Its warning is given once
// for consecutive activations of the same file.
const char* Nad_Unused_File();
// Why that file could not be read or used: the message of Nad_Load_Fault
// naming the file and what stands there, or the value and its range, or that
// another program held the user's folder (NadIndex::busy_text), or that
// another program replaced the file at every look (UTF-8); "" when the file
// is missing or was read.
const char* Nad_Unused_Reason();
// That the user annex of the last activation was not used because it stands
// in no file of the user's folder any more: removed since the list was read
// (Nad_Unused_File names the file where it stood).
bool Nad_Unused_Gone();
// That Nad_Unused_Reason says why its file or the folder could not be read
// (the disk's error, or another program held the folder): nothing is known
// of its values, and it is not called "nicht verwendbar".
bool Nad_Unused_Unread();
// The user's annex files that the last Nad_Build_List could not read (a
// folder, a FIFO or a device in their place, a file larger than an annex file
// can be, no right to read it): "Die Datei <path> kann nicht gelesen werden:
// <reason>.", one a line (UTF-8); "" when every one was read. An annex whose
// file is among them is not listed, and what says that an annex cannot be
// found names them.
const char* Nad_Unread_User_Files();
// Where the last Nad_Build_List did not list the annex name names (code
// page 850) while a file of the folder that could not be read may hold it:
// the words of NadIndex::may_hold naming that file and the disk's error
// (UTF-8); "" otherwise. Whoever takes another annex for one not listed
// asks here first.
const char* Nad_List_May_Hold(const char* name);
// That the last Nad_Build_List found the user's folder held by another
// program (NAD-Pflege renumbering the annexes) through its whole wait: the
// German words naming the folder (UTF-8), and the list stayed as it was;
// "" when the folder was read.
const char* Nad_List_Busy();
// The numbered files of the user's folder beyond the list's room
// (NAD_LIST_MAX - 2 user annexes) at the last Nad_Build_List: not read and
// not listed, but found by name through the folder's index when a position
// names one of them (Nad_Activate). 0 when the list holds them all.
int Nad_List_Beyond();
// The German sentence (UTF-8) that names the folder and how many stand there
// beyond the list's room, for the list's choices to show; "" when none does.
const char* Nad_List_Beyond_Text();
// Why the annex named name (code page 850) was not activated although it is
// listed: its file holds a value the standards cannot have, or (for an annex
// the list does not hold) another program held the user's folder through the
// whole wait, so that whether the folder holds it is unknown; "Deutschland"
// stood in. The reason names the file, the field and the range
// (UTF-8, as Nad_Load_Fault); "" when the last activation of that annex was
// not refused so. Kept until its file is activated or the annex state is
// reset, so that what says which annex stands in can say why.
const char* Nad_Refusal_Of(const char* name);
// Whether that refusal is one of a read: the annex's file, or the folder
// that holds it, could not be read (the disk's error, or another program
// held the folder), so that nothing is known of its values. Such an annex
// is never called "nicht verwendbar", the word of values out of range.
bool Nad_Refusal_Is_Unread(const char* name);

const char* Nad_Get_Active_Name();
// The active name, for user annexes followed by " (benutzerdefiniert)"
// (static buffer, overwritten by the next call).
const char* Nad_Get_Display_Name();
int Nad_Get_Flag_Index();

// The active annex as a whole and its blocks; never null.
NadRecord* Nad_Active_Record();
NadEc0Record* Nad_Get_Ec0();
NadEc1Tables* Nad_Get_Ec1();
NadEc2Record* Nad_Get_Ec2();
NadEc3Record* Nad_Get_Ec3();
NadEc5Record* Nad_Get_Ec5();
NadEc6Record* Nad_Get_Ec6();
NadEc9Record* Nad_Get_Ec9();
int Nad_Get_Na_De();

// Loads the supplied wind and snow value set "DIN 1055-(4+5)" into the active
// record (no activation). 1 when such a set was found, else 0.
int Nad_Load_Din1055_Ec1();

// Writes the whole active record as an annex file named stem + "_EC2.NAD"
// (complete or not at all). 1 when written, 0 on any failure.
int Nad_Write_Active_File(const char* stem);

// Fills r with the EC2 block of the supplied annex "Deutschland" (recommended
// values first). Returns r; nothing for a null r.
NadEc2Record* Nad_Default_Ec2_De(NadEc2Record* r);

// Back to the state at program start: list, active name, active record, the
// private German record, the three published pointers and the outcome of the
// last ACTIV_NADNAME block read (tests).
void Nad_Reset_Annex_State();
