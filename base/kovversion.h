#pragma once
// The version text of a program of the host environment, printed on the version
// line of every output list.
#include <string>

// Reads "<EXEC>\<program_dir>\VERSION": its first line without the line end, then
// for every "<" of the later lines followed by two characters, those two replace
// the last two characters of the text (the last "<" of the file wins). Returns the
// text in a static buffer (overwritten by the next call; an empty file gives ""),
// NULL when "EXEC" is not set or the file cannot be opened or read. refused,
// when given, receives why a file that is there could not be read (the German
// message of Version_File_Refusal), else "".
const char* Read_Version_File(const char* program_dir, std::string* refused = nullptr);

// Why "<EXEC>\<program_dir>\VERSION" is there but cannot be read (a folder or
// a FIFO in its place, no right to read it): the German message naming the
// file and the reason (UTF-8, Kov_Read_Failure_Text); empty when it can be
// read, when there is none or when "EXEC" is not set.
std::string Version_File_Refusal(const char* program_dir);
