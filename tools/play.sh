#!/usr/bin/env bash
# Builds Rimrider and starts the game on the player's road (the intro clip, the logo roll, the
# main menu, whose "Play" leads to the tutorial or the map); options go to the game (README.md,
# "Running"). Without a display the game plays that road headless for 600 frames (10 s of game
# time), writes the last frame (the main menu) to headless.png in its data folder and exits
# with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash tools/build.sh | tail -n 1)
exec "./$dir/rimrider" "$@"
