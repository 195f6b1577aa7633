// MovementDataTriple: the tuning of the Triple ability: the two gear boosts (fractions of
// `maxSpeed`), the boost ceiling, how long a boost takes to apply, the climb curve and what a hit
// takes away. `boostDegradeTime` is kept with the record but not read. Authored in
// assets/player/movement.json.
#pragma once

#include "platform/tween/AnimationCurve.h"

namespace rr {

class MovementDataTriple {
 public:
  float hitSpeedLoss = 0.5f;           // fraction of the climb lost on a damaging hit
  float firstGearBoost = 0.25f;        // fractions of maxSpeed
  float secondGearBoost = 0.35f;
  AnimationCurve tripleSpeedDownCurve; // on [0, 1]; the straight line when empty
  float boostDegradeTime = 2;          // seconds (not read)
  float maxSpeed = 12;                 // units per second, the boost ceiling
  float timeToApplyBoost = 0.25f;      // seconds for a boost to reach its value

  float Curve(float t) const { return tripleSpeedDownCurve.empty() ? t : tripleSpeedDownCurve.Evaluate(t); }
};

}  // namespace rr
