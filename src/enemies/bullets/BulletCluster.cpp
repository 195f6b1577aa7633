#include "enemies/bullets/BulletCluster.h"

#include "enemies/bullets/ClusterBullet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

void BulletCluster::OnStart() {
  EnemyAttack::OnStart();
  // Unit length makes moveSpeed the real speed, whatever the length of the vector handed in.
  moveDirection = moveDirection.normalized();
  const Template* t = Templates::Find(bulletTemplate);
  // The count is a float: 8 gives bullets at 0, 45 and so on up to 315 degrees, while 2.5 would
  // give three bullets 144 degrees apart. A missing template or a count of 0 gives none.
  for (int c = 0; t && static_cast<float>(c) < bulletCount; ++c) {
    GameObject* b = Instantiate(*t, &gameObject());
    b->transform().SetLocalEulerAngles({0, 0, static_cast<float>(c) * 360.0f / bulletCount});
    b->transform().SetLocalPosition({0, 0, 0});
    // Out from the cluster's own centre, so the ring stays round wherever the boss stands.
    b->transform().SetPosition(transform().position() + b->transform().up() * kRingRadius);
    if (auto* cb = b->GetComponent<ClusterBullet>()) _bullets.push_back(cb);
  }
  StartRoutine(Burst());
}

void BulletCluster::OnUpdate() {
  // The explosion effect is a child too, so the cluster outlasts its last bullet until that effect
  // has removed itself.
  if (gameObject().children().empty()) {
    world().Destroy(&gameObject());
    return;
  }
  if (_burstDone) return;
  float dt = world().time().deltaTime;
  // The turn also swings the up axis of each unfired bullet, so a bullet's flight direction
  // depends on the moment it is fired.
  transform().Rotate({0, 0, rotationSpeed * dt});
  transform().Translate(Vector3(moveDirection * (moveSpeed * dt)));
}

Routine BulletCluster::Burst() {
  co_await WaitSeconds(timeToExplode);
  if (vfxExplosion) vfxExplosion->SetActive(true);
  for (auto& ref : _bullets) {
    if (!ref) continue;
    // Every bullet waits its turn, also with no delay authored (0 s: the next frame).
    co_await WaitSeconds(Random::Range(minShootDelayTime, maxShootDelayTime));
    ClusterBullet* b = ref.get();
    if (!b) continue;
    float punch = Random::Range(1.1f, 1.3f);
    Tweens::PunchScale(&b->gameObject(), Vector3::one() * punch, Random::Range(0.15f, 0.3f), Random::Range(3, 6),
                       static_cast<float>(Random::Range(3, 7)))
        .SetId(kPunchId);
    b->Shoot(postExplosionSpeed);
  }
  // The cluster's work is done: it stays put until its burst effect has died away, then goes.
  _burstDone = true;
}

void BulletCluster::KillAttack(KilledFrom from) {
  // This cancels a burst in progress. _bullets still refers to bullets that were already fired, so
  // the loop below reaches them as well as the ones still in the ring.
  StopAllRoutines();
  moveSpeed *= kKillSpeedFactor;
  for (auto& ref : _bullets)
    if (ref && !ref->isBeingDestroyed()) ref->KillAttack(from);
}

void BulletCluster::RegisterTemplate() {
  ClusterBullet::RegisterTemplate();
  Templates::Register({"BulletCluster", [](GameObject& root) {
    auto* cluster = root.AddComponent<BulletCluster>();
    GameObject* vfx = root.world().CreateObject("Explosion", &root);
    auto* burst = vfx->AddComponent<ParticleBurst>();
    burst->count = 10;
    burst->lifetime = 0.4f;
    burst->startColor = KeyColor(GameGreys::Enemy);
    burst->endColor = KeyColor(GameGreys::Enemy, 0.0f);
    // Self-removal is what lets the child list run empty after the burst; otherwise OnUpdate would
    // never destroy the cluster.
    burst->destroyWhenDone = true;
    vfx->SetActive(false);
    cluster->vfxExplosion = vfx;
  }});
}

}  // namespace rr
