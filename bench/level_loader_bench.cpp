// Loading a level: 2,000 moves over all 36 kinds in four phase files.
//
//   BM_ReadLevelRecords   the game's reader: JSON text to typed move records (MoveConverter)
//   BM_BareJsonParse      the same texts through nlohmann-json alone, for comparison
//   BM_LoadLevelInstances the whole loader start: reading, records, one dormant instance per
//                         move under "Attacks", sorted phase queues
// Target of record: BM_ReadLevelRecords (reading and record building of the 2,000-move level)
// within 20 ms, and within 1.5x the bare parse; instance creation is the difference between the
// last and the first. The phase files live in a temporary folder removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "fight/LevelLoader.h"
#include "fight/MoveConverter.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

// The stand-ins are shared with the loader tests.
#include "../tests/fight/MoveStandIns.h"

using namespace rr;
using namespace rr::standin;

namespace {

constexpr int MOVE_COUNT = 2000;
constexpr int PHASE_COUNT = 4;

// The level: the 36-kind sample file repeated with spread-out ticks (some equal), cut into
// PHASE_COUNT files, written once to a temporary folder.
struct BenchLevel {
  std::filesystem::path dir;
  std::vector<std::string> files;
  std::vector<std::string> texts;
  BenchLevel() {
    auto sample = nlohmann::json::parse(*Files::ReadText(std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/all_moves.json"));
    const auto& kinds = sample["Moves"];
    dir = std::filesystem::temp_directory_path() / ("rimrider_bench_level_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const int perPhase = MOVE_COUNT / PHASE_COUNT;
    for (int p = 0; p < PHASE_COUNT; ++p) {
      nlohmann::json moves = nlohmann::json::array();
      for (int i = 0; i < perPhase; ++i) {
        nlohmann::json m = kinds[(p * perPhase + i) % kinds.size()];
        m["Tick"] = ((i * 7919) % 600) * 0.25;  // 0 to 150 s, out of file order, many shared
        moves.push_back(std::move(m));
      }
      std::string text = nlohmann::json{{"Moves", moves}}.dump(2);
      std::string path = (dir / ("phase" + std::to_string(p) + ".json")).string();
      std::ofstream(path) << text;
      files.push_back(path);
      texts.push_back(std::move(text));
    }
  }
  // The phase files go with the run.
  ~BenchLevel() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

const BenchLevel& Level() {
  static const BenchLevel level;
  return level;
}

void BM_ReadLevelRecords(benchmark::State& state) {
  const BenchLevel& level = Level();
  for (auto _ : state) {
    size_t moves = 0;
    for (size_t i = 0; i < level.texts.size(); ++i) {
      auto list = ReadMoveList(level.texts[i], level.files[i]);
      if (!list) state.SkipWithError("the bench level does not read");
      else moves += list->Moves.size();
    }
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = MOVE_COUNT;
}
BENCHMARK(BM_ReadLevelRecords)->Unit(benchmark::kMillisecond);

void BM_BareJsonParse(benchmark::State& state) {
  const BenchLevel& level = Level();
  for (auto _ : state) {
    size_t moves = 0;
    for (const std::string& text : level.texts) moves += nlohmann::json::parse(text)["Moves"].size();
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = MOVE_COUNT;
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

void BM_LoadLevelInstances(benchmark::State& state) {
  const BenchLevel& level = Level();
  RegisterStandIns();
  Log::SetEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    {
      WorldOptions o;
      o.fixedFrameTime = 1.0f / 60.0f;
      auto world = std::make_unique<World>(o);
      world->CreateObject("Boss")->AddComponent<StandInBoss>();
      GameObject* holder = world->CreateObject("LevelLoader");
      holder->SetActive(false);
      LevelLoader* loader = holder->AddComponent<LevelLoader>();
      loader->jsonFiles = level.files;
      holder->SetActive(true);
      state.ResumeTiming();
      world->Frame();  // the loader's first frame: everything is built here
      state.PauseTiming();
      if (!loader->LoaderReady()) state.SkipWithError(loader->lastError().c_str());
      world.reset();
    }
    state.ResumeTiming();
  }
  MoveRegistry::Clear();
  state.counters["moves"] = MOVE_COUNT;
}
BENCHMARK(BM_LoadLevelInstances)->Unit(benchmark::kMillisecond);

}  // namespace
