// The table of the step joint's four checks.
#include "app/nelu52checks.h"

#include "app/print.h"

const Nelu52CheckInfo NELU52_CHECKS[NELU52_CHECK_COUNT] = {
    {"Versatz", nullptr, &NELU52_DATA::eta_versatz, &NELU52_DATA::cal_Versatz, print_versatz, nullptr, true},
    {"Biegung und Normalkraft der Schwelle", &NELU52_DATA::nw_biegung, &NELU52_DATA::eta_biegung,
     &NELU52_DATA::cal_Biegung_schwelle, print_biegung_schwelle, "cb_Schwelle_Biegung", false},
    {"Querkraft der Schwelle", &NELU52_DATA::nw_schub, &NELU52_DATA::eta_schub, &NELU52_DATA::cal_Querkraft_schwelle,
     print_querkraft_schwelle, "cb_Schwelle_Schub", false},
    {"Stabilitätsnachweis der Strebe", &NELU52_DATA::nw_strebe, &NELU52_DATA::eta_strebe, &NELU52_DATA::cal_Strebe,
     print_strebe, "cb_Strebe", false},
};

bool Nelu52_Check_Wanted(const NELU52_DATA& d, const Nelu52CheckInfo& check) { return !check.on || d.*check.on != 0; }

bool Nelu52_Check_Wanted(const NELU52_DATA& d, Nelu52Check check)
{
    return Nelu52_Check_Wanted(d, NELU52_CHECKS[check]);
}

int Nelu52_Step_Depth_Check()
{
    int c = 0;
    while (c + 1 < NELU52_CHECK_COUNT && !NELU52_CHECKS[c].step_depth_reason) ++c;
    return c;
}
