#pragma once
// Annex files ("NAD/Version 1"): the head line with flag row, name and
// German-annex flag, then the sections "#EC0", "#EC2", "#EC3", "#EC5", "#EC6"
// and "#EC9" with the block bodies. Supplied annexes lie in %DATA%\NAD and are
// found by name, the user's annexes in %DRAM%\NADS, numbered 1, 2, 3, ...
// (a gap in the numbers hides no later annex). Texts are code page 850.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "nad/nadindex.h"
#include "nad/nadlist.h"

// The most bytes an annex file holds: its fixed layout of sections takes
// some 4 300 bytes (the supplied Deutschland.NAD 4 251); a larger file is no
// annex file and is refused unread (also in the annex list).
// The same bound holds for the wind and snow table files and a program's
// rule description; a file that holds one set per annex of the list (the
// user's wind and snow sets, the old single definition file) holds at most
// NAD_SETS_FILE_MAX bytes.
enum { NAD_FILE_MAX = 64 * 1024 };
const long NAD_SETS_FILE_MAX = long(NAD_LIST_MAX) * NAD_FILE_MAX;

// Writes r as an annex file; nothing for a null f or r.
// Every block a file holds (EC0, EC2, EC3, EC5, EC6, EC9) at its recommended
// values. A reader starts each annex from them, so nothing of the previous
// annex leaks into the next one.
void Nad_Default_Blocks(NadRecord* r);
void Nad_Write_File(FILE* f, const NadRecord* r);
// The bytes Nad_Write_File writes of r; "" where no memory was to be had.
std::string Nad_Written_Form(const NadRecord* r);

// Reads an annex file from the current position. 0 (and r untouched) when it
// does not begin with "NAD/Version" and a number; else the head and every
// section found (a missing section leaves its block as it was) and 1.
int Nad_Read_File(FILE* f, NadRecord* r);
// The same; *damage receives why the file cannot serve the timber checks
// although it could be read (German, UTF-8): its EC5 section missing, ending
// before its last value or holding a text where a number belongs, the fields
// not read then being the recommended values; or a text in any section that
// stands where a number belongs and that the C library would have taken as
// one, quoted as it stands ("Zeile 40: „0x1.8p0“ im Abschnitt #EC5 ist keine
// Zahl"). Empty when the section was read whole (and when the function
// returns 0).
int Nad_Read_File(FILE* f, NadRecord* r, std::string* damage);

// Loads the supplied annex name (%DATA%\NAD\<name>.NAD) into r, with its
// wind and snow value set, and stamps na_de into the blocks. 1 when loaded,
// 0 (r untouched) when the file is missing, unreadable or its directory
// variable is unset. A file holding a value outside its range
// (nad/nadrange.h), or whose EC5 section is missing or not read whole (see
// above), is refused as well (r then holds what was read): Nad_Load_Fault
// names the file and the fault. So it does for a file that is there but
// cannot be read: what stands in its place (a folder, a FIFO, a device), a
// size above NAD_FILE_MAX, no right to read it, a first line that is no
// annex file's head. A user annex is read only under the folder's hold
// (Nad_Load_Entry), never by a number.
int Nad_Load_Supplied(const char* name, NadRecord* r);
// Loads the user annex of an index entry (nad/nadindex.h) from its file by
// its exact name, as Nad_Load_Supplied: 1 loaded, 0 not (Nad_Load_Fault says
// why); -1 when the file that stands there now is not the one the index
// read, or none stands there any more (another program that takes no lock
// replaced, moved or renumbered it since): r then holds what it read, which
// is not the entry's annex. Only under the hold that read the index, with
// an entry of that index (0 for any other, nothing read).
int Nad_Load_Entry(const NadHold& hold, const NadIndexEntry& e, NadRecord* r);
// A user annex read by its name through the folder's index: what the
// program reads of an annex that a position or a window names.
struct NadNamedRead {
    NadIndex index;      // the index of the last look (the busy words, the folder)
    bool found = false;  // the index held an annex of the name
    NadIndexEntry entry; // that annex's entry, when found
    int loaded = 0;      // as Nad_Load_Entry: 1 loaded, 0 refused (Nad_Load_Fault), -1 replaced at every look
};
// Finds the annex that name names (NadIndex::of_name) in the folder's index
// and loads it into r from its entry's file by the entry's exact name
// (Nad_Load_Entry), under the same hold of the folder's lock that read the
// index (Nad_Read_Index_Holding): the one way to read a user annex by its
// name, with its identity (entry.id; Nad_Loaded_Id of the file opened). A file
// replaced or gone between the index and its read (a program that takes no
// lock) is looked up again, up to three times, each time from what r held on
// the call. Nothing is loaded when the folder is busy (index.busy()) or
// holds no annex of the name: then found is false and only then is the annex
// not in the folder. loaded 1: r holds the annex of entry; 0: its file was
// refused (Nad_Load_Fault says why); -1: another file stood there at every
// look (r as on the call is not restored).
NadNamedRead Nad_Read_Named(const char* name, NadRecord* r);
// For tests: called with the entry found, between the look at the index and
// the read of the entry's file, under the same hold; null: none.
void Nad_Set_Named_Read_Hook(std::function<void(const NadIndexEntry&)> hook);
// The file the last Nad_Load_Supplied or Nad_Load_Entry opened, through Kov_Path (in
// the case it stands there), and its identity when opened; "" when it opened
// none.
const std::string& Nad_Loaded_Path();
const NadFileId& Nad_Loaded_Id();
// Why the last Nad_Load_Supplied or Nad_Load_Entry refused a file, German, UTF-8; empty when it did not
// (a missing file leaves it empty).
const char* Nad_Load_Fault();
// The system's error of the open or the read that made the last
// Nad_Load_Supplied or Nad_Load_Entry refuse its file (Nad_Load_Fault then
// names the file and that error: the file could not be read, which says
// nothing of what it holds); 0 where the file was read, or refused for
// what it holds.
int Nad_Load_Read_Error();

// Whether the file at path (through Kov_Path) is an annex file as the reader
// above takes one: it begins with "NAD/Version" and a number. 1 when it is, 0
// when it was read and is not (a text saved under an annex's name), -1 when
// it cannot be read (missing, no regular file, above NAD_FILE_MAX, refused,
// or a read the disk broke off), errno then the system's error (ENOENT for
// a missing one): a file that could not be read is never called no annex.
int Nad_Is_Annex_File(const char* path);

// The numbers of the user's annex files: the regular files "<n>.NAD" (any
// case; n from 1, in decimal without leading zeros) in %DRAM%\NADS, in
// ascending order, whatever numbers are missing between them, as the
// folder's index (nad/nadindex.h) holds them. Empty without DRAM or the
// folder, and when another program holds the folder through the index's wait.
std::vector<int> Nad_User_Numbers();

// Writes r as an annex file to path (through Kov_Path) by way of a temporary
// file beside it, so an existing file is replaced only by a complete one and
// keeps its rights.
// 1 when written, 0 on any failure (the old file then stays as it was).
int Nad_Write_File_Replacing(const char* path, const NadRecord* r);

// Creates %DRAM%\NADS when it is missing and then migrates the old single
// definition file NADs-EC2.DEF into the numbered files (once). The folder
// appears only with every annex of the old file written, so a move that could
// not be finished is tried again at the next call. Nothing is printed: a
// problem is kept for Safeguard_Last_Error.
void Safeguard_Proper_Version();
// The problem of the last Safeguard_Proper_Version call: 0 none, 1 no DRAM,
// 2 the folder cannot be made, 3 it is no folder after all, 4 an annex could
// not be written, 5 the old file cannot be read (larger than NAD_SETS_FILE_MAX,
// a folder or a FIFO in its place) or the end of the file cuts an annex's name
// before its closing guillemet: nothing of it is taken over and no folder is
// made, the old file stays as it is and the move is tried again at the next
// call.
int Safeguard_Last_Error();
// The German message (UTF-8, two lines) of the last call's failure, which
// names the folder (the old file) and the reason, the first time it is asked for; empty when the call
// succeeded (or found no DRAM to work in) and when the same failure was told
// already: a program that builds its annex list again tells the user once.
std::string Safeguard_Error_To_Tell();
// Forgets the last failure and what was told (for tests).
void Safeguard_Reset();
