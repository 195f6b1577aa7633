// MovementDataBase: the tuning every movement ability shares: the base speed along the
// perimeter, how much the speed-up adds at most, the shape of the climb and how long it takes.
// Authored in assets/player/movement.json (MovementRecords reads it).
#pragma once

#include "platform/tween/AnimationCurve.h"

namespace rr {

class MovementDataBase {
 public:
  float baseSpeed = 8;          // perimeter units per second at no speed-up
  float bonusSpeed = 8;         // units per second the full speed-up adds
  AnimationCurve speedUpCurve;  // on [0, 1]: its value × bonusSpeed is added to baseSpeed
  float speedUpTime = 3;        // seconds for the speed-up parameter to climb from 0 to 1

  /// curve(t); the straight line from 0 to 1 when no curve is authored.
  float Curve(float t) const { return speedUpCurve.empty() ? t : speedUpCurve.Evaluate(t); }
};

}  // namespace rr
