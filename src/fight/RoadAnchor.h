// RoadAnchor: keeps an object that lies on the boss's road (a landed gutter or juggle ball) on
// that road when the boss moves. A "MoveBoss" glide takes the outline, the road the ship runs on
// and the edge collider along (BossPathGenerator); each frame this moves its object by the
// boss's own move since the last one, so what the ship should run over stays where it can.
// It follows the boss's position only: a turn or a new outline is not a move of the road it lies
// on. An object flying off by a tween of its own (to the ship) is set by that tween each frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/base/Math.h"

namespace rr {

class RoadAnchor : public Component {
 public:
  /// The boss (tagged "Boss"), found at start; none leaves the object where it is.
  Ref<GameObject> boss;

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Vector3 _bossWas;  // world units: the boss's position at the last frame
};

}  // namespace rr
