// GasStream: one puff of gas. At its first frame it picks its drawing layer (background ships'
// puffs by the opacity of the ship that made it), then drifts to `destination` while it shrinks
// away, and destroys itself when it has shrunk (or its life time is over). The ship's exhaust
// (PlayerJuice_GasCloud) and the background ships (BackgroundShip) spawn it from TEMPLATE and set
// its kind, destination and life time; it changes nothing in the fight.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace rr {

class GasStream : public Component {
 public:
  enum class GasType { PlayerNormal = 0, PlayerOut = 1, Background = 2, DashEnding = 3 };

  static constexpr const char* TEMPLATE = "GasStream";
  static constexpr float OUT_DRIFT_TIME = 0.5f;          // seconds: an outward puff's drift
  static constexpr float VANISH_SCALE = 0.05f;           // a puff this small is gone
  static constexpr float BACK_SHIP_ALPHA = 70.0f / 255;  // ship opacity up to which: back layer
  static constexpr float MEDIUM_SHIP_ALPHA = 140.0f / 255;
  static constexpr float RADIUS = 0.25f;                 // world units at scale 1
  static constexpr float OPACITY = 0.55f;

  // Set by whoever spawns it.
  Vector3 destination{};   // world units; (0, 0, 0): stays where it was made
  float gasTime = 1;       // seconds of life
  GasType gasType = GasType::PlayerNormal;
  float bgShipAlpha = 1;   // opacity of the background ship that made it
  Easing shrinkEase = Ease::Linear;
  Easing moveEase = Ease::Linear;  // not read: the drift is linear

  /// The sorting layer a puff of `type` made by a ship of opacity `shipAlpha` draws on.
  static const char* LayerFor(GasType type, float shipAlpha);

  void OnStart() override;

  static void RegisterTemplate();

 private:
  Routine Shrink();
  Routine Drift();
};

}  // namespace rr
