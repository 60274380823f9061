#!/usr/bin/env bash
# `ostrel-dev core` opens the host core on an empty data folder ($XDG_DATA_HOME), reports it
# started, and on SIGTERM disposes everything and exits 0 without an error-log entry.
set -euo pipefail
tool=$1
source "$(dirname "$0")/tool_test_lib.sh"

start_tool core
wait_for_line '^started:'
grep -q '^recovery: none$' "$out" || fail "no recovery line: $(cat "$out" "$err")"
stop_tool
[[ -f $data/menu_host.sqlite ]] || fail "no database"
