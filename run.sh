#!/usr/bin/env bash
# Installs what is missing, builds the program alone (with the helper
# programs it starts, never the tests or benchmarks), and starts Velmora.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh velmora
exec ./build/velmora "$@"
