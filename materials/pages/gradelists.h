#pragma once
// The grade choices of the material library in a sheet's string list: the
// engine builds the entries (ChoiceEntry), the pages put them into the list.

#include "base/choiceentry.h"

// Appends the n entries to the sheet's string list, in order, with their colours.
void Material_Fill_List(unsigned list, const ChoiceEntry* entries, int n);

// Appends the names of ids[0..count-1] (Mat_Id_Choices) to the sheet's string
// list; returns the last position whose id equals key, 0 when none does
// (nothing appended for a null ids or count <= 0).
int Mat_Id_Fill_List(unsigned list, const int* ids, int count, int key);
// The alloy texts of ids[0..n-1] (Alu_Guete_Choices); returns the last position
// whose id equals selected, 0 when none does (or ids is null, n <= 0).
int Alu_Guete_Fill_List(unsigned list, const int* ids, int n, int selected);
// The names of codes[0..n-1] (Steel_Guete_Choices); returns the last position
// whose code equals selected, 0 when none does (or codes is null, n <= 0).
int Steel_Guete_Fill_List(unsigned list, const int* codes, int n, int selected);
