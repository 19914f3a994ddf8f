// The table of the step joint's four checks.
#include "app/nelu52checks.h"

#include "app/print.h"

// Holds one entry per check and answers questions about a check through the entry's member
// pointers into NELU52_DATA. Only Versatz has no switch and sets step_depth_reason. The functions
// below look up a check by index and read its switch, its reason text or its open flag from the
// given data.
const Nelu52CheckInfo NELU52_CHECKS[NELU52_CHECK_COUNT] = {
    {"Versatz", nullptr, &NELU52_DATA::eta_versatz, &NELU52_DATA::cal_Versatz, print_versatz, nullptr, true,
     &NELU52_DATA::versatz_nicht_berechenbar, &NELU52_DATA::versatz_offen},
    {"Biegung und Normalkraft der Schwelle", &NELU52_DATA::nw_biegung, &NELU52_DATA::eta_biegung,
     &NELU52_DATA::cal_Biegung_schwelle, print_biegung_schwelle, "cb_Schwelle_Biegung", false,
     &NELU52_DATA::biegung_nicht_berechenbar, &NELU52_DATA::biegung_offen},
    {"Querkraft der Schwelle", &NELU52_DATA::nw_schub, &NELU52_DATA::eta_schub, &NELU52_DATA::cal_Querkraft_schwelle,
     print_querkraft_schwelle, "cb_Schwelle_Schub", false, &NELU52_DATA::schub_nicht_berechenbar,
     &NELU52_DATA::schub_offen},
    {"Stabilitätsnachweis der Strebe", &NELU52_DATA::nw_strebe, &NELU52_DATA::eta_strebe, &NELU52_DATA::cal_Strebe,
     print_strebe, "cb_Strebe", false, &NELU52_DATA::strebe_nicht_berechenbar, &NELU52_DATA::strebe_offen},
};

// A null switch member means the check is always wanted; otherwise any nonzero switch value counts
// as wanted.
bool Nelu52_Check_Wanted(const NELU52_DATA& d, const Nelu52CheckInfo& check) { return !check.on || d.*check.on != 0; }

bool Nelu52_Check_Wanted(const NELU52_DATA& d, Nelu52Check check)
{
    return Nelu52_Check_Wanted(d, NELU52_CHECKS[check]);
}

QString Nelu52_Not_Computable(const NELU52_DATA& d, int check)
{
    // An index out of range, or a check without a reason member, yields an empty string, the same
    // as a check that was fully computable.
    if (check < 0 || check >= NELU52_CHECK_COUNT || !NELU52_CHECKS[check].not_computable) return QString();
    // A check switched off was not made: it has no reason of its own.
    if (!Nelu52_Check_Wanted(d, NELU52_CHECKS[check])) return QString();
    return d.*NELU52_CHECKS[check].not_computable;
}

bool Nelu52_Largest_Open(const NELU52_DATA& d, int check)
{
    if (check < 0 || check >= NELU52_CHECK_COUNT || !NELU52_CHECKS[check].open) return false;
    // A switched-off check is never reported open, whatever its flag holds.
    if (!Nelu52_Check_Wanted(d, NELU52_CHECKS[check])) return false;
    return d.*NELU52_CHECKS[check].open;
}

int Nelu52_Step_Depth_Check()
{
    int c = 0;
    while (c + 1 < NELU52_CHECK_COUNT && !NELU52_CHECKS[c].step_depth_reason) ++c;
    return c;
}
