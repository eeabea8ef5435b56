#!/bin/sh
# What `make play` runs: the game in a window when there is a display,
# otherwise the headless session in the terminal.
#   apps/desktop/play.sh BUILD_DIR
build=${1:-build/default}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$build/apps/desktop/orvane-desktop" ]; then
    exec "$build/apps/desktop/orvane-desktop"
fi
echo "no display: running the headless session" >&2
for headless in "$build/apps/orvane/orvane" "$build/apps/demo/orvane-demo"; do
    if [ -x "$headless" ]; then
        exec "$headless"
    fi
done
echo "play.sh: nothing built in $build (run make build)" >&2
exit 1
