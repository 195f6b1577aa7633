// PlayerBaseballBullet: the Baseball attack's shot. It flies straight at where its target (the
// first orbiter, else the boss) was when it left (no homing), hurts the boss or an orbiter it
// meets (passing through everything else) and leaves the bullet hit effect; the end of the
// fight shrinks it away.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class Rigidbody2D;

class PlayerBaseballBullet : public Component {
 public:
  static constexpr float KILL_TIME = 1;  // seconds

  int damage = 1;
  float speed = 15;                 // world units per second
  Ref<Rigidbody2D> body;
  std::string hitVFX;
  Ref<GameObject> playerTransform;
  float targetRotation = 0;         // degrees, the flight's direction

  void StartAttack(GameObject* startPos, GameObject* target);
  void KillAttack();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;
  void OnContactStart(Collider2D& other) override;

 private:
  int _gameFinished = 0;
  bool _killing = false;
};

}  // namespace rr
