// GameState: the fight's state as the fight flow keeps it, and how the ship, the abilities and
// the interface ask for it.
//
// The fight flow (GameManager) owns the state and registers itself as the World's
// GameStateSource (RegisterAs); everything else reads it through CurrentGameState(). A scene
// without a fight flow (the arena, tests, tools) counts as Active.
#pragma once

#include "platform/core/World.h"

namespace rr {

enum class GameState { Active = 0, Inactive = 1, Paused = 2 };

/// Implemented by the fight flow's component.
class GameStateSource {
 public:
  virtual ~GameStateSource() = default;
  virtual GameState GetGameState() const = 0;
};

/// The state of the fight in `world`: Active when no fight flow is there.
inline GameState CurrentGameState(const World& world) {
  const GameStateSource* source = world.Find<GameStateSource>();
  return source ? source->GetGameState() : GameState::Active;
}

}  // namespace rr
