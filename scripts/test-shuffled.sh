#!/usr/bin/env bash
# Runs every test program of a build once whole with its tests shuffled:
#   bash scripts/test-shuffled.sh [BUILD-FOLDER]   (default build-asan)
# ctest starts one process per test, which hides the state one test leaves to
# the next; a person in a debugger runs a program whole. So every program must
# also pass whole in a shuffled order. The seed is printed (default 4);
# KOV_SHUFFLE_SEED=N repeats an order, KOV_SHUFFLE_SEED=random draws one.
# KOV_JOBS=N limits how many programs run at once. Each
# program's output is kept in <build>/shuffled/<program>.log; the run ends with
# one line "N passed, N failed" and fails when a program failed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build-asan}" && pwd)
JOBS=${KOV_JOBS:-$(nproc)}
# A fixed order by default, so that a run is repeatable and CI does not turn
# red by the draw of a seed; KOV_SHUFFLE_SEED=random draws one.
SEED=${KOV_SHUFFLE_SEED:-4}
[ "$SEED" = random ] && SEED=$((RANDOM % 10000 + 1))
LOGS="$BUILD/shuffled"
rm -rf "$LOGS"
mkdir -p "$LOGS"
mapfile -t programs < <(find "$BUILD" -type f -executable -name '*_tests' -not -path "$LOGS/*" | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "test-shuffled: no test program under $BUILD" >&2
  exit 1
fi
echo "Every test program whole, shuffled with seed $SEED (KOV_SHUFFLE_SEED=$SEED repeats it):"

# The environment that ctest gives each test (cmake/KovArea.cmake), in the
# program's own build folder as ctest runs it.
run_one() {
  local exe=$1 name
  name=$(basename "$exe")
  local rc=0
  (cd "$(dirname "$exe")" &&
   QT_QPA_PLATFORM=offscreen KOV_UI_MODE=batch LC_ALL=C.UTF-8 \
     timeout 1800 "$exe" --gtest_shuffle --gtest_random_seed="$SEED") >"$LOGS/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$LOGS/$name.rc"
}
export -f run_one
export LOGS SEED
printf '%s\n' "${programs[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$1"' _ {}

passed=0
failed=0
for exe in "${programs[@]}"; do
  name=$(basename "$exe")
  rc=$(cat "$LOGS/$name.rc" 2>/dev/null || echo 1)
  if [ "$rc" = 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED $name (exit code $rc, log $LOGS/$name.log):"
    # The failed tests, or the end of the output when the program died.
    if grep -q '^\[  FAILED  \]' "$LOGS/$name.log"; then
      grep '^\[  FAILED  \]' "$LOGS/$name.log" | sort -u | sed 's/^/  /'
    else
      tail -n 30 "$LOGS/$name.log" | sed 's/^/  /'
    fi
  fi
done
echo "Test programs whole and shuffled (seed $SEED): $passed passed, $failed failed"
[ "$failed" -eq 0 ]
