#!/usr/bin/env bash
# Makes the campaign's contact sheet, docs/images/campaign.png: one picture of the tutorial and
# of every campaign level at a busy moment of its fight, to see the whole campaign at a glance.
# For each line of tools/contact_frames.txt (a level, a frame, what is out then) the real game
# plays the level headless with the god ship, in English, in a fresh data folder (with the god
# run's presses from tests/data/god_inputs/ where the level needs some) up to that frame and
# takes a screenshot of it (a fight already over by then stops the script); rimrider_contact
# lays the shots out five to a row, each labelled with the level's number and English name.
# Usage: tools/contact_sheet.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-$(bash tools/build.sh | tail -n 1)}
game="$PWD/$dir/rimrider"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
export SDL_AUDIODRIVER=dummy
tiles=()
while read -r level frame _; do
  case "$level" in '' | '#'*) continue ;; esac
  input=()
  if [ -f "tests/data/god_inputs/$level.txt" ]; then input=(--input "tests/data/god_inputs/$level.txt"); fi
  mkdir "$shots/data$level"
  # The run stops at the frame: a fight still "undecided" then is one the frame shows under way
  # (a frame after the win would show the result screen, a level that changed its timing).
  if ! "$game" --headless --level "$level" --god "${input[@]}" --lang en --data-dir "$shots/data$level" \
      --frames "$frame" --screenshot "$shots/$level.png" >"$shots/log$level.txt" 2>&1; then
    cat "$shots/log$level.txt" >&2
    echo "contact_sheet: level $level gave no picture at frame $frame (tools/contact_frames.txt)" >&2
    exit 1
  fi
  if ! grep -q "^level $level: undecided after" "$shots/log$level.txt"; then
    echo "contact_sheet: level $level is over before frame $frame; pick another in tools/contact_frames.txt" >&2
    exit 1
  fi
  tiles+=("$level" "$shots/$level.png")
done <tools/contact_frames.txt
"$PWD/$dir/rimrider_contact" --out docs/images/campaign.png --columns 5 "${tiles[@]}"
