/*
 * Creates the bombs as its own children and gives each its path in perimeter degrees, then lives
 * until it has no children left. If OnStart returns early there are none, so the next update
 * destroys it.
 */
#include "enemies/bombs/BombController.h"

#include <cassert>

#include "enemies/bombs/Bomb.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace rr {

void BombController::OnStart() {
  EnemyBase* boss = attachedEnemy.get();
  if (!boss) {
    Log::Warning(gameObject().name() + ": BombController has no boss; no bombs");
    return;
  }
  transform().SetPosition(boss->transform().position());
  _startPos = transform().position();
  const Template* t = Templates::Find(bombTemplate);
  if (!t) {
    Log::Warning(gameObject().name() + ": bomb template \"" + bombTemplate + "\" is not registered");
    return;
  }
  for (int i = 0; i < bombCount; ++i) {
    GameObject* o = Instantiate(*t, &gameObject());
    Bomb* bomb = o->GetComponent<Bomb>();
    assert(bomb && "the bomb template carries a Bomb");
    float a = Random::Range(startAngle - Bomb::START_SPREAD, startAngle + Bomb::START_SPREAD);
    float travel = Random::Range(travelMin, travelMax);
    // The upper end of an integer range is excluded, hence the + 1 that lets 24 come up.
    int extra = Random::Range(DRIFT_MIN, DRIFT_MAX + 1);
    // The drift must continue the way the bomb travelled. From 91 degrees with a travel of -40 and
    // an extra of 20, it lands at 51 and drifts to 31.
    float sign = travel >= 0 ? 1.0f : -1.0f;
    o->transform().SetPosition(boss->GetPositionAngle(a, 1));
    // Bomb::OnStart places the bomb from these fields, so they are filled in right after creation.
    bomb->startAngle = a;
    bomb->endAngle = a + travel;
    bomb->driftEndAngle = a + travel + sign * static_cast<float>(extra);
    bomb->travelTime = travelTime;
    bomb->drift = drift;
    bomb->attachedEnemy = boss;
  }
}

void BombController::OnUpdate() {
  if (gameObject().children().empty()) world().Destroy(&gameObject());
}

void BombController::RegisterMove() {
  Bomb::RegisterTemplate();
  MoveRegistry::Register<"BombController", BombController>(
      {"BombController", [](GameObject& root) { root.AddComponent<BombController>(); }});
}

}  // namespace rr
