// The Flurry attack in a real fight: a clip of three, the ammo box dropped behind the ship and
// running the other way, silence until the ship meets it again, the refill by the box's stage,
// a pause that takes the box away, a ghost's clip handed to the ship, and the box's stages with
// an attack-speed zone that restores them.
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/powerups/AttackSpeedPowerup.h"
#include "player/PlayerBullet.h"
#include "player/attacks/AttackFightKit.h"
#include "player/attacks/FlurryAmmoPickUp.h"
#include "player/attacks/PlayerFlurryAttack.h"

namespace rr::test {
namespace {

class FlurryTest : public AttackFightTest {
 protected:
  FlurryAmmoPickUp* box() const { return world->FindObjectOfType<FlurryAmmoPickUp>(); }
};

TEST_F(FlurryTest, ThreeShotsDropABoxBehindTheShipAndTheGunWaitsUntilTheShipMeetsItAgain) {
  StartWith(PlayerAttackType::Flurry);
  auto* flurry = attack<PlayerFlurryAttack>();
  ASSERT_TRUE(flurry);
  Run(1);
  EXPECT_EQ(flurry->GetAmmo(), 3);
  ASSERT_TRUE(RunUntil([&] { return box() != nullptr; }, 120));
  EXPECT_EQ(flurry->GetAmmo(), 0);
  // Half a unit behind the ship, running the other way.
  FlurryAmmoPickUp* b = box();
  const int shipSign = static_cast<int>(movement()->direction);
  EXPECT_EQ(b->_direction, -shipSign);
  EXPECT_NEAR(b->_positionInUnits, movement()->positionInUnits - 0.5f * shipSign, 0.5f);
  EXPECT_EQ(b->gameObject().parent(), world->FindWithTag("AttacksHolder")) << "ClearAttacks reaches it";

  // Silent while the box runs round: no bullet is fired, the damage stands still once the
  // three are in.
  Run(60);
  const int afterVolley = bossDamage();
  EXPECT_GT(afterVolley, 0);
  EXPECT_TRUE(world->FindObjectsOfType<PlayerBullet>().empty());
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { ++frames; return box() == nullptr; }, 1200)) << "the ship meets the box";
  EXPECT_EQ(bossDamage(), afterVolley);
  // The box lost a stage every 3 s while it ran (3, 2, 1 shots).
  const int stage = std::min(2, static_cast<int>((seconds(frames) + 1.0f) / 3.0f));
  EXPECT_GE(flurry->GetAmmo() + 1, 3 - stage) << "one shot may already have left";
  Run(30);
  EXPECT_GT(bossDamage(), afterVolley) << "firing again";
}

TEST_F(FlurryTest, APauseTakesTheBoxAwayAndRefillsTheClipAndAGhostHandsItsAmmoOver) {
  StartWith(PlayerAttackType::Flurry);
  auto* flurry = attack<PlayerFlurryAttack>();
  ASSERT_TRUE(RunUntil([&] { return box() != nullptr; }, 120));
  flurry->PauseShooting();
  Run(1);
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(flurry->GetAmmo(), 3);

  GameObject* ghost = world->CreateObject("Ghost");
  ghost->SetTag("Ghost");
  auto* copy = ghost->AddComponent<PlayerFlurryAttack>();
  copy->isGhost = true;
  Run(1);
  EXPECT_EQ(copy->GetAmmo(), 0) << "a ghost starts empty";
  copy->AddAmmo(2);
  world->Destroy(ghost);
  Run(1);
  EXPECT_EQ(flurry->GetAmmo(), 5) << "no ceiling";
}

TEST_F(FlurryTest, TheBoxLosesAStageEveryFewSecondsAndAnActiveZoneRestoresIt) {
  StartWith(PlayerAttackType::Flurry);
  ASSERT_TRUE(RunUntil([&] { return box() != nullptr; }, 120));
  FlurryAmmoPickUp* b = box();
  world->Destroy(b->gameObject().GetComponent<CircleCollider2D>());  // out of the ship's reach
  const int perStage = static_cast<int>(b->timeToChangeStage * 60);
  Run(perStage + 1);
  EXPECT_EQ(b->GetAmmoAmount(), 2);
  Run(perStage * 3);
  EXPECT_EQ(b->GetAmmoAmount(), 1) << "the last stage stays";
  // Through an active attack-speed zone: full value again, the decay started over.
  GameObject* zoneRoot = Instantiate(*Templates::Find("AttackSpeedPowerup"), nullptr);
  auto* zone = zoneRoot->GetComponent<Powerups::AttackSpeedPowerup>();
  GameObject* zoneTrigger = zoneRoot->FindChild("Zone");
  ASSERT_TRUE(zoneTrigger);
  EXPECT_TRUE(zoneTrigger->CompareTag("PowerUp/AttackSpeed"));
  auto* zoneCollider = zoneTrigger->GetComponent<CircleCollider2D>();
  b->_enabled = true;  // the ship has left it
  b->OnContactStart(*zoneCollider);
  EXPECT_EQ(b->GetAmmoAmount(), 1) << "a zone still waiting for the ship does nothing";
  Run(1);
  zone->ActivatePowerup(ship());
  b->OnContactStart(*zoneCollider);
  EXPECT_EQ(b->GetAmmoAmount(), 3);
  Run(perStage - 2);
  EXPECT_EQ(b->GetAmmoAmount(), 3) << "the decay started again";
}

}  // namespace
}  // namespace rr::test
