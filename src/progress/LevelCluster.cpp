#include "progress/LevelCluster.h"

#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/DataManager.h"
#include "progress/LevelNode.h"
#include "progress/UnlockableBase.h"

namespace rr {

int LevelCluster::CompletedNodes() const {
  int n = 0;
  for (const Ref<LevelNode>& node : nodes)
    if (node && node->IsCompleted()) ++n;
  return n;
}

void LevelCluster::ApplyEarned(bool log) {
  DataManager* data = Find<DataManager>();
  for (size_t i = 1; i <= unlocks.size() && static_cast<int32_t>(i) <= unlockedCount; ++i) {
    const auto& unlock = unlocks[i - 1];
    if (!unlock || !data) continue;
    if (log) Log::Info("In LevelCluster, unlocking " + unlock->name);
    ApplyUnlock(*unlock, *data, "LevelCluster " + gameObject().name());
  }
  progression = nodes.empty() ? 0 : static_cast<float>(unlockedCount) / static_cast<float>(nodes.size());
}

void LevelCluster::CheckCompletion() {
  unlockedCount += CompletedNodes();
  ApplyEarned(false);
}

Routine LevelCluster::CheckCompletionE() {
  co_await WaitUntil([this] { return DataManagerHasLoaded(); });
  unlockedCount += CompletedNodes();
  Log::Info("Unlocked count: " + std::to_string(unlockedCount));
  ApplyEarned(true);
}

bool LevelCluster::DataManagerHasLoaded() const {
  const DataManager* data = Find<DataManager>();
  return data && data->HasLoaded();
}

bool LevelCluster::Contains(const LevelNode* node) const {
  for (const Ref<LevelNode>& n : nodes)
    if (n.get() == node) return true;
  return false;
}

std::vector<LevelNode*> LevelCluster::GetAdjacentNodes(const LevelNode* node) const {
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].get() != node) continue;
    std::vector<LevelNode*> out;
    if (i > 0 && nodes[i - 1]) out.push_back(nodes[i - 1].get());
    if (i + 1 < nodes.size() && nodes[i + 1]) out.push_back(nodes[i + 1].get());
    return out;
  }
  throw std::invalid_argument("Node: " + (node ? node->gameObject().name() : std::string("null")) +
                              " not found in cluster " + gameObject().name());
}

}  // namespace rr
