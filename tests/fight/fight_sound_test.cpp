// The sounds of a crowded fight: with hundreds of enemy bullets in flight (each looping its
// line sound) and the ship firing all along, every hit, the death and the win are still heard.
// No audio device: the voices are the audio manager's own, so the outcome is exact.
#include <gtest/gtest.h>

#include "enemies/BossHP.h"
#include "enemies/bullets/RainingBullet.h"
#include "fight/FightSceneKit.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioManager.h"
#include "player/PlayerHP.h"

namespace rr::test {
namespace {

class FightSoundTest : public FightTest {
 protected:
  void SetUp() override {
    AudioDevice::SetEnabled(false);
    FightTest::SetUp();
    std::string rains = "[";
    for (const char* side : {"top", "bottom", "left", "right"})
      for (int tick = 0; tick < 3; ++tick)
        rains += std::string(rains.size() > 1 ? "," : "") + R"({"Tick": )" + std::to_string(tick) +
                 R"(, "Type": "BulletRain", "Side": ")" + side +
                 R"(", "BulletCount": 40, "TravelSpeed": 0.5, "StartPosition": 0.1, "EndPosition": 0.9, "Delay": 0.01})";
    Phase(0, rains + "]");
    Write("fight.json", R"({"bossHp": 500})");
  }
  void TearDown() override {
    FightTest::TearDown();
    AudioDevice::SetEnabled(true);
  }
  AudioManager& audio() { return world->Service<AudioManager>(); }
  PlayerHP* playerHp() const { return world->FindWithTag("Player")->GetComponent<PlayerHP>(); }
  // Runs until the rains are out and the shots in flight; returns how many bullets fly.
  size_t Crowd() {
    Start(3, false);
    Run(360);
    size_t flying = 0;
    for (RainingBullet* b : world->FindObjectsOfType<RainingBullet>()) flying += b->releaseShot ? 1 : 0;
    return flying;
  }
};

TEST_F(FightSoundTest, EveryHitAndTheDeathAreHeardOverHundredsOfBullets) {
  EXPECT_GE(Crowd(), 300u);
  EXPECT_GT(audio().stats("SFX_KAV_RainLineLoop").tookOver, 300) << "the bullets' loops make way for each other";
  EXPECT_GT(audio().stats("Shoot_001_01").played, 10) << "the ship fires all along";
  int hits = 0;
  while (gm()->gameState != GameState::Inactive && hits < 10) {
    hits += playerHp()->TakeDamage(1) ? 1 : 0;
    Run(90);  // past the post-hit immunity
  }
  EXPECT_EQ(gm()->gameState, GameState::Inactive) << "the ship died";
  EXPECT_GE(hits, 2);
  EXPECT_EQ(audio().stats("SFX_KAV_PlayerHit").played, hits);
  EXPECT_EQ(audio().stats("SFX_KAV_PlayerHit").dropped, 0);
  EXPECT_EQ(audio().stats("SFX_KAV_Death_02").played, 1);
  EXPECT_EQ(audio().stats("SFX_KAV_Death_02").dropped, 0);
}

TEST_F(FightSoundTest, TheWinIsHeardOverHundredsOfBullets) {
  EXPECT_GE(Crowd(), 300u);
  world->FindWithTag("Boss")->GetComponent<BossHP>()->TakeDamage(500);
  Run(2);
  EXPECT_EQ(audio().stats("SFX_KAV_Win_02").played, 1);
  EXPECT_EQ(audio().stats("SFX_KAV_Win_02").dropped, 0);
}

}  // namespace
}  // namespace rr::test
