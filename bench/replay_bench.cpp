// What a verifier of proven times pays per replay: a won fight of level 1 (82 s of play, about
// 4,950 frames) read from its recording and replayed headless to its win, in process (the
// verifier adds one fork per replay). Replays per second per core = 1000 / the time in ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/Recording.h"
#include "app/RecordingReplay.h"
#include "platform/base/Paths.h"

using namespace rr;

namespace {

void BM_ReplayWonLevel1(benchmark::State& state) {
  std::ifstream in(std::string(RIMRIDER_SOURCE_DIR) + "/fuzz/corpus/recording_reader/won_level_1.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto recording = app::Recording::Parse(text.str(), error);
  if (!recording) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto data = std::filesystem::temp_directory_path() / ("rimrider_replay_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  const std::string previous = Paths::PersistentDataDir();
  Paths::SetPersistentDataDir(data.string());
  long frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data / "save");  // every replay starts from a fresh save, as the verifier's do
    const app::RecordingReplay::Outcome out = app::RecordingReplay::Run(*recording, 60);
    if (!out.won) state.SkipWithError("the replay did not win");
    frames = out.frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
  Paths::SetPersistentDataDir(previous);
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_ReplayWonLevel1)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
