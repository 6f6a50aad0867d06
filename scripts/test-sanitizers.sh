#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into build-asan/ and runs every test there, then lists those that were skipped.
# Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

sanitize="-fsanitize=address,undefined"
# Reports must fail the tests that cause them, also those that run while the build lists the
# tests (the executables run then too).
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS=-O1 $sanitize -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
cmake --build build-asan -j"$(nproc)"

output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 300 | tee "$output" ||
  status=$?
# What did not run, and why; it changes no status.
bash scripts/skipped-tests.sh build-asan "$output" || true
# A report from a process whose exit status nobody checked still counts.
if grep -Eq "ERROR: (Address|Leak)Sanitizer|runtime error:" \
     build-asan/Testing/Temporary/LastTest.log; then
  echo "sanitizer reports in build-asan/Testing/Temporary/LastTest.log" >&2
  status=1
fi
exit "$status"
