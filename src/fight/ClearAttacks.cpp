/*
 * Runs the clear once at start, as two passes through FightActors, and then destroys its own
 * object.
 */
#include "fight/ClearAttacks.h"

#include "fight/FightActors.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void ClearAttacks::OnStart() {
  EnemyAttack::OnStart();
  Log::Info("Clearing attacks!");
  World& w = world();
  _killed = FightActors::KillAttacksUnder(w.FindWithTag("AttacksHolder"), this, true);
  // Passing false spares the power-ups on the ship; the count adds to that of the first pass.
  _killed += FightActors::KillAttacksUnder(w.FindWithTag("Player"), this, false);
  w.Destroy(&gameObject());
}

void ClearAttacks::RegisterMove() {
  MoveRegistry::Register<"ClearAttacks", ClearAttacks>(
      {"ClearAttacks", [](GameObject& root) { root.AddComponent<ClearAttacks>(); }});
}

}  // namespace rr
