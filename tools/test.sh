#!/usr/bin/env bash
# Builds Rimrider and runs every test. Usage: tools/test.sh [--sanitize | --debug | --release]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash tools/build.sh "$@" | tail -n 1)
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
