#include "enemies/bullets/BulletRain.h"

#include <algorithm>

#include "enemies/bullets/RainingBullet.h"
#include "enemies/lines/AttackScene.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraController.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/bullets.json";
constexpr float kKillShrinkSeconds = 0.3f;
constexpr float kLineRetractSeconds = 0.5f;  // the line's tail closes in on the shot
constexpr float kLineRetractGap = 1.0f;      // world units of line left when it has

// One accepted value of `side`, with everything OnStart needs to place and aim a row from there.
struct SideRow {
  const char* name;
  float u, v;         // the fixed screen fraction (u across, v up); the other one runs along the edge
  bool across;        // the row runs across the screen (top, bottom) rather than up
  Vector2 direction;  // into the screen
  float heading;      // degrees
  bool topBottom;
};
// The heading turns a shot's up axis to match the direction: counter-clockwise from up, 180 points
// down for the top row and 270 points right for the left row.
constexpr SideRow kSides[] = {
    {"top", 0, 1.1f, true, {0, -1}, 180, true},
    {"bottom", 0, -0.1f, true, {0, 1}, 0, true},
    {"left", -0.2f, 0, false, {1, 0}, 270, false},
    {"right", 1.2f, 0, false, {-1, 0}, 90, false},
};
}  // namespace

void BulletRain::OnStart() {
  EnemyAttack::OnStart();
  // The test avoids dividing by zero. From 0 to 1 with 5 bullets the step is 0.2, so the shots
  // stand at 0, 0.2, 0.4, 0.6 and 0.8.
  _bulletOffset = bulletCount != 0 ? (endPosition - startPosition) / static_cast<float>(bulletCount) : 0.0f;
  const SideRow* row = nullptr;
  for (const SideRow& r : kSides)
    if (side == r.name) row = &r;
  // The camera rig's bounds place the rain; without a rig, the view of the main camera.
  Bounds2 view = AttackScene::View(world());
  CameraController* rig = Find<CameraController>();
  // The fractions may lie outside 0 to 1, so the interpolation must not clamp, or the row would
  // start on the edge instead of beyond it. In a view from y -5 to 5, v = 1.1 gives y = 6.
  auto at = [&](float u, float v) {
    if (rig) return rig->ViewportToWorldPoint({u, v, 0});
    return Vector3(Mathf::LerpUnclamped(view.min.x, view.max.x, u), Mathf::LerpUnclamped(view.min.y, view.max.y, v), 0);
  };
  const Template* t = Templates::Find(bulletShotTemplate);
  for (int i = 0; t && i < bulletCount; ++i) {
    // Shots are siblings of the rain, not children, so they are not tied to its transform.
    GameObject* shot = Instantiate(*t, gameObject().parent());
    _bullets.push_back(shot);
    auto* rb = shot->GetComponent<RainingBullet>();
    if (rb) rb->rainSpawner = this;
    if (!row) {
      Log::Error("Incorrect side in BulletRain");
      return;
    }
    float along = startPosition + static_cast<float>(i) * _bulletOffset;
    float u = row->across ? along : row->u;
    float v = row->across ? row->v : along;
    shot->transform().SetPosition(at(u, v));
    shot->transform().SetEulerAngles({0, 0, row->heading + angle});
    if (rb) rb->travelSpeed = travelSpeed;
    _bulletDirection = row->direction;
    // Direction and distance are the same for the whole row; they are kept in members because
    // Tease needs them after OnStart has returned.
    _teaseMovement = row->topBottom ? teaseTopBotMovement : teaseSideMovement;
  }
  StartRoutine(Tease());
}

Routine BulletRain::Tease() {
  for (auto& ref : _bullets) {
    GameObject* shot = ref.get();
    if (!shot) continue;
    Vector3 to = shot->transform().position() + Vector3(_bulletDirection * _teaseMovement);
    Sequence s = Own(Tweens::NewSequence());
    s.Append(Tweens::MoveTo(shot, to, delay));
    // With its colliders off, a shot cannot touch anything while it slides in.
    s.OnStart([shot] {
      for (Collider2D* c : shot->GetComponents<Collider2D>()) c->SetEnabled(false);
    });
    s.OnComplete([shot] {
      if (auto* rb = shot->GetComponent<RainingBullet>()) rb->ShowOneTrail();
    });
    _bootSequences.push_back(s);
    // The wait equals the length of the move, so one shot has arrived before the next sets off.
    // Five shots at 0.1 s take half a second.
    co_await WaitSeconds(delay);
  }
  StartRoutine(FireAll());
}

Routine BulletRain::FireAll() {
  for (auto& ref : _bullets) {
    if (ref)
      if (auto* rb = ref->GetComponent<RainingBullet>()) rb->Shoot();
    // The wait is also taken for a shot that no longer exists, so a gap in the row does not change
    // the rhythm.
    co_await WaitSeconds(delay);
  }
}

bool BulletRain::IsDead(const GameObject* bullet) const {
  return std::any_of(_deadBullets.begin(), _deadBullets.end(), [bullet](const Ref<GameObject>& d) {
    return d.get() == bullet;
  });
}

void BulletRain::RemoveBullet(GameObject& bullet) {
  // A shot that reports twice is counted once; a duplicate entry would end the rain while another
  // shot was still out.
  if (!IsDead(&bullet)) _deadBullets.push_back(&bullet);
  if (!_bullets.empty() && _deadBullets.size() >= _bullets.size()) world().Destroy(&gameObject());
}

void BulletRain::KillAttack(KilledFrom) {
  for (auto& d : _deadBullets)
    if (d) world().Destroy(d.get());
  if (!gameObject().activeInHierarchy()) {
    world().Destroy(&gameObject());
    return;
  }
  StopAllRoutines();
  // Every shot still out stops hurting now and is gone within a second: all of them retract
  // their lines together, then shrink and shake away. (One after another, at a line's crawl,
  // a row of shots would linger for minutes.)
  // The sequences belong to the shots, not to the rain: a rain that ends meanwhile (its last
  // other shot left the screen) must not leave a shot half gone.
  World* w = &world();
  for (auto& ref : _bullets) {
    GameObject* shot = ref.get();
    if (!shot || IsDead(shot)) continue;
    Sequence s = Tweens::NewSequence();
    if (auto* rb = shot->GetComponent<RainingBullet>()) {
      rb->StopLine();
      if (LineRenderer* line = rb->_line.get(); line && line->positionCount() >= 2) {
        const Vector3 from = line->GetPosition(0), to = line->GetPosition(1);
        const float length = Vector3::Distance(from, to);
        if (length > kLineRetractGap) {
          // The tail closes in on the head, stopping kLineRetractGap short of it.
          const Vector3 end = Vector3::Lerp(to, from, kLineRetractGap / length);
          Ref<LineRenderer> l = line;
          s.Append(Tweens::FloatTo(
              shot, [] { return 0.0f; },
              [l, from, end](float t) {
                if (l) l->SetPosition(0, Vector3::Lerp(from, end, t));
              },
              1.0f, kLineRetractSeconds));
        }
      }
    }
    s.Append(Tweens::ScaleTo(shot, 0.0f, kKillShrinkSeconds));
    s.Join(Tweens::ShakePosition(shot, kKillShrinkSeconds, 1.0f, 10, 90.0f, false, true));
    s.OnComplete([w, gone = ref] {
      if (gone) w->Destroy(gone.get());
    });
  }
  // The rain itself goes with its last shot.
  DelayedCall(kLineRetractSeconds + kKillShrinkSeconds, [this] { world().Destroy(&gameObject()); });
}

void BulletRain::RegisterMove() {
  RainingBullet::RegisterTemplate();
  MoveRegistry::Register<"BulletRain", BulletRain>({"BulletRain", [](GameObject& root) {
    auto* rain = root.AddComponent<BulletRain>();
    // OnStart picks one of these two distances by side: left and right use the first, top and
    // bottom the second.
    rain->teaseSideMovement = AttackScene::Tunable(kFile, "BulletRain", "teaseSideMovement", 3.0f, 0, 50);
    rain->teaseTopBotMovement = AttackScene::Tunable(kFile, "BulletRain", "teaseTopBotMovement", 2.0f, 0, 50);
  }});
}

}  // namespace rr
