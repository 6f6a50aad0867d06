#!/usr/bin/env bash
# Installs what is missing, builds and starts the console.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a ./build/ip-fendrik
fi
exec ./build/ip-fendrik
