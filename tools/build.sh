#!/usr/bin/env bash
# Configures and builds Rimrider. Usage: tools/build.sh [--sanitize] [--debug] [--release]
# The RelWithDebInfo build goes to build/, the sanitizer build (ASan + UBSan) to build-asan/,
# the fully optimized one (Release, -O3) to build-release/.
# Build output goes to stderr; the last line on stdout is the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
for a in "$@"; do
  case "$a" in
    --sanitize) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DRIMRIDER_SANITIZE=ON) ;;
    --debug) dir=build-debug; args=(-DCMAKE_BUILD_TYPE=Debug) ;;
    --release) dir=build-release; args=(-DCMAKE_BUILD_TYPE=Release) ;;
    *) echo "build.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -G Ninja "${args[@]}" >&2
cmake --build "$dir" -j "$jobs" >&2
echo "$dir"
