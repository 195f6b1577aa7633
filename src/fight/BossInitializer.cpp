/*
 * Grows the boss's sprite into view and asks the UI for the player's health bar, both from
 * OnStart.
 */
#include "fight/BossInitializer.h"

#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "ui/UIController.h"

namespace rr {

void BossInitializer::OnStart() {
  EnemyAttack::OnStart();
  EnemyBase* boss = attachedEnemy.get();
  // The tag lookup is the fallback when no boss was handed over. Without a boss or sprite object
  // the scaling is skipped, but the health bar event is still sent.
  if (!boss)
    if (GameObject* b = world().FindWithTag("Boss")) boss = b->GetComponent<EnemyBase>();
  if (GameObject* sprite = boss ? boss->BossSpriteObject() : nullptr)
    Tweens::ScaleTo(sprite, enemyScale, timeToScale).SetEase(Easing(scaleCurve));
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent("playerHpShow");
  Log::Info("boss initializer");
}

void BossInitializer::RegisterMove() {
  MoveRegistry::Register<"BossInitializer", BossInitializer>(
      {"BossInitializer", [](GameObject& root) { root.AddComponent<BossInitializer>(); }});
}

}  // namespace rr
