// The first user annex of a fuzz harness's folder read as the library reads
// a user annex: from the entry of number 1 of the folder's index, under the
// hold of the folder's lock that read it.
#pragma once
#include "nad/nadfile.h"
#include "nad/nadindex.h"

namespace fuzz {

inline int Load_First_User_Annex(NadRecord* r)
{
    int loaded = 0;
    (void)Nad_Read_Index_Holding([&](const NadHold& hold) {
        const NadIndexEntry* e = hold.index().of_number(1);
        if (e) loaded = Nad_Load_Entry(hold, *e, r);
    });
    return loaded;
}

} // namespace fuzz
