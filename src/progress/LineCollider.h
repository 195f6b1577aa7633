// LineCollider: the clickable part of a line between two map nodes. It owns the two ends
// (`lowerLevel`, the node that draws the line, and `upperLevel`, the node it leads to) and, on
// its first frame, a box collider laid along the line, short of both nodes, so a click on the
// line is told from a click on a node.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class LevelNode;
class LineRenderer;

class LineCollider : public Component {
 public:
  static constexpr float END_GAP = 2;      // world units of the line left to the nodes (both ends)
  static constexpr float THICKNESS = 1.7f; // world units, the box across the line

  Ref<LevelNode> lowerLevel;
  Ref<LevelNode> upperLevel;

  void OnStart() override;

 private:
  Ref<LineRenderer> _line;
};

}  // namespace rr
