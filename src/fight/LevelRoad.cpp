#include "fight/LevelRoad.h"

#include "fight/LevelLookup.h"
#include "progress/PlayerData.h"

namespace rr {

int32_t LevelRoad::StartLevel(const PlayerData& data, const LevelLookup& table) {
  if (data.GetLevelStatus(TUTORIAL_LEVEL) != LevelStatus::Completed && table.Find(TUTORIAL_LEVEL))
    return TUTORIAL_LEVEL;
  int32_t last = TUTORIAL_LEVEL;
  for (const LevelInfo& l : table.levelDict) {
    if (l.levelId == TUTORIAL_LEVEL) continue;
    if (data.GetLevelStatus(l.levelId) != LevelStatus::Completed) return l.levelId;
    last = l.levelId;
  }
  return last;
}

std::optional<int32_t> LevelRoad::NextLevel(int32_t levelId, const LevelLookup& table) {
  const auto& rows = table.levelDict;
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    if (rows[i].levelId == levelId) return rows[i + 1].levelId;
  return std::nullopt;
}

std::string LevelRoad::NextScene(int32_t levelId, const LevelLookup& table) {
  const std::optional<int32_t> next = NextLevel(levelId, table);
  const LevelInfo* row = next ? table.Find(*next) : nullptr;
  return row ? row->sceneName : CREDITS_SCENE;
}

}  // namespace rr
