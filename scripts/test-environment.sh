#!/usr/bin/env bash
# Fails naming file and line of every raw change of an environment variable in
# test code: bash scripts/test-environment.sh [FOLDER] (default: the checkout).
# A test that calls setenv and forgets to put the value back changes what every
# later test of its program sees when the program runs whole; kovtest::ScopedEnv
# (test_support/kovtestutil.h) puts it back at the end of its scope, so test
# code changes the environment only through it. Test code is every file under a
# tests/ folder or test_support/ and every *_test.cpp (build folders, those
# with a CMakeCache.txt, aside); the class ScopedEnv of
# test_support/kovtestutil.h is the one place allowed to call the raw
# functions (setenv, unsetenv, putenv, clearenv, qputenv, qunsetenv): a class
# of that name elsewhere is not. The guard preloaded into programs under test
# (test_support/envguard/envguard.cpp) defines them in their place and
# forwards every call.
set -euo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$ROOT"
# Build folders are known by their CMakeCache.txt, not by their name: a folder
# of sources named build... is read like any other.
builds=$(find . -name .git -prune -o -name CMakeCache.txt -printf '%h/\n' | sed 's|^\./||')
mapfile -t files < <(find . -name '.git' -prune -o -type f \
                       \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.cxx' -o -name '*.hpp' \
                          -o -name '*.hh' -o -name '*.inl' \) -print |
                     grep -E '(^|/)(tests|test_support)/|_test\.cpp$' | sed 's|^\./||' |
                     awk -v builds="$builds" 'BEGIN { n = split(builds, b, "\n") }
                       { for (i = 1; i <= n; i++) if (b[i] != "" && index($0, b[i]) == 1) next; print }' | sort)
[ ${#files[@]} -eq 0 ] && exit 0
# Line comments are left out; inside "class ScopedEnv { ... };" everything is allowed.
found=$(awk '
  FNR == 1 { inside = 0 }
  # The guard of a program under test stands in for the raw functions and only forwards to them.
  FILENAME == "test_support/envguard/envguard.cpp" { next }
  FILENAME == "test_support/kovtestutil.h" && /^[[:space:]]*class[[:space:]]+ScopedEnv([[:space:]]|\{|$)/ { inside = 1 }
  {
    line = $0
    sub(/\/\/.*/, "", line)
    if (!inside && line ~ /(^|[^A-Za-z0-9_])(setenv|unsetenv|putenv|clearenv|qputenv|qunsetenv)[[:space:]]*\(/)
      print FILENAME ":" FNR ": " $0
  }
  inside && /^[[:space:]]*\};/ { inside = 0 }
' "${files[@]}")
if [ -n "$found" ]; then
  echo "$found" | sed 's/^/raw environment change in test code: /' >&2
  echo "Change environment variables in tests through kovtest::ScopedEnv, which puts them back." >&2
  exit 1
fi
