// FightCalls: the few calls the health and the attacks make into the fight flow (GameManager):
// the end of the fight, the next phase, and joining or leaving the game-finished notification.
//
// Each goes to the World's FightOutcome when one is registered (a test's stand-in, a tool),
// otherwise to the World's GameManager; with neither, nothing happens (a bare scene, the arena).
#pragma once

#include <functional>

namespace rr {

class World;

/// What the health asks of the fight flow; GameManager answers it when nothing else registered.
class FightOutcome {
 public:
  virtual ~FightOutcome() = default;
  virtual void SetGameStateOver(bool playerWon) = 0;
  virtual void SetNextPhaseFromBoss() = 0;
};

namespace FightCalls {
/// The fight is decided: `playerWon` true when the boss died.
void SetGameStateOver(World& world, bool playerWon);
/// The boss crossed a phase threshold: the timeline goes to its next phase.
void SetNextPhaseFromBoss(World& world);
/// Joins the game-finished notification; the id to leave it with (0: no fight flow to join).
int JoinGameFinished(World& world, std::function<void()> listener);
void LeaveGameFinished(World& world, int id);
}  // namespace FightCalls

}  // namespace rr
