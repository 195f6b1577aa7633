// Missile: one homing missile of a MissileShooter. Launched with its nose pointing away from the
// ship, it first homes (phase 0): speed from `curvePhaseZero`, turning toward the ship at a
// rate from `rotationCurve`, both against the time since launch. Within `stopHomingRange` of
// the ship it stops to aim (phase 1) for `phaseOneTimer` seconds, still turning, then flies
// straight (phase 2) at a speed from `curvePhaseTwo` against the time since phase 2 began. The
// frame it is no longer inside the boss's shape it explodes (a MissileExplosion). Touching the
// ship it hurts it and is gone at once, without an explosion, whether the hit landed or not.
// Killed, it shrinks away.
#pragma once

#include <string>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"

namespace rr {

class Missile : public EnemyAttack {
 public:
  static constexpr const char* SPAWN_CUE = "SFX_KAV_MissleSpawn_01";
  static constexpr const char* HOMING_CUE = "SFX_KAV_MisslePhase1_01";
  static constexpr const char* STOP_CUE = "SFX_KAV_MissleStop_01";
  static constexpr const char* ANTICIPATION_CUE = "SFX_KAV_MissleAnticipation_01";
  static constexpr const char* IMPACT_CUE = "SFX_KAV_MissleImpact_01";

  float stopHomingRange = 3.5f;  // units from the ship (template)
  float travelSpeed = 0;         // units/s, read from the curves
  float rotSpeed = 0;            // turn rate, read from rotationCurve
  Ref<GameObject> target;        // the object tagged "Player"
  Vector3 lockedVector;          // unit direction to the ship when the missile stopped
  Ref<EnemyBase> attachedEnemy;  // set by the shooter
  std::string explosion = "MissileExplosion";  // template
  int32_t phase = 0;             // 0 homing, 1 aiming, 2 flying straight
  AnimationCurve curvePhaseZero, curvePhaseTwo, rotationCurve;
  float elapsedTime = 0;         // seconds in the current phase (reset when phase 2 begins)
  float phaseOneTimer = 0.45f;   // seconds of aiming (template)
  Vector3 tempVector;            // not read

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override { StandardShrinkAway(from); }
  bool ListensForGameFinished() const override { return true; }

  static void RegisterTemplate();

 private:
  Vector3 ToTarget() const;
  void TurnTowardTarget(float dt);
  void Explode();

  bool _followSoundPlaying = false;
  bool _anticipationSoundPlaying = false;
  bool _done = false;
  SoundHandle _phase1sound;
};

}  // namespace rr
