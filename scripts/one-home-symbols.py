#!/usr/bin/env python3
# The check by symbol of scripts/one-home.sh: reads the object files of a
# build (every library and program; the objects of test code aside) for what
# each function and data object refers to (each relocation in code and data:
# a call, an address taken, a pointer kept in a table), and prints each
# reference to
#   open     an open of a file by its name (the C and POSIX opens, popen, a
#            spawned program's file action posix_spawn_file_actions_addopen,
#            creat, mkstemp and the other makers of a temporary file by a
#            pattern, the file streams and their buffers, Qt's file, save-file,
#            temporary file, settings, pictures, picture readers and writers,
#            PDF writer and translations given a name, a process's standard
#            streams set to a named file, std::filesystem's copies, the MIME
#            database's type of a file, which reads the file, a shared
#            memory's key, a file of the temporary folder; and what Qt opens
#            itself by the name it is given: the application's style sheet, a
#            Markdown text's pictures, a picture a text cursor inserts by its
#            name, a document's and a browser's resources, a font's file, a
#            shader's source file),
#   remove   a removal, rename, link or truncation of a file by its name (the
#            C and POSIX remove, rename, renameat, renameat2, unlink,
#            unlinkat, rmdir, link, linkat, symlink, symlinkat, truncate; a
#            system call by its number, as renameat2 is called where the C
#            library lacks it; Qt's file, folder, file-system model, lock
#            file and temporary folder; the local server's removal of a
#            socket's name; the renames, removals, links and
#            resizes of std::filesystem and std::experimental::filesystem),
#            and a program or shell command run (system, posix_spawn, the
#            exec family, QProcess's execute and start), which does what
#            its command line says,
#   read     a reader of numbers (strto*, wcsto*, their _l forms, ato*, the
#            scanf family, std::sto*, from_chars, a stream's >> into a
#            number, istream_iterator of a number, the num_get facet, Qt's
#            to* conversions (of QVariant too), qvariant_cast and
#            QVariant::value of a number, qEnvironmentVariableIntValue, the
#            spin boxes' valueFromText and QDoubleValidator, the number
#            dialogs of QInputDialog, QVersionNumber::fromString, the
#            fromString of QDate, QTime and QDateTime, a stream's >> into a
#            std::complex, the boxes of a date and a time, QMetaType::convert
#            and QVariant::convert),
#   round    a rounding (round, lround, llround, rint, lrint, llrint,
#            nearbyint and their f and l forms, qRound, qRound64,
#            std::chrono::round),
#   printf   a call of the printf family (C library and Qt, qWarning and the
#            other message functions with a format),
#   numtext  a floating-point number turned into text by the standard or Qt
#            library (QString::number, arg, QLocale::toString,
#            QDoubleSpinBox::textFromValue, to_string,
#            to_chars, << into a stream (of a std::complex too),
#            ostream_iterator, the num_put facet,
#            strfromd, gcvt, ecvt, fcvt, ...)
# outside its home, as "<file>:<line>: <function>: <what> (<symbol>)"; and
# every other import of the watched families (FAMILIES below and the C
# library) that scripts/one-home.imports does not allow where it stands, as
# "<file>:<line>: <function>: imports what the check does not know (<symbol>,
# of <family>) in <library or program>"; and every link of a library or program
# (its link.txt) to a library that scripts/one-home.links does not know there,
# as "<link.txt>: <target>: links a library the check does not know (<name>:
# <as the link names it>)".
# The homes and the rightful callers stand in the allow-list, each entry one
# function: "kind | file | function | reason". The function is its full
# signature as the check prints it: the demangler's name with its parameters,
# without return type and ABI tags, std::string and FILE so written
# ("Kov_Fopen(char const*, char const*)", "(anonymous namespace)::read_line(FILE*)");
# a function of C linkage and a data object by their name alone, as their
# symbols have no parameters. The entry also holds the lambdas, local
# classes and local statics inside the function, and nothing else: not an
# overload, not a global initialiser of the same file. An entry that matches
# nothing, and an entry of a whole file, fail the check.
#   python3 scripts/one-home-symbols.py TREE ALLOW BUILD...
# A BUILD folder holds compile_commands.json (CMake writes it); without it
# every *.o below it is read. The objects must be compiled without
# optimisation and with debug information (a Debug build): an optimised
# object is refused, as inlining hides calls and moves an allowed function's
# calls into its callers. Exit code 0 clean, 1 findings, 2 the check could
# not run (an object not built, an object compiled otherwise).
import json
import os
import re
import shlex
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

KINDS = ("open", "remove", "read", "round", "printf", "numtext")
HOMES = {
    "open": "not through Kov_Fopen (platform/kovpath.h), the bounded reads on it or the file-replacement service "
    "(platform/kovreplace.h)",
    "remove": "not through the file-replacement service (platform/kovreplace.h)",
    "read": "not through the one reader (platform/kovnumread.h)",
    "round": "not through the one rounding (Kov_Round_Decimal, platform/kovnumtext.h)",
    "printf": "not through the one formatter (platform/kovnumtext.h)",
    "numtext": "not through the one formatter (platform/kovnumtext.h)",
}
WHAT = {
    "open": "opens a file by its name",
    "remove": "removes, renames, links or truncates a file by its name, or runs a program that may",
    "read": "reads a number",
    "round": "rounds a number itself",
    "printf": "calls the printf family",
    "numtext": "turns a floating-point number into text",
}

_NUM = r"(short|unsigned short|int|unsigned int|long|unsigned long|long long|unsigned long long|float|double|long double)"
_FLOAT = r"(double|float|long double)"
_STREAM = r"(std::basic_(i|o|)fstream|std::basic_filebuf|std::__basic_file)<.*>"
# std::filesystem and the Filesystem TS before it (std::experimental::filesystem::v1).
_FS = r"std::(experimental::)?filesystem::(v\d+::)?(__cxx11::)?"
# (kind, pattern of the demangled symbol called); the first that matches wins.
PATTERNS = [
    ("open", r"(fopen|fopen64|freopen|freopen64|open|open64|openat|openat64|creat|creat64|popen"
             r"|__open_2|__open64_2|__openat_2|__openat64_2"
             r"|mkstemp|mkstemp64|mkstemps|mkstemps64|mkostemp|mkostemp64|mkostemps|mkostemps64|mktemp|tmpnam|tmpnam_r"
             r"|tempnam|posix_spawn_file_actions_addopen|mkdtemp|open_by_handle_at)"),
    # std::remove and std::rename of <cstdio> are remove and rename; a call of
    # syscall is a system call by its number (SYS_renameat2, SYS_unlink, ...).
    ("remove", r"(remove|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate"
               r"|truncate64|syscall)"),
    # A program or a shell command run does what its command line says ("rm
    # ..."), which no symbol shows: every run is held to the rule.
    # wordexp runs the shell's command substitution; QDesktopServices hands a
    # file or address to whatever program the desktop starts for it.
    ("remove", r"(system|posix_spawn|posix_spawnp|execv|execve|execveat|execvp|execvpe|execl|execle|execlp|fexecve"
               r"|wordexp)"),
    ("remove", r"QProcess::(execute|startDetached|start|open|setProgram|setArguments|setNativeArguments)\(.*\)"
               r"|QDesktopServices::openUrl\(.*\)"),
    ("remove", r"QFile::(rename|remove|link|moveToTrash)\(.*\)|QFile::resize\(QString const&.*\)"
               r"|QDir::(rename|remove|removeRecursively|rmdir|rmpath)\(.*\)|QFileSystemModel::(remove|rmdir)\(.*\)"),
    # A lock file removes a stale lock of its name; a temporary folder removes
    # itself with all it holds.
    ("remove", r"QLockFile::(QLockFile|removeStaleLockFile)\(.*\)|QTemporaryDir::(QTemporaryDir|remove)\(.*\)"),
    ("remove", _FS + r"(rename|remove|remove_all|create_hard_link|create_symlink"
               r"|create_directory_symlink|copy_symlink|resize_file)\(.*\)"),
    ("open", r"(" + _STREAM + r")::basic_(i|o|)fstream(<[^(]*>)?\((?!std::basic_(i|o|)fstream)(.+)\)"),
    ("open", r"(" + _STREAM + r")::open(<[^(]*>)?\(.*\)"),
    ("open", r"QFile::QFile\(QString const&.*\)|QFile::setFileName\(.*\)|QFile::copy\(QString const&.*\)"),
    ("open", r"QSaveFile::QSaveFile\(QString const&.*\)|QSaveFile::setFileName\(.*\)"),
    ("open", r"QSettings::QSettings\(.*\)"),
    ("open", r"QTemporaryFile::(QTemporaryFile|createNativeFile|createLocalFile)\(.*\)"),
    ("open", _FS + r"(copy_file|copy)\(.*\)"),
    ("open", r"(QImageReader|QImageWriter|QPdfWriter|QTextDocumentWriter|QSvgRenderer)::\1\(QString const&.*\)"
             r"|(QImageReader|QImageWriter|QTextDocumentWriter|QSvgGenerator)::setFileName\(.*\)"),
    ("open", r"(QImage|QPixmap|QBitmap|QIcon|QPicture)::\1\(QString const&.*\)"
             r"|(QImage|QPixmap|QPicture|QSvgRenderer)::(load|save)\(QString const&.*\)|QIcon::addFile\(.*\)"),
    ("open", r"QMovie::QMovie\(QString const&.*\)|QMovie::setFileName\(.*\)"
             r"|QFontDatabase::(addApplicationFont|removeApplicationFont)\(.*\)"),
    ("open", r"QTranslator::load\(.*\)|QPrinter::setOutputFileName\(.*\)"
             r"|QProcess::setStandard(Output|Error|Input)File\(.*\)"),
    # The MIME database reads the first bytes of the file it is given by its name (or by a file's URL).
    ("open", r"QMimeDatabase::(mimeTypeForFile|mimeTypeForUrl)\(.*\)"),
    # The local server removes the socket file of the name it is given.
    ("remove", r"QLocalServer::removeServer\(.*\)"),
    ("read", r"(__isoc99_|__isoc23_|__)?(strto(d|f|ld|l|ll|ul|ull|q|uq|imax|umax|f\d+x?)"
             r"|wcsto(d|f|ld|l|ll|ul|ull|q|uq|imax|umax|f\d+x?)|ato(f|i|l|ll)"
             r"|v?(f|s|w|fw|sw)?scanf)(_l|_internal)?"),
    ("read", r"std::(__cxx11::)?(sto(i|l|ul|ll|ull|f|d|ld))\(.*\)|std::from_chars(<.*>)?\(.*\)"),
    ("read", r"std::basic_istream<.*>::operator>>\(" + _NUM + r"&\)|std::basic_istream<.*>::_M_extract<.*>\(.*\)"),
    ("read", r"QTextStream::operator>>\(" + _NUM + r"&\)"),
    ("read", r"(QString|QByteArray|QStringRef|QStringView|QLocale|QVariant)::"
             r"to(Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)(<.*>)?\(.*\)( const)?"),
    ("read", r"qEnvironmentVariableIntValue\(.*\)|(qvariant_cast|QVariant::value)<" + _NUM + r">\(.*\)"),
    # The number dialogs read what is typed; a version's text is read as numbers.
    ("read", r"QInputDialog::(getDouble|getInt|doubleValue|intValue)\(.*\)|QVersionNumber::fromString\(.*\)"),
    # A date's or a time's text is read as its numbers.
    ("read", r"(QDate|QTime|QDateTime)::fromString\(.*\)"),
    # A shared memory's key names a file of the system's temporary folder,
    # which Qt makes and opens itself.
    ("open", r"QSharedMemory::(QSharedMemory|setKey|setNativeKey)\(QString const&.*\)"),
    ("read", r"std::operator>> ?<.*>\(std::basic_istream<.*>&, std::complex<.*>&\)"),
    # Qt opens these files itself, by the name or address it is given: the
    # application's style sheet ("file:///..." names a file of it), the pictures
    # a Markdown text names, a picture a text cursor inserts by its name (its
    # format's name), a document's resource of a file's address or a relative
    # name (and a browser's, which reads its pages and pictures by their
    # names), a font's file, a shader's source file.
    ("open", r"QApplication::setStyleSheet\(.*\)|(QTextDocument|QTextEdit)::setMarkdown\(.*\)"
             r"|QTextCursor::insertImage\((QString|QTextImageFormat) const&.*\)"
             r"|QTextDocument::(resource|loadResource)\(.*\)|QTextBrowser::loadResource\(.*\)"
             r"|QRawFont::(QRawFont\(QString const&.*\)|loadFromFile\(.*\))"
             r"|QOpenGLShader::compileSourceFile\(.*\)"
             r"|QOpenGLShaderProgram::(addShaderFromSourceFile|addCacheableShaderFromSourceFile)\(.*\)"),
    # The boxes of a date and a time read what is typed themselves; Qt's
    # conversion of a value of one type into another reads a text as a number.
    ("read", r"(QDateTimeEdit|QDateEdit|QTimeEdit)::\1\(.*\)|QMetaType::convert\(.*\)|QVariant::convert\(.*\)"),
    # The spin boxes' and the validator's own reading of a typed number (of
    # the base class, where a class of the program derives from it).
    ("read", r"(QDoubleSpinBox|QSpinBox)::valueFromText\(QString const&\)"
             r"|(QDoubleValidator|QIntValidator)::(QDoubleValidator|QIntValidator|validate|fixup)\(.*\)"),
    # A spin box made as Qt's own reads what is typed and shows its value
    # itself: a box of the program derives from it and does both itself.
    ("numtext", r"QDoubleSpinBox::QDoubleSpinBox\(QWidget\*\)"),
    ("read", r"QSpinBox::QSpinBox\(QWidget\*\)"),
    ("read", r"std::istream_iterator<" + _NUM + r",.*>::.*|std::num_get<.*>::.*|std::use_facet<std::num_get<.*>\(.*\)"),
    ("round", r"(l|ll)?(round|rint)(f|l)?|nearbyint(f|l)?|std::(l|ll)?(round|rint)(<.*>)?\(.*\)"
              r"|std::chrono::round<.*>\(.*\)"
              r"|std::nearbyint(<.*>)?\(.*\)|qRound(64)?\((double|float)\)"),
    ("printf", r"(__)?(v?(f|s|sn|d|as)?printf|v?(f|s|sw|fw|w)?wprintf|obstack_v?printf)(_chk)?"),
    ("printf", r"QString::(v?asprintf|v?sprintf)\(.*\)|qv?snprintf\(.*\)"),
    # qDebug, qInfo, qWarning, qCritical and qFatal with a format.
    ("printf", r"QMessageLogger::(debug|info|warning|critical|fatal)\((.*, )?char const\*, \.\.\.\)"),
    ("numtext", r"(QString|QByteArray)::(number|setNum)\(" + _FLOAT + r".*\)|QString::arg\(" + _FLOAT + r".*\)( const)?"),
    ("numtext", r"QLocale::to(String|CurrencyString)\(" + _FLOAT + r".*\)( const)?"),
    ("numtext", r"QDoubleSpinBox::textFromValue\(double\)"),
    ("numtext", r"std::(__cxx11::)?to_w?string\(" + _FLOAT + r"\)|std::to_chars\(.*" + _FLOAT + r".*\)"),
    ("numtext", r"std::basic_ostream<.*>::(operator<<\(" + _FLOAT + r"\)|_M_insert<" + _FLOAT + r">\(.*\))"),
    ("numtext", r"(QTextStream|QDebug)::operator<<\(" + _FLOAT + r"\)"),
    ("numtext", r"std::operator<< ?<.*>\(std::basic_ostream<.*>&, std::complex<" + _FLOAT + r"> const&\)"),
    ("numtext", r"strfrom(d|f|l|f\d+x?)|q?(gcvt|ecvt|fcvt)(_r)?"),
    ("numtext", r"std::ostream_iterator<" + _FLOAT + r",.*>::.*"
                r"|std::num_put<.*>::(put|do_put|_M_insert_float<.*>)\(.*" + _FLOAT + r"\)"),
]
COMPILED = [(k, re.compile("(?:" + p + r")$")) for k, p in PATTERNS]

# ---- the families whose every import must be known ------------------------------------------
# A symbol of these families that no kind above names must stand in scripts/one-home.imports
# (an import known to do none of the acts, with its reason): so a spelling of these families
# that the patterns do not know yet is named the day it is written. A class of a linked library
# that no family lists is not: its members are the patterns' alone (most of Qt Gui and Qt
# Widgets: a QLabel handed a rich text that is no literal; scripts/one-home.links says what is
# left to a review). Of the classes that open a file by its name the families hold the members
# that take a text (a name, an address, a style sheet, a rich text); what a format that holds a
# name makes Qt open (a QTextImageFormat handed to QTextCursor::insertText) no symbol shows. The
# C library is every name that libc.so.6, libm.so.6 and libc_nonshared.a of this machine define,
# where an object imports it; the rest are the demangled names' starts.
_TEXT = r"(QString|QStringList|QUrl|char const\*|QByteArray|QLatin1String|QStringView)"
FAMILIES = [
    ("the C++ file-system library", r"std::(experimental::)?filesystem::.*"),
    ("the C++ file streams", r"std::(__cxx11::)?basic_(i|o|)fstream<.*|std::basic_filebuf<.*|std::__basic_file<.*"),
    ("the C++ conversions of numbers", r"std::(__cxx11::)?(sto(i|l|ul|ll|ull|f|d|ld)|to_w?string)\(.*"
                                       r"|std::(to|from)_chars(<.*>)?\(.*"
                                       r"|std::basic_(i|o)stream<.*>::(_M_extract|_M_insert)<.*"
                                       r"|std::basic_ostream<.*>::operator<<\((bool|" + _NUM + r"|void const\*)\)"
                                       r"|std::basic_istream<.*>::operator>>\((bool|" + _NUM + r"|void\*)&\)"
                                       r"|std::(istream|ostream)_iterator<.*"
                                       r"|std::operator(>>|<<) ?<.*>\(std::basic_(i|o)stream<.*>&, std::complex<.*"),
    ("the C++ locales", r"std::locale::.*|std::(__cxx11::)?(num_get|num_put|numpunct|moneypunct|money_get|money_put"
                        r"|time_get|time_put|messages|collate)(_byname)?<.*|std::(use|has)_facet<.*"
                        r"|std::(ios_base|basic_ios<.*>)::imbue\(.*|std::(get|put)_(money|time)<.*"),
    ("Qt's file classes", r"(QFile|QFileDevice|QFileInfo|QDir|QDirIterator|QSaveFile|QTemporaryFile|QTemporaryDir"
                          r"|QLockFile|QSettings|QStandardPaths|QFileSystemModel|QFileSystemWatcher|QStorageInfo"
                          r"|QLibrary|QPluginLoader|QResource|QFileSelector|QTranslator|QFontDatabase|QMovie"
                          r"|QImageReader|QImageWriter|QPdfWriter|QTextDocumentWriter|QSvgRenderer|QSvgGenerator"
                          r"|QJsonDocument|QJsonValue|QJsonObject|QJsonArray|QCborValue|QCborStreamReader"
                          r"|QCborStreamWriter|QMimeDatabase|QMimeType|QLocalServer|QLocalSocket)(::|<).*"),
    ("Qt's classes that open a file by its name", r"(QImage|QPixmap|QBitmap|QIcon|QPicture|QPrinter|QTextBrowser"
                                                  r"|QApplication|QTextDocument|QTextDocumentFragment|QTextCursor"
                                                  r"|QTextEdit|QRawFont|QOpenGLShader|QOpenGLShaderProgram)::"
                                                  r"[^(]*\(.*" + _TEXT + r".*\).*"),
    ("Qt's process classes", r"(QProcess|QProcessEnvironment|QDesktopServices)(::|<).*"
                             r"|(qEnvironmentVariable\w*|qgetenv|qputenv|qunsetenv)\(.*"),
    ("Qt's locale classes", r"(QLocale|QCollator|QCollatorSortKey)(::|<).*"),
    ("Qt's number and validator classes", r"(QValidator|QIntValidator|QDoubleValidator|QRegExpValidator"
                                          r"|QRegularExpressionValidator|QTextStream|QLCDNumber|QInputDialog"
                                          r"|QVersionNumber)(::|<).*"
                                          r"|(QString|QByteArray|QStringRef|QStringView|QLatin1String)::"
                                          r"(number|setNum|arg"
                                          r"|to(Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)"
                                          r"|v?asprintf|v?sprintf|localeAwareCompare)(<.*>)?\(.*"
                                          r"|QVariant::(to\w+|value<.*>|convert|canConvert)\(.*|qvariant_cast<.*"
                                          r"|(QAbstractSpinBox|QSpinBox|QDoubleSpinBox)::(\w*SpinBox|valueFromText"
                                          r"|textFromValue|validate|fixup)\(.*"
                                          r"|(QDateTimeEdit|QDateEdit|QTimeEdit)(::|<).*|QMetaType::convert\(.*"),
]
FAMILY_COMPILED = [(f, re.compile("(?:" + p + r")$")) for f, p in FAMILIES]
C_LIBRARY = "the C library"


def c_library_names():
    """The names the C library of this machine defines (libc.so.6, libm.so.6, libc_nonshared.a, as
    the compiler finds them), or None where it finds none."""
    def defined(lib):
        path = subprocess.run(["cc", "-print-file-name=" + lib], capture_output=True, text=True).stdout.strip()
        if not os.path.isabs(path) or not os.path.exists(path):
            return ""
        dynamic = ["-D"] if lib.endswith(".so.6") else []
        return subprocess.run(["nm", *dynamic, "--defined-only", path], capture_output=True, text=True).stdout

    names = set()
    # The three side by side: each is two programs started, which is most of
    # the time a check of a small build takes.
    with ThreadPoolExecutor(3) as pool:
        for out in pool.map(defined, ("libc.so.6", "libm.so.6", "libc_nonshared.a")):
            for line in out.splitlines():
                fields = line.split()
                if len(fields) >= 3:
                    names.add(fields[2].split("@")[0])
    return names if names else None


# Of no family: what moc writes for every class of Qt's object model, the
# variadic QString::arg, which takes texts alone, and std::filesystem::path,
# a name taken apart and put together (a literal of each length its own
# template instance), which opens nothing.
_NO_FAMILY = re.compile(r"[^(]*::(qt_metacast|qt_metacall|qt_static_metacall|metaObject|staticMetaObject|tr|trUtf8)"
                        r"(\(.*|$)|QString::arg<.*"
                        r"|" + _FS + r"(path::.*|operator(/|==|!=|<|>|<=|>=|<<|>>)\(.*path const&.*)")


def family_of(name, imported, c_names):
    """The family of a symbol the code refers to (its demangled name), or None."""
    if imported and c_names is not None and name in c_names:
        return C_LIBRARY
    plain = re.sub(r"\s+const$", "", without_return(name))
    if _NO_FAMILY.match(plain):
        return None
    for family, pattern in FAMILY_COMPILED:
        if pattern.match(plain):
            return family
    return None


_OPERATOR = re.compile(r"operator(\(\)|<=>|<<=|>>=|<<|>>|<=|>=|->\*|->|<|>|\[\]|[^ (]+| [^(]+)")


def without_return(name):
    """The demangled name without the return type that the demangler writes
    before the name of a template function ("double std::foo<int>(char)" ->
    "std::foo<int>(char)"), and without a clone's suffix ("[clone .isra.0]")."""
    name = re.sub(r"\s*\[clone [^\]]*\]", "", name)
    depth, i, cut = 0, 0, 0
    while i < len(name):
        if name.startswith("(anonymous namespace)", i):
            i += len("(anonymous namespace)")
            continue
        m = _OPERATOR.match(name, i) if depth == 0 and name.startswith("operator", i) and (
            i == 0 or not (name[i - 1].isalnum() or name[i - 1] == "_")) else None
        if m:
            i = m.end() + (1 if name.startswith(" <", m.end()) else 0)
            continue
        c = name[i]
        if c in "<({[":
            if c == "(" and depth == 0:
                break
            depth += 1
        elif c in ">)}]":
            depth = max(depth - 1, 0)
        elif c == " " and depth == 0:
            cut = i + 1
        i += 1
    return name[cut:]


def signature(name):
    """How an allow-list entry names a function: the demangled name with its
    parameters, without return type and ABI tags, std::string and FILE
    written so."""
    name = re.sub(r"\[abi:[^\]]*\]", "", without_return(name))
    name = name.replace("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
                        "std::string")
    return re.sub(r"\b_IO_FILE\b", "FILE", name)


def classify(name):
    name = re.sub(r"\s+const$", "", without_return(name))
    for kind, pattern in COMPILED:
        if pattern.match(name):
            return kind
    return None


# ---- the object files ------------------------------------------------------------------------


def calls_of(path):
    """The (holder, symbol, imported) triples of an ELF64 object, mangled: each relocation
    in a section of the program (code or data, not debug information) against
    a named symbol, with the function or data object whose bytes hold it (a
    call, an address taken, a function pointer kept in a table) and whether
    the object leaves the symbol undefined (imports it); and the
    compiler's record of how the object was compiled (DW_AT_producer), or None."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        raise ValueError("no 64-bit little-endian ELF object")
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    sections = []
    for i in range(shnum):
        name, stype, flags, _addr, off, size, link, info, _align, entsize = struct.unpack_from(
            "<IIQQQQIIQQ", data, shoff + i * shentsize)
        sections.append((stype, flags, off, size, link, info, entsize, name))

    def cstr(table, at):
        start = sections[table][2] + at
        return data[start:data.index(b"\0", start)].decode("utf-8", "replace")

    symbols = {}
    pairs = set()
    for stype, _flags, off, size, link, info, entsize, _name in sections:
        if stype != 4:  # SHT_RELA
            continue
        target = sections[info] if info < len(sections) else None
        if not target or not (target[1] & 0x2):  # SHF_ALLOC: code and data, not debug information
            continue
        if link not in symbols:
            symbols[link] = read_symbols(data, sections[link], link, cstr)
        syms, holders = symbols[link]
        starts = holders.get(info, [])
        for at in range(off, off + size, entsize or 24):
            r_offset, r_info = struct.unpack_from("<QQ", data, at)
            sym = syms[r_info >> 32] if (r_info >> 32) < len(syms) else None
            if not sym or sym[1] == 3 or not sym[0]:  # a section's own symbol: a local reference
                continue
            holder = None
            for value, hsize, hname in starts:
                if value <= r_offset < value + max(hsize, 1):
                    holder = hname
                    break
            pairs.add((holder or "?", sym[0], sym[2] == 0))  # SHN_UNDEF: imported from outside the object
    return pairs, producer_of(data, sections, cstr, shstrndx)


def producer_of(data, sections, cstr, shstrndx):
    """The GNU compiler's DW_AT_producer ("GNU C++17 12.2.0 ... -g -O0 ..."), or None."""
    for stype, _flags, off, size, _link, _info, _entsize, name in sections:
        if shstrndx < len(sections) and cstr(shstrndx, name) in (".debug_str", ".debug_info"):
            at = data.find(b"GNU C", off, off + size)
            if at >= 0:
                return data[at:data.index(b"\0", at)].decode("utf-8", "replace")
    return None


def read_symbols(data, symtab, _index, cstr):
    _stype, _flags, off, size, strtab, _info, entsize, _name = symtab
    syms = []
    holders = {}
    for at in range(off, off + size, entsize or 24):
        st_name, st_info, _other, shndx, value, hsize = struct.unpack_from("<IBBHQQ", data, at)
        name = cstr(strtab, st_name) if st_name else ""
        stype = st_info & 0xF
        syms.append((name, stype, shndx))
        if stype in (1, 2) and name:  # STT_OBJECT, STT_FUNC
            holders.setdefault(shndx, []).append((value, hsize, name))
    return syms, holders


def demangle(names):
    names = sorted(names)
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names) + "\n", capture_output=True, text=True, check=True)
    return dict(zip(names, out.stdout.split("\n")))


def lines_of(path):
    """Where each function and data object of an object is defined: mangled name -> path:line (debug
    information)."""
    out = subprocess.run(["nm", "-l", "--defined-only", path], capture_output=True, text=True)
    where = {}
    for line in out.stdout.splitlines():
        parts = line.split("\t")
        fields = parts[0].split()
        if len(parts) < 2 or len(fields) < 3 or fields[1] not in "TtWwDdRrBbVv":
            continue
        file, _, num = parts[1].rpartition(":")
        where[fields[2]] = (os.path.normpath(file), num)
    return where


# ---- which source ----------------------------------------------------------------------------


def is_test(rel):
    return bool(re.search(r"(^|/)(tests|test_support)/|_test\.cpp$", rel))


class Places:
    """Maps a path of the debug information to a name relative to the tree
    (or to a build folder, as "<build>/..."; the build folder may lie inside the tree). An object from a compiler
    cache may name the tree it was first compiled in (another checkout):
    then the longest end of its path that names a file of the tree (or of
    the build) is taken. None for a file of neither (a library's header)."""

    def __init__(self, tree, builds):
        self.tree = tree
        self.builds = builds
        self.known = {}

    def name(self, path):
        if path not in self.known:
            self.known[path] = self._name(path)
        return self.known[path]

    def _name(self, path):
        named = self._inside(path)
        if named:
            return named
        parts = path.split("/")
        for i in range(1, len(parts) - 1):
            rest = "/".join(parts[i:])
            for root in [self.tree] + self.builds:
                if os.path.isfile(os.path.join(root, rest)):
                    return self._inside(os.path.join(root, rest))
        return None

    def _inside(self, path):
        for build in self.builds:
            if path.startswith(build + "/"):
                return "<build>/" + path[len(build) + 1:]
        if path.startswith(self.tree + "/"):
            return path[len(self.tree) + 1:]
        return None


def objects_of(tree, build):
    """(object, source relative to the tree or None, whether generated in the build) of every object to read
    below the build folder."""
    db = os.path.join(build, "compile_commands.json")
    result = []
    if os.path.exists(db):
        with open(db) as f:
            entries = json.load(f)
        for e in entries:
            src = os.path.normpath(os.path.join(e["directory"], e["file"]))
            obj = e.get("output")
            if not obj:
                args = e.get("arguments") or shlex.split(e.get("command", ""))
                obj = args[args.index("-o") + 1] if "-o" in args else None
            if not obj:
                continue
            obj = os.path.normpath(os.path.join(e["directory"], obj))
            if src.startswith(build + "/"):
                rel, in_build = os.path.relpath(src, build), True
                target = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
                if is_test(rel) or (target and target.group(1).endswith("_tests")):
                    continue
            else:
                rel, in_build = os.path.relpath(src, tree), False
                if is_test(rel):
                    continue
            result.append((obj, rel, in_build))
    else:
        for base, _dirs, files in os.walk(build):
            for f in files:
                if f.endswith(".o"):
                    result.append((os.path.join(base, f), None, False))
    return sorted(result)


# ---- the libraries each program and library links ------------------------------------------


def library_name(token, build):
    """The name of the library a token of a link line names ("/usr/lib/libQt5Network.so.5" and "-lQt5Network" ->
    "Qt5Network"), or None: a flag, an object, or a library built in the build folder itself (of the
    project, whose objects the check reads)."""
    if token.startswith("-l"):
        return token[2:].lstrip(":") or None
    if token.startswith("-") or not re.search(r"\.(so(\.\d+)*|a)$", token):
        return None
    if not os.path.isabs(token) or os.path.normpath(token).startswith(build + "/"):
        return None  # relative to the target's folder of the build: the project's own
    return re.sub(r"\.(so(\.\d+)*|a)$", "", re.sub(r"^lib", "", os.path.basename(token)))


def links_of(build, held):
    """(link.txt, target, library, token) of each library the link of a target links, for every target
    below the build folder that held names (None: every target). A link line is the one that writes an
    output (-o): an archive's lines (ar, ranlib) link nothing."""
    result = []
    for base, dirs, files in os.walk(build):
        dirs[:] = [d for d in dirs if d != "tests"]
        if "link.txt" not in files or not base.endswith(".dir"):
            continue
        target = os.path.basename(base)[:-len(".dir")]
        if held is not None and target not in held:
            continue
        where = os.path.join(base, "link.txt")
        with open(where, encoding="utf-8", errors="replace") as f:
            for line in f:
                tokens = shlex.split(line)
                if "-o" not in tokens:
                    continue
                for token in tokens:
                    name = library_name(token, build)
                    if name:
                        result.append((where, target, name, token))
    return result


def held_targets(build, found):
    """The targets of a build whose objects the check reads (test programs aside), or None where the build
    names no sources (a folder of objects: each target below it is held)."""
    if not os.path.exists(os.path.join(build, "compile_commands.json")):
        return None
    return {m.group(1) for o, _r, _b in found for m in [re.search(r"CMakeFiles/([^/]+)\.dir/", o)] if m}


def check_links(links, known, build):
    """The findings of the links a target makes to a library that scripts/one-home.links does not know
    there (where: * or the targets' names)."""
    findings = []
    for where, target, name, token in links:
        if not import_allowed(known, target, name, by_target=True):
            findings.append(f"{os.path.relpath(where, build)}: {target}: links a library the check does not know "
                            f"({name}: {token})")
    return findings


# ---- the allow-list --------------------------------------------------------------------------


def entry_lines(path):
    """The (number, line) of each entry of a list: not a comment, not empty; none where it is missing."""
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not re.match(r"^\s*(#|$)", line):
                yield number, line


def read_allow(path, problems):
    entries = []
    for number, line in entry_lines(path):
        parts = [p.strip() for p in line.rstrip("\n").split("|", 3)]
        if len(parts) < 4 or parts[0] not in KINDS + ("format",) or not parts[3]:
            problems.append(f"{path}:{number}: not \"kind | file | function | reason\": {line.strip()}")
            continue
        if parts[1] in ("", "*") or parts[2] in ("", "*"):
            problems.append(f"{path}:{number}: an entry names one function of one file, not a whole file: "
                            f"{line.strip()}")
            continue
        if parts[0] in KINDS:
            entries.append({"kind": parts[0], "file": parts[1], "function": parts[2], "line": number, "used": False})
    return entries


def allowed(entries, kind, file, key):
    """Whether an entry of kind and file holds the function key (its signature): the entry names it, or
    the function is a lambda, a local class or a local static of the function the entry names."""
    hit = False
    for e in entries:
        if e["kind"] != kind or e["file"] != file:
            continue
        if key == e["function"] or key.startswith(e["function"] + "::"):
            e["used"] = True
            hit = True
    return hit


def class_place(holder, pairs, names, where):
    """Where the debug information names no place for a class's table (its virtual functions, its
    type), the place of a function of the class that the object holds, or (None, "?")."""
    m = re.match(r"(vtable|typeinfo|VTT|construction vtable) for (.*)$", holder)
    if m:
        for caller, _callee, _imported in sorted(pairs):
            if names.get(caller, caller).startswith(m.group(2) + "::") and caller in where:
                return where[caller]
    return None, "?"


def read_imports(path, problems):
    """The allowed imports of the families, one entry a line: "where | symbols | reason". where: *
    (every library and program), or folders of the tree ending in / and files of the tree (the
    holder's source) apart by spaces; symbols: one signature as a finding prints it (it holds a
    parenthesis), or names apart by spaces (the C library's, a data object's)."""
    entries = []
    for number, line in entry_lines(path):
        parts = [p.strip() for p in line.rstrip("\n").split(" | ", 2)]
        if len(parts) < 3 or not all(parts):
            problems.append(f"{path}:{number}: not \"where | symbols | reason\": {line.strip()}")
            continue
        for name in [parts[1]] if "(" in parts[1] else parts[1].split():
            entries.append({"where": parts[0], "name": name, "line": number, "used": False})
    return entries


def import_allowed(entries, file, key, by_target=False):
    """Whether an entry allows the import key (its signature, or a name) in the source file (or, by_target,
    the library key in the target file)."""
    hit = False
    for e in entries:
        if e["name"] == key and any(w == "*" or w == file or (not by_target and w.endswith("/") and file.startswith(w))
                                    for w in e["where"].split()):
            e["used"] = True
            hit = True
    return hit


def optimised(producer):
    """Why an object cannot be read (compiled with optimisation or without debug information), or None."""
    if producer is None:
        return "it holds no debug information of the GNU compiler (compile it with -g)"
    levels = re.findall(r"(?:^| )-O(\S*)", producer)
    if levels and levels[-1] != "0":
        return f"it was compiled with -O{levels[-1]}"
    return None


# ---- the check -------------------------------------------------------------------------------


def main():
    if len(sys.argv) < 4:
        print("usage: one-home-symbols.py TREE ALLOW BUILD...", file=sys.stderr)
        return 2
    tree = os.path.realpath(sys.argv[1])
    allow = sys.argv[2]
    builds = [os.path.realpath(b) for b in sys.argv[3:]]
    problems = []
    entries = read_allow(allow, problems)
    imports_path = os.path.join(tree, "scripts", "one-home.imports")
    imports = read_imports(imports_path, problems)
    links_path = os.path.join(tree, "scripts", "one-home.links")
    known_links = read_imports(links_path, problems)
    link_findings = []
    objects = []
    for build in builds:
        found = objects_of(tree, build)
        missing = [o for o, _r, _b in found if not os.path.exists(o)]
        if missing or not found:
            print(f"one-home: {len(missing)} object file(s) of {build} are not built (build it first)"
                  + (f", e.g. {missing[0]}" if missing else ""), file=sys.stderr)
            return 2
        objects += [(o, r, b, build) for o, r, b in found]
        link_findings += check_links(links_of(build, held_targets(build, found)), known_links, build)
    jobs = min(8, os.cpu_count() or 2)
    with ThreadPoolExecutor(jobs) as pool:
        read = list(pool.map(calls_of, [o[0] for o in objects]))
    refused = [(o[0], optimised(producer)) for o, (_pairs, producer) in zip(objects, read) if optimised(producer)]
    if refused:
        print(f"one-home: {len(refused)} object file(s) are not of an unoptimised build with debug information, e.g. "
              f"{refused[0][0]}: {refused[0][1]}. The check reads what each function calls as the compiler left it "
              "at -O0: an optimised build inlines qRound and the headers' functions (their calls vanish) and the "
              "allowed functions into their callers (their calls stand in functions the allow-list does not "
              "name), so what it would find is not what the code calls. Read a Debug build (build-asan).",
              file=sys.stderr)
        return 2
    all_pairs = [pairs for pairs, _producer in read]
    names = demangle({n for pairs in all_pairs for caller, callee, _imported in pairs for n in (caller, callee)})
    c_names = c_library_names()
    if c_names is None:
        print("one-home: the C library's names cannot be read (cc -print-file-name=libc.so.6, nm)", file=sys.stderr)
        return 2
    hits = []  # (object index, caller mangled, callee demangled, kind, or the family of an import)
    for i, pairs in enumerate(all_pairs):
        for caller, callee, imported in pairs:
            callee_name = names.get(callee, callee).split("@")[0]
            kind = classify(callee_name) or family_of(callee_name, imported, c_names)
            if kind:
                hits.append((i, caller, callee_name, kind))
    places = Places(tree, builds)
    wanted = sorted({i for i, *_ in hits})
    with ThreadPoolExecutor(jobs) as pool:
        where_of = dict(zip(wanted, pool.map(lambda i: lines_of(objects[i][0]), wanted)))
    findings = set()
    for i, caller, callee_name, kind in hits:
        obj, rel, in_build, build = objects[i]
        path, num = where_of[i].get(caller, (None, "?"))
        if path is None:
            path, num = class_place(names.get(caller, caller), all_pairs[i], names, where_of[i])
        file = places.name(path) if path else None
        if path and file is None:
            continue  # a function of a library's header (std::stod calling strtod): its callers are found
        if file is None:
            file = rel if rel else os.path.relpath(obj, build)
            if in_build:
                file = "<build>/" + file
        if is_test(file):
            continue
        function = names.get(caller, caller)
        key = signature(function)
        if kind in KINDS:
            if not allowed(entries, kind, file, key):
                findings.add((file, num, key, kind, callee_name, ""))
        elif not import_allowed(imports, file, signature(callee_name)):
            target = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
            findings.add((file, num, key, kind, callee_name, target.group(1) if target else os.path.dirname(obj)))
    unknown = 0
    for file, num, function, kind, callee, target in sorted(findings, key=lambda f: (f[0], f[2], f[3], f[4])):
        if kind in KINDS:
            print(f"{file}:{num}: {function}: {WHAT[kind]} ({without_return(callee)}), {HOMES[kind]}", file=sys.stderr)
        else:
            unknown += 1
            print(f"{file}:{num}: {function}: imports what the check does not know ({signature(callee)}, of {kind}) "
                  f"in {target}", file=sys.stderr)
    for e in entries:
        if not e["used"]:
            problems.append(f"{allow}:{e['line']}: allow-list entry matches nothing (remove it): "
                            f"{e['kind']} | {e['file']} | {e['function']}")
    for e in imports:
        if not e["used"]:
            problems.append(f"{imports_path}:{e['line']}: allowed import that nothing imports there (remove it): "
                            f"{e['where']} | {e['name']}")
    for e in known_links:
        if not e["used"]:
            problems.append(f"{links_path}:{e['line']}: known library that nothing links there (remove it): "
                            f"{e['where']} | {e['name']}")
    for f in link_findings:
        print(f, file=sys.stderr)
    for p in problems:
        print(p, file=sys.stderr)
    if len(findings) > unknown:
        print(f"{len(findings) - unknown} call(s) outside their home. Call the home instead; a function that rightly "
              "does it itself goes into scripts/one-home.allow with its reason (kind | file | function | reason).",
              file=sys.stderr)
    if unknown:
        print(f"{unknown} import(s) the check does not know. One that opens, removes or renames a file, runs a "
              "program, reads or formats a number or sets a locale calls the home instead (and its spelling goes "
              "into the patterns of scripts/one-home-symbols.py); one that does none of these goes into "
              "scripts/one-home.imports with its reason (where | symbols | reason).", file=sys.stderr)
    if link_findings:
        print(f"{len(link_findings)} link(s) to a library the check does not know: its functions may open, remove or "
              "run what no family of the check watches. Do without it, or put it into scripts/one-home.links with "
              "its reason (where | libraries | reason) and its acts into the families and patterns of "
              "scripts/one-home-symbols.py.", file=sys.stderr)
    return 1 if findings or problems or link_findings else 0


if __name__ == "__main__":
    sys.exit(main())
