// The names of new annexes: what the window and a host script may name an
// annex, and why a name is refused.
#include "tools/nadpflege/nadpflege.h"

#include <cstring>
#include <string>

#include "nad/nadindex.h"
#include "nad/nadselect.h"
#include "platform/kovcp.h"
#include "platform/kovtextrule.h"

// Trims spaces at both ends and copies the trimmed name into out, cut to NAD_NAME_SIZE - 1 bytes,
// even when the name is then refused. It checks, in order, empty, too long, a refused byte and
// taken, and the first check that fails decides the result; for example "  Kunde  " is checked as
// "Kunde".
int Nad_Pflege_Check_Name(const char* name, char* out)
{
    if (!name) name = "";
    const char* begin = name;
    while (*begin == ' ') ++begin;
    size_t len = std::strlen(begin);
    while (len > 0 && begin[len - 1] == ' ') --len;
    // Caps the copy so that out, with its terminator, never takes more than NAD_NAME_SIZE bytes;
    // the checks below still use the full trimmed length.
    const size_t kept = len < size_t(NAD_NAME_SIZE - 1) ? len : size_t(NAD_NAME_SIZE - 1);
    if (out) {
        std::memcpy(out, begin, kept);
        out[kept] = '\0';
    }
    const std::string trimmed(begin, len);
    if (len == 0) return NAD_PFLEGE_NAME_EMPTY;
    if (!Nad_Name_Fits_Record(trimmed.c_str())) return NAD_PFLEGE_NAME_TOO_LONG;
    for (size_t i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(begin[i]);
        // 0xAE and 0xAF enclose the name in the annex and position files;
        // the rest is the one rule of a typed name, the window's.
        if (c == 0xAE || c == 0xAF || Kov_Text_Char_Fault(Kov_Cp_Code_Point(KOV_CP850, c)) != KOV_TEXT_KEPT)
            return NAD_PFLEGE_NAME_BAD_BYTE;
    }
    // A name that matches NAD_LOCAL_NAME under Nad_Same_Name, or one already in the list, counts
    // as taken.
    if (Nad_Same_Name(trimmed.c_str(), NAD_LOCAL_NAME) || Nad_List_Index(trimmed.c_str()) >= 0)
        return NAD_PFLEGE_NAME_TAKEN;
    return NAD_PFLEGE_NAME_OK;
}

std::string Nad_Pflege_Name_Refusal(const char* name, bool cp850)
{
    // The name is read as CP850 and turned into UTF-8 before it is judged; a null name becomes
    // empty text.
    const QString text = QString::fromStdString(Kov_Cp_To_Utf8(KOV_CP850, name ? name : ""));
    return Kov_Text_Refusal(text, QStringLiteral("im Namen des Anwendungsdokuments"), cp850).toStdString();
}

std::string Nad_Pflege_Name_Reason(int why)
{
    // Turns a Nad_Pflege_Check_Name result into a German sentence; OK gives "", and any unlisted
    // code, the bad-byte code among them, gets the bad-byte sentence.
    switch (why) {
        case NAD_PFLEGE_NAME_OK: return std::string();
        case NAD_PFLEGE_NAME_EMPTY: return "der Name ist leer";
        case NAD_PFLEGE_NAME_TOO_LONG:
            return "der Name darf höchstens " + std::to_string(NAD_NAME_SIZE - 1) + " Zeichen lang sein";
        case NAD_PFLEGE_NAME_TAKEN: return "ein Anwendungsdokument dieses Namens gibt es schon";
        default: return "der Name darf keine Steuerzeichen und weder « noch » enthalten";
    }
}

std::string Nad_Pflege_Unstorable_Name(const char* name)
{
    // A name that the record keeps gives ""; a name too long for the record names its length and
    // the limit, and every other name is described as running over several lines.
    if (Nad_Record_Keeps_Name(name)) return std::string();
    const std::string limit = std::to_string(NAD_NAME_SIZE - 1);
    const std::string named = "der Name „" + Kov_Cp_To_Utf8(KOV_CP850, name) + "“ ";
    const std::string lost = " fänden es die Positionen nicht mehr, die es nennen";
    if (!Nad_Name_Fits_Record(name))
        return named + "ist " + std::to_string(std::strlen(name)) +
               " Zeichen lang; gespeichert wird ein Anwendungsdokument mit höchstens " + limit +
               " Zeichen Namen, und unter seinen ersten " + limit + " Zeichen" + lost;
    return named +
           "geht über mehr als eine Zeile; gespeichert stünde ein Leerzeichen für jeden Zeilenumbruch, und "
           "unter diesem Namen" +
           lost;
}
