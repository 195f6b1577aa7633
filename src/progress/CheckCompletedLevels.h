// CheckCompletedLevels: the map's start. Once the save has loaded it gives every level node
// under its object its status from the save (the nodes of each cluster in order, then that
// cluster's count and unlocks), and then says it is finished. Statuses are set once per map
// start: what the pass unlocks shows at the next start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rr {

class LevelNode;

class CheckCompletedLevels : public Component {
 public:
  bool finished = false;

  bool isReady() const { return finished; }
  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run();
  void SetFromSave(LevelNode& node);
};

}  // namespace rr
