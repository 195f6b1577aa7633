// MovementDataReverse: the tuning of the Reverse ability: how fast a charge stops the ship, how
// long a full charge takes, the boost a full charge gives and how fast it fades, the climb curve
// and the displayed-speed factor. The three speed losses, `reverse` and `reverseMaxSpeed` are
// kept with the record but the ability does not read them. Authored in
// assets/player/movement.json.
#pragma once

#include <string>

#include "platform/tween/AnimationCurve.h"

namespace rr {

class MovementDataReverse {
 public:
  float immunityTime = 0;               // seconds (not read)
  float hitSpeedLoss = 0;               // not read: the ability's losses stay 0
  float abilityStartSpeedLoss = 0;      // not read
  float abilityEndSpeedLoss = 0;        // not read
  std::string reverse;                  // template (not read)
  float reverseBaseSpeed = 8;           // perimeter units per second (kept with the record)
  float reverseMaxSpeed = 20;           // not read
  AnimationCurve reverseSpeedDownCurve; // on [0, 1]; the straight line when empty
  float reverseBoostSpeedMax = 16;      // units per second added by a full charge
  float reverseStopTime = 0.3f;         // seconds for a charge to stop the ship
  float reverseChargeTime = 1;          // seconds of a full charge
  float reverseBoostDegradeTime = 1.5f; // seconds: the boost's decay constant
  float normalisedSpeedModifier = 1;    // factor of the displayed speed

  float SpeedDownCurve(float t) const { return reverseSpeedDownCurve.empty() ? t : reverseSpeedDownCurve.Evaluate(t); }
};

}  // namespace rr
