#!/usr/bin/env bash
# The staff window drawn on an X server ($DISPLAY) while tickets are drawn in every language: `ostrel-dev window` is started $STRESS_STARTS times (3 unless
# set), and in each run every page is opened in light and dark $STRESS_ROUNDS times (1 unless
# set), each page while every sample ticket is drawn. No run may crash or log an error.
set -euo pipefail
tool=$1
source "$(dirname "$0")/tool_test_lib.sh"
# The render loop the program picks unless $QSG_RENDER_LOOP names one ("threaded" draws the
# window on a thread of its own).
export QT_QPA_PLATFORM=xcb
starts=${STRESS_STARTS:-3}
rounds=${STRESS_ROUNDS:-1}
pages=(tables orders-todo orders-all menu-items menu-today reports settings)

commands=$XDG_DATA_HOME/commands
mkfifo "$commands"
# Sends a command and waits for its answer, so the next one meets a window still drawing.
ask() {
  local before
  before=$(grep -c "$2" "$out" || true)
  echo "$1" >&3
  for _ in $(seq 1 3000); do
    (( $(grep -c "$2" "$out" || true) > before )) && return 0
    kill -0 "$pid" 2>/dev/null || fail "ended during '$1': $(tail -c 4000 "$err")"
    sleep 0.1
  done
  fail "no '$2' after '$1': $(tail -c 4000 "$out" "$err")"
}

for run in $(seq 1 "$starts"); do
  # Each run starts as a new restaurant, as the tool's sign-in expects.
  rm -rf "$XDG_DATA_HOME/Ostrel"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "$tool" window --port "$port" --size 1366x768 <"$commands" >"$out" 2>"$err" &
  pid=$!
  trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
  exec 3>"$commands"
  wait_for_line "^listening on $port\$"
  for round in $(seq 1 "$rounds"); do
    for theme in light dark; do
      ask "theme $theme" "^theme $theme\$"
      for page in "${pages[@]}"; do
        # The tickets are drawn as the page opens, between its frames.
        echo "page $page" >&3
        ask tickets '^drew [0-9]* tickets$'
        ask "page tables" '^opened tables$'
      done
    done
  done
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  exec 3>&-
  trap - EXIT
  [[ $status == 0 ]] || fail "run $run ended with $status: $(tail -c 4000 "$err")"
  grep -q 'Fatal signal' "$err" && fail "run $run crashed: $(tail -c 4000 "$err")"
  if [[ -s $data/errors.log ]]; then
    fail "run $run error log: $(cat "$data/errors.log")"
  fi
  echo "run $run: $rounds rounds without a fault"
done
