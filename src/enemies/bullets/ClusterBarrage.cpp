/*
 * Throws clusters from one point in a fan of angles and waits for them to finish. Throw creates
 * each cluster as a child and copies the barrage's settings into it, while OnUpdate watches the
 * child list and removes the barrage when it is empty. _thrown links the two, telling a finished
 * barrage from one that has yet to throw.
 */
#include "enemies/bullets/ClusterBarrage.h"

#include "enemies/bullets/BulletCluster.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace rr {

void ClusterBarrage::OnStart() {
  EnemyAttack::OnStart();
  StartRoutine(Throw());
}

Routine ClusterBarrage::Throw() {
  if (attachedEnemy) transform().SetPosition(attachedEnemy->transform().position());
  float range = static_cast<float>(angleEndRange - angleStartRange);
  float step = clusterCount > 1 ? range / clusterCount : range / 2.0f;
  float angle = static_cast<float>(angleStartRange);
  const Template* t = Templates::Find(bulletClusterTemplate);
  for (int i = 0; t && static_cast<float>(i) < clusterCount; ++i) {
    GameObject* o = Instantiate(*t, &gameObject());
    o->transform().SetLocalPosition({0, 0, 0});
    o->transform().SetEulerAngles({0, 0, angle});
    // The cluster's OnStart reads moveDirection and bulletCount, so these fields have to be filled
    // before it runs.
    if (auto* c = o->GetComponent<BulletCluster>()) {
      c->moveDirection = o->transform().up();
      c->rotationSpeed = clusterRotationSpeed;
      c->moveSpeed = clusterMoveSpeed;
      // A maximum of 0 turns the random factor off. With speed 4 and a range of 0.5 to 1.5,
      // clusters move at 2 to 6 units a second.
      if (clusterSpeedRandomiserMax != 0)
        c->moveSpeed *= Random::Range(clusterSpeedRandomiserMin, clusterSpeedRandomiserMax);
      c->timeToExplode = clusterTimeToExplode;
      c->bulletCount = clusterBulletCount;
      c->postExplosionSpeed = bulletPostExplosionSpeed;
      c->minShootDelayTime = minShootDelayTime;
      c->maxShootDelayTime = maxShootDelayTime;
      _clusters.push_back(c);
    }
    // Added after use, so the first cluster leaves exactly at the start angle: -45 to 45 with 3
    // clusters gives -45, -15 and 15.
    angle += step;
    if (clusterSpawnDelay > 0) co_await WaitSeconds(clusterSpawnDelay);
  }
  _thrown = true;
}

void ClusterBarrage::OnUpdate() {
  // Without _thrown the barrage would vanish before its first cluster, or in a pause after the
  // earlier ones had gone.
  if (_thrown && gameObject().children().empty()) world().Destroy(&gameObject());
}

void ClusterBarrage::KillAttack(KilledFrom from) {
  // Stopping Throw also cuts off its final assignment to _thrown, so the flag is set here;
  // otherwise OnUpdate could never remove the barrage.
  StopAllRoutines();
  _thrown = true;  // no more clusters: the barrage goes once the thrown ones have
  for (auto& c : _clusters)
    if (c && !c->isBeingDestroyed()) c->KillAttack(from);
}

void ClusterBarrage::RegisterMove() {
  BulletCluster::RegisterTemplate();
  MoveRegistry::Register<"ClusterBarrage", ClusterBarrage>(
      {"ClusterBarrage", [](GameObject& root) { root.AddComponent<ClusterBarrage>(); }});
}

}  // namespace rr
