#!/bin/sh
# What `make play` runs: the game in a window when there is a display,
# otherwise the headless session in the terminal.
#   apps/desktop/play.sh BUILD_DIR [SESSION OPTIONS...]
# The session's options all go to the headless session; the window takes the
# ones it knows (--level N).
build=${1:-build/default}
[ $# -gt 0 ] && shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$build/apps/desktop/orvane-desktop" ]; then
    level=""
    while [ $# -gt 0 ]; do
        if [ "$1" = "--level" ] && [ $# -gt 1 ]; then
            level="$2"
            shift
        fi
        shift
    done
    if [ -n "$level" ]; then
        exec "$build/apps/desktop/orvane-desktop" --level "$level"
    fi
    exec "$build/apps/desktop/orvane-desktop"
fi
echo "no display: running the headless session" >&2
for headless in "$build/apps/orvane/orvane" "$build/apps/demo/orvane-demo"; do
    if [ -x "$headless" ]; then
        exec "$headless" "$@"
    fi
done
echo "play.sh: nothing built in $build (run make build)" >&2
exit 1
