// One drawn frame at 1280 × 720 in the software renderer: 2,000 shapes and 200 lines through
// the Graphics service (collect, cull, sort, tessellate, palette, batch, rasterise), against
// the very same triangles sent by bare SDL calls (clear, SDL_RenderGeometry per batch).
// Both end with SDL_RenderFlush so the rasterising is inside the measured time (the frame
// draws with our own rasterizer, which leaves nothing queued in SDL; the flush costs nothing).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/draw/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/LineRenderer.h"
#include "platform/core/Random.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/core/World.h"

#include "BenchTexts.h"

using namespace rr;

namespace {
constexpr int kShapes = 2000;
constexpr int kLines = 200;

// A scene of the benchmark's size, seeded: shapes of every common kind, lines of 6 points.
void BuildDrawScene(World& w) {
  Random::Seed(11);
  GameObject* cam = w.CreateObject("Main Camera");
  cam->transform().SetPosition({0, 0, -100});
  cam->AddComponent<Camera>();  // 16 pixels per unit: 80 × 45 units on screen
  const KeyGrey greys[] = {KeyGrey::Slot1, KeyGrey::Slot2, KeyGrey::Slot3, KeyGrey::Slot4, KeyGrey::Slot5};
  for (int i = 0; i < kShapes; ++i) {
    GameObject* g = w.CreateObject("shape");
    g->transform().SetPosition({Random::Range(-40.0f, 40.0f), Random::Range(-22.5f, 22.5f), 0});
    g->transform().SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    auto* s = g->AddComponent<SpriteRenderer>();
    float r = Random::Range(0.3f, 0.8f);
    switch (i % 5) {
      case 0: s->shape = Shape::Square(r * 1.5f); break;
      case 1: s->shape = Shape::RegularPolygon(3, r); break;
      case 2: s->shape = Shape::RegularPolygon(6, r); break;
      case 3: s->shape = Shape::Circle(r); break;
      default: s->shape = Shape::Ring(r, r * 0.6f); break;
    }
    s->color = KeyColor(greys[i % 5], i % 7 == 0 ? 0.6f : 1.0f);
    s->sortingOrder = i % 3;
  }
  for (int i = 0; i < kLines; ++i) {
    auto* l = w.CreateObject("line")->AddComponent<LineRenderer>();
    Vector2 p{Random::Range(-40.0f, 40.0f), Random::Range(-22.5f, 22.5f)};
    std::vector<Vector3> pts;
    for (int k = 0; k < 6; ++k) {
      pts.push_back(Vector3(p));
      p += Vector2{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)};
    }
    l->SetPositions(pts);
    l->startWidth = 0.15f;
    l->endWidth = 0.05f;
    l->startColor = KeyColor(KeyGrey::Slot2);
    l->endColor = KeyColor(KeyGrey::Slot5);
  }
}
}  // namespace

static void BM_DrawFrame_2000Shapes200Lines_Software(benchmark::State& state) {
  auto target = OffscreenTarget::Create(1280, 720);
  World w;
  w.Service<Graphics>().SetTarget(target.get());
  BuildDrawScene(w);
  w.Frame();
  for (auto _ : state) {
    w.Frame();
    SDL_RenderFlush(target->sdl());
  }
  const DrawStats& s = w.Service<Graphics>().stats();
  state.counters["drawn"] = s.drawn;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["batches"] = s.batches;
}
BENCHMARK(BM_DrawFrame_2000Shapes200Lines_Software)->Unit(benchmark::kMillisecond);

// The same frame with 50 texts on top: the whole budget of a frame (≤ 4 ms on one core).
static void BM_DrawFrame_2000Shapes200Lines50Texts_Software(benchmark::State& state) {
  auto target = OffscreenTarget::Create(1280, 720);
  World w;
  w.Service<Graphics>().SetTarget(target.get());
  BuildDrawScene(w);
  bench::AddBenchTexts(w);
  w.Frame();  // glyphs are rendered into the cache once
  for (auto _ : state) w.Frame();
  const DrawStats& s = w.Service<Graphics>().stats();
  state.counters["drawn"] = s.drawn;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["batches"] = s.batches;
}
BENCHMARK(BM_DrawFrame_2000Shapes200Lines50Texts_Software)->Unit(benchmark::kMillisecond);

static void BM_BareSdl_SameTriangles_Software(benchmark::State& state) {
  auto target = OffscreenTarget::Create(1280, 720);
  std::vector<DrawBatch> batches;
  {
    World w;
    w.Service<Graphics>().SetTarget(target.get());
    BuildDrawScene(w);
    w.Service<Graphics>().RecordBatches(&batches);
    w.Frame();
    w.Service<Graphics>().RecordBatches(nullptr);
  }
  SDL_Renderer* r = target->sdl();
  size_t triangles = 0;
  for (const auto& b : batches) triangles += b.indices.size() / 3;
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& b : batches) {
      SDL_SetRenderDrawBlendMode(r, b.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(b.vertices.data()),
                         static_cast<int>(b.vertices.size()), b.indices.data(), static_cast<int>(b.indices.size()));
    }
    SDL_RenderFlush(r);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["batches"] = static_cast<double>(batches.size());
}
BENCHMARK(BM_BareSdl_SameTriangles_Software)->Unit(benchmark::kMillisecond);
