// The triangle slices and the squared-off blocks in small fights: a level file written here,
// loaded by the loader and played by the timeline at a fixed frame time against a square boss
// of size 5 at the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "enemies/slices/SlicesTuning.h"
#include "enemies/slices/SquaredOff.h"
#include "enemies/slices/SquaredOffBlock.h"
#include "enemies/slices/Triangle.h"
#include "enemies/slices/TriangleController.h"
#include "fight/ArenaTestKit.h"
#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "fight/TickManager.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerHP.h"

namespace rr::test {
namespace {

constexpr float kDt = 1.0f / 64;  // seconds: exact in binary, so waits end on known frames
constexpr int kPerSecond = 64;    // frames

WorldOptions Frames() {
  WorldOptions o;
  o.fixedFrameTime = kDt;
  return o;
}

class SlicesTest : public ::testing::Test {
 protected:
  SlicesTest() { Fresh(); }
  /// A new World for the next case of a table.
  void Fresh() {
    loader = nullptr;
    world.reset();
    world = std::make_unique<World>(Frames());
  }
  void SetUp() override {
    TriangleController::RegisterMove();
    SquaredOff::RegisterMove();
    Random::Seed(7);
  }
  void TearDown() override { MoveRegistry::Clear(); }

  void Play(const std::string& moves) {
    MakeBoss(*world, Square5);
    world->CreateObject("GameManager")->AddComponent<TestFightState>();
    world->CreateObject("DataManager")->AddComponent<TestFirstTime>();
    GameObject* lo = world->CreateObject("LevelLoader");
    lo->SetActive(false);
    loader = lo->AddComponent<LevelLoader>();
    loader->jsonFiles = {files.Phase(0, moves)};
    GameObject* tm = world->CreateObject("TickManager");
    tm->SetActive(false);
    tm->AddComponent<TickManager>()->loader = loader;
    lo->SetActive(true);
    tm->SetActive(true);
  }
  /// A ship at `at` with a small trigger.
  PlayerHP* Ship(Vector3 at) {
    GameObject* ship = world->CreateObject("Player");
    ship->SetTag("Player");
    ship->transform().SetPosition(at);
    auto* c = ship->AddComponent<CircleCollider2D>();
    c->SetRadius(0.2f);
    c->SetTrigger(true);
    return ship->AddComponent<PlayerHP>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame();
  }
  template <class C>
  C* Spawned() {
    for (GameObject* g : loader->holder()->children())
      if (auto* c = g->GetComponent<C>()) return c;
    return nullptr;
  }
  std::vector<Triangle*> Slices() {
    auto* c = Spawned<TriangleController>();
    return c ? c->gameObject().GetComponentsInChildren<Triangle>() : std::vector<Triangle*>{};
  }

  LevelFiles files;
  std::unique_ptr<World> world;
  LevelLoader* loader = nullptr;
};

TEST_F(SlicesTest, SlicesAreTurnedThirtyDegreesApartOneAFrameEitherWay) {
  struct Case {
    bool cw;
    float angles[4];
  };
  for (const Case& c : {Case{false, {0, 30, 60, 90}}, Case{true, {0, -30, -60, -90}}}) {
    SCOPED_TRACE(c.cw ? "clockwise" : "counter-clockwise");
    Fresh();
    Play(std::string(R"([{"Tick": 0, "Type": "Triangle", "Count": 4, "StartAngle": 0, "ShouldDelay": false, "Cw": )") +
         (c.cw ? "true" : "false") + "}]");
    Run(2);  // the move wakes, then its first frame makes the first slice
    ASSERT_EQ(Slices().size(), 1u);
    Run(3);
    std::vector<Triangle*> slices = Slices();
    ASSERT_EQ(slices.size(), 4u) << "one slice per frame without a delay";
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(slices[i]->transform().localEulerAngles().z, c.angles[i]);
      // Scaled for the boss's size 5: ((5 - 6) / 6 + 1) × 1.4.
      EXPECT_NEAR(slices[i]->transform().localScale().x, 7.0f / 6.0f, 1e-5f);
    }
    Run(1);
    EXPECT_EQ(Slices().size(), 4u) << "no more than Count";
  }
}

TEST_F(SlicesTest, WithShouldDelaySlicesComeOneASecondAndTheControllerLeavesAfterTheLast) {
  Play(R"([{"Tick": 0, "Type": "Triangle", "Count": 3, "StartAngle": 45, "ShouldDelay": true, "Cw": false}])");
  Run(2);
  ASSERT_EQ(Slices().size(), 1u);
  Run(kPerSecond - 2);
  EXPECT_EQ(Slices().size(), 1u) << "still waiting out the second";
  Run(2);
  EXPECT_EQ(Slices().size(), 2u);
  Run(kPerSecond);
  std::vector<Triangle*> slices = Slices();
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_FLOAT_EQ(slices[2]->transform().localEulerAngles().z, 105.0f);
  // Each slice lives flashTime + activeTime + fadeTime; the controller goes with the last.
  const SlicesTuning& t = SlicesTuning::Get();
  Run(static_cast<int>((t.flashTime + t.activeTime + t.fadeTime) * kPerSecond) + 4);
  EXPECT_EQ(Spawned<TriangleController>(), nullptr);
}

TEST_F(SlicesTest, ASliceHurtsOnlyOnceDangerousAndVanishesOnALandedHitButNotOnARefusedOne) {
  const SlicesTuning& t = SlicesTuning::Get();
  for (bool immune : {false, true}) {
    SCOPED_TRACE(immune ? "immune ship" : "ship that can be hurt");
    Fresh();
    PlayerHP* hp = Ship({4, 0, 0});  // inside the slice at 0 degrees
    hp->godMode = immune;
    int startHp = hp->maxHp;
    Play(R"([{"Tick": 0, "Type": "Triangle", "Count": 1, "StartAngle": 0, "ShouldDelay": false, "Cw": false}])");
    Run(2);
    ASSERT_EQ(Slices().size(), 1u);
    Slices()[0]->shakeStr = 0;  // keep it still over the ship; set before its first frame
    Run(static_cast<int>(t.flashTime * kPerSecond));
    EXPECT_EQ(hp->hp, startHp) << "harmless while it warns";
    ASSERT_EQ(Slices().size(), 1u);
    Run(static_cast<int>(t.collisionActivationDelay * kPerSecond) + 4);
    if (!immune) {
      EXPECT_EQ(hp->hp, startHp - 1);
      EXPECT_TRUE(Slices().empty()) << "a landed hit ends the slice";
    } else {
      EXPECT_EQ(hp->hp, startHp);
      ASSERT_EQ(Slices().size(), 1u) << "a refused hit leaves it";
      EXPECT_TRUE(Slices()[0]->dangerous());
      Run(static_cast<int>((t.activeTime - t.collisionActivationDelay) * kPerSecond) - 8);
      ASSERT_EQ(Slices().size(), 1u);
      EXPECT_TRUE(Slices()[0]->dangerous()) << "dangerous for the rest of its active time";
      Run(8 + static_cast<int>(t.fadeTime * kPerSecond) + 2);
      EXPECT_TRUE(Slices().empty());
    }
  }
}

TEST_F(SlicesTest, SquaredOffSpreadsThenLightsOneBlockMorePerIteration) {
  constexpr float kWarn = 1.0f;  // StartDamageDuration, seconds
  Play(R"([{"Tick": 0, "Type": "SquaredOff", "StartBlinkCount": 2, "StartDamageDuration": 1.0, "PhaseTwoIteration": 3}])");
  Run(2);
  auto* sq = Spawned<SquaredOff>();
  ASSERT_NE(sq, nullptr);
  std::vector<SquaredOffBlock*> blocks = sq->gameObject().GetComponentsInChildren<SquaredOffBlock>(true);
  ASSERT_EQ(blocks.size(), 8u);
  const Vector2 ring[] = {{-3.37f, -3.37f}, {0, -3.37f}, {3.37f, -3.37f}, {3.37f, 0},
                          {3.37f, 3.37f},   {0, 3.37f},  {-3.37f, 3.37f}, {-3.37f, 0}};
  for (int i = 0; i < 8; ++i) ExpectNear(blocks[i]->transform().position(), ring[i]);
  auto switchedOn = [&] {
    int n = 0;
    for (auto* b : blocks) n += b->gameObject().activeSelf();
    return n;
  };
  auto dangerous = [&] {
    int n = 0;
    for (auto* b : blocks) n += b->gameObject().activeSelf() && b->dangerous();
    return n;
  };
  // The spread: 1, 2, 2, 2 and 1 block, one step a second, neighbours of the lit run.
  EXPECT_EQ(switchedOn(), 1);
  int first = 0;
  while (!blocks[first]->gameObject().activeSelf()) ++first;
  for (int lit : {3, 5, 7, 8}) {
    Run(kPerSecond);
    EXPECT_EQ(switchedOn(), lit);
  }
  EXPECT_TRUE(blocks[(first + 4) % 8]->gameObject().activeSelf()) << "the fronts meet opposite the first";
  Run(kPerSecond);  // the spread's last second; the iterations begin
  // Each iteration: only outlines for kWarn seconds, then its blocks strike; 2, 3, 4 of them.
  for (int expected : {2, 3, 4}) {
    SCOPED_TRACE(expected);
    Run(kPerSecond * 4 / 5);
    EXPECT_EQ(dangerous(), 0) << "warning: nothing hurts yet";
    EXPECT_FALSE(sq->finished());
    Run(kPerSecond * 2 / 5);
    EXPECT_EQ(dangerous(), expected);
    Run(static_cast<int>((kWarn + 1.0f) * kPerSecond) - kPerSecond * 6 / 5);
  }
  Run(2);
  EXPECT_EQ(switchedOn(), 0) << "every block off after the last iteration";
  EXPECT_TRUE(sq->finished());
  EXPECT_NE(Spawned<SquaredOff>(), nullptr) << "the squared-off object stays";
}

TEST_F(SlicesTest, ABlockHurtsTheShipOnlyWhileLit) {
  PlayerHP* hp = Ship({3.37f, 0, 0});  // on block 3
  int startHp = hp->maxHp;
  Play(R"([{"Tick": 0, "Type": "SquaredOff", "StartBlinkCount": 8, "StartDamageDuration": 1.0, "PhaseTwoIteration": 1}])");
  Run(2 + 5 * kPerSecond + kPerSecond / 2);  // the spread has passed block 3 (hit or not), now warning
  int afterSpread = hp->hp;
  EXPECT_LE(afterSpread, startHp);
  EXPECT_GE(afterSpread, startHp - 1);
  // Wait out the post-hit immunity, then all eight strike at once.
  Run(kPerSecond);
  EXPECT_EQ(hp->hp, afterSpread - 1) << "the iteration's strike on every block lands";
}

}  // namespace
}  // namespace rr::test
