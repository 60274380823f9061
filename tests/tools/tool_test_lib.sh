# Shared by the ostrel-dev tests: sourced with the tool's path as $tool and an empty data
# folder made at $XDG_DATA_HOME.
out=$XDG_DATA_HOME/stdout
err=$XDG_DATA_HOME/stderr
data=$XDG_DATA_HOME/Ostrel/Ostrel

fail() {
  echo "$*" >&2
  exit 1
}

rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"

# Starts the tool in the background with the given arguments; its process id is $pid.
start_tool() {
  "$tool" "$@" >"$out" 2>"$err" &
  pid=$!
}

# Waits up to 30 s for a line of standard output that matches the pattern.
wait_for_line() {
  for _ in $(seq 1 300); do
    grep -q "$1" "$out" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "$1" "$out" || fail "no line '$1': $(cat "$out" "$err")"
}

# Sends SIGTERM; the tool must dispose the core and exit 0 without an error-log entry.
stop_tool() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [[ $status == 0 ]] || fail "exit code $status: $(cat "$err")"
  grep -q '^stopped$' "$out" || fail "did not dispose"
  if [[ -s $data/errors.log ]]; then
    fail "error log: $(cat "$data/errors.log")"
  fi
}
