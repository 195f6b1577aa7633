#include "progress/CheckCompletedLevels.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/DataManager.h"
#include "progress/LevelCluster.h"
#include "progress/LevelNode.h"

namespace rr {

void CheckCompletedLevels::SetFromSave(LevelNode& node) {
  // The setter completes a node that changes to Completed, and the pass completes it again:
  // its unlocks run twice (the second time only repeats "already unlocked").
  node.SetStatus(Find<DataManager>()->GetLevelStatus(node.levelId));
  if (node.IsCompleted()) node.CompleteLevel();
}

Routine CheckCompletedLevels::Run() {
  co_await WaitUntil([this] {
    DataManager* d = Find<DataManager>();
    return d && d->HasLoaded();
  });
  for (GameObject* child : gameObject().children()) {
    if (child->CompareTag(LevelNode::TAG)) {
      if (auto* node = child->GetComponent<LevelNode>()) SetFromSave(*node);
    } else if (child->CompareTag(LevelCluster::TAG)) {
      for (GameObject* member : child->children())
        if (auto* node = member->GetComponent<LevelNode>()) SetFromSave(*node);
      if (auto* cluster = child->GetComponent<LevelCluster>()) cluster->CheckCompletion();
      // The cluster's unlocks open members already set in this pass (level 5 once level 4 is
      // won): show them open now rather than at the next map start.
      for (GameObject* member : child->children())
        if (auto* node = member->GetComponent<LevelNode>())
          if (node->Status() != Find<DataManager>()->GetLevelStatus(node->levelId)) SetFromSave(*node);
    }
  }
  finished = true;
}

}  // namespace rr
