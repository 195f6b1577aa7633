#include "player/powerups/StartShootingPowerup.h"

#include "fight/BossText.h"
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
  if (GameObject* player = world().FindWithTag("Player")) _ship = player->GetComponent<PlayerMovement>();
  if (trail > 0 && _ship) {
    _trailing = true;
    _startDirection = _ship->direction;
    position = TrailingAngle();
  }
  Place();
  transform().SetLocalScale({0.001f, 0.001f, 0.001f});
  Own(Tweens::ScaleTo(&gameObject(), 1.0f, 0.5f)).SetEase(Ease::OutBack);
  if (GameObject* glow = gameObject().FindChild("Glow"))
    Own(Tweens::ScaleTo(glow, GLOW_SCALE * 1.25f, PULSE_TIME)).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  if (!hint.empty() && hintEvery > 0) StartRoutine(RepeatHint());
}

float StartShootingPowerup::TrailingAngle() const {
  const EnemyBase* boss = attachedEnemy.get();
  const float perimeter = boss ? boss->GetPerimeter() : 0;
  if (!_ship || perimeter <= 0) return position;
  const float behind = _ship->positionInUnits - static_cast<float>(static_cast<int>(_startDirection)) * trail;
  return behind / perimeter * 360.0f;
}

void StartShootingPowerup::OnUpdate() {
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + rotationSpeed * Time::deltaTime()});
  if (!_trailing) return;
  // Once the ship has turned it runs back into the pick-up, which waits where it was.
  if (!_ship || _ship->direction != _startDirection) {
    _trailing = false;
    return;
  }
  position = TrailingAngle();
  Place();
}

Routine StartShootingPowerup::RepeatHint() {
  for (;;) {
    co_await WaitSeconds(hintEvery);
    if (_taken) co_return;
    BossText::Show(world(), hint, HINT_TIME);
  }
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
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(StartShootingPowerup::RADIUS);
    c->SetTrigger(true);
    // A glowing circle, as the tutorial's text says: a bright disc in a soft pulsing halo.
    GameObject* glow = root.world().CreateObject("Glow", &root);
    auto* halo = glow->AddComponent<SpriteRenderer>();
    halo->shape = Shape::Circle(StartShootingPowerup::RADIUS);
    halo->color = KeyColor(GameGreys::Extra, StartShootingPowerup::GLOW_ALPHA);
    glow->transform().SetLocalScale({StartShootingPowerup::GLOW_SCALE, StartShootingPowerup::GLOW_SCALE, 1});
    auto* s = root.AddComponent<SpriteRenderer>();
    s->shape = Shape::Circle(StartShootingPowerup::RADIUS);
    s->color = KeyColor(GameGreys::Extra);
    s->sortingOrder = 1;
    root.AddComponent<StartShootingPowerup>();
  }});
}

}  // namespace rr::Powerups
