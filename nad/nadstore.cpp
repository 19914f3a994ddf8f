// The store of a user annex's file by its number, under the folder's lock
// and on the name its index holds.
#include "nad/nadstore.h"

#include <string>

#include "nad/nadindex.h"
#include "nad/nadrange.h"
#include "platform/kovfolderlock.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

int Nad_Store_User_Nad(int number, const NadRecord* r)
{
    const char* dram = KOVGetEnv("DRAM");
    if (!dram || number <= 0) return 0;
    if (r && !Nad_Check_Record(r, nullptr)) return 0;
    const std::string folder = std::string(dram) + "\\NADS";
    const KovFolderLock lock({folder});
    if (lock.busy()) return 0;
    int done = 0;
    // The index read under this process's own lock: a file of the number in
    // another case ("1.nad", or a folder "nads") is the one written or removed.
    (void)Nad_Read_Index_Holding([&](const NadHold& hold) {
        const NadIndexEntry* e = hold.index().of_number(number);
        const std::string target = e ? e->path : Kov_Path((folder + "\\" + std::to_string(number) + ".NAD").c_str());
        if (r) {
            done = Nad_Write_File_Replacing(target.c_str(), r);
            return;
        }
        KovFolderEntry seen;
        if (!Kov_Entry_State(target.c_str(), &seen)) {
            done = 1; // nothing there is as good as removed
            return;
        }
        const int rc = Kov_Remove_File(target.c_str(), &seen);
        done = rc == KOV_REPLACE_OK || rc == KOV_REPLACE_NOT_SYNCED ? 1 : 0;
    });
    return done;
}
