#!/bin/bash
# The whole command, timed: `rimrider --headless --level N --god` for every level of the level
# table, from start to exit. Prints, per level, the game seconds of its result line, the wall
# seconds of the run (the median of the repetitions) and their ratio, game seconds per wall
# second.
#
#   Target of record: at least 1000× for every level.
#
#   bash tools/godrun_speed.sh [--runs N] [--short] [BINARY]
#
# BINARY defaults to build/rimrider. --runs sets the repetitions per level (5); --short runs
# each level once (what its ctest does: it checks that every level is won and a ratio printed,
# never the figure itself). For trustworthy figures pin the runs to one core
# (taskset -c 2 bash tools/godrun_speed.sh) on a quiet machine.
set -euo pipefail

runs=5
binary=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --short) runs=1; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) binary="$1"; shift ;;
  esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${binary:-$root/build/rimrider}"
table="$root/assets/levels/level_table.json"
[ -x "$binary" ] || { echo "godrun_speed: no executable at $binary" >&2; exit 1; }
levels=$(grep -o '"levelId": *[0-9]*' "$table" | grep -o '[0-9]*$')
[ -n "$levels" ] || { echo "godrun_speed: no levels in $table" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-6s %12s %12s %10s\n' level "game s" "wall s" ratio
status=0
for level in $levels; do
  walls=()
  game=""
  for ((i = 0; i < runs; i++)); do
    data="$work/data_${level}_$i"
    mkdir -p "$data"
    start=$(date +%s.%N)
    # A module that needs the button (the Baseball tutorial) plays its god-run test's presses.
    presses=()
    [ -f "$root/tests/data/god_inputs/$level.txt" ] && presses=(--input "$root/tests/data/god_inputs/$level.txt")
    (cd "$root" && "$binary" --headless --level "$level" --god --data-dir "$data" "${presses[@]}") > "$work/out" 2>&1 || true
    end=$(date +%s.%N)
    # The result line, wherever it is (a development build logs after it).
    result=$(grep -E "^level $level: " "$work/out" | tail -n 1 || true)
    if [[ ! "$result" =~ ^level\ $level:\ won\ in\ ([0-9.]+)\ s$ ]]; then
      echo "godrun_speed: level $level did not end in a win: $result" >&2
      status=1
      continue 2
    fi
    game="${BASH_REMATCH[1]}"
    walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')")
  done
  wall=$(printf '%s\n' "${walls[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  awk -v l="$level" -v g="$game" -v w="$wall" 'BEGIN { printf "%-6s %12.3f %12.4f %9.0fx\n", l, g, w, g / w }' 
done
exit $status
