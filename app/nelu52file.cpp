// The input file of a position (format version 3) and its annex-name file.
//
// The input file is text in the Windows code page 1252, one record a line,
// values separated by one blank. Doubles are written like "%g" in the C locale
// whatever locale the process runs in, with as many digits as make each read
// back as the same double; a file is replaced only when its new version is
// complete.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <locale.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <QCryptographicHash>
#include <QStringList>

#include "app/nelu52annex.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "base/kovmsg.h"
#include "base/kovtxt.h"
#include "nad/nadactive.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovlocale.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovuserread.h"

namespace {

// A line holds at most LINE_MAX_BYTES - 1 bytes: as many as a typed text may.
enum { LINE_MAX_BYTES = NELU52_TEXT_MAX_BYTES + 1 };

// ---- writing ---------------------------------------------------------------------

// The style of "%g" in the C locale, with as many significant digits as the
// value needs to read back unchanged (at least the six of "%g", so a value
// that six digits hold is written as it always was).
QByteArray Num(double v)
{
    char buf[64];
    Kov_Format_Round_Trip(v, 'g', 6, buf, sizeof buf);
    return QByteArray(buf);
}

QByteArray Num(int v) { return QByteArray::number(v); }

// One line of values separated by single blanks.
template <typename... T> void Line(QByteArray& out, T... values)
{
    QByteArray line;
    for (const QByteArray& v : {Num(values)...}) {
        if (!line.isEmpty()) line += ' ';
        line += v;
    }
    out += line;
    out += '\n';
}

// A text on a line of its own: a line break inside it would shift every later
// line of the file, so it becomes a blank.
void Text_Line(QByteArray& out, const QString& text)
{
    QByteArray bytes = qstring_to_system8(text);
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    out += bytes;
    out += '\n';
}

// ---- what the position's files hold ------------------------------------------------

// The most bytes a line can take in the file: LINE_MAX_BYTES - 1 and "\r\n".
const qint64 kLineBytes = LINE_MAX_BYTES + 1;
// An annex-name file holds two empty lines, the keyword, the name and "0".
const qint64 kAnnexBound = 5 * kLineBytes;

// The digest of a file that is not there (no SHA-256 digest is one byte long).
const char kAbsent[] = "-";

// ---- numbers of the file -----------------------------------------------------------

// The text of a value as the one reader of numbers from outside reads it: the
// file writes its numbers in ASCII with a decimal point, so a text with any
// other character (a NUL, a tab, a blank or another control character, a byte
// above 0x7F such as 0xA0, a decimal comma) is no number of it: false then.
// On a line of several values a blank beside a value is never passed over:
// only one blank separates two values (line_parts), and every such line is
// split by that one rule. A whole number alone on its line is read with the
// blanks around it passed over (lone_value).
bool number_text(const QByteArray& bytes, QByteArray* text)
{
    for (char c : bytes)
        if ((unsigned char)c <= 0x20 || (unsigned char)c >= 0x7F || c == ',') return false;
    *text = bytes;
    return true;
}

// The one rule of what separates two values of a line: one blank. Any other
// byte beside a value (a tab, the no-break space 0xA0) belongs to the value,
// which it makes no number (number_text); two blanks make an empty part.
QStringList line_parts(const QString& line) { return line.split(QLatin1Char(' '), Qt::KeepEmptyParts); }

// The one rule of a line that holds a whole number alone (the version, the
// count of load combinations, the switch k_h of the sill): the number with
// the blanks (spaces, tabs) before and after it passed over, as a lone
// number's line has always been read (" 3", "3 " and "\t3" are 3); whatever
// else stands beside it is the value's and judged as such. *values: how many
// values the line holds between blanks, so that a line of two ("12 34") is
// named as one of two values and never taken for either.
QString lone_value(const QString& line, int* values)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    int begin = 0, end = line.size();
    while (begin < end && blank(line[begin])) ++begin;
    while (end > begin && blank(line[end - 1])) --end;
    *values = 0;
    for (int i = begin; i < end; ++i)
        if (!blank(line[i]) && (i == begin || blank(line[i - 1]))) ++*values;
    return line.mid(begin, end - begin);
}

bool number_text(const QString& s, QByteArray* text)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return number_text(s.toLatin1(), text);
}

// A double of the file, as a save writes it (a subnormal one too); false for
// any text that is no such number, or no finite one.
bool file_double(const QString& s, double* v)
{
    QByteArray text;
    return number_text(s, &text) && Kov_Read_Stored_Number(text.constData(), v) == KOV_NUMBER_OK;
}

// A whole number of the file within an int; false for any other text.
bool file_int(const QString& s, int* v)
{
    QByteArray text;
    long whole = 0;
    if (!number_text(s, &text) || Kov_Read_Whole_In(text.constData(), INT_MIN, INT_MAX, &whole) != KOV_NUMBER_OK)
        return false;
    *v = int(whole);
    return true;
}

// The count of line 4 where the file's head was not looked at: the bound is
// that of the most load combinations a position holds.
const long long kCountNotRead = -2;
// The count of a file whose lines end before a line 4.
const long long kNoLineFour = -3;
// The count of a file whose head the disk could not read.
const long long kCountUnread = -4;

qint64 lines_bound(long long count);

// The count of load combinations that line 4 of the file's head claims;
// -1 when that line holds no count, kNoLineFour when the file has no line 4.
// Line 4 is read where it stands, however long lines 1 to 3 are, up to the
// bound of the most load combinations: a line 4 not ended by then makes no
// file readable, and the count is kCountNotRead.
long long count_of_head(const QByteArray& bytes)
{
    const qint64 most = lines_bound(NELU52_LOAD_CASES_MAX);
    const QByteArray head = bytes.left(int(most));
    if (head.count('\n') < 4 && head.size() >= most) return kCountNotRead;
    const QList<QByteArray> lines = head.split('\n');
    if (lines.size() < 4) return kNoLineFour;
    QByteArray line = lines[3];
    if (line.endsWith('\r')) line.chop(1);
    // The count as the reading takes it: the line's lone value, by the rule
    // of every line of one whole number.
    int values = 0;
    const QString value = lone_value(QString::fromLatin1(line), &values);
    QByteArray text;
    long count = -1;
    if (values != 1 || !number_text(value, &text) || Kov_Read_Whole(text.constData(), &count) != KOV_NUMBER_OK)
        return -1;
    return count >= 0 ? count : -1;
}

// The count of count_of_head for the file open as fd, whose head is read
// without moving the stream's offset, line by line up to its line 4;
// kCountUnread (errno the disk's error) where that read failed.
long long claimed_count(int fd)
{
    const qint64 most = lines_bound(NELU52_LOAD_CASES_MAX);
    QByteArray head;
    int ends = 0;
    while (ends < 4 && head.size() < most) {
        std::string got;
        const int err =
            Kov_Pread_Upto(fd, size_t(std::min<qint64>(kLineBytes, most - head.size())), off_t(head.size()), &got);
        if (err != 0) {
            errno = err;
            return kCountUnread;
        }
        if (got.empty()) break;
        ends += int(std::count(got.begin(), got.end(), '\n'));
        head.append(got.data(), int(got.size()));
    }
    return count_of_head(head);
}

// The most bytes an input file can hold: 13 + 2n lines (n the count of load
// combinations on its line 4, 0 where that line holds no count, at most
// NELU52_LOAD_CASES_MAX), each of at most LINE_MAX_BYTES - 1 bytes and its
// line end.
qint64 lines_bound(long long count)
{
    if (count < 0) count = 0;
    return (13 + 2 * std::min<long long>(count, NELU52_LOAD_CASES_MAX)) * kLineBytes;
}
const qint64 kInputBound = (13 + 2 * qint64(NELU52_LOAD_CASES_MAX)) * kLineBytes;

qint64 input_bound(int fd)
{
    const long long count = claimed_count(fd);
    return count == kCountNotRead || count == kCountUnread ? kInputBound : lines_bound(count);
}

// The refusal of an input file larger than its lines allow: its size, the
// count of line 4 as claimed_count gives it (-1: the line holds none) or
// kCountNotRead, and the bound that follows.
QString too_large_refusal(const char* input_file, long long count)
{
    struct stat st;
    const qint64 size = ::stat(Kov_Path(input_file).c_str(), &st) == 0 ? qint64(st.st_size) : -1;
    const qint64 bound = count == kCountNotRead ? kInputBound : lines_bound(count);
    const QString lines = QString::fromUtf8("%1 Zeilen zu höchstens %2 Zeichen, also höchstens %3 Bytes")
                              .arg(bound / kLineBytes)
                              .arg(int(LINE_MAX_BYTES) - 1)
                              .arg(bound);
    QString has;
    if (count == kCountNotRead)
        has = QString::fromUtf8("eine Eingabedatei hat höchstens %1 Lastkombinationen und damit %2")
                  .arg(int(NELU52_LOAD_CASES_MAX))
                  .arg(lines);
    else if (count == kNoLineFour)
        has = QString::fromUtf8("sie hat keine Zeile 4 mit einer Anzahl von Lastkombinationen, und eine Eingabedatei "
                                "ohne Lastkombinationen hat %1")
                  .arg(lines);
    else if (count < 0)
        has = QString::fromUtf8("Zeile 4 nennt keine Anzahl von Lastkombinationen, und eine Eingabedatei ohne "
                                "Lastkombinationen hat %1")
                  .arg(lines);
    else
        has = QString::fromUtf8("eine Eingabedatei mit %1 Lastkombinationen (Zeile 4) hat %2").arg(count).arg(lines);
    return QString::fromUtf8("Die Datei ist %1 Bytes groß; %2. Sie wird nicht gelesen; alle Angaben bleiben bei ihren "
                             "Vorgaben")
        .arg(size)
        .arg(has);
}

// The refusal of an input file of `size` bytes for the count of its line 4
// (claimed_count): more load combinations than a position holds, or more
// bytes than their lines take; empty when neither.
QString count_refusal(const char* input_file, long long count, qint64 size)
{
    if (count > NELU52_LOAD_CASES_MAX)
        return QString::fromUtf8("Zeile 4 nennt %1 Lastkombinationen; eine Position hat höchstens %2. Die Datei wird "
                                 "nicht gelesen; alle Angaben bleiben bei ihren Vorgaben")
            .arg(count)
            .arg(int(NELU52_LOAD_CASES_MAX));
    const qint64 bound = count == kCountNotRead ? kInputBound : lines_bound(count);
    if (size > bound) return too_large_refusal(input_file, count);
    return QString();
}

qint64 annex_bound(int) { return kAnnexBound; }

// What a file holds now, as a save compares it with what the window saw: the
// SHA-256 digest of its bytes; for a file larger than a file of its kind can
// be, which is never read whole, its identity (device, inode, size, times);
// kAbsent when there is none; empty when that cannot be told, and then err is
// why (0 for what stands there instead of a regular file, which the file
// service refuses to replace anyway).
struct FileNow {
    QByteArray mark;
    int err = 0;
};

// The file open as fd, read from its start without moving the stream's offset
// up to the size it has now, or its identity beyond bound.
FileNow now_of(int fd, qint64 (*bound)(int))
{
    FileNow now;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        now.err = errno;
        return now;
    }
    if (!S_ISREG(st.st_mode)) return now;
    if (st.st_size > bound(fd)) {
        now.mark = QByteArray("#") + QByteArray::number(qulonglong(st.st_dev)) + ' ' +
                   QByteArray::number(qulonglong(st.st_ino)) + ' ' + QByteArray::number(qlonglong(st.st_size)) + ' ' +
                   QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
                   QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ' ' +
                   QByteArray::number(qlonglong(st.st_ctim.tv_sec)) + '.' +
                   QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
        return now;
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    // One byte beyond the size: a file that grew meanwhile differs anyway.
    for (off_t at = 0; at <= st.st_size;) {
        std::string got;
        const int err = Kov_Pread_Upto(fd, size_t(std::min<off_t>(65536, st.st_size + 1 - at)), at, &got);
        if (err != 0) {
            now.err = err;
            return now;
        }
        if (got.empty()) break;
        h.addData(got.data(), int(got.size()));
        at += off_t(got.size());
    }
    now.mark = h.result();
    return now;
}

// What the file at path holds now (opened as every file, so that a FIFO in
// its place cannot hold the save).
FileNow now_of(const std::string& path, qint64 (*bound)(int))
{
    FileNow now;
    errno = 0;
    FILE* f = Kov_Fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT || errno == ENOTDIR)
            now.mark = kAbsent;
        else if (Kov_Not_Regular_Kind(path.c_str()).empty())
            now.err = errno ? errno : EIO;
        return now;
    }
    now = now_of(::fileno(f), bound);
    std::fclose(f);
    return now;
}

// A file of the position that a save would replace although it is not what
// this window last read or wrote there: its path; err when it could not be
// read at all (then nobody can tell whether it changed); mark: what it held
// when the question named it.
struct ChangedFile {
    bool annex;
    std::string path;
    int err;
    QByteArray mark;
};
// The files the last question named, as they stood then.
std::vector<ChangedFile> g_changed;

// Notes the file at path as changed (its mark: what it holds now); true
// when the user has not yet agreed to replace it as it stands.
bool note_changed(bool annex, const std::string& path, const FileNow& now, const std::vector<ChangedFile>& accepted)
{
    const bool unreadable = now.mark.isEmpty() && now.err != 0;
    const ChangedFile c{annex, path, unreadable ? now.err : 0, now.mark};
    g_changed.push_back(c);
    for (const ChangedFile& a : accepted)
        if (a.annex == c.annex && a.path == c.path && a.err == c.err && a.mark == c.mark) return false;
    return true;
}

// Notes the file at path when it holds another content than seen, the mark
// of what this window read or wrote at seen_path. A file that is gone loses
// nothing; one that cannot be read is a reason to ask. true when the user has
// not yet agreed to replace it as it stands (accepted: the files that the
// answered question named, as they stood when it named them): then the
// question is asked again, naming it with the files already agreed to.
bool note_change(bool annex, const std::string& path, const std::string& seen_path, const QByteArray& seen,
                 qint64 (*bound)(int), const std::vector<ChangedFile>& accepted)
{
    if (path != seen_path || seen.isEmpty()) return false;
    const FileNow now = now_of(path, bound);
    const bool unreadable = now.mark.isEmpty() && now.err != 0;
    if (!unreadable && (now.mark.isEmpty() || now.mark == kAbsent || now.mark == seen)) return false;
    return note_changed(annex, path, now, accepted);
}

// A host's name of a position's file: absolute, its folders as they stand,
// its last part as given.
std::string host_name_of(const char* name) { return Oli_Absolute_Path(Kov_Path_Exact(name)); }

// The file a save under the host's name replaces when nothing changed: the
// one this window read or wrote under that name (seen_name, seen_path);
// another name's file is found anew, in whatever case it stands.
std::string read_target(const char* name, const std::string& seen_name, const std::string& seen_path)
{
    if (!seen_path.empty() && seen_name == host_name_of(name)) return seen_path;
    return Oli_Absolute_Path(Kov_Path(name));
}

// The file a save of a position's file replaces (*target: the path this
// window read or wrote under the host's name, found: what the host's name
// finds now, in whatever case). Where the name now finds another file than
// the one read (another program saved the name in another case meanwhile),
// that file is a change since the read, whatever it holds: a save into the
// file read would leave the other in the way of every later read, one into
// the other unasked would lose it. It is asked about as such; once the user
// agreed, it is the file replaced. Else the file read is replaced by its own name, if it
// changed only with the user's consent (note_change).
bool note_change_of_name(bool annex, const std::string& found, std::string* target, const std::string& seen_path,
                         const QByteArray& seen, qint64 (*bound)(int), const std::vector<ChangedFile>& accepted)
{
    if (found != *target) {
        const FileNow now = now_of(found, bound);
        const bool unreadable = now.mark.isEmpty() && now.err != 0;
        if (unreadable || (!now.mark.isEmpty() && now.mark != kAbsent)) {
            if (note_changed(annex, found, now, accepted)) return true;
            *target = found;
            return false;
        }
    }
    return note_change(annex, *target, seen_path, seen, bound, accepted);
}

// The bytes of the annex-name file: the active annex's block and "0".
QByteArray annex_file_content()
{
    char* buf = nullptr;
    size_t size = 0;
    FILE* m = ::open_memstream(&buf, &size);
    if (!m) return QByteArray();
    Nad_Write_Activ_Nadname(m);
    std::fputs("0\n", m);
    std::fclose(m);
    const QByteArray bytes(buf, int(size));
    std::free(buf);
    return bytes;
}

// ---- reading ---------------------------------------------------------------------

// The bytes of a refused value that a reader of the note would not see or
// not tell from others (a control character, a byte above 0x7F such as the
// no-break space 0xA0 that looks like a blank), named by their code:
// " (darin das Byte 0xA0)"; empty when there is none.
QString unseen_bytes(const QString& s)
{
    QStringList names;
    for (char c : qstring_to_system8(s)) {
        const unsigned char b = (unsigned char)c;
        if (b >= 0x20 && b < 0x7F) continue;
        const QString name =
            QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        if (!names.contains(name)) names << name;
    }
    if (names.isEmpty()) return QString();
    return names.size() == 1 ? QString::fromUtf8(" (darin das Byte %1)").arg(names[0])
                             : QString::fromUtf8(" (darin die Bytes %1)").arg(names.join(QStringLiteral(", ")));
}

// Reads the input file line by line and notes, in German, every place where
// it could not take what the file holds: a line that is missing or has another
// number of values, a value that is no finite number, a code outside its
// range. The member then keeps the value it had, and the note says which.
class Reader {
public:
    Reader(FILE* f, QStringList* problems) : f_(f), problems_(problems) {}

    int line() const { return line_; }

    // Reads the next line without its line end ("\n" or "\r\n"). false at the
    // end of the file; what then is not there is named once. A line of more
    // than LINE_MAX_BYTES - 1 bytes is damaged: it is read to its end and
    // named, *text stays empty and damaged() says so, so that nothing of it is
    // taken (a number cut short would pass for another value).
    bool Next(QString* text, const char* what, const char* instead = "bleiben bei ihren Vorgaben")
    {
        text->clear();
        damaged_ = false;
        QByteArray bytes;
        if (ended_ || !Read_Line(&bytes)) {
            if (!ended_)
                Note(QString::fromUtf8("Zeile %1 fehlt, die Datei endet vorher; %2 und alle folgenden Angaben "
                                       "bleiben bei ihren Vorgaben")
                         .arg(line_ + 1)
                         .arg(QString::fromUtf8(what)));
            ended_ = true;
            return false;
        }
        ++line_;
        if (damaged_) {
            Note(QString::fromUtf8("Zeile %1 ist länger als %2 Zeichen und wird nicht gelesen; %3 %4")
                     .arg(line_)
                     .arg(int(LINE_MAX_BYTES) - 1)
                     .arg(QString::fromUtf8(what))
                     .arg(QString::fromUtf8(instead)));
            return true;
        }
        *text = qstring_from_system8(bytes);
        return true;
    }

    // The line that Next read last was longer than a line may be.
    bool damaged() const { return damaged_; }

    // The parts of the next line when it has exactly n of them; an empty list
    // for a line with another count and at the end of the file.
    QStringList Parts(int n, const char* what, const char* instead = "bleiben bei ihren Vorgaben")
    {
        QString line;
        if (!Next(&line, what, instead) || damaged_) return QStringList();
        QStringList parts = line_parts(line);
        if (parts.size() != n) {
            // The note counts the values by the same rule, not the parts: a
            // doubled blank makes an empty part, but no value more.
            int values = 0;
            for (const QString& part : parts) values += part.isEmpty() ? 0 : 1;
            // A byte that separates no values (a tab, 0xA0 in place of a
            // blank) is named by its code, as inside a value: the reader
            // cannot tell how many values the line was meant to hold.
            const QString unseen = unseen_bytes(line);
            QString count;
            if (!unseen.isEmpty())
                count = QString::fromUtf8("Zeile %1 hat ihre Werte nicht durch je ein Leerzeichen getrennt%2")
                            .arg(line_)
                            .arg(unseen);
            else if (values == 0)
                count = QString::fromUtf8("Zeile %1 ist leer").arg(line_);
            else if (values == n)
                count = QString::fromUtf8("Zeile %1 hat ihre %2 Werte nicht durch je ein Leerzeichen getrennt")
                            .arg(line_)
                            .arg(n);
            else
                count = QString::fromUtf8("Zeile %1 hat %2 statt %3 Werte").arg(line_).arg(values).arg(n);
            Note(QString::fromUtf8("%1; %2 %3").arg(count, QString::fromUtf8(what), QString::fromUtf8(instead)));
            return QStringList();
        }
        return parts;
    }

    // The text of the next line's whole number alone on it (lone_value;
    // empty for a line of blanks, which its reader names as no value); an
    // empty list for a line of several values, named, and at the end of the
    // file.
    QStringList Lone(const char* what, const char* instead = "bleiben bei ihren Vorgaben")
    {
        QString line;
        if (!Next(&line, what, instead) || damaged_) return QStringList();
        int values = 0;
        const QString value = lone_value(line, &values);
        if (values <= 1) return QStringList{value};
        Note(QString::fromUtf8("Zeile %1 hat %2 Werte statt eines; %3 %4")
                 .arg(line_)
                 .arg(values)
                 .arg(QString::fromUtf8(what), QString::fromUtf8(instead)));
        return QStringList();
    }

    // A double of the current line; a text that is no finite number leaves
    // the member as it was (false).
    bool Dbl(const QString& s, const char* field, double* member)
    {
        double v = 0;
        if (file_double(s, &v)) {
            *member = v;
            return true;
        }
        Bad(s, field, Nelu52_Number_Text(*member).toLatin1());
        return false;
    }

    // The second copy of a value that the current line holds twice; the
    // first (text first, taken when first_taken) is used. A text that is no
    // finite number there is damage all the same, as the save would write
    // another value in its place; so is a number other than the first: the
    // file does not say which of the two is meant.
    void Second_Copy(const QString& s, const char* field, const QString& first, bool first_taken, double used)
    {
        double v = 0;
        if (!file_double(s, &v)) {
            Bad(s, (QByteArray(field) + " (zweite Angabe)").constData(), Nelu52_Number_Text(used).toLatin1());
        } else if (first_taken && v != used) {
            Note(QString::fromUtf8("Zeile %1: %2 steht zweimal darin, als „%3“ und als „%4“; die beiden Angaben "
                                   "widersprechen sich, verwendet wird %5")
                     .arg(line_)
                     .arg(QString::fromUtf8(field), first.left(40), s.left(40), Nelu52_Number_Text(used)));
        }
    }

    // A text line (a name) with a carriage return inside: our reader takes it
    // as part of the line, others as a line end, and a save writes a blank
    // in its place. It is damage; the text is taken with the blank.
    void Text_Without_Cr(QString* text, const char* field)
    {
        if (!text->contains(QLatin1Char('\r'))) return;
        text->replace(QLatin1Char('\r'), QLatin1Char(' '));
        Note(QString::fromUtf8("Zeile %1: %2 enthält einen Wagenrücklauf (CR); verwendet wird „%3“")
                 .arg(line_)
                 .arg(QString::fromUtf8(field))
                 .arg(text->left(80)));
    }

    // An integer of the current line within lo..hi; false when the member
    // keeps its value.
    bool Int(const QString& s, const char* field, int* member, int lo = INT_MIN, int hi = INT_MAX)
    {
        int v = 0;
        if (!file_int(s, &v)) {
            Bad(s, field, Num(*member));
        } else if (v < lo || v > hi) {
            Note(QString::fromUtf8("Zeile %1: %2 für %3 liegt außerhalb von %4 bis %5; verwendet wird %6")
                     .arg(line_)
                     .arg(v)
                     .arg(QString::fromUtf8(field))
                     .arg(lo)
                     .arg(hi)
                     .arg(*member));
        } else {
            *member = v;
            return true;
        }
        return false;
    }

    // The lines after the last one that the file's version holds: nothing of
    // them is read, so that a save would drop them; the first that holds
    // anything is named (empty lines at the end lose nothing).
    void Check_End(int version)
    {
        if (ended_) return;
        const int last = line_;
        QByteArray bytes;
        while (Read_Line(&bytes)) {
            ++line_;
            if (!bytes.trimmed().isEmpty()) {
                Note(QString::fromUtf8("Zeile %1 gehört nicht mehr zu einer Eingabedatei der Formatversion %2, deren "
                                       "Angaben mit Zeile %3 enden; sie und alle folgenden Zeilen werden nicht gelesen")
                         .arg(line_)
                         .arg(version)
                         .arg(last));
                return;
            }
            bytes.clear();
        }
    }

    void Note(const QString& text) { problems_->append(text); }

private:
    // The bytes of one line, at most LINE_MAX_BYTES - 1 of them besides the
    // line end; the rest of a longer line is consumed and the line marked
    // damaged. Byte by byte, so that a NUL inside a line cuts nothing either.
    bool Read_Line(QByteArray* line)
    {
        int c = getc_unlocked(f_);
        if (c == EOF) return false;
        for (; c != EOF && c != '\n'; c = getc_unlocked(f_)) {
            if (line->size() < LINE_MAX_BYTES)
                line->append(char(c)); // one byte more than a line may hold: a "\r" before "\n"
            else
                damaged_ = true;
        }
        if (line->endsWith('\r')) line->chop(1);
        if (line->size() > LINE_MAX_BYTES - 1) damaged_ = true;
        return true;
    }

    void Bad(const QString& s, const char* field, const QByteArray& used)
    {
        const QString what = s.isEmpty()
                                 ? QString::fromUtf8("kein Wert")
                                 : QString::fromUtf8("„%1“%2 ist keine gültige Zahl").arg(s.left(40), unseen_bytes(s));
        Note(QString::fromUtf8("Zeile %1: %2 für %3; verwendet wird %4")
                 .arg(line_)
                 .arg(what)
                 .arg(QString::fromUtf8(field))
                 .arg(QString::fromLatin1(used)));
    }

    FILE* f_;
    QStringList* problems_;
    int line_ = 0;
    bool ended_ = false;
    bool damaged_ = false;
};

// An input file that was there but could not be read as an input file of a
// known version (no access, or a first line that is no version 1 to 3). The
// form then shows defaults; before a save replaces that file, its bytes are
// kept as "<name>.bak", so that a damaged or newer file is never lost.
std::string g_unread_input;
// An input file that was there but could not be read (no rights, a read the
// disk broke off), and the system's error: the form holds nothing of it, so
// a save does not replace it.
std::string g_unreadable_input;
int g_unreadable_error = 0;
// The message of the last write that failed.
QString g_write_failure;

// A message (UTF-8) as a warning shows it, in code page 850: the German
// quotes, which the code page lacks, become the straight ones the other
// warnings quote with.
std::string warning_text(const std::string& utf8) { return Kov_Utf8_To_Cp(KOV_CP850, Kov_Utf8_Straight_Quotes(utf8)); }

// Replaces the file by what fill writes; a failure leaves its message.
// The last replacement put the new file in place, but the disk reported a
// failure when its folder was synced: it is told as a failure, and the file
// holds what this window wrote.
bool g_replaced_unsynced = false;

// path: the file as found, by its exact name (note_change_of_name).
bool replace_file(const std::string& path, const std::function<bool(FILE*)>& fill)
{
    errno = 0;
    const char* name = path.c_str();
    const int rc = Kov_Replace_File(name, fill);
    const int err = errno;
    g_replaced_unsynced = rc == KOV_REPLACE_NOT_SYNCED;
    if (rc == KOV_REPLACE_OK) return true;
    g_write_failure = QString::fromStdString(Kov_Write_Failure_Text(name, rc, err));
    return false;
}

// The most backups of one input file: "<name>.bak", then "<name>.bak2" up to
// "<name>.bak999" where the names before are taken.
enum { BACKUPS_MAX = 999 };

// Where the last save kept the bytes of a damaged input file, and the names
// it found taken, for the message after the save (Nelu52 tells it).
QString g_write_notice;

std::string backup_name(const std::string& input, int n)
{
    return input + ".bak" + (n > 1 ? std::to_string(n) : std::string());
}

// The message after a save that kept a damaged file's bytes: where they are,
// and which file of the usual name stays as it was.
QString backup_notice(const std::string& input, const std::string& backup)
{
    QString text =
        QString::fromUtf8("Die Eingabedatei „%1“ war beschädigt; ihr bisheriger Inhalt ist unverändert als "
                          "„%2“ gesichert.")
            .arg(QString::fromStdString(Oli_Absolute_Path(input)), QString::fromStdString(Oli_Absolute_Path(backup)));
    if (backup != backup_name(input, 1))
        text += QString::fromUtf8(" Die Datei „%1“ gab es schon; sie bleibt, wie sie ist.")
                    .arg(QString::fromStdString(Oli_Absolute_Path(backup_name(input, 1))));
    return text;
}

// Keeps the bytes of an unread input file as "<name>.bak" before a save
// replaces it, or under the first of "<name>.bak2", "<name>.bak3", ... that
// no file has: a backup never replaces a file (a user's own copy, the backup
// of an earlier damaged file). false when that copy cannot be made: the save
// must then not go on, or the damaged original would be gone; the message
// names the backup file, the reason and that the original stays.
bool Keep_Unread_Input(const char* input_file)
{
    if (!g_unreadable_input.empty() && Kov_Path(input_file) == g_unreadable_input) {
        g_write_failure =
            QString::fromUtf8("Die Eingabedatei „%1“ konnte beim Öffnen der Position nicht gelesen werden (%2); die "
                              "Eingaben dieses Fensters stammen nicht aus ihr. Sie wird nicht überschrieben und bleibt "
                              "unverändert.")
                .arg(QString::fromStdString(Oli_Absolute_Path(g_unreadable_input)),
                     QString::fromStdString(Kov_Unreadable_Reason(g_unreadable_input.c_str(), g_unreadable_error)));
        return false;
    }
    if (g_unread_input.empty() || Kov_Path(input_file) != g_unread_input) return true;
    // Gone meanwhile, or no file whose bytes could be kept (a FIFO, a folder,
    // a device in its place): nothing to keep.
    if (::access(g_unread_input.c_str(), F_OK) != 0 || !Kov_Not_Regular_Kind(g_unread_input.c_str()).empty()) {
        g_unread_input.clear();
        return true;
    }
    const std::string unread = g_unread_input;
    const QString stays =
        QString::fromUtf8(" Ohne diese Sicherungskopie wird die Eingabedatei „%1“ nicht überschrieben; sie bleibt "
                          "unverändert.")
            .arg(QString::fromStdString(unread));
    // A file larger than any input file is no position's input: it is
    // neither copied (gigabytes of something else) nor replaced.
    struct stat st;
    if (::stat(unread.c_str(), &st) == 0 && st.st_size > kInputBound) {
        g_write_failure =
            QString::fromUtf8("Die Datei „%1“ ist %2 Bytes groß, größer als eine Eingabedatei sein kann (höchstens %3 "
                              "Bytes); sie ist keine Eingabedatei dieses Programms. Sie wird weder als „%4“ gesichert "
                              "noch überschrieben; sie bleibt unverändert.")
                .arg(QString::fromStdString(Oli_Absolute_Path(unread)))
                .arg(qlonglong(st.st_size))
                .arg(kInputBound)
                .arg(QString::fromStdString(Oli_Absolute_Path(backup_name(unread, 1))));
        return false;
    }
    std::string bytes;
    const std::string unreadable = Kov_Read_File_Within(unread.c_str(), size_t(kInputBound), &bytes);
    if (!unreadable.empty()) {
        g_write_failure =
            QString::fromUtf8("Die Eingabedatei „%1“ kann für ihre Sicherungskopie nicht gelesen "
                              "werden: %2.")
                .arg(QString::fromStdString(Oli_Absolute_Path(unread)), QString::fromStdString(unreadable)) +
            stays;
        return false;
    }
    for (int n = 1; n <= BACKUPS_MAX; ++n) {
        const std::string backup = backup_name(unread, n);
        int rc = KOV_REPLACE_OK;
        const std::string failure = Kov_Create_File_Failure(
            backup.c_str(), [&bytes](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); },
            &rc);
        if (rc == KOV_REPLACE_EXISTS) continue;
        if (rc != KOV_REPLACE_OK) {
            g_write_failure = QString::fromStdString(failure) + stays;
            return false;
        }
        g_unread_input.clear();
        g_write_notice = backup_notice(unread, backup);
        return true;
    }
    g_write_failure = QString::fromUtf8("Für die Sicherungskopie der Eingabedatei „%1“ ist kein Name frei: „%2“ bis "
                                        "„%3“ gibt es schon.")
                          .arg(QString::fromStdString(Oli_Absolute_Path(unread)),
                               QString::fromStdString(Oli_Absolute_Path(backup_name(unread, 1))),
                               QString::fromStdString(Oli_Absolute_Path(backup_name(unread, BACKUPS_MAX)))) +
                      stays;
    return false;
}

// The load combinations: their count, then a name line and a line of values
// for each; a damaged combination is noted and left out. *kmod_lines gets,
// for each combination read, the line of its values: its k_mod is judged
// against its class once the position's annex is active. A class that could
// not be taken keeps the blank combination's, and so does a k_mod; the pair
// that results is judged all the same, as a save writes it and the next read
// judges it (negative line: the file's k_mod was not taken). false when the
// count could not be taken: which later line holds what depends on it, so
// nothing after it is read, and the one note says so.
bool read_load_cases(Reader& r, QVector<LoadCase>& lasten, QVector<int>* kmod_lines)
{
    kmod_lines->clear();
    lasten.clear();
    const char* const after = "werden nicht gelesen, und die Zeilen danach auch nicht: ihre Angaben bleiben bei ihren "
                              "Vorgaben";
    QStringList p = r.Lone("die Lastkombinationen", after);
    if (p.isEmpty()) return false;
    int n = 0;
    const QString count = p[0];
    if (!file_int(count, &n) || n < 0 || n > NELU52_LOAD_CASES_MAX) {
        r.Note(QString::fromUtf8("Zeile %1: „%2“%3 ist keine Anzahl von Lastkombinationen; es wird keine gelesen, und "
                                 "die Zeilen danach auch nicht: ihre Angaben bleiben bei ihren Vorgaben")
                   .arg(r.line())
                   .arg(count.left(40), unseen_bytes(count)));
        return false;
    }
    const int count_line = r.line();
    // The count is only a promise: reading stops at the end of the file.
    for (int i = 0; i < n; ++i) {
        LoadCase lc;
        const QByteArray nth = QString::fromUtf8("die Lastkombination Nr. %1").arg(i + 1).toUtf8();
        if (!r.Next(&lc.name, nth.constData(), "wird nicht gelesen")) {
            r.Note(QString::fromUtf8("Zeile %1 nennt %2 Lastkombinationen, gelesen wurden %3")
                       .arg(count_line)
                       .arg(n)
                       .arg(lasten.size()));
            break;
        }
        // A name that could not be read loses its combination; its line of
        // values is passed over.
        const bool named = !r.damaged();
        if (named) r.Text_Without_Cr(&lc.name, "der Name der Lastkombination");
        const QByteArray what = QString::fromUtf8("die Lastkombination „%1“").arg(lc.name.left(80)).toUtf8();
        p = r.Parts(9, named ? what.constData() : nth.constData(), "wird nicht gelesen");
        if (p.isEmpty() || !named) continue;
        r.Dbl(p[0], "N_d der Strebe", &lc.nd_strebe);
        const bool n = r.Dbl(p[1], "N_d der Schwelle", &lc.nd_schwelle);
        const bool m = r.Dbl(p[2], "M_d der Schwelle", &lc.md_schwelle);
        const bool v = r.Dbl(p[3], "V_d der Schwelle", &lc.vd_schwelle);
        // The sill's forces once more, in the order N, V, M.
        r.Second_Copy(p[4], "N_d der Schwelle", p[1], n, lc.nd_schwelle);
        r.Second_Copy(p[5], "V_d der Schwelle", p[3], v, lc.vd_schwelle);
        r.Second_Copy(p[6], "M_d der Schwelle", p[2], m, lc.md_schwelle);
        r.Int(p[7], "die Lasteinwirkungsdauer", &lc.kled, KLED_STAENDIG, KLED_FREI);
        // A "frei" k_mod outside its range is kept as the file holds it and
        // judged with the other input (Nelu52_Check_Input): nothing is
        // computed with it.
        const bool kmod = r.Dbl(p[8], "k_mod", &lc.kmod);
        lasten.append(lc);
        kmod_lines->append(kmod ? r.line() : -r.line());
    }
    return true;
}

// The format version of line 1; 0 for a line that holds no number.
int read_version(Reader& r)
{
    int version = 0;
    const QStringList p = r.Lone("die Formatversion", "ist unbekannt");
    if (!p.isEmpty()) {
        const QString& line = p[0];
        const bool ok = file_int(line, &version);
        if (!ok || version < 1 || version > 3) {
            r.Note(QString::fromUtf8("Zeile 1: „%1“%2 ist keine bekannte Formatversion (1 bis 3)")
                       .arg(line.left(40), unseen_bytes(line)));
            version = ok ? version : 0;
        }
    }
    return version;
}

// Lines 2 and 3: the sill's timber, service class and joint type, then the
// dimensions and the angle.
void read_sill_and_geometry(Reader& r, NELU52_DATA& d)
{
    QStringList p = r.Parts(4, "Holzart und Holzgüte der Schwelle, Nutzungsklasse und Bauteiltyp");
    if (!p.isEmpty()) {
        r.Int(p[0], "die Holzart der Schwelle", &d.holzart_sw, 0, NELU52_TIMBER_KIND_COUNT - 1);
        r.Int(p[1], "die Holzgüte der Schwelle", &d.holzguete_sw, 0, Nelu52_Grade_Count(d.holzart_sw) - 1);
        r.Int(p[2], "die Nutzungsklasse", &d.nkl, 1, 3);
        r.Int(p[3], "den Bauteiltyp", &d.typ, JOINT_STIRNVERSATZ, JOINT_DOPPELTER_VERSATZ);
    }
    p = r.Parts(7, "die Abmessungen und der Winkel");
    if (!p.isEmpty()) {
        r.Dbl(p[0], "b", &d.balken_b);
        r.Dbl(p[1], "h_G", &d.balken_hG);
        r.Dbl(p[2], "l_eff", &d.strebe_leff);
        r.Dbl(p[3], "h_D", &d.balken_hD);
        r.Dbl(p[4], "t_v1", &d.balken_tv1);
        r.Dbl(p[5], "t_v2", &d.balken_tv2);
        r.Dbl(p[6], "den Winkel gamma", &d.gamma);
    }
}

// The lines after the load combinations that every version holds: the
// sketch, the output, the checks' switches, k_h of the sill, the imports and
// the decimals. Returns the line of the "Max" switches when a switch of it
// was taken, else 0.
int read_options(Reader& r, NELU52_DATA& d)
{
    QStringList p = r.Parts(3, "die Grafikmaße");
    if (!p.isEmpty()) {
        r.Dbl(p[0], "die Grafikbreite", &d.graf_breite);
        r.Dbl(p[1], "die Grafikhöhe", &d.graf_hoehe);
        r.Int(p[2], "den optimalen Maßstab", &d.masstab_optimal, 0, 1);
    }
    p = r.Parts(2, "die Ausgabeoptionen");
    if (!p.isEmpty()) {
        r.Int(p[0], "die ausführliche Ausgabe", &d.ausfuehrlich, 0, 1);
        r.Int(p[1], "die Grafik in der Liste", &d.grafik, 0, 1);
    }
    p = r.Parts(4, "die Nachweisschalter");
    if (!p.isEmpty()) {
        r.Int(p[0], "den Nachweis Biegung", &d.nw_biegung, 0, 1);
        r.Int(p[1], "den Nachweis Querkraft", &d.nw_schub, 0, 1);
        r.Int(p[2], "den Nachweis der Strebe", &d.nw_strebe, 0, 1);
        r.Int(p[3], "„automatisch rechnen“", &d.cal_auto, 0, 1);
    }
    p = r.Lone("der Schalter k_h der Schwelle", "bleibt bei seiner Vorgabe");
    if (!p.isEmpty()) r.Int(p[0], "k_h der Schwelle", &d.mit_kh_sw, 0, 1);
    p = r.Parts(4, "die Importschalter und das Schnittufer");
    if (!p.isEmpty()) {
        r.Int(p[0], "den Schnittgrößenimport", &d.import_zov, 0, 1);
        r.Int(p[1], "den Materialimport", &d.import_mat, 0, 1);
        r.Int(p[2], "den Querschnittsimport", &d.import_geo, 0, 1);
        r.Int(p[3], "das Schnittufer", &d.linkes_schnittufer, 0, 1);
    }
    p = r.Parts(3, "die Nachkommastellen und die Max-Schalter");
    if (p.isEmpty()) return 0;
    r.Int(p[0], "die Nachkommastellen", &d.nk_zov, 0, NELU52_DECIMALS_MAX);
    const bool tv1 = r.Int(p[1], "Max t_v1", &d.max_tv1, 0, 1);
    const bool tv2 = r.Int(p[2], "Max t_v2", &d.max_tv2, 0, 1);
    return tv1 || tv2 ? r.line() : 0;
}

// A "Max" switch says that its step depth is the deepest the joint allows:
// the file holds that depth a second time, as the number of line 3. A number
// that is not it (edited by hand, written by an older version, or h_G
// changed by an import) disagrees with its switch; the file does not say
// which of the two is meant. It is damage, named with the switch's line and
// both values, and the switch's depth is used, as the window's "Max" sets it
// (once the user has confirmed it: nothing is computed from a damaged file
// before).
void note_max_disagreements(Reader& r, NELU52_DATA& d, int switches_line)
{
    if (switches_line == 0) return;
    const Nelu52MaxSteps max = Nelu52_Max_Steps(d);
    const struct {
        bool on;
        Nelu52Field field;
        double* depth;
        int deepest;
    } steps[] = {{max.tv1, NELU52_F_TV1, &d.balken_tv1, max.tv1_depth},
                 {max.tv2, NELU52_F_TV2, &d.balken_tv2, max.tv2_depth}};
    for (const auto& s : steps) {
        if (!s.on || *s.depth == s.deepest) continue;
        const QString name = Nelu52_Field_Label(s.field, d.typ);
        r.Note(QString::fromUtf8("Zeile %1: „Max“ ist für %2 gesetzt, aber %2 = %3 mm ist nicht die Tiefe, die „Max“ "
                                 "bei h_G = %4 mm, h_D = %5 mm und γ = %6° ergibt (%7 mm); die beiden Angaben "
                                 "widersprechen sich, verwendet wird %7 mm")
                   .arg(switches_line)
                   .arg(name, Nelu52_Number_Text(*s.depth), Nelu52_Number_Text(d.balken_hG),
                        Nelu52_Number_Text(d.balken_hD), Nelu52_Number_Text(d.gamma))
                   .arg(s.deepest));
        *s.depth = s.deepest;
    }
}

// From version 2 on: the fixing of the joint, its text and its bolt.
void read_fixing(Reader& r, NELU52_DATA& d)
{
    QString line;
    if (r.Next(&line, "der Text der Lagesicherung", "bleibt bei seiner Vorgabe") && !r.damaged()) {
        r.Text_Without_Cr(&line, "der Text der Lagesicherung");
        d.lagesicherung_text = line;
    }
    const QStringList p = r.Parts(4, "die Lagesicherung", "bleibt bei ihren Vorgaben");
    if (!p.isEmpty()) {
        r.Int(p[0], "die Lagesicherung durch Bolzen", &d.lagesicherung_bolzen, 0, 1);
        r.Int(p[1], "die Querschnittsschwächung", &d.querschnittsschwaechung, 0, 1);
        r.Dbl(p[2], "den Bolzendurchmesser", &d.d_bolzen);
        r.Int(p[3], "die Seite des Stirnversatzes", &d.stirn_gleich, 0, 1);
    }
}

// From version 3 on: the strut's own timber.
void read_strut_timber(Reader& r, NELU52_DATA& d)
{
    const QStringList p = r.Parts(4, "das Holz der Strebe");
    if (!p.isEmpty()) {
        r.Int(p[0], "die Holzart der Strebe", &d.holzart_st, 0, NELU52_TIMBER_KIND_COUNT - 1);
        r.Int(p[1], "die Holzgüte der Strebe", &d.holzguete_st, 0, Nelu52_Grade_Count(d.holzart_st) - 1);
        r.Int(p[2], "k_h der Strebe", &d.mit_kh_st, 0, 1);
        r.Int(p[3], "„Strebe wie Schwelle“", &d.st_wie_sw, 0, 1);
    }
}

// The lines of an input file that could be opened, in their order; what
// could not be taken goes into the object's read_problems. A file of no known
// version is kept as "<name>.bak" when a save replaces it. *kmod_lines: see
// read_load_cases.
void read_input_lines(FILE* f, NELU52_DATA& d, const char* input_file, QVector<int>* kmod_lines)
{
    Reader r(f, &d.read_problems);
    const int version = read_version(r);
    if (version < 1 || version > 3) g_unread_input = Kov_Path(input_file);
    read_sill_and_geometry(r, d);
    if (!read_load_cases(r, d.lasten, kmod_lines)) return;
    const int switches_line = read_options(r, d);
    note_max_disagreements(r, d, switches_line);
    if (version > 1) read_fixing(r, d);
    if (version > 2) read_strut_timber(r, d);
    if (version >= 1 && version <= 3) r.Check_End(version);
}

// A combination's k_mod is, but for the class "frei", the value of its
// load-duration class for the sill's timber and the service class (EN
// 1995-1-1 Table 3.1 through the active annex): the file holds a copy of it.
// A copy that disagrees (a k_mod changed by hand, or a class changed without
// its k_mod) is damage: the file does not say which of the two is meant. It
// is named with its line and both values, and the class's value is used, as
// the window uses it for such a combination (once the user has confirmed it:
// nothing is computed from a damaged file before). So with a class or a k_mod
// that could not be taken: the class that stands in for it has its own k_mod,
// and a k_mod that stands in for an unreadable one is its class's value (a
// save writes what is used, and the next read takes it back unchanged). true
// when one is named.
bool note_kmod_disagreements(NELU52_DATA& d, const QVector<int>& kmod_lines)
{
    bool named = false;
    for (int i = 0; i < d.lasten.size() && i < kmod_lines.size(); ++i) {
        LoadCase& lc = d.lasten[i];
        if (kmod_lines[i] == 0 || lc.kled == KLED_FREI) continue;
        const double of_class = d.kmod_for_class(lc.kled);
        if (lc.kmod == of_class) continue;
        const QString klasse = NELU52_DATA::kled_text(lc.kled, 1);
        if (kmod_lines[i] < 0)
            d.read_problems.append(
                QString::fromUtf8("Zeile %1: k_mod der Lastkombination „%2“ folgt ihrer Lasteinwirkungsdauer „%3“ "
                                  "(Holz der Schwelle, Nutzungsklasse %4); verwendet wird k_mod = %5 statt %6")
                    .arg(-kmod_lines[i])
                    .arg(lc.name.left(80), klasse)
                    .arg(d.nkl)
                    .arg(Nelu52_Number_Text(of_class), Nelu52_Number_Text(lc.kmod)));
        else
            d.read_problems.append(
                QString::fromUtf8("Zeile %1: k_mod = %2 der Lastkombination „%3“ ist nicht der Wert k_mod = %4 ihrer "
                                  "Lasteinwirkungsdauer „%5“ (Holz der Schwelle, Nutzungsklasse %6); die beiden "
                                  "Angaben widersprechen sich, verwendet wird %4")
                    .arg(kmod_lines[i])
                    .arg(Nelu52_Number_Text(lc.kmod), lc.name.left(80), Nelu52_Number_Text(of_class), klasse)
                    .arg(d.nkl));
        lc.kmod = of_class;
        named = true;
    }
    return named;
}

} // namespace

// ---- NELU52_DATA -------------------------------------------------------------------------

int NELU52_DATA::write_data(bool replace_changed)
{
    return write_file(nelu52_inp_name, nelu52_nad_name, replace_changed);
}

int NELU52_DATA::read_data() { return read_file(nelu52_inp_name, nelu52_nad_name); }

QByteArray NELU52_DATA::file_content() const
{
    QByteArray out;
    Line(out, 3);
    Line(out, holzart_sw, holzguete_sw, nkl, typ);
    Line(out, balken_b, balken_hG, strebe_leff, balken_hD, balken_tv1, balken_tv2, gamma);
    Line(out, lasten.size());
    for (const LoadCase& lc : lasten) {
        Text_Line(out, lc.name);
        // The sill's forces twice: in the order of the load table (N, M, V) and
        // in the order N, V, M.
        Line(out, lc.nd_strebe, lc.nd_schwelle, lc.md_schwelle, lc.vd_schwelle, lc.nd_schwelle, lc.vd_schwelle,
             lc.md_schwelle, lc.kled, lc.kmod);
    }
    Line(out, graf_breite, graf_hoehe, masstab_optimal);
    Line(out, ausfuehrlich, grafik);
    Line(out, nw_biegung, nw_schub, nw_strebe, cal_auto);
    Line(out, mit_kh_sw);
    Line(out, import_zov, import_mat, import_geo, linkes_schnittufer);
    Line(out, nk_zov, max_tv1, max_tv2);
    Text_Line(out, lagesicherung_text);
    Line(out, lagesicherung_bolzen, querschnittsschwaechung, d_bolzen, stirn_gleich);
    Line(out, holzart_st, holzguete_st, mit_kh_st, st_wie_sw);
    return out;
}

int NELU52_DATA::write_file(const char* input_file, const char* annex_file, bool replace_changed)
{
    if (!input_file || !*input_file) return 1;
    const QByteArray out = file_content();

    g_write_failure.clear();
    g_write_notice.clear();
    // What the service made and could not remove (a backup's second name),
    // on every way out: a failure's message names its own already.
    struct NameLeftBehind {
        ~NameLeftBehind()
        {
            const std::string left = Kov_Left_Behind_Text();
            if (left.empty()) return;
            if (!g_write_notice.isEmpty()) g_write_notice += QLatin1Char(' ');
            g_write_notice += QString::fromStdString(left);
        }
    } name_left_behind;
    // "Ja" replaces what the question named, as it stood when named: what
    // changed since (a third save while the question was open, a file it did
    // not name) is asked about again.
    std::vector<ChangedFile> accepted;
    if (replace_changed) accepted.swap(g_changed);
    g_changed.clear();
    // An annex name that could not be taken from the file stays in it until
    // the user chooses an annex: "Deutschland" only stands in for it.
    const bool with_annex = annex_file && *annex_file && Nad_Name_Read(nullptr) == NAD_NAME_TAKEN;
    const std::string path = Oli_Absolute_Path(Kov_Path(input_file));
    const std::string annex_path = with_annex ? Oli_Absolute_Path(Kov_Path(annex_file)) : std::string();

    // Two windows on one position, or another program: what was saved since
    // this window read or wrote a file is not replaced unasked (a file that
    // is gone loses nothing, one that cannot be read may hold anything). The
    // lock keeps every other save out from this check to the last replacement.
    std::vector<std::string> files{input_file};
    if (with_annex) files.emplace_back(annex_file);
    const KovFolderLock lock(files);
    if (lock.busy()) {
        // Held through the whole wait, or the user stopped waiting: nothing is saved.
        g_write_failure = QString::fromStdString(Kov_Write_Failure_Text(input_file, lock.result(), lock.error()));
        return 1;
    }
    // A folder that takes no lock at all (a share without locks): told once.
    const std::string unguarded = lock.unguarded_to_tell();
    if (!unguarded.empty()) Msg_Warnung(-1, "%s", warning_text(unguarded).c_str());
    std::string input_target = read_target(input_file, input_seen_name, input_seen_path);
    std::string annex_target = with_annex ? read_target(annex_file, annex_seen_name, annex_seen_path) : std::string();
    bool ask = note_change_of_name(false, path, &input_target, input_seen_path, input_seen, input_bound, accepted);
    if (with_annex)
        ask =
            note_change_of_name(true, annex_path, &annex_target, annex_seen_path, annex_seen, annex_bound, accepted) ||
            ask;
    if (ask) return NELU52_INPUT_CHANGED;
    g_changed.clear();
    if (!Keep_Unread_Input(input_file)) return 1;
    const bool written = replace_file(input_target, [&out](FILE* f) {
        return std::fwrite(out.constData(), 1, (size_t)out.size(), f) == (size_t)out.size();
    });
    if (!written && !g_replaced_unsynced) return 1;
    input_seen_path = input_target;
    input_seen_name = host_name_of(input_file);
    input_seen = QCryptographicHash::hash(out, QCryptographicHash::Sha256);
    if (!written) return 1;

    if (!with_annex) return 0;
    // The annex the file was read with is written back with the bytes it was
    // read with; another one the user chose is written as the list spells it.
    const QByteArray chosen = annex_file_content();
    const QByteArray annex = !annex_read_bytes.isEmpty() && chosen == annex_read_as ? annex_read_bytes : chosen;
    const bool annex_written = replace_file(annex_target, [&annex](FILE* f) {
        return !annex.isEmpty() && std::fwrite(annex.constData(), 1, (size_t)annex.size(), f) == (size_t)annex.size();
    });
    if (!annex_written && !g_replaced_unsynced) return 2;
    annex_seen_path = annex_target;
    annex_seen_name = host_name_of(annex_file);
    annex_seen = QCryptographicHash::hash(annex, QCryptographicHash::Sha256);
    if (!annex_written) return 2;
    return 0;
}

QString NELU52_DATA::write_failure() { return g_write_failure; }

QString NELU52_DATA::write_notice() { return g_write_notice; }

QString NELU52_DATA::changed_title()
{
    for (const ChangedFile& c : g_changed)
        if (!c.annex) return QString::fromUtf8("Eingabedatei geändert");
    return QString::fromUtf8("Anwendungsdokument geändert");
}

QString NELU52_DATA::changed_question()
{
    const QString since = QString::fromUtf8("seit dieses Fenster sie gelesen oder gespeichert hat");
    QString text;
    for (const ChangedFile& c : g_changed) {
        const QString file = QString::fromLocal8Bit(c.path.c_str());
        const QString what =
            c.annex ? QString::fromUtf8("Die Datei „%1“, die das Anwendungsdokument der Position nennt,").arg(file)
                    : QString::fromUtf8("Die Eingabedatei „%1“").arg(file);
        if (c.err != 0)
            text += QString::fromUtf8("%1 kann jetzt nicht gelesen werden (%2); ob sie geändert wurde, %3, ist nicht "
                                      "festzustellen.")
                        .arg(what, QString::fromStdString(Kov_System_Error_Text(c.err)), since);
        else
            text += QString::fromUtf8("%1 wurde geändert, %2 (von einem anderen Fenster dieser Position oder einem "
                                      "anderen Programm).")
                        .arg(what, since);
        if (c.annex)
            text += QString::fromUtf8(" Dieses Fenster rechnet mit dem Anwendungsdokument „%1“.")
                        .arg(qstring_from_cp850(Nad_Get_Active_Name()));
        text += QLatin1Char('\n');
    }
    bool input = false, annex = false;
    for (const ChangedFile& c : g_changed) (c.annex ? annex : input) = true;
    const QString with = input && annex ? QString::fromUtf8("den Eingaben und dem Anwendungsdokument")
                         : annex        ? QString::fromUtf8("dem Anwendungsdokument")
                                        : QString::fromUtf8("den Eingaben");
    if (g_changed.size() == 1)
        return text +
               QString::fromUtf8("Soll sie mit %1 dieses Fensters überschrieben werden? Mit „Nein“ bleibt die "
                                 "Datei, wie sie ist, und die Eingaben dieses Fensters werden nicht gespeichert.")
                   .arg(with);
    return text + QString::fromUtf8("Sollen sie mit %1 dieses Fensters überschrieben werden? Mit „Nein“ bleiben die "
                                    "Dateien, wie sie sind, und die Eingaben dieses Fensters werden nicht gespeichert.")
                      .arg(with);
}

namespace {

// The input file could not be read (the disk's error err, or no right to
// read it): it is named with that error. Nothing of it is taken, and it is
// neither called damaged nor kept as ".bak": a save does not replace it
// (Keep_Unread_Input), as the form holds nothing of what it holds.
int input_unreadable(NELU52_DATA& d, const char* input_file, const char* annex_file, int err)
{
    g_unread_input.clear();
    g_unreadable_input = Kov_Path(input_file);
    g_unreadable_error = err;
    d.read_problems.clear();
    d.read_problems.append(QString::fromStdString(Kov_Read_Failure_Text(input_file, err)));
    d.read_annex_file(annex_file);
    return 2;
}

} // namespace

int NELU52_DATA::read_file(const char* input_file, const char* annex_file)
{
    Nad_Publish_Active_Blocks();

    g_unread_input.clear();
    g_unreadable_input.clear();
    g_unreadable_error = 0;
    read_problems.clear();
    input_seen_path = input_file && *input_file ? Oli_Absolute_Path(Kov_Path(input_file)) : std::string();
    input_seen_name = input_file && *input_file ? host_name_of(input_file) : std::string();
    input_seen.clear();
    errno = 0;
    FILE* f = input_file && *input_file ? Kov_Fopen_Within(input_file, size_t(kInputBound)) : nullptr;
    if (!f) {
        const int err = errno;
        if (!input_file || !*input_file) return 1;
        // A position without input file yet: another window's first save is
        // a change as well.
        input_seen = now_of(input_seen_path, input_bound).mark;
        // No file yet is a new position. A file that is there but cannot be
        // read, or what stands in its place, is named: the form's defaults
        // are not the position's input. No position is larger than the lines
        // of its most load combinations: nothing of a larger file is read.
        const QString refused = err == EFBIG ? too_large_refusal(input_file, kCountNotRead)
                                             : QString::fromStdString(Kov_Read_Failure_Text(input_file, err));
        if (refused.isEmpty()) return 1;
        if (err != EFBIG && Kov_Not_Regular_Kind(input_file).empty())
            return input_unreadable(*this, input_file, annex_file, err);
        if (::access(Kov_Path(input_file).c_str(), F_OK) == 0) g_unread_input = Kov_Path(input_file);
        read_problems.append(refused);
        read_annex_file(annex_file);
        return 2;
    }
    // What the window saw, the count its line 4 claims and the file's bytes,
    // read whole before anything of them is taken: a read the disk broke off
    // is the disk's error, never the end of the file.
    const FileNow seen = now_of(::fileno(f), input_bound);
    errno = 0;
    const long long count = seen.err != 0 ? kCountUnread : claimed_count(::fileno(f));
    const int head_err = seen.err != 0 ? seen.err : count == kCountUnread ? (errno != 0 ? errno : EIO) : 0;
    if (head_err != 0) {
        std::fclose(f);
        return input_unreadable(*this, input_file, annex_file, head_err);
    }
    input_seen = seen.mark;
    // Nor is it larger than the lines of the combinations it claims, nor does
    // it claim more than a position can hold: such a file is damage, and
    // nothing of it is read.
    struct stat st;
    const QString refused =
        count_refusal(input_file, count, ::fstat(::fileno(f), &st) == 0 ? qint64(st.st_size) : qint64(0));
    if (!refused.isEmpty()) {
        read_problems.append(refused);
        g_unread_input = Kov_Path(input_file);
        std::fclose(f);
        read_annex_file(annex_file);
        return 2;
    }
    const KovFileRead got = Kov_Read_Stream(f, size_t(kInputBound));
    std::fclose(f);
    if (!got.ok() && got.error != EFBIG) return input_unreadable(*this, input_file, annex_file, got.error);
    if (!got.ok()) {
        // It grew beyond any input file while it was read.
        read_problems.append(too_large_refusal(input_file, kCountNotRead));
        g_unread_input = Kov_Path(input_file);
        read_annex_file(annex_file);
        return 2;
    }
    const QByteArray bytes = QByteArray::fromStdString(got.bytes);
    // Parsed from the bytes read, which no disk can break off.
    static char empty[1];
    FILE* m = ::fmemopen(bytes.isEmpty() ? empty : const_cast<char*>(bytes.constData()), size_t(bytes.size()), "rb");
    if (!m) return input_unreadable(*this, input_file, annex_file, errno != 0 ? errno : ENOMEM);
    QVector<int> kmod_lines;
    read_input_lines(m, *this, input_file, &kmod_lines);
    std::fclose(m);
    const bool damaged = !read_problems.isEmpty();
    read_annex_file(annex_file);
    // The classes' k_mod follow the annex now active. A damaged file is kept
    // as "<name>.bak" when a save replaces it.
    if (note_kmod_disagreements(*this, kmod_lines) || damaged) g_unread_input = Kov_Path(input_file);
    return read_problems.isEmpty() ? 0 : 2;
}

namespace {

// The annex-name file is not read (reason: which file and why, UTF-8): kept
// for the note, and told first.
void refuse_annex_name(const QString& reason)
{
    Nelu52_Set_Annex_Name_Refusal(reason);
    Msg_Warnung(-1, "%s",
                warning_text(QString::fromUtf8("Der Name des Anwendungsdokuments der Position wird "
                                               "nicht gelesen: %1; die Datei bleibt, wie sie ist.")
                                 .arg(reason)
                                 .toStdString())
                    .c_str());
}

} // namespace

namespace {

// The annex-name file is there but cannot be read (no rights, a link to
// itself, a read the disk broke off: the system's error err): it names the
// position's annex all the same, and the input file beside it is whole. It
// is warned of as a name that cannot be read, with the file and the disk's
// error, "Deutschland" only stands in for it, and a save keeps it until the
// user chooses an annex (replaced unasked, the choice it holds were lost).
void annex_name_unreadable(const std::string& path, const char* annex_file, int err)
{
    refuse_annex_name(
        QString::fromUtf8("die Datei „%1“ kann nicht gelesen werden: %2")
            .arg(QString::fromStdString(path), QString::fromStdString(Kov_Unreadable_Reason(annex_file, err))));
    Nad_Read_Activ_Nadname(nullptr, true);
    Nad_Publish_Active_Blocks();
}

} // namespace

void NELU52_DATA::read_annex_file(const char* annex_file)
{
    annex_seen_path.clear();
    annex_seen_name.clear();
    annex_seen.clear();
    annex_read_bytes.clear();
    annex_read_as.clear();
    Nelu52_Set_Annex_Name_Refusal(QString());
    if (!annex_file || !*annex_file) return;
    annex_seen_path = Oli_Absolute_Path(Kov_Path(annex_file));
    annex_seen_name = host_name_of(annex_file);
    Nad_Name_Read_Settled();
    errno = 0;
    FILE* a = Kov_Fopen(annex_file, "rb");
    if (!a) {
        const int err = errno;
        // A position without annex-name file yet: another window's first
        // save is a change as well.
        annex_seen = now_of(annex_seen_path, annex_bound).mark;
        // Nothing there: the German annex.
        const std::string reason = Kov_Read_Failure_Reason(annex_file, err);
        if (reason.empty()) return;
        // What stands in the file's place is not the position's annex.
        if (Kov_Not_Regular_Kind(annex_file).empty()) return annex_name_unreadable(annex_seen_path, annex_file, err);
        read_problems.append(QString::fromStdString(Kov_Read_Failure_Text(annex_file, err)));
        Nelu52_Set_Annex_Name_Refusal(
            QString::fromUtf8("die Datei „%1“ kann nicht gelesen werden: %2")
                .arg(QString::fromStdString(annex_seen_path), QString::fromStdString(reason)));
        Nad_Read_Activ_Nadname(nullptr, true);
        Nad_Publish_Active_Blocks();
        return;
    }
    const FileNow seen = now_of(::fileno(a), annex_bound);
    // The file holds nothing but the annex's name: without it, or larger
    // than it can be (then not read at all), it is damaged, warned of and
    // kept until the user chooses an annex. A file not read is named with
    // its size and the bound, first and in the note, as it has no name to
    // quote.
    struct stat st;
    bool too_large = ::fstat(::fileno(a), &st) == 0 && st.st_size > kAnnexBound;
    // Read whole before its name is looked for: a read the disk broke off is
    // the disk's error, never a file without a name.
    const KovFileRead got = too_large       ? KovFileRead()
                            : seen.err != 0 ? KovFileRead{std::string(), seen.err}
                                            : Kov_Read_Stream(a, size_t(kAnnexBound));
    std::fclose(a);
    too_large = too_large || got.error == EFBIG;
    if (!too_large && !got.ok()) return annex_name_unreadable(annex_seen_path, annex_file, got.error);
    annex_seen = seen.mark;
    if (too_large) {
        const std::string path = Oli_Absolute_Path(Kov_Path(annex_file));
        const QString reason = QString::fromUtf8("die Datei „%1“ ist %2 Bytes groß; eine Datei mit dem Namen eines "
                                                 "Anwendungsdokuments hat höchstens %3 Bytes")
                                   .arg(QString::fromStdString(path))
                                   .arg(qlonglong(st.st_size))
                                   .arg(kAnnexBound);
        refuse_annex_name(reason);
    }
    if (!too_large) annex_read_bytes = QByteArray::fromStdString(got.bytes);
    static char empty[1];
    FILE* m = too_large ? nullptr
                        : ::fmemopen(annex_read_bytes.isEmpty() ? empty : annex_read_bytes.data(),
                                     size_t(annex_read_bytes.size()), "rb");
    Nad_Read_Activ_Nadname(m, true);
    if (m) std::fclose(m);
    if (!annex_read_bytes.isEmpty() && Nad_Name_Read(nullptr) == NAD_NAME_TAKEN)
        annex_read_as = annex_file_content();
    else
        annex_read_bytes.clear();
    Nad_Publish_Active_Blocks();
}

const char NELU52_READ_PROBLEMS_TITLE[] = "Eingabedatei beschädigt";
const char NELU52_UNREADABLE_INPUT_TITLE[] = "Eingabedatei nicht lesbar";

bool Nelu52_Input_Unreadable() { return !g_unreadable_input.empty(); }

const char* Nelu52_Read_Problems_Title()
{
    return Nelu52_Input_Unreadable() ? NELU52_UNREADABLE_INPUT_TITLE : NELU52_READ_PROBLEMS_TITLE;
}

QString nelu52_read_problems_text(const char* file, const QStringList& problems, bool calculated)
{
    const QString name = QString::fromLocal8Bit(file ? file : "");
    QString text =
        Nelu52_Input_Unreadable()
            ? (calculated ? QString::fromUtf8("Die Eingabedatei %1 kann nicht gelesen werden. Im Fenster stehen die "
                                              "Vorgaben, nicht ihre Angaben; mit ihnen wird erst gerechnet, wenn Sie "
                                              "sie bei der Berechnung bestätigen, und beim Sichern bleibt die "
                                              "Eingabedatei, wie sie ist:")
                                .arg(name)
                          : QString::fromUtf8("Die Eingabedatei %1 kann nicht gelesen werden; es wird nicht gerechnet:")
                                .arg(name))
        : calculated ? QString::fromUtf8("Die Eingabedatei %1 ist beschädigt. Sie bleibt unverändert, bis "
                                         "Sie die Daten sichern; mit den genannten Werten wird erst gerechnet, "
                                         "wenn Sie sie bei der Berechnung bestätigen oder die Daten sichern:")
                           .arg(name)
                     : QString::fromUtf8("Die Eingabedatei %1 ist beschädigt; es wird nicht gerechnet:").arg(name);
    for (const QString& p : problems) text += QStringLiteral("\n") + p;
    return text;
}
