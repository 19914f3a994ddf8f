// The one rule of the characters of a typed name or title (see the header).
#include "platform/kovtextrule.h"

#include <unicode/uchar.h>

#include <QStringList>
#include <QVector>

#include "platform/kovcp.h"
#include "platform/olireader.h"

namespace {

bool is_control(unsigned u) { return u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F); }

const unsigned SOFT_HYPHEN = 0xAD;

QString code_of(unsigned u)
{
    return QStringLiteral("U+") + QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// A character the list shows nothing for, by a name a reader knows: the
// control characters by their usual abbreviations.
QString unseen_name(unsigned u)
{
    static const char* const c0[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                       "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                       "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    if (u == SOFT_HYPHEN) return QStringLiteral("weiches Trennzeichen");
    if (u < 0x20) return QStringLiteral("Steuerzeichen ") + QLatin1String(c0[u]);
    if (u == 0x7F) return QStringLiteral("Steuerzeichen DEL");
    return QStringLiteral("Steuerzeichen");
}

// Its Unicode name ("EURO SIGN"); empty where it has none.
QString unicode_name(unsigned u)
{
    char name[128];
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = u_charName(UChar32(u), U_UNICODE_CHAR_NAME, name, int32_t(sizeof name), &err);
    if (U_FAILURE(err) || n <= 0 || n >= int32_t(sizeof name)) return QString();
    return QString::fromLatin1(name, n);
}

// A name for a character that cannot be shown: readable for the unseen
// ones, else its Unicode name.
QString name_of(unsigned u)
{
    if (is_control(u) || u == SOFT_HYPHEN) return unseen_name(u);
    return unicode_name(u);
}

// The byte by which the list draws the character with a sign of its font
// (α, ψ, ∞); -1 when it has none. Mark-up bytes draw nothing of their own.
int list_sign_byte(unsigned u)
{
    if (is_control(u) || u == SOFT_HYPHEN) return -1;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const unsigned char c = (unsigned char)b;
        if (c != 0xCE && c != 0xFA && Oli_Char_Of_Byte(c) == u && Kov_Cp_Code_Point(KOV_CP850, c) != u) return b;
    }
    return -1;
}

} // namespace

KovTextFault Kov_Text_Char_Fault(unsigned u)
{
    if (is_control(u) || u == SOFT_HYPHEN) return KOV_TEXT_UNSEEN;
    if (u < 0x80) return KOV_TEXT_KEPT;
    const int b = (u >= 0xD800 && u <= 0xDFFF) ? -1 : Kov_Cp_Byte_Of(KOV_CP850, u);
    if (b < 0) return KOV_TEXT_NOT_CP850;
    if (Oli_Byte_Reads_Otherwise((unsigned char)b)) return KOV_TEXT_LIST_SIGN;
    if (Kov_Cp_Byte_Of(KOV_CP1252, u) < 0) return KOV_TEXT_NOT_SYSTEM;
    return KOV_TEXT_KEPT;
}

bool Kov_Text_Char_Misprinted(unsigned u)
{
    const KovTextFault f = Kov_Text_Char_Fault(u);
    return f != KOV_TEXT_KEPT && f != KOV_TEXT_NOT_SYSTEM;
}

namespace {

// The character at i (a pair of surrogates as one), i moved past it.
unsigned char_at(const QString& text, int* i)
{
    const QChar c = text.at(*i);
    ++*i;
    if (c.isHighSurrogate() && *i < text.size() && text.at(*i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at((*i)++));
    return c.unicode();
}

} // namespace

unsigned Kov_Text_First_Refused(const QString& text)
{
    for (int i = 0; i < text.size();) {
        const unsigned u = char_at(text, &i);
        if (Kov_Text_Char_Fault(u) != KOV_TEXT_KEPT) return u;
    }
    return 0;
}

QString Kov_Text_Kept(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const int from = i;
        if (Kov_Text_Char_Fault(char_at(text, &i)) == KOV_TEXT_KEPT) out += text.mid(from, i - from);
    }
    return out;
}

QString Kov_Text_Char_Shown(unsigned u)
{
    if (Kov_Text_Char_Fault(u) == KOV_TEXT_UNSEEN) return code_of(u) + QStringLiteral(" (") + unseen_name(u) + ')';
    return QString::fromUtf8("„%1“ (%2)").arg(QString::fromUcs4(&u, 1), code_of(u));
}

std::string Kov_Text_Char_Named_Cp850(unsigned u)
{
    std::string out = code_of(u).toStdString();
    const int sign = list_sign_byte(u);
    const QString name = name_of(u);
    if (sign >= 0)
        out += ' ' + std::string(1, char(sign));
    else if (!name.isEmpty())
        out += ' ' + Kov_Utf8_To_Cp(KOV_CP850, name.toStdString());
    return out;
}

namespace {

// The sentence that refuses the one character u.
QString char_refusal(unsigned u, const QString& field, bool cp850)
{
    QString shown = Kov_Text_Char_Shown(u);
    if (cp850 && Kov_Text_Char_Fault(u) != KOV_TEXT_UNSEEN) {
        // The window's words as far as the screen draws them: its code page
        // has no „“ (its messages quote straight), and a character it lacks
        // is named by its code alone.
        shown = Kov_Cp_Byte_Of(KOV_CP850, u) < 0
                    ? code_of(u)
                    : QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&u, 1), code_of(u));
    }
    switch (Kov_Text_Char_Fault(u)) {
        case KOV_TEXT_UNSEEN:
            return QString::fromUtf8("Das Zeichen %1 %2 zeigt die Ausgabeliste nicht an; es wird nicht übernommen.")
                .arg(shown, field);
        case KOV_TEXT_NOT_CP850:
            return QString::fromUtf8("Das Zeichen %1 %2 gibt es im Zeichensatz der Ausgabeliste (Codepage 850) nicht; "
                                     "es wird nicht übernommen.")
                .arg(shown, field);
        case KOV_TEXT_LIST_SIGN:
            return QString::fromUtf8("Das Zeichen %1 %2 stünde in der Ausgabeliste als anderes Zeichen (die Liste "
                                     "schreibt mit seinem Code ein Symbol); es wird nicht übernommen.")
                .arg(shown, field);
        default:
            return QString::fromUtf8("Das Zeichen %1 %2 kann die Eingabedatei der Position nicht speichern; es wird "
                                     "nicht übernommen.")
                .arg(shown, field);
    }
}

} // namespace

QString Kov_Text_Refusal(const QString& text, const QString& field, bool cp850)
{
    // Every character refused is named, each once, in the order of the
    // text: a pasted text is corrected at once, not one refusal after
    // another.
    QStringList sentences;
    QVector<unsigned> named;
    for (int i = 0; i < text.size();) {
        const unsigned u = char_at(text, &i);
        if (Kov_Text_Char_Fault(u) == KOV_TEXT_KEPT || named.contains(u)) continue;
        named << u;
        sentences << char_refusal(u, field, cp850);
    }
    return sentences.join(QLatin1Char(' '));
}

namespace {

QString& typed_field()
{
    static QString field;
    return field;
}

} // namespace

void Kov_Text_Set_Typed_Field(const QString& field) { typed_field() = field; }

QString Kov_Text_Typed_Field() { return typed_field().isEmpty() ? QStringLiteral("in der Eingabe") : typed_field(); }
