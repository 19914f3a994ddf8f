#!/usr/bin/env bash
# Fails naming file and line of every raw change of an environment variable in
# test code: bash scripts/test-environment.sh [FOLDER] (default: the checkout).
# A test that calls setenv and forgets to put the value back changes what every
# later test of its program sees when the program runs whole; kovtest::ScopedEnv
# (test_support/kovtestutil.h) puts it back at the end of its scope, so test
# code changes the environment only through it. Test code is every file under a
# tests/ folder or test_support/ and every *_test.cpp; the class ScopedEnv
# itself is the one place allowed to call the raw functions.
set -euo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$ROOT"
mapfile -t files < <(find . \( -name 'build*' -o -name '.git' \) -prune -o -type f \
                       \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) -print |
                     grep -E '(^|/)(tests|test_support)/|_test\.cpp$' | sed 's|^\./||' | sort)
[ ${#files[@]} -eq 0 ] && exit 0
# Line comments are left out; inside "class ScopedEnv { ... };" everything is allowed.
found=$(awk '
  FNR == 1 { inside = 0 }
  /^[[:space:]]*class[[:space:]]+ScopedEnv([[:space:]]|\{|$)/ { inside = 1 }
  {
    line = $0
    sub(/\/\/.*/, "", line)
    if (!inside && line ~ /(^|[^A-Za-z0-9_])(setenv|unsetenv|putenv|qputenv|qunsetenv)[[:space:]]*\(/)
      print FILENAME ":" FNR ": " $0
  }
  inside && /^[[:space:]]*\};/ { inside = 0 }
' "${files[@]}")
if [ -n "$found" ]; then
  echo "$found" | sed 's/^/raw environment change in test code: /' >&2
  echo "Change environment variables in tests through kovtest::ScopedEnv, which puts them back." >&2
  exit 1
fi
