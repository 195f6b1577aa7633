/*
 * Runs a ball that sketches its route, flies it and then removes itself. OnStart builds the path
 * from the public fields, so these must be set before it runs, and starts DrawPath, which in turn
 * starts Move. OnUpdate runs beside both: it spins the ball and, once `_pathDrawn` is set, raises
 * the time scale that Move reads. The path's end and a kill both finish in ShrinkAndDestroy.
 */
#include "enemies/projectiles/CurvedBall.h"

#include <cassert>

#include "enemies/projectiles/ProjectileValues.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kGrowTime = 0.25f;        // seconds of the body's grow
constexpr float kEndShrinkTime = 0.2f;    // seconds of the shrink at the path's end
constexpr float kMarkerGrowTime = 0.2f;   // seconds
constexpr float kHidden = 0.001f;         // scale before growing
constexpr float kMarkerRadius = 0.5f;     // units

Vector3 At(Vector2 v) { return {v.x, v.y, 0}; }
}  // namespace

// The push is in units, whatever the distance: from (0,0) to (10,0) with percent 0.5 and strength
// 3 the mid point is (5,3), and with strength -3 it is (5,-3).
Vector2 CurvedBall::MidPoint(Vector2 start, Vector2 end, float curvePercent, float curveStrength) {
  Vector2 along = end - start;
  Vector2 left = Vector2(-along.y, along.x).normalized();
  return start + along * Mathf::Clamp01(curvePercent) + left * curveStrength;
}

std::vector<Vector3> CurvedBall::GetPath(Vector2 start, Vector2 end, float curvePercent, float curveStrength) {
  Vector2 mid = MidPoint(start, end, curvePercent, curveStrength);
  // Both handles lie on one line through mid at equal reach, so the two segments join without a
  // kink. From (0,0) to (10,0) with mid (5,3), n is (-1,0) and the handles are (-11,3) and (21,3).
  Vector2 n = (start - end).normalized();
  // Start → mid with controls start and mid + 16n, then mid → end with mid − 16n and end.
  return {At(mid), At(start), At(mid + n * CONTROL_REACH), At(end), At(mid - n * CONTROL_REACH), At(end)};
}

void CurvedBall::OnCreate() {
  if (GameObject* line = gameObject().FindChild("Line")) _lineRenderer = line->GetComponent<LineRenderer>();
  if (!sprite) sprite = gameObject().FindChild("Sprite");
  if (!finalPositionIndicator) finalPositionIndicator = gameObject().FindChild("FinalPosition");
  assert(_lineRenderer && sprite && "the curved ball template has a \"Line\" and a \"Sprite\" child");
}

void CurvedBall::OnStart() {
  EnemyAttack::OnStart();
  transform().SetPosition(At(startPosition));
  _path = TweenPath(At(startPosition), GetPath(startPosition, endPosition, curvePercent, curveStrength),
                    PathType::CubicBezier, PATH_RESOLUTION);
  sprite->transform().SetLocalScale({kHidden, kHidden, kHidden});
  Own(Tweens::ScaleTo(sprite.get(), 1.0f, kGrowTime).SetEase(Ease::OutBack));
  StartRoutine(DrawPath());
}

Routine CurvedBall::DrawPath() {
  std::vector<Vector3> samples = _path.Sample(SAMPLES_PER_SEGMENT);
  _lineRenderer->SetPositions({});
  // The time is split evenly: 0.5 s over 40 samples is 0.0125 s each. An empty list must not reach
  // the division.
  float wait = samples.empty() ? 0.0f : timeToDrawPath / static_cast<float>(samples.size());
  std::vector<Vector3> drawn;
  for (const Vector3& p : samples) {
    drawn.push_back(p);
    _lineRenderer->SetPositions(drawn);
    co_await WaitRealtime(wait);  // real time: the drawing goes on through a pause
  }
  if (finalPositionIndicator && !samples.empty()) {
    // Moved beside the ball, the marker stays at the path's end instead of travelling and spinning
    // with it. ShrinkAndDestroy must therefore destroy it separately.
    finalPositionIndicator->SetParent(gameObject().parent());
    finalPositionIndicator->transform().SetPosition(samples.back());
    Own(Tweens::ScaleTo(finalPositionIndicator.get(), 1.0f, kMarkerGrowTime));
  }
  _movement = StartRoutine(Move());
  _pathDrawn = true;
}

Routine CurvedBall::Move() {
  float travelled = 0;
  // Progress is a distance, not a curve parameter: at speed 5, time scale 2 and a 0.02 s frame,
  // one step is 0.2 units. A path of zero length skips the loop and shrinks at once.
  while (travelled < _path.length()) {
    co_await NextFrame();
    travelled += speed * _timeScale * Time::deltaTime();
    transform().SetPosition(_path.PointAtDistance(travelled));
  }
  ShrinkAndDestroy(kEndShrinkTime);
}

void CurvedBall::OnUpdate() {
  float dt = Time::deltaTime();
  transform().Rotate({0, 0, rotationSpeed * dt});
  // Also guards the vertex index below. Once the last vertex is eaten this return stops the time
  // scale from rising further, while the spin above goes on.
  if (!_pathDrawn || _currentLineIndex >= _lineRenderer->positionCount()) return;
  _timeScale += acceleration * dt;
  Vector3 vertex = _lineRenderer->GetPosition(_currentLineIndex);
  if (Vector3::Distance(transform().position(), vertex) < EAT_DISTANCE) {
    // Eaten vertices are folded onto the current one rather than removed, so the indices stay
    // valid. At index 3, vertices 0 to 2 move onto vertex 3 and the index becomes 4; at most one
    // vertex is eaten per frame.
    for (int i = 0; i < _currentLineIndex; ++i) _lineRenderer->SetPosition(i, vertex);
    ++_currentLineIndex;
  }
}

void CurvedBall::OnContactEnter(Collider2D& other) { HurtPlayer(other); }

void CurvedBall::KillAttack(KilledFrom) { ShrinkAndDestroy(KILL_SHRINK_TIME); }

void CurvedBall::ShrinkAndDestroy(float seconds) {
  // The callback holds its own reference to the marker, which may be null or already gone by the
  // time the shrink ends.
  Ref<GameObject> marker = finalPositionIndicator;
  Own(Tweens::ScaleTo(&gameObject(), 0.0f, seconds)).OnComplete([this, marker] {
    StopAllRoutines();
    if (marker) world().Destroy(marker.get());
    world().Destroy(&gameObject());
  });
}

// The child names must match the ones OnCreate looks up. Body and collider take the same radius,
// so what is seen is what hurts.
void CurvedBall::RegisterMove() {
  MoveRegistry::Register<"CurvedBall", CurvedBall>({"CurvedBall", [](GameObject& root) {
    const ProjectileValues& v = ProjectileValues::Authored();
    GameObject* line = root.world().CreateObject("Line", &root);
    auto* lr = line->AddComponent<LineRenderer>();
    lr->SetWidth(v.curvedBallLineWidth);
    lr->SetColor(KeyColor(GameGreys::Enemy, 0.6f));
    GameObject* body = root.world().CreateObject("Sprite", &root);
    auto* disc = body->AddComponent<SpriteRenderer>();
    disc->shape = Shape::RegularPolygon(5, v.curvedBallRadius);
    disc->color = KeyColor(GameGreys::Enemy);
    disc->sortingOrder = 1;
    GameObject* marker = root.world().CreateObject("FinalPosition", &root);
    auto* ring = marker->AddComponent<SpriteRenderer>();
    ring->shape = Shape::Ring(kMarkerRadius, kMarkerRadius * 0.75f);
    ring->color = KeyColor(GameGreys::Enemy);
    marker->transform().SetLocalScale({kHidden, kHidden, kHidden});
    auto* collider = root.AddComponent<CircleCollider2D>();
    collider->SetRadius(v.curvedBallRadius);
    collider->SetTrigger(true);
    auto* ball = root.AddComponent<CurvedBall>();
    ball->timeToDrawPath = v.curvedBallTimeToDrawPath;
    ball->rotationSpeed = v.curvedBallRotationSpeed;
  }});
}

}  // namespace rr
