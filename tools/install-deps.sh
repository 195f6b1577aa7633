#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Rimrider need; with
# --packaging also those that tools/package.sh builds and checks the .deb packages with.
# Idempotent: packages already present are skipped, so this is cheap to call before every build.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libbox2d-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libvorbis-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  fonts-dejavu-core fonts-wqy-microhei
  mono-mcs mono-runtime
  clang libclang-rt-14-dev
  xvfb xauth openssl
  jq
  libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql
  redis-server libhiredis-dev
)
if [ "${1:-}" = --packaging ]; then
  packages+=(dpkg-dev file lintian systemd desktop-file-utils appstream)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "install-deps: these packages are missing and we are not root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
