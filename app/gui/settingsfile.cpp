// Reads and writes the INI files of the main window's settings without QSettings, so that one
// damaged value costs only itself: bytes, colours and fonts as stored variants.
#include "app/gui/settingsfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include <QDataStream>
#include <QPair>

#include "platform/kovfilefailure.h"
#include "platform/kovpath.h"

namespace {

// The type numbers that QDataStream writes before a stored variant.
enum : quint32 { TYPE_QFONT = 64, TYPE_QCOLOR = 67 };
// Settings files are a few hundred bytes; a longer one is no settings file.
enum { MAX_FILE_BYTES = 1 << 20 };

// Used by both unescape and escape, so a digit counts alike when a value is read and when it is
// written.
bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Precondition: c passed hex_digit; any other character falls to the last line, e.g. 'B' gives 11
// and so would 'G'.
int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Never cuts below limit, so whitespace that came from an escape (a "\t" at the end) survives.
void chop_trailing_spaces(QString& s, int limit)
{
    int n = s.size();
    while (n > limit && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QLatin1Char('\t'))) --n;
    s.truncate(n);
}

// A value with QSettings' escapes undone: quotes, "\n", "\x41", "\101" and a
// backslash before a line end. false when it is a list (an unquoted comma).
bool unescape(const QByteArray& raw, QString* out)
{
    // Set when any quote was seen; a quoted value keeps its trailing spaces.
    QString s;
    bool quoted = false;
    bool in_quotes = false;
    int i = 0;
    const int n = raw.size();
    auto skip_spaces = [&] {
        while (i < n && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    skip_spaces();
    // Length of s after the last escape; trailing-space chopping stops there.
    int chop_limit = 0;
    while (i < n) {
        const char c = raw[i];
        if (c == '\\') {
            // A lone backslash at the end of the value yields nothing.
            if (++i >= n) break;
            const char e = raw[i++];
            const char* simple = std::strchr("abfnrtv\"?'\\", e);
            // strchr also finds the terminating NUL, hence the check on '\0'; the found position
            // indexes kCodes, e.g. 'n' at index 3 gives '\n'.
            if (e != '\0' && simple) {
                static const char kCodes[] = "\a\b\f\n\r\t\v\"?'\\";
                s += QLatin1Char(kCodes[simple - "abfnrtv\"?'\\"]);
                continue;
            }
            if (e == 'x' || (e >= '0' && e <= '7')) {
                // Masked to 16 bits to fit one QChar: "\x41" gives 0x41, "\101" gives 1*64+0*8+1 =
                // 65, both 'A'.
                int value = 0;
                if (e == 'x') {
                    // "\x" without a digit stands for nothing.
                    if (i >= n || !hex_digit(raw[i])) continue;
                    while (i < n && hex_digit(raw[i])) value = ((value << 4) + hex_value(raw[i++])) & 0xffff;
                } else {
                    value = e - '0';
                    while (i < n && raw[i] >= '0' && raw[i] <= '7') value = ((value << 3) + (raw[i++] - '0')) & 0xffff;
                }
                s += QChar(ushort(value));
            } else if ((e == '\n' || e == '\r') && i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) {
                ++i;
            }
            chop_limit = s.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            // Quotes only toggle and are dropped; spaces after a closing quote are skipped, so "a"
            // "b" reads as ab.
            in_quotes = !in_quotes;
            if (!in_quotes) skip_spaces();
            continue;
        }
        // An unquoted comma marks a QSettings list, which no setting here uses.
        if (c == ',' && !in_quotes) return false;
        s += QLatin1Char(c);
        ++i;
    }
    if (!quoted) chop_trailing_spaces(s, chop_limit);
    *out = s;
    return true;
}

// The bytes of a "@Variant(...)" value: a stored type number, then the value.
bool variant_bytes(const QString& value, quint32 type, QByteArray* bytes)
{
    const QLatin1String head("@Variant(");
    if (!value.startsWith(head) || !value.endsWith(QLatin1Char(')'))) return false;
    const QString inner = value.mid(head.size(), value.size() - head.size() - 1);
    for (const QChar ch : inner)
        if (ch.unicode() > 0xff) return false;
    const QByteArray b = inner.toLatin1();
    if (b.size() < 4) return false;
    // The first four bytes are the type number, big-endian: 00 00 00 43 gives 67, TYPE_QCOLOR.
    const quint32 stored = (quint32(uchar(b[0])) << 24) | (quint32(uchar(b[1])) << 16) | (quint32(uchar(b[2])) << 8) |
                           quint32(uchar(b[3]));
    if (stored != type) return false;
    *bytes = b.mid(4);
    return true;
}

QByteArray escape(const QString& value)
{
    QByteArray out;
    bool needs_quotes = false;
    // After "\0" or "\x..", a following hex digit would be read into the same escape, so it is
    // escaped too: 0x7f then '1' becomes "\x7f\x31".
    bool escape_next_if_digit = false;
    for (const QChar qc : value) {
        const uint ch = qc.unicode();
        // ';', ',' and '=' force quotes; an unquoted comma would make unescape reject the value.
        if (ch == ';' || ch == ',' || ch == '=') needs_quotes = true;
        if (escape_next_if_digit && ch < 0x80 && hex_digit(char(ch))) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escape_next_if_digit = false;
        switch (ch) {
            case '\0':
                out += "\\0";
                escape_next_if_digit = true;
                break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"':
            case '\\':
                out += '\\';
                out += char(ch);
                break;
            default:
                // Control characters and everything from 0x7f up go out as hex, e.g. 'ä' (0xe4) as
                // "\xe4", so the file stays ASCII.
                if (ch <= 0x1f || ch >= 0x7f) {
                    out += "\\x" + QByteArray::number(ch, 16);
                    escape_next_if_digit = true;
                } else {
                    out += char(ch);
                }
        }
    }
    // Leading or trailing spaces are quoted because unescape skips and chops unquoted ones.
    if (needs_quotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
    return out;
}

} // namespace

// Returns the [General] keys with unescaped values; an unreadable or missing file gives an empty
// map, with *refused set only when a name was given.
QMap<QString, QString> Settings_File_Read(const char* name, QString* refused)
{
    QMap<QString, QString> values;
    if (refused) refused->clear();
    // A larger file is no settings file of this program's: refused unread,
    // named with its size and the bound.
    FILE* f = name && *name ? Kov_Fopen_Within(name, MAX_FILE_BYTES) : nullptr;
    if (!f) {
        const int err = errno;
        if (refused && name && *name) {
            *refused = QString::fromStdString(Kov_Read_Failure_Text(name, err));
            // Nor is it replaced by a save (Settings_File_Write): said now.
            if (err == EFBIG)
                *refused += QString::fromUtf8(" Sie bleibt, wie sie ist: die Einstellungen werden nicht in ihr "
                                              "gespeichert.");
        }
        return values;
    }
    QByteArray text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < MAX_FILE_BYTES) text.append(buf, int(got));
    std::fclose(f);

    // Keys before any section header count as [General].
    bool general = true;
    int pos = 0;
    while (pos < text.size()) {
        // One line; a backslash before the line end continues it.
        int end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
            // A backslash carries the next character into the line, so an escaped line end
            // continues it.
            if (text[end] == '\\' && end + 1 < text.size()) ++end;
            ++end;
        }
        const QByteArray line = text.mid(pos, end - pos);
        // Skips one line-end character; the second of a CR LF pair yields an empty line, skipped
        // below.
        pos = end + 1;
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';')) continue;
        if (trimmed.startsWith('[')) {
            const int close = trimmed.indexOf(']');
            // Without a ']' the rest of the line is the section name.
            const QByteArray section = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            general = section.compare("General", Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf('=');
        // No '=' or an empty key: the line is ignored.
        if (!general || eq <= 0) continue;
        const QString key = QString::fromLatin1(line.left(eq).trimmed());
        QString value;
        // A later duplicate replaces an earlier value; a list removes the key, even one read
        // earlier. "@@" is unmarked back to "@", undoing the writer's marking.
        if (unescape(line.mid(eq + 1), &value))
            values.insert(key, value.startsWith(QLatin1String("@@")) ? value.mid(1) : value);
        else
            values.remove(key);
    }
    return values;
}

bool Settings_Value_Colour(const QString& value, QColor* colour)
{
    QByteArray b;
    // A stored QColor variant is checked before streaming; otherwise the value is read as a colour
    // name such as "#rrggbb".
    if (variant_bytes(value, TYPE_QCOLOR, &b)) {
        // colour model (1 byte), alpha, three components and a padding word (2 bytes
        // each); only the colour models Rgb, Hsv, Cmyk, Hsl and ExtendedRgb are colours.
        if (b.size() < 11) return false;
        // Models 1 to 5 (Rgb to ExtendedRgb) pass; 0, Invalid, and negatives are refused.
        const int model = qint8(b[0]);
        if (model < int(QColor::Rgb) || model > int(QColor::ExtendedRgb)) return false;
        QDataStream in(b);
        in.setVersion(QDataStream::Qt_4_0);
        QColor c;
        in >> c;
        if (in.status() != QDataStream::Ok || !c.isValid()) return false;
        *colour = c;
        return true;
    }
    // Any other "@" value is a variant of another type or marked text, not a colour.
    if (value.startsWith(QLatin1Char('@'))) return false;
    const QColor c(value.trimmed());
    if (!c.isValid()) return false;
    *colour = c;
    return true;
}

bool Settings_Value_Font(const QString& value, QFont* font)
{
    QByteArray b;
    // A stored QFont variant, or the text form that Settings_Font_Value writes and fromString
    // reads back.
    if (variant_bytes(value, TYPE_QFONT, &b)) {
        QDataStream in(b);
        in.setVersion(QDataStream::Qt_4_0);
        QFont f;
        in >> f;
        if (in.status() != QDataStream::Ok) return false;
        *font = f;
        return true;
    }
    if (value.isEmpty() || value.startsWith(QLatin1Char('@'))) return false;
    QFont f;
    if (!f.fromString(value)) return false;
    *font = f;
    return true;
}

bool Settings_Value_Bytes(const QString& value, QByteArray* bytes)
{
    const QLatin1String head("@ByteArray(");
    if (!value.startsWith(head) || !value.endsWith(QLatin1Char(')'))) return false;
    *bytes = value.mid(head.size(), value.size() - head.size() - 1).toLatin1();
    return true;
}

QString Settings_Font_Value(const QFont& font) { return font.toString(); }

// HexRgb drops alpha: a colour is stored as "#rrggbb".
QString Settings_Colour_Value(const QColor& colour) { return colour.name(QColor::HexRgb); }

QString Settings_Bytes_Value(const QByteArray& bytes)
{
    return QLatin1String("@ByteArray(") + QString::fromLatin1(bytes.constData(), bytes.size()) + QLatin1Char(')');
}

// Writes [General] and every pair in the given order; *failure is empty on success, else the
// reason.
bool Settings_File_Write(const char* name, const QList<QPair<QString, QString>>& values, QString* failure)
{
    // A file larger than any settings file is not this program's: it was not
    // read, and it is not replaced unasked either.
    struct stat st;
    // An existing regular file over MAX_FILE_BYTES is left untouched and reported with its size
    // and the bound.
    if (name && *name && ::stat(Kov_Path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size > MAX_FILE_BYTES) {
        if (failure)
            *failure = QString::fromUtf8("Die Datei „%1“ ist %2 Bytes groß; eine Datei dieser Art hat höchstens %3 "
                                         "Bytes. Sie ist keine Einstellungsdatei dieses Programms und bleibt, wie sie "
                                         "ist.")
                           .arg(QString::fromStdString(Oli_Absolute_Path(Kov_Path(name))))
                           .arg(qlonglong(st.st_size))
                           .arg(int(MAX_FILE_BYTES));
        return false;
    }
    QByteArray text = "[General]\n";
    for (const QPair<QString, QString>& kv : values) {
        // A text value starting with "@" is marked as QSettings marks it.
        const QString& v = kv.second;
        // Byte and variant values keep their "@"; other text starting with "@" gets a second one,
        // so "@x" is stored as "@@x" and read back as "@x".
        const bool typed = v.startsWith(QLatin1String("@ByteArray(")) || v.startsWith(QLatin1String("@Variant("));
        text += kv.first.toLatin1() + '=' +
                escape(!typed && v.startsWith(QLatin1Char('@')) ? QStringLiteral("@") + v : v) + '\n';
    }
    // The lambda reports whether all bytes were written; an empty returned text means the file was
    // replaced.
    const std::string why = Kov_Replace_File_Failure(name, [&text](FILE* f) {
        return std::fwrite(text.constData(), 1, size_t(text.size()), f) == size_t(text.size());
    });
    if (failure) *failure = QString::fromStdString(why);
    return why.empty();
}
