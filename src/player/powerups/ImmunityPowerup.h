// ImmunityPowerup: the "ImmunityZone" power-up: no damage reaches the ship while it is inside
// (PlayerHP's power-up immunity), the music is muffled and a shadow darkens the zone. It grows
// in over 0.3 s, spins, and lasts `activeTime` seconds; leaving counts also when the zone goes
// with the ship inside. A dashing ship passes through without effect.
#pragma once

#include "platform/base/Math.h"
#include "player/powerups/BasePowerup.h"

namespace rr {
class BoxCollider2D;
class PlayerHP;
}  // namespace rr

namespace rr::Powerups {

class ImmunityPowerup : public BasePowerup {
 public:
  static constexpr float SHADOW_ALPHA = 0.35f;

  bool _immune = false;
  Ref<PlayerHP> _playerHP;
  Ref<GameObject> _player;
  Ref<BoxCollider2D> _collider;
  float _activeTime = 0;                         // seconds
  Ref<SpriteRenderer> spriteInside, spriteOutside, shadow;
  Ref<GameObject> spriteMask;
  float _rotationSpeed = 40;                     // degrees per second
  Vector2 _spriteSize{0, 0};

  void PlayerEnterZone();
  void PlayerLeaveZone();
  void OnTrigger(Collider2D& other) override;
  void OnContactEnd(Collider2D& other) override;
  void KillPowerUp() override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  static void RegisterMove();

 private:
  void ApplySize();
  bool _shrinking = false;
};

}  // namespace rr::Powerups
