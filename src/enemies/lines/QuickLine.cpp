/*
 * Plans a bouncing path once, then plays it twice: as lines drawn segment by segment, and as a
 * ball that runs along them and uses them up. OnStart makes the line renderers, casts the path and
 * measures it; control then passes from the Draw coroutine to Shoot and on to Deactivate, which
 * has the object destroyed. The stages share _linePoints, _lineRenderers and _pointsCount: segment
 * i runs from point i to point i + 1 on renderer i. KillAttack can cut in by stopping the
 * coroutines and shrinking the object away.
 */
#include "enemies/lines/QuickLine.h"

#include "enemies/lines/AttackScene.h"
#include "enemies/lines/QuickLineDamager.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/lines.json";
constexpr float kBallRadius = 0.35f;     // world units
constexpr float kSegmentWidth = 0.15f;   // world units
constexpr float kGrey = 0.4f;            // the line's grey
constexpr float kCentrePull = 0.99f;     // a rebound point is pulled 1 % toward the centre
constexpr float kDeactivateFade = 1.0f;  // seconds
constexpr float kSegmentFade = 0.45f;    // seconds
constexpr float kKillLineFade = 0.1f;    // seconds

// n must have unit length. With d = (1, -1) and n = (0, 1) the dot product is -1, so the result is
// (1, -1) + (0, 2) = (1, 1).
Vector2 Reflect(Vector2 d, Vector2 n) { return d - n * (2.0f * Vector2::Dot(d, n)); }
}  // namespace

// The order matters: the ball is looked up before the segments join it as children, and the target
// and renderers must be set before GenerateReboundPoints, which aims at the one and trims the
// other. The length is summed before Draw starts, since SegmentSeconds divides by it.
void QuickLine::OnStart() {
  // The ball's collider is timed by the race below, not by the contract's start delay.
  float r = Random::Range(0.6f, 0.8f);
  float s = Random::Range(-1.0f, 1.0f) < 0 ? -1.0f : 1.0f;
  transform().SetPosition({r * s, r * s, 0});
  if (!gameObject().children().empty()) _spriteGO = gameObject().children()[0];
  _collider2D = _spriteGO ? _spriteGO->GetComponent<CircleCollider2D>() : nullptr;
  _inactiveGradient = {Color::Grey(kGrey, inactiveAlpha), Color::Grey(kGrey, inactiveAlpha)};
  _activeGradient = {Color::Grey(kGrey, activeAlpha), Color::Grey(kGrey, activeAlpha)};
  _inactiveColor = _inactiveGradient;
  _activeColor = _activeGradient;
  const Template* seg = Templates::Find(lineRendererGO);
  for (int i = 0; i < rebounds + 1; ++i) {
    GameObject* o = seg ? Instantiate(*seg, &gameObject()) : world().CreateObject("Segment", &gameObject());
    auto* line = o->GetComponent<LineRenderer>();
    if (!line) line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetColor(Color::clear());
    _lineRenderers.push_back(line);
  }
  target = world().FindWithTag("Player");
  GenerateReboundPoints();
  _lineLength = 0;
  for (int i = 0; i + 1 < static_cast<int>(_linePoints.size()); ++i)
    _lineLength += Vector3::Distance(_linePoints[static_cast<size_t>(i)], _linePoints[static_cast<size_t>(i) + 1]);
  StartRoutine(Draw());
}

void QuickLine::GenerateReboundPoints() {
  int segments = rebounds + 1;
  _pointsCount = segments + 1;
  Vector3 start = transform().position();
  _linePoints.assign(1, {start.x, start.y, 0});
  PhysicsWorld& physics = world().Service<PhysicsWorld>();
  physics.SyncTransforms();
  uint32_t mask = layerMask ? layerMask : (1u << EnemyBase::EdgeLayer());
  Vector2 o = start;
  Vector2 d = target ? Vector2(target->transform().position()) - o : Vector2::up();
  if (d.sqrMagnitude() == 0.0f) d = Vector2::up();
  Vector2 p = d;
  // One budget for the whole path: recasts spent on an early segment are lost to later ones, and
  // at 0 a poor segment is accepted as it is.
  int attempts = allowedRecastAttempts;
  for (int i = 0; i < segments; ++i) {
    RaycastHit2D hit = physics.Raycast(o, d, PhysicsWorld::kUnlimited, mask);
    if (!hit) {
      Log::Warning("QuickLine didn't find a collider, recasting...");
      d = -d;
      hit = physics.Raycast(o, d, PhysicsWorld::kUnlimited, mask);
      if (!hit) {
        // Nothing around it either way (no arena edge): the path ends where it is.
        Log::Warning("QuickLine: no arena edge around (" + std::to_string(o.x) + ", " + std::to_string(o.y) +
                     "); the path ends after " + std::to_string(i) + " segments");
        break;
      }
    }
    // Turns away from segments that are too short or double back too sharply. A head-on hit
    // reflects by 180 degrees and the random turn takes off 30 at most, so it lies between 150 and
    // 180 and, with the default limit of 150, is cast again. Each retry turns d a further 15 to 30
    // degrees the same way round.
    while ((Vector2::Distance(hit.point, o) < minimumDistanceBetweenRebounds ||
            Vector2::Angle(d, p) > maximumAngleBetweenRebounds) &&
           attempts > 0) {
      --attempts;
      d = d.Rotated(Random::Range(15.0f, 30.0f));
      RaycastHit2D again = physics.Raycast(o, d, PhysicsWorld::kUnlimited, mask);
      if (!again) break;  // keep the last hit rather than run off the arena
      hit = again;
    }
    _linePoints.push_back({hit.point.x, hit.point.y, 0});
    Vector2 used = d;
    d = Reflect(d, hit.normal).normalized().Rotated(Random::Range(-30.0f, 30.0f));
    p = used;
    // Moves the start of the next cast, not the stored point: after a hit at (10, 0) the next ray
    // leaves from (9.9, 0). Starting a little inside keeps it from meeting the edge it has just
    // bounced off.
    o = hit.point * kCentrePull;
  }
  _pointsCount = static_cast<int>(_linePoints.size());
  // Draw and Shoot index the renderers by segment, so the counts must agree. With 3 rebounds there
  // are 4 renderers; a path that ends after 2 segments has 3 points, and the last 2 renderers go.
  while (static_cast<int>(_lineRenderers.size()) > _pointsCount - 1 && !_lineRenderers.empty()) {
    if (_lineRenderers.back()) world().Destroy(&_lineRenderers.back()->gameObject());
    _lineRenderers.pop_back();
  }
}

// Shares timeToComplete out by length, which keeps one speed over the whole path: segments of 4
// and 6 units in 5 seconds take 2 and 3 seconds. The index must be below _pointsCount - 1. A
// result of 0 makes the callers finish the segment at once.
float QuickLine::SegmentSeconds(int i) const {
  if (_lineLength <= 0) return 0;
  float len = Vector3::Distance(_linePoints[static_cast<size_t>(i)], _linePoints[static_cast<size_t>(i) + 1]);
  return timeToComplete * (len / _lineLength);
}

Routine QuickLine::Draw() {
  int segments = _pointsCount - 1;
  for (int i = 0; i < segments; ++i) {
    LineRenderer* line = _lineRenderers[static_cast<size_t>(i)].get();
    Vector3 a = _linePoints[static_cast<size_t>(i)], b = _linePoints[static_cast<size_t>(i) + 1];
    double started = world().time().time;
    float seconds = SegmentSeconds(i);
    if (line) {
      line->startColor = _inactiveGradient.start;
      line->endColor = _inactiveGradient.end;
      line->SetPosition(0, a);
      line->SetPosition(1, a);
    }
    for (;;) {
      float t = seconds > 0 ? static_cast<float>(world().time().time - started) / seconds : 1.0f;
      if (line) line->SetPosition(1, Vector3::Lerp(a, b, t));
      if (t >= 1.0f) break;
      co_await NextFrame();
    }
    // The first segment lights up before the last wait, showing where the race will begin; Shoot
    // lights the later ones.
    if (i == segments - 1 && !_lineRenderers.empty() && _lineRenderers[0]) {
      _lineRenderers[0]->startColor = _activeGradient.start;
      _lineRenderers[0]->endColor = _activeGradient.end;
    }
    co_await WaitSeconds(_delayBetweenRebounds);
  }
  StartRoutine(Shoot());
}

Routine QuickLine::Shoot() {
  int segments = _pointsCount - 1;
  for (int i = 0; i < segments; ++i) {
    LineRenderer* line = _lineRenderers[static_cast<size_t>(i)].get();
    Vector3 a = _linePoints[static_cast<size_t>(i)], b = _linePoints[static_cast<size_t>(i) + 1];
    double started = world().time().time;
    float seconds = SegmentSeconds(i);
    AttackScene::Play(world(), "SFX_KAV_QuickLineMove_01");
    if (_collider2D) _collider2D->SetEnabled(false);
    for (;;) {
      float t = seconds > 0 ? static_cast<float>(world().time().time - started) / seconds : 1.0f;
      Vector3 at = Vector3::Lerp(a, b, t);
      if (_spriteGO) _spriteGO->transform().SetPosition(at);
      if (line) line->SetPosition(0, at);
      if (t >= 1.0f) break;
      co_await NextFrame();
    }
    if (_spriteGO) _spriteGO->transform().SetPosition(b);
    // The collider comes on after the ball has arrived. With a delay of 0.06 and a wait of 0.3
    // seconds it stays on for about 0.24 seconds, until the next run, or Deactivate at the last
    // point, switches it off.
    DelayedCall(collisionActivationDelay, [this] {
      if (_collider2D) _collider2D->SetEnabled(true);
    });
    if (line) line->gameObject().SetActive(false);
    if (i + 1 < segments)
      if (LineRenderer* next = _lineRenderers[static_cast<size_t>(i) + 1].get()) {
        ColorPair from = _inactiveColor, to = _activeColor;
        // k goes from 0 to 1 in half the wait, so the next segment is fully lit before the ball
        // sets off along it: after 0.15 of 0.3 seconds by default.
        Own(Tweens::FloatTo(next, [] { return 0.0f; },
                            [next, from, to](float k) {
                              next->startColor = Color::Lerp(from.start, to.start, k);
                              next->endColor = Color::Lerp(from.end, to.end, k);
                            },
                            1.0f, _delayBetweenRebounds * 0.5f));
      }
    if (i == segments - 1) co_await NextFrame();
    co_await WaitSeconds(_delayBetweenRebounds);
  }
  Deactivate();
}

// The collider goes off first, so the ball can't hurt while it fades. With or without a sprite,
// the object is destroyed after kDeactivateFade seconds.
void QuickLine::Deactivate() {
  if (Collider2D* c = gameObject().GetComponentInChildren<Collider2D>()) c->SetEnabled(false);
  if (auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>())
    AttackScene::FadeSprite(*this, sprite, inactiveAlpha, kDeactivateFade).OnComplete([this] {
      world().Destroy(&gameObject());
    });
  else
    DelayedCall(kDeactivateFade, [this] { world().Destroy(&gameObject()); });
  for (auto& line : _lineRenderers)
    if (line) Own(Tweens::ColorTo(line.get(), [l = line.get()] { return l->startColor; },
                                  [l = line.get()](Color c) { l->SetColor(c); }, Color::clear(), kSegmentFade));
}

void QuickLine::KillAttack(KilledFrom) {
  if (!gameObject().activeInHierarchy()) return;
  // Stopped before the shrink, or Draw and Shoot would go on moving the ball and the lines and
  // could still reach Deactivate.
  StopAllRoutines();
  for (auto& line : _lineRenderers)
    if (line) Own(Tweens::ColorTo(line.get(), [l = line.get()] { return l->startColor; },
                                  [l = line.get()](Color c) { l->SetColor(c); }, Color::clear(), kKillLineFade));
  Own(Tweens::ScaleTo(&gameObject(), 0.0f, Random::Range(0.4f, 0.6f)).SetEase(Ease::InBack)).OnComplete([this] {
    world().Destroy(&gameObject());
  });
}

void QuickLine::RegisterMove() {
  Templates::Register({"QuickLineSegment", [](GameObject& root) {
    auto* line = root.AddComponent<LineRenderer>();
    line->SetWidth(kSegmentWidth);
    line->SetPositionCount(2);
  }});
  MoveRegistry::Register<"QuickLine", QuickLine>({"QuickLine", [](GameObject& root) {
    World& w = root.world();
    auto* q = root.AddComponent<QuickLine>();
    q->minimumDistanceBetweenRebounds =
        AttackScene::Tunable(kFile, "QuickLine", "minimumDistanceBetweenRebounds", 3.0f, 0, 100);
    q->maximumAngleBetweenRebounds = AttackScene::Tunable(kFile, "QuickLine", "maximumAngleBetweenRebounds", 150, 0, 180);
    q->allowedRecastAttempts =
        static_cast<int>(AttackScene::Tunable(kFile, "QuickLine", "allowedRecastAttempts", 6, 0, 100));
    q->inactiveAlpha = AttackScene::Tunable(kFile, "QuickLine", "inactiveAlpha", 0.25f, 0, 1);
    q->activeAlpha = AttackScene::Tunable(kFile, "QuickLine", "activeAlpha", 0.9f, 0, 1);
    // OnStart takes child 0 as the ball, so this must stay the first child. The damager sits here
    // because QuickLine's own OnContactEnter does nothing.
    GameObject* ball = w.CreateObject("Ball", &root);
    auto* sr = ball->AddComponent<SpriteRenderer>();
    sr->shape = Shape::Circle(kBallRadius);
    sr->color = KeyColor(GameGreys::Enemy);
    auto* c = ball->AddComponent<CircleCollider2D>();
    c->SetTrigger(true);
    c->SetRadius(kBallRadius);
    ball->AddComponent<QuickLineDamager>();
  }});
}

}  // namespace rr
