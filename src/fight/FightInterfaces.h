// What the level loader and the timeline ask of managers that live elsewhere in a fight scene.
//
// The fight flow, the player data and the HUD controller implement these on their components;
// the fight flow and the player data register theirs when created (RegisterAs<FightStateSource>(),
// RegisterAs<FirstTimeSource>()) and the timeline asks its World (Find<T>()); the loader finds
// the HUD root's object by type in the scene. Neither side includes the other. When none is present (tools, tests, a bare scene) the
// defaults are: the fight is not decided, it is not the player's first time, and "BossText"
// copies are placed at the scene root.
#pragma once

namespace rr {

/// The fight flow's game state, as far as the timeline cares.
class FightStateSource {
 public:
  virtual ~FightStateSource() = default;
  /// True while the game state is Inactive (fight decided): the clocks stand still.
  virtual bool IsFightInactive() const = 0;
};

/// The player's first-time flag (the player data's GetFirstTime()).
class FirstTimeSource {
 public:
  virtual ~FirstTimeSource() = default;
  virtual bool GetFirstTime() const = 0;
};

/// Marks the HUD root: the object of the UI event bus controller, under which "BossText"
/// copies are placed so that clearing the attacks does not remove them.
class HudRootMarker {
 public:
  virtual ~HudRootMarker() = default;
};

}  // namespace rr
