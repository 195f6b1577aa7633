/*
 * Builds and runs a bomb that homes in on the player and reacts to two tags on contact. OnStart
 * finds the target and the child text, OnUpdate moves the bomb every frame, and OnContactEnter
 * either starts the count-down routine or cancels it and removes both objects. Movement and
 * count-down are independent: the bomb keeps following its target while the seconds run.
 * RegisterTemplate must have run before a bomb is created by template name.
 */
#include "enemies/bombs/StickyBomb.h"

#include <string>

#include "enemies/bombs/HelpShip.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/text/WorldText.h"
#include "player/PlayerMovement.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
const std::string kNoText;
}

const std::string& StickyBomb::shownText() const { return _textMesh ? _textMesh->text() : kNoText; }

void StickyBomb::Show(int n) {
  if (_textMesh) _textMesh->SetText(std::to_string(n));
}

void StickyBomb::OnStart() {
  EnemyAttack::OnStart();
  if (attachedEnemy) transform().SetPosition(attachedEnemy->transform().position());
  // Without a tagged player the target stays null and OnUpdate leaves the bomb where it started.
  target = world().FindWithTag("Player");
  initialPosition = transform().position();
  _meshRenderer = gameObject().GetComponentInChildren<SpriteRenderer>();
  // The text's object is inactive until the count-down, hence the true argument to the lookup.
  _textMesh = gameObject().GetComponentInChildren<WorldText>(true);
  Show(bombTimer);
}

void StickyBomb::OnUpdate() {
  if (target) {
    // The clamp is what makes the bomb stick: from CLOSE_TIME on, t stays 1 and the Lerp returns
    // the target's current position each frame. At 2.5 s t is 0.5, halfway between the fixed start
    // and wherever the target is now.
    float t = Mathf::Clamp01(travelTime / CLOSE_TIME);
    transform().SetPosition(Vector3::Lerp(initialPosition, target->transform().position(), t));
  }
  travelTime += Time::deltaTime();
}

void StickyBomb::OnContactEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  // bombStarted is not reset, so a repeated touch cannot start a second count-down.
  if (o.CompareTag("Player") && !bombStarted) {
    bombStarted = true;
    _countDown = StartRoutine(CountDown());
  } else if (o.CompareTag(HelpShip::TAG)) {
    StopRoutine(_countDown);
    world().Destroy(&o);
    world().Destroy(&gameObject());
  }
}

Routine StickyBomb::CountDown() {
  if (const Template* t = Templates::Find(helpShipTemplate)) {
    GameObject* ship = Instantiate(*t, nullptr);
    _helpShip = ship;
    // With no target or no PlayerMovement, the help ship is placed from angle 0.
    auto* movement = target ? target->GetComponent<PlayerMovement>() : nullptr;
    if (auto* help = ship->GetComponent<HelpShip>())
      help->SetVariables(attachedEnemy.get(), movement && movement->direction == PlayerDirection::Left,
                         movement ? movement->angle : 0.0f);
  } else {
    Log::Warning(gameObject().name() + ": help ship template \"" + helpShipTemplate + "\" is not registered");
  }
  if (_textMesh) _textMesh->gameObject().SetActive(true);
  // With bombTimer 5 the text already reads 5 from OnStart, then changes to 4, 3, 2, 1 and 0, one
  // step a second.
  for (int elapsed = 0; elapsed < bombTimer;) {
    co_await WaitSeconds(1);
    ++elapsed;
    Show(bombTimer - elapsed);
  }
  // The blow-up is left empty on purpose.
}

void StickyBomb::RegisterTemplate() {
  HelpShip::RegisterTemplate();
  TuningFile tuning = TuningFile::Load(Paths::Asset("enemies/bombs.json"));
  float radius = tuning.NumberOr("StickyBomb", "radius", 0.5f, 0.05f, 5.0f);
  // The cast drops any fraction, so 5.9 in the tuning file gives a 5-second timer.
  int timer = static_cast<int>(tuning.NumberOr("StickyBomb", "bombTimer", 5, 1, 60));
  int damage = static_cast<int>(tuning.NumberOr("StickyBomb", "damage", 1, 0, 100));
  // The tuned numbers are captured by value because this function has returned by the time a bomb
  // is built; a later edit of the tuning file has no effect until the template is registered
  // again.
  Templates::Register({"StickyBomb", [=](GameObject& root) {
                         World& w = root.world();
                         auto* sprite = root.AddComponent<SpriteRenderer>();
                         sprite->shape = Shape::Circle(radius);
                         sprite->color = KeyColor(GameGreys::Enemy);
                         auto* col = root.AddComponent<CircleCollider2D>();
                         col->SetRadius(radius);
                         col->SetTrigger(true);
                         GameObject* text = w.CreateObject("Count", &root);
                         text->AddComponent<WorldText>()->color = KeyColor(GameGreys::UI);
                         text->SetActive(false);
                         auto* bomb = root.AddComponent<StickyBomb>();
                         bomb->bombTimer = timer;
                         bomb->damage = damage;
                       }});
}

}  // namespace rr
