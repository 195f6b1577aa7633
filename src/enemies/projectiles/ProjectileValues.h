// ProjectileValues: the tunable template values of the projectile attacks (comet, comet
// explosion, curved balls, bouncy ball), read once from assets/enemies/projectiles.json; the
// templates copy them into each new attack. A broken value logs a warning naming the file and
// the value and keeps the default written here.
#pragma once

#include <string>

namespace rr {

class TuningFile;

struct ProjectileValues {
  static constexpr const char* FILE = "enemies/projectiles.json";

  // "comet"
  float cometRotationSpeed = 240;   // degrees/s of the body's spin (divided by the comet's size)
  float cometLockOnSpeed = 16;      // units/s of the trail's head
  float cometMaxHomingTime = 1.5f;  // seconds a homing trail chases the ship before it locks anyway
  float cometTimeToPoint = 0.06f;   // seconds between two trail vertices
  float cometBodySize = 0.8f;       // units: side of the body at size 1
  float cometTrailWidth = 0.12f;    // units
  // "cometExplosion"
  float cometExplosionAliveTime = 0.45f;  // seconds
  float cometExplosionRadius = 1.1f;      // units at size 1
  // "curvedBall"
  float curvedBallTimeToDrawPath = 0.5f;  // seconds of real time
  float curvedBallRotationSpeed = 70;     // degrees/s
  float curvedBallRadius = 0.45f;         // units
  float curvedBallLineWidth = 0.08f;      // units
  // "bouncyBall"
  float bouncyMaxSpeed = 8;               // units/s
  float bouncyAcceleration = 300;         // units/s², times the ramp
  float bouncyStartSpeed = -50;           // units/s: negative, the ball backs away first
  float bouncyAccelerationRampTime = 0.5f;
  float bouncyExplodeDistance = 1;        // units from the target
  float bouncyBigRadius = 0.9f;           // units
  float bouncyMediumRadius = 0.6f;        // units
  float bouncySmallRadius = 0.38f;        // units

  /// The values of `v` over the defaults.
  static ProjectileValues Read(const TuningFile& v);
  /// The game's file, read on first use.
  static const ProjectileValues& Authored();
};

}  // namespace rr
