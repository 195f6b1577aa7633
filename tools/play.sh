#!/usr/bin/env bash
# Builds Rimrider and starts the game on the player's road (the tutorial for a new player, else
# the next level not completed); options go to the game (README.md, "Running"). Without
# a display the game runs that fight headless for 600 frames (10 s of game time), writes the last frame
# to headless.png in its data folder and exits with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash tools/build.sh | tail -n 1)
exec "./$dir/rimrider" "$@"
