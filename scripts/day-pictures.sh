#!/usr/bin/env bash
# Renders the README's pictures at this commit: runs the first day end to end on a build (the
# Release build by default; BUILD=build/asan picks another) and copies the steps the README shows
# into docs/day/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build/release}
ctest --test-dir "$build" -R 'e2e-first-day' --output-on-failure
shots=$build/tests/e2e-first-day
mkdir -p docs/day
while read -r step picture; do
  cp "$shots/$step.png" "docs/day/$picture.png"
done <<'PICTURES'
12-phone-mongolian-order phone-orders-mn
15-kitchen-ready kitchen-screen
16-kitchen-ticket-1 kitchen-ticket
13-tables-waiter-called tables
17-table-1 table-bill
11-special menu
20-reports reports
PICTURES
