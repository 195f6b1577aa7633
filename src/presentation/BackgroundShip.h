// BackgroundShip: one ship crossing the background. It flies along its heading at
// speedCurve(normalizedSpeed) world units a second, leaves a trail of Background gas puffs drawn
// on its own layer (by its opacity), and removes itself once it has left the view after having
// entered it (or after MAX_LIFE, whichever comes first). BackgroundShipVFXer spawns it.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"
#include "presentation/ShipPace.h"

namespace rr {

class BackgroundShip : public Component {
 public:
  static constexpr const char* TEMPLATE = "BackgroundShip";
  static constexpr float PUFF_EVERY = 0.12f;  // seconds between exhaust puffs
  static constexpr float PUFF_LIFE = 0.9f;    // seconds
  static constexpr float MAX_LIFE = 30;       // seconds: a ship that never showed goes anyway

  // Authored.
  AnimationCurve speedCurve = AnimationCurve::Linear({{0, 6}, {1, 14}});  // units per second
  // Set by the spawner.
  Vector2 heading{0, 1};  // unit vector
  float alpha = 1;        // its opacity (decides its layer and its puffs')

  void OnStart() override;
  void OnUpdate() override;

  static void RegisterTemplate();

 private:
  ShipPace _ship;
  float _puffTimer = 0;
  float _age = 0;
  bool _seen = false;  // has been inside the view
};

}  // namespace rr
