// The ship's health: the shield, the immunity zone, two hits in one frame, the post-hit
// immunity and its blink, the heal cooldown per hit, timed immunity, the revive, healing at
// full health, death once, the god mode and the authored file.
#include <gtest/gtest.h>

#include "enemies/HealthTestKit.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/PlayerHP.h"
#include "player/PlayerHealthData.h"

namespace rr::test {
namespace {

// Hits, heals and revives the ship in a simulated world and checks its flags, its hp and the
// events they cause. The fixture sets short times that fit the frame step, then runs one frame so
// that hp starts at maxHp. TakeDamage tells by its return value whether a hit counted; the scene's
// playerBar records the health values sent out and its flow records how the fight ended. Timers
// advance only through world.Frame(), so the tests count frames to land just before or on a limit.
constexpr float kDt = 0.0625f;  // 1/16 s: exact in binary

class PlayerHealthTest : public ::testing::Test {
 protected:
  PlayerHealthTest() : world(FixedFrames(kDt)), scene(world) {
    ship = world.CreateObject("Player");
    ship->SetTag("Player");
    sprite = world.CreateObject("Sprite", ship)->AddComponent<SpriteRenderer>();
    hp = ship->AddComponent<PlayerHP>();
    // These values must be set before the frame below, which copies maxHp into hp.
    hp->maxHp = 3;
    hp->immunityTime = 0.25f;       // four frames
    hp->immunityFlashTime = 0.1f;
    hp->healCooldown = 1.0f;        // sixteen frames
    world.Frame();                  // first frame: hp = maxHp
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }

  World world;
  HealthScene scene;
  GameObject* ship = nullptr;
  SpriteRenderer* sprite = nullptr;
  PlayerHP* hp = nullptr;
};

// The shield is used up by one hit of any size. That hit returns false, sends no health value,
// starts no immunity and leaves healing allowed, so the next hit lands even in the same frame.
TEST_F(PlayerHealthTest, TheShieldTakesAnyHitWithoutImmunity) {
  hp->TriggerShield();
  EXPECT_FALSE(hp->TakeDamage(5));
  EXPECT_FALSE(hp->_shielded);
  EXPECT_FALSE(hp->_immune);
  EXPECT_FALSE(hp->_immuneHit);
  EXPECT_EQ(hp->hp, 3);
  EXPECT_TRUE(hp->canHeal);
  EXPECT_TRUE(scene.playerBar->values.empty());
  EXPECT_TRUE(hp->TakeDamage(1)) << "the next hit counts";
  EXPECT_EQ(hp->hp, 2);
}

TEST_F(PlayerHealthTest, InsideAnImmunityZoneHitsAreRefusedAndImmunityIsUntouched) {
  hp->EnteredImmunityZone();
  EXPECT_FALSE(hp->TakeDamage(1));
  EXPECT_FALSE(hp->_immune);
  EXPECT_EQ(hp->hp, 3);
  hp->LeftImmunityZone();
  EXPECT_TRUE(hp->TakeDamage(1));
}

TEST_F(PlayerHealthTest, TwoHitsInOneFrameCostOneHitAndImmunityEndsAfterImmunityTime) {
  EXPECT_TRUE(hp->TakeDamage(1));
  EXPECT_FALSE(hp->TakeDamage(1)) << "the second enemy finds the ship immune";
  EXPECT_EQ(hp->hp, 2);
  EXPECT_EQ(scene.playerBar->values, std::vector<int>{2});
  Frames(3);
  EXPECT_TRUE(hp->_immuneHit) << "0.1875 s of 0.25";
  Frames(1);
  EXPECT_FALSE(hp->_immuneHit) << "the timer reached 0.25";
  // The next hit is tried one frame after the flag drops, so the test does not settle what happens
  // to a hit in the ending frame itself.
  Frames(1);
  EXPECT_TRUE(hp->TakeDamage(1));
  EXPECT_EQ(hp->hp, 1);
}

TEST_F(PlayerHealthTest, TheBlinkTogglesAndFullOpacityReturnsAfterADimEnd) {
  // The flash timer passes 0.1 s at every second frame and starts again, so the alpha flips at
  // frames 2, 4 and 6. Frame 6 also ends the immunity, which leaves the sprite dim until frame 7
  // restores it.
  hp->immunityTime = 0.375f;  // six frames
  hp->TakeDamage(1);
  Frames(2);  // flash timer 0.125 > 0.1: dim
  EXPECT_EQ(sprite->color.a, 0.4f);
  Frames(2);  // 0.125 again: bright
  EXPECT_EQ(sprite->color.a, 1.0f);
  Frames(2);  // dim, and the immunity ends in this frame
  EXPECT_FALSE(hp->_immuneHit);
  EXPECT_EQ(sprite->color.a, 0.4f);
  Frames(1);
  EXPECT_EQ(sprite->color.a, 1.0f) << "restored the frame after";
}

TEST_F(PlayerHealthTest, TheFirstHealCooldownToEndAllowsHealing) {
  hp->TakeDamage(1);
  EXPECT_FALSE(hp->canHeal);
  Frames(8);  // 0.5 s: the post-hit immunity is over
  // ASSERT, because without a counted second hit there would be no second cooldown and the rest
  // would prove nothing.
  ASSERT_TRUE(hp->TakeDamage(1));
  Frames(7);
  EXPECT_FALSE(hp->canHeal) << "0.9375 s after the first hit";
  // Now 17 frames, 1.0625 s, after the first hit but only 0.5625 s after the second.
  Frames(2);
  EXPECT_TRUE(hp->canHeal) << "the first hit's cooldown ended, the second's still runs";
}

// A new call counts only if it is longer than what is left. The first call takes one step at once,
// 3 - 0.0625 = 2.9375, and 15 frames bring it to 2. Raising a running timer takes no such step, so
// 5 stays 5 and ends 80 frames later.
TEST_F(PlayerHealthTest, TimedImmunityOnlyGrows) {
  hp->TimedImmune(3);
  hp->TimedImmune(1);
  EXPECT_EQ(hp->_timedImmuneLeft, 3.0f - kDt) << "first step in the calling frame; the shorter call changes nothing";
  Frames(15);  // one second in all
  EXPECT_EQ(hp->_timedImmuneLeft, 2.0f);
  hp->TimedImmune(5);
  EXPECT_EQ(hp->_timedImmuneLeft, 5.0f);
  Frames(1);
  EXPECT_TRUE(hp->_immune);
  EXPECT_FALSE(hp->TakeDamage(1));
  Frames(78);
  EXPECT_TRUE(hp->_immuneTimed);
  Frames(1);
  EXPECT_FALSE(hp->_immuneTimed) << "5 s after the raise";
}

// Revive sets hp to 1 whatever it was, and swaps permanent immunity for a timed one.
TEST_F(PlayerHealthTest, ReviveOnceAndHealingAtFullHealth) {
  hp->AddHP();
  EXPECT_EQ(scene.playerBar->values, std::vector<int>{3}) << "at full health the event still carries maxHp";
  hp->PermanentImmunity(true);
  hp->Revive();
  EXPECT_EQ(hp->hp, 1);
  EXPECT_FALSE(hp->_permaImmunity);
  EXPECT_TRUE(hp->HasRevived());
  EXPECT_EQ(hp->_timedImmuneLeft, PlayerHP::REVIVE_IMMUNITY - kDt);
  // Set directly, so no event is sent. A value other than 1 is needed to notice a second revive.
  hp->hp = 2;
  hp->Revive();
  EXPECT_EQ(hp->hp, 2) << "a second revive changes nothing";
  EXPECT_EQ(scene.playerBar->values, (std::vector<int>{3, 1}));
}

TEST_F(PlayerHealthTest, TheLastHitEndsTheFightOnceAndLeavesTheNegativeValue) {
  hp->hp = 1;
  EXPECT_TRUE(hp->TakeDamage(3));
  EXPECT_EQ(hp->hp, -2);
  EXPECT_EQ(scene.playerBar->values, std::vector<int>{-2});
  EXPECT_EQ(scene.flow->ends, std::vector<bool>{false});
  // 0.625 s, well past the 0.25 s of post-hit immunity, so that immunity cannot be what refuses
  // the next hit.
  Frames(10);
  EXPECT_FALSE(hp->TakeDamage(1)) << "Inactive refuses every later hit";
  EXPECT_EQ(scene.flow->ends.size(), 1u);
}

// The hit is far above the ship's 3 hp, so a leak would show in hp, in the immunity flag or as an
// ended fight.
TEST_F(PlayerHealthTest, GodModeRefusesEveryHitAndNothingElse) {
  hp->godMode = true;
  EXPECT_FALSE(hp->TakeDamage(100));
  EXPECT_EQ(hp->hp, 3);
  EXPECT_FALSE(hp->_immune);
  EXPECT_TRUE(scene.flow->ends.empty());
  hp->AddHP();
  EXPECT_EQ(scene.playerBar->values, std::vector<int>{3}) << "healing and events go on";
}

TEST(PlayerHealthData, TheAuthoredFileReadsAndBadEntriesAreNamed) {
  std::string error;
  auto d = PlayerHealthData::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/player/health.json", &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->maxHp, 3);
  struct Case {
    const char* text;
    const char* expected;
  };
  // Covers a value below the range, a fraction, a missing key, an alpha above 1, a repeated key
  // and a root that is not an object.
  for (Case c : {Case{R"({"maxHp": 0, "healCooldown": 1, "immunityTime": 1, "immunityFlashTime": 0.1, "immunityFlashAlpha": 0.4})", "\"maxHp\""},
                 Case{R"({"maxHp": 2.5, "healCooldown": 1, "immunityTime": 1, "immunityFlashTime": 0.1, "immunityFlashAlpha": 0.4})", "whole number"},
                 Case{R"({"maxHp": 3, "immunityTime": 1, "immunityFlashTime": 0.1, "immunityFlashAlpha": 0.4})", "\"healCooldown\": missing"},
                 Case{R"({"maxHp": 3, "healCooldown": 1, "immunityTime": 1, "immunityFlashTime": 0.1, "immunityFlashAlpha": 2})", "\"immunityFlashAlpha\""},
                 Case{R"({"maxHp": 3, "maxHp": 4})", "written twice"}, Case{"[1]", "expected an object"}}) {
    // The string is reused, so it is cleared to keep an earlier message from satisfying the
    // checks.
    error.clear();
    EXPECT_FALSE(PlayerHealthData::Parse(c.text, "health.json", &error)) << c.text;
    EXPECT_NE(error.find("health.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rr::test
