#!/usr/bin/env bash
# Builds the host services', the host library's and the screen's test programs
# with ThreadSanitizer
# and runs each whole, once in order and once shuffled:
#   bash scripts/tsan.sh [SEED]   (default seed 4)
# The spinner draws on a thread of its own beside the caller's drawing, tools
# are reaped by threads of their own, and the screen's window takes frames from
# other threads: a data race there shows only now and then under ASan, and
# ThreadSanitizer names it. The build lies in build-tsan/; KOV_JOBS=N limits
# the jobs. Suppressions (scripts/tsan.supp) name Qt's own shared objects and
# the GLib loop under them only, by library (called_from_lib: what code inside
# them allocates, frees and copies), each with its reason; a report on our code
# fails the run, also where Qt calls it. Not part of the test
# command, which it would make about twice as long (a build tree of its own);
# run it after a change to the spinner, the waits, the screen's locking or the
# tools' processes.
set -euo pipefail
cd "$(dirname "$0")/.."
SEED=${1:-4}
if ! [[ $SEED =~ ^[0-9]+$ ]]; then
  echo "tsan: the seed \"$SEED\" is not a whole number" >&2
  exit 2
fi
bash scripts/setup.sh
BUILD=${KOV_TSAN_DIR:-build-tsan}
JOBS=${KOV_JOBS:-$(nproc)}
PROGRAMS=(platform_tests hostenv_tests hostenv_screen_tests screen_tests screen_gui_tests)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DKOV_TSAN=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target "${PROGRAMS[@]}"

# ctest's environment for each test (no display, batch mode, locale, fonts).
mapfile -t test_env <"$BUILD/kov_test_env.txt"
SUPP=$(pwd)/scripts/tsan.supp
export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$SUPP:halt_on_error=0:second_deadlock_stack=1:exitcode=66}
LOGS="$BUILD/tsan-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
failed=0
for name in "${PROGRAMS[@]}"; do
  exe=$(find "$BUILD" -type f -executable -name "$name" | head -n 1)
  if [ -z "$exe" ]; then
    echo "tsan: $name was not built" >&2
    exit 1
  fi
  for order in whole shuffled; do
    args=()
    [ "$order" = shuffled ] && args=(--gtest_shuffle --gtest_random_seed="$SEED")
    log="$LOGS/$name-$order.log"
    rc=0
    (cd "$(dirname "$exe")" && env "${test_env[@]}" timeout 1800 "./$name" "${args[@]}") >"$log" 2>&1 || rc=$?
    races=$(grep -c '^WARNING: ThreadSanitizer' "$log" || true)
    if [ "$rc" -ne 0 ] || [ "$races" -ne 0 ]; then
      failed=$((failed + 1))
      echo "FAILED $name ($order): exit code $rc, $races report(s), log $log"
      grep -A 12 '^WARNING: ThreadSanitizer' "$log" | head -n 60 | sed 's/^/  /' || true
      grep '^\[  FAILED  \]' "$log" | sort -u | sed 's/^/  /' || true
    else
      echo "ok $name ($order)"
    fi
  done
done
echo "ThreadSanitizer runs (seed $SEED): $((${#PROGRAMS[@]} * 2 - failed)) clean, $failed failed"
[ "$failed" -eq 0 ]
