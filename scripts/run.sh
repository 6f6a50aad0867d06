#!/usr/bin/env bash
# Installs what is missing, builds the console and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every datagram leaves from the first address of the machine's own name: without one the
# console can only show its error and end. Asked as the console asks (gethostbyname, through
# Perl, which every Debian has); "getent ahostsv4" would also want a non-loopback address up.
if ! perl -e 'exit(defined(gethostbyname($ARGV[0])) ? 0 : 1)' "$(hostname)"; then
  cat >&2 <<NOTE
run.sh: the host name "$(hostname)" resolves to no IPv4 address, and the console needs one.
Add a line for it to /etc/hosts, e.g.  echo "127.0.1.1 $(hostname)" >> /etc/hosts
NOTE
  exit 1
fi
bash scripts/deps.sh
bash scripts/build.sh -- --target ip-fendrik
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'NOTE'
run.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the console starts on a
virtual display (xvfb-run) where nobody can see or answer it.
To see the window, stop it with Ctrl+C and log in with "ssh -X" (X forwarding), or start it
from a desktop session.
NOTE
  exec xvfb-run -a ./build/ip-fendrik
fi
exec ./build/ip-fendrik
