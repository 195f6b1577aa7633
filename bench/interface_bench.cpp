// The interface's share of a frame: 50 texts on a 1280×720 canvas in the software renderer,
// alone and together with 2,000 shapes and 200 lines (the frame budget: ≤ 4 ms on one core).
// And the fight's own HUD, undrawn as in a headless fight: a frame of it alone (its layout
// phase), with the pointer moving every frame (routed through the hit test), and the question
// the ship asks every frame, Input::IsPointerOverInterface (target of record: well under a
// microsecond, a scan of the frame's targets at most).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/draw/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/Palette.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/core/World.h"
#include "platform/core/Input.h"
#include "app/FightScene.h"

#include "BenchTexts.h"

using namespace rr;

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kShapes = 2000, kLines = 200;

struct Scene {
  // Declared before the world, so it is destroyed after it: Graphics is handed only a raw pointer
  // to this target.
  std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(kWidth, kHeight);
  World world;

  Scene() {
    world.Service<Graphics>().SetTarget(target.get());
    world.Service<PaletteState>().current = Palette::greys();
    GameObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }

  void AddTexts() { bench::AddBenchTexts(world); }

  void AddShapesAndLines() {
    for (int i = 0; i < kShapes; ++i) {
      GameObject* g = world.CreateObject("Shape");
      // Fills a grid of 50 columns by 40 rows from the lower left: shape 0 sits at (-20, -11),
      // shape 1999 at column 49, row 39, which is (19.2, 10.45).
      g->transform().SetPosition({static_cast<float>(i % 50) * 0.8f - 20.0f, static_cast<float>(i / 50) * 0.55f - 11.0f, 0});
      auto* s = g->AddComponent<SpriteRenderer>();
      s->shape = i % 2 ? Shape::RegularPolygon(6, 0.3f) : Shape::Square(0.45f);
      // Both choices hang on the parity of i, so squares take the even key values 0, 2 and 4 and
      // hexagons the odd ones 1, 3 and 5.
      s->color = KeyColor(static_cast<KeyGrey>(i % 6));
    }
    for (int i = 0; i < kLines; ++i) {
      GameObject* g = world.CreateObject("Line");
      auto* l = g->AddComponent<LineRenderer>();
      float y = static_cast<float>(i) * 0.11f - 11.0f;
      l->SetPositions({{-20, y, 0}, {0, y + 1, 0}, {20, y, 0}});
      l->SetWidth(0.08f);
      l->SetColor(KeyColor(KeyGrey::Slot2));
    }
  }
};

void BM_InterfaceFiftyTexts(benchmark::State& state) {
  Scene s;
  s.AddTexts();
  s.world.Frame();  // glyphs are rendered into the cache once
  for (auto _ : state) s.world.Frame();
  state.counters["triangles"] = static_cast<double>(s.world.Service<Graphics>().stats().triangles);
  state.counters["batches"] = s.world.Service<Graphics>().stats().batches;
}
BENCHMARK(BM_InterfaceFiftyTexts)->Unit(benchmark::kMillisecond);

void BM_InterfaceFullFrameShapesLinesTexts(benchmark::State& state) {
  Scene s;
  s.AddShapesAndLines();
  s.AddTexts();
  s.world.Frame();
  for (auto _ : state) s.world.Frame();
  state.counters["triangles"] = static_cast<double>(s.world.Service<Graphics>().stats().triangles);
  state.counters["batches"] = s.world.Service<Graphics>().stats().batches;
}
BENCHMARK(BM_InterfaceFullFrameShapesLinesTexts)->Unit(benchmark::kMillisecond);

// A pointer that moves every frame (or stays put), over the arena below the HUD's bars.
class MovingPointer : public InputSource {
 public:
  bool moving = true;
  void Poll(double, std::vector<InputEvent>& out) override {
    if (moving) ++_step;
    out.push_back({InputEvent::Kind::PointerMove, Key::Space, {400.0f + static_cast<float>(_step % 400), 400}});
  }

 private:
  long _step = 0;
};

struct FightHud {
  MovingPointer pointer;
  World world;
  FightHud() {
    app::BuildFightHud(world);
    world.SetInputSource(&pointer);
    world.Frame();
  }
};

void BM_FightHudFrameStillPointer(benchmark::State& state) {
  FightHud hud;
  hud.pointer.moving = false;
  for (auto _ : state) hud.world.Frame();
}
BENCHMARK(BM_FightHudFrameStillPointer)->Unit(benchmark::kMicrosecond);

void BM_FightHudFrameMovingPointer(benchmark::State& state) {
  FightHud hud;
  for (auto _ : state) hud.world.Frame();
}
BENCHMARK(BM_FightHudFrameMovingPointer)->Unit(benchmark::kMicrosecond);

void BM_IsPointerOverInterface(benchmark::State& state) {
  FightHud hud;
  for (auto _ : state) {
    benchmark::ClobberMemory();
    benchmark::DoNotOptimize(Input::IsPointerOverInterface());
  }
}
BENCHMARK(BM_IsPointerOverInterface);
}  // namespace
