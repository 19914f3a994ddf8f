#pragma once
// The store of a user annex's file by its number, as every writer of the
// user's annex folder stores: under the folder's lock, on the name the
// folder's one index holds.
#include "nad/nadfile.h"

// Writes r to the user's annex file number (%DRAM%\NADS\<number>.NAD, in
// whatever case the folder's index finds it, else under that name), or
// removes that file when r is null: under the lock of the folder (waiting for
// another writer as KovFolderLock waits), on the exact name the index read
// under that lock gives, through the file service, so that a file is replaced
// only by a complete one and removed only while it is the file looked at.
// 1 when done (a file that is not there is as good as removed), 0 when DRAM
// is unset, the number is not positive, r holds a value outside its range,
// another writer held the folder through the whole wait, or the file could
// not be written or removed (a folder or another entry that is no file under
// its name is left as it is).
int Nad_Store_User_Nad(int number, const NadRecord* r);
