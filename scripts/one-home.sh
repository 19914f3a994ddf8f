#!/usr/bin/env bash
# Fails naming file and line of every place that does itself what one home does
# for the whole program: bash scripts/one-home.sh [FOLDER] (default: the
# checkout). Three guarantees have one home each, and the code outside it
# calls the home:
#   open    opening a file by a name: Kov_Fopen (platform/kovpath.h), the
#           bounded reads built on it (platform/kovfilefailure.h,
#           platform/kovnamedfile.h) and the file-replacement service
#           (platform/kovreplace.h). Found: fopen, freopen, ::open, open(...
#           O_...), the file streams (ifstream, ofstream, fstream), QFile with a
#           name, QImageReader, QImageWriter or QPdfWriter given a name,
#           QImage, QPixmap or QIcon made from a name, and load(name) and
#           save(name) of Qt's pictures.
#   format  formatting a floating-point number that is printed, shown or
#           stored: the one number formatter (platform/kovnumtext.h). Found:
#           a printf-family call of the C library whose format holds a
#           floating conversion (%f, %e, %g, %a, any flags, width, precision
#           and length), a v*printf that is handed a format it does not hold
#           (a wrapper whose callers' conversions the check cannot see),
#           QString::number, QString::arg and QLocale::toString with a format
#           letter ('f', 'e', 'g'), the stream manipulators of precision and
#           notation, and QString::number, std::to_string, QString::arg or <<
#           of a name the same file declares double or float, or of a
#           floating literal.
#   read    reading a number from outside (a command line, an environment
#           variable, a description): the one reader (platform/kovnumread.h).
#           Found: strtod, strtol and the other strto*, ato*, the scanf
#           family, std::sto*, std::from_chars and Qt's toDouble, toInt and
#           their kin.
# Test code (every file under a tests/ folder or test_support/, and every
# *_test.cpp) is not held to it. Comments and the text inside string literals
# are not searched (except a printf format, which is read for its conversions).
# The few places that rightly do it themselves stand in the allow-list
# scripts/one-home.allow, each with its reason; an entry that no longer
# matches anything fails the check as well, so that the list stays true.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "${1:-$HERE/..}" && pwd)
cd "$ROOT"
ALLOW="$ROOT/scripts/one-home.allow"
mapfile -t files < <(find . \( -name 'build*' -o -name '.git' \) -prune -o -type f \
                       \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.cc' -o -name '*.hpp' \) -print |
                     sed 's|^\./||' | grep -vE '(^|/)(tests|test_support)/|_test\.cpp$' | sort || true)
[ ${#files[@]} -eq 0 ] && exit 0
[ -f "$ALLOW" ] || ALLOW=/dev/null
awk -v allow="$ALLOW" -f "$HERE/one-home.awk" "${files[@]}"
