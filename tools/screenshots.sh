#!/usr/bin/env bash
# Remakes the README's pictures in docs/images/ with the game's own --screenshot: a headless
# god run of level 1, in English, 25 s into the fight, and the map of a player who has won the
# tutorial and levels 1 to 4 (won by god runs in a fresh data folder), and the main menu of a
# player who has accepted the privacy policy. The frames are drawn by
# our own rasterizer, the same pixels on every machine. Usage: tools/screenshots.sh [BUILD_FOLDER]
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
for level in 0 1 2 3 4; do
  "$game" --headless --level "$level" --god --lang en --data-dir "$player" >/dev/null
done
"$game" --headless --scene m_MissionSelect --frames 300 --data-dir "$player" --screenshot docs/images/map.png >/dev/null
rm -rf "$player"
echo "wrote docs/images/map.png"
menu=$(mktemp -d)
echo '{"_hasSeenPrivacyPolicy": true, "_hasAcceptedPrivacyPolicy": true, "language": "en"}' > "$menu/save.json"
"$game" save write "$menu/save.json" "$menu/gamedata.save" >/dev/null
"$game" --headless --scene m_Menu --frames 60 --data-dir "$menu" --screenshot docs/images/menu.png >/dev/null
rm -rf "$menu"
echo "wrote docs/images/menu.png"
