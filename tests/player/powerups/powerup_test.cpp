// Power-ups: each one's effect and its end (attack speed, healing, shield, immunity), the dash
// and ghost rules of the waiting icons, a pick-up and a heal during post-hit immunity, a
// teleport with and without breaking, and from level scripts: StartShooting touched while
// dashing starts shooting and the timeline, ClearAttacks kills a running power-up.
#include <gtest/gtest.h>

#include "enemies/orbiters/ShipArenaKit.h"
#include "fight/ArenaTestKit.h"
#include "fight/Boss.h"
#include "fight/BossText.h"
#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "fight/TickManager.h"
#include "platform/base/Log.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerClassicAttack.h"
#include "player/powerups/AttackSpeedPowerup.h"
#include "player/powerups/HealthRegenPowerup.h"
#include "player/powerups/ImmunityPowerup.h"
#include "platform/audio/MusicPlayer.h"
#include "player/powerups/ShieldPowerup.h"
#include "player/powerups/StartShootingPowerup.h"
#include "player/powerups/TeleportPowerup.h"

namespace rr::test {
namespace {

using namespace Powerups;

// Adds two helpers to the ship arena: one places a power-up directly, the other lets a level
// script spawn it through the loader and the timeline.
class PowerupTest : public ShipArena {
 protected:
  // The position is in degrees around the boss's perimeter. The defaults are written first and
  // `more` runs last, so a test can override any of them, such as the 10 s active time.
  template <class C>
  C* Pad(const char* templateName, float position, const std::function<void(C&)>& more = {}) {
    return Spawn<C>(templateName, [&](C& p) {
      p.position = position;
      p.radius = 1.5f;
      p.activeTime = 10;
      if (more) more(p);
    });
  }
  Vector3 At(const Component& c) const { return c.transform().position(); }
  // Far outside the 1.5 unit radius of any pad, so placing the ship here ends its contacts.
  const Vector3 kAway{0, -20, 0};

  // Runs a level script of one phase through the loader and the timeline.
  TickManager* Script(const std::string& moves) {
    // Both objects stay inactive until their fields are set, so neither wakes without its script
    // or its loader. The loader is activated first because the TickManager refers to it.
    GameObject* lo = world.CreateObject("LevelLoader");
    lo->SetActive(false);
    auto* loader = lo->AddComponent<LevelLoader>();
    loader->jsonFiles = {files.Phase(0, moves)};
    GameObject* tm = world.CreateObject("TickManager");
    tm->SetActive(false);
    auto* ticks = tm->AddComponent<TickManager>();
    ticks->loader = loader;
    lo->SetActive(true);
    tm->SetActive(true);
    return ticks;
  }
  LevelFiles files;
};

TEST_F(PowerupTest, AttackSpeedMakesShotsFastWhileInsideAndItsEndLeavesTheZone) {
  auto* pad = Pad<AttackSpeedPowerup>("AttackSpeedPowerup", 0, [](AttackSpeedPowerup& p) { p.activeTime = 2; });
  // Time alone does not activate the icon; it waits until something touches it.
  Seconds(0.75f);
  EXPECT_FALSE(pad->IsActivated());
  PlaceShip(At(*pad));
  Seconds(0.5f);
  EXPECT_TRUE(pad->IsActivated());
  EXPECT_TRUE(attack->GetInsideAttackZone());
  // Leaving takes away the fast attack but does not end the power-up, so coming back below
  // switches it on again.
  PlaceShip(kAway);
  Seconds(0.25f);
  EXPECT_FALSE(attack->GetInsideAttackZone());
  PlaceShip(At(*pad));
  Seconds(0.25f);
  EXPECT_TRUE(attack->GetInsideAttackZone());
  // Since the ship first touched it, 0.5 + 0.25 + 0.25 + 1.5 = 2.5 s have passed, just more than
  // the 2.4 s the zone needs to end and shrink away.
  Seconds(1.5f);  // 2 s active, then the 0.4 s shrink
  EXPECT_TRUE(world.FindObjectsOfType<AttackSpeedPowerup>().empty());
  // The ship never left, so the zone has to clear the flag as it ends. Otherwise the ship would
  // keep its fast shots.
  EXPECT_FALSE(attack->GetInsideAttackZone()) << "gone with the ship inside";
}

TEST_F(PowerupTest, ADashingShipPassesAWaitingIconAndAGhostActivatesItForTheShip) {
  auto* pad = Pad<AttackSpeedPowerup>("AttackSpeedPowerup", 0);
  Seconds(0.75f);
  movement->dashing = true;
  PlaceShip(At(*pad));
  Seconds(0.5f);
  EXPECT_FALSE(pad->IsActivated());
  PlaceShip(kAway);
  // The dash ends only once the ship is out of reach, so the ship cannot activate the icon itself
  // and the ghost must be the one that does.
  movement->dashing = false;
  GameObject* ghost = world.CreateObject("Ghost");
  ghost->SetTag("Ghost");
  ghost->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  ghost->transform().SetPosition(At(*pad));
  Seconds(0.25f);
  EXPECT_TRUE(pad->IsActivated());
  // The ghost is only the trigger: the effect is bound to the ship, not to the object that touched
  // the icon.
  EXPECT_EQ(pad->_player.get(), ship);
}

TEST_F(PowerupTest, HealthRegenHealsAfterItsTimeInsideAndTheChargeDecaysAway) {
  // One point below the 3 it is healed to later, so the heal can be seen. The two zones sit at 180
  // and 0 degrees, so the ship charges one at a time.
  hp->hp = 2;
  auto* decaying = Pad<HealthRegenPowerup>("HealthRegenPowerup", 180, [](HealthRegenPowerup& p) { p.rechargeTimeRequired = 1; });
  Seconds(0.75f);
  PlaceShip(At(*decaying));
  // Of this second about 0.4 s goes to growing, which leaves some 0.6 s of charge: more than 0.3
  // but short of the 1 s required.
  Seconds(0.5f + 0.5f);  // activation (0.4 s grow), then charging
  float charged = decaying->_rechargeTimeSpent;
  EXPECT_GT(charged, 0.3f);
  EXPECT_LT(charged, 1.0f);
  EXPECT_EQ(scene.playerBar->teases, 1) << "teased as the charge starts";
  PlaceShip(kAway);
  world.Frame();  // the contact ends in this frame's physics step, before the update
  EXPECT_EQ(scene.playerBar->teaseStops, 1);
  // One frame outside takes off the fraction 5 × kDt of the charge, so it shrinks in proportion to
  // what is left and a quick return keeps part of it.
  EXPECT_NEAR(decaying->_rechargeTimeSpent, charged * (1 - 5 * kDt), 1e-4f) << "decays, not reset";
  EXPECT_EQ(hp->hp, 2);

  auto* heal = Pad<HealthRegenPowerup>("HealthRegenPowerup", 0, [](HealthRegenPowerup& p) { p.rechargeTimeRequired = 1; });
  Seconds(0.75f);
  PlaceShip(At(*heal));
  // 0.4 s of growing plus 1 s of charging fit into 1.75 s with some room to spare.
  Seconds(1.75f);
  EXPECT_EQ(hp->hp, 3);
  EXPECT_TRUE(heal->_completed);
  Seconds(0.5f);
  // The one left is the first zone, whose 10 s of active time are not over yet.
  EXPECT_EQ(world.FindObjectsOfType<HealthRegenPowerup>().size(), 1u) << "the healing one is gone";
}

TEST_F(PowerupTest, APickUpDuringPostHitImmunityWorksAndTheHealWaitsForTheCooldown) {
  // The immunity outlasts the heal cooldown on purpose. Counted from the hit, healing is allowed
  // at 1 s and the charge of 0.5 s is full at about 1.5 s, while the ship stays immune until 2 s.
  // The heal therefore falls inside the immunity.
  hp->healCooldown = 1;
  hp->immunityTime = 2;
  auto* heal = Pad<HealthRegenPowerup>("HealthRegenPowerup", 0, [](HealthRegenPowerup& p) { p.rechargeTimeRequired = 0.5f; });
  Seconds(0.75f);
  ASSERT_TRUE(hp->TakeDamage(1));
  EXPECT_FALSE(hp->canHeal);
  PlaceShip(At(*heal));
  Seconds(0.5f);
  EXPECT_TRUE(hp->_immune) << "still immune from the hit";
  EXPECT_TRUE(heal->_activated) << "picked up anyway";
  EXPECT_EQ(heal->_rechargeTimeSpent, 0) << "no charge before the cooldown ends";
  Seconds(1.25f);
  EXPECT_EQ(hp->hp, 3);
}

TEST_F(PowerupTest, AShieldZoneRaisesAOneHitShieldAndGoes) {
  auto* pad = Pad<ShieldPowerup>("ShieldPowerup", 0, [](ShieldPowerup& p) { p.rechargeTimeRequired = 0.5f; });
  Seconds(0.25f);
  PlaceShip(At(*pad));
  Seconds(0.25f);
  EXPECT_TRUE(pad->activated);
  // Together with the time since activation this covers the 0.5 s charge, after which the zone
  // removes itself.
  Seconds(0.5f);
  EXPECT_TRUE(world.FindObjectsOfType<ShieldPowerup>().empty());
  // The zone is already gone, so the shield belongs to the ship. It takes one hit without losing
  // hp, and the next one gets through.
  EXPECT_FALSE(hp->TakeDamage(1)) << "absorbed";
  EXPECT_EQ(hp->hp, 3);
  EXPECT_TRUE(hp->TakeDamage(1));
}

TEST_F(PowerupTest, AnImmunityZoneRefusesHitsWhileInsideAndItsEndLetsThemIn) {
  LogCapture log;
  const MusicPlayer& music = world.Service<MusicPlayer>();
  auto* zone = Pad<ImmunityPowerup>("ImmunityPowerup", 0, [](ImmunityPowerup& p) { p.activeTime = 1; });
  Seconds(0.25f);
  EXPECT_FALSE(music.lowPassEnabled());
  PlaceShip(At(*zone));
  Seconds(0.25f);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Entered zone"));
  EXPECT_TRUE(music.lowPassEnabled()) << "the music is muffled inside";
  EXPECT_FALSE(hp->TakeDamage(1));
  Seconds(1.0f);  // expires with the ship inside
  EXPECT_TRUE(world.FindObjectsOfType<ImmunityPowerup>().empty());
  EXPECT_FALSE(music.lowPassEnabled()) << "and clear again once the zone is gone";
  EXPECT_TRUE(hp->TakeDamage(1));
}

TEST_F(PowerupTest, ATeleportMovesTheShipToItsPartnerThenBothBreakOrCoolDown) {
  LogCapture log;
  // Each teleporter names the other's id, and the pairing takes place after both exist, within the
  // half second that follows.
  auto* a = Pad<TeleportPowerup>("TeleportPowerup", 45, [](TeleportPowerup& p) { p.teleportId = 0, p.pairedTeleportId = 1; });
  auto* b = Pad<TeleportPowerup>("TeleportPowerup", 225, [](TeleportPowerup& p) { p.teleportId = 1, p.pairedTeleportId = 0; });
  Seconds(0.5f);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Found matched teleporter!"));
  // Both directions must be linked before the jump, or the position checked below would say
  // nothing about the pairing.
  ASSERT_TRUE(a->_hasPairedTeleport && b->_hasPairedTeleport);
  PlaceShip(At(*a));
  Seconds(0.25f);
  float perimeter = boss->GetComponent<EnemyBase>()->GetPerimeter();
  // Degrees become units by their share of the perimeter: 225 / 360 = 0.625 of the way round.
  EXPECT_FLOAT_EQ(movement->positionInUnits, 225 * perimeter / 360);
  EXPECT_TRUE(world.FindObjectsOfType<TeleportPowerup>().empty()) << "both break after one use";

  PlaceShip(kAway);
  auto* c = Pad<TeleportPowerup>("TeleportPowerup", 90, [](TeleportPowerup& p) { p.teleportId = 2, p.pairedTeleportId = 3, p.breakAfterUse = false; });
  auto* d = Pad<TeleportPowerup>("TeleportPowerup", 270, [](TeleportPowerup& p) { p.teleportId = 3, p.pairedTeleportId = 2, p.breakAfterUse = false; });
  Seconds(0.5f);
  PlaceShip(At(*c));
  // A short wait is enough for one jump. The ship arrives on top of the partner, and a running
  // cooldown on both sides keeps it from being sent straight back.
  Seconds(0.125f);
  EXPECT_FLOAT_EQ(movement->positionInUnits, 270 * perimeter / 360);
  // The timer counts up, so a value below useCooldown means that the teleporter is not ready yet.
  EXPECT_LT(c->_teleportTimer, c->useCooldown);
  EXPECT_LT(d->_teleportTimer, d->useCooldown) << "both cool down";
  EXPECT_EQ(world.FindObjectsOfType<TeleportPowerup>().size(), 2u);
}

TEST_F(PowerupTest, StartShootingTouchedWhileDashingStartsTheAttackAndTheTimeline) {
  world.Destroy(attack);  // the kit's stand-in gun: this ship starts unarmed, as in a fight
  ship->AddComponent<PlayerAttacks>();
  // StartShooting spawns its icon first, then TimeStopper halts the timeline. It stays halted
  // until the icon is touched.
  TickManager* ticks = Script(R"([
    {"Tick": 0, "Type": "TimeStopper"},
    {"Tick": 0, "Type": "StartShooting", "Position": 0}])");  // equal ticks: the last first
  Seconds(0.75f);
  auto pads = world.FindObjectsOfType<StartShootingPowerup>();
  // An assertion, because pads[0] is read below.
  ASSERT_EQ(pads.size(), 1u);
  EXPECT_FALSE(ticks->_shouldTick);
  EXPECT_EQ(ship->GetComponent<PlayerClassicAttack>(), nullptr);
  // Unlike the attack-speed icon, this one must react to a dashing ship, since the fight cannot go
  // on without it.
  movement->dashing = true;
  PlaceShip(At(*pads[0]));
  Seconds(0.25f);
  EXPECT_NE(ship->GetComponent<PlayerClassicAttack>(), nullptr);
  // Staying in contact for several frames must not arm the ship twice.
  EXPECT_EQ(ship->GetComponents<PlayerClassicAttack>().size(), 1u);
  EXPECT_TRUE(ticks->_shouldTick);
  EXPECT_TRUE(world.FindObjectsOfType<StartShootingPowerup>().empty());
}

// The tutorial's pick-up: it rides the road behind a ship that has never turned, so idling never
// arms the ship; once the ship turns it waits and the ship runs into it. Its hint comes back
// until then.
TEST_F(PowerupTest, ATrailingStartShootingNeedsATurnAndRepeatsItsHint) {
  world.Destroy(attack);
  ship->AddComponent<PlayerAttacks>();
  TickManager* ticks = Script(R"([
    {"Tick": 0, "Type": "TimeStopper"},
    {"Tick": 0, "Type": "StartShooting", "Position": 0, "Trail": 2, "Hint": "Tutorial Pickup", "HintEvery": 1}])");
  const Boss& road = *boss->GetComponent<Boss>();
  const float around = road.GetPerimeter();
  auto shipAt = [&](float units) {
    movement->positionInUnits = units;
    PlaceShip(road.GetPositionAngle(units / around * 360, 1));
  };
  float units = 5;
  shipAt(units);
  Seconds(0.25f);
  auto pads = world.FindObjectsOfType<StartShootingPowerup>();
  ASSERT_EQ(pads.size(), 1u);
  for (int step = 0; step < 40; ++step) {  // 2.5 s ahead of it, half a unit a frame
    shipAt(units += 0.5f);
    world.Frame();
    ASSERT_FALSE(world.FindObjectsOfType<StartShootingPowerup>().empty()) << "touched while trailing, step " << step;
    ExpectNear(At(*pads[0]), Vector2(road.GetPositionAngle((units - 2) / around * 360, 1)));
  }
  EXPECT_FALSE(ticks->_shouldTick);
  EXPECT_EQ(world.FindObjectsOfType<BossText>(true).size(), 2u) << "the hint again at 1 s and 2 s";

  movement->direction = PlayerDirection::Right;  // the turn
  world.Frame();
  const Vector3 waiting = At(*pads[0]);
  for (int step = 0; step < 8 && !world.FindObjectsOfType<StartShootingPowerup>().empty(); ++step) {
    shipAt(units -= 0.5f);
    world.Frame();
    if (!world.FindObjectsOfType<StartShootingPowerup>().empty()) ExpectNear(At(*pads[0]), Vector2(waiting));
  }
  EXPECT_TRUE(world.FindObjectsOfType<StartShootingPowerup>().empty()) << "the ship ran back into it";
  EXPECT_TRUE(ticks->_shouldTick);
}

TEST_F(PowerupTest, ClearAttacksFromTheScriptKillsARunningPowerUp) {
  // With 20 s of active time the power-up cannot run out during the 1.5 s of this test, so only
  // ClearAttacks can remove it.
  Script(R"([
    {"Tick": 0, "Type": "AttackSpeed", "Radius": 1.5, "Position": 0, "ActiveTime": 20},
    {"Tick": 1, "Type": "ClearAttacks"}])");
  // Tick 0 has run by now and tick 1 has not, so the power-up is seen alive before it is cleared.
  Seconds(0.75f);
  EXPECT_EQ(world.FindObjectsOfType<AttackSpeedPowerup>().size(), 1u);
  Seconds(0.75f);
  EXPECT_TRUE(world.FindObjectsOfType<AttackSpeedPowerup>().empty());
}

}  // namespace
}  // namespace rr::test
