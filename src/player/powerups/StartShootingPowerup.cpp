/*
 * Shows a spinning pick-up that grows in and, on the ship's first touch, sets the fight going. The
 * trigger handler calls the ship's components, the UI and the tick manager in turn, then removes
 * the object.
 */
#include "player/powerups/StartShootingPowerup.h"

#include "fight/MoveRegistry.h"
#include "fight/TickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerMovement.h"
#include "presentation/GameGreys.h"
#include "ui/UIController.h"

namespace rr::Powerups {

void StartShootingPowerup::OnStart() {
  Place();
  transform().SetLocalScale({0.001f, 0.001f, 0.001f});
  // OutBack overshoots full size a little before settling at 1.
  Own(Tweens::ScaleTo(&gameObject(), 1.0f, 0.5f)).SetEase(Ease::OutBack);
}

void StartShootingPowerup::OnUpdate() {
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + rotationSpeed * Time::deltaTime()});
}

void StartShootingPowerup::OnTrigger(Collider2D& other) {
  GameObject& ship = other.gameObject();
  if (_taken || !ship.CompareTag("Player")) return;
  // Set before anything else, so that a second contact reported before the object is gone cannot
  // start the fight twice.
  _taken = true;
  // Each receiver is looked up on its own; if one is absent, its step is skipped and the others
  // still happen.
  if (auto* attacks = ship.GetComponent<PlayerAttacks>()) attacks->InitializeAttack();
  if (auto* movement = ship.GetComponent<PlayerMovement>()) movement->SpeedReduce(SpeedReductionType::FullReduction);
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent("bossHpShow");
  if (TickManager* ticks = world().FindObjectOfType<TickManager>()) ticks->ResumeTimeTick();
  world().Destroy(&gameObject());
}

void StartShootingPowerup::RegisterMove() {
  MoveRegistry::Register<"StartShootingPowerup", StartShootingPowerup>({"StartShootingPowerup", [](GameObject& root) {
    // The trigger circle has the same 0.6 radius as the triangle's corners, so it reaches slightly
    // beyond the triangle's sides.
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(0.6f);
    c->SetTrigger(true);
    auto* s = root.AddComponent<SpriteRenderer>();
    s->shape = Shape::RegularPolygon(3, 0.6f);
    s->color = KeyColor(GameGreys::Extra);
    root.AddComponent<StartShootingPowerup>();
  }});
}

}  // namespace rr::Powerups
