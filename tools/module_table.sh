#!/usr/bin/env bash
# Every campaign level of the level table with every attack module: is it still winnable, and do
# idle and mashing players still lose? For each level and module it runs, headless, from a save
# that equips the module:
#   god    `rimrider --headless --level N --god`, no presses (the tutorial, level 0, plays its
#          god-run test's presses, tests/data/god_inputs/0.txt); Baseball and Reload need the
#          button, so their god runs tap every 0.6 s (with the tutorial's presses too);
#   idle   no presses, no god;
#   mash   a tap every 0.1 s, no god.
# It prints (1) a Markdown table, level x module, of the god runs' times in seconds, a cell that
# is not a win inside the level's B limit flagged ("> B 165", "lost 40.2", "undecided"), and
# (2) every level and module where idle or mashing wins or stays undecided past the frame cap,
# with the time and rank; the rest lost. Progress goes to stderr.
#
#   bash tools/module_table.sh [--jobs N] [--levels 3,8,12] [--build DIR] [--raw FILE]
#
# --jobs: levels run at once (3; each is one process at a time); --levels: only these ids
# (default every campaign level of assets/levels/level_table.json, ids below 80); --build: the
# build folder holding rimrider (build); --raw: also writes every run's result to FILE, a line
# "LEVEL MODULE god|idle|mash won|lost|undecided|failed SECONDS" each.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=3
levels=""
build=build
raw=""
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --levels) levels="${2//,/ }"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --raw) raw="$2"; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *) echo "module_table: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "module_table: --jobs needs a number from 1, got '$jobs'" >&2; exit 2; }
game="$build/rimrider"
[ -x "$game" ] || { echo "module_table: no executable at $game" >&2; exit 1; }
table=assets/levels/level_table.json
# "id sRank aRank bRank cRank", one line per campaign level
ranks=$(jq -r '.levelDict[] | select(.levelId < 80) | "\(.levelId) \(.score.sRank) \(.score.aRank) \(.score.bRank) \(.score.cRank)"' "$table")
[ -n "$levels" ] || levels=$(cut -d' ' -f1 <<<"$ranks")
for id in $levels; do
  grep -q "^$id " <<<"$ranks" || { echo "module_table: level $id is not a campaign level of $table" >&2; exit 2; }
done

# The save's attack numbers, in the table's column order.
modules=(Classic GutterWhale EnergyLaser Baseball Flurry Juggle Reload)
numbers=(0 1 2 3 4 5 6)
needs_button=" Baseball Reload "
cap=36000  # frames: the headless fight's own cap, ten minutes

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (i = 1; i <= 6000; i++) printf "%.1f tap key Space\n", i / 10 }' >"$work/mash.txt"
awk 'BEGIN { for (i = 1; i <= 1000; i++) printf "%.1f tap key Space\n", i * 0.6 }' >"$work/taps.txt"
for m in "${!modules[@]}"; do
  mkdir -p "$work/save_${modules[$m]}"
  echo "{\"attack\": ${numbers[$m]}}" >"$work/save_${modules[$m]}/loadout.json"
  "$game" save write "$work/save_${modules[$m]}/loadout.json" "$work/save_${modules[$m]}/gamedata.save" >/dev/null
done

# The presses of one run: an input script, or none.
presses() {  # LEVEL MODULE KIND -> prints the script's path, or nothing
  local id=$1 module=$2 kind=$3 own="tests/data/god_inputs/$1.txt"
  case "$kind" in
    mash) echo "$work/mash.txt" ;;
    idle) ;;
    god)
      local tap=0
      [[ "$needs_button" == *" $module "* ]] && tap=1
      if [ -f "$own" ] && [ $tap -eq 1 ]; then
        # both, in time order
        [ -f "$work/merged_$id.txt" ] ||
          grep -hv '^\s*\(#\|$\)' "$own" "$work/taps.txt" | sort -g -s -k1,1 >"$work/merged_$id.txt"
        echo "$work/merged_$id.txt"
      elif [ -f "$own" ]; then echo "$own"
      elif [ $tap -eq 1 ]; then echo "$work/taps.txt"
      fi ;;
  esac
}

# One level: every module, god, idle and mash, one run at a time. Lines "ID MODULE KIND RESULT".
one_level() {
  local id=$1 module kind data script line result
  for module in "${modules[@]}"; do
    for kind in god idle mash; do
      data="$work/data_${id}_${module}_$kind"
      mkdir -p "$data/config"
      cp "$work/save_$module/gamedata.save" "$data/"
      script=$(presses "$id" "$module" "$kind")
      local args=(--headless --level "$id" --frames "$cap" --data-dir "$data" --config-dir "$data/config")
      [ "$kind" = god ] && args+=(--god)
      [ -n "$script" ] && args+=(--input "$script")
      # The first fight's result line (presses on a result screen may start another fight).
      line=$("$game" "${args[@]}" 2>/dev/null | grep -E "^level $id: " | head -n 1 || true)
      case "$line" in
        *": won in "*) result="won $(sed -E 's/.* won in ([0-9.]+) s$/\1/' <<<"$line")" ;;
        *": lost at "*) result="lost $(sed -E 's/.* lost at ([0-9.]+) s$/\1/' <<<"$line")" ;;
        *": undecided after "*) result="undecided -" ;;
        *) result="failed -" ;;
      esac
      echo "$id $module $kind $result"
      rm -rf "$data"
    done
  done >"$work/level_$id.txt"
  echo "module_table: level $id done" >&2
}

running=0
for id in $levels; do
  one_level "$id" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

for id in $levels; do cat "$work/level_$id.txt"; done >"$work/all.txt"
echo "$ranks" >"$work/ranks.txt"
[ -z "$raw" ] || cp "$work/all.txt" "$raw"

awk -v modules="${modules[*]}" -v button="$needs_button" '
  function rank(id, t) {
    return t <= S[id] ? "S" : t <= A[id] ? "A" : t <= B[id] ? "B" : t <= C[id] ? "C" : "D"
  }
  function short(t) { return sprintf("%.1f", t) }
  FNR == NR { S[$1] = $2; A[$1] = $3; B[$1] = $4; C[$1] = $5; next }
  {
    id = $1; mod = $2; kind = $3; what = $4; t = $5
    if (!(id in seen)) { seen[id] = 1; order[++n] = id }
    if (kind == "god") {
      if (what == "won" && t <= B[id]) cell[id, mod] = short(t)
      else if (what == "won") { cell[id, mod] = "**" short(t) " > B " B[id] "**"; flagged++ }
      else if (what == "lost") { cell[id, mod] = "**lost " short(t) "**"; flagged++ }
      else { cell[id, mod] = "**" what "**"; flagged++ }
    } else if (what != "lost") {
      player = kind == "idle" ? "idle" : "mashing (tap every 0.1 s)"
      if (what == "won") odd[++odds] = sprintf("- level %s, %s, %s: won in %s s, rank %s", id, mod, player, short(t), rank(id, t))
      else odd[++odds] = sprintf("- level %s, %s, %s: %s", id, mod, player, what == "undecided" ? "undecided after 36000 frames" : "did not run")
    }
  }
  END {
    m = split(modules, col, " ")
    head = "| level | B limit |"; rule = "|---|---|"
    for (j = 1; j <= m; j++) {
      head = head " " col[j] (index(button, " " col[j] " ") ? " (tap 0.6 s)" : "") " |"; rule = rule "---|"
    }
    print "God runs, seconds (bold: lost, undecided, or won outside the B limit):"
    print ""; print head; print rule
    for (i = 1; i <= n; i++) {
      id = order[i]; row = "| " id " | " B[id] " |"
      for (j = 1; j <= m; j++) row = row " " cell[id, col[j]] " |"
      print row
    }
    print ""
    printf "%d god-run cell%s flagged.\n\n", flagged, flagged == 1 ? "" : "s"
    print "Idle and mashing players that did not lose:"
    print ""
    if (odds == 0) print "- none: every level lost with every module, idle and mashing"
    for (i = 1; i <= odds; i++) print odd[i]
  }' "$work/ranks.txt" "$work/all.txt"
