#!/usr/bin/env bash
# Fails naming function and file of every place that does itself what one
# home does for the whole program:
#   bash scripts/one-home.sh [TREE] [BUILD...]
# (TREE: default the checkout; BUILD: a build folder of TREE, built; the
# test command names build-asan). Four guarantees have one home each, and
# the code outside it calls the home:
#   open    opening a file by a name: Kov_Fopen (platform/kovpath.h), the
#           bounded reads built on it (platform/kovfilefailure.h,
#           platform/kovnamedfile.h) and the file-replacement service
#           (platform/kovreplace.h).
#   remove  removing, renaming, linking or truncating a file by its name: the
#           file-replacement service (platform/kovreplace.h).
#   read    reading a number from outside (a command line, an environment
#           variable, a description): the one reader (platform/kovnumread.h).
#   round, printf, numtext, format
#           rounding and formatting a number that is printed, shown or
#           stored: the one number formatter (platform/kovnumtext.h).
# With a BUILD, the object files of every library and program (test code
# aside) are read for what each function and data object refers to
# (scripts/one-home-symbols.py names the symbols: the C, POSIX, C++ and Qt
# opens of a named file (a spawned program's file action among them, and what
# Qt opens itself by the name it is given: the application's style sheet, a
# Markdown text's pictures, a text cursor's picture of a name, a document's
# resources, a font's file, a shader's source file), their
# removals, renames, links and truncations of a named file (a system call by
# its number, a lock file, a temporary folder among them), every run of a
# program or a shell command (system, posix_spawn, the exec family,
# QProcess), which does what its command line says, the readers of numbers
# (the spin boxes', QDoubleValidator's, the number dialogs' and the boxes of a
# date and a time own among them, QMetaType::convert), the roundings
# (std::chrono::round among them), the
# printf family (qWarning and its kin with a format), and the standard and Qt
# conversions of a floating-point number to text): a call however it is
# spelled, or an address kept in a table; and every other import of the C
# library, the C++ file-system library, file streams, number conversions and
# locales, and Qt's file, process, locale, number and validator classes (the
# MIME database, the local server and the number dialogs among them) must
# stand in scripts/one-home.imports (where | symbols | reason: an import known
# to do none of these acts), or it is named as one the check does not know;
# and every library that the link line of a program or shared library of BUILD
# names (CMake's link.txt; test programs aside; what a static library links
# stands on the programs' lines) must stand in scripts/one-home.links
# with its reason, or the link is named (a Qt module or a system library the
# families do not watch, as QtNetwork, which reads a file:// address). BUILD
# must be compiled without optimisation and with debug information (the test
# command's build-asan, Debug); an optimised one is refused, saying why. The
# text check (scripts/one-home.awk) always runs and reads what symbols cannot
# show: inline assembly; in each string literal, read as the compiler joins it
# (literals side by side, over lines, and macros of literals), a style sheet's
# url( of a file (not of a resource, ":/..."), a rich text's <img src=,
# background= and <link href= of a file (QTextDocument::setHtml,
# QTextEdit::setHtml and a QLabel's rich text open them), an <img whose src=
# the literal does not hold (put together at run time); a QLabel's Markdown
# text (Qt::MarkdownText), whose pictures Qt opens; and the format of
# each printf-family call and of the project's own wrappers of the C
# library's printf (File_Printf, ...; found by their bodies), in a macro's body too, read as the compiler reads it (literals,
# macros of literals of any file): a floating conversion fails, and so does a
# format it cannot read (a variable, an expression, an unknown macro);
# QString::number, arg and QLocale::toString with a format letter, the stream
# manipulators of precision and notation, and QString::number,
# std::to_string, arg or << of a name the file declares double or float.
# What neither finds, and a review must: the text of a command line (which
# program an allowed run starts, and with what arguments: "rm -rf ..." in a
# string, a program name read from a setting), which no symbol shows; a
# rounding made by hand
# (floor(x * 100 + 0.5), a cast of x + 0.5), which reads like the arithmetic
# of pixels around it; digits picked apart by hand from what getenv hands
# back (getenv is allowed, what is done with its text no symbol shows); a rounding inside an inline function of Qt's headers
# (QPointF::toPoint, QRectF::toRect, QSizeF::toSize, QLineF::toLine call
# qRound there, so the object holds the call of toPoint, not of a rounding); a
# floating-point number given to Qt in a QVariant (a model's cell, a setting,
# QVariant(double).toString()) that Qt turns into text itself, and a text that Qt turns into a number
# inside its own functions (a QVariant of a text compared with one of a number); a
# style sheet, rich text or Markdown text that is no literal of the sources
# (read from a file, handed on in a variable) or a rich text's tag other than
# <img put together from pieces, whose files Qt opens; a picture a text cursor
# inserts as a text's format (insertText of a QTextImageFormat); any other
# class of Qt Gui and Qt Widgets handed a name that the patterns do not list
# (scripts/one-home.links says which modules are linked); the numbers
# that Qt's JSON and CBOR classes read and write themselves (QJsonDocument,
# QJsonValue, QJsonObject, QCborValue, QCborStreamReader, QCborStreamWriter);
# the amounts that the standard library reads and writes with get_money and
# put_money (the money_get and money_put facets, called through the locale);
# and, but for the formats the text check reads, code that no object of BUILD
# holds (a file no target compiles, a branch the preprocessor leaves out, an
# inline function nothing calls).
# Test code (every file under a tests/ folder or test_support/, and every
# *_test.cpp; not a file or folder whose name merely holds "test") is not held
# to it; build folders (with a CMakeCache.txt) are not read as sources. The few
# functions that rightly do it themselves stand in the allow-list
# scripts/one-home.allow, one function of one file a line (by its full
# signature, parameters included: an overload or a function of the same name
# in another file is not held by it; the check by symbol holds the lambdas and
# local classes inside the function with it, the text check does not) with its
# kind and reason; an entry that no longer matches anything, and an entry of a
# whole file, fail the check as well, so that the list stays true.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "${1:-$HERE/..}" && pwd)
BUILDS=()
for b in "${@:2}"; do
  BUILDS+=("$(cd "$b" && pwd)")
done
cd "$ROOT"
ALLOW="$ROOT/scripts/one-home.allow"
[ -f "$ALLOW" ] || ALLOW=/dev/null
if ! ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
  echo "one-home: universal-ctags is missing (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
# Every C and C++ source and header, wherever it lies, but in a build folder
# (one with a CMakeCache.txt, whatever its name).
builds=$(find . -name .git -prune -o -name CMakeCache.txt -printf '%h/\n' | sed 's|^\./||')
mapfile -t files < <(find . -name .git -prune -o -type f \
                       \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.c++' -o -name '*.c' \
                          -o -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.inl' \
                          -o -name '*.ipp' -o -name '*.tcc' \) -print |
                     sed 's|^\./||' | grep -vE '(^|/)(tests|test_support)/|_test\.cpp$' |
                     awk -v builds="$builds" 'BEGIN { n = split(builds, b, "\n") }
                       { for (i = 1; i <= n; i++) if (b[i] != "" && index($0, b[i]) == 1) next; print }' | sort || true)
rc=0
if [ ${#files[@]} -gt 0 ]; then
  # Where each function begins and ends, named as the demangler names it
  # ("(anonymous namespace)::read_line", "NELU52_DATA::read_file").
  funcs=$(mktemp)
  trap 'rm -f "$funcs"' EXIT
  ctags -x --c-kinds=f --c++-kinds=f --fields=+S --_xformat='%F|%n|%e|%{scope}|%N|%S' --languages=C,C++ \
    --map-C++=+.inl --map-C++=+.ipp --map-C++=+.tcc --map-C++=+.c++ "${files[@]}" |
    awk -F'|' '$3 != "" { s = $4; gsub(/__anon[0-9a-f]+/, "(anonymous namespace)", s)
                          print $1 "\t" $2 "\t" $3 "\t" (s == "" ? "" : s "::") $5 "\t" $6 }' >"$funcs"
  awk -v allow="$ALLOW" -v funcs="$funcs" -f "$HERE/one-home.awk" phase=1 "${files[@]}" phase=2 "${files[@]}" || rc=1
fi
if [ ${#BUILDS[@]} -gt 0 ]; then
  # The system's Python that scripts/setup.sh installs, not whichever
  # "python3" comes first on a user's PATH: a version manager's shim is a shell
  # script that costs a second before every run (the check runs in a hundred
  # tests), and the check should not read objects with another interpreter
  # than the one it is tested with.
  PYTHON=/usr/bin/python3
  [ -x "$PYTHON" ] || PYTHON=python3
  "$PYTHON" "$HERE/one-home-symbols.py" "$ROOT" "$ALLOW" "${BUILDS[@]}" || rc=$((rc > 0 ? rc : $?))
fi
exit "$rc"
