#pragma once
// Why a file could not be written or read, in German words for a message: the
// folder is missing, the folder or the file is write-protected, the disk is
// full, a folder or a FIFO stands in the file's place, ... A message about a
// failed save or a refused read names the file and this reason.
#include <cstdio>
#include <functional>
#include <string>

struct KovKept;

// The reason (UTF-8, without a full stop) why writing `name` failed with the
// file-replacement service's result `replace_rc` (kovreplace.h) and the
// system's error number `err` (errno right after the failure; 0 when not
// known). The folder and the file are looked at, so a reason is found also
// without err.
std::string Kov_Write_Failure_Reason(const char* name, int replace_rc, int err);

// The system's error number (errno) in German words (UTF-8, lower case, no
// full stop): "die Datei oder der Ordner existiert nicht" for ENOENT; a number
// without words of its own as "Fehler Nr. <n> des Systems". Never the system's
// own text, which is English.
std::string Kov_System_Error_Text(int err);

// "Die Datei <path> konnte nicht geschrieben werden: <reason>." with the
// path from the root (UTF-8), followed by Kov_Left_Behind_Text: a failed
// write whose temporary file could not be removed names it in its message.
std::string Kov_Write_Failure_Text(const char* name, int replace_rc, int err);

// The temporary files that the file service made beside the user's files
// and could not remove since it was last asked
// (Kov_Replace_Take_Left_Behind, whose list is emptied), each named from the
// root: "„<path>“ hat das Programm angelegt und konnte es nicht wieder
// entfernen; es kann gelöscht werden." (UTF-8, one sentence each, separated
// by a blank); "" when there is none. Every program tells it: a message of a
// failed write through Kov_Write_Failure_Text, any other writer where it
// reports its outcome.
// It names too, in the same way, what stands under a name of the service's
// own beside a name it changed, left by its removals or by a kill
// (Kov_Left_Over_Take, Kov_Kept_Text).
std::string Kov_Left_Behind_Text();

// One entry left under a name of the service's own, in one German sentence
// (UTF-8) naming it and the name it had: another program's file that could
// not go back, the entry whose removal failed (with the disk's error), or one
// found there from an earlier removal or replacement.
std::string Kov_Kept_Text(const KovKept& kept);

// The system's error of the writes into f since errno was last cleared, the
// stream flushed first; 0 while the stream has none. It must be taken where
// the stream reports it: the stream drops what it could not write, and once
// the temporary file is gone a full disk has room again.
int Kov_Stream_Write_Error(FILE* f);

// Kov_Replace_File, and on a failure the message of Kov_Write_Failure_Text
// with the reason of the write that failed; "" when the file was replaced.
std::string Kov_Replace_File_Failure(const char* name, const std::function<bool(FILE*)>& fill);

// Kov_Create_File, the same way; *rc (when given) its result, so that a
// caller can tell a name another writer took (KOV_REPLACE_EXISTS) from a
// failed write.
std::string Kov_Create_File_Failure(const char* name, const std::function<bool(FILE*)>& fill, int* rc);

// Why Kov_Fopen could not open `name` for reading, with errno `err` right after
// it (UTF-8, without a full stop): "keine gewöhnliche Datei, sondern ein
// Ordner" (Kov_Not_Regular_Kind) when something else stands in its place,
// else the words of err. Empty when nothing of that name exists (ENOENT).
std::string Kov_Read_Failure_Reason(const char* name, int err);

// Why `name` could not be read, never empty: Kov_Read_Failure_Reason, and
// where nothing of that name exists the words of ENOENT ("die Datei oder der
// Ordner existiert nicht"), for a message that names every file it could not
// read with its reason.
std::string Kov_Unreadable_Reason(const char* name, int err);

// "Die Datei <name> kann nicht gelesen werden: <Kov_Unreadable_Reason>."
// (UTF-8), the name as given: the one sentence of a file whose open or read
// failed with err (0 where something else stands in its place), for the
// annex index, the annex list, the window's check of its annex and
// NAD-Pflege alike.
std::string Kov_Unreadable_Text(const char* name, int err);

// The system's error of a read from f that the disk broke off (a bad
// sector, a share that drops) since errno was last cleared, EIO where errno
// kept none; 0 while the stream has none. A reader that stopped asks here
// before it takes where it stopped for the file's end or its content for
// damage.
int Kov_Stream_Read_Error(FILE* f);

// Why `name` is not read although it is a regular file: "die Datei ist <size>
// Bytes groß; eine Datei dieser Art hat höchstens <limit> Bytes" (UTF-8,
// without a full stop), the bound that Kov_Fopen_Within held it to. The
// reason of Kov_Read_Failure_Reason for errno EFBIG right after that refusal.
std::string Kov_Too_Large_Reason(const char* name, size_t limit);

// Reads the whole regular file `name` (through Kov_Fopen: never a FIFO, a
// folder or a device) into *bytes when it holds at most `limit` bytes, and
// returns "". Otherwise *bytes is empty and the result says why in German
// words (UTF-8, without a full stop): Kov_Unreadable_Reason, the system's
// error of a failed read, or Kov_Too_Large_Reason (through Kov_Fopen_Within:
// a larger file is refused before a byte of it is read).
std::string Kov_Read_File_Within(const char* name, size_t limit, std::string* bytes);

// The message of a refused read, the path from the root: "Unter dem Namen
// „<path>“ steht keine gewöhnliche Datei, sondern ein Ordner; es wird nichts
// daraus gelesen." or "Die Datei „<path>“ kann nicht gelesen werden: keine
// Zugriffsrechte." Empty when nothing of that name exists.
std::string Kov_Read_Failure_Text(const char* name, int err);
