#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test:
# each test in a process of its own (ctest), then every test program whole
# with its tests shuffled under three seeds (KOV_SKIP_SHUFFLE=1 leaves that out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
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
bash scripts/one-home.sh . "$BUILD"
source scripts/sanitizers.sh
export QT_QPA_PLATFORM=offscreen
(cd "$BUILD" && ctest --output-on-failure -j"$TEST_JOBS" "$@")
# How many tests skipped, each with its reason. Everything a test needs is
# installed by scripts/setup.sh or made by the build, so a test that skips for
# want of it fails the run; scripts/test-skips.sh names those that skip by design.
bash scripts/test-skips.sh "$BUILD"
# The optimised build must compile without a single warning (the optimiser sees
# more than a debug build does); its libraries and programs only, to keep the
# run short. KOV_SKIP_RELEASE=1 leaves it out.
if [ -z "${KOV_SKIP_RELEASE:-}" ]; then
  RELEASE=${KOV_RELEASE_DIR:-build-release}
  cmake -S . -B "$RELEASE" -DCMAKE_BUILD_TYPE=Release -DKOV_WERROR=ON -DKOV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$RELEASE" -j"$JOBS"
fi
# ctest hides what one test leaves to the next; every test program must also
# pass run whole in shuffled orders, as in a debugger: once under each of the seeds
# 4, 17 and 2026 (KOV_SHUFFLE_SEEDS or KOV_SHUFFLE_SEED names others), each printed.
if [ -z "${KOV_SKIP_SHUFFLE:-}" ]; then
  KOV_JOBS=$JOBS bash scripts/test-shuffled.sh "$BUILD"
fi
