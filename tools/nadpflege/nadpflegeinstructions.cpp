// The instructions of host scripts (KOV_NAD_PFLEGE_LOESCHE, _NEU,
// _GAMMA_M): checked before anything changes, then carried out and told on
// the console.
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/nadpflegechange.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadrange.h"
#include "platform/kovcp.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovtextrule.h"

using namespace nadpflege_change;

namespace {

// A whole number and nothing else (the one reader of numbers from outside).
bool parse_int(const char* text, int* out)
{
    long v = 0;
    if (Kov_Read_Whole_In(text, INT_MIN, INT_MAX, &v) != KOV_NUMBER_OK) return false;
    *out = int(v);
    return true;
}

// A longer name is refused whole: cut, it would name another annex than the
// one the script asked for.
void refuse_name(const char* name, int why)
{
    // A character the window refuses is named with the window's message.
    const std::string refusal = Nad_Pflege_Name_Refusal(name);
    const std::string reason = refusal.empty() ? Nad_Pflege_Name_Reason(why) + "." : refusal;
    Kov_Fprintf(stderr, "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"%s\" kann kein neues Anwendungsdokument benennen: %s\n",
                Kov_Cp850_To_Console(name).c_str(), Kov_Utf8_To_Console(reason).c_str());
}

} // namespace

int Nad_Pflege_Gamma_M(const char* text, double* out, std::string* why)
{
    if (!text || !*text) return 0;
    std::unique_ptr<NadRecord> r(new NadRecord());
    NadRangeFault fault;
    const NadRangeKind* kind = Nad_Range_Of(r.get(), &r->ec5.gamma_m_solid, &fault);
    // A decimal point or, as everywhere else in the system, one decimal comma;
    // a hexadecimal number, "inf", "nan" or text after the number is none.
    double g = 0.0;
    if (Kov_Read_Number(text, &g) != KOV_NUMBER_OK || !Nad_Range_Holds(kind, g)) {
        if (why)
            *why = "KOV_NAD_PFLEGE_GAMMA_M=\"" + std::string(text) + "\": gamma_M von Vollholz und " +
                   "Brettschichtholz muss eine Zahl " + Nad_Range_Text(kind) + " sein.";
        return -1;
    }
    if (out) *out = g;
    return 1;
}

bool Nad_Pflege_Name_Of_Environment(const char* text, std::string* cp850_name)
{
    unsigned lacking = 0;
    if (Kov_Console_To_Cp850(text ? text : "", cp850_name, &lacking)) return true;
    // The window's message about the name: it names the first character the
    // window refuses, which may stand before the one code page 850 lacks.
    const QString field = QStringLiteral("im Namen des Anwendungsdokuments");
    QString refusal = Kov_Text_Refusal(QString::fromStdString(Kov_Console_To_Utf8(text ? text : "")), field);
    if (refusal.isEmpty()) refusal = Kov_Text_Refusal(QString::fromUcs4(&lacking, 1), field);
    // The name as the script set it, in the terminal's own character set.
    Kov_Fprintf(
        stderr, "NAD-Pflege: KOV_NAD_PFLEGE_NEU=\"%s\"%s", Kov_Utf8_To_Console(text ? text : "").c_str(),
        Kov_Utf8_To_Console(" kann kein neues Anwendungsdokument benennen: " + refusal.toStdString() + "\n").c_str());
    return false;
}

namespace {

// What a change must still tell, made or failed, goes to standard error;
// what it left behind makes the run fail (exit 2), so a script never takes it
// for a clean change.
void tell_notice(int* result)
{
    if (Nad_Pflege_Notice().empty()) return;
    Kov_Fprintf(stderr, "NAD-Pflege: %s\n", Kov_Utf8_To_Console(Nad_Pflege_Notice()).c_str());
    if (Nad_Pflege_Left_Behind()) *result = NAD_PFLEGE_FAILED;
}

// A change that failed (what, for the console): why, then what it must still
// tell (what it left behind beside the user's annexes).
int tell_failure(const std::string& what)
{
    const std::string why = Nad_Pflege_Last_Failure().text;
    Kov_Fprintf(stderr, "NAD-Pflege: %s%s%s\n", what.c_str(), why.empty() ? "" : ". ",
                Kov_Utf8_To_Console(why).c_str());
    int result = NAD_PFLEGE_FAILED;
    tell_notice(&result);
    return result;
}

// The source of the script's copy, which cannot be read: named with its
// file and what stands there, or the value and its range.
int tell_unread_source(const char* name, const std::string& why)
{
    Kov_Fprintf(stderr, "NAD-Pflege: das zu kopierende Anwendungsdokument \"%s\" kann nicht gelesen werden%s%s\n",
                Kov_Cp850_To_Console(name).c_str(), why.empty() ? "" : ". ", Kov_Utf8_To_Console(why).c_str());
    int result = NAD_PFLEGE_FAILED;
    tell_notice(&result);
    return result;
}

// The script's "Neu": a copy of the annex named active ("Deutschland" when
// that is not listed) under the name checked, with gamma_M where given. A
// user annex is read by its name under the same hold of the folder's lock as
// the addition, as the sheet's "Neu" reads it: a renumbering by another run
// since the list was read never makes it a copy of another annex.
// NAD_PFLEGE_CHANGED when added, else NAD_PFLEGE_FAILED with the reason told.
int add_copy(const char* active, const char* checked, const double* gamma)
{
    int base = Nad_List_Index(active);
    // Not listed, but a file of the folder that the list could not read may
    // hold it: no other annex is copied in its place.
    if (base < 0 && active && *Nad_List_May_Hold(active)) return tell_unread_source(active, Nad_List_May_Hold(active));
    if (base < 0) base = 1;
    const auto adjust = [gamma](NadRecord* r) {
        if (!gamma) return;
        r->ec5.gamma_m_solid = *gamma;
        r->ec5.gamma_m_glulam = *gamma;
    };
    const std::string source = NadList.names[base] ? NadList.names[base] : "";
    int number = 0;
    if (NadList.user_number[base] > 0) {
        number = Nad_Pflege_Add_Copy(source.c_str(), checked, adjust);
        if (!number && Nad_Pflege_Last_Failure().source_unread)
            return tell_unread_source(source.c_str(), Nad_Pflege_Last_Failure().text);
    } else {
        std::unique_ptr<NadRecord> r(new NadRecord());
        if (!Nad_Pflege_Load_Supplied(base, r.get())) return tell_unread_source(source.c_str(), Nad_Load_Fault());
        adjust(r.get());
        number = Nad_Pflege_Add(r.get(), checked);
    }
    if (!number)
        return tell_failure("das neue Anwendungsdokument \"" + Kov_Cp850_To_Console(checked) +
                            Kov_Utf8_To_Console("\" kann nicht gespeichert werden"));
    return NAD_PFLEGE_CHANGED;
}

} // namespace

int Nad_Pflege_Instructions(const char* active, const char* remove, const char* add, const char* gamma_m)
{
    int result = NAD_PFLEGE_UNCHANGED;
    // Checked before anything changes: a refused value leaves every file as it was.
    double gamma = 0.0;
    std::string why;
    const int with_gamma = add && *add ? Nad_Pflege_Gamma_M(gamma_m, &gamma, &why) : 0;
    if (with_gamma < 0) {
        Kov_Fprintf(stderr, "NAD-Pflege: %s\n", Kov_Utf8_To_Console(why).c_str());
        return NAD_PFLEGE_FAILED;
    }
    // So is the number of the annex to remove, which must be a whole number.
    int number = 0;
    if (remove && *remove && !parse_int(remove, &number)) {
        Kov_Fprintf(stderr, "NAD-Pflege: KOV_NAD_PFLEGE_LOESCHE=\"%s\"%s", Kov_Utf8_To_Console(remove).c_str(),
                    Kov_Utf8_To_Console(" ist keine ganze Zahl; zulässig ist die Nummer eines "
                                        "Anwendungsdokuments des Benutzers (1, 2, ...).\n")
                        .c_str());
        return NAD_PFLEGE_FAILED;
    }
    // So is a name no annex can have (whether a listed annex has it is seen
    // after the removal, which may free it).
    if (add && *add) {
        const int name_why = Nad_Pflege_Check_Name(add, nullptr);
        if (name_why != NAD_PFLEGE_NAME_OK && name_why != NAD_PFLEGE_NAME_TAKEN) {
            refuse_name(add, name_why);
            return NAD_PFLEGE_FAILED;
        }
    }
    // Without the user's folder no annex can be removed or added: the reason
    // comes first, once.
    Nad_Build_List();
    const std::string failure = Safeguard_Error_To_Tell();
    if (!failure.empty()) Kov_Fprintf(stderr, "NAD-Pflege: %s\n", Kov_Utf8_To_Console(failure).c_str());
    if (remove && *remove) {
        if (!Nad_Pflege_Remove(number))
            return tell_failure(Nad_Pflege_Last_Failure().changed
                                    ? "das Umnummerieren nach dem Entfernen des Anwendungsdokuments Nr. " +
                                          Kov_Utf8_To_Console(remove) + Kov_Utf8_To_Console(" ist gescheitert")
                                    : "das Anwendungsdokument Nr. " + Kov_Utf8_To_Console(remove) +
                                          Kov_Utf8_To_Console(" kann nicht entfernt werden"));
        result = NAD_PFLEGE_CHANGED;
        tell_notice(&result);
    }
    if (add && *add) {
        Nad_Build_List();
        char checked[NAD_NAME_SIZE];
        const int why = Nad_Pflege_Check_Name(add, checked);
        if (why != NAD_PFLEGE_NAME_OK) {
            refuse_name(add, why);
            return NAD_PFLEGE_FAILED;
        }
        const int added = add_copy(active, checked, with_gamma > 0 ? &gamma : nullptr);
        if (added != NAD_PFLEGE_CHANGED) return added;
        result = NAD_PFLEGE_CHANGED;
        tell_notice(&result);
    }
    return result;
}
