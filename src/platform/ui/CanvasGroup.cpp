/*
 * Climbs from the object towards the root and refuses at the first enabled group that is not
 * interactable.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace rr {

bool GroupsAllowInteraction(const GameObject& obj) {
  for (const GameObject* g = &obj; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      if (!cg->interactable) return false;
      stop = stop || cg->ignoreParentGroups;
    }
    // Stopping waits until every group on this object has been checked, so a neighbouring group
    // can still refuse.
    if (stop) break;
  }
  return true;
}

}  // namespace rr
