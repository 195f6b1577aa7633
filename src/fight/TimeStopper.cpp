/*
 * Clears TickManager's run flag once, in OnStart, so HandleTick returns before it advances a clock
 * or wakes a move. Without a TickManager nothing is stopped.
 */
#include "fight/TimeStopper.h"

#include "fight/MoveRegistry.h"
#include "fight/TickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void TimeStopper::OnStart() {
  EnemyAttack::OnStart();
  if (TickManager* ticks = world().FindObjectOfType<TickManager>()) ticks->StopTimeTick();
}

void TimeStopper::RegisterMove() {
  MoveRegistry::Register<"TimeStopper", TimeStopper>(
      {"TimeStopper", [](GameObject& root) { root.AddComponent<TimeStopper>(); }});
}

}  // namespace rr
