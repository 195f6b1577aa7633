#include "player/PlayerBullet.h"

#include <cmath>

#include "enemies/BossHP.h"
#include "enemies/OrbiterTarget.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "player/attacks/PlayerShots.h"

namespace rr {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDeflectGrey = 40.0f / 255.0f;  // start colour of a deflected bullet's effect
}  // namespace

void PlayerBullet::OnCreate() {
  if (!body) body = gameObject().GetComponent<Rigidbody2D>();
}

// With no startPos the bullet keeps its own place and rotation. With no target it flies along that
// rotation until the next physics step looks for the boss.
void PlayerBullet::StartAttack(GameObject* startPos, GameObject* target) {
  world().Service<AudioManager>().Play(SHOOT_CUE, /*allowOverlap=*/true, /*loop=*/false);
  _target = target;
  if (startPos) {
    transform().SetPosition(startPos->transform().position());
    transform().SetEulerAngles(startPos->transform().eulerAngles());
  }
  Aim();
}

void PlayerBullet::TargetBoss() { _target = world().FindWithTag("Boss"); }

void PlayerBullet::OnFixedUpdate() {
  if (_flyingAway) return;
  // When no boss is found either, Aim leaves the angle alone and the bullet flies straight on.
  if (!_target) TargetBoss();
  Aim();
}

void PlayerBullet::Aim() {
  if (GameObject* target = _target.get()) {
    Vector3 d = target->transform().position() - transform().position();
    // At exact overlap there is no direction: atan2(0, 0) gives 0 and would snap the bullet to
    // angle 0, so the old angle stays. Otherwise d = (0, 5) gives 90 degrees.
    if (d.x != 0 || d.y != 0) {
      Vector3 e = transform().eulerAngles();
      transform().SetEulerAngles({e.x, e.y, std::atan2(d.y, d.x) * kRadToDeg});
    }
  }
  if (Rigidbody2D* b = body.get()) {
    Vector3 f = transform().right();
    b->velocity = Vector2(f.x, f.y) * speed;
  }
}

void PlayerBullet::OnContactStart(Collider2D& other) {
  if (_flyingAway) return;
  GameObject& hit = other.gameObject();
  if (hit.CompareTag("Boss")) {
    if (auto* hp = hit.GetComponent<BossHP>()) hp->TakeDamage(damage);
    Tweens::KillTarget(&gameObject());
    HitEffect(true, hit.transform().eulerAngles().z, false);
    world().Destroy(&gameObject());
  } else if (hit.CompareTag("Orbiter")) {
    if (OrbiterTarget* orbiter = PlayerShots::OrbiterOn(hit)) orbiter->TakeDamage(damage);
    Tweens::KillTarget(&gameObject());
    HitEffect(false, 0, false);
    world().Destroy(&gameObject());
  } else if (hit.CompareTag("OrbiterShield")) {
    _flyingAway = true;
    Log::Info("Flying away now");
    Vector3 e = transform().eulerAngles();
    float side = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    transform().SetEulerAngles({e.x, e.y, e.z + side * DEFLECT_TURN});
    if (Rigidbody2D* b = body.get()) {
      Vector3 f = transform().right();
      b->velocity = Vector2(f.x, f.y) * (speed * DEFLECT_SPEED_FACTOR);
    }
    Vector3 full = transform().localScale();
    Tweens::ScaleTo(&gameObject(), full * DEFLECT_SCALE, DEFLECT_SHRINK_TIME);
    StartRoutine(Deflected());
  }
}

Routine PlayerBullet::Deflected() {
  co_await WaitSeconds(DEFLECT_LIFETIME);
  Tweens::KillTarget(&gameObject());
  HitEffect(false, 0, true);
  world().Destroy(&gameObject());
}

GameObject* PlayerBullet::SpawnHitEffect(const std::string& hitVFX, Vector3 at, const float* bossZ, Color color) {
  const Template* t = hitVFX.empty() ? nullptr : Templates::Find(hitVFX);
  if (!t) return nullptr;
  GameObject* fx = Instantiate(*t, nullptr, at, Quaternion::Euler({0, 0, 0}));
  if (!fx) return nullptr;
  if (bossZ) {
    // The effect's x angle follows the boss's z angle; its other two angles stay as built.
    Vector3 e = fx->transform().eulerAngles();
    fx->transform().SetEulerAngles({*bossZ, e.y, e.z});
  }
  if (auto* burst = fx->GetComponent<ParticleBurst>()) burst->startColor = color;
  return fx;
}

void PlayerBullet::HitEffect(bool bossRotation, float bossZ, bool greyStart) {
  Color color(kDeflectGrey, kDeflectGrey, kDeflectGrey, 1.0f);
  if (!greyStart) {
    auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>();
    color = sprite ? sprite->color : KeyColor(KeyGrey::Slot5);
  }
  SpawnHitEffect(hitVFX, transform().position(), bossRotation ? &bossZ : nullptr, color);
}

}  // namespace rr
