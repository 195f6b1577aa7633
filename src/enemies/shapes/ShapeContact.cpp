/*
 * Climbs from the collider's parent towards the root; the nearest receiver ends the search, even
 * when it is disabled and gets nothing.
 */
#include "enemies/shapes/ShapeContact.h"

#include "platform/core/GameObject.h"

namespace rr {

void ShapeContact::Pass(Collider2D& other) {
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* receiver = dynamic_cast<ShapeContactReceiver*>(c.get())) {
        if (c->isActiveAndEnabled()) receiver->ShapeTouched(other);
        return;
      }
}

}  // namespace rr
