// LevelNodeLabel: keeps a map node's number upright while the node itself is turned.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rr {

class LevelNodeLabel : public Component {
 public:
  void OnLateUpdate() override { transform().SetEulerAngles({0, 0, 0}); }
};

}  // namespace rr
