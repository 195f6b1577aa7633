// ClusterBullet: one bullet of a cluster's ring. It rides its cluster until fired, then
// flies along its up axis under the attacks holder and is gone once off screen for good
// (more than 2 s after firing).
#pragma once

#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"

namespace rr {

class Renderer;

class ClusterBullet : public EnemyAttack {
 public:
  static constexpr float kLifeBeforeLeaving = 2.0f;  // seconds after firing before it may leave
  static constexpr float kKillFadeSeconds = 0.5f;
  static constexpr float kKillSpeedFactor = 5.0f;

  bool _shot = false;
  float _speed = 0;           // world units a second
  Ref<Renderer> _renderer;
  float _timeSinceShot = 0;

  /// Leaves the cluster for the attacks holder and flies at `speed`.
  void Shoot(float speed);
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom from) override;
  static void RegisterTemplate();
};

}  // namespace rr
