#!/usr/bin/env bash
# Configures and builds into build/: every target, or what follows "--".
#   scripts/build.sh [configure options...] [-- build options...]
# e.g. scripts/build.sh -DFENDRIK_FILTER_PREFIX=0x12,0x34,0x56 -- --target ip-fendrik
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  configure+=("$1")
  shift
done
[ $# -gt 0 ] && shift # the "--"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}"
cmake --build build -j"$(nproc)" "$@"
