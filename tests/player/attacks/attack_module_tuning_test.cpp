// The attack modules' tunables: the authored file reads without a warning, a bad value is
// named with its file, entry and value and keeps its default, and the laser record refuses
// laser positions that do not match its levels.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/Log.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/PlayerAttackDataLaser.h"

namespace rr {
namespace {

TEST(AttackModuleTuning, TheAuthoredFileReadsCleanlyAndBadValuesKeepTheirDefaults) {
  {
    LogCapture log;
    const AttackModuleTuning t =
        AttackModuleTuning::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/" + AttackModuleTuning::FILE);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(t.flurry.ammoCountStages, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(t.laser.maxLasers, 3);
  }
  const std::string path = ::testing::TempDir() + "attack_modules_bad.json";
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(R"({"laser": {"maxLasers": 0, "minDamage": "lots"}, "flurry": {"ammoStage1": 2.5},
                   "gutter": {"damage3": -4}, "juggle": {"throwPosition": [1]}})",
               f);
    std::fclose(f);
  }
  LogCapture log;
  const AttackModuleTuning defaults;
  const AttackModuleTuning t = AttackModuleTuning::Load(path);
  EXPECT_EQ(t.laser.maxLasers, defaults.laser.maxLasers);
  EXPECT_EQ(t.laser.minDamage, defaults.laser.minDamage);
  EXPECT_EQ(t.flurry.ammoCountStages[1], defaults.flurry.ammoCountStages[1]);
  EXPECT_EQ(t.gutter.damage[2], defaults.gutter.damage[2]);
  EXPECT_EQ(t.juggle.throwPosition.x, defaults.juggle.throwPosition.x);
  for (const char* named : {"\"laser.maxLasers\" = 0", "\"laser.minDamage\" = \"lots\"", "\"flurry.ammoStage1\" = 2.5",
                            "\"gutter.damage3\" = -4", "\"juggle.throwPosition\" = [1]"})
    EXPECT_TRUE(log.Contains(std::string(path) + ": " + named)) << named;
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

TEST(AttackModuleTuning, LaserPositionsMustMatchTheLevels) {
  PlayerAttackDataLaser d;
  d.maxLasers = 3;
  d.laserPositions.assign(2, Vector2{0, 0});
  try {
    d.Validate();
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Laser positions must be equal to max lasers");
  }
  d.laserPositions.push_back({0, 0});
  EXPECT_NO_THROW(d.Validate());
}

}  // namespace
}  // namespace rr
