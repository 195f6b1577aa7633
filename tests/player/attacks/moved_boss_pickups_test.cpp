// A boss that moves ("MoveBoss") takes its road along, and what lies on it with the road: a landed
// gutter or juggle ball moves by the boss's move and the ship, still on the road, runs over it.
// (Left where it landed, it would lie off the road for the rest of the fight, and the gun with it.)
#include <gtest/gtest.h>

#include <functional>

#include "fight/Boss.h"
#include "player/attacks/AttackFightKit.h"
#include "player/attacks/JugglePickUp.h"
#include "player/attacks/PlayerGutterPickup.h"

namespace rr::test {
namespace {

struct PickupCase {
  const char* name;
  PlayerAttackType attack;
  std::function<Component*(World&)> pickup;  // the landed pickup, or null
};

class MovedBossPickupTest : public AttackFightTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(MovedBossPickupTest, ALandedPickupGoesWithTheBossAndIsTakenAgain) {
  const PickupCase& c = GetParam();
  StartWith(c.attack);
  Component* landed = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (landed = c.pickup(*world)) != nullptr; }, 600)) << "it lands";
  Ref<GameObject> pickup = &landed->gameObject();
  const Vector3 at = pickup->transform().position(), bossAt = boss()->transform().position();

  boss()->GetComponent<Boss>()->MoveBoss({-3, 1, 0});
  Run(static_cast<int>(Boss::MOVE_TIME * 60) + 2);
  ASSERT_TRUE(pickup) << "still lying there after the glide";
  const Vector3 moved = boss()->transform().position() - bossAt;
  EXPECT_NEAR(moved.x, -3, 1e-4f);
  EXPECT_NEAR(moved.y, 1, 1e-4f);
  EXPECT_NEAR(pickup->transform().position().x, at.x + moved.x, 1e-4f);
  EXPECT_NEAR(pickup->transform().position().y, at.y + moved.y, 1e-4f);
  EXPECT_TRUE(RunUntil([&] { return !pickup; }, 1800)) << "the ship runs over it on the moved road";
}

INSTANTIATE_TEST_SUITE_P(
    Modules, MovedBossPickupTest,
    ::testing::Values(
        PickupCase{"Gutter", PlayerAttackType::GutterWhale,
                   [](World& w) -> Component* { return w.FindObjectOfType<PlayerGutterPickup>(); }},
        PickupCase{"PermanentJuggleBall", PlayerAttackType::Juggle,
                   [](World& w) -> Component* { return w.FindObjectOfType<JugglePickUp>(); }}),
    [](const ::testing::TestParamInfo<PickupCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rr::test
