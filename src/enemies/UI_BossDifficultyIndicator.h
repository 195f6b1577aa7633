// UI_BossDifficultyIndicator: the 1–10 difficulty pips of a level on the level select screen:
// the first `d` pips shown, the rest hidden.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;

class UI_BossDifficultyIndicator : public Component {
 public:
  static constexpr int MIN_DIFFICULTY = 1;
  static constexpr int MAX_DIFFICULTY = 10;

  std::vector<Ref<GameObject>> difficultyBlocks;  // the pips, in order

  /// Outside 1..10 an error is logged and nothing changes.
  void SetDifficulty(int difficulty);
};

}  // namespace rr
