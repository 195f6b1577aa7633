#include "player/attacks/JugglePickUp.h"

#include <algorithm>
#include <cmath>

#include "enemies/FightCalls.h"
#include "fight/RoadAnchor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/PlayerJuggleAttack.h"
#include "player/attacks/PlayerJuggleBullet.h"
#include "player/attacks/PlayerShots.h"
#include "player/powerups/BasePowerup.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kPickupRadius = 0.35f;  // world units
constexpr float kShrinkFar = 1.5f;  // distance of the full scale, world units
constexpr float kZonePunch = 1.2f, kZonePunchTime = 0.25f;

PlayerJuggleAttack* AttackAbove(GameObject* o) {
  for (; o; o = o->parent())
    if (auto* a = o->GetComponent<PlayerJuggleAttack>()) return a;
  return nullptr;
}
}  // namespace

void JugglePickUp::Setup(bool permanentBullet) {
  _permanentBullet = permanentBullet;
  if (GameObject* s = gameObject().FindChild("SpriteCatchable")) s->SetActive(permanentBullet);
  if (GameObject* s = gameObject().FindChild("SpriteUncatchable")) s->SetActive(!permanentBullet);
  const float rest = permanentBullet ? 1.0f : restingScale;
  transform().SetLocalScale({0, 0, 1});
  Own(Tweens::ScaleTo(&gameObject(), rest, restAnimDuration)).SetEase(restAnimEase);
  if (GameObject* ship = world().FindWithTag("Player")) _playerAttack = ship->GetComponent<PlayerJuggleAttack>();
}

void JugglePickUp::OnEnable() {
  if (_gameFinished == 0)
    _gameFinished = FightCalls::JoinGameFinished(world(), [this] { Recall(world().FindWithTag("Player")); });
}

void JugglePickUp::OnDisable() {
  FightCalls::LeaveGameFinished(world(), _gameFinished);
  _gameFinished = 0;
}

void JugglePickUp::OnUpdate() {
  if (_destroying) return;
  const float dt = Time::deltaTime();
  if (_returningToPlayer) {
    GameObject* point = _returnPoint.get();
    if (!point) return;
    const float distance =
        PlayerShots::StepHome(gameObject(), point->transform().position(), returnToPlayerSpeed, RETURN_ACCELERATION, dt);
    const float k = std::clamp((distance - PICK_DISTANCE) / (kShrinkFar - PICK_DISTANCE), 0.0f, 1.0f);
    const float scale = 0.2f + 0.8f * k;
    transform().SetLocalScale({scale, scale, 1});
    if (distance <= PICK_DISTANCE) PickUp(AttackAbove(point));
    return;
  }
  PlayerJuggleAttack* attack = _playerAttack.get();
  if (attack && attack->GetInsideAttackZone() && !_flyingToZone) {
    _flyingToZone = true;
    Own(Tweens::MoveTo(&gameObject(), attack->transform().position(), timeToFlyToAttackZone));
    if (GameObject* zone = attack->attackZone.get(); zone && !Tweens::IsTweeningTarget(zone))
      Tweens::PunchScale(zone, Vector3{kZonePunch, kZonePunch, 0}, kZonePunchTime, 5, 0.5f);
  }
  float spin = maxRotationSpeed;
  if (!_permanentBullet) {
    _destroyTimer += dt;
    spin = maxRotationSpeed * std::max(0.0f, 1 - _destroyTimer / timeToDestroy);
    if (_destroyTimer >= timeToDestroy) {
      _destroying = true;
      GameObject* self = &gameObject();
      Own(Tweens::ScaleTo(self, 0.0f, EXPIRE_TIME)).OnComplete([self] { self->world().Destroy(self); });
      return;
    }
  }
  if (GameObject* s = sprite.get()) {
    Vector3 e = s->transform().localEulerAngles();
    s->transform().SetLocalEulerAngles({e.x, e.y, e.z + spin * dt});
  }
}

void JugglePickUp::ReturnTo(GameObject* point) {
  _returnPoint = point;
  _returningToPlayer = true;
  Tweens::KillTarget(&gameObject());
}

void JugglePickUp::Recall(GameObject* player) {
  if (!player || _destroying) return;
  GameObject* point = player;
  for (GameObject* c : player->children())
    if (c->CompareTag(PlayerJuggleAttack::HOLDER_TAG)) point = c;
  ReturnTo(point);
}

void JugglePickUp::OnContactStart(Collider2D& other) {
  if (_destroying || gameObject().destroyPending()) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag(PlayerJuggleAttack::HOLDER_TAG)) {
    GameObject* ship = o.parent();
    if (!_returningToPlayer && !(ship && Powerups::BasePowerup::IsDashing(*ship))) ReturnTo(&o);
  } else if (o.CompareTag("Ghost")) {
    PickUp(o.GetComponent<PlayerJuggleAttack>());
  }
}

void JugglePickUp::PickUp(PlayerJuggleAttack* juggleAttack) {
  if (gameObject().destroyPending()) return;
  if (juggleAttack) juggleAttack->AddAmmo(1);
  Tweens::KillTarget(&gameObject());
  world().Destroy(&gameObject());
}

void JugglePickUp::RegisterTemplate() {
  const JuggleTuning& j = AttackModuleTuning::Authored().juggle;
  Templates::Register({TEMPLATE, [j](GameObject& root) {
    World& w = root.world();
    root.SetTag("JugglePickUp");
    root.SetLayer(PlayerJuggleBullet::JuggleLayer());
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(kPickupRadius);
    c->SetTrigger(true);
    GameObject* sprite = w.CreateObject("Sprite", &root);
    auto* catchable = w.CreateObject("SpriteCatchable", &root);
    auto* cs = catchable->AddComponent<SpriteRenderer>();
    cs->shape = Shape::RegularPolygon(5, 0.3f);
    cs->color = KeyColor(GameGreys::Extra);
    cs->sortingOrder = 5;
    auto* uncatchable = w.CreateObject("SpriteUncatchable", &root);
    auto* us = uncatchable->AddComponent<SpriteRenderer>();
    us->shape = Shape::RegularPolygon(4, 0.26f);
    us->color = KeyColor(GameGreys::Player);
    us->sortingOrder = 5;
    catchable->SetParent(sprite, false);
    uncatchable->SetParent(sprite, false);
    root.AddComponent<RoadAnchor>();  // a boss that moves takes the road, and the pickup, along
    auto* p = root.AddComponent<JugglePickUp>();
    p->sprite = sprite;
    p->timeToDestroy = j.timeToDestroy;
  }});
}

}  // namespace rr
