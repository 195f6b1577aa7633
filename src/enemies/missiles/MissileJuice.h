// MissileJuice: the stretch of a missile's sprite at speed. It sits on the sprite under the
// missile and eases the sprite's scale toward its target: the authored scale below 10 units/s,
// long and thin (0.75 wide, 1.3333334 long) above; at exactly 10 the target is left alone.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Missile;

class MissileJuice : public Component {
 public:
  static constexpr float STRETCH_SPEED = 10;   // units/s of the missile where the stretch turns
  static constexpr float EASE_RATE = 30;       // share of the gap closed per second
  static constexpr float THIN = 0.75f;         // width factor at speed
  static constexpr float LONG = 1.3333334f;    // length factor at speed

  Vector3 targetScale;
  float orgScale = 1;

  void OnStart() override;
  void OnUpdate() override;
  /// Target scale (orgScale × x, orgScale / x).
  void SetScale(float x);

 private:
  Ref<Missile> _missile;
};

}  // namespace rr
