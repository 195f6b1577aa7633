// ShieldPowerup: the "Shield" power-up. A waiting icon the ship activates by touching it; the
// zone then shows at `radius`, and `rechargeTimeRequired` seconds inside it (dashing or not)
// raise the ship's one-hit shield (PlayerHP.TriggerShield) and end the zone. Once active it
// lasts `activeTime` seconds; a zone never activated stays until it is cleared.
#pragma once

#include "player/powerups/BasePowerup.h"

namespace rr {
class CircleCollider2D;
}

namespace rr::Powerups {

class ShieldPowerup : public BasePowerup {
 public:
  float _totalTimeElapsed = 0, _rechargeTimeSpent = 0;  // seconds
  float rechargeTimeRequired = 2;                      // seconds inside for the shield
  bool activated = false, playerInsideCircle = false;
  Ref<GameObject> _inactiveIcon;
  Ref<SpriteRenderer> _triggerAreaSpriteRenderer;
  Ref<CircleCollider2D> _collider;
  Ref<GameObject> _player;

  void ActivatePowerup(GameObject* other);
  void KillPowerUp() override { ShrinkAndDestroy(); }
  void OnTrigger(Collider2D& other) override;
  void OnContactEnd(Collider2D& other) override;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  static void RegisterMove();
};

}  // namespace rr::Powerups
