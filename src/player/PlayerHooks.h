// What the movement core asks of the ship's other components, which arrive with their own
// screens: the feedback child (PlayerJuice: the squash on a turn) and the health (PlayerHP).
// They implement these on their components; the movement finds them by type on the ship. The
// camera and the feedback nozzle answer the health and the attacks the same way.
#pragma once

#include "platform/base/Math.h"

namespace rr {

/// The ship's feedback (PlayerJuice).
class TurnFeedback {
 public:
  virtual ~TurnFeedback() = default;
  /// The squash of a turn.
  virtual void TurnInput() = 0;
};

/// The ship's health (PlayerHP); the movement only keeps it for the abilities.
class PlayerHealthMarker {
 public:
  virtual ~PlayerHealthMarker() = default;
};

}  // namespace rr

namespace rr {

/// The camera's reactions to hits (CameraController); found in the World, absent until the
/// camera lands, and then nothing shakes.
class CameraHitShakes {
 public:
  virtual ~CameraHitShakes() = default;
  /// The ship took a counted hit at `at` (world units).
  virtual void PlayerTookDamage(Vector3 at) = 0;
  /// A piece of `hpDiff` (fraction of the bar) burst off the boss bar.
  virtual void BossHpBurst(float hpDiff) = 0;
};

/// The ship's feedback nozzle (PlayerJuice) as the attacks use it.
class AttackFeedback {
 public:
  virtual ~AttackFeedback() = default;
  virtual void Attack() = 0;
  virtual void AnimNozzleFlash() = 0;
};

}  // namespace rr

namespace rr {

/// A Dash movement as the attacks see it (PlayerMovementDash implements it on the movement).
class DashState {
 public:
  virtual ~DashState() = default;
  virtual bool IsDashing() const = 0;
  /// A dash began in this frame.
  virtual bool DashStartedThisFrame() const = 0;
  /// The normalized speed locked when the running dash began.
  virtual float LockedNormalizedSpeed() const = 0;
  /// The fire interval while dashing, seconds.
  virtual float DashAttackSpeed() const = 0;
};

/// The Ghost ability's ghost as its attack sees it (PlayerMovementGhost implements it).
class GhostSpeedSource {
 public:
  virtual ~GhostSpeedSource() = default;
  virtual float GhostNormalizedSpeed() const = 0;
};

}  // namespace rr

namespace rr {

/// The ship's exhaust puffs (PlayerJuice_GasCloud, among the ship's children).
class DashGasClouds {
 public:
  virtual ~DashGasClouds() = default;
  /// One puff of the burst at a dash's end.
  virtual void SpawnForDash() = 0;
};

}  // namespace rr
