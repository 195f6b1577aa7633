// PlayerGutterJuice: the gutter's spinning sprite: fast at the throw (rotationSpeed × level),
// slowing toward rotationSpeedLow.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class PlayerGutterJuice : public Component {
 public:
  int level = 2;
  float rotationSpeed = 1200;   // degrees per second
  bool slowingDown = true;
  float rotationSpeedLow = 300; // degrees per second

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace rr
