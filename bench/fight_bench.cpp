// A whole fight, headless and undrawn: a god run of a real level (assets/levels/m_Level_1) from
// the scene's creation to the end of its won sequence (the scene's end, which writes the save
// and closes the sound device, is left out), at the headless frame time, with sound
// mixed on the dummy driver as in a headless run. The "speedup" counter is simulated game time
// over wall time of the fight loop alone; "won" is 1 when the fight ended in a win within the
// frame cap. The target of record (at least 1000× for the whole command, start to exit, every
// level) is timed by tools/godrun_speed.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/FightRun.h"
#include "app/FightScene.h"
#include "fight/GameManager.h"
#include "fight/LevelFolder.h"
#include "fight/MoveRegistry.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Paths.h"
#include "platform/core/World.h"

using namespace rr;

namespace {
constexpr int kLevel = 1;
constexpr long kFrameCap = app::FightRun::DEFAULT_FRAMES;
}  // namespace

static void BM_GodFightLevel1(benchmark::State& state) {
  RegisterGameMoves();
  AudioDevice::SetEnabled(false);  // as a headless run: no audio device
  const auto data = std::filesystem::temp_directory_path() / ("rimrider_fight_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  const std::string previous = Paths::PersistentDataDir();
  Paths::SetPersistentDataDir(data.string());
  const app::FightSceneSetup setup{LevelFolderForScene("m_Level_1"), kLevel, true};

  double simulated = 0;
  double won = 0;
  long frames = 0;
  for (auto _ : state) {
    auto world = std::make_unique<World>();
    app::BuildFightScene(*world, setup, true);
    long n = 0;
    while (n < kFrameCap && !app::FightRun::Over(*world)) {
      world->Frame();
      ++n;
    }
    simulated += world->time().time;
    frames += n;
    const GameManager* fight = world->Find<GameManager>();
    won += fight && fight->finished() && fight->playerWon() ? 1 : 0;
    // The scene's end (the save written to disk, the sound device closed) is not the fight.
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  Paths::SetPersistentDataDir(previous);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_GodFightLevel1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
