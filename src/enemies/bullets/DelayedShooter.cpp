#include "enemies/bullets/DelayedShooter.h"

#include <cmath>

#include "enemies/lines/AttackScene.h"
#include "enemies/lines/LineShot.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/bullets.json";
constexpr float kShrinkScale = 0.8f, kShrinkSeconds = 0.3f;
constexpr float kGrowScale = 1.1f, kGrowSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kVanishSeconds = 0.2f;

// The corners of a regular polygon of `sides` at `radius`, the first pointing up.
std::vector<Vector2> Corners(int sides, float radius) {
  std::vector<Vector2> out;
  // Corners come in order around the outline, so the list can serve both as collider shape and as
  // firing points. Five sides give 0, 72, 144, 216 and 288 degrees from up.
  for (int i = 0; i < sides; ++i) out.push_back(Vector2::up().Rotated(360.0f * static_cast<float>(i) / static_cast<float>(sides)) * radius);
  return out;
}
}  // namespace

void DelayedShooter::OnStart() {
  EnemyAttack::OnStart();
  switch (numSides) {
    case 8: _activeGO = octagonGO; _missileSpawnPositions = missileSpawnPositionsOctagon; break;
    case 5: _activeGO = pentagonGO; _missileSpawnPositions = missileSpawnPositionsPentagon; break;
    case 3: _activeGO = triangleGO; _missileSpawnPositions = missileSpawnPositionsTriangle; break;
    default:
      Log::Error("Number of sides was incorrect");
      return;
  }
  // Reached only for 3, 5 or 8 sides; OnUpdate does nothing while _idle is set.
  _idle = false;
  if (_activeGO) _activeGO->SetActive(true);
  if (attachedEnemy) transform().SetPosition(attachedEnemy->GetPositionAngle(spawnPointAngle, indent));
  // The collider sits on the shooter itself, where its contacts arrive, shaped like the chosen
  // polygon.
  auto* poly = gameObject().GetComponent<PolygonCollider2D>();
  // The collider takes the same corners the shots start from, and needs at least three of them to
  // form an area.
  if (poly && _missileSpawnPositions.size() >= 3) poly->SetPoints(_missileSpawnPositions);
  _collider2D = poly;
  if (_activeGO) _spriteRenderer = _activeGO->GetComponent<SpriteRenderer>();
  if (_collider2D) _collider2D->SetEnabled(false);
  GameObject* self = &gameObject();
  // One loop is 0.3 s shrinking, 0.2 s growing, 0.1 s settling and then blinkTime. With blinkTime
  // 1 a loop lasts 1.6 s and the volleys come at 0.5 s, 2.1 s, 3.7 s and so on.
  _blinkSequence = Own(Tweens::NewSequence());
  _blinkSequence.Append(Tweens::ScaleTo(self, kShrinkScale, kShrinkSeconds).SetEase(Ease::InBack))
      .AppendCallback([this] {
        // The shooter can hurt only while it grows; the next callback turns the collider off
        // again, just before the shots appear.
        if (_collider2D) _collider2D->SetEnabled(true);
      })
      .Append(Tweens::ScaleTo(self, kGrowScale, kGrowSeconds).SetEase(Ease::InCubic))
      .AppendCallback([this] {
        if (_collider2D) _collider2D->SetEnabled(false);
        FireShots();
      })
      .Append(Tweens::ScaleTo(self, 1.0f, kSettleSeconds).SetEase(Ease::OutCubic))
      .AppendInterval(blinkTime);
  _blinkSequence.SetLoops(cycle, LoopType::Restart);
  _blinkSequence.OnComplete([] { Log::Info("COMPLETED"); });
  // OnUpdate goes on from the angle used for the first placement, so the shooter does not jump on
  // its first frame.
  _currentAngle = spawnPointAngle;
}

void DelayedShooter::OnUpdate() {
  if (_idle || _hasBeenHit) return;
  float dt = world().time().deltaTime;
  // fmod keeps the sign, so the angle wraps in both directions: 350 plus 20 becomes 10, and -350
  // minus 20 becomes -10.
  _currentAngle = std::fmod(_currentAngle + selfMovementSpeed * dt, 360.0f);
  // indentSpeed is in hundredths: 50 changes indent by 0.5 a second.
  indent += indentSpeed * dt / 100.0f;
  transform().Rotate({0, 0, axisRotation * dt});
  if (attachedEnemy) transform().SetPosition(attachedEnemy->GetPositionAngle(_currentAngle, indent));
}

void DelayedShooter::FireShots() {
  const Template* t = Templates::Find(delayedShot);
  if (!t) return;
  ++_volleys;
  Vector3 centre = transform().position();
  for (Vector2 p : _missileSpawnPositions) {
    GameObject* shot = Instantiate(*t, &gameObject());
    shot->transform().SetLocalPosition(p);
    shot->transform().SetUp(shot->transform().position() - centre);
    shot->SetParent(nullptr, true);
    _firedShots.push_back(shot);
    if (auto* ls = shot->GetComponent<LineShot>()) {
      ls->travelSpeed = missileSpeed;
      ls->attachedEnemy = attachedEnemy;
      ls->releaseShot = true;
      ls->outOfBoundsSpeedMultiplier = 1;
    }
  }
}

void DelayedShooter::OnContactEnter(Collider2D& other) {
  if (_hasBeenHit || !HurtPlayer(other)) return;
  // This also stops OnUpdate, so the shooter shrinks on the spot, and keeps later contacts from
  // hurting again.
  _hasBeenHit = true;
  if (_collider2D) _collider2D->SetEnabled(false);
  // The pulse scales the same object, so it has to end before the vanishing tween starts; ending
  // it also prevents further volleys.
  if (_blinkSequence.active()) _blinkSequence.Kill();
  Own(Tweens::ScaleTo(&gameObject(), 0.0f, kVanishSeconds).SetEase(Ease::InCubic)).OnComplete([this] {
    world().Destroy(&gameObject());
  });
}

void DelayedShooter::KillAttack(KilledFrom from) {
  Tweens::KillTarget(&gameObject());
  if (_blinkSequence.active()) _blinkSequence.Kill();
  // Its shots fly on their own at the scene's top level, where no clear reaches them.
  for (const Ref<GameObject>& shot : _firedShots)
    if (shot) Disarm(*shot);
  _firedShots.clear();
  StandardShrinkAway(from);
}

void DelayedShooter::RegisterMove() {
  LineShot::RegisterTemplates();
  MoveRegistry::Register<"DelayedShooter", DelayedShooter>({"DelayedShooter", [](GameObject& root) {
    World& w = root.world();
    auto* d = root.AddComponent<DelayedShooter>();
    // The collider has no outline yet; OnStart supplies it once the number of sides is known.
    root.AddComponent<PolygonCollider2D>()->SetTrigger(true);
    float radius = AttackScene::Tunable(kFile, "DelayedShooter", "radius", 0.6f, 0.05f, 10);
    struct ShapeSpec {
      const char* name;
      int sides;
      Ref<GameObject>* slot;
      std::vector<Vector2>* points;
    };
    // Slot and points are addresses of members of the new component, so one loop fills the fields
    // of all three shapes.
    for (const ShapeSpec& s : {ShapeSpec{"Triangle", 3, &d->triangleGO, &d->missileSpawnPositionsTriangle},
                               ShapeSpec{"Pentagon", 5, &d->pentagonGO, &d->missileSpawnPositionsPentagon},
                               ShapeSpec{"Octagon", 8, &d->octagonGO, &d->missileSpawnPositionsOctagon}}) {
      GameObject* shape = w.CreateObject(s.name, &root);
      auto* sr = shape->AddComponent<SpriteRenderer>();
      sr->shape = Shape::RegularPolygon(s.sides, radius);
      sr->color = KeyColor(GameGreys::Enemy);
      // All three shapes start hidden, and OnStart shows the chosen one.
      shape->SetActive(false);
      *s.slot = shape;
      *s.points = Corners(s.sides, radius);
    }
  }});
}

}  // namespace rr
