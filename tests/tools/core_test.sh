#!/usr/bin/env bash
# `ostrel-dev core` opens the host core on an empty data folder ($XDG_DATA_HOME), reports it
# started, and on SIGTERM disposes everything and exits 0 without an error-log entry.
set -euo pipefail
tool=$1

fail() {
  echo "$*" >&2
  exit 1
}

rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"
out=$XDG_DATA_HOME/stdout
data=$XDG_DATA_HOME/Ostrel/Ostrel

"$tool" core >"$out" 2>"$XDG_DATA_HOME/stderr" &
pid=$!
for _ in $(seq 1 300); do
  grep -q '^started:' "$out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^recovery: none$' "$out" || fail "no recovery line: $(cat "$out" "$XDG_DATA_HOME/stderr")"
grep -q '^started:' "$out" || fail "did not start"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status == 0 ]] || fail "exit code $status: $(cat "$XDG_DATA_HOME/stderr")"
grep -q '^stopped$' "$out" || fail "did not dispose"
[[ -f $data/menu_host.sqlite ]] || fail "no database"
if [[ -s $data/errors.log ]]; then
  fail "error log: $(cat "$data/errors.log")"
fi
