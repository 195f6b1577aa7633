#include "fight/LevelRoad.h"

#include "fight/LevelLookup.h"
#include "progress/PlayerData.h"

namespace rr {

int32_t LevelRoad::StartLevel(const PlayerData& data, const LevelLookup& table) {
  if (data.GetLevelStatus(TUTORIAL_LEVEL) != LevelStatus::Completed && table.Find(TUTORIAL_LEVEL))
    return TUTORIAL_LEVEL;
  int32_t last = TUTORIAL_LEVEL;
  for (const LevelInfo& l : table.levelDict) {
    if (l.levelId == TUTORIAL_LEVEL || IsModuleTutorial(l.levelId)) continue;
    if (data.GetLevelStatus(l.levelId) != LevelStatus::Completed) return l.levelId;
    last = l.levelId;
  }
  return last;
}

std::optional<int32_t> LevelRoad::LastCampaignLevel(const LevelLookup& table) {
  std::optional<int32_t> last;
  for (const LevelInfo& l : table.levelDict)
    if (l.levelId != TUTORIAL_LEVEL && !IsModuleTutorial(l.levelId)) last = l.levelId;
  return last;
}

std::optional<int32_t> LevelRoad::NextLevel(int32_t levelId, const LevelLookup& table) {
  const auto& rows = table.levelDict;
  if (IsModuleTutorial(levelId)) return std::nullopt;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].levelId != levelId) continue;
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (!IsModuleTutorial(rows[j].levelId)) return rows[j].levelId;
    return std::nullopt;
  }
  return std::nullopt;
}

std::string LevelRoad::NextScene(int32_t levelId, const LevelLookup& table) {
  if (IsModuleTutorial(levelId)) return MAP_SCENE;
  const std::optional<int32_t> next = NextLevel(levelId, table);
  const LevelInfo* row = next ? table.Find(*next) : nullptr;
  return row ? row->sceneName : CREDITS_SCENE;
}

}  // namespace rr
