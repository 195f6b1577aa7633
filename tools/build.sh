#!/usr/bin/env bash
# Configures and builds Rimrider. Usage: tools/build.sh [--sanitize] [--debug]
# Release-like builds go to build/, the sanitizer build (ASan + UBSan) to build-asan/.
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
    *) echo "build.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -G Ninja "${args[@]}" >&2
cmake --build "$dir" -j "$jobs" >&2
echo "$dir"
