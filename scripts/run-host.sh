#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the host.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
build=build/host
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$build"
exec "$build/shell/ostrel"
