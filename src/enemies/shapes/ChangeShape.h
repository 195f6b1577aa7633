// ChangeShape: the "ChangeShape" move. It pauses the ship's movement and shooting, makes it
// immune for `time` + 0.5 s, lifts it outward (its position × 1.5) over a second, has the boss's
// path generator build the new outline (a polygon, or the custom points), and puts the ship
// back on the new outline over half a second, at the same share of the perimeter it had when it
// was lifted; then the ship moves and shoots again. It hurts nothing, ignores kills and stays.
#pragma once

#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class ChangeShape : public EnemyAttack {
 public:
  static constexpr float LIFT = 1.5f;             // the ship's position is scaled by this when lifted
  static constexpr float LIFT_TIME = 1.0f;        // seconds
  static constexpr float RETURN_TIME = 0.5f;      // seconds
  static constexpr float EXTRA_IMMUNITY = 0.5f;   // seconds beyond `time`

  Ref<EnemyBase> attachedEnemy;
  int size = 5;                 // polygon radius, world units
  float rotation = 0;           // degrees
  int numVertex = 4;
  float time = 2;               // seconds of the retraction and of the drawing
  bool setNewCustomShape = false;
  std::vector<Vector2> customPoints;
  bool isClosed = true;
  bool isBezierCurve = false;

  void OnStart() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}

  bool done() const { return _done; }

  static void RegisterMove();

 private:
  Routine Run();
  bool _done = false;
};

}  // namespace rr
