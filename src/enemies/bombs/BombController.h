// BombController: the spawner of the "Bomb" move. On its first frame it moves to the boss and
// sends `bombCount` bombs (template `bombTemplate`, as its children) along the outline: each
// starts within 3 degrees of `startAngle`, travels a random perimeter distance in
// [`travelMin`, `travelMax`] degrees over `travelTime`, and with `drift` drifts on 15 to 24
// degrees further in the same direction. It destroys itself once its last bomb is gone. It is
// a plain spawner: ClearAttacks reaches the bombs, not it.
#pragma once

#include <string>

#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class BombController : public Component {
 public:
  static constexpr int DRIFT_MIN = 15;  // degrees of drift beyond the landing, at least
  static constexpr int DRIFT_MAX = 24;  // and at most (whole degrees)

  std::string bombTemplate = "Bomb";
  Ref<EnemyBase> attachedEnemy;  // the boss, handed over by the timeline
  bool drift = false;
  int bombCount = 0;
  float travelMin = 0, travelMax = 0;  // perimeter degrees (any sign)
  float travelTime = 0;                // seconds
  float startAngle = 0;                // perimeter degrees
  Vector3 _startPos;

  void OnStart() override;
  void OnUpdate() override;
  static void RegisterMove();
};

}  // namespace rr
