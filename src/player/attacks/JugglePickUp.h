// JugglePickUp: a juggle ball that landed on the outline. It grows to its resting size and
// spins; an ordinary one slows and is gone after `timeToDestroy` seconds, the permanent one
// stays. The ship's juggler zone (not while dashing) calls it home, where it is one ball in
// hand again; the ghost takes it at once; inside an attack-speed zone it flies to the ship.
// It lies on the road: when the boss moves, a RoadAnchor carries it along with the road.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace rr {

class PlayerJuggleAttack;
class SpriteRenderer;

class JugglePickUp : public Component {
 public:
  static constexpr const char* TEMPLATE = "JugglePickUp";
  static constexpr float RETURN_ACCELERATION = 70;  // per second
  static constexpr float PICK_DISTANCE = 0.2f;      // world units
  static constexpr float EXPIRE_TIME = 0.3f;        // seconds of the shrink

  Ref<GameObject> sprite;
  float timeToDestroy = 6;            // seconds (authored)
  float maxRotationSpeed = 1000;      // degrees per second
  float _destroyTimer = 0;
  bool _permanentBullet = false;
  bool _returningToPlayer = false;
  Ref<GameObject> _returnPoint;
  float returnToPlayerSpeed = 24;     // per second
  float timeToFlyToAttackZone = 1;    // seconds
  float restingScale = 0.7f;
  float restAnimDuration = 0.3f;      // seconds
  Easing restAnimEase{Ease::OutBack};
  bool _destroying = false;
  Ref<PlayerJuggleAttack> _playerAttack;

  void Setup(bool permanentBullet);
  void PickUp(PlayerJuggleAttack* juggleAttack);
  /// Flies home to `player`'s juggler zone.
  void Recall(GameObject* player);
  bool IsPermanentBullet() const { return _permanentBullet; }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnContactStart(Collider2D& other) override;

  static void RegisterTemplate();

 private:
  void ReturnTo(GameObject* point);
  bool _flyingToZone = false;
  int _gameFinished = 0;
};

}  // namespace rr
