// CurvedBall: the "CurvedBall" move (without IsIdle). The ball draws its way first: a path of
// two cubic Bézier segments from `startPosition` through a mid point pushed sideways by
// `curveStrength` to `endPosition`, laid out point by point over `timeToDrawPath` seconds of
// real time (so it goes on drawing while the game is paused). Only then does it travel the
// path at `speed` units/s, its own clock sped up by `acceleration` every second, eating the line
// behind it; at the end it shrinks away. Touching the ship hurts it; the ball goes on.
#pragma once

#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenPath.h"

namespace rr {

class LineRenderer;

class CurvedBall : public EnemyAttack {
 public:
  static constexpr float CONTROL_REACH = 16;      // units from the mid point to its control points
  static constexpr int SAMPLES_PER_SEGMENT = 20;  // points of the drawn line per Bézier segment
  static constexpr int PATH_RESOLUTION = 5;       // length-table samples per segment
  static constexpr float EAT_DISTANCE = 1.0f;     // units: a line vertex this close is eaten
  static constexpr float KILL_SHRINK_TIME = 0.4f; // seconds

  Vector2 startPosition;
  Vector2 endPosition;
  float curvePercent = 0.5f;   // where along start → end the mid point sits (clamped to [0, 1])
  float curveStrength = 0;     // units the mid point is pushed to the left of start → end
  float speed = 5;             // units/s along the path
  float acceleration = 0;      // added to the movement's time scale every second
  float timeToDrawPath = 0.5f; // seconds of real time
  float rotationSpeed = 70;    // degrees/s
  Ref<GameObject> sprite;                  // the body
  Ref<GameObject> finalPositionIndicator;  // marker put on the path's end
  Ref<EnemyBase> attachedEnemy;            // handed over by the timeline; not needed

  /// The six points of the path as the tweening takes them (each segment's end point, then
  /// its two control points), for a start point `start`.
  static std::vector<Vector3> GetPath(Vector2 start, Vector2 end, float curvePercent, float curveStrength);
  /// The mid point of the path.
  static Vector2 MidPoint(Vector2 start, Vector2 end, float curvePercent, float curveStrength);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override;

  bool pathDrawn() const { return _pathDrawn; }
  /// The movement's clock rate: 1 at the start, raised by `acceleration` per second.
  float movementTimeScale() const { return _timeScale; }
  const TweenPath& path() const { return _path; }

  static void RegisterMove();

 private:
  Routine DrawPath();
  Routine Move();
  void ShrinkAndDestroy(float seconds);

  TweenPath _path;
  RoutineHandle _movement;
  Ref<LineRenderer> _lineRenderer;
  int _currentLineIndex = 0;
  bool _pathDrawn = false;
  bool _ending = false;
  float _timeScale = 1;
};

}  // namespace rr
