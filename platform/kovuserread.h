#pragma once
// Reading the user's files and folders so that a failed call cannot lose its
// error: the result of each read carries what was read and the system's error
// together. A reader that gets it cannot take a read the disk broke off for
// the end of the file, a listing that failed for an empty folder, nor a
// positioned read that failed for other bytes: the error is in the result,
// and the user's words for it come from the one function of them
// (Kov_Unreadable_Text, kovfilefailure.h; Kov_Unlistable_Text for a folder).
//
// The test hook (kovfault.h) fails these calls as the kinds "read" (each
// piece of a file read through Kov_Fopen), "list" (opening a folder to list
// it, and each read of its entries) and "pread" (each positioned read).
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A whole file as read: its bytes where error is 0; else error is the
// system's error of the open or of a read (EFBIG: larger than the bound, no
// byte read), and bytes is empty.
struct KovFileRead {
    std::string bytes;
    int error = 0;
    bool ok() const { return error == 0; }
    // Nothing of that name stands there (ENOENT, ENOTDIR).
    bool missing() const;
};

// Reads the whole regular file `name` (through Kov_Fopen_Within: never a
// FIFO, a folder or a device, and no file larger than limit).
KovFileRead Kov_Read_User_File(const char* name, size_t limit);

// The same for a file already open for reading: the rest of f, at most limit
// bytes (a file that holds more is EFBIG). The stream stays open.
KovFileRead Kov_Read_Stream(FILE* f, size_t limit);

// The entries of a folder as listed: their names (without "." and "..")
// where error is 0; else error is the system's error of the opendir or of a
// readdir, and names is empty: a listing broken off is no listing.
struct KovFolderList {
    std::vector<std::string> names;
    int error = 0;
    bool ok() const { return error == 0; }
};

KovFolderList Kov_List_Folder(const std::string& folder);

// "Der Ordner <folder> kann nicht gelesen werden: <words of err>." (UTF-8),
// the folder as given: a listing that failed.
std::string Kov_Unlistable_Text(const std::string& folder, int err);

// Reads up to count bytes of the open file fd from offset `at` on into *got
// (resized to what was read: fewer only at the file's end), every piece a
// positioned read: 0, or the system's error of the read that failed (and
// *got holds what came before it).
int Kov_Pread_Upto(int fd, size_t count, off_t at, std::string* got);
