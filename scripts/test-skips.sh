#!/usr/bin/env bash
# Counts the tests that the last ctest run of a build skipped or did not run
# (disabled), names each with its reason, and fails when one skipped that may
# not:
#   bash scripts/test-skips.sh [BUILD-FOLDER]   (default build-asan)
# It reads ctest's log of that run (<build>/Testing/Temporary/LastTest.log).
# The test command has everything a test needs: scripts/setup.sh installs the
# tools (Xvfb, which the tests start themselves, 7za, pdftotext, ...), the German locale and the fonts, and
# the build makes every program. A test that skips there lacks what it should
# have, and its check would pass unseen; so every skip fails the run except
# those named below, which skip by design.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-asan}
LOG="$BUILD/Testing/Temporary/LastTest.log"
if [ ! -f "$LOG" ]; then
  echo "test-skips: $LOG is missing (run ctest in $BUILD first)" >&2
  exit 2
fi

# The tests that skip by design, each with why.
declare -A BY_DESIGN=(
  # Runs of a program of the tests that another test starts on a virtual display
  # of its own; run by ctest without that display, they skip.
  [RaiseWindow.TheTitledWindowComesToTheTop]="runs on the display RaiseWindow.OnAVirtualDisplay starts"
  [WindowPartMissing.TheCallOnADisplay]="runs on the display WindowPartMissing.StopsTheProgramAtItsFirstWindow starts"
  [Leaving.TheProgramClosesEveryKeptPositionOnTheDisplay]="runs on the display Leaving.OnAVirtualDisplay starts"
  [ScreenWindowOnADisplay.AFullHeightSheet]="runs on the display ScreenWindowOnADisplay.FitsA1366x768Screen starts"
  [ScreenWindow.OnADisplayAnIdleSheetRunsItsFunctionBetweenEventsOnlyWhenWoken]="runs on the display ScreenWindowOnADisplay.AnIdleSheetRunsItsFunctionBetweenEventsOnlyWhenWoken starts"
  [ScreenWindowHeldInput.OnADisplayACloseThatCameWhileInputWasHeldEndsTheNextWait]="runs on the display ScreenWindowOnADisplay.ACloseThatCameWhileInputWasHeldEndsTheNextWait starts"
  [Watch.AnIdleSheetOnADisplaySleepsUntilTheWatcherTellsOfAChange]="runs on the display WatchOnADisplay.AnIdleSheetSleepsUntilTheWatcherTellsOfAChange starts"
  [OliViewerOnADisplay.TheLongestHeadingStandsWholeBesideAWholePage]="runs on the display OliViewerOnADisplay.On1366x768 starts"
  [TextFontOnADisplay.TheWindowAfterALiveChangeAndAfterAFreshStart]="runs on the display TextFontOnADisplay.ALiveChangeTo12PointsFitsAsAFreshStart starts"
  [GateXTest.TheKeysOfARefusedFieldActInIt]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.AutoOnTheFloatedToolBarWaits]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.ADropFromAnotherProgramWaitsWithTheOneMessage]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.AnotherProgramKeepsTheActivation]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.NoWidgetOfTheWindowTakesAClickWhileATextStandsRefused]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.ATextTypedArrivesAsWrittenInTheDisplaysLayout]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.AWheelOverTheFormLeavesAHalfTypedTextAlone]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.RedoInARefusedFieldIsTheFields]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.AKeyThatActsNowhereLeavesATypedTextAlone]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.TheProgramsOwnWindowsAreFreeAsAnotherProgramsAre]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [GateXTest.CtrlYRedoesInEveryTextField]="runs on the display GateOnADisplay.KeysAndClicksThroughTheXServer starts"
  [TypedXTest.ComposedLettersStayInTheOrderTypedInEveryTextField]="runs on the German keyboard's display TypedTextOnADisplay.ComposedLettersInTheOrderTypedUnderAGermanLayout starts"
  [TypedName.ADeadKeyAndAComposeSequenceGiveTheComposedLetter]="runs on the German keyboard's display TypedNameOnADisplay.DeadKeysComposeAndAltGrInTheNewAnnexsName starts"
  [TypedName.TheEuroSignIsRefusedWithItsMessage]="runs on the German keyboard's display TypedNameOnADisplay.DeadKeysComposeAndAltGrInTheNewAnnexsName starts"
  [ScaledScreen.TheOptionsDialogOnTheDisplay]="runs on the display ScaledScreen.TheOptionsDialogFitsA1920x1080ScreenAtRatio2 starts"
  [ScaledScreen.TheLoadTableOnTheDisplay]="runs on the display ScaledScreen.TheLoadTableKeepsItsForcesInView starts"
  [ScaledScreen.TheResultsColumnOnTheDisplay]="runs on the display ScaledScreen.TheResultsColumnKeepsItsPlaceAcrossTabs starts"
  # A run at a scale of Qt's, which is fixed as the program starts.
  [ScreenWindowScaled.AtTheScaleOfItsRun]="runs at the scales ScreenWindowScaled.EachScaleDrawsTheCanvasAtAWholeFactor starts it with"
  # What a print does without a printer: on a machine that has one (no tool of
  # scripts/setup.sh) there is nothing to test.
  [OliViewerWindow.PrintWithoutPrinterKeepsThePdfTheUserSaved]="tests a machine without a printer"
  [Druckvorschau.DialogsStillOpenAfterPrinting]="tests a machine without a printer"
  [OliRender.BatchPrintWithoutPrinterWritesThePdf]="tests a machine without a printer"
)

# One line per skipped test: its name, a tab, the reason its output gives.
# A test's block in the log starts with "N/M Test: <name>"; gtest marks a
# skipped test "[  SKIPPED ] <gtest name> (<time>)" (the name of a run under
# another font set is the ctest name less the set) and writes its reason on the
# line after "...: Skipped". A test that ctest does not run at all (a gtest
# named DISABLED_..., a test with the property DISABLED) stands in the log
# with an empty command and "Test Passed.": it skips too.
mapfile -t skipped < <(awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $3; reason = ""; next }
  name != "" && $0 == "Command: \"\"" { print name "\tdisabled, not run"; name = ""; next }
  want_reason && index($0, "[  SKIPPED ]") != 1 { reason = $0; want_reason = 0; next }
  want_reason { want_reason = 0 }
  /: Skipped$/ { want_reason = 1; next }
  name != "" && index($0, "[  SKIPPED ] ") == 1 && index($0, " (") > 0 { print name "\t" reason; name = "" }
' "$LOG")

allowed=0
refused=()
for line in "${skipped[@]}"; do
  name=${line%%$'\t'*}
  reason=${line#*$'\t'}
  if [ -n "${BY_DESIGN[$name]:-}" ]; then
    allowed=$((allowed + 1))
    echo "  skipped: $name: $reason (by design: ${BY_DESIGN[$name]})"
  else
    refused+=("$name: $reason")
  fi
done
for r in "${refused[@]}"; do
  echo "  SKIPPED, BUT MAY NOT: $r"
done
echo "Skipped tests: ${#skipped[@]} ($allowed by design, ${#refused[@]} for want of what the test command should have)"
if [ ${#refused[@]} -gt 0 ]; then
  echo "test-skips: a test skipped for want of a tool, a locale or a program that scripts/setup.sh or the build provides" >&2
  exit 1
fi
