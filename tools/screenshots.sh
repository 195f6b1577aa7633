#!/usr/bin/env bash
# Remakes the README's pictures in docs/images/ with the game's own --screenshot: a headless
# god run of level 1, in English, 25 s into the fight, and the map of a player who has won the
# tutorial and levels 1 to 4 (won by god runs in a fresh data folder), the module swap screen
# and a fight's rental counter of the same player after level 7, and the main menu of a player
# who has accepted the privacy policy; last the campaign's contact sheet (tools/contact_sheet.sh).
# The frames are drawn by our own rasterizer, the same pixels on every machine.
# Usage: tools/screenshots.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-$(bash tools/build.sh | tail -n 1)}
game="$PWD/$dir/rimrider"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
# The pictures are in English, the README's language.
"$game" --headless --level 1 --god --frames 1500 --lang en --data-dir "$data" --screenshot docs/images/fight.png >/dev/null
echo "wrote docs/images/fight.png"
player=$(mktemp -d)
# A level whose module needs the button has its god run's presses in tests/data/god_inputs/.
god() {
  local presses=tests/data/god_inputs/$1.txt
  if [ -f "$presses" ]; then set -- "$1" --input "$presses"; fi
  "$game" --headless --level "$@" --god --lang en --data-dir "$player" >/dev/null
}
for level in 0 1 2 3 4; do god "$level"; done
"$game" --headless --scene m_MissionSelect --frames 300 --data-dir "$player" --screenshot docs/images/map.png >/dev/null
echo "wrote docs/images/map.png"
# The same player after level 7 (the loadout is offered from then on): the attack modules' swap
# screen on the Gutter-Whale page, still locked (8 of 9 levels), opened through the map's buttons.
for level in 5 6 7; do god "$level"; done
# (Past the module tutorial's dialogs, which only the nodes 81 to 83 show.)
"$game" save dump "$player/gamedata.save" | sed 's/"hasSeenModuleTutorial":false/"hasSeenModuleTutorial":true/' >"$player/seen.json"
"$game" save write "$player/seen.json" "$player/gamedata.save"
clicks="$player/swap.txt"
printf '1 move pointer 380 650\n1.1 tap pointer 380 650\n2.1 tap pointer 380 650\n3 move pointer 328 105\n3.1 tap pointer 328 105\n' >"$clicks"
"$game" --headless --scene m_MissionSelect --frames 300 --data-dir "$player" --input "$clicks" \
  --screenshot docs/images/module_swap.png >/dev/null
echo "wrote docs/images/module_swap.png"
# A fight with a rented movement module: the counter of rented fights slides in at the start.
"$game" save dump "$player/gamedata.save" |
  sed -e 's/"_isRenting":false/"_isRenting":true/' -e 's/"_rentCount":[0-9-]*/"_rentCount":3/' \
      -e 's/"_rentType":[0-9-]*/"_rentType":2/' -e 's/"ability":[0-9-]*/"ability":2/' >"$player/rent.json"
"$game" save write "$player/rent.json" "$player/gamedata.save"
"$game" --headless --level 1 --data-dir "$player" --frames 80 --screenshot docs/images/rental_counter.png@75 >/dev/null
rm -rf "$player"
echo "wrote docs/images/rental_counter.png"
menu=$(mktemp -d)
echo '{"_hasSeenPrivacyPolicy": true, "_hasAcceptedPrivacyPolicy": true, "language": "en"}' > "$menu/save.json"
"$game" save write "$menu/save.json" "$menu/gamedata.save" >/dev/null
"$game" --headless --scene m_Menu --frames 60 --data-dir "$menu" --screenshot docs/images/menu.png >/dev/null
rm -rf "$menu"
echo "wrote docs/images/menu.png"
# The campaign's contact sheet, one picture a level (tools/contact_sheet.sh).
bash tools/contact_sheet.sh "$dir"
