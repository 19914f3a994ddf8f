// nadsupplied: writes the supplied annex files from their records.
//
//   nadsupplied <folder>
//
// Writes Standard.NAD and Deutschland.NAD into the folder (data/NAD of the
// source tree when the records or the writer changed), each replacing its old
// file only when complete. Exit code 0 when both were written, 1 when one
// could not be (named on standard error with the disk's reason and what it
// left beside it), 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "nad/nadsupplied.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"

int main(int argc, char** argv)
{
    if (argc != 2 || !argv[1][0]) {
        std::fprintf(stderr, "usage: nadsupplied <folder>\n");
        return 2;
    }
    const int written = Nad_Write_Supplied(argv[1]);
    const std::string left = Kov_Left_Behind_Text();
    if (!left.empty()) std::fputs(("nadsupplied: " + Kov_Utf8_To_Console(left) + "\n").c_str(), stderr);
    return written ? 0 : 1;
}
