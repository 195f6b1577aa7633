// VFX_BackgroundNoise_Tiles: one noise tile. Every `tileAnimationSpeed` seconds of its grid it
// re-rolls its picture (one of its shapes with chance chanceToSprite, else nothing); in the
// Battle version it also steps offsetStep to the right every `tileMovementSpeed` seconds and
// jumps back to x = 0 at maxXLocation. Its periods are read from the grid each frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/draw/Shape.h"

namespace rr {

class SpriteRenderer;
class VFX_BackgroundNoise;

class VFX_BackgroundNoise_Tiles : public Component {
 public:
  // Authored.
  std::vector<Shape> possibleSprites;
  float chanceToSprite = 0.8f;
  float offsetStep = 1;       // grid cells a step
  float maxXLocation = 50;    // grid cells; set to the grid's xSize when spawned

  Ref<VFX_BackgroundNoise> grid;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Reroll();
  Ref<SpriteRenderer> _sprite;
  float _animationTimer = 0;  // seconds since the last picture
  float _movementTimer = 0;   // seconds since the last step
};

}  // namespace rr
