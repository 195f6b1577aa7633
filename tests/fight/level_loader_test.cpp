// The level loader: holder, queue order, phases, failures and what reaches each instance.
#include <gtest/gtest.h>

#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "platform/base/Log.h"

namespace rr {
namespace {

using namespace test;

// Runs a LevelLoader component inside a small World. A test writes phase files through LevelFiles,
// hands them to the loader and steps one frame, in which the loader reads the files and builds an
// instance for each move. GetActions then gives out one phase per call, and the checks look at the
// order, the parent and the settings of what comes out. The text from kWin lives in one static
// string, so a caller has to copy it before calling again.
const char* kWin(float tick) {
  static std::string s;
  s = "{\"Tick\": " + std::to_string(tick) + ", \"Type\": \"Win\"}";
  return s.c_str();
}

// The move registry is shared by the whole process, so it is filled before and cleared after each
// test; otherwise a registration changed in one test would show in the next.
class LevelLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestMoves(); }
  void TearDown() override { MoveRegistry::Clear(); }

  // The component belongs to the World's object, so the pointer is only borrowed. The file list
  // has to be set before the first Frame, because that frame does the loading and an empty list is
  // an error.
  LevelLoader* MakeLoader(std::vector<std::string> files) {
    LevelLoader* l = world.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    l->jsonFiles = std::move(files);
    return l;
  }

  World world;
  LevelFiles files;
  LogCapture log;
};

// The file lists ticks 2, 1, 1 as moves 0, 1, 2, and the queue gives moves 2, 1, 0. The lowest
// tick comes first, and between equal ticks the later move of the file wins.
TEST_F(LevelLoaderTest, EqualTicksComeOutInReverseFileOrder) {
  LevelLoader* l = MakeLoader({files.Phase(0, R"([{"Tick": 2, "Type": "Win"},
      {"Tick": 1, "Type": "ClearAttacks"}, {"Tick": 1, "Type": "MoveBoss", "X": 1, "Y": 2}])")});
  world.Frame();
  ASSERT_TRUE(l->LoaderReady()) << l->lastError();
  EXPECT_TRUE(log.Has(LogLevel::Info, "Phase 0 loaded with 3 attacks"));

  // The holder is found by its tag, not its name, and has no parent. The instances hang under it
  // switched off until something plays them.
  GameObject* holder = world.FindWithTag("AttacksHolder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "Attacks");
  EXPECT_EQ(holder->parent(), nullptr);

  PhaseQueue q = l->GetActions();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].tick, 1.0f);
  EXPECT_NE(q[0].instance->GetComponent<TestMoveBoss>(), nullptr);  // third move of the file
  EXPECT_EQ(q[1].tick, 1.0f);
  EXPECT_NE(q[1].instance->GetComponent<TestClearAttacks>(), nullptr);
  EXPECT_EQ(q[2].tick, 2.0f);
  for (const TickedMove& m : q) {
    EXPECT_FALSE(m.instance->activeSelf());
    EXPECT_EQ(m.instance->parent(), holder);
  }
  // The script's X and Y become a Vector3 with z set to 0.
  EXPECT_EQ(q[0].instance->GetComponent<TestMoveBoss>()->newPos, Vector3(1, 2, 0));
}

// A phase without moves still takes its turn: the first call returns phase 0 with nothing in it,
// the second returns phase 1. The third call is empty as well, and only the warning tells "no
// phase left" from "empty phase", hence the log check before it.
TEST_F(LevelLoaderTest, PhasesAreTakenInFileOrderThenEmptyWithAWarning) {
  LevelLoader* l = MakeLoader({files.Phase(0, "[]"), files.Phase(1, std::string("[") + kWin(0) + "]")});
  world.Frame();
  ASSERT_TRUE(l->LoaderReady());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Phase 0 loaded with 0 attacks"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Phase 1 loaded with 1 attacks"));
  EXPECT_EQ(l->GetActions().size(), 0u);
  EXPECT_EQ(l->GetActions().size(), 1u);
  EXPECT_FALSE(log.Contains("Tried to load next phase"));
  EXPECT_EQ(l->GetActions().size(), 0u);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Queue empty.Tried to load next phase, but it was not found"));
}

TEST_F(LevelLoaderTest, NoFilesStopsBeforeAnything) {
  LevelLoader* l = MakeLoader({});
  world.Frame();
  EXPECT_FALSE(l->LoaderReady());
  EXPECT_TRUE(log.Has(LogLevel::Error, "No json files found"));
  EXPECT_EQ(world.FindWithTag("AttacksHolder"), nullptr);
}

TEST_F(LevelLoaderTest, FailuresKeepEarlierPhasesButNeverBecomeReady) {
  struct Case {
    std::string phase1;
    std::string error;
  };
  // One failure for each stage: a type the reader does not know (case counts), a known type with
  // no registered class, and a file that is not a list of moves.
  const Case cases[] = {
      {R"([{"Tick": 0, "Type": "Win"}, {"Tick": 1, "Type": "shapeDoom"}])", "move 1, key \"Type\": Missing reference in MoveConverter"},
      {R"([{"Tick": 0, "Type": "DoomLine", "Speed": 1, "ActiveTime": 1, "StartAngle": 0, "TrapPlayer": false}])",
       "Move type \"DoomLine\" cannot be built yet: no class DoomLine is registered"},
      {R"({"oops": 1})", "expected a list of moves"},
  };
  for (const Case& c : cases) {
    World w;
    LogCapture cap;
    LevelLoader* l = w.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    // Phase 2 is valid but follows the bad one. One phase left at the end shows that loading
    // stopped at phase 1 and did not skip over it.
    l->jsonFiles = {files.Phase(0, std::string("[") + kWin(3) + "]"), files.Phase(1, c.phase1), files.Phase(2, "[]")};
    w.Frame();
    EXPECT_FALSE(l->LoaderReady()) << c.phase1;
    EXPECT_NE(l->lastError().find(c.error), std::string::npos) << l->lastError();
    EXPECT_NE(l->lastError().find("phase1.json"), std::string::npos) << l->lastError();
    EXPECT_EQ(cap.Count(LogLevel::Error) >= 1, true);
    // Not even phase 0 gets its "loaded with" line, although it is kept.
    EXPECT_FALSE(cap.Contains("loaded with"));
    EXPECT_EQ(l->phasesLeft(), 1u);  // phase 0 stays
  }
}

// A list built by code does not pass through the reader, so InitializeMoveList has to check the
// type itself. It goes by the Type text: the record is a WinObj, yet "Nope" throws.
TEST_F(LevelLoaderTest, UnknownTypeInARecordBuiltByCode) {
  LevelLoader* l = MakeLoader({files.Phase(0, "[]")});
  world.Frame();
  JsonObjects::MoveListObj list;
  list.Moves.push_back(std::make_unique<JsonObjects::WinObj>());
  list.Moves.back()->Type = "Nope";
  PhaseQueue q;
  try {
    l->InitializeMoveList(list, q);
    // FAIL returns from the test, so the catch block below sees only what the loader throws.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unknown MoveType: Nope (move 0)");
  }
}

TEST_F(LevelLoaderTest, IdleCurvedBallUsesTheIdleTemplateWithStartAndDurationOnly) {
  LevelLoader* l = MakeLoader({files.Phase(0, R"([
      {"Tick": 0, "Type": "CurvedBall", "StartX": 1, "StartY": 2, "EndX": 3, "EndY": 4, "CurvePercent": 0.5,
       "CurveStrength": 2, "Speed": 5, "Acceleration": 1, "IsIdle": true, "Duration": 3},
      {"Tick": 1, "Type": "CurvedBall", "StartX": 1, "StartY": 2, "EndX": 3, "EndY": 4, "CurvePercent": 0.5,
       "CurveStrength": 2, "Speed": 5, "Acceleration": 1}])")});
  world.Frame();
  PhaseQueue q = l->GetActions();
  ASSERT_EQ(q.size(), 2u);
  // IsIdle swaps the template, so an idle ball carries TestIdleCurvedBall and no TestCurvedBall.
  // The second move has no IsIdle and gets the moving class with its end point and curve.
  auto* idle = q[0].instance->GetComponent<TestIdleCurvedBall>();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(q[0].instance->GetComponent<TestCurvedBall>(), nullptr);
  EXPECT_EQ(idle->startPosition, Vector2(1, 2));
  EXPECT_EQ(idle->duration, 3.0f);
  auto* moving = q[1].instance->GetComponent<TestCurvedBall>();
  ASSERT_NE(moving, nullptr);
  EXPECT_EQ(moving->endPosition, Vector2(3, 4));
  EXPECT_EQ(moving->curveStrength, 2.0f);
}

TEST_F(LevelLoaderTest, CustomShapeIsPassedOnlyWhenSetNewCustomShape) {
  const char* shape = R"({"Tick": 0, "Type": "ChangeShape", "Size": 4, "Rotation": 30, "NumVertex": 5, "Time": 1,
      "SetNewCustomShape": %s, "IsClosed": false, "IsBezierCurve": true, "CustomPoints": [{"X": 1, "Y": 2}, {"X": -1, "Y": 0}]})";
  char keep[512], take[512];
  // The same move is written twice and differs only in SetNewCustomShape, so any difference
  // between the two instances comes from that flag.
  std::snprintf(keep, sizeof keep, shape, "false");
  std::snprintf(take, sizeof take, shape, "true");
  LevelLoader* l = MakeLoader({files.Phase(0, std::string("[") + keep + "," + take + "]")});
  world.Frame();
  PhaseQueue q = l->GetActions();
  ASSERT_EQ(q.size(), 2u);
  // Equal ticks: the second move of the file comes first.
  auto* taken = q[0].instance->GetComponent<TestChangeShape>();
  auto* kept = q[1].instance->GetComponent<TestChangeShape>();
  EXPECT_EQ(kept->size, 4);
  EXPECT_TRUE(kept->isBezierCurve);
  // The script says other points and IsClosed false, so {9, 9} and true are the component's own
  // values, left alone. Size and IsBezierCurve are passed whatever the flag says.
  EXPECT_EQ(kept->customPoints, (std::vector<Vector2>{{9, 9}}));
  EXPECT_TRUE(kept->isClosed);
  EXPECT_EQ(taken->customPoints, (std::vector<Vector2>{{1, 2}, {-1, 0}}));
  EXPECT_FALSE(taken->isClosed);
}

TEST_F(LevelLoaderTest, BossTextGoesUnderTheHudRootAtScaleOne) {
  GameObject* hud = world.CreateObject("HUD");
  hud->AddComponent<TestHud>();
  // The odd HUD scale makes the check below meaningful: the text's local scale must be one even
  // under a parent at 0.5.
  hud->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  LevelLoader* l = MakeLoader({files.Phase(0, R"([{"Tick": 0, "Type": "BossText", "Text": "hello", "ActiveTime": 2},
      {"Tick": 0, "Type": "OrbiterShield", "MinAngle": 0, "MaxAngle": 90, "Speed": 3, "HP": 4, "DistanceFromBoss": 2}])")});
  world.Frame();
  PhaseQueue q = l->GetActions();
  ASSERT_EQ(q.size(), 2u);
  // Both moves have tick 0, so the text, written first, comes second in the queue.
  GameObject* text = q[1].instance.get();
  EXPECT_EQ(text->parent(), hud);
  EXPECT_EQ(text->transform().localScale(), Vector3::one());
  EXPECT_FALSE(text->activeSelf());
  EXPECT_EQ(text->GetComponent<TestBossText>()->text, "hello");
  // The orbiter's class sits on a child of the copy.
  auto* orbiter = q[0].instance->GetComponentInChildren<TestOrbiterShield>(true);
  ASSERT_NE(orbiter, nullptr);
  EXPECT_EQ(orbiter->hp, 4);
  // StartAngle and AreaSize are not in the script; -1 and 60 are the record's defaults, carried
  // through to the instance.
  EXPECT_EQ(orbiter->startAngle, -1.0f);
  EXPECT_EQ(orbiter->areaSize, 60.0f);
  EXPECT_EQ(q[0].instance->parent(), l->holder());
}

// Accepts is evaluated at compile time, so a wrong pairing of name and class stops the build. The
// lookups below run against the live registry, where Find gives null both for a name never
// registered and for one taken out again.
TEST_F(LevelLoaderTest, RegistryRefusesMistakes) {
  // Register<Name, C> does not compile for these; a settings copy for the wrong record cannot be
  // written at all (the copy is the row's).
  static_assert(!MoveRegistry::Accepts<"Cometh", TestComet>());           // no move spawns it
  static_assert(!MoveRegistry::Accepts<"Win", TestClearAttacks>());       // gets the boss, no attachedEnemy
  static_assert(MoveRegistry::Accepts<"ClearAttacks", TestClearAttacks>());  // gets none: needs none
  EXPECT_FALSE(MoveRegistry::IsKnownClass("Cometh"));
  EXPECT_EQ(MoveRegistry::Find("DoomLine"), nullptr);  // known, not registered
  ASSERT_NE(MoveRegistry::Find("Win"), nullptr);
  MoveRegistry::Unregister("Win");
  EXPECT_EQ(MoveRegistry::Find("Win"), nullptr);
}

}  // namespace
}  // namespace rr
