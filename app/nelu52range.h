#pragma once
// The ranges of the step joint's input fields and the one judgement of what
// lies outside them. The window (what the user types, what it shows of a
// file) and a run without window (what it computes of a file) both ask here,
// so that both give the same verdict on the same input.
#include <QString>
#include <QStringList>
#include <QVector>

#include "app/nelu52data.h"

enum Nelu52Field {
    NELU52_F_B,         // width b of sill and strut [mm]
    NELU52_F_HG,        // depth h_G of the sill [mm]
    NELU52_F_HD,        // depth h_D of the strut [mm]
    NELU52_F_TV1,       // step depth t_v1 [mm]; at most the limit of the dimensions as well
    NELU52_F_TV2,       // step depth t_v2 [mm]; as t_v1
    NELU52_F_GAMMA,     // angle gamma between strut and sill [degrees]
    NELU52_F_LEFF,      // buckling length l_eff of the strut [mm]
    NELU52_F_ND_STREBE, // N_d of the strut [kN], tension negative
    NELU52_F_ND,        // N_d of the sill [kN]
    NELU52_F_MD,        // M_d of the sill [kNm]
    NELU52_F_VD,        // V_d of the sill [kN]
    NELU52_F_KMOD,      // k_mod of a "frei" load combination
    NELU52_F_GRAF_B,    // width of the list's graphic [cm], in the options
    NELU52_F_GRAF_H,    // its height [cm]
    NELU52_F_NK_ZOV,    // decimals of the load table's forces, in the options
    NELU52_FIELD_COUNT
};

struct Nelu52FieldRange {
    const char* name; // as the messages name the field (UTF-8)
    const char* unit; // UTF-8; empty for none
    double minimum;
    double maximum;
    int decimals; // 0: whole numbers only, no separator is read
};

const Nelu52FieldRange& Nelu52_Field_Range(Nelu52Field field);

// What the user typed into a field, read as a whole. Whole-number fields take
// digits with an optional minus sign; the others take a decimal comma or
// point as well. A force typed as digits, a point and exactly three digits,
// with an integer part other than 0 ("1.500", "12.250"), reads both ways to a
// German eye (1,5 or 1500): it is refused, naming both readings. 1 with
// *value when the text is such a number within minimum..maximum (the field's
// range, or a narrower one that depends on other fields); 0 with *message
// otherwise, a German text that quotes the text as typed and names the range
// (the caller keeps the previous value). The message names the field by label
// (empty: by its name of the table) and shows the range with a decimal comma,
// as the window shows numbers; a number typed with a decimal point outside
// the range is quoted and named with a comma as well ("„1.500“ (= 1,5)"), so
// that the message gives every number in the window's form.
int Nelu52_Read_Typed(Nelu52Field field, const QString& text, double minimum, double maximum, double* value,
                      QString* message, const QString& label = QString());

// The message of a typed text outside minimum..maximum (see above).
QString Nelu52_Refused_Text(Nelu52Field field, const QString& text, double minimum, double maximum,
                            const QString& label = QString());
// Such a message for a field that keeps the refused text for correction: it
// says that the text stays until corrected or Escape brings the value back.
QString Nelu52_For_Correction(const QString& refused);

// Whether a number typed or read for a stored one is another number: by its
// bits, never by a loose equality (Qt 5's QVariant takes 2.675 and
// 2.67500000000001 for the same). Every typed number reaches the stored value
// through this test: where it says another, the number is stored. -0 and 0
// are other numbers; NaN is the same as a NaN of its bits.
bool Nelu52_Other_Number(double stored, double typed);

// The field's name as the window labels it for the joint type typ: the one
// step depth of a front or breast notch is "t_v", and so is the heel notch's.
QString Nelu52_Field_Label(Nelu52Field field, int typ);

// A number as the window shows it: decimals places, rounded by the one rule
// of the program's lists (halves away from zero), with a decimal comma.
QString Nelu52_Shown_Number(double value, int decimals);

// A number as the messages show it, with a point: ten significant digits
// where they read back as the same double, else as many more as that takes,
// so that a stored value is named as it is stored (1.1000001, never 1.1).
QString Nelu52_Number_Text(double value);

// The timber kinds of sill and strut: 0 softwood, 1 hardwood, 2 glulam after
// EN 14080, 3 glulam after DIN 1052 (the material library's kind codes).
constexpr int NELU52_TIMBER_KIND_COUNT = 4;

// The grades that a timber kind offers, in the order of their stored index:
// the names of the material library's grade table of the kind under the annex
// rules, by which the joint is designed. The window offers these and no
// others, and the reader of the input file takes an index of one of them:
// both ask here. Empty for an unknown kind.
QStringList Nelu52_Grade_Names(int kind);
// Their number: a stored grade index is one of 0..count-1; 0 for an unknown kind.
int Nelu52_Grade_Count(int kind);

// The most decimals the load table shows.
constexpr int NELU52_DECIMALS_MAX = 4;

// The bolt diameters the window offers [mm], smallest first. A stored
// diameter that is none of them is kept (it is a real bolt) and named.
constexpr int NELU52_BOLT_COUNT = 8;
extern const double NELU52_BOLT_DIAMETERS[NELU52_BOLT_COUNT];

// Whether the field shows value as it is, with its decimals: a stored value
// with more (an angle of 44.999999995 in its field of two decimals) is kept,
// computed and saved as stored, shown as stored, and named when the file is
// opened, as a length that is no whole millimetre is.
bool Nelu52_Field_Shows(Nelu52Field field, double value);

// The one judgement of a load combination's k_mod: within the range of its
// field, 0.001 to 1.1 (EN 1995-1-1 Table 3.1 has none above 1.10). A "frei"
// combination whose stored k_mod lies outside is input no joint can have
// (Nelu52_Check_Input), and the checks verify no combination with one.
bool Nelu52_Kmod_Allowed(double kmod);

// The input of a data object held against the field ranges. *outside gets a
// line for every value outside its field's range, not a whole millimetre or
// an angle with more decimals than its field shows (such a value is kept as
// it is and computed, and the user is told);
// *impossible a line for every value that no joint can have: an angle not
// above 0 and below 90 degrees, a dimension of 0 or less, a step as deep as
// the sill, a bolt hole (with its 1 mm of play) as wide as the sill or
// wider, a bolt of 0 mm or less, a k_mod that Nelu52_Kmod_Allowed refuses
// (named as stored: "k_mod = 0.0005"). A bolt diameter the window does not offer
// is outside (kept and computed). Input with one of these is not computed.
// Only the fields the joint uses are judged (t_v1 not for a heel notch, t_v2
// only for heel and double notches, l_eff only with the strut's check, the
// bolt with a bolt or the net section; k_mod of a "frei" combination, which
// the others take from EN 1995-1-1 Table 3.1; the graphic's size only where the
// list draws the graphic: a size its field in the options cannot show, outside
// 0 to 99.99 cm or with more than two decimals, is outside, kept and drawn with,
// as the options dialog keeps it until the user changes it). Switches and codes of the input file
// are judged where the file is read (a value without meaning makes it a
// damaged file). Returns the number of impossible values. With comma, the
// numbers are written with a decimal comma as the window shows them; without,
// with the point of a run without window.
int Nelu52_Check_Input(const NELU52_DATA& d, QStringList* outside, QStringList* impossible, bool comma = false);

// The one judgement of the step depths: each step depth the joint uses (t_v1
// but for a heel notch, t_v2 for heel and double notches) deeper than
// max_step_depth of its h_G, h_D and gamma, and in a double step joint a heel
// t_v2 not deeper than the front step t_v1. Such a joint is not verified;
// the checks, the window, the list and a run without window all say why.
// Input that describes no joint (gamma not between 0 and 90 degrees, h_G or
// h_D not above 0) has no such limit.
QVector<StepDepthExcess> Nelu52_Step_Depth_Excess(const NELU52_DATA& d);
// The deepest whole-millimetre value of the step depth field (NELU52_F_TV1 or
// NELU52_F_TV2) from most down to least that Nelu52_Step_Depth_Excess accepts
// beside the other values of d ("Max" of the window: in a double step joint
// the heel must stay deeper than the front step, and where a depth in range
// keeps it 10 mm deeper, as the carpenters' rule recommends, the deepest such
// depth is taken); most when none is accepted.
int Nelu52_Deepest_Step(const NELU52_DATA& d, Nelu52Field field, int most, int least);
// What the "Max" switches make of the step depths of d: a switch set for a
// step the joint uses (max_tv1 but for a heel notch, max_tv2 for heel and
// double notches) puts its depth at Nelu52_Deepest_Step from the limit of h_G,
// h_D and gamma (at most the field's maximum) down to the field's minimum;
// with both switches of a double step joint the heel at that limit and the
// front step as deep as it may be beside it. The window's "Max" and the
// reader of an input file both ask here, so that a stored switch gives the
// same depths on every path. Input that describes no joint (gamma not between
// 0 and 90 degrees, h_G or h_D not above 0) has no such depth: no switch acts.
struct Nelu52MaxSteps {
    bool tv1 = false; // t_v1 follows its switch, and is then tv1_depth
    bool tv2 = false;
    int tv1_depth = 0;
    int tv2_depth = 0;
};
Nelu52MaxSteps Nelu52_Max_Steps(const NELU52_DATA& d);
// Why such a joint is not verified, the same words in the window and without
// one: "t_v = 60 mm > max. 50 mm (NCI NA.12.1)", or "(h_D · cos γ)" where
// the strut's depth governs; "t_v2 = 30 mm ≤ t_v1 = 40 mm: " and
// NELU52_HEEL_NOT_DEEPER for a heel not deeper than its front step; the step
// named as the window labels it for the joint type typ, the depth as stored
// (with comma: a decimal comma).
QString Nelu52_Step_Depth_Reason(const StepDepthExcess& e, int typ, bool comma = false);
// "die Scherfläche des Fersenversatzes läuft durch den Stirnversatz" (UTF-8).
extern const char NELU52_HEEL_NOT_DEEPER[];
// Whether a double step joint's heel is deeper than its front step, but less
// than 10 mm deeper: the carpenters' rule, which no annex states, wants 10 mm
// so that the shear planes of the two steps do not fall together. A heel not
// deeper at all is not verified (Nelu52_Step_Depth_Excess), and its reason
// stands alone.
// The depths are compared as they are stated, each with the decimals it is
// written with and the difference rounded there by the one rule of printed
// numbers: t_v1 = 22.01 and t_v2 = 32.01 mm keep the rule, whatever the
// binary difference of the two doubles.
bool Nelu52_Heel_Below_Rule(const NELU52_DATA& d);
// The advice for such a heel, with its source and its reason (UTF-8): the
// window, a run without window and the list say it in these words, the list
// with its subscripts and signs.
extern const char NELU52_HEEL_ADVICE[];
// The reasons of the last calculation of d (its tv_zu_tief), joined by "; ";
// empty when its step depths kept their limit.
QString Nelu52_Step_Depth_Reasons(const NELU52_DATA& d, bool comma = false);

// The texts that report such input, the same in the window and without one.
extern const char NELU52_OUTSIDE_TITLE[];    // "Werte außerhalb der Eingabebereiche"
extern const char NELU52_IMPOSSIBLE_TITLE[]; // "Eingabe nicht berechenbar"
QString Nelu52_Outside_Text(const QStringList& outside);
QString Nelu52_Impossible_Text(const char* file, const QStringList& impossible, const QStringList& outside);
