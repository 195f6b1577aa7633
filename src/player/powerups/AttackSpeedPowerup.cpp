#include "player/powerups/AttackSpeedPowerup.h"

#include <algorithm>

#include "fight/MoveRegistry.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerAttack.h"
#include "player/powerups/ActiveTrigger.h"
#include "player/powerups/InactiveTrigger.h"
#include "player/powerups/PowerupTuning.h"
#include "presentation/GameGreys.h"

namespace rr::Powerups {

void AttackSpeedPowerup::OnCreate() {
  const PowerupTuning& t = PowerupTuning::Authored();
  inactiveTimeToDespawn = t.inactiveTimeToDespawn;
  outlineRotationSpeedInactive = t.outlineRotationSpeedInactive;
  outlineRotationSpeedActive = t.outlineRotationSpeedActive;
  outlineRotationAcceleration = t.outlineRotationAcceleration;
  iconRotationSpeed = t.iconRotationSpeed;
  _inactiveIcon = gameObject().FindChild("InactiveIcon");
  if (GameObject* zone = gameObject().FindChild("Zone")) _collider = zone->GetComponent<CircleCollider2D>();
  // An outline that is already assigned is kept; the child is only the fallback.
  if (!outline)
    if (GameObject* o = gameObject().FindChild("Outline")) outline = o->GetComponent<SpriteRenderer>();
}

void AttackSpeedPowerup::OnStart() {
  _targetOutlineRotationSpeed = outlineRotationSpeedInactive;
  Place();
  if (GameObject* icon = _inactiveIcon.get()) icon->SetActive(true);
  GrowIn();
  // The zone takes no contacts until ActivatePowerup turns its collider on.
  if (CircleCollider2D* c = _collider.get()) c->SetEnabled(false);
}

void AttackSpeedPowerup::OnUpdate() {
  float dt = Time::deltaTime();
  Spin(_inactiveIcon.get(), iconRotationSpeed * dt);
  // Closes a share of the gap each frame: 20% at a step of 0.02 s. The cap at 1 stops a frame
  // longer than 0.1 s from overshooting the target.
  _outlineRotationSpeed += (_targetOutlineRotationSpeed - _outlineRotationSpeed) * std::min(1.0f, 10 * dt);
  if (SpriteRenderer* o = outline.get()) Spin(&o->gameObject(), _outlineRotationSpeed * dt);
  if (_activated) {
    _activeTime += dt;
    // The target itself climbs while active. With the default values it goes from 40 to 100
    // degrees per second after one second outside; each PlayerEnterZone sets it back to 160.
    _targetOutlineRotationSpeed += outlineRotationAcceleration * dt;
  } else {
    _inactiveTime += dt;
    if (_inactiveTime > inactiveTimeToDespawn && !_dying) KillPowerUp();
  }
  // For an activeTime of 10 the blink starts just after 8 s. The flag lets it start once, as the
  // condition stays true on later frames.
  if (_activated && !_disappearBlink && _activeTime > 0.8f * activeTime) {
    _disappearBlink = true;
    Blink(outline.get(), false);
  }
  if (_activeTime > activeTime && !_dying) KillPowerUp();
}

void AttackSpeedPowerup::ActivatePowerup(GameObject* other) {
  HideInactiveIcon(_inactiveIcon.get());
  if (CircleCollider2D* c = _collider.get()) c->SetEnabled(true);
  // Stops the entrance or a shrink already under way, so a pick-up during the shrink cancels the
  // pending destruction. It must come before the new ScaleTo, which has the same target.
  Tweens::KillTarget(&gameObject());
  _killTween.Kill();
  _dying = false;
  _isDeactivating = false;
  world().Service<AudioManager>().Play(PICKUP_CUE, /*allowOverlap=*/true, /*loop=*/false);
  // The zone's collider has a radius of 0.5, so a scale of twice `radius` makes it reach `radius`
  // world units once the zone child is at full size.
  Own(Tweens::ScaleTo(&gameObject(), Vector3{2 * radius, 2 * radius, 1}, 0.25f)).SetEase(Ease::OutBack);
  if (gameObject().children().size() > 1) Own(Tweens::ScaleTo(gameObject().children()[1], 1.0f, 0.12f));
  _player = other;
  _activated = true;
}

void AttackSpeedPowerup::PlayerEnterZone() {
  // Contacts count only after ActivatePowerup has set both the ship and the flag.
  if (!_activated || !_player) return;
  _playerInside = true;
  GameObject* zone = _collider ? &_collider->gameObject() : &gameObject();
  // ActiveTrigger calls this on every contact step, so the attacks are told repeatedly while the
  // ship stays inside.
  for (PlayerAttack* a : _player->GetComponents<PlayerAttack>()) a->EnteredAttackSpeedZone(transform().position(), radius, zone);
  _targetOutlineRotationSpeed = outlineRotationSpeedActive;
}

void AttackSpeedPowerup::PlayerLeaveZone() {
  if (!_activated) return;
  _playerInside = false;
  if (GameObject* p = _player.get())
    for (PlayerAttack* a : p->GetComponents<PlayerAttack>()) a->LeftAttackSpeedZone();
  _targetOutlineRotationSpeed = outlineRotationSpeedInactive;
}

void AttackSpeedPowerup::KillPowerUp() {
  _isDeactivating = true;
  _targetOutlineRotationSpeed = DYING_OUTLINE_SPEED;
  Tweens::KillTarget(&gameObject());
  SpriteRenderer* o = outline.get();
  GameObject* self = &gameObject();
  _dying = true;
  _killTween = Own(Tweens::ScaleTo(self, 0.0f, KILL_SHRINK_TIME)).SetEase(Ease::InBack).OnComplete([o, self] {
    // The blink's fades target the outline rather than this object, so the KillTarget above does
    // not reach them and they are stopped here before the destruction.
    if (o) Tweens::KillTarget(o);
    self->world().Destroy(self);
  });
}

void AttackSpeedPowerup::OnDestroy() {
  // Leaving counts also when the zone goes with the ship inside.
  if (_playerInside) PlayerLeaveZone();
}

void AttackSpeedPowerup::RegisterMove() {
  MoveRegistry::Register<"AttackSpeedPowerup", AttackSpeedPowerup>({"AttackSpeedPowerup", [](GameObject& root) {
    World& w = root.world();
    GameObject* icon = w.CreateObject("InactiveIcon", &root);
    auto* ic = icon->AddComponent<CircleCollider2D>();
    ic->SetRadius(0.5f);
    ic->SetTrigger(true);
    icon->AddComponent<InactiveTrigger>()->triggerPowerupType = InactiveTrigger::TriggerPowerupType::ATKSPD;
    auto* is = icon->AddComponent<SpriteRenderer>();
    is->shape = Shape::RegularPolygon(4, 0.4f);
    is->color = KeyColor(GameGreys::Extra);
    GameObject* zone = w.CreateObject("Zone", &root);
    zone->SetTag("PowerUp/AttackSpeed");  // what the flurry's ammo box meets
    auto* zc = zone->AddComponent<CircleCollider2D>();
    zc->SetRadius(0.5f);
    zc->SetTrigger(true);
    zone->AddComponent<ActiveTrigger>();
    auto* zs = zone->AddComponent<SpriteRenderer>();
    zs->shape = Shape::Circle(0.5f);
    zs->color = KeyColor(GameGreys::Extra, 0.15f);
    auto* os = w.CreateObject("Outline", &root)->AddComponent<SpriteRenderer>();
    os->shape = Shape::Ring(0.5f, 0.47f);
    os->color = KeyColor(GameGreys::Extra);
    root.AddComponent<AttackSpeedPowerup>();
  }});
}

}  // namespace rr::Powerups
