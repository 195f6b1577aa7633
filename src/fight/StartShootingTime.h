// StartShootingTime: the "StartShootingTime" move. On its first frame the ship's attack starts
// firing and its speed-up is taken away (SpeedReduce(FullReduction)), the boss bar shows
// ("bossHpShow") and the timeline's clocks run again; then it removes itself.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class StartShootingTime : public Component {
 public:
  void OnStart() override;
  static void RegisterMove();
};

}  // namespace rr
