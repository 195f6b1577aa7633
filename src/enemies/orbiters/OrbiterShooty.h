// OrbiterShooty: the orbiter that fires fans of line shots at intervals. Every `shootEvery`
// seconds of real time (while the fight runs) it spins up and fires `shotCount` lines spread
// over a fan: around the ship's direction with `focusPlayer`, else at its own turning aim
// (`_shootyRotation`) plus the range. Its body spins slower as it loses health; its two decors
// spread with its health. Its death hides it, stops the fans, fades the area's lines and
// destroys the root.
//
// The fan itself is a ShootyLines (line attacks) made as the orbiter's child from
// `shootyTemplate`; it tells the orbiter (as its ShootyCarrier) when its shooters are out.
#pragma once

#include <cstdint>
#include <string>

#include "enemies/lines/ShootyCarrier.h"
#include "enemies/orbiters/OrbiterBase.h"

namespace rr {

class OrbiterShooty : public OrbiterBase, public ShootyCarrier {
 public:
  static constexpr float kFallbackOutOfBoundsMultiplier = 1;  // for a written multiplier of 0 or less

  std::string shootyTemplate = "ShootyLines";  // the fan's template
  float shootEvery = 2;                   // seconds of real time between fans (key ShootEvery)
  int32_t shotCount = 5;                  // lines per fan (key LineCount)
  float startRange = -30;                 // degrees (key AngleRangeStart)
  float endRange = 30;                    // degrees (key AngleRangeEnd)
  float travelSpeed = 10;                 // world units per second (key LineTravelSpeed)
  float delay = 0.5f;                     // seconds between lines (key Delay)
  float shooterMoveTime = 0.25f;          // seconds
  float outOfBoundsSpeedMultiplier = 2.5f;// key OutOfBoundsSpeedMultiplier
  float shootyRotationSpeed = 0;          // degrees per second (key ShootyRotationSpeed)
  bool focusPlayer = false;               // key FocusPlayer
  float _shootyRotation = 0;              // degrees
  float minJuiceRotationSpeed = 40;       // degrees per second
  float maxJuiceRotationSpeed = 80;       // degrees per second
  float shootingRotationSpeed = 3000;     // degrees per second
  float _targetRotationSpeed = 0, _currentRotationSpeed = 0;
  Ref<GameObject> decor1, decor2;
  bool _shooting = false;
  int vfxSpawnAmount = 3;
  Ref<OrbiterArea> orbiterArena;
  bool _alive = true;
  int fansFired = 0;                      // fans fired so far

  /// Called by the fan when its shooters are out.
  void ShootingJuiceStop() override { _shooting = false; }
  void OnCreate() override;
  static void RegisterMove();

 protected:
  Routine Ability() override;
  Routine DestroyOrbiter() override;
  void SetUpKind() override;
  void UpdateKind() override;
  /// The fight does not run (paused, or decided): no fan is fired.
  bool FightHeld() const;
  /// Fires one fan of `shotCount` lines from `fromAngle` to `toAngle` (degrees from up,
  /// counter-clockwise positive); logs it.
  void FireFan(float fromAngle, float toAngle);
};

}  // namespace rr
