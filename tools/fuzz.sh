#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz/ and runs one of them on its
# seed corpus. Usage: tools/fuzz.sh TARGET [SECONDS]   e.g. tools/fuzz.sh save_reader 300
# New inputs found go to build-fuzz/corpus/TARGET; crashes to build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh TARGET [SECONDS]}
seconds=${2:-60}
bash tools/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRIMRIDER_FUZZ=ON -DRIMRIDER_BENCHMARKS=OFF >&2
cmake --build build-fuzz --target "fuzz_$target" >&2
mkdir -p "build-fuzz/corpus/$target"
cd build-fuzz
"./fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "corpus/$target" "../fuzz/corpus/$target"
