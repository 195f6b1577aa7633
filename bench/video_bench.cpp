// Video playback at the clips' size, 480 × 270 at 30 frames/s: decoding one frame (VP9 to
// ARGB, what the worker thread spends per picture: target ≤ 2 ms of one core), and the CPU time
// of the main thread's frame with a playing clip against the same frame with it paused (the
// difference is what playback adds: taking the picture, copying it, refreshing the texture;
// target ≤ 0.2 ms). The clip is made here: moving stripes and blocks, a few seconds long.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/RenderTarget.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoWriter.h"

using namespace rr;

namespace {

constexpr int kW = 480, kH = 270, kFps = 30, kFrames = 90;

const std::string& BenchClip() {
  static const std::string file = [] {
    std::string f = (std::filesystem::temp_directory_path() / ("rimrider_bench_" + std::to_string(::getpid()) + ".webm")).string();
    std::string error;
    auto w = VideoWriter::Create(f, kW, kH, kFps, error);
    if (!w) {
      std::fprintf(stderr, "video bench: %s\n", error.c_str());
      std::abort();
    }
    std::vector<uint32_t> p(static_cast<size_t>(kW) * kH);
    for (int i = 0; i < kFrames; ++i) {
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          uint32_t stripe = ((x + 3 * i) / 24 + y / 30) % 5 * 50;
          bool block = std::abs(x - 240 - 120 * ((i % 30) - 15) / 15) < 40 && std::abs(y - 135) < 40;
          uint32_t v = block ? 250 : stripe;
          p[static_cast<size_t>(y) * kW + x] = 0xFF000000u | (v << 16) | ((255 - v) << 8) | ((v * 3 + x) & 0xFF);
        }
      w->Write(p.data());
    }
    w->Finish();
    std::atexit([] { std::filesystem::remove(BenchClip()); });
    return f;
  }();
  return file;
}

void BM_DecodeFrame480x270(benchmark::State& state) {
  std::string error;
  auto clip = VideoClip::Open(BenchClip(), error);
  if (!clip) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<uint32_t> picture;
  double time = 0;
  for (auto _ : state) {
    if (!clip->Next(picture, time)) {
      state.PauseTiming();
      clip->Rewind();
      state.ResumeTiming();
      clip->Next(picture, time);
    }
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_DecodeFrame480x270)->Unit(benchmark::kMillisecond);

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The main thread's CPU time per frame of a World drawing the clip full screen (480 × 270 at 16
// pixels per unit); the frames wait for the picture due, so every frame shows a new one, and
// the wait itself costs the main thread nothing.
void FrameWithClip(benchmark::State& state, bool playing) {
  WorldOptions o;
  o.fixedFrameTime = 1.0f / kFps;
  World world(o);
  auto target = OffscreenTarget::Create(kW, kH);
  world.Service<Graphics>().SetTarget(target.get());
  GameObject* cam = world.CreateObject("Main Camera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  auto* player = world.CreateObject("Video")->AddComponent<VideoPlayer>();
  player->clip = BenchClip();
  player->usePalette = false;
  for (int i = 0; i < 3; ++i) world.Frame();
  if (!player->hasPicture()) {
    state.SkipWithError("no picture");
    return;
  }
  if (!playing) player->Pause();
  for (auto _ : state) {
    double start = ThreadSeconds();
    world.Frame();
    state.SetIterationTime(ThreadSeconds() - start);
  }
}
void BM_FramePlayingClip(benchmark::State& state) { FrameWithClip(state, true); }
void BM_FramePausedClip(benchmark::State& state) { FrameWithClip(state, false); }
BENCHMARK(BM_FramePlayingClip)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePausedClip)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
