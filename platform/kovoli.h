#pragma once
// The output-list layout library: each call writes one record of its own into
// the list's stream, a line that begins with "#OLI_" in column 0, so that the
// list stays one readable file and the viewer can honour the layout:
//
//   #OLI_SETFLAGS <flags>                 #OLI_SETLAYOUT <layout>
//   #OLI_SETMARGINS <mode> <left> <right> #OLI_SETYPOSITION <mode> <cm>
//   #OLI_RESERVESPACE <cm>                #OLI_PUSHMARGINS
//   #OLI_POPMARGINS <flags>               #OLI_STOREYPOSITION <slot>
//   #OLI_RESTOREYPOSITION <slot>          #OLI_RESETMAXMARGIN
//   #OLI_SETBOOKMARK <code> «<text>»      (text NULL: no text field)
//
// Integers in decimal, lengths in cm with a decimal point ("%.4f"), texts of
// bookmarks between the bytes 0xAE and 0xAF (code page 850; a line feed in the
// text is written as a blank). The records go through the registered stream
// table (slot 7, fprintf), so they interleave with the program's own writes.
// A NULL stream writes nothing.
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// The list flags and the layout that the writers pass on. The normal flags let the
// viewer keep a table or block together on one page; a long table's flags let it
// break across pages.
enum {
    OLI_FLAGS_NORMAL = 896,
    OLI_FLAGS_LONG_TABLE = 640,
    OLI_LAYOUT_LIST = 4115,
    // Before a user's comment block, in this order, and after it.
    OLI_FLAGS_COMMENT_1 = 0x1000000,
    OLI_FLAGS_COMMENT_2 = 0x8000000,
    OLI_FLAGS_COMMENT_3 = 512,
    OLI_FLAGS_COMMENT_END = 0x2000000,
};

void OLI_setFlags(FILE* list, int flags);
void OLI_setLayout(FILE* list, int layout);
void OLI_setMarginsCM(FILE* list, int mode, float left, float right);
void OLI_setYPositionCM(FILE* list, int mode, float cm);
void OLI_reserveSpaceCM(FILE* list, float cm);
void OLI_pushMargins(FILE* list);
void OLI_popMargins(FILE* list, int flags);
void OLI_storeYPosition(FILE* list, int slot);
void OLI_restoreYPosition(FILE* list, int slot);
void OLI_setBookmark(FILE* list, int code, const char* text);
void OLI_resetMaxMargin(FILE* list);

// Display width of an output-list text in characters: every byte counts except
// the mark-up (0xCE with the code byte after it, and whole 0xCE{ ... } groups up
// to and including their '}'). 0 for NULL.
int MT_String_Length(const char* text);

#ifdef __cplusplus
}
#endif
