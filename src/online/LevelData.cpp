#include "online/LevelData.h"

#include <cctype>
#include <cstdio>

namespace rr {

std::string FormEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string LevelData::ToForm() const {
  // std::to_string writes plain decimal in every locale: no grouping, no local digits.
  auto field = [](const char* key, const std::string& value) { return std::string(key) + "=" + FormEncode(value); };
  return field(USER_ID_KEY, userID) + "&" + field(LEVEL_ID_KEY, std::to_string(levelID)) + "&" +
         field(ROUND_NUMBER_KEY, std::to_string(roundNumber)) + "&" +
         field(BOSS_KILLED_KEY, std::to_string(bossKilled)) + "&" +
         field(DAMAGE_DONE_KEY, std::to_string(damageDone)) + "&" +
         field(REMAINING_HP_KEY, std::to_string(remainingUserHp)) + "&" +
         field(ROUND_TIME_KEY, std::to_string(roundTimeLength)) + "&" +
         field(ABILITY_USES_KEY, std::to_string(numTimesAbilityUsed)) + "&" +
         field(RESTARTED_KEY, std::to_string(restarted));
}

}  // namespace rr
