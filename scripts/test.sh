#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then lists those that were skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 | tee "$output" || status=$?
# What did not run, and why; the status stays ctest's.
bash scripts/skipped-tests.sh build "$output" || true
exit "$status"
