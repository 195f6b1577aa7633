#include "fight/RoadAnchor.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void RoadAnchor::OnStart() {
  if (!boss) boss = world().FindWithTag("Boss");
  if (GameObject* b = boss.get()) _bossWas = b->transform().position();
}

void RoadAnchor::OnLateUpdate() {
  GameObject* b = boss.get();
  if (!b) return;
  const Vector3 now = b->transform().position();
  const Vector3 moved = now - _bossWas;
  _bossWas = now;
  if (moved == Vector3{}) return;
  transform().SetPosition(transform().position() + moved);
}

}  // namespace rr
