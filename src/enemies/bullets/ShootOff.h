// ShootOff: the "ShootOff" move, four ShootOffShots that gather around the ship. It rides the
// ship (a child at its centre, turned to `startingRotation`), turns by `addedRotation` over the
// blinking, and starts each shot's shoot procedure `shootDelay` seconds after the previous one;
// each shot fires outward when its blinking is over. Done when none of its shots is left, on
// it or flying: until then a kill reaches the released ones too and disarms them.
#pragma once

#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"

namespace rr {

class ShootOff : public EnemyAttack {
 public:
  static constexpr float kShotDistance = 1.2f;  // world units from the ship at the start (template)

  float startingRotation = 0;   // degrees, world z
  float addedRotation = 0;      // degrees turned over the blinking
  float speed = 0;              // the shots' speed, world units a second
  float blinkTime = 0.3f;       // seconds per blink
  int blinksToShoot = 1;
  Ref<EnemyBase> attachedEnemy;
  float shootDelay = 0.1f;      // seconds between the shots' starts (template)
  Ref<GameObject> _player;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D&) override {}
  /// Disarms every shot, released or not (none is released later), and shrinks away.
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }
  static void RegisterMove();

 private:
  bool _running = false;
  std::vector<Ref<GameObject>> _shots;  // its four, also once released and off on their own
};

}  // namespace rr
