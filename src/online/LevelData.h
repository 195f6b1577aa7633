// LevelData: the one anonymous record sent after a fight: which installation, which level, how
// it went. A value record; Telemetry owns the live one and the fight fills it (GameManager).
// The form keys are fixed by the form service the records go to.
#pragma once

#include <cstdint>
#include <string>

namespace rr {

struct LevelData {
  std::string userID;              // the installation's identifier (22 characters)
  int32_t levelID = 1;             // level id of the fight
  int32_t roundNumber = 0;         // fights sent from this installation, this one included
  int32_t damageDone = 0;          // boss maximum minus remaining health
  int32_t roundTimeLength = 0;     // ms, truncated
  int32_t bossKilled = 0;          // 1 when the boss was defeated
  int32_t numTimesAbilityUsed = 0; // nothing fills it; sent as 0
  int32_t remainingUserHp = 3;     // the player's health left
  int32_t restarted = 0;           // 1 when the fight ended by a restart

  static constexpr const char* USER_ID_KEY = "entry.1166999825";
  static constexpr const char* LEVEL_ID_KEY = "entry.828498808";
  static constexpr const char* ROUND_NUMBER_KEY = "entry.214973640";
  static constexpr const char* DAMAGE_DONE_KEY = "entry.1035159973";
  static constexpr const char* ROUND_TIME_KEY = "entry.625005571";
  static constexpr const char* BOSS_KILLED_KEY = "entry.1426092653";
  static constexpr const char* ABILITY_USES_KEY = "entry.1431074532";
  static constexpr const char* REMAINING_HP_KEY = "entry.136275367";
  static constexpr const char* RESTARTED_KEY = "entry.30365257";

  /// The form body (application/x-www-form-urlencoded), the nine fields in the form's order,
  /// integers in plain decimal whatever the locale.
  std::string ToForm() const;
};

/// `text` percent-encoded for a form value (RFC 3986 unreserved characters kept).
std::string FormEncode(const std::string& text);

}  // namespace rr
