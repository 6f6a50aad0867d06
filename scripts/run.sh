#!/usr/bin/env bash
# Installs what is missing, builds and starts the console.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'NOTE'
run.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the console starts on a
virtual display (xvfb-run) that nobody can see, and waits there behind its first-start notice.
To see the window, stop it with Ctrl+C and log in with "ssh -X" (X forwarding), or start it
from a desktop session.
NOTE
  exec xvfb-run -a ./build/ip-fendrik
fi
exec ./build/ip-fendrik
