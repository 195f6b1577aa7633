// ShootOffShot: one of the shoot-off's shots around the ship. Its shoot procedure spreads it
// out from the ship to three times its distance while it blinks (2n − 1 blinks of `t`
// seconds, after its own stagger), then releases it: it leaves the shoot-off, its collider
// comes on, and it flies along its up axis with a slight shake until it leaves the screen.
#pragma once

#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"

namespace rr {

class SpriteRenderer;
class TrailRenderer;

class ShootOffShot : public EnemyAttack {
 public:
  static constexpr float kSpread = 3.0f;          // the distance from the ship grows this many times
  static constexpr float kTrailSeconds = 0.7f;    // trail length at release, before its random factor

  bool releaseShot = false;
  float travelSpeed = 0;      // world units a second
  Ref<SpriteRenderer> _sprite;
  float shake_t = 0;
  float shake_gate = 0.1f;    // seconds between shakes
  float shake_str = 0.02f;    // world units
  float shake_multi = 1;
  Ref<TrailRenderer> _line;

  /// Spreads out and blinks `blinks` times of `blinkTime` seconds, after `wait` seconds, then fires.
  void StartShoot(int blinks, float blinkTime, float wait);
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom) override {}
  /// Builds a shot on `root` (the template "ShootOffShot", and the shoot-off's own four).
  static void Build(GameObject& root);
  static void RegisterTemplate();

 private:
  Routine Shoot(int blinks, float blinkTime, float wait);
  void Release();
};

}  // namespace rr
