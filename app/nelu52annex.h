#pragma once
#include <QString>

// The national annex of the position, without a window: the annex list and
// the choice that the position keeps in its annex-name file.

// Migration of the user's old single annex file into the numbered files (once)
// and the rebuild of the annex list, by the annex library.
void Qt_Safeguard_Proper_Version();

// Makes the annex named name active (a copy of it becomes the active name),
// remembers it in the position's annex-name file annex_file and publishes the
// active annex's blocks. The annex is activated from the file just written;
// when the file cannot be written or read back, it is activated by name all
// the same, so the parameters always belong to the annex the program names,
// and 0 is returned (1 when the file was written and read). A null name keeps
// the active name.
int Nad_Store_Choice(const char* name, const char* annex_file);

// The note that the results do not use the values of the position's annex:
// the position's annex-name file names an annex that is not in the list, one
// whose file holds a value the standards cannot have (with the reason), or a
// name that cannot be read (quoted alike everywhere: bytes outside ASCII by
// their value, "<AB>"), and another annex stands in until the user chooses
// one; or the file of the annex could not be read or used, and the EC
// recommended values stand in. Two lines each, three with a reason; empty
// while the annex's own values are in use. The window, the output list and
// the batch run show it.
QString Nelu52_Annex_Note();

// Why the position's annex-name file was not read at all (a file larger than
// its block can be: the file, its size and the bound), for the note above to
// give instead of a name; empty clears it. The reader of the file sets it.
void Nelu52_Set_Annex_Name_Refusal(const QString& reason);

// Whose values the checks use, for the texts that name them (the output
// list's headings and its annex line): the German annex, the EC recommended
// values (the built-in "EC-Standardparameter" chosen, or the file of the
// position's annex could not be used) or a user annex.
enum Nelu52AnnexValues { NELU52_ANNEX_GERMAN, NELU52_ANNEX_RECOMMENDED, NELU52_ANNEX_USER };
Nelu52AnnexValues Nelu52_Annex_Values();
// The name of that annex as the annex choice lists it (code page 850), with
// " (benutzerdefiniert)" for a user's annex.
const char* Nelu52_Annex_Name();

// Whether the active user annex still stands in its file as this window read
// it: another program (NAD-Pflege, a script, an editor) may remove, change or
// renumber the user's annex files while the window is open. The file is
// found by the annex's name, whatever its number now; the same values under
// another number change nothing.
enum Nelu52AnnexStand {
    NELU52_ANNEX_AS_READ, // a supplied annex, or the user annex's file holds what was read
    NELU52_ANNEX_REREAD,  // its file now holds other values: the annex was read again by its name
    NELU52_ANNEX_REMOVED, // no file names it any more: the values read stay, nothing is to be computed
    NELU52_ANNEX_BUSY     // another program held the user's folder through the whole wait: not known, nothing
                          // is to be computed now
};
// Checks the active annex as above; *text (not for NELU52_ANNEX_AS_READ)
// receives the German message naming the annex and its file. One look, as
// cheap with the 100th annex as with the first: the file read, while it is
// unchanged (one stat), holds the annex as read; only a file changed or gone
// sends the check to the folder's index (nad/nadindex.h), read under the
// folder's lock, and to the one file that names the annex.
Nelu52AnnexStand Nelu52_Check_Annex_File(QString* text);
