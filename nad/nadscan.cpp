// The number reader of the annex files (nadscan.h): the platform's scanner of
// numbers in files, with a number as the whole word the annex files write.
#include "nad/nadscan.h"

#include <cstdarg>

#include "platform/kovscan.h"

int Nad_Scan(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int r = Kov_VScan_Words(f, fmt, ap);
    va_end(ap);
    return r;
}

bool Nad_Scan_Refused(std::string* text, long* offset) { return Kov_Scan_Refused(text, offset); }

void Nad_Scan_Reset() { Kov_Scan_Reset(); }

void Nad_Scan_Note_Refused(const char* text, long offset) { Kov_Scan_Note_Refused(text, offset); }
