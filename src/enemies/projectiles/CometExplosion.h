// CometExplosion: the blast a comet leaves where it lands. It punches its scale, grows its
// "Mask" child (the hole that eats the blast from the inside) and is gone after `aliveTime`;
// a ship it touches at the start of a contact is hurt. Its colliders wait
// `collisionActivationDelay` after its start; EnableCollision / DisableCollider are there for
// an explosion animation to call.
#pragma once

#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"

namespace rr {

class CometExplosion : public EnemyAttack {
 public:
  static constexpr const char* TEMPLATE = "CometExplosion";

  float aliveTime = 0.45f;  // seconds (template)
  Ref<GameObject> mask;     // the child that grows

  CometExplosion() { collisionActivationDelay = 0.06f; }

  void OnCreate() override;
  void OnStart() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom) override {}  // an explosion runs its course

  /// Waits `collisionActivationDelay`, then switches the colliders on.
  void EnableCollision();
  void DisableCollider();

  static void RegisterTemplate();

 private:
  Routine EnableAfterDelay();
};

}  // namespace rr
