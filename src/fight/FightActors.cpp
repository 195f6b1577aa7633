#include "fight/FightActors.h"

#include "enemies/BossHP.h"
#include "enemies/EnemyAttack.h"
#include "platform/core/GameObject.h"
#include "player/powerups/BasePowerup.h"

namespace rr {

// The ship's health and attack and the boss's health land with their own classes; until they
// are in the game these calls have nothing to reach.

void FightActors::PermanentImmunity(GameObject* /*player*/, bool /*on*/) {}
bool FightActors::HasRevived(GameObject* /*player*/) { return false; }
void FightActors::Revive(GameObject* /*player*/) {}
int32_t FightActors::Hp(GameObject* /*player*/) { return 0; }
void FightActors::SetGodMode(GameObject* /*player*/, bool /*on*/) {}

void FightActors::InitializeAttack(GameObject* /*player*/) {}
void FightActors::SetAttacksEnabled(GameObject* /*player*/, bool /*on*/) {}
void FightActors::PauseShooting(GameObject* /*player*/) {}
void FightActors::ResumeShooting(GameObject* /*player*/) {}
void FightActors::DisableAttackComponents(GameObject* /*player*/) {}
PlayerAttackType FightActors::EquippedAttack(GameObject* /*player*/) { return PlayerAttackType::Classic; }

namespace {
BossHP* BossHealth(GameObject* boss) { return boss ? boss->GetComponent<BossHP>() : nullptr; }
}  // namespace

int32_t FightActors::BossMaxHp(GameObject* boss) {
  BossHP* h = BossHealth(boss);
  return h ? (h->maxHp > 0 ? h->maxHp : h->HP) : 0;
}
int32_t FightActors::BossHp(GameObject* boss) {
  BossHP* h = BossHealth(boss);
  return h ? h->HP : 0;
}
bool FightActors::BossDead(GameObject* boss) {
  BossHP* h = BossHealth(boss);
  return h && h->_isDead;
}
void FightActors::BossTakeDamage(GameObject* boss, int32_t damage) {
  if (BossHP* h = BossHealth(boss)) h->TakeDamage(damage);
}

void FightActors::AddBossHealth(GameObject* /*boss*/, int32_t /*hp*/, const std::vector<float>& /*phaseHpValues*/) {}
void FightActors::AddShipHealthAndAttack(GameObject* /*player*/) {}

int FightActors::KillAttacksUnder(GameObject* root, const Component* self, bool powerUpsToo) {
  int killed = EnemyAttack::KillAttacksUnder(root, EnemyAttack::KilledFrom::Clear, dynamic_cast<const EnemyAttack*>(self));
  if (powerUpsToo) killed += Powerups::BasePowerup::KillPowerUpsUnder(root);
  return killed;
}

}  // namespace rr
