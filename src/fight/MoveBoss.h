// MoveBoss: the "MoveBoss" move. On its first frame the boss glides to `newPos` (a world point,
// z = 0) over Boss::MOVE_TIME with the default easing. The object stays.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace rr {

class MoveBoss : public Component {
 public:
  Vector3 newPos;

  void OnStart() override;
  static void RegisterMove();
};

}  // namespace rr
