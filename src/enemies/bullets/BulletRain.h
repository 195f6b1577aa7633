// BulletRain: the "BulletRain" move, a row of RainingBullets that enters from one edge of the
// screen ("top", "bottom", "left", "right"), one every `delay` seconds, then fires them in the
// same order: each draws its line of fire and crosses the screen. Positions along the edge are
// fractions of the screen from StartPosition in steps of (EndPosition − StartPosition) /
// BulletCount (the end itself is never reached). Done when every shot has left the screen.
// Killed, every shot still out stops hurting at once and is gone within a second: the lines
// retract together (0.5 s), then the shots shrink and shake away (0.3 s).
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace rr {

class BulletRain : public EnemyAttack {
 public:
  std::string bulletShotTemplate = "RainingBullet";
  Ref<EnemyBase> attachedEnemy;
  std::string side;                 // "top", "bottom", "left" or "right"
  int bulletCount = 0;
  float travelSpeed = 0;            // world units a second
  float startPosition = 0, endPosition = 1;  // fractions of the screen
  float delay = 0.1f;               // seconds between shots
  float angle = 0;                  // degrees added to the shots' heading
  std::vector<Ref<GameObject>> _bullets;
  std::vector<Ref<GameObject>> _deadBullets;
  std::vector<Sequence> _bootSequences;
  Vector2 _bulletDirection;
  float _teaseMovement = 0;
  float teaseSideMovement = 3.0f;   // world units a shot moves in from the left or right (template)
  float teaseTopBotMovement = 2.0f; // from the top or bottom (template)
  float _bulletOffset = 0;

  /// A released shot left the screen; the rain ends when every shot has.
  void RemoveBullet(GameObject& bullet);
  void OnStart() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }
  static void RegisterMove();

 private:
  Routine Tease();
  Routine FireAll();
  bool IsDead(const GameObject* bullet) const;
};

}  // namespace rr
