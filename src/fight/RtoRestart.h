// RtoRestart: a development aid. When the R key goes down it reloads the active scene at once,
// with no fade.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class RtoRestart : public Component {
 public:
  void OnUpdate() override;
};

}  // namespace rr
