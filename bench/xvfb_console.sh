#!/usr/bin/env bash
# Times the real console under Xvfb, driven by its buttons:
#   cards [N]      sends an N-card list (default 10,000): "Comandos", "Carrega LISTA", the file
#                  name typed into the file dialog, the questions answered (send: Sim, clear
#                  first: Não); the controller prints the time from the first card to the last
#                  answer against the floor of 1 ms a card.
#   polling [S]    polls at delay 10 for S seconds (default 10): "Comandos", "Iniciar Pooling";
#                  prints the whole process's CPU time over wall time, from /proc, and the polls
#                  that the controller answered meanwhile.
# Either fails (exit status 1) when the controller answered nothing that it measures: a click
# that missed its button leaves a figure of an idle program.
#
# Everything runs inside a network namespace of its own (nothing can leave the machine): the
# console's settings (bench_settings: the program's defaults with the few values that the run
# needs) point the top bar at 127.0.0.2 before it starts, where bench's loopback_controller
# answers every command at once on port 26482 and replies to 2552.
#
# Run as root from the source folder, after building with -DFENDRIK_BUILD_BENCH=ON:
#   bash bench/xvfb_console.sh [build-dir] [cards [N] | polling [S]]
# (needs xvfb-run, xdotool, unshare). SHOT=file.png also saves a screenshot of the window at
# the end. TAB_X/TAB_Y and BTN_X/BTN_Y move the clicks on "Comandos" and on the button.
set -euo pipefail
build=$(realpath "${1:-build}")
mode=${2:-cards}
case "$mode" in
  cards) amount=${3:-10000}; delay=500 ;;
  polling) amount=${3:-10}; delay=10 ;;
  *) echo "usage: $0 [build-dir] [cards [N] | polling [seconds]]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${FENDRIK_NETNS:-}" ]; then
  exec unshare -n env FENDRIK_NETNS=1 bash "$here/xvfb_console.sh" "$build" "$mode" "$amount"
fi
ip link set lo up

work=$(mktemp -d)
controller=""
trap 'if [ -n "$controller" ]; then kill "$controller" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
# The program's defaults but for the top bar at the loopback controller, its port, the delay
# and no disclaimer.
"$build/bench_settings" "$work/config/Quorin/IPFendrik_v16.json" IP_QVEN=7F000002 \
  Porta_Local=2552 Delay="$delay" MostraMsgDeAviso=0
if [ "$mode" = cards ]; then
  for ((i = 1; i <= amount; i++)); do printf '00000000%08d0F0000\r\n' "$i"; done > "$work/lista.txt"
  "$build/loopback_controller" "$amount" 600 > "$work/controller.txt" &
else
  "$build/loopback_controller" 1 $((amount + 30)) > "$work/controller.txt" &
fi
controller=$!

export XDG_CONFIG_HOME="$work/config" WORK="$work" BUILD="$build" CONTROLLER="$controller"
export MODE="$mode" AMOUNT="$amount"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  "$BUILD/ip-fendrik" 2>/dev/null &
  console=$!
  win=$(xdotool search --sync --onlyvisible --name "IP-FENDRIK" | head -1)
  sleep 1
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.5; }
  click "${TAB_X:-308}" "${TAB_Y:-57}"          # the "Comandos" page
  if [ "$MODE" = cards ]; then
    click "${BTN_X:-386}" "${BTN_Y:-124}"       # "Carrega LISTA"
    sleep 1
    xdotool type --delay 5 "$WORK/lista.txt"; xdotool key Return
    sleep 1
    xdotool key alt+s                            # send the cards: Sim
    sleep 0.5
    xdotool key alt+n                            # clear the memory first: Não
    while kill -0 "$CONTROLLER" 2>/dev/null; do sleep 0.5; done   # it stops by itself
  else
    click "${BTN_X:-246}" "${BTN_Y:-97}"        # "Iniciar Pooling"
    sleep 2
    cpu() { awk "{print \$14 + \$15}" /proc/$console/stat; }
    # The controller prints the polls that it has answered so far on SIGUSR1.
    counts() { grep "^polls answered:" "$WORK/controller.txt" || true; }
    polls() {
      local before i
      before=$(counts | wc -l)
      kill -USR1 "$CONTROLLER"
      for ((i = 0; i < 100; i++)); do
        [ "$(counts | wc -l)" -gt "$before" ] && break
        sleep 0.05
      done
      counts | tail -1 | awk "{print \$3 + 0}"
    }
    p0=$(polls); t0=$(cpu); w0=$(date +%s.%N)
    sleep "$AMOUNT"
    t1=$(cpu); w1=$(date +%s.%N); p1=$(polls)
    answered=$((p1 - p0))
    awk -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v w0="$w0" -v w1="$w1" -v n="$answered" \
      "BEGIN { printf \"polling at delay 10, %.1f s: CPU/wall %.3f (target <= 0.05), %d polls answered (%.1f a second)\\n\", w1 - w0, t / hz / (w1 - w0), n, n / (w1 - w0) }" \
      > "$WORK/figure.txt"
    kill "$CONTROLLER"
  fi
  if [ -n "${SHOT:-}" ]; then import -window "$win" "$SHOT"; fi
  kill "$console"
  wait "$console" || true
'
wait "$controller" || true
if [ "$mode" = cards ]; then
  grep -v "^polls answered:" "$work/controller.txt" || true
  cards=$(sed -n "s/^card commands: \([0-9]*\).*/\1/p" "$work/controller.txt")
  if [ "${cards:-0}" -lt "$amount" ]; then
    echo "FAILED: the controller got ${cards:-0} of $amount card commands, so the figure above" \
      "times no whole list (did the clicks on \"Comandos\" and \"Carrega LISTA\" miss?)" >&2
    exit 1
  fi
else
  cat "$work/figure.txt" 2>/dev/null || true
  if ! grep -qs ", [1-9][0-9]* polls answered" "$work/figure.txt"; then
    echo "FAILED: no poll was answered while measuring, so the figure above is that of an idle" \
      "program (did the clicks on \"Comandos\" and \"Iniciar Pooling\" miss?)" >&2
    exit 1
  fi
fi
