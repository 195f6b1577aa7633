// The interface's share of a frame: 50 texts on a 1280×720 canvas in the software renderer,
// alone and together with 2,000 shapes and 200 lines (the frame budget: ≤ 4 ms on one core).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/LineRenderer.h"
#include "platform/Palette.h"
#include "platform/RenderTarget.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"

using namespace rr;

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTexts = 50, kShapes = 2000, kLines = 200;

struct Scene {
  std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(kWidth, kHeight);
  World world;

  Scene() {
    world.Service<Graphics>().SetTarget(target.get());
    world.Service<PaletteState>().current = Palette::Greys();
    GameObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }

  void AddTexts() {
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    const char* lines[] = {"Attempt 12", "BEST 1:23:457", "尝试次数 12", "Continue", "Rank S — 评级"};
    for (int i = 0; i < kTexts; ++i) {
      GameObject* g = world.CreateObject("Text", root);
      auto* rt = g->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->pivot = {0, 0};
      rt->anchoredPosition = {20.0f + static_cast<float>(i % 5) * 250.0f, 20.0f + static_cast<float>(i / 5) * 68.0f};
      rt->sizeDelta = {240, 60};
      auto* t = g->AddComponent<Text>();
      t->SetText(std::string(lines[i % 5]) + " #" + std::to_string(i));
      t->fontSize = 24;
      t->color = KeyColor(KeyGrey::UI);
    }
  }

  void AddShapesAndLines() {
    for (int i = 0; i < kShapes; ++i) {
      GameObject* g = world.CreateObject("Shape");
      g->transform().SetPosition({static_cast<float>(i % 50) * 0.8f - 20.0f, static_cast<float>(i / 50) * 0.55f - 11.0f, 0});
      auto* s = g->AddComponent<SpriteRenderer>();
      s->shape = i % 2 ? Shape::RegularPolygon(6, 0.3f) : Shape::Square(0.45f);
      s->color = KeyColor(static_cast<KeyGrey>(i % 6));
    }
    for (int i = 0; i < kLines; ++i) {
      GameObject* g = world.CreateObject("Line");
      auto* l = g->AddComponent<LineRenderer>();
      float y = static_cast<float>(i) * 0.11f - 11.0f;
      l->SetPositions({{-20, y, 0}, {0, y + 1, 0}, {20, y, 0}});
      l->SetWidth(0.08f);
      l->SetColor(KeyColor(KeyGrey::Outline));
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
}  // namespace
