#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages the build needs (only
# those missing), then configures and builds into BUILD/.
set -euo pipefail

ORVANTA_PACKAGES=(
  build-essential cmake ninja-build lld pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl1-mesa-dev
  libsqlite3-dev libxxhash-dev libical-dev uuid-dev libcli11-dev nlohmann-json3-dev libfmt-dev libxrandr-dev
  libboost-dev libhowardhinnant-date-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils python3 python3-lunardate python3-icalendar python3-ephem tzdata
  fonts-liberation fonts-dejavu-core fonts-wqy-microhei
  desktop-file-utils appstream
)

missing=()
for p in "${ORVANTA_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-BUILD}
# A build folder made earlier with Make is made again with Ninja (CMake keeps one generator
# per folder).
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" "$BUILD_DIR/CMakeCache.txt"; then
  rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release ${ORVANTA_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
