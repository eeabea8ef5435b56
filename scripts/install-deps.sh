#!/bin/sh
# Installs the Debian packages a set needs, only when one is missing.
#   scripts/install-deps.sh [play|test]
# play: what building and running the game needs (the game server's client
# library for PostgreSQL included); test (the default): that and what the
# test suites and benchmarks need besides (a PostgreSQL server to start
# private clusters from: the service the package sets up is not used).
# Runs apt-get directly as root, through sudo otherwise.
set -eu

PLAY_PACKAGES="build-essential cmake pkg-config \
  libjsoncpp-dev libcurl4-openssl-dev libminizip-dev zlib1g-dev \
  libplist-dev libcpp-httplib-dev libsqlite3-dev libboost-dev libpq-dev \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev \
  libsecret-1-dev \
  fonts-wqy-microhei"
TEST_PACKAGES="googletest libgtest-dev libgmock-dev libbenchmark-dev \
  postgresql curl unzip openjdk-17-jdk-headless xvfb xauth gnome-keyring dbus \
  clang libclang-rt-14-dev"

case "${1:-test}" in
  play) PACKAGES="$PLAY_PACKAGES" ;;
  test) PACKAGES="$PLAY_PACKAGES $TEST_PACKAGES" ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi

echo "installing:$missing"
$SUDO apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
