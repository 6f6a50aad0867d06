#!/usr/bin/env bash
# Runs the whole suite again and again while its test processes are stopped now and then for a
# few hundred milliseconds (SIGSTOP, then SIGCONT), optionally beside a CPU load, to show that no
# test depends on how fast the machine is. Only the test processes of this script's own runs are
# stopped. Needs a build in build/ (left alone meanwhile) and, for the load, stress-ng. Start it
# from a shell that waits for it, or under setsid: a process group left without its parent
# shell while one of its processes is stopped gets SIGHUP from the kernel.
#   scripts/stall-tests.sh [runs=30] [stress-ng cpu workers=0]
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
workers=${2:-0}
export QT_QPA_PLATFORM=offscreen
log=$(mktemp -d /tmp/stall-tests.XXXXXX)

stopped=""
resume() { [ -n "$stopped" ] && kill -CONT "$stopped" 2>/dev/null; stopped=""; }

# Stops one test process of the run at random, for 100 to 400 ms, every 100 to 600 ms.
stall() {
    local ctest=$1 pids pid
    trap 'resume; exit 0' TERM
    while kill -0 "$ctest" 2>/dev/null; do
        mapfile -t pids < <(pgrep -P "$ctest")
        if [ ${#pids[@]} -gt 0 ]; then
            pid=${pids[RANDOM % ${#pids[@]}]}
            if kill -STOP "$pid" 2>/dev/null; then
                stopped=$pid
                sleep "0.$((RANDOM % 300 + 100))"
                resume
                echo "$pid" >>"$log/stops"
            fi
        fi
        sleep "0.$((RANDOM % 500 + 100))"
    done
}

load=""
if [ "$workers" -gt 0 ]; then
    stress-ng --cpu "$workers" --quiet &
    load=$!
fi
trap '[ -n "$load" ] && kill "$load" 2>/dev/null' EXIT

failed=0
start=$(date +%s)
for run in $(seq 1 "$runs"); do
    ctest --test-dir build -j8 --timeout 300 --output-on-failure >"$log/run-$run.txt" 2>&1 &
    ctest=$!
    stall "$ctest" &
    staller=$!
    wait "$ctest"
    status=$?
    kill -TERM "$staller" 2>/dev/null
    wait "$staller" 2>/dev/null
    summary=$(grep -E "tests passed|tests failed" "$log/run-$run.txt" | tail -1)
    echo "run $run: $summary (exit $status)"
    if [ "$status" -ne 0 ]; then
        failed=$((failed + 1))
        grep -E "^\s+[0-9]+ - " "$log/run-$run.txt" | sed 's/^/    /'
    fi
done
echo "runs: $runs, failed runs: $failed, stops: $(wc -l <"$log/stops" 2>/dev/null || echo 0)," \
    "time: $(($(date +%s) - start)) s, logs: $log"
[ "$failed" -eq 0 ]
