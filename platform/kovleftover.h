#pragma once
// What the file service (platform/kovreplace.h) leaves beside the user's
// files under a name of its own, and how it is named.
//
// The service's own names beside an entry "<name>" are "<name>.~kovtmp~XXXXXX"
// (a replacement's temporary file) and "<name>.~kovweg~XXXXXX" (the private
// name a removal looks at its entry under, and under which a replacement's
// exchange puts out what stood under "<name>"): a marker no user types, then six
// letters or digits. Where "<name>" is too long to keep, the private name is
// the marker and the six alone. A name may nest: a removal of a temporary
// file that a kill stopped leaves "<name>.~kovtmp~XXXXXX.~kovweg~YYYYYY".
//
// Nothing of what such a name holds is ever removed for its name or its age:
// it may be the only copy of a user's file (another program's file that a
// removal could not put back), or what a kill stopped half written. The
// service removes only what it made in this run, judged by what it holds
// (the file it made, still that file). Everything else is named, by every
// later change beside it, until the user removes it.
#include <string>
#include <vector>

// The marker of a replacement's temporary file and of a removal's private name.
constexpr char KOV_TEMP_MARKER[] = ".~kovtmp~";
constexpr char KOV_ASIDE_MARKER[] = ".~kovweg~";
// The letters or digits after a marker.
constexpr size_t KOV_OWN_SUFFIX = 6;

// What the service left under a name of its own: found beside a name it
// changes (left by an earlier run, a kill or a failure), or left by a removal
// of this run (another program's file that could not go back under its name,
// as another file took it meanwhile, or the entry itself, whose removal and
// way back both failed).
struct KovKept {
    std::string path;           // the entry, from the root, where it is now
    std::string folder;         // the folder that holds it, from the root
    std::string displaced_from; // the name it had, from the root (the folder where that name was too long)
    int error = 0;              // not 0: the entry is the one being removed; its removal failed with this
                                // error, and so did its way back under its name
    bool found = false;         // true: found there, left by an earlier change
    bool temp = false;          // true: a replacement's temporary file (found), not a removal's private name
    int displaced = 0;          // not 0: what a replacement's exchange put out of displaced_from in this run
                                // (KovDisplaced), not a removal's entry
};

// What a replacement's exchange put out of the name and kept beside it (a
// removal's private name: it stood under that name).
enum KovDisplaced {
    KOV_DISPLACED_NONE = 0,
    // Another program's file, renamed in while the new file was written: the
    // exchange back failed (error), so the new file stands under the name.
    KOV_DISPLACED_OTHERS,
    // The file read, written into in place by another program after the
    // exchange put it out: its edit is kept, not removed with it.
    KOV_DISPLACED_EDITED
};

// What was left under the service's names since the last call, in the order
// met, each once; the list is emptied. A caller names it (Kov_Kept_Text).
std::vector<KovKept> Kov_Left_Over_Take();
// Notes (Kov_Left_Over_Take) every entry of the service's names in the
// folder `folder` (Kov_Path), whatever name it had: for a program that names
// what stands in a folder it changes.
void Kov_Left_Over_Note_Folder(const char* folder);
// The folders that an earlier way of changing the folder `folder` (Kov_Path)
// as a whole left beside it ("<folder>.~kovtmp~XXXXXX", "<folder>.~kovalt~XXXXXX",
// whatever they hold), from the root, sorted; a file (or a link) of such a
// name is the user's and none of them. They are never removed: they may hold
// the only copy of a user's file.
std::vector<std::string> Kov_Left_Over_Folders(const char* folder);

// The temporary files that the service made and could not remove since the
// last call (an unlink refused), from the root, in the order met; the list is
// emptied. A caller names them, whether it reports success or failure, so
// that nothing stays beside the user's files unsaid.
std::vector<std::string> Kov_Replace_Take_Left_Behind();

// ---- for the file service itself ----

// Whether `name` (a name in a folder, no path) is one of the service's own
// names with the marker: a base (into *base, "" where the name was too long),
// the marker and six letters or digits, nothing else.
bool Kov_Own_Name(const char* name, const char* marker, std::string* base);
// Notes a temporary file the service made and could not remove.
void Kov_Note_Left_Behind(const std::string& path);
// Notes what a removal of this run left under its private name `path` in
// `folder`, the entry that had the name `displaced_from`; error: the
// removal's own error where the entry is the one being removed. A note of
// the same path keeps the first note's error.
// displaced: what a replacement's exchange put out (KovDisplaced).
void Kov_Note_Kept(const std::string& path, const std::string& folder, const std::string& displaced_from, int error,
                   int displaced = KOV_DISPLACED_NONE);
// Notes what stands under the service's names beside the entry at `path`:
// every name whose innermost base is the entry's name, or begins with it and
// a dot (its backups "<name>.bak2" and their left-overs), and every private
// name too long to have kept any base. made_here: the temporary files of
// replacements under way in this process, which are not left-overs.
void Kov_Note_Left_Over_Beside(const std::string& path, const std::vector<std::string>& made_here);
