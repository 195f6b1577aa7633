#include "enemies/projectiles/Comet.h"

#include <cassert>

#include "enemies/projectiles/CometExplosion.h"
#include "enemies/projectiles/ProjectileValues.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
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
constexpr float kReticleTime = 0.35f;     // seconds of the reticle's grow and shrink
constexpr float kMarkerGrowTime = 0.5f;   // seconds of the hit marker's grow on lock
constexpr float kKillFadeTime = 0.2f;     // seconds of the marker's and reticle's exit on a kill
constexpr float kExplosionScale = 1.05f;  // of the body's scale
constexpr float kHidden = 0.001f;         // scale of a marker before it grows
constexpr float kReticleRadius = 0.7f;    // units
constexpr float kMarkerRadius = 0.9f;     // units at size 1

Vector2 XY(Vector3 v) { return {v.x, v.y}; }
Vector3 At(Vector2 v) { return {v.x, v.y, 0}; }

// The name must be registered beforehand, since the result is dereferenced right after the
// assertion.
const Template& TemplateNamed(const std::string& name) {
  const Template* t = Templates::Find(name);
  assert(t && "a comet template is registered with the comet (Comet::RegisterMove)");
  return *t;
}
}  // namespace

void Comet::OnCreate() {
  // The template's children: the trail first, the spinning body second.
  if (GameObject* line = gameObject().FindChild("Line")) _line = line->GetComponent<LineRenderer>();
  _square = gameObject().FindChild("Square");
  assert(_line && _square && "the comet template has a \"Line\" and a \"Square\" child");
}

// Without a player the last target stands, so a homing trail still has a point to reach.
Vector2 Comet::PlayerPosition() const { return _player ? XY(_player->transform().position()) : endPos; }

void Comet::OnStart() {
  EnemyAttack::OnStart();
  // Written as a negation so that NaN is caught as well as zero and negatives; OnUpdate divides by
  // size.
  if (!(size > 0)) {
    Log::Warning(gameObject().name() + ": Comet Size " + FloatToString(size) + " is not above 0; using 1");
    size = 1;
  }
  _player = world().FindWithTag("Player");
  if (endOnPlayer && _player) {
    endPos = PlayerPosition();
    // As a child of the player, the reticle follows the ship without any code here moving it.
    GameObject* reticle = Instantiate(TemplateNamed(playerTargetTemplate), _player.get());
    reticle->transform().SetLocalPosition({0, 0, 0});
    reticle->transform().SetLocalScale({kHidden, kHidden, kHidden});
    reticle->transform().SetLocalEulerAngles({0, 0, static_cast<float>(Random::Range(0, 360))});
    Own(Tweens::ScaleTo(reticle, 1.0f, kReticleTime).SetEase(Ease::OutBack));
    _playerTarget = reticle;
  }
  transform().SetPosition(At(startPos));
  // Size goes to the body and the collider separately, not to the root, so the line, another child
  // of the root, is not scaled with them.
  _square->transform().SetLocalScale(_square->transform().localScale() * size);
  if (auto* c = gameObject().GetComponent<CircleCollider2D>()) c->SetRadius(c->radius() * size);

  GameObject* marker = Instantiate(TemplateNamed(hitPointVFXTemplate), gameObject().parent(), At(endPos),
                                   Quaternion::identity());
  marker->transform().SetLocalScale({kHidden, kHidden, kHidden});
  _hitPointVFX = marker;

  Vector3 here = transform().position();
  // Two equal points to begin with: the first stays at the body, the second is the head that
  // DrawTrail moves.
  _line->SetPositions({here, here});
  _positions = _line->positions();
  if (auto* audio = Find<AudioManager>()) _lineSound = audio->Play(LINE_CUE, /*allowOverlap=*/true);
  _renderer = _square->GetComponent<SpriteRenderer>();
}

void Comet::OnUpdate() {
  float dt = Time::deltaTime();
  // Larger comets spin more slowly: 240 degrees/s at size 1 becomes 120 at size 2.
  _square->transform().Rotate({0, 0, rotationSpeed / size * dt});
  DrawTrail(dt);
  if (_hitPointVFX) _hitPointVFX->transform().SetRotation(_square->transform().rotation());
  // Comes after DrawTrail, so a comet that locks in this frame also starts to fly in it.
  if (_positionLocked) Fly(dt);
}

void Comet::DrawTrail(float dt) {
  if (_positionLocked || _killed) return;
  if (endOnPlayer) endPos = PlayerPosition();
  _timer += dt;
  std::vector<Vector3> points = _line->positions();
  Vector3 target = At(endPos);
  Vector3 direction = (target - points.back()).normalized();
  points.front() = transform().position();
  if (_timer >= timeToPoint) {
    points.push_back(points.back());
    _timer = 0;
  }
  points.back() = points.back() + direction * (dt * lockOnSpeed);
  _line->SetPositions(points);
  _positions = points;
  _homingTime += dt;
  if (Vector2::Distance(XY(points.back()), endPos) < LOCK_DISTANCE || (endOnPlayer && _homingTime >= maxHomingTime))
    Lock();
}

void Comet::Lock() {
  _positionLocked = true;
  if (auto* audio = Find<AudioManager>()) {
    audio->Stop(_lineSound);
    audio->Play(LOCK_CUE, /*allowOverlap=*/true);
  }
  if (_playerTarget) {
    Ref<GameObject> reticle = _playerTarget;
    // The tween outlives this call, so it holds its own reference; the check covers an explosion
    // that has removed the reticle in the meantime.
    Own(Tweens::ScaleTo(reticle.get(), 0.0f, kReticleTime).SetEase(Ease::InBack)).OnComplete([reticle] {
      if (reticle) Destroy(reticle.get());
    });
  }
  // Last reading of the ship's position. From here on the target no longer moves.
  if (endOnPlayer) endPos = PlayerPosition();
  std::vector<Vector3> points = _line->positions();
  // Closes the remaining gap of less than LOCK_DISTANCE, so the trail ends on the target itself.
  points.push_back(At(endPos));
  _line->SetPositions(points);
  if (_hitPointVFX) {
    // The marker was placed at the target known at the start, which a homing comet may have left
    // far behind.
    _hitPointVFX->transform().SetPosition(At(endPos));
    Own(Tweens::ScaleTo(_hitPointVFX.get(), size, kMarkerGrowTime));
  }
  _positions = points;
}

void Comet::Fly(float dt) {
  if (_exploded) return;
  // Pinning the first vertex to the body makes the trail vanish behind it. _positions is never
  // emptied: vertices are erased here only while more than one is left, and the retraction stops
  // at two.
  if (_positions.size() > 1) _positions.front() = transform().position();
  Vector3 here = transform().position();
  if (Vector3::Distance(here, _positions.back()) <= VERTEX_REACHED) {
    Explode();
    return;
  }
  Vector3 next = _positions.size() > 1 ? _positions[1] : _positions.back();
  // MoveTowards stops at the vertex, so a fast comet cannot cut a bend, and it passes at most one
  // vertex per frame.
  transform().SetPosition(Vector3::MoveTowards(here, next, travelSpeed * dt));
  // With two vertices left, coming within 0.3 of the second drops the first; the next frame finds
  // the body at the end and explodes.
  if (_positions.size() > 1 && Vector3::Distance(transform().position(), _positions[1]) < VERTEX_REACHED)
    _positions.erase(_positions.begin());
  _line->SetPositions(_positions);
  travelSpeed += acceleration * dt;
}

void Comet::Explode() {
  if (_exploded) return;
  _exploded = true;
  GameObject* blast = Instantiate(TemplateNamed(explosion), gameObject().parent(), transform().position(),
                                  _square->transform().rotation());
  CarryOn(*blast);
  blast->transform().SetLocalScale(_square->transform().localScale() * kExplosionScale);
  if (_renderer && _renderer->isVisible())
    if (auto* audio = Find<AudioManager>()) audio->Play(LAND_CUE, 1.0f, 1.0f);
  if (auto* audio = Find<AudioManager>()) audio->Stop(_lineSound);
  if (_hitPointVFX) world().Destroy(_hitPointVFX.get());
  if (_playerTarget) world().Destroy(_playerTarget.get());
  world().Destroy(&gameObject());
}

void Comet::OnContactEnter(Collider2D& other) {
  // The flag is tested first, so a comet that has exploded does not deal a second hit.
  if (!_exploded && HurtPlayer(other)) Explode();
}

void Comet::OnContactStay(Collider2D& other) {
  // A refused hit (immunity, shield) leaves the comet going; it hurts as soon as one lands.
  if (!_exploded && collidersLive() && HurtPlayer(other)) Explode();
}

void Comet::KillAttack(KilledFrom from) {
  // A second kill is ignored, as is one that comes after the explosion.
  if (!gameObject().activeInHierarchy() || _killed || _exploded) return;
  _killed = true;
  // An ending comet hurts no one: its body shrinks to nothing while a locked one still flies.
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(false);
  StartRoutine(KillRoutine(from));
}

Routine Comet::KillRoutine(KilledFrom from) {
  if (_hitPointVFX) {
    Ref<GameObject> marker = _hitPointVFX;
    if (auto* sprite = marker->GetComponent<SpriteRenderer>()) {
      Ref<SpriteRenderer> s = sprite;
      // Getter and setter go through a reference because a locked comet may explode, and destroy
      // the marker, during the fade.
      Own(Tweens::FadeTo(
              sprite, [s] { return s ? s->color : Color(); }, [s](Color c) { if (s) s->color = c; }, 0.0f,
              kKillFadeTime))
          .OnComplete([marker] { if (marker) Destroy(marker.get()); });
    } else {
      world().Destroy(marker.get());
    }
  }
  if (_playerTarget) {
    Ref<GameObject> reticle = _playerTarget;
    Own(Tweens::ScaleTo(reticle.get(), 0.0f, kKillFadeTime).SetEase(Ease::InBack)).OnComplete([reticle] {
      if (reticle) Destroy(reticle.get());
    });
  }
  if (auto* audio = Find<AudioManager>()) audio->Stop(_lineSound);

  // Retract the trail from its head.
  if (!_positions.empty()) {
    // The straight distance between the ends, measured once, so the speed stays constant: 12 units
    // give 9 units/s.
    float length = Vector3::Distance(_positions.front(), _positions.back());
    // Works on the back of the trail while Fly may be eating its front. Each pass either merges
    // the last two vertices or moves the last one closer, then waits a frame.
    while (_positions.size() > 2) {
      size_t n = _positions.size();
      if (Vector3::Distance(_positions[n - 1], _positions[n - 2]) < MERGE_DISTANCE) {
        _positions.pop_back();
      } else {
        _positions[n - 1] = Vector3::MoveTowards(_positions[n - 1], _positions[n - 2],
                                                 length * RETRACT_RATE * Time::deltaTime());
      }
      _line->SetPositions(_positions);
      co_await NextFrame();
    }
  }

  float seconds = from == KilledFrom::GameOver ? GAME_OVER_SHRINK_TIME : CLEAR_SHRINK_TIME;
  // Shrinking and fading take the same time, so waiting for the shrink covers both.
  Tween shrink = Own(Tweens::ScaleTo(_square.get(), 0.0f, seconds));
  if (auto* body = _square->GetComponent<SpriteRenderer>()) {
    Ref<SpriteRenderer> s = body;
    Own(Tweens::FadeTo(
        body, [s] { return s ? s->color : Color(); }, [s](Color c) { if (s) s->color = c; }, 0.0f, seconds));
  }
  co_await shrink;
  // Nothing is left to see of a comet that never locked: it goes. A locked one is still
  // flying and goes when it explodes.
  if (!_positionLocked) world().Destroy(&gameObject());
}

void Comet::RegisterMove() {
  CometExplosion::RegisterTemplate();
  Templates::Register({"CometHitPoint", [](GameObject& root) {
                         auto* ring = root.AddComponent<SpriteRenderer>();
                         ring->shape = Shape::Ring(kMarkerRadius, kMarkerRadius * 0.8f);
                         ring->color = KeyColor(GameGreys::Enemy);
                       }});
  Templates::Register({"CometPlayerTarget", [](GameObject& root) {
                         auto* reticle = root.AddComponent<SpriteRenderer>();
                         reticle->shape = Shape::Ring(kReticleRadius, kReticleRadius * 0.85f, 4);
                         reticle->color = KeyColor(GameGreys::Enemy);
                       }});
  MoveRegistry::Register<"Comet", Comet>({"Comet", [](GameObject& root) {
    const ProjectileValues& v = ProjectileValues::Authored();
    GameObject* line = root.world().CreateObject("Line", &root);
    auto* lr = line->AddComponent<LineRenderer>();
    lr->SetWidth(v.cometTrailWidth);
    lr->SetColor(KeyColor(GameGreys::Enemy));
    GameObject* square = root.world().CreateObject("Square", &root);
    auto* body = square->AddComponent<SpriteRenderer>();
    body->shape = Shape::Square(v.cometBodySize);
    body->color = KeyColor(GameGreys::Enemy);
    body->sortingOrder = 1;
    auto* collider = root.AddComponent<CircleCollider2D>();
    collider->SetRadius(v.cometBodySize * 0.5f);
    collider->SetTrigger(true);
    auto* comet = root.AddComponent<Comet>();
    comet->rotationSpeed = v.cometRotationSpeed;
    comet->lockOnSpeed = v.cometLockOnSpeed;
    comet->maxHomingTime = v.cometMaxHomingTime;
    comet->timeToPoint = v.cometTimeToPoint;
  }});
}

}  // namespace rr
