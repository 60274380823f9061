#!/usr/bin/env bash
# `ostrel-dev open-db` in an empty data folder ($XDG_DATA_HOME) makes a current database
# there; on a file that is not a database it fails with the error on stderr.
set -euo pipefail
tool=$1
source "$(dirname "$0")/tool_test_lib.sh"

path=$("$tool" open-db)
expected="$XDG_DATA_HOME/Ostrel/Ostrel/menu_host.sqlite"
[[ $path == "$expected" ]] || fail "printed '$path', expected '$expected'"
version=$(sqlite3 "$path" "PRAGMA user_version")
[[ $version == 15 ]] || fail "user_version is $version"
tables=$(sqlite3 "$path" "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'")
[[ $tables == 19 ]] || fail "$tables tables"

printf 'not a database' >"$path"
if "$tool" open-db >/dev/null 2>"$XDG_DATA_HOME/stderr"; then
  fail "opened a file that is not a database"
fi
[[ -s $XDG_DATA_HOME/stderr ]] || fail "no error on stderr"
