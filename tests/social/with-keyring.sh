#!/bin/sh
# Runs a test program with a Secret Service of its own: a private session bus
# (dbus-run-session) holding a gnome-keyring whose login keyring lives in a
# fresh folder, unlocked with a throwaway password. Without those tools the
# program runs as it is and its keyring tests skip with a line saying so.
if command -v dbus-run-session >/dev/null 2>&1 && command -v gnome-keyring-daemon >/dev/null 2>&1; then
  keyrings=$(mktemp -d) || exit 1
  trap 'rm -rf "$keyrings"' EXIT
  export XDG_DATA_HOME="$keyrings" XDG_RUNTIME_DIR="$keyrings"
  export ORV_EXPECT_SECRET_SERVICE=1
  dbus-run-session -- sh -c '
    printf "orvane-test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    exec "$@"' keyring "$@"
  exit $?
fi
exec "$@"
