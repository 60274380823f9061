#!/usr/bin/env bash
# Installs what is missing, then builds and tests the Release build that ships (with the benchmarks,
# so they keep compiling) and the AddressSanitizer + UndefinedBehaviorSanitizer build; BUILDS=asan
# or BUILDS=release picks one. The arguments go to each ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
builds=${BUILDS:-release asan}
for build in $builds; do
  case $build in
    release) cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=ON -DOSTREL_BENCH=ON >/dev/null ;;
    asan) cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON \
            -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null ;;
    *) echo "unknown build: $build" >&2; exit 2 ;;
  esac
  cmake --build "build/$build"
done
# The browser tests' packages, exactly as locked.
lock=tests/browser/package-lock.json
[[ tests/browser/node_modules/.package-lock.json -nt $lock ]] || (cd tests/browser && npm ci --no-audit --no-fund)
# A coroutine that outlives the frame it was started from reads dead stack memory: make that loud.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen
# Both runs go to the end, so one report shows the faults of each build. Most tests wait on
# sockets, timers and other processes more than they compute, so two more run at once than
# there are cores.
status=0
for build in $builds; do
  echo "== tests of the $build build"
  ctest --test-dir "build/$build" --output-on-failure -j "$(($(nproc) + 2))" "$@" || status=1
done
exit $status
