#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test:
# each test in a process of its own (ctest), then every test program whole
# with its tests shuffled under one seed taken from the commit (KOV_SKIP_SHUFFLE=1
# leaves that out). Each step's start and wall time are printed, and at the end
# (also when a step fails) a table of the steps' minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
STEP_NAMES=()
STEP_SECONDS=()
STEP_NOW=""
STEP_START=$(date +%s)
RUN_START=$STEP_START
step_end() {
  local now
  now=$(date +%s)
  if [ -n "$STEP_NOW" ]; then
    STEP_NAMES+=("$STEP_NOW")
    STEP_SECONDS+=($((now - STEP_START)))
  fi
  STEP_START=$now
}
step() {
  step_end
  STEP_NOW=$1
  echo "== test.sh $(date -u +%H:%M:%S) UTC: $STEP_NOW"
}
step_table() {
  local rc=$? i
  step_end
  echo "== test.sh: the steps' wall times (exit code $rc):"
  for i in "${!STEP_NAMES[@]}"; do
    awk -v n="${STEP_NAMES[$i]}" -v s="${STEP_SECONDS[$i]}" 'BEGIN { printf "   %-36s %5d s %6.1f min\n", n, s, s / 60 }'
  done
  awk -v s="$((STEP_START - RUN_START))" 'BEGIN { printf "   %-36s %5d s %6.1f min\n", "all", s, s / 60 }'
  return "$rc"
}
trap step_table EXIT
step "setup"
bash scripts/setup.sh
step "checks of the sources"
# Every C++ file follows .clang-format; a file that does not fails the run at once.
bash scripts/format.sh
# No function is longer than 150 lines; a longer one fails the run, named.
bash scripts/function-length.sh
# Tests change environment variables only through kovtest::ScopedEnv; a raw
# setenv, unsetenv, putenv, qputenv or qunsetenv in test code fails the run, named.
bash scripts/test-environment.sh
# Opening a file by a name, formatting a number and reading a number from
# outside each have one home; code outside it that does it itself fails the
# run, named with function, file and line (the allow-list names the few
# functions that may). Here the sources alone; after the build, also what
# the objects call.
bash scripts/one-home.sh
BUILD=${KOV_BUILD_DIR:-build-asan}
step "sanitizer build"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DKOV_SANITIZE=ON >/dev/null
# KOV_JOBS=N limits the jobs of the builds and of the shuffled runs (default:
# every core). The tests spend about a third of their time waiting for what
# they started (a program, an X server, another process's lock), so ctest runs
# twice as many at once; KOV_TEST_JOBS=N sets another number. The shuffled
# runs are whole programs of many minutes each, some with a time limit on what
# they wait for: they keep one per core.
JOBS=${KOV_JOBS:-$(nproc)}
TEST_JOBS=${KOV_TEST_JOBS:-$((JOBS * 2))}
cmake --build "$BUILD" -j"$JOBS"
# The picture generators are left out of "all" (a developer runs them by
# hand), but their objects are read by the check all the same.
cmake --build "$BUILD" -j"$JOBS" --target draw_images draw_dialog_images
step "one-home check of the objects"
bash scripts/one-home.sh . "$BUILD"
step "ctest"
source scripts/sanitizers.sh
export QT_QPA_PLATFORM=offscreen
(cd "$BUILD" && ctest --output-on-failure -j"$TEST_JOBS" "$@")
# How many tests skipped, each with its reason. Everything a test needs is
# installed by scripts/setup.sh or made by the build, so a test that skips for
# want of it fails the run; scripts/test-skips.sh names those that skip by design.
step "count of skipped tests"
bash scripts/test-skips.sh "$BUILD"
# The optimised build must compile without a single warning (the optimiser sees
# more than a debug build does); its libraries and programs only, to keep the
# run short. KOV_SKIP_RELEASE=1 leaves it out.
if [ -z "${KOV_SKIP_RELEASE:-}" ]; then
  step "Release build"
  RELEASE=${KOV_RELEASE_DIR:-build-release}
  cmake -S . -B "$RELEASE" -DCMAKE_BUILD_TYPE=Release -DKOV_WERROR=ON -DKOV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$RELEASE" -j"$JOBS"
fi
# ctest hides what one test leaves to the next; every test program must also
# pass run whole in a shuffled order, as in a debugger: under one seed per run,
# taken from the commit, so that each commit meets another order and a failure
# repeats with the seed printed (KOV_SHUFFLE_SEED or KOV_SHUFFLE_SEEDS names
# others; scripts/test-seeds.sh runs thirteen fixed ones).
if [ -z "${KOV_SKIP_SHUFFLE:-}" ]; then
  step "shuffled runs"
  KOV_JOBS=$JOBS bash scripts/test-shuffled.sh "$BUILD"
fi
