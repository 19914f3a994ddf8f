#!/usr/bin/env bash
# Fails naming every function longer than 150 lines, which a newcomer would have
# to hold in the head at once: bash scripts/function-length.sh [FILE-or-FOLDER...]
# (default: every C and C++ file git tracks). Universal-ctags finds where each
# function begins and ends; scripts/setup.sh installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
LIMIT=150
if ! ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
  echo "function-length: universal-ctags is missing (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  inputs=("$@")
else
  mapfile -t inputs < <(git ls-files '*.cpp' '*.cc' '*.cxx' '*.c++' '*.c' '*.h' '*.hh' '*.hpp' '*.hxx' '*.inl')
fi
# One line per function: file, first line, last line, name. A .h and an .inl
# file are C++.
long=$(ctags -x --c-kinds=f --c++-kinds=f --_xformat='%F %n %e %N' -R --languages=C,C++ --map-C++=+.inl --map-C++=+.c++ \
         "${inputs[@]}" | awk -v limit="$LIMIT" '$3 != "" { n = $3 - $2 + 1; if (n > limit) print n, $1 ":" $2, $4 }')
if [ -n "$long" ]; then
  echo "$long" | sort -rn | sed "s/^/function over $LIMIT lines: /" >&2
  echo "Split each into functions of what it does, each readable at once." >&2
  exit 1
fi
