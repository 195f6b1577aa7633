// Save file codec: encode and decode of a busy record (50 levels), and the same round trip in
// the .NET runtime's own serializer under Mono for comparison (tests/interop/SaveInterop.cs,
// compiled on first use; skipped when mcs or mono is missing). Target of record:
// BM_SaveEncodeDecode, encode + decode within 30 µs; the runtime's round trip is for
// comparison. The save inspector on a save of 100,000
// map entries: "save dump" (read, decode, print JSON) and "save write" (read JSON, encode, write)
// each well under a second, and linear in the number of entries (compare the two sizes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/Files.h"
#include "progress/SaveFile.h"
#include "progress/SaveJson.h"

using namespace rr;

namespace {

PlayerData Busy(int levels) {
  PlayerData d;
  d.LoadDefaultSettings();
  d._dmgDoneTotal = 123456;
  d.SetLastLevelAttemptedIndex(7);
  d.RentMovement(PlayerMovementType::Triple, 3);
  d.musicVolume = 0.25f;
  d.language = "en";
  d.SetAttack(PlayerAttackType::Juggle);
  d.unlockedMovements.Set(PlayerMovementType::Triple, true);
  d.timesUsedMovement.Set(PlayerMovementType::Triple, 9);
  for (int i = 1; i <= levels; ++i) {
    d._levelTime.Set(i, 20.0f + static_cast<float>(i) * 0.25f);
    d._levelDeaths.Set(i, i * 3);
  }
  d._levelTime.Set(0, 12.75f);
  d._levelTime.Set(levels + 1, 0.0f);
  d._levelTime.Set(levels + 2, -1.0f);
  return d;
}

void BM_SaveEncode(benchmark::State& state) {
  PlayerData d = Busy(50);
  for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Encode(d));
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state) {
  std::vector<uint8_t> bytes = SaveFile::Encode(Busy(50));
  for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Decode(bytes));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

void BM_SaveEncodeDecode(benchmark::State& state) {
  PlayerData d = Busy(50);
  for (auto _ : state) {
    std::vector<uint8_t> bytes = SaveFile::Encode(d);
    benchmark::DoNotOptimize(SaveFile::Decode(bytes));
  }
}
BENCHMARK(BM_SaveEncodeDecode)->Unit(benchmark::kMicrosecond);

// A save with `entries` map entries, half level times and half death counts.
PlayerData Huge(int entries) {
  PlayerData d = Busy(0);
  d._levelTime.Clear();
  d._levelDeaths.Clear();
  for (int i = 0; i < entries / 2; ++i) {
    d._levelTime.AppendNew(i, static_cast<float>(i) * 0.37f);
    d._levelDeaths.AppendNew(i, i * 7);
  }
  return d;
}

std::string BenchFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("rimrider_save_bench_" + name)).string();
}

void BM_SaveDumpLarge(benchmark::State& state) {
  const std::string file = BenchFile("dump.save");
  if (!SaveFile::WriteFile(file, Huge(static_cast<int>(state.range(0))))) {
    state.SkipWithError("cannot write the save");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::string json = SaveJson::ToJson(SaveFile::ReadFile(file));
    bytes = json.size();
    benchmark::DoNotOptimize(json);
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
  std::filesystem::remove(file);
  std::filesystem::remove(SaveFile::BackupPath(file));
}
BENCHMARK(BM_SaveDumpLarge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveWriteLarge(benchmark::State& state) {
  const std::string in = BenchFile("write.json");
  const std::string out = BenchFile("write.save");
  if (!Files::WriteAtomic(in, SaveJson::ToJson(Huge(static_cast<int>(state.range(0)))))) {
    state.SkipWithError("cannot write the JSON");
    return;
  }
  for (auto _ : state) {
    std::string error;
    auto data = SaveJson::FromJson(*Files::ReadText(in), &error);
    if (!data) {
      state.SkipWithError(error.c_str());
      break;
    }
    std::vector<uint8_t> bytes = SaveFile::Encode(*data);
    if (!Files::WriteAtomic(out, bytes.data(), bytes.size(), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::filesystem::remove(in);
  std::filesystem::remove(out);
}
BENCHMARK(BM_SaveWriteLarge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

std::string RunAndRead(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    if (::pclose(p) != 0) out.clear();
  }
  return out;
}

// One run: our round trip timed over a fixed loop, then the runtime's, in the same process run.
void BM_SaveVersusRuntime(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "rimrider_save_bench";
  const fs::path exe = dir / "Assembly-CSharp.exe";
  const std::string source = std::string(RIMRIDER_SOURCE_DIR) + "/tests/interop/SaveInterop.cs";
  constexpr int kRounds = 5000;
  for (auto _ : state) {
    fs::create_directories(dir);
    if (std::system(("mcs -nologo -out:" + exe.string() + " " + source + " >/dev/null 2>&1").c_str()) != 0) {
      state.SkipWithError("mcs (mono-mcs) is not available");
      return;
    }
    PlayerData d = Busy(50);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
      std::vector<uint8_t> bytes = SaveFile::Encode(d);
      benchmark::DoNotOptimize(SaveFile::Decode(bytes));
    }
    double ours = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kRounds;
    std::string runtime = RunAndRead("mono " + exe.string() + " bench " + std::to_string(kRounds));
    if (runtime.empty()) {
      state.SkipWithError("mono (mono-runtime) is not available");
      return;
    }
    double theirs = std::atof(runtime.c_str());
    state.counters["ours_us"] = ours;
    state.counters["runtime_us"] = theirs;
    state.counters["speedup"] = theirs / ours;
  }
}
BENCHMARK(BM_SaveVersusRuntime)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
