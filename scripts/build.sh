#!/usr/bin/env bash
# Configures (once) and builds in Release into build/: the targets named on
# the command line, or everything. The build's own progress lines show how
# far it is. CMAKE_BUILD_PARALLEL_LEVEL caps the compilers run at once
# (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/CMakeCache.txt ]]; then
  echo "Configuring the build in build/ ..."
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
