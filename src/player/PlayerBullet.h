// PlayerBullet: one homing shot of the player. StartAttack launches it from a point toward a
// target; every physics step it turns its forward (x) axis toward the target again (the boss
// when the target is gone). On contact with the boss it hurts the boss's BossHP, with an
// orbiter the orbiter's own health; either way it leaves its hit effect and is gone. An
// orbiter shield deflects it: it turns 135 degrees to a random side, slows, shrinks and is gone
// 0.17 s later without doing damage.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/draw/Color.h"

namespace rr {

class GameObject;
class Rigidbody2D;

class PlayerBullet : public Component {
 public:
  static constexpr const char* SHOOT_CUE = "Shoot_001_01";  // "Shoot_00" + 1 + "_01"
  static constexpr float DEFLECT_TURN = 135.0f;        // degrees, to a random side
  static constexpr float DEFLECT_SPEED_FACTOR = 0.5f;  // of `speed`
  static constexpr float DEFLECT_SCALE = 0.25f;        // of the full scale
  static constexpr float DEFLECT_SHRINK_TIME = 0.15f;  // seconds
  static constexpr float DEFLECT_LIFETIME = 0.17f;     // seconds until it is gone

  int damage = 1;
  float speed = 15;                 // world units per second
  Ref<Rigidbody2D> body;            // found at creation when unset
  std::string hitVFX;               // template of the hit effect
  int bulletLevel = 1;
  Ref<GameObject> _target;
  bool _flyingAway = false;

  /// Launches from `startPos` (its position and rotation) toward `target`.
  void StartAttack(GameObject* startPos, GameObject* target);
  /// `_target` = the object tagged "Boss".
  void TargetBoss();
  /// The hit effect `hitVFX` at `at`, its start colour `color`; with `bossZ`, its x angle is
  /// the boss's z angle (the template's other two angles kept). The effect, or nullptr.
  static GameObject* SpawnHitEffect(const std::string& hitVFX, Vector3 at, const float* bossZ, Color color);

  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnContactStart(Collider2D& other) override;

 private:
  void Aim();
  void HitEffect(bool bossRotation, float bossZ, bool greyStart);
  Routine Deflected();
};

}  // namespace rr
