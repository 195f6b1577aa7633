#!/usr/bin/env bash
# Builds Rimrider and starts the game. Without a display it runs headless for a few seconds
# of game time instead (pass your own options to override, e.g. --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash tools/build.sh | tail -n 1)
exec "./$dir/rimrider" "$@"
