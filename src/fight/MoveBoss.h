// MoveBoss: the "MoveBoss" move. On its first frame the boss glides to `newPos` (a world point,
// z = 0) over Boss::MOVE_TIME with the default easing. The object stays.
#pragma once

#include "platform/base/Math.h"
#include "enemies/EnemyAttack.h"

namespace rr {

class MoveBoss : public EnemyAttack {
 public:
  Vector3 newPos;

  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  static void RegisterMove();
};

}  // namespace rr
