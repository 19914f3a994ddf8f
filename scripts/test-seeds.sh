#!/usr/bin/env bash
# Runs every test program of a build whole with its tests shuffled under ten
# further seeds, beside the test command's fixed ones (4, 17 and 2026):
#   bash scripts/test-seeds.sh [BUILD-FOLDER]   (default build-asan)
# Three orders catch a test that leans on what another left only by luck; ten
# more make that luck rare. The seeds are fixed, so that a failure repeats
# (KOV_SHUFFLE_SEED=N bash scripts/test-shuffled.sh runs one of them alone);
# KOV_MORE_SEEDS="N M ..." names others. Everything else (logs, jobs, the
# summary lines) is as in scripts/test-shuffled.sh, which runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
# A single seed given for the fixed runs does not take the place of the ten.
unset KOV_SHUFFLE_SEED
KOV_SHUFFLE_SEEDS=${KOV_MORE_SEEDS:-"7 11 23 58 101 333 777 1234 4099 31337"} \
  exec bash scripts/test-shuffled.sh "$@"
