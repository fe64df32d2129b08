#!/usr/bin/env bash
# Sets up a fresh machine, builds the release preset and runs the client in the headless desktop host
# against the local game and HTTP servers (sample data, a run-time copy of the package pointed at them,
# a fresh device folder). The host prints each view it shows; by default it stops once the home page
# (view 1002) is shown. Extra arguments go to the host (for example --seconds 10 or --until-view 1004).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target dice_desktop dice_local_run
if [ $# -eq 0 ]; then set -- --until-view 1002 --seconds 60; fi
exec ./build/release/tests/dice_local_run "$PWD/Resources" "$PWD/tests/support/sample_tables" \
  ./build/release/dice_desktop "$@"
