// The locked frame: Frame and LoadSceneNow called from inside a frame (a hook, a routine, a
// tween callback), from an immediate scene switch or from the World's teardown are refused
// with an error naming the call; the frame goes on and later frames run as usual.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

using namespace rr;

namespace {
int gRefusals = 0;
void CountRefusal(const char*) { ++gRefusals; }

// Development builds stop on a refused call: these tests count the refusals instead.
class FrameLock : public ::testing::Test {
 protected:
  void SetUp() override {
    gRefusals = 0;
    _previous = World::SetMisuseHandler(CountRefusal);
  }
  void TearDown() override { World::SetMisuseHandler(_previous); }

 private:
  World::MisuseHandler _previous = nullptr;
};

// Runs `call` once, from the place a test puts it, and counts its own updates.
struct Probe : Component {
  std::function<void()> call;
  std::function<void()> onDestroy;
  bool callFromUpdate = false;
  int updates = 0;
  void OnUpdate() override {
    ++updates;
    if (callFromUpdate) {
      callFromUpdate = false;
      call();
    }
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
  Routine CallAfterOneFrame() {
    co_await NextFrame();
    call();
  }
};

void RegisterScenes() {
  Scenes::Register("lock_start", [](World& w) { w.CreateObject("Start"); });
  Scenes::Register("lock_other", [](World& w) { w.CreateObject("Other"); });
}
}  // namespace

TEST_F(FrameLock, FrameAndLoadSceneNowAreRefusedFromHooksRoutinesAndTweenCallbacks) {
  RegisterScenes();
  struct Call {
    const char* name;
    std::function<void(World&)> run;
    const char* error;
  };
  const Call calls[] = {
      {"Frame", [](World& w) { w.Frame(); }, "World::Frame called from inside a frame: refused"},
      {"Frame(dt)", [](World& w) { w.Frame(0.5f); }, "World::Frame called from inside a frame: refused"},
      {"LoadSceneNow", [](World& w) { EXPECT_FALSE(w.LoadSceneNow("lock_other")); },
       "World::LoadSceneNow called from inside a frame: refused"},
  };
  struct Place {
    const char* name;
    std::function<void(Probe&)> arm;  // makes the probe call during the next frame
  };
  const Place places[] = {
      {"OnUpdate", [](Probe& p) { p.callFromUpdate = true; }},
      {"routine", [](Probe& p) { p.StartRoutine(p.CallAfterOneFrame()); }},
      {"tween callback", [](Probe& p) { Tweens::DelayedCall(0.0f, [&p] { p.call(); }); }},
  };
  for (const Call& call : calls) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(call.name) + " from " + place.name);
      gRefusals = 0;
      World w;
      ASSERT_TRUE(w.LoadSceneNow("lock_start"));
      Probe* probe = w.CreateObject("probe")->AddComponent<Probe>();
      probe->call = [&w, &call] { call.run(w); };
      w.Frame();
      LogCapture log;
      const long frame = w.time().frameCount;
      const double time = w.time().unscaledTime;
      place.arm(*probe);
      w.Frame();
      EXPECT_TRUE(log.Has(LogLevel::Error, call.error));
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_EQ(gRefusals, 1);
      EXPECT_EQ(w.time().frameCount, frame + 1) << "no frame ran inside the frame";
      EXPECT_NEAR(w.time().unscaledTime, time + 1.0 / 60.0, 1e-6);
      EXPECT_EQ(w.activeScene(), "lock_start");
      EXPECT_NE(w.FindObject("Start"), nullptr);
      // Nothing broken: later frames run as before, and the frame is open again between them.
      const int updates = probe->updates;
      for (int i = 0; i < 3; ++i) w.Frame();
      EXPECT_EQ(probe->updates, updates + 3);
      EXPECT_EQ(w.time().frameCount, frame + 4);
      EXPECT_FALSE(w.frameLocked());
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(w.LoadSceneNow("lock_other"));
      EXPECT_NE(w.FindObject("Other"), nullptr);
    }
  }
}

TEST_F(FrameLock, SceneSwitchesAndTheTeardownAreLockedToo) {
  RegisterScenes();
  LogCapture log;
  {
    World w;
    bool built = false;
    Scenes::Register("lock_nested", [&built](World& world) {
      built = true;
      world.Frame();                       // refused: the switch is still running
      EXPECT_FALSE(world.LoadSceneNow("lock_other"));
      world.CreateObject("Nested");
    });
    ASSERT_TRUE(w.LoadSceneNow("lock_nested"));
    EXPECT_TRUE(built);
    EXPECT_EQ(w.time().frameCount, 0);
    EXPECT_EQ(w.activeScene(), "lock_nested");
    EXPECT_NE(w.FindObject("Nested"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "World::Frame called from inside a scene switch: refused"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "World::LoadSceneNow called from inside a scene switch: refused"));

    Probe* probe = w.CreateObject("probe")->AddComponent<Probe>();
    probe->onDestroy = [&w] {
      w.Frame();
      w.LoadSceneNow("lock_other");
    };
  }
  EXPECT_TRUE(log.Has(LogLevel::Error, "World::Frame called from inside the World's teardown: refused"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "World::LoadSceneNow called from inside the World's teardown: refused"));
  EXPECT_EQ(gRefusals, 4);
}

#ifdef RIMRIDER_DEVELOPMENT_BUILD
// Development builds stop at the refused call itself, as an assert would.
TEST(FrameLockDeathTest, DevelopmentBuildsStopOnARefusedCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        World w;
        w.CreateObject("probe")->AddComponent<Probe>()->call = [&w] { w.Frame(); };
        w.Frame();
        w.FindObject("probe")->GetComponent<Probe>()->callFromUpdate = true;
        w.Frame();
      },
      "World::Frame called from inside a frame");
}
#endif
