#!/usr/bin/env bash
# Sets up a fresh machine, builds the release preset and runs the client in the headless desktop host
# against the local game and HTTP servers (sample data, a run-time copy of the package pointed at them,
# a fresh device folder). The host prints each view it shows. Without arguments it plays the road walk:
# a new guest through the home page's tutorial and both tutorial rooms to one whole game at the sample
# table and back to the stage hall. Arguments replace the walk and go to the host (for example
# --until-view 1002 to stop at the home page, or --seconds 10).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target dice_desktop dice_local_run
if [ $# -eq 0 ]; then set -- --walk "$PWD/tests/support/launcher/road.walk"; fi
exec ./build/release/tests/dice_local_run "$PWD/Resources" "$PWD/tests/support/sample_tables" \
  ./build/release/dice_desktop "$@"
