// The core frame (no drawing) with many objects, and many running routines.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

using namespace rr;

namespace {
struct Mover : Component {
  Vector3 velocity{1, 0.5f, 0};
  void OnUpdate() override { transform().SetLocalPosition(transform().localPosition() + velocity * Time::deltaTime()); }
};
struct Spinner : Component {
  void OnUpdate() override { transform().Rotate({0, 0, 90 * Time::deltaTime()}); }
  void OnLateUpdate() override {}
};
struct Counter : Component {
  int ticks = 0;
  void OnFixedUpdate() override { ++ticks; }
};
struct Waiter : Component {
  Routine Loop() {
    for (;;) {
      co_await WaitSeconds(0.05f);
      co_await NextFrame();
    }
  }
};

void BuildObjects(World& w, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* g = w.CreateObject("obj");
    g->AddComponent<Mover>();
    g->AddComponent<Spinner>();
    g->AddComponent<Counter>();
  }
}
}  // namespace

// 2,000 objects with 3 components each: one core frame (input, fixed step, per-frame, late,
// routines, destruction), no drawing.
static void BM_CoreFrame2000Objects(benchmark::State& state) {
  WorldOptions o;
  o.fixedFrameTime = 0.02f;  // one fixed step per frame
  World w(o);
  BuildObjects(w, static_cast<int>(state.range(0)));
  w.Frame();
  for (auto _ : state) w.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoreFrame2000Objects)->Arg(2000)->Unit(benchmark::kMicrosecond);

// 2,000 routines alternating between a timed wait and a frame wait.
static void BM_Routines2000(benchmark::State& state) {
  WorldOptions o;
  o.fixedFrameTime = 1.0f / 60.0f;
  World w(o);
  GameObject* g = w.CreateObject("waiters");
  auto* waiter = g->AddComponent<Waiter>();
  for (int i = 0; i < state.range(0); ++i) waiter->StartRoutine(waiter->Loop());
  w.Frame();
  for (auto _ : state) w.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines2000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Creating and destroying a burst of 200 objects each frame (bullets, particles).
static void BM_SpawnAndDestroy200(benchmark::State& state) {
  WorldOptions o;
  o.fixedFrameTime = 0.02f;
  World w(o);
  BuildObjects(w, 2000);
  for (auto _ : state) {
    std::vector<GameObject*> burst;
    for (int i = 0; i < 200; ++i) {
      GameObject* g = w.CreateObject("bullet");
      g->AddComponent<Mover>();
      burst.push_back(g);
    }
    w.Frame();
    for (GameObject* g : burst) w.Destroy(g);
    w.Frame();
  }
}
BENCHMARK(BM_SpawnAndDestroy200)->Unit(benchmark::kMicrosecond);

namespace {
class IScoreBoard {
 public:
  virtual ~IScoreBoard() = default;
};
struct ScoreBoard : Component, IScoreBoard {
  void OnCreate() override { RegisterAs<IScoreBoard>(); }
};
}  // namespace

// One look-up of a registered interface in a World that also holds services and 2,000 objects
// (a few ns: an index into the World's table). The World is clobbered every time, so the
// compiler cannot lift the look-up out of the loop: each iteration is one real look-up.
static void BM_FindRegisteredInterface(benchmark::State& state) {
  World w;
  BuildObjects(w, 2000);
  w.CreateObject("board")->AddComponent<ScoreBoard>();
  World* world = &w;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world);
    benchmark::ClobberMemory();
    benchmark::DoNotOptimize(world->Find<IScoreBoard>());
  }
}
BENCHMARK(BM_FindRegisteredInterface);
