/*
 * Does all its work once, in OnStart, and then destroys its own object. The player, its movement,
 * the UI controller and the clock are looked up separately, so one that is absent doesn't hold
 * back the others.
 */
#include "fight/StartShootingTime.h"

#include "fight/FightActors.h"
#include "fight/MoveRegistry.h"
#include "fight/TickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerMovement.h"
#include "ui/UIController.h"

namespace rr {

void StartShootingTime::OnStart() {
  EnemyAttack::OnStart();
  World& w = world();
  if (GameObject* player = w.FindWithTag("Player")) {
    FightActors::InitializeAttack(player);
    if (auto* movement = player->GetComponent<PlayerMovement>()) movement->SpeedReduce(SpeedReductionType::FullReduction);
  }
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent("bossHpShow");
  // This lifts only the stop flag: TickManager still waits for its ready state and for an active
  // fight.
  if (TickManager* ticks = w.FindObjectOfType<TickManager>()) ticks->ResumeTimeTick();
  w.Destroy(&gameObject());
}

void StartShootingTime::RegisterMove() {
  MoveRegistry::Register<"StartShootingTime", StartShootingTime>(
      {"StartShootingTime", [](GameObject& root) { root.AddComponent<StartShootingTime>(); }});
}

}  // namespace rr
