#include "enemies/bullets/RainingBullet.h"

#include "enemies/bullets/BulletRain.h"
#include "enemies/lines/AttackScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kRadius = 0.3f;       // world units
constexpr float kLineWidth = 0.06f;   // world units
constexpr float kTrailTime = 0.25f;   // seconds
}  // namespace

void RainingBullet::OnCreate() { _collider2D = gameObject().GetComponent<Collider2D>(); }

void RainingBullet::OnStart() {
  EnemyAttack::OnStart();
  _shouldDrawLine = true;
  if (!trailCluster) trailCluster = gameObject().FindChild("Trails");
  if (!_line)
    if (GameObject* l = gameObject().FindChild("Line")) _line = l->GetComponent<LineRenderer>();
}

void RainingBullet::ShowOneTrail() {
  if (!trailCluster || trailCluster->children().empty()) return;
  const auto& trails = trailCluster->children();
  // Relies on the integer Range leaving out its upper bound: with two trails the index is 0 or 1.
  trails[static_cast<size_t>(Random::Range(0, static_cast<int>(trails.size())))]->SetActive(true);
}

void RainingBullet::Shoot() {
  _lineTween = Own(Tweens::FloatTo(this, [this] { return _lineY; }, [this](float v) { _lineY = v; }, kLineLength,
                                   timeToLine))
                   .SetEase(Ease::Linear)
                   .OnComplete([this] {
                     releaseShot = true;
                     AttackScene::Play(world(), "SFX_KAV_RainBulletFire");
                     // The handle is kept because this cue loops: without it StopLoop could not
                     // end the sound.
                     _loopSound = world().Service<AudioManager>().Play("SFX_KAV_RainLineLoop", true, true);
                     if (_collider2D) _collider2D->SetEnabled(true);
                   });
}

void RainingBullet::StopLine() {
  _shouldDrawLine = false;
  if (_lineTween.active()) _lineTween.Kill();
  travelSpeed = 0;
  if (_collider2D) _collider2D->SetEnabled(false);
}

void RainingBullet::OnUpdate() {
  float dt = world().time().deltaTime;
  if (_shouldDrawLine && _line) _line->SetPosition(0, {0, _lineY, 0});
  if (!releaseShot) return;
  transform().Translate(transform().up() * (travelSpeed * dt));
  _timeSinceRelease += dt;
  _shakeTimer += dt;
  if (_shakeTimer >= timeToShake) {
    _shakeTimer = 0;
    float s = shakeStrength * shakeMulti;
    Vector3 p = transform().localPosition();
    // Each shake is added to the current position, so the offsets pile up into a wander. With
    // strength 0.5 and factor 1, one shake moves x and y by up to 0.5 each.
    transform().SetLocalPosition({p.x + Random::Range(-s, s), p.y + Random::Range(-s, s), p.z});
  }
  // The wait gives a shot released outside the view time to fly in; at 20 units a second it covers
  // about 10 units before this test counts.
  if (_timeSinceRelease > kLeaveAfter && AttackScene::OffScreen(gameObject())) {
    StopLoop();
    if (rainSpawner) rainSpawner->RemoveBullet(gameObject());
    world().Destroy(&gameObject());
    releaseShot = false;
  }
}

void RainingBullet::StopLoop() {
  if (_loopSound.id == 0) return;
  if (auto* audio = world().Find<AudioManager>()) audio->Stop(_loopSound, kLoopFadeOut);
  // With the handle cleared, a second call does nothing, as when OnDestroy follows the exit in
  // OnUpdate.
  _loopSound = {};
}

void RainingBullet::OnDestroy() { StopLoop(); }

void RainingBullet::RegisterTemplate() {
  Templates::Register({"RainingBullet", [](GameObject& root) {
    World& w = root.world();
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetTrigger(true);
    c->SetRadius(kRadius);
    root.AddComponent<RainingBullet>();
    root.SetLayer(AttackScene::ShotLayer());
    GameObject* sprite = w.CreateObject("Sprite", &root);
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->shape = Shape::Circle(kRadius);
    sr->color = KeyColor(GameGreys::Enemy);
    GameObject* line = w.CreateObject("Line", &root);
    auto* lr = line->AddComponent<LineRenderer>();
    // In local space the point (0, _lineY) lies along the shot's up axis, whatever its rotation.
    lr->useWorldSpace = false;
    lr->SetWidth(kLineWidth);
    lr->SetColor(KeyColor(GameGreys::Enemy, 0.35f));
    lr->SetPositionCount(2);
    GameObject* trails = w.CreateObject("Trails", &root);
    for (int i = 0; i < 2; ++i) {
      GameObject* t = w.CreateObject(i == 0 ? "TrailA" : "TrailB", trails);
      auto* tr = t->AddComponent<TrailRenderer>();
      tr->time = kTrailTime * static_cast<float>(i + 1);
      tr->startWidth = kRadius * 2;
      tr->startColor = KeyColor(GameGreys::Enemy, 0.5f);
      tr->endColor = KeyColor(GameGreys::Enemy, 0.0f);
      t->SetActive(false);
    }
  }});
}

}  // namespace rr
