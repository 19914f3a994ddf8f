#!/usr/bin/env bash
# Builds the program and starts it on the bundled example position.
# The build's output goes to a log that is shown only when the build fails.
# nelu52 ends a normal run with exit code 1 (the host's convention); the demo
# ends it with 0, so that a shell or a CI job reads success as success. Every
# other code of the program (2: installation incomplete, DATA missing; 3: a
# damaged input file in a run without a window; 4: a fatal stop) stays a failure.
# KOV_JOBS=N limits the build's jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup.sh
BUILD=${KOV_BUILD_DIR:-build}
mkdir -p "$BUILD"
LOG="$BUILD/demo-build.log"
if ! { cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOV_BUILD_TESTS=OFF &&
       cmake --build "$BUILD" -j"${KOV_JOBS:-$(nproc)}"; } >"$LOG" 2>&1; then
  cat "$LOG" >&2
  echo "demo: the build failed (log: $ROOT/$LOG)" >&2
  exit 1
fi
rc=0
bash scripts/run-example.sh "$ROOT/$BUILD" || rc=$?
[ "$rc" -eq 1 ] && rc=0
[ "$rc" -eq 4 ] && echo "demo: nelu52 ended with a fatal stop (exit code 4)" >&2
exit "$rc"
