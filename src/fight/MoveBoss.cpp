#include "fight/MoveBoss.h"

#include "fight/Boss.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void MoveBoss::OnStart() {
  EnemyAttack::OnStart();
  if (GameObject* boss = world().FindWithTag("Boss"))
    if (Boss* b = boss->GetComponent<Boss>()) b->MoveBoss(newPos);
}

void MoveBoss::RegisterMove() {
  MoveRegistry::Register<"MoveBoss", MoveBoss>({"MoveBoss", [](GameObject& root) { root.AddComponent<MoveBoss>(); }});
}

}  // namespace rr
