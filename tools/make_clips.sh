#!/bin/bash
# Remakes every clip under assets/video/ with rimrider_clip (built by `cmake --build build`):
# the intro clip and one looping sample per module, each from a fight played headless with a
# god ship (so a plan never dies before its stretch) and a plan from tools/clip/plans/.
#
#   bash tools/make_clips.sh [BUILD_FOLDER]     # default: build
#
# The same build writes the same bytes every time; check the clips with
# `build/rimrider video info assets/video/NAME.webm`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build}/rimrider_clip
plans=$root/tools/clip/plans
out=$root/assets/video
mkdir -p "$out"

fight() {  # NAME ARGS...: one module's sample
  local name=$1
  shift
  "$tool" fight --god --out "$out/$name.webm" "$@"
}

"$tool" intro --out "$out/intro.webm"

# Attacks: Classic and Reload on level 1, the others in their tutorials (which give the ship
# the module themselves).
fight attack_classic  --level 1 --attack Classic --input "$plans/turns.txt" --start 12 --crop 1280
fight attack_reload   --level 1 --attack Reload --input "$plans/turns.txt" --start 12 --crop 1280
fight attack_laser    --level 101 --input "$plans/turns.txt" --start 10
fight attack_juggle   --level 102 --input "$plans/turns.txt" --start 10
fight attack_baseball --level 103 --input "$plans/bat.txt" --start 10
fight attack_flurry   --level 104 --input "$plans/turns.txt" --start 10
fight attack_gutter   --level 105 --input "$plans/turns.txt" --start 10

# Movements: Classic on level 1, the others in their tutorials (which give the ship the
# module themselves), each with a plan that makes it do its thing.
fight movement_classic --level 1 --movement Classic --input "$plans/turns.txt" --start 20 --crop 1280
fight movement_dash    --level 106 --input "$plans/dash.txt" --start 10
fight movement_ghost   --level 107 --input "$plans/ghost.txt" --start 10
fight movement_reverse --level 108 --input "$plans/reverse.txt" --start 10
fight movement_triple  --level 109 --input "$plans/triple.txt" --start 10
