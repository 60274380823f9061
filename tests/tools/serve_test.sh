#!/usr/bin/env bash
# `ostrel-dev serve --port P` serves the guest pages and the core's routes on a free loopback port
# over an empty data folder ($XDG_DATA_HOME), and on SIGTERM stops and exits 0 without an
# error-log entry.
set -euo pipefail
tool=$1
source "$(dirname "$0")/tool_test_lib.sh"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
start_tool serve --port "$port"
trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
wait_for_line "^listening on $port\$"

for target in / /api/strings; do
  status=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port$target") || true
  [[ $status == 200 ]] || fail "GET $target answered $status: $(cat "$err")"
done

stop_tool
trap - EXIT
