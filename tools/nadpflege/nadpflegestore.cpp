// The store of one annex into the user's file by exchange: only over the
// file read, never over another program's change.
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/nadpflegechange.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadrange.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

using namespace nadpflege_change;

namespace {

// The file of an annex (held, code page 850) is not the one the caller read
// it from: another program saved into it or replaced it since. Nothing is
// written.
void note_changed_since_read(Change& c, const std::string& file, const std::string& held)
{
    note_failure(c, file, std::string());
    c.failure.changed_since_read = true;
    c.failure.reason = "die Datei wurde ge\xC3\xA4ndert, seit NAD-Pflege sie gelesen hat";
    c.failure.text = "Die Datei \xE2\x80\x9E" + c.failure.file +
                     "\xE2\x80\x9C wird nicht ersetzt: das Anwendungsdokument \xE2\x80\x9E" +
                     Kov_Cp_To_Utf8(KOV_CP850, held) +
                     "\xE2\x80\x9C darin wurde von einem anderen Programm ge\xC3\xA4ndert, seit NAD-Pflege es "
                     "gelesen hat; " +
                     nothing_changed(c) + ".";
}

// A file's identity as the index keeps it and as the file service compares it.
KovFolderEntry entry_of_id(const NadFileId& id)
{
    KovFolderEntry e;
    e.dev = id.dev;
    e.ino = id.ino;
    e.size = id.size;
    e.mtime_ns = id.mtime_ns;
    e.ctime_ns = id.ctime_ns;
    return e;
}

NadFileId id_of_entry(const KovFolderEntry& e)
{
    NadFileId id;
    id.dev = e.dev;
    id.ino = e.ino;
    id.size = e.size;
    id.mtime_ns = e.mtime_ns;
    id.ctime_ns = e.ctime_ns;
    return id;
}

int store_held(Change& c, const NadHold& hold, int number, const NadRecord* r, NadFileId* id);
int store_change(Change& c, int number, const NadRecord* r, NadFileId* id);

// Stores r as annex number; with id, only over the file *id names (see
// Nad_Pflege_Store).
int store_annex(int number, const NadRecord* r, NadFileId* id)
{
    return run_change([&](Change& c) { return store_change(c, number, r, id); });
}

// store_annex in its change c.
int store_change(Change& c, int number, const NadRecord* r, NadFileId* id)
{
    if (!r || number <= 0 || !KOVGetEnv("DRAM") || !Nad_Check_Record(r, nullptr)) return 0;
    const NadFileId read = id ? *id : NadFileId();
    return with_annexes(c, [&](const NadHold& hold) {
        int stored = store_held(c, hold, number, r, id);
        // Where the folder takes no lock, another run's renumbering may move
        // the file read to another number between the index and the
        // replacement. Found again by its name with the identity read, it is
        // followed there, as a renumbering is no change; a file of another
        // identity is a change, asked about. Under the lock no renumbering
        // comes between.
        for (int tries = 0; stored < 0 && hold.index().state == NAD_INDEX_UNGUARDED && tries < 3; ++tries) {
            bool followed = false;
            (void)Nad_Read_Index_Holding([&](const NadHold& again) {
                const NadIndexEntry* e = again.index().of_name(r->name);
                NadFileId moved;
                int look_err = 0;
                if (!e || e->number == number || !Nad_File_Is(e->path, read, &moved, &look_err)) {
                    if (look_err != 0) {
                        note_not_read(c, e->path, look_err);
                        stored = 0;
                    }
                    return;
                }
                followed = true;
                number = e->number;
                c.index = again.index();
                c.failure = NadPflegeFailure();
                *id = moved;
                stored = store_held(c, again, number, r, id);
            });
            if (!followed) break;
        }
        return stored;
    });
}

// store_annex under the folder's hold.
int store_held(Change& c, const NadHold& hold, int number, const NadRecord* r, NadFileId* id)
{
    // Names are the keys of the annexes: a file of this number that holds
    // another annex now is not replaced by this one.
    if (note_unread_number(c, number)) return 0;
    const std::string held = name_of_number(c, number);
    if (!Nad_Record_Keeps_Name(held.c_str())) {
        note_name_not_kept(c, number, held);
        return 0;
    }
    if (!Nad_Same_Name(held.c_str(), r->name)) {
        note_renumbered(c, number, held);
        return 0;
    }
    // The file the list read, in the case it stands ("2.nad" copied from a
    // Windows disk): a number never gets a second file.
    const std::string file = annex_file(c, number);
    // Another program saved the annex since the caller read it: its change
    // is not written over unasked. The file read, only renamed since (by
    // another run's renumbering), is the one read.
    const NadIndexEntry* e = hold.index().of_number(number);
    NadFileId moved;
    int look_err = 0;
    if (id && e && e->id != *id && !Nad_File_Is(e->path, *id, &moved, &look_err)) {
        // A look the disk broke off says nothing of a change: the disk's
        // error, and nothing is written.
        if (look_err != 0) {
            note_not_read(c, e->path, look_err);
            return 0;
        }
        *id = e->id;
        note_changed_since_read(c, file, held);
        return -1;
    }
    if (id && e && e->id != *id) *id = moved;
    // With an identity only the file read is displaced, also where another
    // program (an editor, a sync client) renames its own file into the name
    // while this one is written: its file goes back and the user is asked.
    // The bytes written are kept with the file's identity: the next store
    // knows its own file by them, however it was renamed since.
    int write_err = 0;
    const std::string bytes = Nad_Written_Form(r);
    const auto fill = [&bytes, &write_err](FILE* f) {
        errno = 0;
        if (bytes.empty()) {
            write_err = ENOMEM;
            return false;
        }
        (void)std::fwrite(bytes.data(), 1, bytes.size(), f);
        write_err = Kov_Stream_Write_Error(f);
        return write_err == 0 && std::ferror(f) == 0;
    };
    KovFolderEntry now;
    errno = 0;
    const int rc =
        id ? Kov_Replace_Read_File(file.c_str(), entry_of_id(*id), fill, &now) : Kov_Replace_File(file.c_str(), fill);
    const int err = write_err != 0 ? write_err : errno;
    if (rc == KOV_REPLACE_EXISTS && id) {
        note_left_behind(c);
        *id = id_of_entry(now);
        note_changed_since_read(c, file, held);
        return -1;
    }
    // The file written stands under its name, also where the folder's sync
    // failed (said, as after a removal): a save that is made. The caller's
    // next store is made against the file written, as its own descriptor
    // gave it, never against what the name names by then.
    if (rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED) {
        note_left_behind(c);
        if (id) {
            *id = id_of_entry(now);
            id->bytes = bytes;
        }
        if (rc == KOV_REPLACE_NOT_SYNCED) note_not_synced(c, annex_folder(), err);
        return 1;
    }
    const std::string failure = Kov_Write_Failure_Text(file.c_str(), rc, err);
    note_left_behind(c);
    note_failure(c, file, failure);
    return 0;
}

} // namespace

int Nad_Pflege_Store(int number, const NadRecord* r) { return store_annex(number, r, nullptr); }

int Nad_Pflege_Store(int number, const NadRecord* r, NadFileId* id) { return store_annex(number, r, id); }
