/*
 * Switches each pip on or off by comparing its index with the difficulty.
 */
#include "enemies/UI_BossDifficultyIndicator.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"

namespace rr {

void UI_BossDifficultyIndicator::SetDifficulty(int difficulty) {
  if (difficulty < MIN_DIFFICULTY || difficulty > MAX_DIFFICULTY) {
    Log::Error("Attempted to set difficulty of level to an int value outside [1,10]");
    return;
  }
  // Difficulty 3 shows indices 0, 1 and 2; empty references are skipped.
  for (size_t i = 0; i < difficultyBlocks.size(); ++i)
    if (GameObject* pip = difficultyBlocks[i].get()) pip->SetActive(static_cast<int>(i) < difficulty);
}

}  // namespace rr
