#include "player/attacks/PlayerGutterBullet.h"

#include <cmath>

#include "enemies/BossHP.h"
#include "enemies/FightCalls.h"
#include "enemies/OrbiterTarget.h"
#include "fight/EnemyBase.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerAttackFile.h"
#include "player/PlayerBullet.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/PlayerGutterJuice.h"
#include "player/attacks/PlayerGutterPickup.h"
#include "player/attacks/PlayerShots.h"
#include "player/attacks/WhaleGutterAttack.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr int kHitParticleShare = 3;  // a hit bursts damage / 3 particles

WhaleGutterAttack* AttackOf(GameObject* o) { return o ? o->GetComponent<WhaleGutterAttack>() : nullptr; }
}  // namespace

void PlayerGutterBullet::OnCreate() {
  if (!body) body = gameObject().GetComponent<Rigidbody2D>();
}

void PlayerGutterBullet::OnEnable() {
  if (_gameFinished == 0) _gameFinished = FightCalls::JoinGameFinished(world(), [this] { KillAttack(); });
}

void PlayerGutterBullet::OnDisable() {
  FightCalls::LeaveGameFinished(world(), _gameFinished);
  _gameFinished = 0;
}

void PlayerGutterBullet::StartAttack(GameObject* origin, GameObject* target, bool insideAttackZone, Vector3 zonePos,
                                     float zoneRad) {
  if (insideAttackZone) {
    _insidePowerUpArea = true;
    _powerUpPosition = zonePos;
    _powerUpRadius = zoneRad;
  } else if (EnemyBase* enemy = _attachedEnemy.get()) {
    // Back toward the arena's centre: the boss's, which a "MoveBoss" may have taken off the origin.
    _powerUpPosition = enemy->transform().position();
  }
  if (auto* trail = gameObject().GetComponent<TrailRenderer>())
    if (auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>()) {
      trail->startColor = sprite->color;
      trail->endColor = Color(sprite->color.r, sprite->color.g, sprite->color.b, 0);
    }
  world().Service<AudioManager>().Play(THROW_CUE_PREFIX + std::to_string(bulletLevel), /*allowOverlap=*/true, false);
  _playerAttackOrigin = origin;
  GameObject* thrower = origin;
  if (origin && origin->parent() && origin->parent()->parent()) thrower = origin->parent()->parent();
  _playerTransform = thrower;
  _currentTarget = target;
  if (origin) transform().SetPosition(origin->transform().position());
  if (target) FlyAt(target->transform().position());
}

void PlayerGutterBullet::FlyAt(Vector3 point) {
  Vector3 d = point - transform().position();
  if (d.x != 0 || d.y != 0) transform().SetEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg});
  Fly();
}

void PlayerGutterBullet::Fly() {
  if (Rigidbody2D* b = body.get()) {
    Vector3 f = transform().right();
    b->velocity = Vector2(f.x, f.y) * speed;
  }
}

void PlayerGutterBullet::OnFixedUpdate() {
  if (_killing) return;
  if (_recalling) {
    GameObject* thrower = _playerTransform.get();
    if (!thrower) {
      world().Destroy(&gameObject());
      return;
    }
    GameObject* aim = _playerAttackOrigin ? _playerAttackOrigin.get() : thrower;
    FlyAt(aim->transform().position());
    const Vector3 gap = thrower->transform().position() - transform().position();
    if (std::hypot(gap.x, gap.y) <= CATCH_DISTANCE) Caught(*thrower);
    return;
  }
  EnemyBase* enemy = _attachedEnemy.get();
  if (_enemyHitType != EnemyHitType::None) {
    if (enemy && !enemy->isOpen) {
      const bool inside = enemy->InBounds(transform().position());
      if (inside == _travellingToArena) SpawnPickUpAndDestroy();
    }
    return;
  }
  if (!_currentTarget && enemy) _currentTarget = &enemy->gameObject();
  if (GameObject* t = _currentTarget.get()) FlyAt(t->transform().position());
}

void PlayerGutterBullet::OnContactStart(Collider2D& other) {
  if (_killing || gameObject().destroyPending()) return;
  GameObject& hit = other.gameObject();
  if (_recalling) {
    if (hit.CompareTag("Player") || hit.CompareTag("Ghost")) Caught(hit);
    return;
  }
  if (_enemyHitType == EnemyHitType::None) {
    if (hit.CompareTag("Boss") || hit.CompareTag("Orbiter")) HitEnemy(hit);
    return;
  }
  if (hit.CompareTag("EnemyEdge") || hit.layer() == EnemyBase::EdgeLayer()) SpawnPickUpAndDestroy();
}

void PlayerGutterBullet::HitEnemy(GameObject& hit) {
  EnemyBase* enemy = _attachedEnemy.get();
  const bool open = enemy && enemy->isOpen;
  _enemyHitType = PlayerShots::Hurt(hit, damage);
  _travellingToArena = open || (enemy && !enemy->InBounds(hit));
  world().Service<AudioManager>().Play(BOUNCE_CUE, /*allowOverlap=*/true, false);

  auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>();
  const float bossZ = hit.transform().eulerAngles().z;
  if (GameObject* fx = PlayerBullet::SpawnHitEffect(hitVFX, transform().position(), &bossZ,
                                                    sprite ? sprite->color : KeyColor(GameGreys::Player)))
    if (auto* burst = fx->GetComponent<ParticleBurst>()) burst->count = damage / kHitParticleShare;

  // Back into the arena.
  const Vector3 at = transform().position();
  const Vector3 f3 = transform().right();
  Vector2 direction{f3.x, f3.y};
  if (_insidePowerUpArea) {
    Vector2 toZone = Vector2(_powerUpPosition.x - at.x, _powerUpPosition.y - at.y).normalized();
    const float spread = ZONE_TURN_PER_RADIUS * _powerUpRadius;
    direction = PlayerShots::Turned(toZone, Random::Range(-spread, spread));
  } else if (_travellingToArena) {
    const Vector2 reference = Vector2(_powerUpPosition.x - at.x, _powerUpPosition.y - at.y).normalized();
    direction = PlayerShots::BackIntoArena(world(), {at.x, at.y}, reference, 0);
  } else {
    direction = PlayerShots::Turned(direction, static_cast<float>(Random::Range(BOUNCE_TURN_MIN, BOUNCE_TURN_MAX + 1)));
  }
  transform().SetEulerAngles({0, 0, std::atan2(direction.y, direction.x) * kRadToDeg});
  Fly();
}

void PlayerGutterBullet::SpawnPickUpAndDestroy() {
  if (gameObject().destroyPending()) return;
  if (Rigidbody2D* b = body.get()) b->velocity = Vector2{0, 0};
  if (const Template* t = gutterPickup.empty() ? nullptr : Templates::Find(gutterPickup)) {
    GameObject* p = Instantiate(*t, nullptr, transform().position(), transform().rotation());
    if (auto* pickup = p->GetComponent<PlayerGutterPickup>()) {
      pickup->SetPickupLevel(bulletLevel);
      if (_recalling) pickup->Recall();
    }
  }
  world().Destroy(&gameObject());
}

void PlayerGutterBullet::Caught(GameObject& by) {
  if (gameObject().destroyPending()) return;
  if (WhaleGutterAttack* attack = AttackOf(&by)) attack->ArrowPickedUp(bulletLevel);
  world().Destroy(&gameObject());
}

void PlayerGutterBullet::Recall(GameObject* player) {
  if (!player) return;
  _playerTransform = player;
  _recalling = true;
  _playerAttackOrigin = player;
  if (!player->children().empty())
    if (GameObject* origin = player->children().front()->FindChild("AttackOrigin")) _playerAttackOrigin = origin;
}

void PlayerGutterBullet::KillAttack() {
  if (_killing) return;
  _killing = true;
  if (Rigidbody2D* b = body.get()) b->velocity = Vector2{0, 0};
  // The gutter is not lost with it: its thrower holds it again, for a revived fight.
  if (WhaleGutterAttack* attack = AttackOf(_playerTransform.get())) attack->ArrowPickedUp(bulletLevel);
  PlayerShots::ShrinkAway(*this, KILL_TIME);
}

void PlayerGutterBullet::RegisterTemplates() {
  const GutterTuning& t = AttackModuleTuning::Authored().gutter;
  for (int level = 1; level <= 3; ++level) {
    const int damage = t.damage[level - 1];
    const float speed = t.speed;
    Templates::Register({TEMPLATE_PREFIX + std::to_string(level), [level, damage, speed](GameObject& root) {
      World& w = root.world();
      const float size = 0.8f + 0.2f * static_cast<float>(level);  // of the level-1 whale
      auto* c = root.AddComponent<CircleCollider2D>();
      c->SetRadius(0.28f * size);
      c->SetTrigger(true);
      root.AddComponent<Rigidbody2D>();
      auto* trail = root.AddComponent<TrailRenderer>();
      trail->time = 0.25f;
      trail->startWidth = 0.3f * size;
      GameObject* sprite = w.CreateObject("Sprite", &root);
      auto* bodySprite = sprite->AddComponent<SpriteRenderer>();
      bodySprite->shape = Shape::RoundedBox(0.6f * size, 0.34f * size, 0.16f * size);
      bodySprite->color = KeyColor(GameGreys::Player);
      bodySprite->sortingOrder = 3;
      auto* tail = w.CreateObject("Tail", sprite)->AddComponent<SpriteRenderer>();
      tail->shape = Shape::RegularPolygon(3, 0.16f * size, 0);
      tail->color = KeyColor(GameGreys::Player);
      tail->sortingOrder = 3;
      tail->transform().SetLocalPosition({-0.36f * size, 0, 0});
      auto* eye = w.CreateObject("Eye", sprite)->AddComponent<SpriteRenderer>();
      eye->shape = Shape::Circle(0.04f * size);
      eye->color = KeyColor(GameGreys::Extra);
      eye->sortingOrder = 4;
      eye->transform().SetLocalPosition({0.15f * size, 0.04f * size, 0});
      sprite->AddComponent<PlayerGutterJuice>()->level = level;
      auto* g = root.AddComponent<PlayerGutterBullet>();
      g->damage = damage;
      g->speed = speed;
      g->bulletLevel = level;
      g->hitVFX = PlayerAttackFile::HIT_VFX;
      g->gutterPickup = PlayerGutterPickup::TEMPLATE;
    }});
  }
}

}  // namespace rr
