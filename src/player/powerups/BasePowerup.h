// BasePowerup: what every power-up shares. A power-up is placed on the perimeter by the level
// script like an attack: spawned dormant under "Attacks", woken at its tick with the boss, it
// puts itself at its perimeter angle `position` on its first frame and is picked up by the ship
// running through it. It ends by KillPowerUp (the clear-attacks move, expiry, and for some the
// end of the fight), which shrinks it away and destroys it.
//
// Also here, for the kinds: the dash test (a dashing ship passes through most zones), the
// standard shrink-and-destroy, the outline's disappearing blink and the fight-end subscription.
#pragma once

#include "fight/EnemyBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rr {
class Collider2D;
class SpriteRenderer;
}  // namespace rr

namespace rr::Powerups {

class BasePowerup : public Component {
 public:
  static constexpr float KILL_SHRINK_TIME = 0.4f;  // seconds of the shrink-away

  float radius = 1;              // world units
  float activeTime = 10;         // seconds the power-up lasts once active
  float position = 0;            // perimeter angle, degrees
  Ref<EnemyBase> attachedEnemy;  // the boss

  /// A collider started touching one of the power-up's own triggers.
  virtual void OnTrigger(Collider2D& other) = 0;
  /// Shrinks it away and destroys it.
  virtual void KillPowerUp() = 0;
  /// Whether it ends with the fight (AttackSpeed, HpRegen, Teleport).
  virtual bool EndsWithFight() const { return false; }

  void OnContactStart(Collider2D& other) override { OnTrigger(other); }
  void OnEnable() override;
  void OnDisable() override;

  /// The ship (the object tagged "Player") whose movement is a Dash that is dashing.
  static bool IsDashing(const GameObject& ship);
  /// KillPowerUp on every active power-up under `root` (its whole tree); how many.
  static int KillPowerUpsUnder(GameObject* root);

 protected:
  /// Puts the power-up on the outline at `position`.
  void Place();
  /// Scales to 0 over `seconds` with `ease`, then destroys the object; `_killTween` keeps it.
  Tween ShrinkAndDestroy(float seconds = KILL_SHRINK_TIME, Easing ease = Easing{Ease::InBack});
  /// The disappearing blink of `outline`: fades out and back at 0, a, 2a, 3a (and 4a with
  /// `fifth`), a = activeTime × 0.2 / 3.
  void Blink(SpriteRenderer* outline, bool fifth);
  /// Turns `o` by `degrees` about its local z.
  static void Spin(GameObject* o, float degrees);
  /// The entrance of a dormant power-up: from a hundredth of its size to full over 0.6 s, its
  /// second child held tiny until the pick-up grows it.
  void GrowIn();
  /// The inactive icon's exit at the pick-up: its trigger off, shrunk to nothing over 0.15 s.
  void HideInactiveIcon(GameObject* icon);
  bool _dying = false;
  Tween _killTween;

 private:
  int _gameFinishedId = 0;
};

}  // namespace rr::Powerups
