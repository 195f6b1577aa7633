/*
 * Deals the boss damage equal to its maximum health in OnStart, and does so once.
 */
#include "fight/Win.h"

#include "fight/FightActors.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void Win::OnStart() {
  EnemyAttack::OnStart();
  // The enemy handed over comes first; the "Boss" tag is the fallback.
  GameObject* boss = attachedEnemy ? &attachedEnemy->gameObject() : world().FindWithTag("Boss");
  FightActors::BossTakeDamage(boss, FightActors::BossMaxHp(boss));
}

void Win::RegisterMove() {
  MoveRegistry::Register<"Win", Win>({"Win", [](GameObject& root) { root.AddComponent<Win>(); }});
}

}  // namespace rr
