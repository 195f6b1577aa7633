// The kill rows of the bomb and shape families, reached as the ClearAttacks move reaches them
// (every active attack under the attacks holder and under the ship, killed with Clear): a bomb
// shrinks away in 0.2 s, the drop-off riding on the ship fades in 0.3 s, the shape doom shrinks
// both its parts over 1 s; the array bombs (plain components) are left as they are.
#include <gtest/gtest.h>

#include "enemies/bombs/ArrayBomb.h"
#include "enemies/bombs/AttackSceneKit.h"
#include "enemies/bombs/Bomb.h"
#include "enemies/shapes/GeometricDropoff.h"
#include "enemies/shapes/ShapeDoom.h"

namespace rr::test {
namespace {

using ClearTest = AttackSceneTest;

TEST_F(ClearTest, ClearAttacksEndsEachAttackByItsOwnRow) {
  MakeShip({9, 9, 0});
  Play({R"([
    {"Tick": 0, "Type": "Bomb", "BombCount": 2, "StartAngle": 0, "TravelMin": 30, "TravelMax": 30, "TravelTime": 3, "Drift": false},
    {"Tick": 0, "Type": "ShapeDoom", "Shape": "circle", "Size": 160, "X": -8, "Y": 0, "Rotation": 0, "TimeToFill": 5, "RotationSpeed": 0},
    {"Tick": 0, "Type": "GeometricDropoff", "Shape": "square", "Size": 80, "BlinkTime": 1, "BlinksToDrop": 5,
     "TimeToActivate": 1, "FadeTime": 1, "DriftRotation": 0},
    {"Tick": 0, "Type": "ArrayOfBombs", "BombCount": 1, "BombStartSize": 1, "GrowthSpeed": 0, "TimeToExplode": 20}])"});
  FramesUntil([&] { return ticks->Tick() >= 1.0f; });
  ASSERT_EQ(All<Bomb>().size(), 2u);
  ASSERT_EQ(All<ShapeDoom>().size(), 1u);
  ASSERT_EQ(All<GeometricDropoff>().size(), 1u);
  EXPECT_EQ(All<GeometricDropoff>()[0]->gameObject().parent(), ship) << "still riding on the ship";
  int killed = EnemyAttack::KillAttacksUnder(loader->holder(), EnemyAttack::KilledFrom::Clear) +
               EnemyAttack::KillAttacksUnder(ship, EnemyAttack::KilledFrom::Clear);
  EXPECT_EQ(killed, 4) << "two bombs, the shape doom and the drop-off";
  Frames(5);  // 0.3125 s
  EXPECT_TRUE(All<Bomb>().empty()) << "0.2 s shrink";
  EXPECT_TRUE(All<GeometricDropoff>().empty()) << "0.3 s fade";
  ASSERT_EQ(All<ShapeDoom>().size(), 1u) << "its shrink takes a second";
  EXPECT_FALSE(All<ShapeDoom>()[0]->triggerOn());
  Frames(12);
  EXPECT_TRUE(All<ShapeDoom>().empty());
  EXPECT_EQ(All<ArrayBomb>().size(), 1u) << "not an attack: the clear does not reach it";
  EXPECT_EQ(hp->hp, 3);
}

}  // namespace
}  // namespace rr::test
