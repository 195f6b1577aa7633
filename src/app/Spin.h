// Spin: turns its object about z at a steady rate; the demonstration scenes' moving parts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rr::app {

class Spin : public Component {
 public:
  float degreesPerSecond = 45.0f;
  void OnUpdate() override { transform().Rotate({0, 0, degreesPerSecond * Time::deltaTime()}); }
};

}  // namespace rr::app
