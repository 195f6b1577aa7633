#include "fight/BossPathGenerator.h"

#include <algorithm>
#include <cmath>

#include "fight/Boss.h"
#include "fight/FightInterfaces.h"
#include "presentation/GameGreys.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/Palette.h"
#include "platform/tween/Tweens.h"

namespace rr {

namespace {
constexpr int kBezierSamples = 10;  // the curve is cut into this many straight edges
}

std::vector<Vector2> BossPathGenerator::Points() const {
  Vector2 c = transform().position();
  std::vector<Vector2> corners;
  if (numVertex <= 0) return corners;
  corners.reserve(static_cast<size_t>(numVertex));
  float start = rotation * Mathf::kDeg2Rad;
  for (int i = 0; i < numVertex; ++i) {
    // With size 5, 4 corners and rotation 0 about the origin the corners are (5, 0), (0, 5), (-5,
    // 0) and (0, -5). The first is not repeated at the end; whoever closes the outline adds it.
    float a = static_cast<float>(i) / static_cast<float>(numVertex) * 2.0f * Mathf::kPi;
    corners.emplace_back(c.x + std::cos(start + a) * static_cast<float>(size),
                         c.y + std::sin(start + a) * static_cast<float>(size));
  }
  return corners;
}

// The three weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so (0, 0), (2, 4), (4, 0)
// give (2, 2): the curve bends towards the middle pivot without reaching it.
Vector2 BossPathGenerator::QuadraticBezierApprox(float t, Vector2 p0, Vector2 p1, Vector2 p2) {
  float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

std::vector<Vector2> BossPathGenerator::BezierCurve() const {
  if (pivotPoints.size() < 3) {
    Log::Error("Not enough points to make a bezier curve, make sure BossPathGenerator has at least 3 pivot points");
    return {};
  }
  std::vector<Vector2> curve;
  curve.reserve(kBezierSamples + 1);
  for (int i = 0; i <= kBezierSamples; ++i)
    curve.push_back(QuadraticBezierApprox(static_cast<float>(i) / kBezierSamples, pivotPoints[0], pivotPoints[1],
                                          pivotPoints[2]));
  return curve;
}

std::vector<Vector2> BossPathGenerator::ChosenPoints() const {
  if (customLine && lineType == LineType::Straight) return pivotPoints;
  if (customLine && lineType == LineType::Curve) return BezierCurve();
  return Points();
}

void BossPathGenerator::OnCreate() {
  // The file has to be applied before SetBossPoints reads the fields. If it fails to load, nothing
  // is applied.
  if (!shapeFile.empty()) {
    std::string error;
    if (std::optional<BossShape> shape = BossShape::Load(Paths::Asset(shapeFile), &error))
      shape->ApplyTo(*this);
    else
      Log::Error(error + " (boss '" + gameObject().name() + "' keeps its built-in shape)");
  }
  _boss = gameObject().GetComponent<Boss>();
  const FirstTimeSource* data = Find<FirstTimeSource>();
  // The small scale is the starting point for PopInBoss, which AsyncDrawShape calls to bring the
  // object up to 1.
  if (data && data->GetFirstTime()) transform().SetLocalScale({FIRST_TIME_SCALE, FIRST_TIME_SCALE, 1});
  SetBossPoints();
}

void BossPathGenerator::SetBossPoints() {
  _outlineAt = transform().position();
  if (!_boss) _boss = gameObject().AddComponent<Boss>();
  const FirstTimeSource* data = Find<FirstTimeSource>();
  if (data && data->GetFirstTime())
    StartRoutine(AsyncDrawShape());
  else
    DrawShape();

  Boss& boss = *_boss;
  boss.SetEnabled(false);
  if (customLine) {
    if (lineType == LineType::Straight) boss.SetPoints(pivotPoints, closeLoop);
    else if (lineType == LineType::Curve) boss.SetPoints(BezierCurve(), closeLoop);
  } else {
    closeLoop = true;
    boss.SetPoints(Points(), true);
  }
  boss.isTutorial = isTutorial;
  boss.SetEnabled(true);
  boss.size = static_cast<float>(size);
  boss.numVertex = numVertex;
}

void BossPathGenerator::LineSetUp() {
  if (!_lineRenderer) _lineRenderer = gameObject().AddComponent<LineRenderer>();
  LineRenderer& line = *_lineRenderer;
  line.SetSortingLayer(LINE_LAYER);
  line.sortingOrder = LINE_ORDER;
  line.useWorldSpace = true;
  line.loop = false;  // a closed outline repeats its first point; see Complete()
  _lineWidth = ZoomedWidth();
  line.SetWidth(_lineWidth);
  line.SetColor(KeyColor(GameGreys::Outline, 1.0f));
}

void BossPathGenerator::DrawShape() {
  std::vector<Vector2> pts = ChosenPoints();
  LineSetUp();
  std::vector<Vector3> positions(pts.begin(), pts.end());
  if (!pts.empty() && !(customLine && !closeLoop)) positions.emplace_back(pts.front());
  _lineRenderer->SetPositions(std::move(positions));
  Complete();
}

void BossPathGenerator::Complete() {
  // A finished closed outline is drawn as a loop, so its first corner is mitred like the others.
  const std::vector<Vector3>& p = _lineRenderer->positions();
  // Exact comparison works because the closing point is a copy of the first corner, not a computed
  // value.
  _lineRenderer->loop = DrawsClosed() && p.size() > 2 && p.front() == p.back();
}

void BossPathGenerator::PopInBoss() {
  Tweens::ScaleTo(&gameObject(), Vector3::one(), POP_IN_TIME).SetEase(Ease::OutBounce);
}

Routine BossPathGenerator::AsyncDrawShape() {
  PopInBoss();
  std::vector<Vector2> pts = ChosenPoints();
  LineSetUp();
  if (pts.empty()) {
    _lineRenderer->SetPositions({});
    co_return;
  }
  size_t n = pts.size();
  // A square drawn in 2 seconds gets 0.5 seconds for each edge, whatever the edges' lengths.
  float timePerEdge = totalTime / static_cast<float>(n);
  _lineRenderer->SetPositions({Vector3(pts.front())});
  // A closed outline has one more edge, from the last corner back to the first, which the modulo
  // below supplies.
  size_t edges = DrawsClosed() ? n : n - 1;
  for (size_t j = 0; j < edges; ++j) {
    Vector3 start = pts[j], end = pts[(j + 1) % n];
    _lineRenderer->SetPositionCount(_lineRenderer->positionCount() + 1);
    int last = _lineRenderer->positionCount() - 1;
    float t = 0;
    // With totalTime 0 this loop is skipped, so nothing is divided by zero and the whole outline
    // appears without a wait.
    while (t < timePerEdge) {
      _lineRenderer->SetPosition(last, start + (end - start) * std::min(1.0f, t / timePerEdge));
      co_await NextFrame();
      if (!_lineRenderer) co_return;  // the line went with its object
      t += Time::deltaTime();
    }
    // The loop stops before the end point is set, so it is placed exactly here.
    _lineRenderer->SetPosition(last, end);
  }
  Complete();
}

Routine BossPathGenerator::RetreatShape(float time) {
  if (time == 0) time = totalTime;
  if (!_boss) co_return;
  // Also turns the loop flag off; left on, the line would keep joining its two ends while it
  // shrinks.
  LineSetUp();
  std::vector<Vector3> pts = _boss->points;
  size_t m = pts.size();
  // Must come before the loop below, where m - 1 on an unsigned zero would wrap to a huge index.
  if (m == 0) co_return;
  // The line is retracted along the boss's current corners, whatever it showed before.
  _lineRenderer->SetPositions(pts);
  float timePerStep = time / static_cast<float>(m);
  for (size_t k = m - 1; k >= 1; --k) {
    float t = 0;
    while (t < timePerStep) {
      // Point k slides onto point k - 1 and is then dropped by the new count. A single point is
      // left at the end.
      _lineRenderer->SetPosition(static_cast<int>(k), pts[k] + (pts[k - 1] - pts[k]) * std::min(1.0f, t / timePerStep));
      co_await NextFrame();
      if (!_lineRenderer) co_return;
      t += Time::deltaTime();
    }
    _lineRenderer->SetPositionCount(static_cast<int>(k));
  }
}

Routine BossPathGenerator::Regenerate(int newSize, float newRotation, int newNumVertex, float time) {
  customLine = false;  // a polygon now: the line is drawn through its corners, not the old pivots
  size = newSize;
  rotation = newRotation;
  numVertex = newNumVertex;
  totalTime = time;
  co_await RetreatShape(0);
  if (!_boss) co_return;
  _boss->SetPoints(Points(), true);
  _boss->size = static_cast<float>(size);
  _boss->numVertex = numVertex;
  co_await AsyncDrawShape();
  if (!_boss) co_return;
  _boss->MakeEdgeCollider(_boss->points);
  co_await NextFrame();
}

// The points are taken by value so that the routine owns them while it waits for the retraction.
Routine BossPathGenerator::RegenerateCustomPath(std::vector<Vector2> points) {
  co_await RetreatShape(0);
  if (!_boss) co_return;
  customLine = true;
  pivotPoints = std::move(points);
  _boss->SetPoints(lineType == LineType::Curve ? BezierCurve() : pivotPoints, closeLoop);
  co_await AsyncDrawShape();
  if (!_boss) co_return;
  // The collider follows the outline the boss now has (for a curve: the curve, not its pivots).
  _boss->MakeEdgeCollider(_boss->points);
  co_await NextFrame();
}

float BossPathGenerator::ZoomedWidth() const {
  const Camera* camera = Camera::main();
  // At twice the base pixels per unit the zoom is 2 and a 0.25 line becomes 0.125 units wide, the
  // same width on screen. Without a camera the zoom counts as 1.
  float zoom = camera ? static_cast<float>(camera->pixelsPerUnit) / static_cast<float>(Camera::kBasePixelsPerUnit) : 1.0f;
  return zoom > 0 ? defaultLineWidth / zoom : defaultLineWidth;
}

void BossPathGenerator::FollowBoss() {
  const Vector2 now = transform().position();
  const Vector2 delta = now - _outlineAt;
  _outlineAt = now;
  if (delta == Vector2{} || !_boss) return;
  // The boss moved (MoveBoss): the outline, the road the ship runs on, the edge collider (held
  // on the world's axes, so it does not move by itself) and the drawn line go with it.
  for (Vector3& p : _boss->points) p += Vector3(delta);
  for (Vector2& p : pivotPoints) p += delta;
  std::vector<Vector2> corners;
  for (const Vector3& p : _boss->points) corners.emplace_back(p);
  if (_boss->points.size() > 1 && !_boss->isOpen) corners.pop_back();  // SetPoints closes it again
  _boss->SetPoints(corners, !_boss->isOpen);
  _boss->MakeEdgeCollider(_boss->points);
  if (_lineRenderer) {
    std::vector<Vector3> line = _lineRenderer->positions();
    for (Vector3& p : line) p += Vector3(delta);
    _lineRenderer->SetPositions(std::move(line));
  }
}

void BossPathGenerator::OnLateUpdate() {
  FollowBoss();
  _lineWidth = ZoomedWidth();
  if (_lineRenderer && (_lineRenderer->startWidth != _lineWidth || _lineRenderer->endWidth != _lineWidth))
    _lineRenderer->SetWidth(_lineWidth);
}

}  // namespace rr
