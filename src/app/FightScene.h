// The fight scene of a level folder: everything a fight needs, built from the folder's files
// (docs/levels.md): the managers as siblings under "Fight" ("GameManager" switches on
// "DataManager", "LevelLoader" and "TickManager" in that order), the boss from boss_shape.json
// with its health and phase thresholds from fight.json, the ship, the HUD root with the event
// bus and the modal dialog, and the level's phase files.
//
// The first time a registered fight scene is built in a run it is entered as from the map: the
// level becomes the last attempted level and the first-time flag is set (so the ship flies in).
// Later builds of it (a restart, a rental refresh) are the restarts the fight flow asked for.
// Either way the fight starts its clock and random generator afresh and tells the recorder
// (the World's ReplaySource) how it began, so that its recording replays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "player/ModuleTypes.h"

namespace rr {
class World;
}

namespace rr::app {

struct FightSceneSetup {
  std::string folder;   // the level folder (phase files, boss_shape.json, fight.json)
  int32_t levelId = 0;  // the level's number in the level table
  bool god = false;     // development aid: the ship takes no damage
  /// Messages name the folder's files relative to it ("phase0.json"): designer mode plays a
  /// copy of the folder, which the designer never sees.
  bool relativeNames = false;
  /// A replay's loadout: the ship equips these whatever the save says.
  bool forceLoadout = false;
  PlayerAttackType attack = PlayerAttackType::Classic;
  PlayerMovementType movement = PlayerMovementType::Classic;
  /// A replay of a restart's fight: the ship starts in place, with no fly-in, as it did.
  bool restart = false;

  /// How messages name the folder's file `name`.
  std::string Shown(const std::string& name) const { return relativeNames ? name : folder + "/" + name; }
};

/// Builds the fight of `setup` into `world`; `enterFromMap` as described above.
void BuildFightScene(World& world, const FightSceneSetup& setup, bool enterFromMap);
/// Builds the fight's HUD alone (its canvas, the boss bar, the player's pieces, the dialog and
/// the result screens under the UIController): what a fight's frame lays out and hit-tests.
void BuildFightHud(World& world);
/// Registers `sceneName` as the fight of `setup` (replacing a scene of that name).
void RegisterFightScene(const std::string& sceneName, const FightSceneSetup& setup);
/// Registers the fight scene of every level of the level table whose folder exists.
void RegisterLevelScenes();

}  // namespace rr::app
