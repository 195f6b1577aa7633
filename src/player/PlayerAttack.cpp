#include "player/PlayerAttack.h"

#include <algorithm>
#include <set>

#include "fight/EnemyBase.h"
#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "player/PlayerBullet.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr {

// Empties the orbiter list and drops the listeners of both events, so whatever was registered
// earlier has to be added again.
void PlayerAttack::OnStart() {
  _canShoot = true;
  if (GameObject* boss = world().FindWithTag("Boss")) attachedEnemy = boss->GetComponent<EnemyBase>();
  if (isGhost) {
    if (GameObject* ship = world().FindWithTag("Player")) movement = ship->GetComponent<PlayerMovement>();
  } else {
    movement = gameObject().GetComponent<PlayerMovement>();
  }
  _orbiters.clear();
  onOrbiterAdded.RemoveAllListeners();
  onOrbiterRemoved.RemoveAllListeners();
}

bool PlayerAttack::Dashing() const {
  if (isGhost) return false;
  // dynamic_cast of a null pointer gives null, so an attack without a movement counts as not
  // dashing.
  auto* dash = dynamic_cast<const DashState*>(movement.get());
  return dash && dash->IsDashing();
}

float PlayerAttack::GetNormalizedSpeed() const {
  // While dashing, the locked speed replaces the current one. A ghost whose movement is no
  // GhostSpeedSource falls through to the plain normalizedSpeed, and no movement at all gives 0,
  // the slow stage.
  const PlayerMovement* m = movement.get();
  if (isGhost) {
    if (auto* ghost = dynamic_cast<const GhostSpeedSource*>(m)) return ghost->GhostNormalizedSpeed();
  } else if (auto* dash = dynamic_cast<const DashState*>(m); dash && dash->IsDashing()) {
    return dash->LockedNormalizedSpeed();
  }
  return m ? m->normalizedSpeed : 0.0f;
}

// The zone is tested first, so it overrides a dash. The stage limits are inclusive: 0.4 is slow,
// 0.41 and 0.925 are medium, 0.93 is fast.
float PlayerAttack::GetBulletTimeToShoot() const {
  if (insideAttackSpeedZone) return attackData.fastBulletTimeToShoot;
  if (Dashing()) return attackData.boostedBulletTimeToShoot;
  float speed = GetNormalizedSpeed();
  if (speed <= ATTACK_STAGE_1) return attackData.slowBulletTimeToShoot;
  if (speed <= ATTACK_STAGE_2) return attackData.mediumBulletTimeToShoot;
  return attackData.fastBulletTimeToShoot;
}

std::string PlayerAttack::GetBulletType() const {
  if (insideAttackSpeedZone) return attackData.fastBulletTemplate;
  float speed = GetNormalizedSpeed();
  if (speed <= ATTACK_STAGE_1) return attackData.slowBulletTemplate;
  if (speed <= ATTACK_STAGE_2) return attackData.mediumBulletTemplate;
  return attackData.fastBulletTemplate;
}

void PlayerAttack::OnUpdate() {
  // Returning before the time is added is what freezes the clock during a pause.
  if (CurrentGameState(world()) == GameState::Inactive || !_canShoot) return;
  currentTime += world().time().deltaTime;
  timeForShoot = GetBulletTimeToShoot();
  if (Dashing()) {
    auto* dash = dynamic_cast<const DashState*>(movement.get());
    // DashAttackSpeed() is used as an interval in seconds, so a larger value means fewer shots;
    // timeForShoot does not decide here. The cast cannot be null, as Dashing() has just succeeded
    // with it.
    if (currentTime > dash->DashAttackSpeed()) {
      currentTime = 0;
      Shoot();
    }
    return;
  }
  if (currentTime >= timeForShoot) {
    // The excess is dropped, not carried over: with an interval of 0.2 reached at 0.21, the next
    // count starts from 0. One update fires at most once.
    currentTime = 0;
    Shoot();
  }
}

void PlayerAttack::FindFeedback() {
  for (Component* c : gameObject().GetComponentsInChildren<Component>())
    if (dynamic_cast<AttackFeedback*>(c)) {
      juiceSprite = c;
      return;
    }
}

void PlayerAttack::ShotFeedback() {
  if (isGhost) return;
  if (auto* juice = dynamic_cast<AttackFeedback*>(juiceSprite.get())) {
    juice->Attack();
    juice->AnimNozzleFlash();
  }
}

GameObject* PlayerAttack::AttacksHolder() const { return world().FindWithTag("AttacksHolder"); }

void PlayerAttack::SetMovement(PlayerMovement* newMovement) { movement = newMovement; }

void PlayerAttack::SortOrbiters() {
  // Dead references must go first, because the distance lambda dereferences each entry.
  std::erase_if(_orbiters, [](const Ref<GameObject>& o) { return !o; });
  Vector3 ship = transform().position();
  // Distance is measured from the ship even when this attack sits on a ghost. The squared value is
  // enough for ordering (an offset of 3, 4 gives 25), and the stable sort keeps equally distant
  // orbiters in their order.
  if (GameObject* player = world().FindWithTag("Player")) ship = player->transform().position();
  auto distance = [ship](const Ref<GameObject>& o) {
    Vector3 d = o->transform().position() - ship;
    return d.x * d.x + d.y * d.y;
  };
  std::stable_sort(_orbiters.begin(), _orbiters.end(),
                   [&](const Ref<GameObject>& a, const Ref<GameObject>& b) { return distance(a) < distance(b); });
}

void PlayerAttack::AddOrbiter(GameObject* orbiter) {
  if (!orbiter) return;
  _orbiters.emplace_back(orbiter);
  // Sorting comes before the event, so listeners already see the new order.
  SortOrbiters();
  onOrbiterAdded.Invoke();
}

void PlayerAttack::RemoveOrbiter(GameObject* orbiter) {
  auto it = std::find_if(_orbiters.begin(), _orbiters.end(), [orbiter](const Ref<GameObject>& o) { return o.get() == orbiter; });
  // An orbiter that is not in the list raises no event.
  if (it == _orbiters.end()) return;
  _orbiters.erase(it);
  SortOrbiters();
  onOrbiterRemoved.Invoke();
}

std::vector<GameObject*> PlayerAttack::GetOrbiters() const {
  std::vector<GameObject*> out;
  for (const auto& o : _orbiters)
    if (o) out.push_back(o.get());
  return out;
}

void PlayerAttack::EnteredAttackSpeedZone(Vector3 pos, float r, GameObject* zone) {
  attackZone = zone;
  insideAttackSpeedZone = true;
  powerupPosition = pos;
  powerupRadius = r;
}

// Entries that died since the last sort are skipped. The tag search at the end covers a boss that
// was not found in OnStart.
GameObject* PlayerAttack::Target() const {
  for (const auto& o : _orbiters)
    if (o) return o.get();
  if (EnemyBase* boss = attachedEnemy.get()) return &boss->gameObject();
  return world().FindWithTag("Boss");
}

PlayerBullet* PlayerAttack::SpawnBullet(const std::string& templateName) {
  const Template* t = templateName.empty() ? nullptr : Templates::Find(templateName);
  if (!t) {
    // Shared by all attacks, so a missing name is logged once per run even if several guns ask for
    // it.
    static std::set<std::string> reported;
    if (reported.insert(templateName).second)
      Log::Warning("PlayerAttack on '" + gameObject().name() + "': no bullet template '" + templateName + "'; no shot");
    return nullptr;
  }
  GameObject* copy = Instantiate(*t, nullptr);
  auto* bullet = copy ? copy->GetComponent<PlayerBullet>() : nullptr;
  // Without an attackPosition the bullet starts from the object that carries the attack.
  if (bullet) bullet->StartAttack(attackPosition ? attackPosition.get() : &gameObject(), Target());
  return bullet;
}

}  // namespace rr
