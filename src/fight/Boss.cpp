#include "fight/Boss.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

namespace rr {

void Boss::SetPoints(const std::vector<Vector2>& list, bool connectedPath) {
  isOpen = !connectedPath;
  points.clear();
  points.reserve(list.size() + 1);
  for (Vector2 p : list) points.emplace_back(p.x, p.y, 0.0f);
  if (connectedPath && !list.empty()) points.push_back(points.front());

  Vector2 centre = transform().position();
  float sum = 0;
  for (const Vector3& p : points) sum += Vector2::Distance(p, centre);
  _averageDistanceToPoints = points.empty() ? 0 : sum / static_cast<float>(points.size());

  _angles.clear();
  if (points.size() < 2) return;
  float perimeter = GetPerimeter();
  float along = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    along += Vector2::Distance(points[i], points[i + 1]);
    // Holds the running share of the perimeter: a closed 4 by 2 rectangle has perimeter 12 and
    // gives 120, 180, 300 and 360.
    _angles.push_back(perimeter > 0 ? along / perimeter * 360.0f : 0.0f);
  }
}

void Boss::MoveBoss(Vector3 point) { Tweens::MoveTo(&gameObject(), point, MOVE_TIME); }

float Boss::GetPerimeter() const {
  float perimeter = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) perimeter += Vector2::Distance(points[i], points[i + 1]);
  return perimeter;
}

Vector3 Boss::GetPositionAngle(float angle, float indent) const {
  // Fewer than two corners make no edge: the one corner (or the boss) is the whole outline.
  if (_angles.empty() || _angles.size() + 1 > points.size())
    return (points.empty() ? transform().position() : points.front()) * indent;

  // fmod keeps the sign of its input, so -90 needs the added turn to become 270; 360 itself
  // becomes 0.
  float a = std::fmod(angle, 360.0f);
  if (a < 0) a += 360.0f;

  size_t edge = 0;
  float t = 0;
  bool found = false;
  for (size_t i = 0; i < _angles.size(); ++i) {
    float lower = i == 0 ? 0.0f : _angles[i - 1];
    // Both ends are included, so an angle exactly on a corner belongs to the earlier edge with t =
    // 1.
    if (lower <= a && a <= _angles[i]) {
      edge = i;
      float span = _angles[i] - lower;
      t = span > 0 ? (a - lower) / span : 0.0f;
      found = true;
      break;
    }
  }
  if (!found) edge = 0, t = 0;  // just above the last angle, by rounding

  size_t corners = points.size() - 1;
  // In a closed outline of 5 stored points the last edge (3) wraps to (3 + 1) % 4 = 0, the same
  // corner as the repeated point. An open outline must run to its real last point instead.
  size_t far = (isOpen && edge + 1 == _angles.size()) ? edge + 1 : (edge + 1) % corners;
  const Vector3& from = points[edge];
  return (from + (points[far] - from) * t) * indent;
}

bool Boss::InBounds(Vector3 point) const {
  Vector3 centre = transform().position();
  if (isOpen) return Vector3::Distance(point, centre) <= _averageDistanceToPoints;
  if (numVertex >= CIRCLE_CORNER_COUNT) return Vector3::Distance(point, centre) <= size;
  // A ray from the boss's centre to the point crosses the edge when the point is outside. (From
  // the centre, not the world origin: a boss moved off the origin would read inside as outside.)
  Vector2 from = centre;
  Vector2 target = Vector2(point) - from;
  float distance = target.magnitude();
  if (distance <= 0) return true;
  RaycastHit2D hit = Physics2D::Raycast(from, target / distance, distance, 1u << EdgeLayer());
  return !hit.collider;
}

void Boss::OnStart() {
  EnemyBase::OnStart();
  MakeEdgeCollider(points);
}

}  // namespace rr
