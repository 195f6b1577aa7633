/*
 * Finds the line renderer once at the start, then copies the anchors' positions into its points.
 */
#include "enemies/LineAnchors.h"

#include "platform/core/GameObject.h"
#include "platform/draw/LineRenderer.h"

namespace rr {

void LineAnchors::OnStart() { _line = gameObject().GetComponent<LineRenderer>(); }

void LineAnchors::OnUpdate() {
  LineRenderer* line = _line.get();
  if (!line) return;
  // Points 0 and 1 must exist before they are set.
  if (line->positionCount() < 2) line->SetPositionCount(2);
  if (GameObject* a = anchorA.get()) line->SetPosition(0, a->transform().position());
  if (GameObject* b = anchorB.get()) line->SetPosition(1, b->transform().position());
}

}  // namespace rr
