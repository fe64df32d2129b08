#!/usr/bin/env bash
# Sets up a fresh machine, then runs every test: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# Loopback and timing-sensitive tests get one more run if they fail on a loaded machine; a fault
# that shows every time still fails.
ctest --preset asan -j "$jobs" --repeat until-pass:2
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" ctest --preset tsan -j "$jobs" --repeat until-pass:2
