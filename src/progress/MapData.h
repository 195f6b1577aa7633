// MapData: the authored mission-select map, read from assets/map/map.json (docs/levels.md,
// "The map"). It owns the plain records of the map: the level nodes (level id, position,
// difficulty, scene, next nodes, unlocks, forced loadout, palette, camera offset), the clusters
// (their nodes, unlocks and unlock texts), the module unlocker's list and counts, and the level
// ids the level select treats specially (sections, upcoming updates, module tutorials, the end
// of the game). It does not build scene objects: the map scene does that from these records.
//
// Reading never gives up on a bad entry: each problem becomes one line naming the file, the
// line and the entry ("map.json: line 12: nodes[3] (level 40): next node 41 is not on the
// map"), the entry or the part of it that cannot be used is left out, and the rest of the map
// stands. Only a file that is not a JSON object with at least the tutorial's node is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "player/ModuleTypes.h"

namespace rr {

class LevelLookup;

/// One authored unlock: what an UnlockableBase kind is made from.
struct UnlockSpec {
  enum class Kind { Level, Movement, Attack, Palette };
  Kind kind = Kind::Level;
  int32_t levelId = 0;      // Level
  bool isCluster = false;   // Level: the target is a cluster's first node (not used by the unlock)
  PlayerMovementType movementType = PlayerMovementType::Unimplemented;  // Movement
  PlayerAttackType playerAttack = PlayerAttackType::Unimplemented;      // Attack
  int32_t palette = 0;      // Palette
  std::string name;         // display name, used in log lines ("Unlock Level 5")
};

struct MapNodeSpec {
  int32_t levelId = 0;
  Vector2 position;                 // world units
  int32_t difficulty = 1;           // the level select's difficulty indicator
  std::string sceneName = "LevelName";
  std::vector<int32_t> nextNodes;   // level ids of the nodes this one leads to
  std::vector<UnlockSpec> unlocks;  // applied when the node is completed
  bool forceLoadout = false;
  PlayerAttackType playerAttack = PlayerAttackType::Classic;
  PlayerMovementType playerMovement = PlayerMovementType::Classic;
  std::optional<int32_t> applyPalette;  // palette number shown while the cursor is on the node
  bool overrideCameraOffset = false;
  Vector2 cameraOffset;             // world units
  size_t line = 0;                  // where the entry starts in the file
};

struct MapClusterSpec {
  std::string name;                      // the cluster object's name ("Cluster_A")
  std::vector<int32_t> nodes;            // level ids in cluster order
  std::vector<UnlockSpec> unlocks;       // entry i (from 1) needs i completed nodes
  std::vector<std::string> unlocksText;  // "UI Text" keys, one per unlock entry
  size_t line = 0;
};

/// A level id with a number attached: section n at level l, upcoming update n at level l.
struct MapNumberedLevel {
  int32_t number = 0;
  int32_t levelId = 0;
};

struct MapData {
  static constexpr const char* ASSET = "map/map.json";  // under assets/
  static constexpr int32_t TUTORIAL_LEVEL = 0;
  // The editor's two messages, kept word for word.
  static constexpr const char* UNLOCK_TEXT_MISMATCH = "Unlocks text and unlocks count must be the same";
  static constexpr const char* MODULE_UNLOCK_MISMATCH =
      "ModuleUnlocker unlocks and unlockCount must have the same amount of members";

  std::string file;  // as named in messages
  std::vector<MapNodeSpec> nodes;      // in file order (the scene order)
  std::vector<MapClusterSpec> clusters;
  std::vector<UnlockSpec> moduleUnlocks;
  std::vector<int32_t> moduleUnlockCount;  // completed levels each module unlock needs, ascending
  std::vector<MapNumberedLevel> sections;         // section unlock pop-ups
  std::vector<MapNumberedLevel> upcomingUpdates;  // nodes that cannot be started yet
  std::vector<int32_t> moduleTutorialLevels;
  int32_t endOfGameLevel = 99;  // the last level entered before the thanks dialog

  /// The node of `levelId`, or null.
  const MapNodeSpec* FindNode(int32_t levelId) const;
  /// The cluster holding `levelId`, or null.
  const MapClusterSpec* ClusterOf(int32_t levelId) const;
  /// Section number of `levelId`, 0 when it opens none; the same for upcoming updates.
  int32_t SectionAt(int32_t levelId) const;
  int32_t UpcomingUpdateAt(int32_t levelId) const;
  bool IsModuleTutorial(int32_t levelId) const;

  /// Reads a map from `text`; every problem is appended to `problems` (one line each). Levels
  /// are checked against `table`. nullopt when the text cannot be a map at all (not JSON, not
  /// an object, no tutorial node): the reason is then the last problem.
  static std::optional<MapData> Parse(std::string_view text, const std::string& file, const LevelLookup& table,
                                      std::vector<std::string>& problems);
  static std::optional<MapData> Load(const std::string& path, const LevelLookup& table,
                                     std::vector<std::string>& problems);
};

}  // namespace rr
