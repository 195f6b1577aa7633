// FightSettings: what a level folder says about its fight besides the boss's outline and the
// phase files: the game type, the boss's health and the phase thresholds, the camera's zoom and
// the attack and movement modules a module tutorial gives the ship (fight.json, docs/levels.md
// "The fight settings").
//
// The file is optional: without it the fight is a campaign fight against a boss of DEFAULT_HP
// whose thresholds split the health evenly over the phase files. A bad value is reported as a
// warning naming the file, the key and the value, and its default is used; the rest of the
// file still counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fight/GameManager.h"
#include "player/ModuleTypes.h"

namespace rr {

class FightSettings {
 public:
  static constexpr const char* FILE_NAME = "fight.json";  // in a level folder
  static constexpr int32_t DEFAULT_HP = 100;
  static constexpr float DEFAULT_CAMERA_ZOOM = 2.5f;

  GameType gameType = GameType::Campaign;
  int32_t bossHp = DEFAULT_HP;
  /// Percent of the boss's full health below which the next phase starts, one per phase change,
  /// from the highest down.
  std::vector<float> phaseHpValues;
  float cameraZoom = DEFAULT_CAMERA_ZOOM;
  /// The attack module the fight gives the ship whatever the save equips (a module's tutorial);
  /// none: the save's.
  std::optional<PlayerAttackType> attack;
  /// The movement module the fight gives the ship whatever the save equips (a module's
  /// tutorial); none: the save's.
  std::optional<PlayerMovementType> movement;

  /// Thresholds that split the health evenly over `phaseCount` phases (none for one phase).
  static std::vector<float> EvenThresholds(size_t phaseCount);
  /// Reads JSON text (`file` names it in messages, with the line and column of the key at
  /// fault); `phaseCount` gives the thresholds used when the text has none. Bad values (and a
  /// threshold count that does not fit the phase files) go to `badValues`, keys that are not
  /// settings to `notices`; a list not given sends its lines to the log as warnings.
  static FightSettings Parse(std::string_view text, const std::string& file, size_t phaseCount,
                             std::vector<std::string>* badValues = nullptr, std::vector<std::string>* notices = nullptr);
  /// Reads `dir`/fight.json; the defaults when the folder has none. Messages name the file
  /// `shownName` (its path when empty).
  static FightSettings Load(const std::string& dir, size_t phaseCount, const std::string& shownName = "");
};

}  // namespace rr
