#pragma once
// The four checks of the step joint, each with what the calculation, the
// output list, the window and a run without window need of it. All of them
// read this table, so that a check has one name, one switch and one place.
//
// A check's index is its place everywhere: its entry of the result list
// (nachweise), its row of results in the window, its line of a run without
// window and the order of its page in the output list.
#include <cstdio>

#include "app/nelu52data.h"

enum Nelu52Check {
    NELU52_CHECK_VERSATZ, // contact pressure and fore-wood of the notch
    NELU52_CHECK_BIEGUNG, // bending and axial force of the sill
    NELU52_CHECK_SCHUB,   // shear of the sill
    NELU52_CHECK_STREBE,  // stability of the strut
    NELU52_CHECK_COUNT
};

struct Nelu52CheckInfo {
    // The check's name (UTF-8): its entry of the result list, shown in its
    // row of the window and its line of a run without window; the text of its
    // switch in the window; the heading of its page of the output list and its
    // name in the list's summary where the input may switch it off.
    const char* name;
    // The input's switch of the check; null for a check that is always made.
    int NELU52_DATA::*on;
    // The check's largest utilisation, and the calculation that sets it (to 0
    // where the switch is off).
    double NELU52_DATA::*eta;
    int (NELU52_DATA::*run)();
    // Its page of the output list.
    int (*page)(NELU52_DATA& d, FILE* list);
    // The object name of its switch, a check box, in the window; null where
    // the check has no switch.
    const char* window_switch;
    // A step deeper than the joint allows leaves this check not verified: its
    // row of the window, its line of a run without window and the list's
    // summary say why.
    bool step_depth_reason;
    // Why the check could not be worked out (its section values or
    // resistances beyond the range of numbers), or some of its combinations
    // (a result of their loads beyond it), empty when every one could; null
    // for a check that has no such reason. Its row of the window, its line of
    // a run without window and its page of the list say it.
    QString NELU52_DATA::*not_computable;
    // Whether the check's largest utilisation is left open by a combination
    // that could not be worked out (every view then says "nicht
    // berechenbar" instead of a utilisation).
    bool NELU52_DATA::*open;
};

extern const Nelu52CheckInfo NELU52_CHECKS[NELU52_CHECK_COUNT];

// Whether the input of d asks for the check (a check without a switch always).
// The calculation, the window, the output list and the judgement of the input
// ask this, never a switch by its member's name.
bool Nelu52_Check_Wanted(const NELU52_DATA& d, const Nelu52CheckInfo& check);
bool Nelu52_Check_Wanted(const NELU52_DATA& d, Nelu52Check check);

// Why the check, or some of its combinations, could not be worked out in the
// last calculation of d (UTF-8); empty when every combination was.
QString Nelu52_Not_Computable(const NELU52_DATA& d, int check);

// Whether the check's largest utilisation in the last calculation of d is
// left open: a combination without one, and none of the others fails. The
// list's page and summary, the window's row and a run without window then say
// "nicht berechenbar"; otherwise they give the check's utilisation (that of
// the combinations that have one) and, where there is one, the reason beside
// it.
bool Nelu52_Largest_Open(const NELU52_DATA& d, int check);

// The index of the check whose result says why a step deeper than the joint
// allows leaves it not verified.
int Nelu52_Step_Depth_Check();
