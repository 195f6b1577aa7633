// Triangle: one slice of the "Triangle" move, a wedge from the boss's centre outwards. It
// warns first (half transparent, the warning blink, collider off), then shakes for `activeTime`
// with its collider on from `collisionActivationDelay` after the shake starts, then fades and
// is gone. A hit that lands on the ship ends it at once with a hit effect at `hitVFXSpawn`; a
// refused hit (an immune ship) leaves it dangerous for the rest of its active time.
//
// Template "Triangle" (RegisterTemplate): the sprite, a trigger polygon of the same triangle and
// the child "HitSpawn" at its far edge; its timings come from assets/enemies/slices.json.
#pragma once

#include <string>

#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "presentation/WarningBlink.h"

namespace rr {

class Collider2D;
class GameObject;
class SpriteRenderer;

class Triangle : public EnemyAttack, public BlinkTarget {
 public:
  std::string hitVFX = "TriangleHit";  // template of the hit effect
  Ref<GameObject> hitVFXSpawn;         // where the hit effect is created (default: the child "HitSpawn")
  float flashTime = 1.0f;              // seconds of warning
  float fadeTime = 0.25f;              // seconds of the final fade
  float activeTime = 1.0f;             // seconds of the dangerous shake
  float shakeStr = 1.0f;               // world units
  float shakeRng = 5.0f;               // degrees of randomness

  static constexpr int SHAKE_VIBRATO = 5;  // vibrations of the shake

  void OnCreate() override;
  void OnStart() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }

  float GetOpacity() const override;
  void SetOpacity(float alpha) override;

  /// True from the collider coming on until the shake ends.
  bool dangerous() const { return _dangerous; }

  static void RegisterTemplate();

 private:
  void SetCollider(bool on);
  void StopTweens();
  Collider2D* _collider = nullptr;
  SpriteRenderer* _sprite = nullptr;
  Sequence _sequence;
  RoutineHandle _blink;
  bool _shaking = false;
  bool _dangerous = false;
  bool _ending = false;
};

}  // namespace rr
