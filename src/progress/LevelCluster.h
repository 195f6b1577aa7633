// LevelCluster: a group of level nodes on the map (the parent object, tagged "LevelCluster", of
// its nodes). It owns the cluster's unlocks, each needing one more completed node than the one
// before it, their "UI Text" keys for the cluster panel, and the count of completed nodes and
// the progression it gives, worked out once per map start by CheckCompletion(). The nodes'
// statuses belong to the nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class LevelNode;
class UnlockableBase;

class LevelCluster : public Component {
 public:
  static constexpr const char* TAG = "LevelCluster";

  // Authored.
  std::vector<Ref<LevelNode>> nodes;  // in cluster order
  std::vector<std::shared_ptr<const UnlockableBase>> unlocks;  // entry i (from 1) needs i completed nodes
  std::vector<std::string> unlocksText;  // "UI Text" keys, one per unlock entry

  // Worked out at the map's start.
  int32_t unlockedCount = 0;  // completed nodes counted
  float progression = 0;      // unlockedCount / number of nodes

  /// Counts the completed nodes, applies the unlocks they earn, sets the progression.
  void CheckCompletion();
  /// The same once the save has loaded, with log lines.
  Routine CheckCompletionE();
  /// The nodes just before and after `node` in the cluster. Throws std::invalid_argument
  /// ("Node: N not found in cluster C") for a node that is not in it.
  std::vector<LevelNode*> GetAdjacentNodes(const LevelNode* node) const;
  bool Contains(const LevelNode* node) const;
  bool DataManagerHasLoaded() const;
  /// Number of nodes whose status is Completed now.
  int CompletedNodes() const;

 private:
  void ApplyEarned(bool log);
};

}  // namespace rr
