// Boss: the one concrete EnemyBase. It keeps the corners of the current outline in world
// coordinates (`points`, the first corner repeated at the end of a closed outline), the
// perimeter angle at the end of every edge (`_angles`) and the mean distance of the corners
// from the boss, and answers the position queries and the inside test from them.
//
// The points are set by BossPathGenerator (SetPoints), which also moves them with the boss
// object when it moves (MoveBoss). The drawn line is the generator's.
#pragma once

#include <vector>

#include "fight/EnemyBase.h"

namespace rr {

class Boss : public EnemyBase {
 public:
  static constexpr float MOVE_TIME = 0.5f;  // seconds of a MoveBoss glide

  std::vector<Vector3> points;           // outline corners, world units, z = 0, drawing order
  float _averageDistanceToPoints = 0;    // mean distance of `points` from the boss, world units
  std::vector<float> _angles;            // perimeter angle (degrees) at the end of edge i

  /// Takes a new outline: `connectedPath` closes it (the first point is repeated at the end).
  void SetPoints(const std::vector<Vector2>& list, bool connectedPath);
  /// Glides the boss object to `point` over MOVE_TIME with the default easing.
  void MoveBoss(Vector3 point);

  Vector3 GetPositionAngle(float angle, float indent) const override;
  bool InBounds(Vector3 point) const override;
  using EnemyBase::InBounds;
  float GetPerimeter() const override;
  void OnStart() override;
};

}  // namespace rr
