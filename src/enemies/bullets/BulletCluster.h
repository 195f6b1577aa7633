// BulletCluster: a spinning ring of ClusterBullets thrown out of the boss by a cluster barrage.
// It turns at `rotationSpeed` and moves along `moveDirection` at `moveSpeed` (its bullets ride
// along); after `timeToExplode` seconds it bursts: each bullet in turn, a moment apart, gets a
// punch of its scale and is fired outward at `postExplosionSpeed`. The emptied cluster goes
// once its burst effect has died away.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyAttack.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class ClusterBullet;

class BulletCluster : public EnemyAttack {
 public:
  static constexpr float kRingRadius = 0.25f;      // world units from the cluster's centre
  static constexpr int kPunchId = 50;              // tween id of a bullet's burst punch
  static constexpr float kKillSpeedFactor = 5.0f;

  std::string bulletTemplate = "ClusterBullet";
  float rotationSpeed = 1;          // degrees a second
  Vector2 moveDirection;
  float moveSpeed = 1;              // world units a second
  float timeToExplode = 1;          // seconds
  float bulletCount = 0;
  float postExplosionSpeed = 6;     // world units a second
  std::vector<Ref<ClusterBullet>> _bullets;
  Ref<GameObject> vfxExplosion;     // child effect, hidden until the burst
  float minShootDelayTime = 0.1f;   // seconds
  float maxShootDelayTime = 0.15f;  // seconds
  bool _exploded = false;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom from) override;
  static void RegisterTemplate();

 private:
  Routine Burst();
  bool _burstDone = false;  // every bullet fired: waiting for the burst effect to end
};

}  // namespace rr
