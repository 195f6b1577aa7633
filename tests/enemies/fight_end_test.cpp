// The health against the real fight flow: the boss's death and the ship's in the same frame
// end the fight once, whichever comes first; the win reaches the listening attacks through
// the game-finished notification. Also the DPS readout.
#include <gtest/gtest.h>

#include "enemies/BossHP.h"
#include "enemies/EnemyAttack.h"
#include "fight/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/DpsCalculator.h"
#include "player/PlayerHP.h"

namespace rr::test {
namespace {

// Puts a boss, a ship and one listening attack around a real GameManager and damages them
// directly, so the outcome depends only on the order of the calls. The first death must make the
// game state inactive within that same call, since the next hit follows with no frame between. The
// readout test reuses the scene and relies on the fixed step for exact figures.
constexpr float kDt = 0.0625f;

// Only counts kills and never shrinks, so the attack stays alive to be inspected after the fight
// ends.
struct Listening : EnemyAttack {
  int kills = 0;
  bool ListensForGameFinished() const override { return true; }
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override { ++kills; }
};

class FightEndTest : public ::testing::Test {
 protected:
  FightEndTest() : world(Options()) {
    gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
    GameObject* boss = world.CreateObject("Boss");
    boss->SetTag("Boss");
    world.CreateObject("Sprite", boss)->AddComponent<SpriteRenderer>();
    bossHp = boss->AddComponent<BossHP>();
    bossHp->HP = 10;
    GameObject* ship = world.CreateObject("Player");
    ship->SetTag("Player");
    shipHp = ship->AddComponent<PlayerHP>();
    GameObject* a = world.CreateObject("Comet");
    a->SetActive(false);
    attack = a->AddComponent<Listening>();
    a->SetActive(true);
    // One frame runs before each test so the components have started by the time damage arrives.
    world.Frame();
  }
  static WorldOptions Options() {
    WorldOptions o;
    o.fixedFrameTime = kDt;
    return o;
  }
  World world;
  GameManager* gm = nullptr;
  BossHP* bossHp = nullptr;
  PlayerHP* shipHp = nullptr;
  Listening* attack = nullptr;
};

TEST_F(FightEndTest, TheBossDiesFirstAndTheShipsLastHitIsRefused) {
  shipHp->hp = 1;
  bossHp->TakeDamage(10);
  EXPECT_EQ(gm->gameState, GameState::Inactive);
  EXPECT_EQ(attack->kills, 1) << "the win reaches the listening attacks";
  EXPECT_FALSE(shipHp->TakeDamage(1));
  EXPECT_EQ(shipHp->hp, 1);
  // No checks follow: these 1.25 s let whatever the death set going play out in the world.
  for (int i = 0; i < 20; ++i) world.Frame();
}

TEST_F(FightEndTest, TheShipDiesFirstAndTheBossTakesNothingMore) {
  shipHp->hp = 1;
  EXPECT_TRUE(shipHp->TakeDamage(1));
  EXPECT_EQ(gm->gameState, GameState::Inactive);
  // Would be lethal against 10 HP, so unchanged health shows the hit was refused outright.
  bossHp->TakeDamage(10);
  EXPECT_EQ(bossHp->HP, 10);
  EXPECT_FALSE(bossHp->_isDead);
  EXPECT_EQ(attack->kills, 0) << "a first loss freezes the fight instead";
  for (int i = 0; i < 20; ++i) world.Frame();
}

TEST_F(FightEndTest, TheDpsReadoutCountsDamageOverTimeAndKeepsThePeak) {
  auto* dps = world.CreateObject("DPS")->AddComponent<DpsCalculator>();
  world.Frame();  // first frame: remembers 10 HP; 0.0625 s
  bossHp->TakeDamage(2);
  world.Frame();  // 0.125 s
  // 2 damage over two frames: 2 / 0.125 s = 16.
  EXPECT_EQ(dps->dps, 16.0f);
  EXPECT_EQ(dps->OverlayText(), "DPS: 16.00\nPeak DPS: 16.00");
  for (int i = 0; i < 14; ++i) world.Frame();  // 1 s
  // No new damage: the same 2 over 1 s gives 2, padded to two whole digits, while the peak holds
  // at 16.
  EXPECT_EQ(dps->OverlayText(), "DPS: 02.00\nPeak DPS: 16.00");
}

}  // namespace
}  // namespace rr::test
