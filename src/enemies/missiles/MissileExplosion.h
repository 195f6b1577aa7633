// MissileExplosion: the blast of a missile leaving the boss's shape. Its "Mask" child (the hole
// that eats the blast) grows over nearly all of `aliveTime`, after which the explosion is
// gone. Its collider is off at the start and comes on after `collisionActivationDelay`, never
// with `disableColliderAlltogether`; a ship it touches at the start of a contact is hurt.
// Killing it does nothing: it runs its course.
#pragma once

#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"

namespace rr {

class MissileExplosion : public EnemyAttack {
 public:
  static constexpr const char* TEMPLATE = "MissileExplosion";

  float aliveTime = 0.4f;  // seconds (template)
  Ref<GameObject> mask;    // the child that grows
  bool disableColliderAlltogether = false;  // template

  MissileExplosion() { collisionActivationDelay = 0.06f; }

  void OnCreate() override;
  void OnStart() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom) override {}

  static void RegisterTemplate();
};

}  // namespace rr
