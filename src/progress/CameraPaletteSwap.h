// CameraPaletteSwap: a screen effect that follows the main camera and hands two palettes to a
// palette-swap transition: every frame it moves its object to the camera and refreshes the
// effect's two colour arrays ("_ColorArrayIn" from `paletteIn`, "_ColorArrayOut" from
// `paletteOut`). The effect's settings (`material()`) are created when it is first enabled,
// for the transition shader "PaletteSwapTransition".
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

  void OnEnable() override;
  void OnUpdate() override;

  /// Null until first enabled.
  const SwapMaterial* material() const { return _mat ? &*_mat : nullptr; }

 private:
  std::optional<SwapMaterial> _mat;
};

}  // namespace rr
