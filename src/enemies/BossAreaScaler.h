// BossAreaScaler: an arena decoration under the boss's path generator that grows and shrinks
// with the boss's shape: its scale is the generator's size over `defaultSize`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class BossPathGenerator;

class BossAreaScaler : public Component {
 public:
  float currentSize = 12;
  float defaultSize = 12;  // the size at which the scale is 1
  float currentScale = 1;
  Ref<BossPathGenerator> _bossPathGenerator;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace rr
