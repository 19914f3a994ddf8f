# The sanitizers' settings of the test runs, sourced by the scripts that run
# sanitizer builds; a setting the caller gives is kept. Leaks inside the system
# libraries (fonts, Qt plugins) are not ours to mend: without the suppressions,
# such a leak that a tool started by a test reports would fail the test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
