// The ship's feedback at a fixed frame time of 1/16 s: the exhaust's puff timing (twice as
// often at full speed-up, an outward puff with the first), the puff's own life (drift, shrink,
// layer), the ghost tether's chase that never overshoots the ship, and the direction arrows:
// Reverse's stream of single arrows while held, and the sweeps that shorten on quick presses.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/AssistDirection.h"
#include "player/AssistDirectionGhost.h"
#include "player/GhostCloneJuice.h"
#include "player/MovementArenaKit.h"
#include "player/PlayerJuice_GasCloud.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovements.h"
#include "presentation/EffectRandom.h"
#include "presentation/GasStream.h"

namespace rr::test {
namespace {

// A movement that never moves: the exhaust reads its speed-up and direction only.
class StillMovement : public PlayerMovement {
 public:
  void Ability(bool, bool, bool) override {}
};

class FeedbackTest : public MovementArena {
 protected:
  FeedbackTest() {
    EffectRandom::Seed(7);
    world.Register<EffectRandom::Shown>(&shown);
    GasStream::RegisterTemplate();
    AssistDirectionGhost::RegisterTemplate();
  }
  int Puffs(GasStream::GasType type) {
    int n = 0;
    for (GasStream* g : world.FindObjectsOfType<GasStream>())
      if (g->gasType == type) ++n;
    return n;
  }
  EffectRandom::Shown shown;
};

TEST_F(FeedbackTest, ExhaustPuffsEveryTriggerAndTwiceAsOftenAtFullSpeedUp) {
  GameObject* ship = world.CreateObject("Player");
  auto* movement = ship->AddComponent<StillMovement>();
  GameObject* sprite = world.CreateObject("Sprite", ship);
  auto* exhaust = world.CreateObject("Exhaust", sprite)->AddComponent<PlayerJuice_GasCloud>();
  exhaust->spawnTimeTrigger = 0.25f;  // four frames
  exhaust->gasTimeMin = exhaust->gasTimeMax = 10;  // puffs outlive the test
  Frames(3);  // the first frame counts too
  EXPECT_EQ(Puffs(GasStream::GasType::PlayerNormal), 0);
  Frames(1);
  EXPECT_EQ(Puffs(GasStream::GasType::PlayerNormal), 1);
  EXPECT_EQ(Puffs(GasStream::GasType::PlayerOut), 1) << "the first puff brings an outward one";
  Frames(4);
  EXPECT_EQ(Puffs(GasStream::GasType::PlayerNormal), 2);

  movement->speedUpNormalized = 1;  // read at the next puff: the one after comes in half the time
  Frames(4);
  EXPECT_EQ(Puffs(GasStream::GasType::PlayerNormal), 3);
  Frames(2);
  EXPECT_EQ(Puffs(GasStream::GasType::PlayerNormal), 4);
  Frames(2);
  EXPECT_EQ(Puffs(GasStream::GasType::PlayerNormal), 5);

  // Four dash-end puffs, each scaled within the authored range.
  for (int i = 0; i < 4; ++i) exhaust->SpawnForDash();
  int dash = 0;
  for (GasStream* g : world.FindObjectsOfType<GasStream>())
    if (g->gasType == GasStream::GasType::DashEnding) {
      ++dash;
      EXPECT_GE(g->transform().localScale().x, exhaust->dashScaleMin);
      EXPECT_LE(g->transform().localScale().x, exhaust->dashScaleMax);
    }
  EXPECT_EQ(dash, 4);

  // Not shown: nothing is spawned, the timing goes on.
  shown.on = false;
  const size_t before = world.FindObjectsOfType<GasStream>().size();
  Frames(8);
  exhaust->SpawnForDash();
  EXPECT_EQ(world.FindObjectsOfType<GasStream>().size(), before);
}

TEST_F(FeedbackTest, PuffDriftsShrinksAndPicksItsLayer) {
  auto make = [&](GasStream::GasType type, float scale, float life, Vector3 to) {
    GameObject* o = Instantiate(*Templates::Find(GasStream::TEMPLATE), nullptr, {0, 0, 0}, Quaternion{});
    o->transform().SetLocalScale({scale, scale, scale});
    auto* g = o->GetComponent<GasStream>();
    g->gasType = type;
    g->gasTime = life;
    g->destination = to;
    return Ref<GameObject>(o);
  };
  Ref<GameObject> tiny = make(GasStream::GasType::PlayerNormal, 0.05f, 1, {});
  Ref<GameObject> out = make(GasStream::GasType::PlayerOut, 1, 1, {4, 0, 0});
  world.Frame();
  Frames(1);
  EXPECT_FALSE(tiny) << "a puff of scale 0.05 is gone at its first frame";
  Frames(7);  // 0.5 s of drift
  ASSERT_TRUE(out);
  EXPECT_EQ(out->transform().position(), (Vector3{4, 0, 0}));
  EXPECT_GT(out->transform().localScale().x, 0.3f) << "it keeps shrinking until its life is over";
  Frames(10);
  EXPECT_FALSE(out);

  struct Case {
    GasStream::GasType type;
    float shipAlpha;
    const char* layer;
  };
  for (const Case& c : {Case{GasStream::GasType::Background, 0.25f, "BGP_BackgroundShips_Back"},
                        Case{GasStream::GasType::Background, 0.5f, "BGP_BackgroundShips_Medium"},
                        Case{GasStream::GasType::Background, 0.9f, "BGP_BackgroundShips_Front"},
                        Case{GasStream::GasType::DashEnding, 0.25f, "BGP_Normal"}})
    EXPECT_STREQ(GasStream::LayerFor(c.type, c.shipAlpha), c.layer) << c.shipAlpha;
}

TEST_F(FeedbackTest, TetherHoldsThenCatchesTheShipWithoutOvershooting) {
  GameObject* ship = world.CreateObject("Player");
  ship->transform().SetPosition({8, 0, 0});
  GameObject* ghost = world.CreateObject("Ghost");
  ghost->AddComponent<LineRenderer>();
  auto* tether = ghost->AddComponent<GhostCloneJuice>();
  tether->player = ship;
  tether->lerpSpeed = -6;
  tether->lerpLerpSpeed = 1;  // per second: a sixteenth of the gap a frame
  std::vector<float> ends;
  for (int i = 0; i < 6; ++i) {
    world.Frame();
    ends.push_back(tether->targetPos.x);
  }
  // lerpSpeed: -3.75, -1.64, 0.337, 2.19 (clamped to 1), ...
  EXPECT_EQ(ends[0], 0);
  EXPECT_EQ(ends[1], 0);
  EXPECT_NEAR(ends[2], 8 * 0.33691f, 0.001f);
  EXPECT_EQ(ends[3], 8) << "a share above 1 is clamped: the far end lands on the ship";
  ship->transform().SetPosition({3, 0, 0});
  world.Frame();
  EXPECT_EQ(tether->targetPos.x, 3);
  auto* line = ghost->GetComponent<LineRenderer>();
  EXPECT_EQ(line->GetPosition(0), (Vector3{0, 0, 0}));
  EXPECT_EQ(line->GetPosition(1), (Vector3{3, 0, 0}));
}

class ArrowsTest : public FeedbackTest {
 protected:
  PlayerMovement* Ship(PlayerMovementType type) {
    GameObject* ship = world.CreateObject("Player");
    ship->SetTag("Player");
    ship->SetActive(false);
    auto* movements = ship->AddComponent<PlayerMovements>();
    movements->loadFromSave = false;
    movements->movementType = type;
    movements->baseData = LinearSpeedUp(4, 8, 1);
    movements->reverseData.reverseChargeTime = 1;
    movements->reverseData.reverseStopTime = 0.25f;
    ship->SetActive(true);
    assist = world.CreateObject("AssistDirection")->AddComponent<AssistDirection>();
    Frames(2);  // the movement joins, the assist finds it
    movements->movement()->canMove = true;
    return movements->movement();
  }
  AssistDirection* assist = nullptr;
};

TEST_F(ArrowsTest, ReverseHeldSpawnsOneArrowEverySpawnInterval) {
  Ship(PlayerMovementType::Reverse);
  input.Down();
  Frames(33);  // the press frame, then 2 s held
  EXPECT_EQ(assist->setsSpawned, 13);  // 2 s / 0.15 s
  input.Up();
  Frames(16);
  EXPECT_EQ(assist->setsSpawned, 13) << "the release stops the stream";
}

TEST_F(ArrowsTest, QuickPressesShortenTheSweepAndItComesBack) {
  Ship(PlayerMovementType::Classic);
  for (int i = 0; i < 3; ++i) {
    input.Down();
    Frames(1);
    input.Up();
    Frames(1);
  }
  EXPECT_EQ(assist->setsSpawned, 3);
  EXPECT_LT(assist->length, 0.4f);
  Frames(32);  // 2 s
  EXPECT_GT(assist->length, 0.98f);

  // How many arrows a sweep shows, by its length.
  auto* set = Instantiate(*Templates::Find(AssistDirectionGhost::TEMPLATE))->GetComponent<AssistDirectionGhost>();
  struct Case {
    float length;
    int shown;
  };
  for (const Case& c : {Case{0.9f, 3}, Case{0.5f, 2}, Case{0.3f, 1}})
    EXPECT_EQ(set->ArrowsShown(c.length), c.shown) << c.length;
}

}  // namespace
}  // namespace rr::test
