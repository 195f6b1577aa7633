// The tween phase with 5,000 running tweens: in sequences (the common case: a few tweens of
// one object joined and appended, looping), and as plain tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/Tweens.h"
#include "platform/core/World.h"

using namespace rr;

namespace {
// Per-object values that tweens reach through getters and setters (colour, opacity).
struct Look {
  Color tint = Color::white();
  float alpha = 1.0f;
};

// One object's sequence of five tweens: a move joined with a scale, a turn joined with a fade,
// then a colour change; it runs back and forth forever.
void BuildSequence(GameObject* g, Look& look, int i) {
  float f = static_cast<float>(i % 17);
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalTo(g, {f, 1, 0}, 0.5f).SetEase(Ease::OutCubic))
      .Join(Tweens::ScaleTo(g, 1.5f, 0.4f).SetEase(Ease::OutBack))
      .Append(Tweens::RotateLocalTo(g, {0, 0, 90}, 0.3f).SetEase(Ease::InOutSine))
      .Join(Tweens::FloatTo(g, [&look] { return look.alpha; }, [&look](float v) { look.alpha = v; }, 0.2f, 0.3f))
      .Append(Tweens::ColorTo(g, [&look] { return look.tint; }, [&look](Color c) { look.tint = c; }, Color::black(),
                              0.4f));
  s.SetLoops(-1, LoopType::Yoyo);
}
}  // namespace

// 1,000 objects with one five-tween sequence each: 5,000 tweens every frame.
static void BM_Tweens5000InSequences(benchmark::State& state) {
  World w;  // fixed 1/60 s frames
  const int objects = static_cast<int>(state.range(0)) / 5;
  std::vector<Look> looks(static_cast<size_t>(objects));
  for (int i = 0; i < objects; ++i) BuildSequence(w.CreateObject("t"), looks[static_cast<size_t>(i)], i);
  for (int i = 0; i < 30; ++i) w.Frame();  // every tween started and its values read
  for (auto _ : state) w.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["tweens"] = static_cast<double>(w.Service<TweenService>().activeCount() - objects);
}
BENCHMARK(BM_Tweens5000InSequences)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same 5,000 tweens all running at once: each sequence joins its five tweens.
static void BM_Tweens5000JoinedInSequences(benchmark::State& state) {
  World w;
  const int objects = static_cast<int>(state.range(0)) / 5;
  std::vector<Look> looks(static_cast<size_t>(objects));
  for (int i = 0; i < objects; ++i) {
    GameObject* g = w.CreateObject("t");
    Look& look = looks[static_cast<size_t>(i)];
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveLocalTo(g, {1, 1, 0}, 0.5f).SetEase(Ease::OutCubic))
        .Join(Tweens::ScaleTo(g, 1.5f, 0.5f).SetEase(Ease::OutBack))
        .Join(Tweens::RotateLocalTo(g, {0, 0, 90}, 0.5f).SetEase(Ease::InOutSine))
        .Join(Tweens::FloatTo(g, [&look] { return look.alpha; }, [&look](float v) { look.alpha = v; }, 0.2f, 0.5f))
        .Join(Tweens::ColorTo(g, [&look] { return look.tint; }, [&look](Color c) { look.tint = c; }, Color::black(),
                              0.5f));
    s.SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 5; ++i) w.Frame();
  for (auto _ : state) w.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens5000JoinedInSequences)->Arg(5000)->Unit(benchmark::kMicrosecond);

// 5,000 plain tweens (moves, scales and turns on 5,000 objects), endless yoyos.
static void BM_Tweens5000Plain(benchmark::State& state) {
  World w;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* g = w.CreateObject("t");
    Tween t = i % 3 == 0   ? Tweens::MoveLocalTo(g, {1, 2, 0}, 0.7f)
              : i % 3 == 1 ? Tweens::ScaleTo(g, 2.0f, 0.5f).SetEase(Ease::OutElastic)
                           : Tweens::RotateLocalTo(g, {0, 0, 180}, 0.9f).SetEase(Ease::InOutSine);
    t.SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 30; ++i) w.Frame();
  for (auto _ : state) w.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens5000Plain)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same World with no tweens: what a frame costs without the tween phase's work.
static void BM_EmptyFrameBaseline(benchmark::State& state) {
  World w;
  for (int i = 0; i < 1000; ++i) w.CreateObject("t");
  w.Frame();
  for (auto _ : state) w.Frame();
}
BENCHMARK(BM_EmptyFrameBaseline)->Unit(benchmark::kMicrosecond);
