#!/bin/sh
# Installs the build into a fresh prefix and checks the installed game as a
# player would meet it: the desktop entry and its icon, the files the game
# reads, and that the installed programs run from another folder, find what
# they read under the prefix (never in the build or source trees) and write
# only to the user's data folder.
#   install-test.sh BUILD_DIR SOURCE_DIR WITH_DISPLAY
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
with_display=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expect_file() {
    [ -f "$prefix/$1" ] || fail "$1 is not installed"
}

# The width and height a PNG's header gives, as "WxH".
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install failed"
    exit 1
fi

# --- what is installed ------------------------------------------------------
for program in orvane-desktop orvane orvane-server; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
expect_file share/orvane/Resources/GameData/SensitiveWordsFile.plist
expect_file share/orvane/content/levels.json
expect_file share/orvane/resources/GameRes_v1.zip
expect_file share/orvane/resources/GameRes_v2.zip
expect_file share/orvane/art/GameLayer.plist
expect_file share/orvane/art/GameVideo/app_run.mp4
ls "$prefix"/share/orvane/art/GameMusic/* >/dev/null 2>&1 || fail "no sounds under share/orvane/art/GameMusic"
if find "$prefix" -name '*.stamp' | grep -q .; then
    fail "build stamps were installed"
fi

entry=$prefix/share/applications/orvane.desktop
expect_file share/applications/orvane.desktop
if [ -f "$entry" ]; then
    grep -qx '\[Desktop Entry\]' "$entry" || fail "the desktop entry has no [Desktop Entry] group"
    grep -qx 'Type=Application' "$entry" || fail "the desktop entry is not an application"
    grep -qx "Exec=\"$prefix/bin/orvane-desktop\"" "$entry" ||
        fail "the desktop entry does not start $prefix/bin/orvane-desktop: $(grep '^Exec=' "$entry")"
    grep -qx 'Icon=orvane' "$entry" || fail "the desktop entry does not name the icon orvane"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
    fi
fi
for size in 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/orvane.png
    if [ ! -f "$icon" ]; then
        fail "no ${size}x$size icon"
    elif [ "$(png_size "$icon")" != "${size}x$size" ]; then
        fail "the ${size}x$size icon is $(png_size "$icon")"
    fi
done

# --- the installed programs at work -------------------------------------------
# A player's environment: another working folder, a home of its own, none of
# the overrides the tests use.
mkdir -p "$home" "$work/elsewhere"
touch "$work/installed.mark"
run_installed() {
    (cd "$work/elsewhere" &&
        env -u ORV_WRITABLE_PATH -u ORV_ART_DIR -u ORV_RESOURCES_DIR -u ORV_FONT_FILE \
            -u XDG_DATA_HOME HOME="$home" "$@")
}
# Every file a program touches is traced when the system lets us, so that a
# read of the build or the source tree shows.
# The leak checker of the sanitizer builds cannot run under a tracer: those
# builds' programs are checked for their files without one.
tracer=""
if command -v strace >/dev/null 2>&1 && strace -f -o /dev/null true 2>/dev/null &&
    ! nm -D "$build/apps/desktop/orvane-desktop" 2>/dev/null | grep -q __asan_init; then
    tracer="strace -f -qq -e trace=%file -o"
fi
trace_of() {
    if [ -n "$tracer" ]; then
        echo "$tracer $work/$1.trace"
    fi
}
check_trace() {
    [ -n "$tracer" ] || return 0
    if grep -F -e "$build" -e "$source" "$work/$1.trace" | grep -v -e ENOENT -e '/proc/' | grep -q .; then
        fail "$1 read the build or source tree:"
        grep -F -e "$build" -e "$source" "$work/$1.trace" | head -5 >&2
    fi
}

# shellcheck disable=SC2046
if ! run_installed "$with_display" $(trace_of screenshot) "$prefix/bin/orvane-desktop" \
    --screenshot shot.png --frames 30 >"$work/screenshot.log" 2>&1; then
    cat "$work/screenshot.log" >&2
    fail "the installed orvane-desktop --screenshot failed"
fi
[ -s "$work/elsewhere/shot.png" ] || fail "the screenshot was not written in the working folder"
[ "$(png_size "$work/elsewhere/shot.png" 2>/dev/null)" = "960x640" ] ||
    fail "the screenshot is not 960x640"
check_trace screenshot

# shellcheck disable=SC2046
if ! run_installed $(trace_of headless) "$prefix/bin/orvane" --games 0 >"$work/headless.log" 2>&1; then
    cat "$work/headless.log" >&2
    fail "the installed headless session failed"
fi
[ -f "$home/.local/share/orvane/headless/server/orvane.db" ] ||
    fail "the installed headless session kept no player in the user's data folder"
check_trace headless

changed=$(find "$prefix" -newer "$work/installed.mark")
[ -z "$changed" ] || fail "the installed game wrote into its prefix: $changed"
if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed" >&2
    exit 1
fi
echo "installed game checked in $prefix"
