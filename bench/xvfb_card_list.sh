#!/usr/bin/env bash
# Times the real console sending a 10,000-card list, driven by its buttons under Xvfb.
#
# Everything runs inside a network namespace of its own (nothing can leave the machine): the
# console's settings point the top bar at 127.0.0.2 before it starts, where bench's
# loopback_controller answers every card at once and reports the time from the first card to
# the last answer. xdotool clicks "Comandos", "Carrega LISTA", types the file name into the
# file dialog and answers the two questions (send: Sim, clear first: Não).
#
# Run as root from the source folder, after building with -DFENDRIK_BUILD_BENCH=ON:
#   bash bench/xvfb_card_list.sh [build-dir] [cards]      (needs xvfb-run, xdotool, unshare)
# SHOT=file.png also saves a screenshot of the window once the sending has ended.
set -euo pipefail
build=$(realpath "${1:-build}")
cards=${2:-10000}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${FENDRIK_NETNS:-}" ]; then
  exec unshare -n env FENDRIK_NETNS=1 bash "$here/xvfb_card_list.sh" "$build" "$cards"
fi
ip link set lo up

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/Quorin"
# Top bar at the loopback controller, no disclaimer.
cat > "$work/config/Quorin/IPFendrik_v16.json" <<JSON
{
 "Aplicativo": "Porta",
 "CfgFluxoCatraca_1": "Entrada com cartão",
 "CfgFluxoCatraca_2": "Saída com cartão",
 "CfgPorta": "1 porta / L1 = Entrada / L2 = Saída",
 "Delay": "500",
 "Gateway": "C0A80001",
 "IP_Filtro_1": "00000000",
 "IP_Filtro_2": "00000000",
 "IP_Filtro_3": "00000000",
 "IP_Filtro_4": "00000000",
 "IP_Filtro_5": "00000000",
 "IP_QVEN": "7F000002",
 "IP_Servidor": "FFFFFFFF",
 "Leitora_1": "Wiegand 26 bits",
 "Leitora_2": "Wiegand 26 bits",
 "Mascara": "FFFFFF00",
 "MostraMsgDeAviso": 0,
 "MsgInic": "**QUORIN** ",
 "Porta_Local": "2552",
 "Porta_Servidor": "2552",
 "PosicCatraca": "Direita",
 "TOutEnvioEventos": "5",
 "TempoAcionamPorta": "2",
 "TempoAntiPassback": "3",
 "TempoPassagem": "5",
 "chkbox_Aplicativo": 1,
 "chkbox_Broadcast": 1,
 "chkbox_CfgFluxoCatraca": 1,
 "chkbox_CfgPorta": 1,
 "chkbox_DataHora": 1,
 "chkbox_Gateway": 1,
 "chkbox_IP_Servidor": 1,
 "chkbox_Leitoras": 1,
 "chkbox_Mascara": 1,
 "chkbox_MsgInic": 1,
 "chkbox_Porta_Servidor": 1,
 "chkbox_PosicCatraca": 1,
 "chkbox_TOutEnvioEventos": 1,
 "chkbox_TempoAcionamPorta": 1,
 "chkbox_TempoAntiPassback": 1,
 "chkbox_TempoPassagem": 1
}
JSON
chmod 600 "$work/config/Quorin/IPFendrik_v16.json"
for ((i = 1; i <= cards; i++)); do printf '00000000%08d0F0000\r\n' "$i"; done > "$work/lista.txt"

"$build/loopback_controller" "$cards" 600 > "$work/controller.txt" &
controller=$!

export XDG_CONFIG_HOME="$work/config" WORK="$work" BUILD="$build" CONTROLLER="$controller"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  "$BUILD/ip-fendrik" 2>/dev/null &
  console=$!
  win=$(xdotool search --sync --onlyvisible --name "IP-FENDRIK" | head -1)
  sleep 1
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.5; }
  click "${TAB_X:-308}" "${TAB_Y:-57}"          # the "Comandos" page
  click "${BTN_X:-386}" "${BTN_Y:-124}"         # "Carrega LISTA"
  sleep 1
  xdotool type --delay 5 "$WORK/lista.txt"; xdotool key Return
  sleep 1
  xdotool key alt+s                              # send the cards: Sim
  sleep 0.5
  xdotool key alt+n                              # clear the memory first: Não
  while kill -0 "$CONTROLLER" 2>/dev/null; do sleep 0.5; done   # it stops by itself
  if [ -n "${SHOT:-}" ]; then import -window "$win" "$SHOT"; fi
  kill "$console"
  wait "$console" || true
'
cat "$work/controller.txt"
