#!/usr/bin/env bash
# Sets up a fresh machine, builds the release preset and runs the client in the headless desktop host.
# Extra arguments go to the host (for example --seconds 10 or --until-view 1002).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target dice_desktop
if [ $# -eq 0 ]; then set -- --seconds 5; fi
exec ./build/release/dice_desktop --package "$PWD/Resources" "$@"
