/*
 * Runs the two stages of the shield zone: a waiting icon, then a timed circle that charges while
 * the ship is inside. InactiveTrigger on the icon calls ActivatePowerup, which swaps icon for
 * zone; the contact callbacks then only keep a flag, and OnUpdate does the counting, the grant and
 * the removal.
 */
#include "player/powerups/ShieldPowerup.h"

#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHP.h"
#include "player/powerups/InactiveTrigger.h"
#include "presentation/GameGreys.h"

namespace rr::Powerups {

void ShieldPowerup::OnCreate() {
  _inactiveIcon = gameObject().FindChild("InactiveIcon");
  _collider = gameObject().GetComponent<CircleCollider2D>();
  if (GameObject* area = gameObject().FindChild("Area")) _triggerAreaSpriteRenderer = area->GetComponent<SpriteRenderer>();
}

// The zone's own collider stays off until activation, so that at first only the icon's collider
// answers the ship.
void ShieldPowerup::OnStart() {
  Place();
  if (GameObject* icon = _inactiveIcon.get()) icon->SetActive(true);
  if (SpriteRenderer* s = _triggerAreaSpriteRenderer.get()) s->gameObject().SetActive(false);
  if (CircleCollider2D* c = _collider.get()) c->SetEnabled(false);
}

void ShieldPowerup::ActivatePowerup(GameObject* other) {
  if (GameObject* icon = _inactiveIcon.get()) icon->SetActive(false);
  if (SpriteRenderer* s = _triggerAreaSpriteRenderer.get()) s->gameObject().SetActive(true);
  if (CircleCollider2D* c = _collider.get()) c->SetEnabled(true);
  // An activation during the closing shrink cancels that tween, so the zone is not removed under
  // the ship that just activated it.
  if (_dying) {
    _killTween.Kill();
    _dying = false;
  }
  // The root collider has radius 0.5, so a scale of twice `radius` gives the wanted size: radius
  // 1.5 makes scale 3, and 0.5 * 3 = 1.5.
  transform().SetLocalScale({2 * radius, 2 * radius, 1});
  _player = other;
  activated = true;
}

void ShieldPowerup::OnTrigger(Collider2D& other) {
  if (activated && other.gameObject().CompareTag("Player")) playerInsideCircle = true;
}

void ShieldPowerup::OnContactEnd(Collider2D& other) {
  if (activated && other.gameObject().CompareTag("Player")) playerInsideCircle = false;
}

void ShieldPowerup::OnUpdate() {
  if (!activated || _dying) return;
  float dt = Time::deltaTime();
  _totalTimeElapsed += dt;
  // Time inside adds up over several visits, since leaving does not reset it: 1.2 s and later 0.8
  // s make the required 2 s.
  if (playerInsideCircle) _rechargeTimeSpent += dt;
  bool expired = _totalTimeElapsed > activeTime;
  if (_rechargeTimeSpent >= rechargeTimeRequired) {
    // Granted even when it expires in the same frame.
    if (GameObject* ship = _player.get())
      if (auto* hp = ship->GetComponent<PlayerHP>()) hp->TriggerShield();
    expired = true;
  }
  if (expired) {
    // Stops later updates from granting the shield or asking for removal again.
    _dying = true;
    world().Destroy(&gameObject());
  }
}

void ShieldPowerup::RegisterMove() {
  MoveRegistry::Register<"ShieldPowerup", ShieldPowerup>({"ShieldPowerup", [](GameObject& root) {
    World& w = root.world();
    auto* zone = root.AddComponent<CircleCollider2D>();
    zone->SetRadius(0.5f);
    zone->SetTrigger(true);
    GameObject* icon = w.CreateObject("InactiveIcon", &root);
    auto* ic = icon->AddComponent<CircleCollider2D>();
    ic->SetRadius(0.5f);
    ic->SetTrigger(true);
    icon->AddComponent<InactiveTrigger>()->triggerPowerupType = InactiveTrigger::TriggerPowerupType::SHIELD;
    auto* is = icon->AddComponent<SpriteRenderer>();
    is->shape = Shape::Ring(0.4f, 0.3f);
    is->color = KeyColor(GameGreys::Player);
    auto* area = w.CreateObject("Area", &root)->AddComponent<SpriteRenderer>();
    area->shape = Shape::Ring(0.5f, 0.46f);
    area->color = KeyColor(GameGreys::Player, 0.8f);
    root.AddComponent<ShieldPowerup>();
  }});
}

}  // namespace rr::Powerups
