#pragma once
// Whether two names of a tool's command line reach one file, so that a tool
// never writes its output over its input: also through a link, a path with
// "..", or another case of the name that the file service would find.
#include <sys/stat.h>

#include <string>

#include "platform/kovpath.h"

// True when both names reach an existing file and it is the same one.
inline bool Tool_Same_File(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(Kov_Path(a.c_str()).c_str(), &sa) == 0 && ::stat(Kov_Path(b.c_str()).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
