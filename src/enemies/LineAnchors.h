// LineAnchors: a two-point line that follows two objects. Every frame the line renderer on
// its object runs from the world position of `anchorA` to that of `anchorB`; an anchor that
// is gone leaves its end where it was.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class LineRenderer;

class LineAnchors : public Component {
 public:
  Ref<GameObject> anchorA;  // the first point (authored)
  Ref<GameObject> anchorB;  // the second point (authored)

  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<LineRenderer> _line;
};

}  // namespace rr
