// PaletteList: the game's authored palettes, read from assets/palettes/palettes.json. Each
// entry names its palette, says whether it was checked for the common colour-vision
// deficiencies, and gives the six slot colours as "#RRGGBB" under the slot names
// ("backgroundColor", "playerColor", "outlineColor", "enemyColor", "uiColor", "extraColor").
// A broken colour logs a warning naming the file, the palette and the value, and the slot keeps
// its key grey; a file that cannot be read leaves the list empty (with a warning).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/draw/Palette.h"

namespace rr {

struct PaletteEntry {
  std::string name;
  bool colourVisionSafe = false;  // checked by tests/progress/palette_colours_test.cpp
  Palette palette;
};

struct PaletteList {
  /// The palette file under assets/.
  static constexpr const char* FILE = "palettes/palettes.json";
  /// The slot keys of an entry, in slot order.
  static constexpr std::array<const char*, kKeyGreyCount> SLOT_KEYS = {
      "backgroundColor", "playerColor", "outlineColor", "enemyColor", "uiColor", "extraColor"};

  /// The entries of `path`, in file order (palette number = index).
  static std::vector<PaletteEntry> Load(const std::string& path);
  /// The entries of assets/palettes/palettes.json.
  static std::vector<PaletteEntry> LoadDefault();
};

}  // namespace rr
