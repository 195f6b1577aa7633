/*
 * Runs a shot in two stages split by releaseShot: a coroutine spreads and blinks it while it is a
 * child of its shooter, then Release detaches it and OnUpdate takes over the flight. Its colliders
 * are off from OnStart until Release, so it cannot hurt during the first stage. The object tree
 * made by Build must match the lookups in OnStart, which expects the trail under the sprite.
 */
#include "enemies/bullets/ShootOffShot.h"

#include <cmath>

#include "enemies/lines/AttackScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kRadius = 0.25f;       // world units
constexpr float kOnAxis = 1e-4f;       // a local y this small counts as 0
}  // namespace

void ShootOffShot::OnStart() {
  EnemyAttack::OnStart();
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(false);
  _sprite = gameObject().GetComponentInChildren<SpriteRenderer>();
  if (_sprite) {
    _sprite->color.a = 0;
    _line = _sprite->gameObject().GetComponentInChildren<TrailRenderer>();
  }
}

void ShootOffShot::StartShoot(int blinks, float blinkTime, float wait) { StartRoutine(Shoot(blinks, blinkTime, wait)); }

Routine ShootOffShot::Shoot(int blinks, float blinkTime, float wait) {
  int runs = 2 * blinks - 1;
  float d = static_cast<float>(runs) * blinkTime;
  Vector3 p = transform().localPosition();
  // A shot lies on one local axis, so scaling that one coordinate moves it straight out: (0, 1.2)
  // goes to y 3.6, (-1.2, 0) to x -3.6. The tween starts before the wait, so a staggered shot
  // spreads at once and just its blinking is delayed.
  Tween spread = std::fabs(p.y) < kOnAxis ? Own(Tweens::MoveLocalXTo(&gameObject(), p.x * kSpread, d))
                                          : Own(Tweens::MoveLocalYTo(&gameObject(), p.y * kSpread, d));
  if (wait > 0) co_await WaitSeconds(wait);
  if (_sprite && runs > 0) {
    // Each run lasts blinkTime, a third fading and two thirds holding. Yoyo plays every second run
    // backwards, so the odd count 2n - 1 ends on a forward run with the sprite opaque.
    Sequence blink = Own(Tweens::NewSequence());
    blink.Append(Tweens::FadeTo(_sprite.get(), 1.0f, blinkTime / 3.0f)).AppendInterval(2.0f * blinkTime / 3.0f);
    blink.SetLoops(runs, LoopType::Yoyo);
    co_await blink;
  }
  co_await spread;
  Release();
}

void ShootOffShot::Release() {
  // Keeps the world pose while cutting the tie to the ship, which would otherwise drag the shot
  // along in flight.
  gameObject().SetParent(nullptr, true);
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(true);
  releaseShot = true;
  // Between 0.56 and 0.84 s, drawn anew for each shot.
  if (_line) _line->time = Random::Range(0.8f, 1.2f) * kTrailSeconds;
  AttackScene::Play(world(), "KAV_SFX_4ShotFire", /*allowOverlap=*/true);
}

void ShootOffShot::OnUpdate() {
  if (!releaseShot) return;
  float dt = world().time().deltaTime;
  transform().Translate(transform().up() * (travelSpeed * dt));
  shake_t += dt;
  if (shake_t >= shake_gate) {
    shake_t = 0;
    float s = shake_str * shake_multi;
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + Random::Range(-s, s), p.y + Random::Range(-s, s), p.z});
  }
  if (AttackScene::OffScreen(gameObject())) {
    world().Destroy(&gameObject());
    releaseShot = false;
  }
}

void ShootOffShot::Build(GameObject& root) {
  {
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetTrigger(true);
    c->SetRadius(kRadius);
    root.AddComponent<ShootOffShot>();
    root.SetLayer(AttackScene::ShotLayer());
    GameObject* sprite = root.world().CreateObject("Sprite", &root);
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->shape = Shape::RegularPolygon(3, kRadius * 1.4f);
    sr->color = KeyColor(GameGreys::Enemy);
    GameObject* trail = root.world().CreateObject("Trail", sprite);
    auto* tr = trail->AddComponent<TrailRenderer>();
    tr->time = kTrailSeconds;
    tr->startWidth = kRadius;
    tr->startColor = KeyColor(GameGreys::Enemy, 0.5f);
    tr->endColor = KeyColor(GameGreys::Enemy, 0.0f);
  }
}

void ShootOffShot::RegisterTemplate() { Templates::Register({"ShootOffShot", &ShootOffShot::Build}); }

}  // namespace rr
