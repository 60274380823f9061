#!/bin/sh
# Runs the command in a network namespace of its own when run as root: the program's ports 80
# and 8080 are then its own, whatever else on the machine listens on them. Loopback is up, and a
# virtual cable gives the computer a network address, as a restaurant's has, for the links that
# phones open. Otherwise the command runs as it is.
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null 2>&1; then
  exec unshare -n sh -c '
    ip link set lo up || exit 1
    ip link add lan0 type veth peer name lan1 && ip addr add 192.168.77.2/24 dev lan0 \
      && ip link set lan1 up && ip link set lan0 up
    exec "$@"' sh "$@"
fi
exec "$@"
