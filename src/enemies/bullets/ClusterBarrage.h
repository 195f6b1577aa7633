// ClusterBarrage: the "ClusterBarrage" move. From the boss's position it throws `clusterCount`
// BulletClusters, one every `clusterSpawnDelay` seconds, spread over the angle range in steps of
// (end − start) / count (the range is divided by the count, so 0..360 with 8 clusters ends at
// 315). Angles are world z rotations, 0 up, positive counter-clockwise. Done when no cluster is
// left.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"

namespace rr {

class BulletCluster;

class ClusterBarrage : public EnemyAttack {
 public:
  std::vector<Ref<BulletCluster>> _clusters;
  int angleStartRange = 0, angleEndRange = 0;  // degrees
  float clusterCount = 0;
  float clusterRotationSpeed = 0;              // degrees a second
  float clusterMoveSpeed = 0;                  // world units a second
  float clusterTimeToExplode = 0;              // seconds
  float clusterBulletCount = 0;
  float bulletPostExplosionSpeed = 0;          // world units a second
  Ref<EnemyBase> attachedEnemy;
  std::string bulletClusterTemplate = "BulletCluster";
  float clusterSpeedRandomiserMin = 0, clusterSpeedRandomiserMax = 0;
  float minShootDelayTime = 0, maxShootDelayTime = 0;  // seconds
  float clusterSpawnDelay = 0;                 // seconds

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom from) override;
  static void RegisterMove();

 private:
  Routine Throw();
  bool _thrown = false;
};

}  // namespace rr
