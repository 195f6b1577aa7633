// LevelRoad: the way a player walks through the level table until the map exists. A new player
// starts on the tutorial (level 0); a returning one on the first level of the table not yet
// completed. A won level leads to the next row of the table, the campaign's last level (the
// last row that is not a module tutorial) to the credits, so the road only ever goes forward.
// The module tutorials (ids from MODULE_TUTORIAL_FIRST on, and the map's module-tutorial nodes
// 81 to 89) are off the road: reached from the map's module pages and its side nodes, they lead
// back to the map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rr {

class LevelLookup;
class PlayerData;

class LevelRoad {
 public:
  static constexpr int32_t TUTORIAL_LEVEL = 0;
  static constexpr const char* CREDITS_SCENE = "m_Credits";
  static constexpr const char* MAP_SCENE = "m_MissionSelect";
  static constexpr int32_t MODULE_TUTORIAL_FIRST = 100;  // level ids of the module pages' tutorials
  static constexpr int32_t MAP_TUTORIAL_FIRST = 81;      // the map's module-tutorial nodes
  static constexpr int32_t MAP_TUTORIAL_LAST = 89;

  static bool IsModuleTutorial(int32_t levelId) {
    return levelId >= MODULE_TUTORIAL_FIRST || (levelId >= MAP_TUTORIAL_FIRST && levelId <= MAP_TUTORIAL_LAST);
  }

  /// The level a player with `data` starts on: the tutorial until it is completed, then the
  /// first level of `table` not completed, the table's last level when all are.
  static int32_t StartLevel(const PlayerData& data, const LevelLookup& table);
  /// The campaign's last level: the last row of `table` that is neither the tutorial nor a
  /// module tutorial; nullopt when there is none. Its first win leads to the credits.
  static std::optional<int32_t> LastCampaignLevel(const LevelLookup& table);
  /// The level of the row after `levelId`'s; nullopt after the last row (or for a level not in
  /// the table): the credits come next.
  static std::optional<int32_t> NextLevel(int32_t levelId, const LevelLookup& table);
  /// The scene that follows a win of `levelId`: the scene of the next row of `table`, the
  /// credits after the last row (or for a level not in the table), the map after a module
  /// tutorial.
  static std::string NextScene(int32_t levelId, const LevelLookup& table);
};

}  // namespace rr
