# The tests of the test command's check of the one homes (scripts/one-home.sh)
# on small trees of their own, written at configuration:
# - the text check alone: a tree where a raw call stands only in test code, in
#   comments and texts, or in an allowed function passes; a floating format
#   given to printf or to the tree's own wrapper of vfprintf, in a file of any
#   name, fails naming file, line and function, and so do an allow-list entry
#   of a whole file and one that matches nothing;
# - the check by symbol: the same good tree, compiled (OneHomeGood), passes; a
#   copy of it with one spelling of an open, a removal, rename, link or
#   truncation, a reader of numbers, a printf, a conversion of a
#   floating-point number to text or a rounding added
#   (tool/raw.cpp, compiled on its own) fails naming the function raw and its
#   file, each spelling in a test of its own (what Qt opens itself by a name it
#   is given among them: the application's style sheet, a Markdown text, a
#   text cursor's picture, a document's resource, a font's file, a shader's
#   source file); so does an import of the watched
#   families that the check does not know (dlsym, copy_file_range,
#   QDir::mkpath, ...), and one that the tree's scripts/one-home.imports allows
#   in another file only, while one it allows everywhere is not named; and a
#   program that links a Qt module the tree's scripts/one-home.links does not
#   know (QtNetwork, QtSql) fails naming the program and the module;
# - the text check names inline assembly, a style sheet's url( of a file, a
#   rich text's picture, background and style sheet of a file, also in
#   literals side by side, a picture put together from pieces, and a QLabel's
#   Markdown text; the same of a resource (":/...") passes.
function(kov_one_home_tests)
  # Below a folder tests/, so that the check of the build itself passes them over.
  set(_oh ${CMAKE_BINARY_DIR}/tests/one_home)
  set(_sh bash ${PROJECT_SOURCE_DIR}/scripts/one-home.sh)
  # The good tree: the homes, a wrapper of vfprintf, their callers, a file the
  # code names itself, and a test that may do it itself.
  set(_home "// The homes of the small tree.\n#include <cstdarg>\n#include <cstdio>\n#include <cstdlib>\nFILE* Kov_Fopen(const char* name, const char* mode) { return std::fopen(name, mode); }\nint Kov_Read_Number(const char* text, double* value)\n{\n    char* end = nullptr;\n    *value = std::strtod(text, &end);\n    return *end != 0;\n}\nint Kov_Vsnprintf(char* out, size_t size, const char* fmt, va_list ap) { return std::vsnprintf(out, size, fmt, ap); }\nint Kov_Snprintf(char* out, size_t size, const char* fmt, ...)\n{\n    va_list ap;\n    va_start(ap, fmt);\n    const int n = Kov_Vsnprintf(out, size, fmt, ap);\n    va_end(ap);\n    return n;\n}\n")
  set(_wrap "// A wrapper of the C library's printf: its callers' formats are read.\n#include <cstdarg>\n#include <cstdio>\nint File_Printf(FILE* f, const char* fmt, ...)\n{\n    va_list ap;\n    va_start(ap, fmt);\n    const int n = vfprintf(f, fmt, ap);\n    va_end(ap);\n    return n;\n}\n")
  set(_held "// Held: goes through the homes.\n#include <cstdio>\nFILE* Kov_Fopen(const char* name, const char* mode);\nint Kov_Read_Number(const char* text, double* value);\nint Kov_Snprintf(char* out, size_t size, const char* fmt, ...);\nint File_Printf(FILE* f, const char* fmt, ...);\nvoid held(const char* name, int n, double v, char* out)\n{\n    FILE* f = Kov_Fopen(name, \"rb\"); // not fopen(name)\n    Kov_Snprintf(out, 32, \"%.2f\", v);\n    File_Printf(f, \"%d of %s: strtod(\\\"%%f\\\")\", n, name);\n    double d = 0;\n    Kov_Read_Number(name, &d);\n}\n")
  set(_proc "// The process's state.\n#include <cstdio>\nFILE* proc() { return std::fopen(\"/proc/self/stat\", \"r\"); }\n")
  set(_test "// A test may do it itself.\n#include <cstdlib>\nint t(char** argv) { return std::atoi(argv[1]); }\n")
  set(_allow "# Allowed.\nopen | tool/home.cpp | Kov_Fopen(char const*, char const*) | the home\nread | tool/home.cpp | Kov_Read_Number(char const*, double*) | the home\nprintf | tool/home.cpp | Kov_Vsnprintf(char*, unsigned long, char const*, __va_list_tag*) | the home\nformat | tool/home.cpp | Kov_Vsnprintf(char*, unsigned long, char const*, __va_list_tag*) | the home\nprintf | tool/wrap.cpp | File_Printf(FILE*, char const*, ...) | the wrapper, whose callers' formats are read\nopen | tool/proc.cpp | proc() | the process's own state\n")
  function(_kov_one_home_tree dir)
    file(WRITE ${dir}/tool/home.cpp "${_home}")
    file(WRITE ${dir}/tool/wrap.cpp "${_wrap}")
    file(WRITE ${dir}/tool/held.cpp "${_held}")
    file(WRITE ${dir}/tool/proc.cpp "${_proc}")
    file(WRITE ${dir}/tool/tests/raw_test.cpp "${_test}")
    file(WRITE ${dir}/scripts/one-home.allow "${_allow}")
  endfunction()

  # ---- the text check
  foreach(_tree good bad_format bad_hex_format bad_wrapper bad_names whole stale format_in_define format_in_variable
                format_spliced format_overload test_like_names inline_assembly style_sheet_file rich_text_file
                rich_text_background rich_text_pieces)
    _kov_one_home_tree(${_oh}/${_tree})
  endforeach()
  file(WRITE ${_oh}/bad_format/tool/raw.cpp
       "// Formats.\n#include <cstdio>\n#include <string>\nvoid raw(char* out, double v)\n{\n    std::snprintf(out, 32, \"%s = \"\n                  \"%.3f\", \"v\", v);\n    const std::string s = std::to_string(v);\n}\n")
  file(WRITE ${_oh}/bad_hex_format/tool/raw.cpp
       "// Hexadecimal floating formats.\n#include <cstdio>\nvoid raw(char* out, double v)\n{\n    std::snprintf(out, 32, \"%a\", v);\n    std::snprintf(out, 32, \"%.3A\", v);\n}\n")
  file(WRITE ${_oh}/bad_wrapper/tool/raw.cpp
       "// Formats through the wrapper.\n#include <cstdio>\nint File_Printf(FILE* f, const char* fmt, ...);\nvoid raw(FILE* f, double x) { File_Printf(f, \"%.2f\", x); }\n")
  file(WRITE ${_oh}/bad_names/app/buildinfo.cpp "// Built when.\n#include <cstdio>\nvoid built(double t) { std::printf(\"%f\", t); }\n")
  file(WRITE ${_oh}/bad_names/tool/raw.cxx "// Another ending.\n#include <cstdio>\nvoid cxx(double t) { std::printf(\"%e\", t); }\n")
  file(WRITE ${_oh}/bad_names/tool/raw.inl "// Included.\ninline void inl(double t) { std::printf(\"%g\", t); }\n")
  file(WRITE ${_oh}/format_in_define/tool/raw.cpp
       "// A call inside a macro.\n#include <cstdio>\nint File_Printf(FILE* f, const char* fmt, ...);\n#define PUT_WIDTH(f, x) File_Printf(f, \" %.2f\", x)\nvoid raw(FILE* f, double x) { PUT_WIDTH(f, x); }\n")
  file(WRITE ${_oh}/format_in_variable/tool/raw.cpp
       "// A format held in a variable.\n#include <cstdio>\nint File_Printf(FILE* f, const char* fmt, ...);\nvoid raw(FILE* f, double x)\n{\n    const char* fmt = \" %.2f\";\n    File_Printf(f, fmt, x);\n}\n")
  file(WRITE ${_oh}/format_spliced/tool/raw.h "// The width's conversion, of another file.\n#pragma once\n#define RAW_WIDTH \"%.3f\"\n")
  file(WRITE ${_oh}/format_spliced/tool/raw.cpp
       "// A format spliced from a macro.\n#include <cstdio>\n#include \"raw.h\"\nint File_Printf(FILE* f, const char* fmt, ...);\nvoid raw(FILE* f, double x) { File_Printf(f, \" 6 \" RAW_WIDTH \"\\n\", x); }\n")
  file(WRITE ${_oh}/format_overload/tool/raw.cpp
       "// An allowed function and a new overload of it.\n#include <cstdio>\nint File_Printf(FILE* f, const char* fmt, ...);\nvoid raw(FILE* f, double x) { File_Printf(f, \" %f\", x); }\nvoid raw(FILE* f, float x) { File_Printf(f, \" %f\", x); }\n")
  file(WRITE ${_oh}/test_like_names/tool/contest.cpp "// A contest, no test.\n#include <cstdio>\nvoid contest(double t) { std::printf(\"%.1f\", t); }\n")
  file(WRITE ${_oh}/test_like_names/attests/attest.cpp "// Attests, no test.\n#include <cstdio>\nvoid attest(double t) { std::printf(\"%.1f\", t); }\n")
  file(WRITE ${_oh}/inline_assembly/tool/raw.cpp
       "// A system call of its own.\nlong raw(long n, const char* name)\n{\n    long r = 0;\n    asm volatile(\"syscall\" : \"=a\"(r) : \"a\"(n), \"D\"(name) : \"rcx\", \"r11\", \"memory\");\n    return r;\n}\n")
  file(WRITE ${_oh}/style_sheet_file/tool/raw.cpp
       "// A picture of the resources, and a file the style sheet names.\n#include <QWidget>\nvoid raw(QWidget* w, QWidget* v)\n{\n    w->setStyleSheet(\"QLabel { image: url(:/pictures/beam.png); }\");\n    v->setStyleSheet(\"QLabel { image: url(file:///home/beam.png); }\");\n}\n")
  file(WRITE ${_oh}/rich_text_file/tool/raw.cpp
       "// Pictures of rich text: of the resources, and files that Qt opens itself.\n#include <QLabel>\n#include <QTextDocument>\n#include <QTextEdit>\nvoid raw(QLabel* l, QTextDocument* d, QTextEdit* e, const QString& path)\n{\n    l->setText(\"<b>Holz</b><img src=\\\":/pictures/beam.png\\\">\");\n    d->setHtml(\"<p><img width=20 src='/home/beam.png'></p>\");\n    e->setHtml(\"<IMG SRC=\\\"\" + path + \"\\\">\");\n    l->setText(\"<img src=beam.png>\");\n}\n")
  file(WRITE ${_oh}/rich_text_background/tool/raw.cpp
       "// Backgrounds of rich text: of the resources, and files that Qt opens itself.\n#include <QLabel>\n#include <QTextDocument>\nvoid raw(QLabel* l, QTextDocument* d, const QString& path)\n{\n    l->setText(\"<table background=\\\":/pictures/beam.png\\\"><tr><td>Holz</td></tr></table>\");\n    d->setHtml(\"<table background='/home/beam.png'><tr><td>Holz</td></tr></table>\");\n    d->setHtml(\"<body BACKGROUND=\\\"\" + path + \"\\\">\");\n    l->setText(\"<table><tr><td style='background-color: red' background=beam.png>Holz</td></tr></table>\");\n    l->setText(\"<link rel=stylesheet href=/home/kov.css><p>Holz</p>\");\n}\n")
  file(WRITE ${_oh}/rich_text_pieces/tool/raw.cpp
       "// Pictures of rich text whose literal is put together of pieces.\n#include <QLabel>\n#define PICTURE_SOURCE \"src='/home/beam.png'\"\nvoid raw(QLabel* l, const QString& attributes)\n{\n    l->setText(\"<img \" \"src=/home/beam.png>\");\n    l->setText(\"<b>Holz</b><img \"\n               \"src='/home/beam.png'>\");\n    l->setText(\"<img \" PICTURE_SOURCE \">\");\n    l->setText(\"<img \" + attributes + \">\");\n    l->setText(\"<img \" \"src=\\\":/pictures/beam.png\\\">\");\n    l->setTextFormat(Qt::MarkdownText);\n}\n")
  file(APPEND ${_oh}/format_overload/scripts/one-home.allow "format | tool/raw.cpp | raw(FILE*, double) | the entry of one function\n")
  file(APPEND ${_oh}/whole/scripts/one-home.allow "format | tool/held.cpp | * | every line of it\n")
  file(APPEND ${_oh}/stale/scripts/one-home.allow "format | tool/gone.cpp | gone | a file that is no more\n")
  add_test(NAME OneHome.PassesWhenOnlyTheHomesAndTheAllowListDoIt COMMAND ${_sh} ${_oh}/good)
  foreach(_case "bad_format|FailsNamingAFormattedDouble|tool/raw.cpp:6: raw\\(char\\*, double\\): formats a floating-point number itself[^\n]*\ntool/raw.cpp:8: raw\\(char\\*, double\\): formats a floating-point number itself"
                "bad_hex_format|FailsNamingAHexadecimalFloatingFormat|tool/raw.cpp:5: raw\\(char\\*, double\\): formats a floating-point number itself[^\n]*\ntool/raw.cpp:6: raw\\(char\\*, double\\): formats a floating-point number itself"
                "bad_wrapper|FailsNamingAFloatingFormatGivenToAWrapperOfPrintf|tool/raw.cpp:4: raw\\(FILE\\*, double\\): formats a floating-point number itself[^\n]*File_Printf"
                "bad_names|FailsInASourceOfAnyNameOrEnding|app/buildinfo.cpp:3: built\\(double\\): formats[^\n]*\ntool/raw.cxx:3: cxx\\(double\\): formats[^\n]*\ntool/raw.inl:2: inl\\(double\\): formats"
                "whole|FailsOnAnAllowListEntryOfAWholeFile|one-home.allow:8: an entry names one function of one file, not a whole file"
                "stale|FailsOnAnAllowListEntryThatMatchesNothing|one-home.allow:8: allow-list entry matches nothing"
                "format_in_define|FailsNamingAFloatingFormatInAMacro|tool/raw.cpp:4: \\(outside a function\\): formats a floating-point number itself"
                "format_in_variable|FailsNamingAFormatHeldInAVariable|tool/raw.cpp:7: raw\\(FILE\\*, double\\): hands File_Printf a format the check cannot read \\(fmt\\)"
                "format_spliced|FailsNamingAFloatingFormatSplicedFromAMacro|tool/raw.cpp:5: raw\\(FILE\\*, double\\): formats a floating-point number itself"
                "test_like_names|FailsInASourceWhoseNameOnlyHoldsTest|attests/attest.cpp:3: attest\\(double\\): formats[^\n]*\ntool/contest.cpp:3: contest\\(double\\): formats"
                "format_overload|FailsNamingANewOverloadOfAnAllowedFunction|tool/raw.cpp:5: raw\\(FILE\\*, float\\): formats a floating-point number itself"
                "inline_assembly|FailsNamingInlineAssembly|tool/raw.cpp:5: raw\\(long, char const\\*\\): runs inline assembly"
                "style_sheet_file|FailsNamingAFileThatAStyleSheetNames|tool/raw.cpp:6: raw\\(QWidget\\*, QWidget\\*\\): names a file in a style sheet"
                "rich_text_file|FailsNamingAFileThatARichTextsPictureNames|tool/raw.cpp:8: raw\\([^\n]*\\): names a file in a rich text's picture[^\n]*\ntool/raw.cpp:9: raw\\([^\n]*\\): names a file in a rich text's picture[^\n]*\ntool/raw.cpp:10: raw\\([^\n]*\\): names a file in a rich text's picture"
                "rich_text_background|FailsNamingAFileThatARichTextsBackgroundNames|tool/raw.cpp:7: raw\\([^\n]*\\): names a file in a rich text's background[^\n]*\ntool/raw.cpp:8: raw\\([^\n]*\\): names a file in a rich text's background[^\n]*\ntool/raw.cpp:9: raw\\([^\n]*\\): names a file in a rich text's background[^\n]*\ntool/raw.cpp:10: raw\\([^\n]*\\): names a file in a rich text's style sheet"
                "rich_text_pieces|FailsNamingAFileThatARichTextsPictureNamesInPieces|tool/raw.cpp:6: raw\\([^\n]*\\): names a file in a rich text's picture[^\n]*\ntool/raw.cpp:7: raw\\([^\n]*\\): names a file in a rich text's picture[^\n]*\ntool/raw.cpp:9: raw\\([^\n]*\\): names a file in a rich text's picture[^\n]*\ntool/raw.cpp:10: raw\\([^\n]*\\): puts a rich text's picture together[^\n]*\ntool/raw.cpp:12: raw\\([^\n]*\\): shows a Markdown text")
    string(REPLACE "|" ";" _parts "${_case}")
    list(GET _parts 0 _tree)
    list(GET _parts 1 _name)
    list(GET _parts 2 _fault)
    kov_check_fails_test(OneHome.${_name} "${_fault}" ${_sh} ${_oh}/${_tree})
  endforeach()
  # The picture of the resources is no file the style sheet names.
  set_tests_properties(OneHome.FailsNamingAFileThatAStyleSheetNames PROPERTIES
                       FAIL_REGULAR_EXPRESSION "raw.cpp:5:|the check exited (0|other than 1)")
  # Nor is the picture of the resources a file that the rich text names.
  set_tests_properties(OneHome.FailsNamingAFileThatARichTextsPictureNames PROPERTIES
                       FAIL_REGULAR_EXPRESSION "raw.cpp:7:|the check exited (0|other than 1)")
  # Nor the resource a background or a picture put together of literals names.
  set_tests_properties(OneHome.FailsNamingAFileThatARichTextsBackgroundNames PROPERTIES
                       FAIL_REGULAR_EXPRESSION "raw.cpp:6:|the check exited (0|other than 1)")
  set_tests_properties(OneHome.FailsNamingAFileThatARichTextsPictureNamesInPieces PROPERTIES
                       FAIL_REGULAR_EXPRESSION "raw.cpp:(3|8|11):|the check exited (0|other than 1)")

  # ---- the check by symbol
  set(_beam "// A beam of another file.\n#pragma once\nstruct Beam {\n    double width;\n};\n")
  set(_objects ${CMAKE_BINARY_DIR}/CMakeFiles)
  _kov_one_home_tree(${_oh}/sym_good)
  add_library(one_home_good OBJECT ${_oh}/sym_good/tool/home.cpp ${_oh}/sym_good/tool/wrap.cpp
              ${_oh}/sym_good/tool/held.cpp ${_oh}/sym_good/tool/proc.cpp ${_oh}/sym_good/tool/tests/raw_test.cpp)
  target_compile_options(one_home_good PRIVATE -g -O0 -w)
  set_target_properties(one_home_good PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  add_test(NAME OneHome.PassesOnTheCompiledTreeWhenOnlyTheHomesAndTheAllowListDoIt
           COMMAND ${_sh} ${_oh}/sym_good ${_objects}/one_home_good.dir)
  # <name>|<headers>|<code, "~" for ";">|<what the failure names after "raw(...): ">
  set(_open "opens a file by its name")
  set(_remove "removes, renames, links or truncates a file by its name, or runs a program that may")
  set(_read "reads a number")
  set(_text "turns a floating-point number into text")
  foreach(_case
      "OpenWithFlags|#include <fcntl.h>\n#include <string>|int raw(const std::string& s) { return open(s.c_str(), O_RDONLY)~ }|${_open} \\(open\\)"
      "BasicIfstream|#include <fstream>|bool raw(const char* n)\n{\n    std::basic_ifstream<char> in(n)~\n    return in.good()~\n}|${_open} \\(std::basic_ifstream<"
      "FilebufOpen|#include <fstream>|bool raw(const char* n)\n{\n    std::filebuf b~\n    return b.open(n, std::ios::in) != nullptr~\n}|${_open} \\(std::basic_filebuf<[^\n]*>::open\\("
      "QSettingsOfAName|#include <QSettings>|int raw(const QString& n)\n{\n    QSettings s(n, QSettings::IniFormat)~\n    return s.allKeys().size()~\n}|${_open} \\(QSettings::QSettings\\(QString const&"
      "QSaveFile|#include <QSaveFile>|bool raw(const QString& n)\n{\n    QSaveFile f(n)~\n    return f.open(QIODevice::WriteOnly)~\n}|${_open} \\(QSaveFile::QSaveFile\\(QString const&"
      "QFileCopy|#include <QFile>|bool raw(const QString& a, const QString& b) { return QFile::copy(a, b)~ }|${_open} \\(QFile::copy\\("
      "Popen|#include <cstdio>|FILE* raw(const char* c) { return popen(c, \"r\")~ }|${_open} \\(popen\\)"
      "Creat|#include <fcntl.h>|int raw(const char* n) { return creat(n, 0644)~ }|${_open} \\(creat\\)"
      "StreamIntoADouble|#include <sstream>|double raw(const std::string& s)\n{\n    std::istringstream in(s)~\n    double d = 0~\n    in >> d~\n    return d~\n}|${_read} \\(std::basic_istream<[^\n]*>::operator>>\\(double&\\)\\)"
      "EnvironmentVariableIntValue|#include <QtGlobal>|int raw() { return qEnvironmentVariableIntValue(\"KOV_N\")~ }|${_read} \\(qEnvironmentVariableIntValue\\("
      "StrtodL|#include <cstdlib>\n#include <locale.h>|double raw(const char* t, locale_t l) { return strtod_l(t, nullptr, l)~ }|${_read} \\(strtod_l\\)"
      "Wcstod|#include <cwchar>|double raw(const wchar_t* t) { return std::wcstod(t, nullptr)~ }|${_read} \\(wcstod\\)"
      "SnprintfWithTheFormatInAVariable|#include <cstdio>|void raw(char* out, const char* fmt, double v) { std::snprintf(out, 32, fmt, v)~ }|calls the printf family \\(snprintf\\)"
      "NumberOfAMemberOfAHeader|#include <QString>\n#include \"raw.h\"|QString raw(const Beam& b) { return QString::number(b.width)~ }|${_text} \\(QString::number\\(double"
      "ToStringOfAnExpression|#include <string>|std::string raw(int a, int b) { return std::to_string(a / 2.0 + b)~ }|${_text} \\(std::[^\n]*to_string\\(double\\)\\)"
      "ArgOfAMemberOfAHeader|#include <QString>\n#include \"raw.h\"|QString raw(const Beam& b) { return QString(\"%1 mm\").arg(b.width)~ }|${_text} \\(QString::arg\\(double"
      "StreamOfAnExpression|#include <ostream>|void raw(std::ostream& o, int a) { o << a * 0.5~ }|${_text} \\(std::basic_ostream<[^\n]*>::operator<<\\(double\\)\\)"
      "LocaleToStringWithoutALetter|#include <QLocale>|QString raw(double x) { return QLocale().toString(x)~ }|${_text} \\(QLocale::toString\\(double"
      "NumberSplitOverTwoLines|#include <QString>|QString raw(double x)\n{\n    return QString::number(x,\n                           'f', 2)~\n}|${_text} \\(QString::number\\(double"
      "StdRound|#include <cmath>|double raw(double x) { return std::round(x)~ }|rounds a number itself \\(round\\)"
      "StdLround|#include <cmath>|long raw(double x) { return std::lround(x)~ }|rounds a number itself \\(lround\\)"
      "QRound|#include <QtGlobal>|int raw(double x) { return qRound(x)~ }|rounds a number itself \\(qRound\\(double\\)\\)"
      "Rename|#include <cstdio>|int raw(const char* a, const char* b) { return ::rename(a, b)~ }|${_remove} \\(rename\\)"
      "StdRename|#include <cstdio>|int raw(const char* a, const char* b) { return std::rename(a, b)~ }|${_remove} \\(rename\\)"
      "Renameat|#include <fcntl.h>\n#include <cstdio>|int raw(const char* a, const char* b) { return renameat(AT_FDCWD, a, AT_FDCWD, b)~ }|${_remove} \\(renameat\\)"
      "Renameat2|#include <fcntl.h>\n#include <cstdio>|int raw(const char* a, const char* b) { return renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_NOREPLACE)~ }|${_remove} \\(renameat2\\)"
      "SyscallRenameat2|#include <fcntl.h>\n#include <sys/syscall.h>\n#include <unistd.h>|long raw(const char* a, const char* b) { return syscall(SYS_renameat2, AT_FDCWD, a, AT_FDCWD, b, 1)~ }|${_remove} \\(syscall\\)"
      "Unlink|#include <unistd.h>|int raw(const char* n) { return unlink(n)~ }|${_remove} \\(unlink\\)"
      "Unlinkat|#include <fcntl.h>\n#include <unistd.h>|int raw(int d, const char* n) { return unlinkat(d, n, 0)~ }|${_remove} \\(unlinkat\\)"
      "Rmdir|#include <unistd.h>|int raw(const char* n) { return rmdir(n)~ }|${_remove} \\(rmdir\\)"
      "StdRemove|#include <cstdio>|int raw(const char* n) { return std::remove(n)~ }|${_remove} \\(remove\\)"
      "Link|#include <unistd.h>|int raw(const char* a, const char* b) { return link(a, b)~ }|${_remove} \\(link\\)"
      "Linkat|#include <fcntl.h>\n#include <unistd.h>|int raw(const char* a, const char* b) { return linkat(AT_FDCWD, a, AT_FDCWD, b, 0)~ }|${_remove} \\(linkat\\)"
      "Symlink|#include <unistd.h>|int raw(const char* a, const char* b) { return symlink(a, b)~ }|${_remove} \\(symlink\\)"
      "Truncate|#include <unistd.h>|int raw(const char* n) { return truncate(n, 0)~ }|${_remove} \\(truncate\\)"
      "Mkstemp|#include <cstdlib>|int raw(char* t) { return mkstemp(t)~ }|${_open} \\(mkstemp\\)"
      "QDirRename|#include <QDir>|bool raw(QDir& d, const QString& a, const QString& b) { return d.rename(a, b)~ }|${_remove} \\(QDir::rename\\("
      "QDirRemove|#include <QDir>|bool raw(QDir& d, const QString& n) { return d.remove(n)~ }|${_remove} \\(QDir::remove\\("
      "QDirRemoveRecursively|#include <QDir>|bool raw(const QString& n) { return QDir(n).removeRecursively()~ }|${_remove} \\(QDir::removeRecursively\\("
      "QFileMoveToTrash|#include <QFile>|bool raw(const QString& n) { return QFile::moveToTrash(n)~ }|${_remove} \\(QFile::moveToTrash\\("
      "QFileRemoveOfItsName|#include <QFile>|bool raw(QFile& f) { return f.remove()~ }|${_remove} \\(QFile::remove\\(\\)"
      "FilesystemRename|#include <filesystem>|void raw(const char* a, const char* b) { std::filesystem::rename(a, b)~ }|${_remove} \\(std::filesystem::rename\\("
      "QProcessStandardOutputFile|#include <QProcess>|void raw(QProcess& p, const QString& n) { p.setStandardOutputFile(n)~ }|${_open} \\(QProcess::setStandardOutputFile\\("
      "QSettingsOfOrganisationAndApplication|#include <QSettings>|int raw()\n{\n    QSettings s(\"org\", \"app\")~\n    return s.allKeys().size()~\n}|${_open} \\(QSettings::QSettings\\(QString const&, QString const&"
      "FilesystemCopyFile|#include <filesystem>|bool raw(const char* a, const char* b) { return std::filesystem::copy_file(a, b)~ }|${_open} \\(std::filesystem::copy_file\\("
      "QTemporaryFile|#include <QTemporaryFile>|bool raw()\n{\n    QTemporaryFile f~\n    return f.open()~\n}|${_open} \\(QTemporaryFile::QTemporaryFile\\("
      "FromCharsOfAnInt|#include <charconv>|int raw(const char* t)\n{\n    int v = 0~\n    std::from_chars(t, t + 3, v)~\n    return v~\n}|${_read} \\(std::from_chars<int>\\("
      "FunctionPointerToStrtodInADataTable|#include <cstdlib>|typedef double (*Reader)(const char*, char**)~\nextern const Reader raw[]~\nconst Reader raw[] = {std::strtod}~|${_read} \\(strtod\\)"
      "QVariantToDouble|#include <QVariant>|double raw(const QVariant& v) { return v.toDouble()~ }|${_read} \\(QVariant::toDouble\\("
      "Strfromd|#include <cstdlib>|int raw(char* out, double v) { return strfromd(out, 32, \"%g\", v)~ }|${_text} \\(strfromd\\)"
      "Gcvt|#include <cstdlib>|char* raw(double v, char* out) { return gcvt(v, 8, out)~ }|${_text} \\(gcvt\\)"
      "IstreamIteratorOfDoubles|#include <iterator>\n#include <sstream>\n#include <vector>|std::vector<double> raw(std::istream& in)\n{\n    return std::vector<double>(std::istream_iterator<double>(in), std::istream_iterator<double>())~\n}|${_read} \\(std::istream_iterator<double"
      "OstreamIteratorOfDoubles|#include <algorithm>\n#include <iterator>\n#include <ostream>\n#include <vector>|void raw(std::ostream& o, const std::vector<double>& v)\n{\n    std::copy(v.begin(), v.end(), std::ostream_iterator<double>(o, \" \"))~\n}|${_text} \\(std::ostream_iterator<double"
      "PosixSpawnFileActionsAddopen|#include <fcntl.h>\n#include <spawn.h>|int raw(posix_spawn_file_actions_t* a, const char* n) { return posix_spawn_file_actions_addopen(a, 1, n, O_WRONLY + O_CREAT + O_TRUNC, 0644)~ }|${_open} \\(posix_spawn_file_actions_addopen\\)"
      "Mkostemp|#include <cstdlib>\n#include <fcntl.h>|int raw(char* t) { return mkostemp(t, O_CLOEXEC)~ }|${_open} \\(mkostemp\\)"
      "StdSystemOfAShellCommand|#include <cstdlib>\n#include <string>|int raw(const std::string& n) { return std::system((\"rm \" + n).c_str())~ }|${_remove} \\(system\\)"
      "QProcessExecute|#include <QProcess>\n#include <QStringList>|int raw(const QString& n) { return QProcess::execute(\"rm\", QStringList() << n)~ }|${_remove} \\(QProcess::execute\\("
      "PosixSpawnp|#include <spawn.h>\n#include <unistd.h>|int raw(char** argv)\n{\n    pid_t pid = 0~\n    return posix_spawnp(&pid, \"rm\", nullptr, nullptr, argv, environ)~\n}|${_remove} \\(posix_spawnp\\)"
      "QLockFile|#include <QLockFile>|bool raw(const QString& n)\n{\n    QLockFile l(n)~\n    return l.tryLock()~\n}|${_remove} \\(QLockFile::QLockFile\\("
      "QTemporaryDir|#include <QTemporaryDir>|bool raw()\n{\n    QTemporaryDir d~\n    return d.isValid()~\n}|${_remove} \\(QTemporaryDir::QTemporaryDir\\("
      "FilesystemCreateSymlink|#include <filesystem>|void raw(const char* a, const char* b) { std::filesystem::create_symlink(a, b)~ }|${_remove} \\(std::filesystem::create_symlink\\("
      "FilesystemCopySymlink|#include <filesystem>|void raw(const char* a, const char* b) { std::filesystem::copy_symlink(a, b)~ }|${_remove} \\(std::filesystem::copy_symlink\\("
      "ExperimentalFilesystemRemove|#include <experimental/filesystem>|bool raw(const char* n) { return std::experimental::filesystem::remove(n)~ }|${_remove} \\(std::experimental::filesystem::[^\n]*remove\\("
      "QFileResizeOfAName|#include <QFile>|bool raw(const QString& n) { return QFile::resize(n, 0)~ }|${_remove} \\(QFile::resize\\(QString const&"
      "QFileSystemModelRemove|#include <QFileSystemModel>|bool raw(QFileSystemModel& m, const QModelIndex& i) { return m.remove(i)~ }|${_remove} \\(QFileSystemModel::remove\\("
      "QFileSystemModelRmdir|#include <QFileSystemModel>|bool raw(QFileSystemModel& m, const QModelIndex& i) { return m.rmdir(i)~ }|${_remove} \\(QFileSystemModel::rmdir\\("
      "QDoubleSpinBoxValueFromText|#include <QDoubleSpinBox>|double raw(const QDoubleSpinBox& b, const QString& t) { return b.QDoubleSpinBox::valueFromText(t)~ }|${_read} \\(QDoubleSpinBox::valueFromText\\("
      "QDoubleSpinBoxTextFromValue|#include <QDoubleSpinBox>|QString raw(const QDoubleSpinBox& b, double v) { return b.QDoubleSpinBox::textFromValue(v)~ }|${_text} \\(QDoubleSpinBox::textFromValue\\(double"
      "QSpinBoxValueFromTextOfTheBaseClass|#include <QSpinBox>|struct Box : QSpinBox {\n    friend int raw(const Box& b, const QString& t)~\n}~\nint raw(const Box& b, const QString& t) { return b.QSpinBox::valueFromText(t)~ }|${_read} \\(QSpinBox::valueFromText\\("
      "QDoubleValidator|#include <QDoubleValidator>|bool raw(QString& t)\n{\n    const QDoubleValidator v(0.0, 10.0, 2)~\n    int pos = 0~\n    return v.validate(t, pos) == QValidator::Acceptable~\n}|${_read} \\(QDoubleValidator::[^(\n]*\\("
      "QWarningWithAFormat|#include <QtGlobal>|void raw(double x) { qWarning(\"%.3f\", x)~ }|calls the printf family \\(QMessageLogger::warning\\("
      "NumGetFacet|#include <iterator>\n#include <locale>\n#include <sstream>|double raw(std::istringstream& in)\n{\n    double d = 0~\n    std::ios_base::iostate e = std::ios_base::goodbit~\n    std::use_facet<std::num_get<char>>(in.getloc()).get(std::istreambuf_iterator<char>(in), {}, in, e, d)~\n    return d~\n}|${_read} \\(std::(use_facet<)?std::num_get<"
      "QCriticalWithAFormat|#include <QtGlobal>|void raw(double x) { qCritical(\"%.3f\", x)~ }|calls the printf family \\(QMessageLogger::critical\\("
      "QFatalWithAFormat|#include <QtGlobal>|void raw(double x) { qFatal(\"%.3f\", x)~ }|calls the printf family \\(QMessageLogger::fatal\\("
      "QProcessSetProgram|#include <QProcess>|void raw(QProcess& p, const QString& n) { p.setProgram(n)~ }|${_remove} \\(QProcess::setProgram\\("
      "QProcessOpen|#include <QProcess>|bool raw()\n{\n    QProcess p~\n    return p.open()~\n}|${_remove} \\(QProcess::open\\("
      "Wordexp|#include <wordexp.h>|int raw(const char* w, wordexp_t* e) { return wordexp(w, e, 0)~ }|${_remove} \\(wordexp\\)"
      "QDesktopServicesOpenUrl|#include <QDesktopServices>\n#include <QUrl>|bool raw(const QString& n) { return QDesktopServices::openUrl(QUrl::fromLocalFile(n))~ }|${_remove} \\(QDesktopServices::openUrl\\("
      "DlsymOfRename|#include <dlfcn.h>|void* raw() { return dlsym(RTLD_DEFAULT, \"rename\")~ }|imports what the check does not know \\(dlsym, of the C library\\) in one_home_dlsymofrename"
      "Mkdtemp|#include <cstdlib>|char* raw(char* t) { return mkdtemp(t)~ }|${_open} \\(mkdtemp\\)"
      "QIntValidatorValidate|#include <QIntValidator>|bool raw(QString& t)\n{\n    const QIntValidator v(0, 10)~\n    int pos = 0~\n    return v.validate(t, pos) == QValidator::Acceptable~\n}|${_read} \\(QIntValidator::validate\\("
      "PlainQDoubleSpinBox|#include <QDoubleSpinBox>|QDoubleSpinBox* raw(QWidget* w) { return new QDoubleSpinBox(w)~ }|${_text} \\(QDoubleSpinBox::QDoubleSpinBox\\(QWidget\\*\\)\\)"
      "QFontDatabaseAddApplicationFont|#include <QFontDatabase>|int raw(const QString& n) { return QFontDatabase::addApplicationFont(n)~ }|${_open} \\(QFontDatabase::addApplicationFont\\("
      "QMovieOfAName|#include <QMovie>|bool raw(const QString& n)\n{\n    QMovie m(n)~\n    return m.isValid()~\n}|${_open} \\(QMovie::QMovie\\(QString const&"
      "UnknownImportOfTheCLibrary|#include <unistd.h>|long raw(int a, int b) { return copy_file_range(a, nullptr, b, nullptr, 4096, 0)~ }|imports what the check does not know \\(copy_file_range, of the C library\\) in one_home_unknownimportoftheclibrary"
      "UnknownImportOfQtsFileClasses|#include <QDir>|bool raw(const QDir& d, const QString& n) { return d.mkpath(n)~ }|imports what the check does not know \\(QDir::mkpath\\(QString const&\\) const, of Qt's file classes\\)"
      "UnknownImportOfTheFileSystemLibrary|#include <filesystem>|void raw(const std::filesystem::path& n) { std::filesystem::permissions(n, std::filesystem::perms::owner_all)~ }|imports what the check does not know \\(std::filesystem::permissions\\([^\n]*, of the C\\+\\+ file-system library\\)"
      "UnknownImportOfQtsLocale|#include <QLocale>|void raw() { QLocale::setDefault(QLocale::c())~ }|imports what the check does not know \\(QLocale::setDefault\\(QLocale const&\\), of Qt's locale classes\\)"
      "QInputDialogGetDouble|#include <QInputDialog>|double raw(QWidget* w) { return QInputDialog::getDouble(w, \"Breite\", \"b\")~ }|${_read} \\(QInputDialog::getDouble\\("
      "QMimeDatabaseMimeTypeForFile|#include <QMimeDatabase>|QString raw(const QString& n) { return QMimeDatabase().mimeTypeForFile(n).name()~ }|${_open} \\(QMimeDatabase::mimeTypeForFile\\("
      "QLocalServerRemoveServer|#include <QLocalServer>|bool raw(const QString& n) { return QLocalServer::removeServer(n)~ }|${_remove} \\(QLocalServer::removeServer\\("
      "StreamIntoAComplex|#include <complex>\n#include <istream>|std::complex<double> raw(std::istream& in)\n{\n    std::complex<double> z~\n    in >> z~\n    return z~\n}|${_read} \\(std::operator>><double"
      "StreamOfAComplex|#include <complex>\n#include <ostream>|void raw(std::ostream& o, const std::complex<double>& z) { o << z~ }|${_text} \\(std::operator<< ?<double"
      "QVersionNumberFromString|#include <QVersionNumber>|int raw(const QString& t) { return QVersionNumber::fromString(t).majorVersion()~ }|${_read} \\(QVersionNumber::fromString\\("
      "QDateTimeFromString|#include <QDateTime>|int raw(const QString& t) { return QDateTime::fromString(t, QStringLiteral(\"dd.MM.yyyy\")).date().year()~ }|${_read} \\(QDateTime::fromString\\("
      "QSharedMemoryKey|#include <QSharedMemory>|bool raw(const QString& k)\n{\n    QSharedMemory m(k)~\n    return m.attach()~\n}|${_open} \\(QSharedMemory::QSharedMemory\\("
      "ApplicationStyleSheetOfAFile|#include <QApplication>|void raw() { qApp->setStyleSheet(\"file:///home/kov.qss\")~ }|${_open} \\(QApplication::setStyleSheet\\("
      "MarkdownPictureOfADocument|#include <QTextDocument>|void raw(QTextDocument& d) { d.setMarkdown(\"![Balken](/home/beam.png)\")~ }|${_open} \\(QTextDocument::setMarkdown\\("
      "MarkdownPictureOfATextEdit|#include <QTextEdit>|void raw(QTextEdit& e) { e.setMarkdown(\"![Balken](/home/beam.png)\")~ }|${_open} \\(QTextEdit::setMarkdown\\("
      "TextCursorInsertImageOfAName|#include <QTextCursor>\n#include <QTextDocument>|void raw(QTextDocument& d) { QTextCursor(&d).insertImage(\"/home/beam.png\")~ }|${_open} \\(QTextCursor::insertImage\\(QString const&"
      "TextCursorInsertImageOfAFormat|#include <QTextCursor>\n#include <QTextDocument>\n#include <QTextFormat>|void raw(QTextDocument& d, const QString& n)\n{\n    QTextImageFormat f~\n    f.setName(n)~\n    QTextCursor(&d).insertImage(f)~\n}|${_open} \\(QTextCursor::insertImage\\(QTextImageFormat const&"
      "RawFontOfAName|#include <QRawFont>|bool raw(const QString& n) { return QRawFont(n, 12).isValid()~ }|${_open} \\(QRawFont::QRawFont\\(QString const&"
      "RawFontLoadFromFile|#include <QRawFont>|bool raw(QRawFont& f, const QString& n)\n{\n    f.loadFromFile(n, 12, QFont::PreferDefaultHinting)~\n    return f.isValid()~\n}|${_open} \\(QRawFont::loadFromFile\\("
      "OpenGLShaderCompileSourceFile|#include <QOpenGLShader>|bool raw(QOpenGLShader& s, const QString& n) { return s.compileSourceFile(n)~ }|${_open} \\(QOpenGLShader::compileSourceFile\\("
      "OpenGLShaderProgramAddShaderFromSourceFile|#include <QOpenGLShaderProgram>|bool raw(QOpenGLShaderProgram& p, const QString& n) { return p.addShaderFromSourceFile(QOpenGLShader::Vertex, n)~ }|${_open} \\(QOpenGLShaderProgram::addShaderFromSourceFile\\("
      "TextDocumentResourceOfAFile|#include <QTextDocument>\n#include <QUrl>\n#include <QVariant>|QVariant raw(const QTextDocument& d) { return d.resource(QTextDocument::ImageResource, QUrl(\"file:///home/beam.png\"))~ }|${_open} \\(QTextDocument::resource\\("
      "TimeEdit|#include <QTimeEdit>|QTimeEdit* raw(QWidget* w) { return new QTimeEdit(w)~ }|${_read} \\(QTimeEdit::QTimeEdit\\("
      "MetaTypeConvertOfATextToADouble|#include <QMetaType>\n#include <QString>|double raw(const QString& t)\n{\n    double d = 0~\n    QMetaType::convert(&t, QMetaType::QString, &d, QMetaType::Double)~\n    return d~\n}|${_read} \\(QMetaType::convert\\("
      "VariantConvertOfATextToADouble|#include <QVariant>|bool raw(QVariant& v) { return v.convert(QMetaType::Double)~ }|${_read} \\(QVariant::convert\\("
      "UnknownImportOfQtsTextDocument|#include <QTextDocument>|void raw(QTextDocument& d) { d.setDefaultStyleSheet(\"img { background-image: url(/home/beam.png) }\")~ }|imports what the check does not know \\(QTextDocument::setDefaultStyleSheet\\(QString const&\\), of Qt's classes that open a file by its name\\)"
      "ChronoRound|#include <chrono>|long raw(double s) { return std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(s)).count()~ }|rounds a number itself \\(std::chrono::round<")
    string(REPLACE "|" ";" _parts "${_case}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _includes)
    list(GET _parts 2 _code)
    list(GET _parts 3 _what)
    string(REPLACE "~" ";" _code "${_code}")
    set(_tree ${_oh}/sym_${_name})
    _kov_one_home_tree(${_tree})
    file(WRITE ${_tree}/tool/raw.h "${_beam}")
    file(WRITE ${_tree}/tool/raw.cpp "// One spelling of what a home does.\n${_includes}\n${_code}\n")
    string(TOLOWER "one_home_${_name}" _target)
    add_library(${_target} OBJECT ${_tree}/tool/raw.cpp)
    target_compile_options(${_target} PRIVATE -g -O0 -w)
    set_target_properties(${_target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${_target} PRIVATE Qt5::Widgets)
    kov_check_fails_test(OneHome.FailsNaming${_name} "tool/raw.cpp:[0-9]+: raw([^(\n]*\\([^\n]*\\))?: ${_what}"
                         ${_sh} ${_tree} ${_objects}/one_home_good.dir ${_objects}/${_target}.dir)
  endforeach()
  target_link_libraries(one_home_qlocalserverremoveserver PRIVATE Qt5::Network)
  # A program that links a library the check does not know fails, named, though
  # none of its symbols is of a watched family: QtNetwork reads a file by its
  # address, QtSql opens a database by its name. A known library that nothing
  # links fails as well.
  find_package(Qt5 5.15 REQUIRED COMPONENTS Network Sql)
  foreach(_case
      "Network|#include <QCoreApplication>\n#include <QNetworkAccessManager>\n#include <QNetworkReply>\n#include <QNetworkRequest>\n#include <QUrl>|QCoreApplication app(argc, argv)~\n    QNetworkAccessManager m~\n    QNetworkReply* r = m.get(QNetworkRequest(QUrl(QString::fromLocal8Bit(argv[1]))))~\n    return r->isFinished() ? 0 : 1~|"
      "Sql|#include <QSqlDatabase>|QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral(\"QSQLITE\"))~\n    db.setDatabaseName(QString::fromLocal8Bit(argv[1]))~\n    return db.open() ? 0 : 1~|one-home.links:3: known library that nothing links there \\(remove it\\): \\* \\| Qt5Xml\n.*")
    string(REPLACE "|" ";" _parts "${_case}")
    list(GET _parts 0 _module)
    list(GET _parts 1 _includes)
    list(GET _parts 2 _code)
    list(GET _parts 3 _stale)
    string(REPLACE "~" ";" _code "${_code}")
    string(TOLOWER "one_home_links_${_module}" _target)
    set(_tree ${_oh}/sym_links_${_module})
    _kov_one_home_tree(${_tree})
    file(WRITE ${_tree}/scripts/one-home.links "# Known.\n* | Qt5Core | Qt's objects\n* | Qt5Xml | a module nothing links\n")
    file(WRITE ${_tree}/tool/raw.cpp "// A program of a module the check does not know.\n${_includes}\nint main(int argc, char** argv)\n{\n    ${_code}\n}\n")
    add_executable(${_target} ${_tree}/tool/raw.cpp)
    target_compile_options(${_target} PRIVATE -g -O0 -w)
    set_target_properties(${_target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${_target} PRIVATE Qt5::Core Qt5::${_module})
    kov_check_fails_test(OneHome.FailsNamingAProgramThatLinksQt${_module}
                         "${_stale}link.txt: ${_target}: links a library the check does not know \\(Qt5${_module}: "
                         ${_sh} ${_tree} ${_objects}/one_home_good.dir ${_objects}/${_target}.dir)
    set_tests_properties(OneHome.FailsNamingAProgramThatLinksQt${_module} PROPERTIES
                         FAIL_REGULAR_EXPRESSION "\\(Qt5Core|raw.cpp|the check exited (0|other than 1)")
  endforeach()
  # An entry holds its function only: another function of the same file that
  # does the same fails.
  set(_tree ${_oh}/sym_another_function)
  _kov_one_home_tree(${_tree})
  file(APPEND ${_tree}/scripts/one-home.allow "open | tool/raw.cpp | allowed(char const*) | the entry of one function\n")
  file(WRITE ${_tree}/tool/raw.cpp "// Two functions, one allowed.\n#include <cstdio>\nFILE* allowed(const char* n) { return std::fopen(n, \"r\"); }\nFILE* raw(const char* n) { return std::fopen(n, \"r\"); }\n")
  add_library(one_home_another_function OBJECT ${_tree}/tool/raw.cpp)
  target_compile_options(one_home_another_function PRIVATE -g -O0 -w)
  set_target_properties(one_home_another_function PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  kov_check_fails_test(OneHome.AnEntryHoldsOnlyItsFunction "tool/raw.cpp:4: raw\\(char const\\*\\): ${_open} \\(fopen\\)"
                       ${_sh} ${_tree} ${_objects}/one_home_good.dir ${_objects}/one_home_another_function.dir)
  set_tests_properties(OneHome.AnEntryHoldsOnlyItsFunction PROPERTIES
                       FAIL_REGULAR_EXPRESSION "allowed\\(char const|the check exited (0|other than 1)")
  # An entry holds its function by its parameters: a new overload fails; a
  # data table is held by its name, and a new global initialiser of the same
  # file fails.
  function(_kov_one_home_object name flags allow code)
    set(_tree ${_oh}/sym_${name})
    _kov_one_home_tree(${_tree})
    file(APPEND ${_tree}/scripts/one-home.allow "${allow}")
    file(WRITE ${_tree}/tool/raw.cpp "${code}")
    add_library(one_home_${name} OBJECT ${_tree}/tool/raw.cpp)
    target_compile_options(one_home_${name} PRIVATE ${flags} -w)
    set_target_properties(one_home_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endfunction()
  _kov_one_home_object(overload "-g;-O0" "open | tool/raw.cpp | allowed(char const*) | the entry of one function\n"
                       "// An allowed function and a new overload of it.\n#include <cstdio>\n#include <string>\nFILE* allowed(const char* n) { return std::fopen(n, \"r\"); }\nFILE* allowed(const std::string& n) { return std::fopen(n.c_str(), \"r\"); }\n")
  kov_check_fails_test(OneHome.AnEntryHoldsNoNewOverload
                       "tool/raw.cpp:5: allowed\\(std::string const&\\): ${_open} \\(fopen\\)"
                       ${_sh} ${_oh}/sym_overload ${_objects}/one_home_good.dir ${_objects}/one_home_overload.dir)
  set_tests_properties(OneHome.AnEntryHoldsNoNewOverload PROPERTIES
                       FAIL_REGULAR_EXPRESSION "allowed\\(char const|the check exited (0|other than 1)")
  _kov_one_home_object(initialiser "-g;-O0" "read | tool/raw.cpp | table | the entry of one table\n"
                       "// An allowed table of a reader and a new global initialiser.\n#include <cstdio>\n#include <cstdlib>\ntypedef double (*Reader)(const char*, char**);\nextern const Reader table[];\nconst Reader table[] = {std::strtod};\nextern FILE* const raw_log;\nFILE* const raw_log = std::fopen(\"raw.log\", \"w\");\n")
  kov_check_fails_test(OneHome.AnEntryOfATableHoldsNoGlobalInitialiser
                       "tool/raw.cpp:[0-9]+: __static_initialization_and_destruction_0[^\n]*: ${_open} \\(fopen\\)"
                       ${_sh} ${_oh}/sym_initialiser ${_objects}/one_home_good.dir ${_objects}/one_home_initialiser.dir)
  set_tests_properties(OneHome.AnEntryOfATableHoldsNoGlobalInitialiser PROPERTIES
                       FAIL_REGULAR_EXPRESSION "table: |allow-list entry matches nothing|the check exited (0|other than 1)")
  # An entry holds its function of its file: a function of the same name in
  # another file fails.
  _kov_one_home_object(same_name "-g;-O0" "" "// A function of the name of an allowed one.\n#include <cstdio>\nFILE* proc() { return std::fopen(\"/proc/self/stat\", \"r\"); }\n")
  kov_check_fails_test(OneHome.AnEntryHoldsNoFunctionOfItsNameInAnotherFile "tool/raw.cpp:3: proc\\(\\): ${_open} \\(fopen\\)"
                       ${_sh} ${_oh}/sym_same_name ${_objects}/one_home_good.dir ${_objects}/one_home_same_name.dir)
  # A call in an inline function of a header is found in the header, as each
  # object that calls the function holds it.
  _kov_one_home_object(inline "-g;-O0" "" "// Calls an inline function of a header.\n#include \"raw.h\"\ndouble raw(double x) { return rounded(x) + 1; }\n")
  file(WRITE ${_oh}/sym_inline/tool/raw.h "// Rounds in the header.\n#pragma once\n#include <cmath>\ninline double rounded(double x) { return std::round(x * 100) / 100; }\n")
  kov_check_fails_test(OneHome.FailsNamingARoundingInAnInlineFunctionOfAHeader
                       "tool/raw.h:4: rounded\\(double\\): rounds a number itself \\(round\\)"
                       ${_sh} ${_oh}/sym_inline ${_objects}/one_home_good.dir ${_objects}/one_home_inline.dir)
  # Test code is a file under a folder tests/ or test_support/ or a *_test.cpp;
  # a file or folder whose name only holds "test" is not.
  set(_tree ${_oh}/sym_test_like)
  _kov_one_home_tree(${_tree})
  file(WRITE ${_tree}/tool/contest.cpp "// A contest, no test.\n#include <cstdlib>\nint contest(const char* t) { return std::atoi(t); }\n")
  file(WRITE ${_tree}/attests/attest.cpp "// Attests, no test.\n#include <cstdlib>\nlong attest(const char* t) { return std::strtol(t, nullptr, 10); }\n")
  add_library(one_home_test_like OBJECT ${_tree}/tool/contest.cpp ${_tree}/attests/attest.cpp)
  target_compile_options(one_home_test_like PRIVATE -g -O0 -w)
  set_target_properties(one_home_test_like PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  kov_check_fails_test(OneHome.ReadsASourceWhoseNameOnlyHoldsTest
                       "attests/attest.cpp:3: attest\\(char const\\*\\): ${_read} \\(strtol\\)[^\n]*\ntool/contest.cpp:3: contest\\(char const\\*\\): ${_read} \\(atoi\\)"
                       ${_sh} ${_tree} ${_objects}/one_home_good.dir ${_objects}/one_home_test_like.dir)
  # The imports list: an import allowed everywhere passes, one allowed only in
  # another file fails, and so does an entry that nothing imports.
  _kov_one_home_object(imports "-g;-O0" "" "// Two imports of the C library.\n#include <cstring>\n#include <unistd.h>\nlong raw(const char* s) { return std::strlen(s) + getpid(); }\n")
  file(WRITE ${_oh}/sym_imports/scripts/one-home.imports
       "# Allowed.\n*             | strlen | a string's length\ntool/held.cpp | getpid | the process's id there\n*             | getppid | nothing imports it\n")
  kov_check_fails_test(OneHome.AnImportIsAllowedWhereItsEntrySays
                       "tool/raw.cpp:4: raw\\(char const\\*\\): imports what the check does not know \\(getpid, of the C library\\) in one_home_imports\n.*one-home.imports:4: allowed import that nothing imports there \\(remove it\\): \\* \\| getppid"
                       ${_sh} ${_oh}/sym_imports ${_objects}/one_home_good.dir ${_objects}/one_home_imports.dir)
  set_tests_properties(OneHome.AnImportIsAllowedWhereItsEntrySays PROPERTIES
                       FAIL_REGULAR_EXPRESSION "\\(strlen|the check exited (0|other than 1)")
  # A box of the program that derives from Qt's decimal box but leaves it its
  # own text: the class's table of virtual functions names Qt's.
  _kov_one_home_object(derived_box "-g;-O0" "numtext | tool/raw.cpp | Box::Box(QWidget*) | the box's own constructor\n"
                       "// A box that reads itself but shows its value as Qt does.\n#include <QDoubleSpinBox>\nstruct Box : QDoubleSpinBox {\n    explicit Box(QWidget* w) : QDoubleSpinBox(w) {}\n    double valueFromText(const QString&) const override { return 1; }\n};\nQDoubleSpinBox* raw(QWidget* w) { return new Box(w); }\n")
  target_link_libraries(one_home_derived_box PRIVATE Qt5::Widgets)
  kov_check_fails_test(OneHome.FailsNamingABoxThatKeepsQtsTextOfItsValue
                       "tool/raw.cpp:[0-9?]+: Box: ${_text} \\(QDoubleSpinBox::textFromValue\\(double\\) const\\)"
                       ${_sh} ${_oh}/sym_derived_box ${_objects}/one_home_good.dir ${_objects}/one_home_derived_box.dir)
  set_tests_properties(OneHome.FailsNamingABoxThatKeepsQtsTextOfItsValue PROPERTIES
                       FAIL_REGULAR_EXPRESSION "valueFromText|Box::Box|the check exited (0|other than 1)")
  # The check reads an unoptimised build with debug information and refuses another, saying why.
  _kov_one_home_object(optimised "-g;-O2" "" "// Compiled with optimisation.\nint raw(int x) { return x + 1; }\n")
  add_test(NAME OneHome.RefusesAnOptimisedBuild
           COMMAND ${_sh} ${_oh}/sym_optimised ${_objects}/one_home_good.dir ${_objects}/one_home_optimised.dir)
  set_tests_properties(OneHome.RefusesAnOptimisedBuild PROPERTIES
                       PASS_REGULAR_EXPRESSION "not of an unoptimised build with debug information, e.g. [^\n]*raw.cpp.o: it was compiled with -O2[^\n]*inlines")
endfunction()
