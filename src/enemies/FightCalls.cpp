/*
 * Passes fight calls to whatever the World holds at the moment of the call, with nothing cached
 * between calls. The two outcome calls prefer a FightOutcome, while joining and leaving go to the
 * GameManager alone.
 */
#include "enemies/FightCalls.h"

#include "fight/GameManager.h"
#include "platform/core/World.h"

namespace rr::FightCalls {

void SetGameStateOver(World& world, bool playerWon) {
  if (auto* o = world.Find<FightOutcome>())
    o->SetGameStateOver(playerWon);
  else if (auto* gm = world.Find<GameManager>())
    gm->SetGameStateOver(playerWon);
}

void SetNextPhaseFromBoss(World& world) {
  if (auto* o = world.Find<FightOutcome>())
    o->SetNextPhaseFromBoss();
  else if (auto* gm = world.Find<GameManager>())
    gm->SetNextPhaseFromBoss();
}

int JoinGameFinished(World& world, std::function<void()> listener) {
  auto* gm = world.Find<GameManager>();
  return gm ? gm->onGameFinished.AddListener(std::move(listener)) : 0;
}

void LeaveGameFinished(World& world, int id) {
  // An id of 0 is what a failed join returned.
  if (id == 0) return;
  if (auto* gm = world.Find<GameManager>()) gm->onGameFinished.RemoveListener(id);
}

}  // namespace rr::FightCalls
