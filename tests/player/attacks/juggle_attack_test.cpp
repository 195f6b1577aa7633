// The Juggle attack in a real fight: three balls in hand at the start, the first thrown being
// the permanent one, the 0.4 s toss, one hit each, the ball landing as a pickup the ship calls
// home, the stock capped at four, the quick throw after a dry spell, a pickup's expiry, the
// reload sparkle, a dashing ship that leaves pickups lying and the ghost that takes them.
#include <gtest/gtest.h>

#include "fight/EnemyBase.h"
#include "player/PlayerHooks.h"
#include "player/attacks/AttackFightKit.h"
#include "player/attacks/JugglePickUp.h"
#include "player/attacks/PlayerJuggleAttack.h"
#include "player/attacks/PlayerJuggleBullet.h"
#include "player/hud/VFX_JugglerAddAmmo.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"

namespace rr::test {
namespace {

class JuggleTest : public AttackFightTest {
 protected:
  PlayerJuggleAttack* juggler() const { return attack<PlayerJuggleAttack>(); }
  std::vector<PlayerJuggleBullet*> balls() const { return world->FindObjectsOfType<PlayerJuggleBullet>(); }
};

TEST_F(JuggleTest, ThreeInHandThePermanentOneFirstEachHitsOnceAndComesBackAsAmmo) {
  StartWith(PlayerAttackType::Juggle);
  Run(1);
  PlayerJuggleAttack* j = juggler();
  EXPECT_EQ(j->GetAmmo(), 3) << "one permanent and two more";
  EXPECT_EQ(j->DebugText(), "AMMO: 3\nMAX AMMO: 4\nBULLETS: 0\nHIGHEST BULLETS: 0\n----\nSession: 0.00");
  GameObject* holder = world->FindWithTag(PlayerJuggleAttack::HOLDER_TAG);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->parent(), ship());

  ASSERT_TRUE(RunUntil([&] { return !balls().empty(); }, 60));
  PlayerJuggleBullet* first = balls().front();
  EXPECT_TRUE(first->IsPermanentBullet());
  EXPECT_EQ(first->_damage, first->mainDamage);
  EXPECT_EQ(first->gameObject().parent(), holder) << "tossed from the holder";
  Run(12);  // 0.2 s: the next ball, an ordinary one
  ASSERT_EQ(balls().size(), 2u);
  EXPECT_FALSE(balls()[1]->IsPermanentBullet());
  EXPECT_EQ(balls()[1]->_damage, balls()[1]->secondaryDamage);
  ASSERT_TRUE(RunUntil([&] { return first->gameObject().parent() == nullptr; }, 60)) << "the toss ends";

  const int hits = first->mainDamage + 2 * first->secondaryDamage;
  ASSERT_TRUE(RunUntil([&] { return bossDamage() >= hits; }, 300));
  EXPECT_EQ(bossDamage(), hits) << "three balls, one hit each";
  // They bounce back, land or are caught, and the ship gathers them in.
  ASSERT_TRUE(RunUntil([&] { return j->GetAmmo() > 0; }, 1800)) << "a ball back in hand";
  EXPECT_FALSE(world->FindObjectsOfType<VFX_JugglerAddAmmo>().empty()) << "the reload sparkle";
  Run(1200);
  EXPECT_GT(bossDamage(), hits) << "the juggling goes on";
}

TEST_F(JuggleTest, TheStockIsCappedADrySpellMakesTheNextThrowQuickAndPickupsComeHomeOrExpire) {
  StartWith(PlayerAttackType::Juggle);
  Run(1);
  PlayerJuggleAttack* j = juggler();
  j->AddAmmo(10);
  EXPECT_EQ(j->GetAmmo(), 4) << "capped at maxAmmo";
  j->_ammo = 0;
  Run(13);  // more than 0.2 s without ammunition
  EXPECT_TRUE(j->_shootFast);
  EXPECT_FLOAT_EQ(j->GetBulletTimeToShoot(), 0.05f);

  GameObject* p = Instantiate(*Templates::Find(JugglePickUp::TEMPLATE), nullptr, {50, 50, 0}, Quaternion::Euler({0, 0, 0}));
  auto* pickup = p->GetComponent<JugglePickUp>();
  pickup->Setup(false);
  const int timeToDestroy = static_cast<int>(pickup->timeToDestroy * 60);  // read now: it is gone once home
  Run(1);
  auto* holder = world->FindWithTag(PlayerJuggleAttack::HOLDER_TAG)->GetComponent<CircleCollider2D>();
  pickup->OnContactStart(*holder);
  EXPECT_TRUE(pickup->_returningToPlayer) << "the juggler zone calls it home";
  ASSERT_TRUE(RunUntil([&] { return j->GetAmmo() > 0 || j->_shootFast == false; }, 120));
  GameObject* q = Instantiate(*Templates::Find(JugglePickUp::TEMPLATE), nullptr, {50, 50, 0}, Quaternion::Euler({0, 0, 0}));
  q->GetComponent<JugglePickUp>()->Setup(false);
  Ref<GameObject> lying = q;
  Run(timeToDestroy - 5);
  EXPECT_TRUE(lying) << "still lying";
  Run(30);
  EXPECT_FALSE(lying) << "an ordinary pickup expires";
}

TEST_F(JuggleTest, ADashingShipLeavesPickupsLyingAndTheGhostTakesThemAtOnce) {
  script = std::make_unique<ScriptedInput>();
  std::string error;
  ASSERT_TRUE(script->Parse("3.0 down key Space\n3.5 up key Space\n", "dash", error)) << error;
  StartWith(PlayerAttackType::Juggle, PlayerMovementType::Dash);
  auto* dash = dynamic_cast<const DashState*>(movement());
  ASSERT_TRUE(RunUntil([&] { return dash && dash->IsDashing(); }, 400));
  GameObject* p = Instantiate(*Templates::Find(JugglePickUp::TEMPLATE), nullptr, {50, 50, 0}, Quaternion::Euler({0, 0, 0}));
  auto* pickup = p->GetComponent<JugglePickUp>();
  pickup->Setup(false);
  auto* holder = world->FindWithTag(PlayerJuggleAttack::HOLDER_TAG)->GetComponent<CircleCollider2D>();
  pickup->OnContactStart(*holder);
  EXPECT_FALSE(pickup->_returningToPlayer) << "dashing: not collected";

  GameObject* ghost = world->CreateObject("Ghost");
  ghost->SetTag("Ghost");
  auto* copy = ghost->AddComponent<PlayerJuggleAttack>();
  copy->isGhost = true;
  auto* ghostCollider = ghost->AddComponent<CircleCollider2D>();
  Run(1);
  EXPECT_EQ(copy->GetAmmo(), 0) << "a ghost starts empty";
  pickup->OnContactStart(*ghostCollider);
  EXPECT_EQ(copy->GetAmmo(), 1) << "the ghost takes it at once";
  juggler()->_ammo = 0;
  world->Destroy(ghost);
  Run(1);
  EXPECT_EQ(juggler()->GetAmmo(), 1) << "and hands it to the ship when it goes";
}

}  // namespace
}  // namespace rr::test
