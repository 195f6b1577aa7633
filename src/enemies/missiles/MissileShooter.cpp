#include "enemies/missiles/MissileShooter.h"

#include <cassert>

#include "enemies/missiles/Missile.h"
#include "enemies/missiles/MissileExplosion.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace rr {

void MissileShooter::OnStart() {
  if (!attachedEnemy) {
    // Handed over by the timeline in a fight; a shooter placed by hand looks for the boss.
    if (GameObject* boss = world().FindWithTag("Boss")) attachedEnemy = boss->GetComponent<EnemyBase>();
    if (!attachedEnemy) Log::Warning(gameObject().name() + ": no boss to launch missiles from; launching from the shooter");
  }
  StartRoutine(Launch());
}

Routine MissileShooter::Launch() {
  const Template* t = Templates::Find(missileTemplate);
  assert(t && "the missile template is registered with the shooter (MissileShooter::RegisterMove)");
  for (int i = 0; i < missileCount; ++i) {
    GameObject* m = Instantiate(*t, &gameObject());
    m->transform().SetPosition(attachedEnemy ? attachedEnemy->transform().position() : transform().position());
    if (auto* missile = m->GetComponent<Missile>()) missile->attachedEnemy = attachedEnemy;
    ++_launched;
    if (i + 1 < missileCount) co_await WaitSeconds(LAUNCH_INTERVAL);
  }
  _launching = false;
}

void MissileShooter::StopSpawning() {
  StopAllRoutines();
  _launching = false;
}

void MissileShooter::OnUpdate() {
  // Gone once every missile is launched and none is left (not between two launches).
  if (!_launching && gameObject().children().empty()) world().Destroy(&gameObject());
}

void MissileShooter::RegisterMove() {
  MissileExplosion::RegisterTemplate();
  Missile::RegisterTemplate();
  MoveRegistry::Register<"MissileShooter", MissileShooter>(
      {"Missiles", [](GameObject& root) { root.AddComponent<MissileShooter>(); }});
}

}  // namespace rr
