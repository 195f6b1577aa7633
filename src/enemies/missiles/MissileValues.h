// MissileValues: the tunable template values of the missile attack (the missile's ranges,
// timer and its three curves of time, the explosion), read once from
// assets/enemies/missiles.json; the templates copy them into each new missile. A broken value
// logs a warning naming the file and the value and keeps the default written here.
#pragma once

#include "platform/tween/AnimationCurve.h"

namespace rr {

class TuningFile;

struct MissileValues {
  static constexpr const char* FILE = "enemies/missiles.json";

  // "missile"
  float stopHomingRange = 3.5f;  // units from the ship at which a missile stops to aim
  float phaseOneTimer = 0.45f;   // seconds of aiming
  float bodyLength = 0.7f;       // units
  float bodyWidth = 0.3f;        // units
  AnimationCurve curvePhaseZero = AnimationCurve::Linear({{0, 7}, {0.4f, 2}, {1.2f, 6}});  // units/s while homing
  AnimationCurve curvePhaseTwo = AnimationCurve::Linear({{0, 4}, {0.5f, 18}});             // units/s flying straight
  AnimationCurve rotationCurve = AnimationCurve::Linear({{0, 0.5f}, {0.5f, 4}, {1.5f, 6}}); // turn rate while homing
  // "missileExplosion"
  float explosionAliveTime = 0.4f;  // seconds
  float explosionRadius = 0.9f;     // units
  bool disableColliderAlltogether = false;

  static MissileValues Read(const TuningFile& v);
  static const MissileValues& Authored();
};

}  // namespace rr
