// LevelClusterProgression: the world-space counter beside a cluster ("2/3": completed nodes of
// `clusterNodes` over `neededToUnlock`), shown while the cursor is on one of those nodes, and
// the nudge it gives `nodeToCheck` on the map's start when that node is open but not done
// (highlighted, punched and turned once).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class LevelNode;
class WorldText;

class LevelClusterProgression : public Component {
 public:
  static constexpr float START_DELAY = 0.2f;     // seconds before the nudge
  static constexpr float PUNCH = 1.2f;           // scale punch of the nudge
  static constexpr float PUNCH_SECONDS = 0.4f;
  static constexpr int PUNCH_VIBRATO = 5;
  static constexpr float PUNCH_ELASTICITY = 0.5f;
  static constexpr float TURN_SECONDS = 0.5f;    // the full turn
  static constexpr float HIGHLIGHT_SECONDS = 1;  // after the turn, before the highlight clears
  static constexpr float FADE_RATE = 14;         // per second, the label's alpha

  // Authored.
  Ref<LevelNode> nodeToCheck;
  std::vector<Ref<LevelNode>> clusterNodes;
  Ref<WorldText> label;
  int32_t neededToUnlock = 2;

  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine Nudge();
};

}  // namespace rr
