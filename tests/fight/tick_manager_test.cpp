// The timeline: frame-by-frame firing, both start paths, late start, phase change, clock stops,
// the boss hand-over and the overlay.
#include <gtest/gtest.h>

#include "fight/FightTestKit.h"
#include "fight/TickManager.h"
#include "platform/ui/Canvas.h"
#include "platform/base/Log.h"
#include "platform/text/Text.h"

namespace rr {
namespace {

using namespace test;

// Builds a phase file's JSON with one Win move per tick, in the order given: {5, 10} yields two
// objects joined by a comma. The size is 1 only while the opening bracket stands alone, so the
// first move gets no comma. An empty list gives "[]".
std::string Wins(std::initializer_list<float> ticks) {
  std::string s = "[";
  for (float t : ticks) s += (s.size() > 1 ? "," : "") + std::string("{\"Tick\": ") + std::to_string(t) + ", \"Type\": \"Win\"}";
  return s + "]";
}

// World options for frames of exactly dt seconds, so a clock value in a test is just the number of
// frames times dt.
WorldOptions Frames(float dt) {
  WorldOptions o;
  o.fixedFrameTime = dt;
  return o;
}

class TickManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestMoves(); }
  // The move registry is global, so it is emptied here and filled again by the next test's SetUp.
  void TearDown() override { MoveRegistry::Clear(); }

  // Builds the scene in the usual order (loader first) or the other way round.
  void Build(World& w, std::vector<std::string> phases, bool loaderFirst = true) {
    boss = w.CreateObject("Boss");
    boss->SetTag("Boss");
    bossEnemy = boss->AddComponent<TestBoss>();
    state = w.CreateObject("GameManager")->AddComponent<TestFightState>();
    firstTime = w.CreateObject("DataManager")->AddComponent<TestFirstTime>();
    firstTime->firstTime = startFirstTime;
    GameObject* lo = w.CreateObject("LevelLoader");
    // Loader and timeline are both built inactive, so neither wakes before its fields are set, and
    // the order of the SetActive calls below decides which starts first.
    lo->SetActive(false);
    loader = lo->AddComponent<LevelLoader>();
    loader->jsonFiles = std::move(phases);
    GameObject* tm = w.CreateObject("TickManager");
    tm->SetActive(false);
    ticks = tm->AddComponent<TickManager>();
    ticks->loader = loader;
    // Both values are copied from the fixture here, so a test must set lateStart, startTime and
    // startFirstTime before it calls Build().
    ticks->lateStart = lateStart;
    ticks->startTime = startTime;
    if (loaderFirst) {
      lo->SetActive(true);
      tm->SetActive(true);
    } else {
      // The loader stays inactive on this path; the test switches it on itself after the timeline
      // has run a frame.
      tm->SetActive(true);
    }
  }

  // Every instance built, in file order, so tests can watch which ones wake.
  std::vector<GameObject*> Instances() {
    std::vector<GameObject*> out;
    // The children are read afresh on each call. Tests call this only after a frame, once the
    // loader has built the instances.
    for (GameObject* g : loader->holder()->children()) out.push_back(g);
    return out;
  }

  LevelFiles files;
  bool startFirstTime = false;
  bool lateStart = false;
  float startTime = 0;
  GameObject* boss = nullptr;
  TestBoss* bossEnemy = nullptr;
  TestFightState* state = nullptr;
  TestFirstTime* firstTime = nullptr;
  LevelLoader* loader = nullptr;
  TickManager* ticks = nullptr;
};

TEST_F(TickManagerTest, OneMovePerFrameAtOrAfterItsTick) {
  World w(Frames(0.016f));
  Build(w, {files.Phase(0, Wins({0.05f, 0.02f, 0.02f}))});
  struct Expect {
    float clock;
    int active;
  };
  // File order 0.05, 0.02 (a), 0.02 (b): queue b, a, 0.05.
  const Expect frames[] = {{0.016f, 0}, {0.032f, 1}, {0.048f, 2}, {0.064f, 3}, {0.080f, 3}};
  for (const Expect& e : frames) {
    w.Frame();
    EXPECT_NEAR(ticks->Tick(), e.clock, 1e-6f);
    EXPECT_NEAR(ticks->TotalTime(), e.clock, 1e-6f);
    int active = 0;
    // Fired moves are switched on and stay on here, so the number of active instances is the
    // number fired so far.
    for (GameObject* g : Instances()) active += g->activeSelf();
    EXPECT_EQ(active, e.active) << "at " << e.clock;
  }
}

// All three moves are due on the first frame, but they go one per frame from the last in the file
// to the first: indexes 2, 1, 0.
TEST_F(TickManagerTest, EqualTicksFireInReverseFileOrderAndGetTheBoss) {
  World w(Frames(0.1f));
  Build(w, {files.Phase(0, R"([{"Tick": 0, "Type": "Win"}, {"Tick": 0, "Type": "MoveBoss", "X": 1, "Y": 1},
      {"Tick": 0, "Type": "OrbiterShield", "MinAngle": 0, "MaxAngle": 9, "Speed": 1, "HP": 1, "DistanceFromBoss": 1}])")});
  w.Frame();
  std::vector<GameObject*> inst = Instances();  // file order
  EXPECT_TRUE(inst[2]->activeSelf());
  EXPECT_FALSE(inst[1]->activeSelf());
  w.Frame();
  EXPECT_TRUE(inst[1]->activeSelf());
  EXPECT_FALSE(inst[0]->activeSelf());
  w.Frame();
  EXPECT_TRUE(inst[0]->activeSelf());
  EXPECT_EQ(inst[0]->GetComponent<TestWin>()->attachedEnemy, bossEnemy);
  EXPECT_EQ(inst[1]->GetComponent<TestMoveBoss>()->attachedEnemy, nullptr);  // MoveBoss gets no boss
  EXPECT_EQ(inst[2]->GetComponentInChildren<TestOrbiterShield>()->attachedEnemy, bossEnemy);
}

TEST_F(TickManagerTest, TheBossReachesOnlyTheClassTheMoveWasBuiltFor) {
  // Templates carrying a second spawned class beside their own: only the move's own class is
  // handed the boss, and a move whose class takes none hands it to nobody.
  Templates::Register({"test.Win", [](GameObject& root) {
                         root.AddComponent<TestWin>();
                         root.AddComponent<TestComet>();
                       }});
  Templates::Register({"test.MoveBoss", [](GameObject& root) {
                         root.AddComponent<TestMoveBoss>();
                         root.AddComponent<TestWin>();
                       }});
  World w(Frames(0.1f));
  Build(w, {files.Phase(0, R"([{"Tick": 0, "Type": "Win"}, {"Tick": 0, "Type": "MoveBoss", "X": 1, "Y": 1}])")});
  w.Frame();
  // Two frames for two moves: MoveBoss, later in the file, fires on the first and Win on the
  // second.
  w.Frame();
  std::vector<GameObject*> inst = Instances();  // file order
  ASSERT_TRUE(inst[0]->activeSelf() && inst[1]->activeSelf());
  EXPECT_EQ(inst[0]->GetComponent<TestWin>()->attachedEnemy, bossEnemy);
  EXPECT_EQ(inst[0]->GetComponent<TestComet>()->attachedEnemy, nullptr);
  EXPECT_EQ(inst[1]->GetComponent<TestMoveBoss>()->attachedEnemy, nullptr);
  EXPECT_EQ(inst[1]->GetComponent<TestWin>()->attachedEnemy, nullptr);
}

// The clock begins at 10, and moves at or before 10 are removed without firing. The first frame
// reaches 10.25, where nothing is due; the second reaches 10.5 and fires the third move.
TEST_F(TickManagerTest, LateStartDropsMovesUpToStartTime) {
  lateStart = true;
  startTime = 10;
  World w(Frames(0.25f));
  Build(w, {files.Phase(0, Wins({5, 10, 10.5f, 12}))});
  w.Frame();
  std::vector<GameObject*> inst = Instances();
  EXPECT_FLOAT_EQ(ticks->Tick(), 10.25f);
  EXPECT_FLOAT_EQ(ticks->TotalTime(), 10.25f);
  EXPECT_EQ(ticks->movesLeft(), 2u);  // 5 and 10 dropped
  w.Frame();
  EXPECT_FLOAT_EQ(ticks->Tick(), 10.5f);
  EXPECT_FALSE(inst[0]->activeSelf());
  EXPECT_FALSE(inst[1]->activeSelf());
  EXPECT_TRUE(inst[2]->activeSelf());
  EXPECT_EQ(ticks->movesLeft(), 1u);
}

TEST_F(TickManagerTest, LoaderAfterTimelineStartsLateFromZero) {
  World w(Frames(0.1f));
  // The late start from 0 drops ticks 0 and -1, as the limit itself counts as passed, and keeps
  // only 0.1. This happens although lateStart is false: here it follows from the loader coming
  // second.
  Build(w, {files.Phase(0, Wins({0, -1, 0.1f}))}, /*loaderFirst=*/false);
  w.Frame();  // the timeline's first frame: no loader yet
  EXPECT_FALSE(ticks->ready());
  loader->gameObject().SetActive(true);
  w.Frame();  // loader builds; the timeline takes phase 0 with a late start from 0
  EXPECT_TRUE(ticks->ready());
  EXPECT_EQ(ticks->movesLeft(), 1u);  // ticks 0 and -1 skipped
  // The frame that takes over the phase does not advance the clock, so the move at 0.1 waits for
  // the next one.
  EXPECT_FLOAT_EQ(ticks->Tick(), 0);
  w.Frame();
  EXPECT_FLOAT_EQ(ticks->Tick(), 0.1f);
  EXPECT_EQ(ticks->movesLeft(), 0u);
}

// While the first-time flag is set the clock stays at 0 in either start order, until
// StartTickManager() is called. That start is not a late one: a move at tick 0 still fires, where
// the late start above would drop it.
TEST_F(TickManagerTest, FirstTimeWaitsForStartTickManager) {
  for (bool loaderFirst : {true, false}) {
    startFirstTime = true;
    World w(Frames(0.1f));
    Build(w, {files.Phase(0, Wins({0}))}, loaderFirst);
    w.Frame();
    if (!loaderFirst) loader->gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) w.Frame();
    EXPECT_FALSE(ticks->ready());
    EXPECT_FLOAT_EQ(ticks->Tick(), 0);
    ticks->StartTickManager();
    w.Frame();
    EXPECT_FLOAT_EQ(ticks->Tick(), 0.1f) << loaderFirst;
    EXPECT_EQ(ticks->movesLeft(), 0u) << loaderFirst;  // the tick-0 move fired: nothing skipped
  }
}

TEST_F(TickManagerTest, PhaseChangeKeepsTheFightClock) {
  World w(Frames(0.1f));
  // The move at 100 never comes due, so the phase change happens with a move still queued, and
  // that move must not carry over into the next phase.
  Build(w, {files.Phase(0, Wins({100})), files.Phase(1, Wins({0, 50}))});
  w.Frame();
  ticks->SetTick(37.5f);
  ticks->SetTotalTime(80);
  ticks->GotoNextPhase();
  // Only the phase clock goes back to 0, since ticks count from the start of their phase. The
  // total time runs on.
  EXPECT_FLOAT_EQ(ticks->Tick(), 0);
  EXPECT_FLOAT_EQ(ticks->TotalTime(), 80);
  EXPECT_EQ(ticks->movesLeft(), 2u);
  w.Frame();
  EXPECT_EQ(ticks->movesLeft(), 1u);
  EXPECT_FLOAT_EQ(ticks->TotalTime(), 80.1f);
  LogCapture cap;
  ticks->GotoNextPhase();  // past the last phase: nothing more fires
  // The move at 50 was still waiting, so reaching 0 shows that the old queue is dropped even when
  // no next phase exists.
  EXPECT_EQ(ticks->movesLeft(), 0u);
  EXPECT_TRUE(cap.Contains("Tried to load next phase, but it was not found"));
}

TEST_F(TickManagerTest, ClocksHoldWhileStoppedInactiveOrFrozen) {
  World w(Frames(0.25f));
  Build(w, {files.Phase(0, Wins({5, 5.25f}))});
  for (int i = 0; i < 20; ++i) w.Frame();  // 5.0: the first move fired
  EXPECT_EQ(ticks->movesLeft(), 1u);
  ticks->_shouldTick = false;  // what the TimeStopper move does
  for (int i = 0; i < 5; ++i) w.Frame();
  EXPECT_FLOAT_EQ(ticks->Tick(), 5);
  EXPECT_EQ(ticks->movesLeft(), 1u);
  ticks->ResumeTimeTick();
  state->inactive = true;
  for (int i = 0; i < 5; ++i) w.Frame();
  EXPECT_FLOAT_EQ(ticks->TotalTime(), 5);
  state->inactive = false;
  w.time().timeScale = 0;
  for (int i = 0; i < 5; ++i) w.Frame();
  EXPECT_FLOAT_EQ(ticks->Tick(), 5);
  w.time().timeScale = 1;
  w.Frame();
  EXPECT_FLOAT_EQ(ticks->Tick(), 5.25f);
  EXPECT_EQ(ticks->movesLeft(), 0u);
  ticks->StopTimeTick();
  w.Frame();
  EXPECT_FLOAT_EQ(ticks->Tick(), 5.25f);
}

TEST_F(TickManagerTest, Overlay) {
  World w(Frames(0.1f));
  Build(w, {files.Phase(0, "[]")});
  w.Frame();
  EXPECT_EQ(ticks->overlay(), "");  // off by default
  ticks->displayTicks = true;
  ticks->SetTick(12.5f);
  // Stopping the clock keeps the frame below from adding 0.1 to the 12.5 just set.
  ticks->StopTimeTick();
  w.Frame();
  EXPECT_EQ(ticks->overlay(), "Tick: 12.5");
  // Drawn as one line of text at the top left of the screen.
  Text* line = ticks->overlayText();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Tick: 12.5");
  EXPECT_TRUE(line->gameObject().activeInHierarchy());
  // In anchor coordinates y grows upwards, so (0, 1) is the top left corner.
  EXPECT_EQ(line->rectTransform().anchorMin, Vector2(0, 1));
  EXPECT_EQ(line->rectTransform().pivot, Vector2(0, 1));
  ASSERT_NE(line->gameObject().parent()->GetComponent<Canvas>(), nullptr);
  ticks->displayTicks = false;
  w.Frame();
  // Turning the overlay off hides the text object and does not destroy it, so the pointer taken
  // earlier can still be used.
  EXPECT_FALSE(line->gameObject().activeInHierarchy());
}

TEST_F(TickManagerTest, SilentWhenTheLoaderNeverBecomesReady) {
  World w(Frames(0.1f));
  // The capture must exist before Build(), which already switches the loader on and may log at
  // once.
  LogCapture cap;
  Build(w, {});
  for (int i = 0; i < 3; ++i) w.Frame();
  EXPECT_FALSE(ticks->ready());
  EXPECT_FLOAT_EQ(ticks->TotalTime(), 0);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "No json files found"));
}

TEST_F(TickManagerTest, OverlayPrintsPlainDecimals) {
  World w(Frames(0.1f));
  Build(w, {files.Phase(0, "[]")});
  // Default stream formatting would print 1e-7 and 2.5e7 with exponents, and six fixed decimals
  // would turn 0.0005 into 0.000500 and 1e-7 into zero. The overlay must show neither exponents
  // nor trailing zeros.
  for (auto [tick, text] : std::vector<std::pair<float, std::string>>{
           {0.0005f, "Tick: 0.0005"}, {1e-7f, "Tick: 0.0000001"}, {0.1f, "Tick: 0.1"},
           {0, "Tick: 0"}, {3, "Tick: 3"}, {2.5e7f, "Tick: 25000000"}}) {
    ticks->SetTick(tick);
    // The text is formatted straight from the clock with no frame in between, so nothing is added
    // to the value set above, and displayTicks can stay off.
    EXPECT_EQ(ticks->OverlayText(), text);
  }
}

}  // namespace
}  // namespace rr
