// CameraPaletteSwap: a screen effect that follows the main camera and hands two palettes to a
// palette-swap transition: every frame it moves its object to the camera and refreshes the
// effect's two colour arrays ("_ColorArrayIn" from `paletteIn`, "_ColorArrayOut" from
// `paletteOut`). The effect's settings (`material()`) are created when it is first enabled,
// for the transition shader "PaletteSwapTransition".
//
// What it draws: every drawable under its object shows its key greys through the effect's own
// palette stage, paletteIn at `transition` 0 and paletteOut at 1 (slot by slot between), not
// through the World's current palette; so a screen-wide transition piece placed under it shows
// the swap while the rest of the picture keeps the current palette.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/draw/Palette.h"

namespace rr {

class CameraPaletteSwap : public Component {
 public:
  /// What the transition effect reads.
  struct SwapMaterial {
    std::string shader;
    std::vector<Color> colorArrayIn;   // "_ColorArrayIn"
    std::vector<Color> colorArrayOut;  // "_ColorArrayOut"
  };

  static constexpr const char* SHADER = "PaletteSwapTransition";
  static constexpr const char* COLOR_ARRAY_IN = "_ColorArrayIn";
  static constexpr const char* COLOR_ARRAY_OUT = "_ColorArrayOut";

  Palette paletteIn;   // authored
  Palette paletteOut;  // authored
  float transition = 0;  // 0: paletteIn, 1: paletteOut (tweened by whoever plays the transition)

  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// Null until first enabled.
  const SwapMaterial* material() const { return _mat ? &*_mat : nullptr; }
  /// The palette the drawables under it show.
  const PaletteStage& stage() const { return _stage; }

 private:
  std::optional<SwapMaterial> _mat;
  PaletteStage _stage;
};

}  // namespace rr
