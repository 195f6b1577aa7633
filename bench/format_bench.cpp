/*
 * Times one rr::Format call that puts two integers into a short template.
 */
#include <benchmark/benchmark.h>

#include "platform/Format.h"

static void BM_FormatLogLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rr::Format("Phase {0} loaded with {1} attacks", 3, 120));
}
BENCHMARK(BM_FormatLogLine);
