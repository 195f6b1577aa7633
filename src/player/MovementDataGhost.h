// MovementDataGhost: the tuning of the Ghost ability: the ghost's template, where it starts
// ahead of the ship, how fast it runs and speeds up, the immunity of a press and a teleport,
// and the speed the press, the teleport and a hit take away. Authored in
// assets/player/movement.json.
#pragma once

#include <string>

#include "platform/tween/AnimationCurve.h"

namespace rr {

class MovementDataGhost {
 public:
  float immunityTime = 0.3f;          // seconds of immunity after a press and a teleport
  float hitSpeedLoss = 0.5f;          // fractions of the climb lost
  float abilityStartSpeedLoss = 0.2f; // on the press
  float abilityEndSpeedLoss = 0.2f;   // on the teleport
  std::string ghost = "PlayerGhost";  // template of the ghost
  float ghostBaseSpeed = 10;          // perimeter units per second
  float ghostBonusSpeed = 14;         // units per second the ghost's full speed-up adds
  AnimationCurve ghostSpeedUpCurve;   // on [0, 1]; the straight line when empty
  float ghostSpeedUpTime = 1.5f;      // seconds of the ghost's climb
  float ghostOffset = 2;              // perimeter units ahead of the ship

  float GhostCurve(float t) const { return ghostSpeedUpCurve.empty() ? t : ghostSpeedUpCurve.Evaluate(t); }
};

}  // namespace rr
