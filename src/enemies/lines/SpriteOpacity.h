// SpriteOpacity: lets the warning blink fade a sprite. It sits beside a SpriteRenderer and
// reads and writes the alpha of that sprite's colour, so that Utilities::BlinkSequence can run
// on it like on any other BlinkTarget.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "presentation/WarningBlink.h"

namespace rr {

class SpriteRenderer;

class SpriteOpacity : public Component, public BlinkTarget {
 public:
  void OnCreate() override;
  float GetOpacity() const override;
  void SetOpacity(float alpha) override;

 private:
  Ref<SpriteRenderer> _sprite;
};

}  // namespace rr
