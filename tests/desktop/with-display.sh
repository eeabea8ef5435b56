#!/bin/sh
# Runs a desktop test program with a display: the one there is, or a virtual
# one started for this run (Xvfb through xvfb-run). SDL's own allocations in
# the X11 and audio libraries are matched by lsan.supp in sanitizer builds.
here=$(cd "$(dirname "$0")" && pwd)
LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
# Windows draw with SDL's software renderer: the same pixels on every
# machine, and no GL driver loaded into the sanitizer builds, whose leak
# checker's thread tracer trips over that driver's thread-local storage.
SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
export SDL_RENDER_DRIVER
# The software renderer's window surface, too, without a GL texture behind it.
SDL_FRAMEBUFFER_ACCELERATION=${SDL_FRAMEBUFFER_ACCELERATION:-0}
export SDL_FRAMEBUFFER_ACCELERATION
# Sound plays into nothing: the mixer runs without a sound card.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export SDL_AUDIODRIVER
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "with-display.sh: no DISPLAY and no xvfb-run (install xvfb: scripts/install-deps.sh)" >&2
    exit 1
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
