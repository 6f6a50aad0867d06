#!/usr/bin/env bash
# Installs what the build, the tests and the console need on Debian 12 (run as root).
set -euo pipefail
# libasan8 and libubsan1: the sanitizer run's run-time libraries (scripts/test-sanitizers.sh).
packages=(cmake ninja-build g++ libasan8 libubsan1 qt6-base-dev libgl-dev libgtest-dev
          libgmock-dev iproute2 util-linux xvfb xauth fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
