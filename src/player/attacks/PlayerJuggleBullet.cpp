#include "player/attacks/PlayerJuggleBullet.h"

#include <algorithm>
#include <cmath>

#include "enemies/BossHP.h"
#include "enemies/FightCalls.h"
#include "enemies/OrbiterTarget.h"
#include "fight/EnemyBase.h"
#include "fight/FightServices.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerAttackFile.h"
#include "player/PlayerBullet.h"
#include "player/PlayerMovement.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/JugglePickUp.h"
#include "player/attacks/PlayerJuggleAttack.h"
#include "player/attacks/PlayerShots.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr int kJuggleLayerIndex = 14;     // the usual index of "Juggle"
constexpr float kStartScale = 0.001f;     // of full scale, at the toss
constexpr float kZoneTurnPerRadius = 10;  // degrees either way per unit of zone radius
constexpr float kShrinkNear = 0.2f, kShrinkFar = 1.0f;  // scale of a returning ball at pickUpDistance / 1 unit

PlayerJuggleAttack* AttackAbove(GameObject* o) {
  for (; o; o = o->parent())
    if (auto* a = o->GetComponent<PlayerJuggleAttack>()) return a;
  return nullptr;
}

GameObject* ShipAbove(GameObject* o) {
  for (; o; o = o->parent())
    if (o->CompareTag("Player") || o->CompareTag("Ghost")) return o;
  return nullptr;
}
}  // namespace

int PlayerJuggleBullet::JuggleLayer() {
  const int layer = Layers::Claim("Juggle", kJuggleLayerIndex);
  return layer < 0 ? 0 : layer;
}

void PlayerJuggleBullet::OnCreate() {
  if (!body) body = gameObject().GetComponent<Rigidbody2D>();
  _damage = secondaryDamage;
}

void PlayerJuggleBullet::OnEnable() {
  if (_gameFinished == 0)
    _gameFinished = FightCalls::JoinGameFinished(world(), [this] { Recall(world().FindWithTag("Player")); });
}

void PlayerJuggleBullet::OnDisable() {
  FightCalls::LeaveGameFinished(world(), _gameFinished);
  _gameFinished = 0;
}

void PlayerJuggleBullet::StartAttack(GameObject* origin, GameObject* target, float timeToShoot) {
  _playerAttackOrigin = origin;
  _playerTransform = ShipAbove(origin);
  if (!gameObject().children().empty()) _spriteTransform = gameObject().children().front();
  if (origin) {
    transform().SetPosition(origin->transform().position());
    transform().SetEulerAngles(origin->transform().eulerAngles());
  }
  _currentTarget = target;
  GameObject* ship = world().FindWithTag("Player");  // a ghost's ball turns with the ship too
  auto* m = ship ? ship->GetComponent<PlayerMovement>() : nullptr;
  _directionModifier = m ? -static_cast<float>(static_cast<int>(m->direction)) : 1.0f;
  StartRoutine(Toss(timeToShoot));
}

Routine PlayerJuggleBullet::Toss(float seconds) {
  _tossing = true;
  const Vector3 full = transform().localScale();
  transform().SetLocalScale(full * kStartScale);
  Own(Tweens::ScaleTo(&gameObject(), full, seconds)).SetEase(Ease::OutBack);
  Own(Tweens::FloatTo(this, [this] { return _rotationSpeed; }, [this](float v) { _rotationSpeed = v; },
                      maxRotationSpeed, seconds));
  for (float t = 0; t < seconds;) {
    const float k = std::clamp(t / seconds, 0.0f, 1.0f);
    _currentThrowPosition = {throwCurveX.Evaluate(k) * throwPosition.x * _directionModifier,
                             throwCurveY.Evaluate(k) * throwPosition.y};
    transform().SetLocalPosition({_currentThrowPosition.x, _currentThrowPosition.y, 0});
    co_await NextFrame();
    t += Time::deltaTime();
  }
  // Off the holder and away.
  const Vector3 at = transform().position();
  gameObject().SetParent(nullptr);
  transform().SetPosition(at);
  Own(Tweens::PunchScale(&gameObject(), Vector3{0.75f, 0.75f, 0}, seconds * 0.5f, 5, 0.3f));
  _tossing = false;
  if (GameObject* target = _currentTarget.get()) {
    Vector3 d = target->transform().position() - at;
    FlyAlong({d.x, d.y}, launchSpeed);
  }
}

void PlayerJuggleBullet::MakeFirstBullet() {
  _permanentBullet = true;
  if (GameObject* s = gameObject().FindChild("SpriteCatchable")) s->SetActive(true);
  if (GameObject* s = gameObject().FindChild("SpriteUncatchable")) s->SetActive(false);
  _damage = mainDamage;
}

void PlayerJuggleBullet::FlyAlong(Vector2 direction, float speed) {
  const Vector2 d = direction.normalized();
  if (d.x == 0 && d.y == 0) return;
  transform().SetEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg});
  if (Rigidbody2D* b = body.get()) b->velocity = d * speed;
}

void PlayerJuggleBullet::OnUpdate() {
  if (GameObject* s = _spriteTransform.get()) {
    Vector3 e = s->transform().localEulerAngles();
    s->transform().SetLocalEulerAngles({e.x, e.y, e.z + _rotationSpeed * _directionModifier * Time::deltaTime()});
  }
}

void PlayerJuggleBullet::OnFixedUpdate() {
  if (_tossing || _killing) return;
  EnemyBase* enemy = _attachedEnemy.get();
  if (!HasHit()) {
    if (!_currentTarget && enemy) _currentTarget = &enemy->gameObject();
    if (GameObject* t = _currentTarget.get()) {
      Vector3 d = t->transform().position() - transform().position();
      FlyAlong({d.x + animationOffset.x, d.y + animationOffset.y}, launchSpeed);
    }
    return;
  }
  if (_returningToPlayer) {
    GameObject* point = _returnPoint.get();
    if (!point) {
      world().Destroy(&gameObject());
      return;
    }
    if (Tweens::IsTweeningTarget(&gameObject())) return;
    if (Rigidbody2D* b = body.get()) b->velocity = Vector2{0, 0};
    const float distance = PlayerShots::StepHome(gameObject(), point->transform().position(), returnToPlayerSpeed,
                                                 RETURN_ACCELERATION, Time::fixedDeltaTime());
    const float k = std::clamp((distance - pickUpDistance) / (1.0f - pickUpDistance), 0.0f, 1.0f);
    const float scale = std::clamp(kShrinkNear + k * (kShrinkFar - kShrinkNear), kShrinkNear, kShrinkFar);
    transform().SetLocalScale({scale, scale, 1});
    if (distance <= pickUpDistance) {
      if (PlayerJuggleAttack* a = AttackAbove(point)) a->AddAmmo(1);
      world().Destroy(&gameObject());
    }
    return;
  }
  if (enemy && !enemy->isOpen && enemy->InBounds(transform().position()) == _travellingToArena) SpawnPickUpAndDestroy();
}

void PlayerJuggleBullet::OnContactStart(Collider2D& other) {
  if (_killing || gameObject().destroyPending()) return;
  GameObject& hit = other.gameObject();
  if (!HasHit()) {
    if (!_tossing && (hit.CompareTag("Boss") || hit.CompareTag("Orbiter"))) HitEnemy(hit);
    return;
  }
  if (hit.CompareTag(PlayerJuggleAttack::HOLDER_TAG)) {
    if (_caught) return;
    ReturnTo(&hit);
    if (_permanentBullet) {
      _caught = true;
      Tweens::KillTarget(&gameObject());
      if (PlayerJuggleAttack* a = AttackAbove(&hit)) a->AddAmmo(1);
      if (auto* camera = world().Find<CameraControl>()) camera->Freeze(CATCH_FREEZE);
      Own(Tweens::PunchScale(&gameObject(), Vector3{1.2f, 1.2f, 0}, 0.2f, 5, 0.4f));
    }
    return;
  }
  if (!_returningToPlayer && (hit.CompareTag("EnemyEdge") || hit.layer() == EnemyBase::EdgeLayer()))
    SpawnPickUpAndDestroy();
}

void PlayerJuggleBullet::HitEnemy(GameObject& hit) {
  EnemyBase* enemy = _attachedEnemy.get();
  const bool open = enemy && enemy->isOpen;
  _enemyHitType = PlayerShots::Hurt(hit, _damage);
  _travellingToArena = (open && _enemyHitType == EnemyHitType::Boss) || (enemy && !enemy->InBounds(hit));
  GameObject* ship = world().FindWithTag("Player");
  auto* m = ship ? ship->GetComponent<PlayerMovement>() : nullptr;
  _directionModifier = m ? -static_cast<float>(static_cast<int>(m->direction)) : 1.0f;
  world().Service<AudioManager>().Play(BOUNCE_CUE, /*allowOverlap=*/true, false);
  const float bossZ = hit.transform().eulerAngles().z;
  auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>();
  PlayerBullet::SpawnHitEffect(hitVFX, transform().position(), &bossZ, sprite ? sprite->color : KeyColor(GameGreys::Player));

  const Vector3 at = transform().position();
  const Vector3 f = transform().right();
  Vector2 direction{f.x, f.y};
  if (_insidePowerUpArea) {
    const float spread = kZoneTurnPerRadius * _powerUpRadius;
    direction = PlayerShots::Turned(Vector2(_powerUpPosition.x - at.x, _powerUpPosition.y - at.y).normalized(),
                                    Random::Range(-spread, spread));
  } else {
    if (_travellingToArena) {
      const Vector2 reference = Vector2(_powerUpPosition.x - at.x, _powerUpPosition.y - at.y).normalized();
      direction = PlayerShots::BackIntoArena(world(), {at.x, at.y}, reference, _directionModifier);
    } else {
      direction = PlayerShots::Turned(direction, Random::Range(reboundRangeMin, reboundRangeMax) * _directionModifier);
    }
    direction = AvoidTraffic(direction);
  }
  FlyAlong(direction, reboundSpeed);
}

Vector2 PlayerJuggleBullet::AvoidTraffic(Vector2 direction) const {
  PhysicsWorld& physics = world().Service<PhysicsWorld>();
  // Balls and pickups, and the player's bullets where a scene names their layer.
  uint32_t traffic = 1u << JuggleLayer();
  if (const int bullets = Layers::NameToLayer("Bullet"); bullets >= 0) traffic |= 1u << bullets;
  const uint32_t edge = 1u << EnemyBase::EdgeLayer();
  const Vector3 p = transform().position();
  Vector2 from{p.x, p.y};
  from = from + direction.normalized() * AVOID_AHEAD;
  for (int i = 0; i < AVOID_TRIES; ++i) {
    RaycastHit2D hit = physics.Raycast(from, direction, PhysicsWorld::kUnlimited, traffic);
    if (!hit) return direction;
    GameObject& o = hit.collider->gameObject();
    auto* ball = o.GetComponent<PlayerJuggleBullet>();
    const bool busy = o.CompareTag("JugglePickUp") || (ball && ball != this && ball->HasHit());
    if (!busy) return direction;
    const Vector2 turned = PlayerShots::Turned(direction, AVOID_TURN);
    if (!physics.Raycast({p.x, p.y}, turned, PhysicsWorld::kUnlimited, edge)) return direction;
    direction = turned;
    from = {p.x, p.y};
  }
  return direction;
}

void PlayerJuggleBullet::ReturnTo(GameObject* point) {
  _returnPoint = point;
  _returningToPlayer = true;
  if (Rigidbody2D* b = body.get()) b->velocity = Vector2{0, 0};
}

void PlayerJuggleBullet::Recall(GameObject* player) {
  if (!player || _killing) return;
  if (_tossing) {  // still in the hand: it simply stays there
    if (PlayerJuggleAttack* a = AttackAbove(player)) a->AddAmmo(1);
    world().Destroy(&gameObject());
    return;
  }
  if (_enemyHitType == EnemyHitType::None) _enemyHitType = EnemyHitType::Boss;  // flies home, hits nothing
  GameObject* point = player;
  for (GameObject* c : player->children())
    if (c->CompareTag(PlayerJuggleAttack::HOLDER_TAG)) point = c;
  ReturnTo(point);
}

void PlayerJuggleBullet::SpawnPickUpAndDestroy() {
  if (gameObject().destroyPending() || _returningToPlayer) return;
  if (Rigidbody2D* b = body.get()) b->velocity = Vector2{0, 0};
  const Template* t = jugglerPickup.empty() ? nullptr : Templates::Find(jugglerPickup);
  if (t) {
    GameObject* p = Instantiate(*t, nullptr, transform().position(), Quaternion::Euler({0, 0, 0}));
    if (auto* pickup = p->GetComponent<JugglePickUp>()) pickup->Setup(_permanentBullet);
    if (GameObject* ship = world().FindWithTag("Player"))
      for (PlayerJuggleAttack* a : {ship->GetComponent<PlayerJuggleAttack>()})
        if (a) a->DestroyedBullet(&gameObject(), p);
    if (TrailRenderer* tr = trail.get()) {
      auto* moved = p->AddComponent<TrailRenderer>();
      moved->time = tr->time;
      moved->startWidth = tr->startWidth;
      moved->startColor = tr->startColor;
      moved->endColor = tr->endColor;
    }
  }
  world().Destroy(&gameObject());
}

void PlayerJuggleBullet::KillAttack() {
  if (_killing) return;
  _killing = true;
  if (Rigidbody2D* b = body.get()) b->velocity = Vector2{0, 0};
  PlayerShots::ShrinkAway(*this, KILL_TIME);
}

void PlayerJuggleBullet::RegisterTemplates() {
  const JuggleTuning& j = AttackModuleTuning::Authored().juggle;
  struct Kind {
    const char* name;
    float radius;
  };
  for (Kind k : {Kind{"Slow", 0.22f}, Kind{"Medium", 0.26f}, Kind{"Fast", 0.3f}}) {
    Templates::Register({TEMPLATE_PREFIX + std::string(k.name), [j, k](GameObject& root) {
      World& w = root.world();
      root.SetLayer(JuggleLayer());
      auto* c = root.AddComponent<CircleCollider2D>();
      c->SetRadius(k.radius);
      c->SetTrigger(true);
      root.AddComponent<Rigidbody2D>();
      GameObject* sprite = w.CreateObject("Sprite", &root);
      auto* catchable = w.CreateObject("SpriteCatchable", sprite);
      auto* cs = catchable->AddComponent<SpriteRenderer>();
      cs->shape = Shape::RegularPolygon(5, k.radius * 1.2f);
      cs->color = KeyColor(GameGreys::Extra);
      cs->sortingOrder = 6;
      catchable->SetActive(false);
      auto* us = w.CreateObject("SpriteUncatchable", sprite)->AddComponent<SpriteRenderer>();
      us->shape = Shape::RegularPolygon(4, k.radius);
      us->color = KeyColor(GameGreys::Player);
      us->sortingOrder = 6;
      auto* tr = root.AddComponent<TrailRenderer>();
      tr->time = 0.15f;
      tr->startWidth = k.radius;
      tr->startColor = KeyColor(GameGreys::Player, 0.5f);
      tr->endColor = KeyColor(GameGreys::Player, 0.0f);
      auto* ball = root.AddComponent<PlayerJuggleBullet>();
      ball->trail = tr;
      ball->mainDamage = j.mainDamage;
      ball->secondaryDamage = j.secondaryDamage;
      ball->launchSpeed = j.launchSpeed;
      ball->reboundSpeed = j.reboundSpeed;
      ball->throwPosition = j.throwPosition;
      ball->animationOffset = j.animationOffset;
      ball->throwCurveX = j.throwCurveX;
      ball->throwCurveY = j.throwCurveY;
      ball->hitVFX = PlayerAttackFile::HIT_VFX;
      ball->jugglerPickup = JugglePickUp::TEMPLATE;
    }});
  }
}

}  // namespace rr
