#!/usr/bin/env bash
# Runs every test program of a build once whole with its tests shuffled, once per seed:
#   bash scripts/test-shuffled.sh [BUILD-FOLDER]   (default build-asan)
# ctest starts one process per test, which hides the state one test leaves to
# the next; a person in a debugger runs a program whole. So every program must
# also pass whole in a shuffled order, and in more than one: a test that leans
# on what another left may pass in one order by luck. By default one seed, taken
# from the commit checked out ("commit": each commit meets another order, and
# the same commit the same one, so a failure repeats); the seeds are printed.
# KOV_SHUFFLE_SEEDS="N M ..." names others, KOV_SHUFFLE_SEED=N runs that one
# seed alone (it repeats an order), and the seed "random" draws one.
# KOV_JOBS=N limits how many programs run at once.
# Each program's output is kept in <build>/shuffled/seed-<N>/<program>.log;
# each seed ends with one line "N passed, N failed", the run with one line over
# all seeds, and fails when a program failed under any seed. Each program is
# started in an empty folder of its own and fails when it leaves anything
# there: every test works in a folder of its own, never in the one its program
# was started in.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build-asan}" && pwd)
JOBS=${KOV_JOBS:-$(nproc)}
# The commit's order by default: a run is repeatable and CI does not turn red
# by the draw of a seed, yet every commit tries an order of its own; the seed
# "random" draws one.
SEEDS=${KOV_SHUFFLE_SEEDS:-commit}
[ -n "${KOV_SHUFFLE_SEED:-}" ] && SEEDS=$KOV_SHUFFLE_SEED
read -r -a seeds <<<"$SEEDS"
# The seed of the commit: its hash's first seven hex digits, in 1..99999
# (GoogleTest's range; 0 would mean "the time"). Outside a git checkout, 4.
commit_seed() {
  local head
  if head=$(git rev-parse HEAD 2>/dev/null) && [[ $head =~ ^[0-9a-f]{7} ]]; then
    echo $((16#${head:0:7} % 99999 + 1))
  else
    echo 4
  fi
}
for i in "${!seeds[@]}"; do
  [ "${seeds[$i]}" = random ] && seeds[$i]=$((RANDOM % 10000 + 1))
  if [ "${seeds[$i]}" = commit ]; then
    seeds[$i]=$(commit_seed)
    echo "test-shuffled: the seed of commit $(git rev-parse --short HEAD 2>/dev/null || echo "(none)") is ${seeds[$i]}"
  fi
  if ! [[ ${seeds[$i]} =~ ^[0-9]+$ ]]; then
    echo "test-shuffled: the seed \"${seeds[$i]}\" is not a whole number (or \"random\")" >&2
    exit 2
  fi
done
if [ ${#seeds[@]} -eq 0 ]; then
  echo "test-shuffled: no seed given (KOV_SHUFFLE_SEEDS is empty)" >&2
  exit 2
fi
ROOT_LOGS="$BUILD/shuffled"
rm -rf "$ROOT_LOGS"
mkdir -p "$ROOT_LOGS"
mapfile -t built < <(find "$BUILD" -type f -executable -name '*_tests' -not -path "$ROOT_LOGS/*" -not -path "$BUILD/demo-env/*" | sort)
# Only the programs whose tests ctest runs as the build is configured now: a
# program left from an earlier configuration (one split into several since)
# is not run again.
declare -A configured=()
while read -r exe; do configured[$exe]=1; done < <(find "$BUILD" -name CTestTestfile.cmake -not -path "$ROOT_LOGS/*" \
  -exec grep -ho 'include("[^"]*\[1\]_include\.cmake")' {} + | sed 's/^include("//; s/\[1\]_include\.cmake")$//')
programs=()
for exe in "${built[@]}"; do
  if [ -n "${configured[$exe]:-}" ] || [ -n "${configured[$(realpath "$exe")]:-}" ]; then
    programs+=("$exe")
  fi
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "test-shuffled: no test program under $BUILD" >&2
  exit 1
fi

# The environment that ctest gives each test (cmake/TestFonts.cmake writes it to
# <build>/kov_test_env.txt: no display, batch mode, the locale, the test fonts),
# in an empty folder of the program's own.
TEST_ENV_FILE="$BUILD/kov_test_env.txt"
if [ ! -f "$TEST_ENV_FILE" ]; then
  echo "test-shuffled: $TEST_ENV_FILE is missing (configure the build again with cmake)" >&2
  exit 1
fi
# The sanitizers' settings of the test command unless the caller gives others.
source scripts/sanitizers.sh
run_one() {
  local exe=$1 name test_env start
  name=$(basename "$exe")
  mapfile -t test_env <"$TEST_ENV_FILE"
  local rc=0
  start="$LOGS/$name.start"
  mkdir -p "$start"
  (cd "$start" &&
   env "${test_env[@]}" timeout 1800 "$exe" --gtest_shuffle --gtest_random_seed="$SEED") >"$LOGS/$name.log" 2>&1 || rc=$?
  # What the program left in the folder it was started in fails it.
  if [ -n "$(find "$start" -mindepth 1 -print -quit)" ]; then
    find "$start" -mindepth 1 | sed "s|^$start/|left in the folder it was started in: |" >>"$LOGS/$name.log"
    [ "$rc" = 0 ] && rc=99
  fi
  rm -rf "$start"
  echo "$rc" >"$LOGS/$name.rc"
}
export -f run_one
export TEST_ENV_FILE

# Each program runs under its seeds one after another: two copies of one
# program at once would meet in what its tests start outside their folders.
# The programs start longest first, so that the last to start are short ones
# and no core waits at the end for one long program; without a barrier between
# the seeds, a core that is done with a seed goes on with the next at once. How
# long a program takes is the sum of what ctest last measured for its tests
# (<build>/Testing/Temporary/CTestCostData.txt, beside the files that name each
# test's program); without it the programs go in the order of their names.
run_seeds() {
  local seed
  for seed in $SEED_LIST; do
    SEED=$seed LOGS="$ROOT_LOGS/seed-$seed" run_one "$1"
  done
}
export -f run_seeds
program_costs() {
  local cost="$BUILD/Testing/Temporary/CTestCostData.txt"
  [ -f "$cost" ] || return 0
  find "$BUILD" -name '*_tests.cmake' -not -path "$ROOT_LOGS/*" -exec cat {} + |
    awk -v cost="$cost" '
      BEGIN {
        while ((getline line < cost) > 0) {
          if (line == "---") break
          if (split(line, f, " ") == 3) t[f[1]] = f[3]
        }
      }
      /^add_test\(\[=\[/ {
        name = $1
        sub(/^add_test\(\[=\[/, "", name)
        sub(/\]=\]$/, "", name)
        if (name in t) s[$2] += t[name]
      }
      END { for (e in s) print s[e], e }'
}
declare -A cost_of=()
while read -r c exe; do cost_of[$exe]=$c; done < <(program_costs)
mapfile -t programs < <(for exe in "${programs[@]}"; do echo "${cost_of[$exe]:-0} $exe"; done |
  sort -k1,1gr -k2,2 | cut -d' ' -f2-)
for seed in "${seeds[@]}"; do mkdir -p "$ROOT_LOGS/seed-$seed"; done
export SEED_LIST="${seeds[*]}" ROOT_LOGS
echo "Every test program whole, shuffled with the seeds ${seeds[*]}, $JOBS at once:"
printf '%s\n' "${programs[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_seeds "$1"' _ {}

# Prints each seed's failures and its summary line; adds to the counts of the whole run.
total_passed=0
total_failed=0
report_seed() {
  local seed=$1 logs="$ROOT_LOGS/seed-$1"
  local passed=0 failed=0 exe name rc
  echo "Every test program whole, shuffled with seed $seed (KOV_SHUFFLE_SEED=$seed repeats it):"
  for exe in "${programs[@]}"; do
    name=$(basename "$exe")
    rc=$(cat "$logs/$name.rc" 2>/dev/null || echo 1)
    if [ "$rc" = 0 ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAILED $name (exit code $rc, log $logs/$name.log):"
      # The failed tests, what was left behind, or the end of the output when
      # the program died.
      if grep -q '^\[  FAILED  \]\|^left in the folder it was started in: ' "$logs/$name.log"; then
        grep '^\[  FAILED  \]\|^left in the folder it was started in: ' "$logs/$name.log" | sort -u | sed 's/^/  /'
      else
        tail -n 30 "$logs/$name.log" | sed 's/^/  /'
      fi
    fi
  done
  echo "Test programs whole and shuffled (seed $seed): $passed passed, $failed failed"
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
}

for seed in "${seeds[@]}"; do
  report_seed "$seed"
done
if [ ${#seeds[@]} -gt 1 ]; then
  echo "Test programs whole and shuffled (seeds ${seeds[*]}): $total_passed passed, $total_failed failed"
fi
[ "$total_failed" -eq 0 ]
