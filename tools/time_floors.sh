#!/usr/bin/env bash
# The leaderboard service's time floors: for every level of the level table, the fastest win we
# know (a headless god run with each attack module that fires by itself: Classic, Gutter-Whale,
# EnergyLaser, Flurry, Juggle), and the floor, FLOOR_SHARE of it rounded down to the second.
# Prints the floors as the JSON that `rimrider-leaderboard --time-floors FILE` reads, and the
# figures on stderr. A level whose module needs the button plays the presses of its god-run test
# (tests/data/god_inputs/ID.txt), as does a module tutorial whose module is fastest in use (Dash,
# Ghost). Usage: tools/time_floors.sh [BUILD_FOLDER]
# A solver's fastest plan (`rimrider level solve`) may be faster still: keep the share low.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
game="$dir/rimrider"
share=${FLOOR_SHARE:-0.6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ids=$(python3 -c "import json; print(' '.join(str(r['levelId']) for r in json.load(open('assets/levels/level_table.json'))['levelDict']))")
modules="0 1 2 4 5"  # Classic, GutterWhale, EnergyLaser, Flurry, Juggle (Baseball and Reload need presses)
echo "{"
first=1
for id in $ids; do
  best=""
  for m in $modules; do
    rm -rf "$work/d" && mkdir -p "$work/d"
    echo "{\"attack\": $m}" >"$work/loadout.json"
    "$game" save write "$work/loadout.json" "$work/d/gamedata.save" >/dev/null
    presses=()
    [ -f "tests/data/god_inputs/$id.txt" ] && presses=(--input "tests/data/god_inputs/$id.txt")
    line=$("$game" --headless --level "$id" --god --frames 36000 --data-dir "$work/d" "${presses[@]}" 2>/dev/null |
           grep -E "^level $id: won in" || true)
    t=$(sed -E 's/.* won in ([0-9.]+) s/\1/' <<<"$line")
    [ -n "$line" ] || continue
    if [ -z "$best" ] || python3 -c "import sys; sys.exit(0 if $t < $best else 1)"; then best=$t; fi
  done
  [ -n "$best" ] || { echo "level $id: no god run won" >&2; continue; }
  floor=$(python3 -c "print(int($best * $share) * 1000)")
  echo "level $id: fastest god run $best s, floor $floor ms" >&2
  [ $first -eq 1 ] || echo ","
  printf '  "%s": %s' "$id" "$floor"
  first=0
done
echo
echo "}"
