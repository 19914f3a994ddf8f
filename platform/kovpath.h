#pragma once
// File names of the host's world use Windows separators ("%s\\NADS\\%d.NAD").
// Every name goes through Kov_Path before the file system sees it.
#include <cstddef>
#include <string>

// The name with every backslash turned into '/'. When no file of that exact name
// exists, each component is looked up without regard to case in its folder; the
// first match wins. From the first component that matches nothing on, the name
// stays as given (a file to be made in an existing folder of another case).
std::string Kov_Path(const char* name);

// The name as Kov_Path gives it for its folders, its last component exactly
// as given: where the file service writes, removes or carries an entry, a
// name matches only itself, so that "notes.txt" never takes the place of a
// "NOTES.TXT" beside it (two files on this system).
std::string Kov_Path_Exact(const char* name);

// The same into a caller's buffer of size n (always terminated); returns buf,
// or NULL when the result does not fit.
char* Kov_Path_Buf(const char* name, char* buf, size_t n);

// The path from the root: a relative one is taken from the working folder
// ("VERSATZ_01.oli" in /pos -> "/pos/VERSATZ_01.oli"), so that a message can
// say where a file is (the file service names the files of its messages so).
// Links are not resolved.
std::string Oli_Absolute_Path(const std::string& path);

// fopen through Kov_Path, of a regular file only: what stands in its place
// otherwise (a folder, a FIFO, a device, a socket, a link to one of them) is
// refused with NULL, errno EISDIR for a folder and ENXIO for the others, and
// is never waited on: a FIFO without a writer would block the open, a device
// like /dev/zero gives bytes without end. The file is looked at before it is
// opened (opening some devices already does something) and opened without
// blocking; the stream blocks as usual afterwards. The files of the user, the
// host and the program's data go through here, or through the bounded reads
// on top (Kov_Read_File_Within, Kov_Read_Named_File) and the file-replacement
// service: scripts/one-home.sh reads the build's objects and fails on any
// other open of a named file (C, POSIX, C++ streams, Qt) outside the
// functions its allow-list names, which open what the code names itself (a
// temporary file, /proc, the PDF just written, a folder held for a lock, Qt's
// resources and translations, the file of Qt's print dialog).
#include <cstdio>
FILE* Kov_Fopen(const char* name, const char* mode);

// The one bounded read: Kov_Fopen(name, "rb") of a file that holds at most
// `limit` bytes, the most that a file of the caller's kind can hold. A larger
// file is refused at once with NULL and errno EFBIG, before a byte of it is
// read, whatever its content claims; Kov_Read_Failure_Reason then names its
// size and the bound. Every reader of a file from outside the program opens
// it here (a file read whole through Kov_Read_File_Within or
// Kov_Read_Named_File as well), so that no file costs more time or memory
// than its kind allows.
FILE* Kov_Fopen_Within(const char* name, size_t limit);

// The bound of the file that Kov_Fopen_Within last refused in this thread as
// too large; 0 before any. Like errno, read right after the refusal.
size_t Kov_Refused_Bound();

// What stands under the name instead of a regular file, in German words: "ein
// Ordner", "eine benannte Pipe (FIFO)", "ein Gerät", "ein Socket", for a link
// "eine Verknüpfung auf ein Gerät (/dev/zero)" (UTF-8). Empty for a regular
// file and where nothing stands.
std::string Kov_Not_Regular_Kind(const char* name);

// Whether both names reach an existing file and it is the same one (also
// through a link, a path with "..", or another case of the name that Kov_Path
// would find): a program never writes its output over its input.
bool Kov_Same_File(const char* a, const char* b);

// Qt keeps its runtime files in the folder XDG_RUNTIME_DIR names and warns on
// standard error when the environment names none (a batch run, a container):
// then the folder "kov-runtime-<uid>" in TMPDIR (or /tmp) is made, private to
// the user, and named. Every program that makes a Qt GUI application calls it
// first. 1 when XDG_RUNTIME_DIR names a folder afterwards.
int Kov_Runtime_Dir();

// How often the platform's file services listed a whole folder since the
// process began (a name looked up without regard to case, a look for what
// the file service left beside a name): what a change of many files costs
// is counted by it (tests).
long Kov_Folder_Listings();
// Called by each such listing.
void Kov_Count_Folder_Listing();

// The folder of a path ("." for a bare name, "/" for one in the root).
std::string Kov_Folder_Of(const std::string& path);
