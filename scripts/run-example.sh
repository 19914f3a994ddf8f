#!/usr/bin/env bash
# Starts the step-joint program inside a stand-in host environment (EXEC,
# DATA, TEMP, DRAM under the build folder):
#   run-example.sh [build]                                  the bundled example
#   run-example.sh build folder Bauteilkennung File-Id      a position of one's own:
#       its files <Bauteilkennung>_<File-Id, two digits>.inp (.txt, .nad, ...)
#       in folder, which is created when missing (the program then starts
#       with an empty position and saves it there)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 0 ] && [ $# -ne 1 ] && [ $# -ne 4 ]; then
  echo "Aufruf: $0 [Build-Ordner [Positionsordner Bauteilkennung File-Id]]" >&2
  exit 2
fi
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
ENVDIR="$BUILD/demo-env"
mkdir -p "$ENVDIR/EXEC" "$ENVDIR/TEMP" "$ENVDIR/DRAM" "$ENVDIR/POS"
rm -rf "$ENVDIR/DATA"; cp -r "$ROOT/data" "$ENVDIR/DATA"
# The programs of the build's tools folder, not its test program: a copy of
# that under demo-env would be found and run twice by the shuffled test run.
# Each is a hard link to the built file (a sanitizer build's tools are some
# 350 MB, whose copy took most of the start): a program already linked there is
# left as it is; one the build has since written anew (a new file under the old
# name) is linked again. Where the folder cannot take a link, the file is copied,
# and only when its size or time differs from the copy there.
if [ -d "$BUILD/tools" ]; then
  while IFS= read -r -d '' tool; do
    dest="$ENVDIR/EXEC/${tool##*/}"
    [ "$tool" -ef "$dest" ] && continue
    ln -f "$tool" "$dest" 2>/dev/null && continue
    if [ -f "$dest" ] && [ ! -L "$dest" ] && [ "$(stat -c '%s %Y' "$tool")" = "$(stat -c '%s %Y' "$dest")" ]; then
      continue
    fi
    cp -f --preserve=timestamps "$tool" "$dest"
  done < <(find "$BUILD/tools" -maxdepth 1 -type f -executable -not -name '*_tests' -print0)
fi
# The program directory with the VERSION file that the output list names.
mkdir -p "$ENVDIR/EXEC/q8-nlu52"; cp -f "$ROOT/data/VERSION" "$ENVDIR/EXEC/q8-nlu52/VERSION"
# Its description names the annex rules it uses ("Darstellungsoptionen" of the annex pages).
cp -f "$ROOT/example/q8-nlu52/APP0052.DEF" "$ENVDIR/EXEC/q8-nlu52/APP0052.DEF"
export EXEC="$ENVDIR/EXEC" DATA="$ENVDIR/DATA" TEMP="$ENVDIR/TEMP" DRAM="$ENVDIR/DRAM"
APP="$BUILD/app/nelu52"
POS="$ENVDIR/POS"
ID=VERSATZ
NR=1
if [ $# -eq 4 ]; then
  mkdir -p "$2"
  POS=$(cd "$2" && pwd)
  ID=$3
  NR=$4
else
  cp -n "$ROOT"/example/* "$POS/" 2>/dev/null || true
fi
export _KOV_CWD_="$POS"
# The host hands the program its private data directory (help file, product data).
export KOV_CUROB_PRIVAT_DATAPATH="$POS"
# The stand-in force-selection and component-selection tools answer with the
# example's prepared files ("Schnittgrößen importieren").
export KOV_BAUWAHL_ANSWER="${KOV_BAUWAHL_ANSWER:-$ROOT/example/Bauwahl.ans}"
export KOV_KRAWAHL_SOURCE="${KOV_KRAWAHL_SOURCE:-$ROOT/example/Krawahl.res}"
exec "$APP" "$ID" 0 "$NR" 1
