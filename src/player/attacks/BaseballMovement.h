// BaseballMovement: the Baseball attack's ball, running along the outline at `_speed` in
// `_dir` (5 units per second per level). It knows when it is in the ship's bat zone; a smash
// (ChangeDir) turns it round at twice the speed and one level up. The first time it leaves the
// zone after being sent (it is sent from inside) only counts as a smash; after that a ball
// that leaves unsmashed is lost.
//
// Template TEMPLATE: a trigger disc and one sprite per speed level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class EnemyBase;
class GameObject;
class PlayerBaseballAttack;
class PlayerMovement;

class BaseballMovement : public Component {
 public:
  static constexpr const char* TEMPLATE = "Baseball";
  static constexpr float SPEED_PER_LEVEL = 5;  // perimeter units per second

  Ref<GameObject> slowBall, mediumBall, fastBall;  // sprites per level
  Ref<EnemyBase> _enemy;
  bool _inMotion = false;
  bool _wasSmashed = false;
  bool _wasSpawned = false;
  float _angle = 0;
  float _positionInUnits = 0;
  float _speed = SPEED_PER_LEVEL;
  int _dir = 1;
  Ref<PlayerMovement> _movement;
  bool _isColliding = false;
  int _spriteSpeedLevel = 1;
  Ref<PlayerBaseballAttack> _owner;

  void StartBall(PlayerBaseballAttack* owner, EnemyBase* enemy, PlayerMovement* movement, int speedLevel);
  /// The smash: back the other way, twice as fast, one level up.
  void ChangeDir();
  void IncreaseSpeed() {
    _speed *= 2;
    ++_spriteSpeedLevel;
  }
  void ResetBall() {
    _spriteSpeedLevel = 1;
    _speed = SPEED_PER_LEVEL;
  }
  int GetSpeedLevel() const { return _spriteSpeedLevel; }
  bool GetCollision() const { return _isColliding; }

  void OnStart() override;
  void OnUpdate() override;
  void OnContactStart(Collider2D& other) override;
  void OnContactEnd(Collider2D& other) override;

  static void RegisterTemplate();

 private:
  void ShowLevel(int level);
};

}  // namespace rr
