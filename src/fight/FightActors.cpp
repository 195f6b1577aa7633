#include "fight/FightActors.h"

#include "platform/core/GameObject.h"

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

int32_t FightActors::BossMaxHp(GameObject* /*boss*/) { return 0; }
int32_t FightActors::BossHp(GameObject* /*boss*/) { return 0; }
bool FightActors::BossDead(GameObject* /*boss*/) { return false; }
void FightActors::BossTakeDamage(GameObject* /*boss*/, int32_t /*damage*/) {}

void FightActors::AddBossHealth(GameObject* /*boss*/, int32_t /*hp*/, const std::vector<float>& /*phaseHpValues*/) {}
void FightActors::AddShipHealthAndAttack(GameObject* /*player*/) {}

int FightActors::KillAttacksUnder(GameObject* /*root*/, const Component* /*self*/, bool /*powerUpsToo*/) { return 0; }

}  // namespace rr
