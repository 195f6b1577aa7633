// The game's looks leave a fight alone: the same fight scene run for 10 s at a fixed frame
// time, once with its frames shown (exhaust, noise tiles, speed lines, background ships all
// spawning) and once not, leaves the seeded random stream, the clocks and the ship's place
// exactly the same.
#include <gtest/gtest.h>

#include "fight/FightSceneKit.h"
#include "platform/core/Random.h"
#include "player/PlayerMovements.h"
#include "player/PlayerMovement.h"
#include "presentation/EffectRandom.h"
#include "presentation/GasStream.h"
#include "presentation/VFX_BackgroundNoise_Tiles.h"

namespace rr::test {
namespace {

class EffectsAndTheFight : public FightTest {
 protected:
  struct Outcome {
    float nextRandom;
    float fightClock;
    Vector3 ship;
    size_t puffs, tiles;
  };
  Outcome RunShown(bool on) {
    Random::Seed(5);
    Start(3, true, true);
    EffectRandom::Shown shown{on};
    world->Register<EffectRandom::Shown>(&shown);
    size_t puffs = 0;
    for (int i = 0; i < 600; ++i) {
      world->Frame();
      puffs = std::max(puffs, world->FindObjectsOfType<GasStream>().size());
    }
    Outcome o{Random::Value(), ticks()->TotalTime(), world->FindWithTag("Player")->transform().position(), puffs,
              world->FindObjectsOfType<VFX_BackgroundNoise_Tiles>().size()};
    world->Unregister<EffectRandom::Shown>(&shown);
    world.reset();
    return o;
  }
};

TEST_F(EffectsAndTheFight, ShowingTheLooksChangesNothingOfTheFight) {
  Phase(0, R"([{"Tick": 0.1, "Type": "Comet", "StartX": 0, "StartY": 0, "EndX": 1, "EndY": 1, "EndOnPlayer": true}])");
  const Outcome shown = RunShown(true);
  const Outcome hidden = RunShown(false);
  EXPECT_GT(shown.puffs, 0u);
  EXPECT_GT(shown.tiles, 0u);
  EXPECT_EQ(hidden.puffs, 0u);
  EXPECT_EQ(hidden.tiles, 0u);
  EXPECT_EQ(shown.nextRandom, hidden.nextRandom);
  EXPECT_EQ(shown.fightClock, hidden.fightClock);
  EXPECT_EQ(shown.ship, hidden.ship);
}

}  // namespace
}  // namespace rr::test
