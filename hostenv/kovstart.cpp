// Start-up of a component program inside the host: the table of the program's stream
// functions for the host library and the change into the directory the host names.
#include "hostenv/kovstart.h"

#include "platform/kovcp.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

typedef void (*StdioFct)(void);

} // namespace

// Each slot an address constant, so that the table is data the loader fills,
// with no code that runs before main (the one-home check reads the table
// itself as what refers to the C library's stream functions).
#define KOV_STDIO_SLOT(f) reinterpret_cast<StdioFct>(&f)

const KovStdioTable Kov_Stdio_Table = {
    18,
    {
        KOV_STDIO_SLOT(fopen),
        KOV_STDIO_SLOT(fclose),
        KOV_STDIO_SLOT(fread),
        KOV_STDIO_SLOT(fwrite),
        KOV_STDIO_SLOT(ferror),
        KOV_STDIO_SLOT(fscanf),
        KOV_STDIO_SLOT(fprintf),
        KOV_STDIO_SLOT(fseek),
        KOV_STDIO_SLOT(ftell),
        KOV_STDIO_SLOT(fsetpos),
        KOV_STDIO_SLOT(fgetpos),
        KOV_STDIO_SLOT(fgets),
        KOV_STDIO_SLOT(fgetc),
        KOV_STDIO_SLOT(fputs),
        KOV_STDIO_SLOT(fputc),
        KOV_STDIO_SLOT(ungetc),
        KOV_STDIO_SLOT(sscanf),
        KOV_STDIO_SLOT(sprintf),
    },
};

void Kov_Startup()
{
    SetKOVDllDirectory(nullptr);
    KOVCheckCWD();
    Kov_Register_Stdio();
}

void KOVCheckCWD()
{
    const char* dir = KOVGetEnv("_KOV_CWD_");
    if (dir == nullptr) return;
    const std::string path = Kov_Path(dir);
    if (chdir(path.c_str()) != 0) {
        Kov_Fprintf(stdout, "KOVCheckCWD: Fehler beim Setzen des CWD=%s\n", Kov_Utf8_To_Console(dir).c_str());
        fflush(stdout);
    }
}

int Kov_Register_Stdio() { return KOVSetStdioFctPtr(&Kov_Stdio_Table); }
