#!/usr/bin/env bash
# Runs every test program of a build whole with its tests shuffled under
# thirteen fixed seeds, beside the test command's one seed of the commit:
#   bash scripts/test-seeds.sh [BUILD-FOLDER]   (default build-asan)
# One order catches a test that leans on what another left only by luck; the
# thirteen (4, 17 and 2026, which the test command ran before, and ten more)
# make that luck rare. The seeds are fixed, so that a failure repeats
# (KOV_SHUFFLE_SEED=N bash scripts/test-shuffled.sh runs one of them alone);
# KOV_MORE_SEEDS="N M ..." names others. Everything else (logs, jobs, the
# summary lines) is as in scripts/test-shuffled.sh, which runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
# A single seed given for the test command's run does not take the place of these.
unset KOV_SHUFFLE_SEED
KOV_SHUFFLE_SEEDS=${KOV_MORE_SEEDS:-"4 17 2026 7 11 23 58 101 333 777 1234 4099 31337"} \
  exec bash scripts/test-shuffled.sh "$@"
