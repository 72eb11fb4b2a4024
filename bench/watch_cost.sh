#!/usr/bin/env bash
# Running cost of watching, under an X server (run it inside xvfb-run, on a screen of at least
# 1600 x 1200): the CPU time a kept game watched at 1 x uses over SECONDS, beside the game itself
# over the same stretch of play. The journal is cut at its first hour by corvalund-script
# --until: the game is that journal taken up by --resume, running on at the normal clock; the
# recording watched is the same journal with the time after it played out (a wait), watched from
# that hour, so that both show the same panes and countdowns and neither has an order to play.
# The game has its Buildings entry clicked (which shows the pane from its top, as the watched
# one shows it); the watched one has the keyboard's focus on its timeline (Ctrl+L), so that
# neither has a text cursor blinking. The two run side by side over the same SECONDS.
#
#   watch_cost.sh BIN_DIR JOURNAL SECONDS OUT
#
# OUT gets one line per case: "<case> <% of one core>", from /proc/PID/schedstat.
set -euo pipefail
bin=$1
journal=$2
seconds=$3
out=$4
pids=()
cut=$(mktemp)
recording=$(mktemp)
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -f "$cut" "$cut.lock" "$recording"' EXIT

declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <(QT_QPA_PLATFORM=offscreen "$bin/bench_ui_points" 2>/dev/null)
[[ -n ${at[frmMain1.lblBuildings]:-} ]] || { echo "watch_cost.sh: no place for Buildings" >&2; exit 1; }

oncpu() { awk '{print $1}' "/proc/$1/schedstat"; }
window_of() {  # PID NAME: the visible window of that process with that title
    timeout 60 xdotool search --sync --all --onlyvisible --pid "$1" --name "$2" | head -1
}

"$bin/corvalund-script" --until 1h "$journal" >"$cut"
{ cat "$cut"; echo "wait $((seconds + 60))s"; } >"$recording"
"$bin/corvalund" --resume "$cut" >/dev/null 2>&1 &
game=$!
pids+=("$game")
main=$(window_of "$game" '^Corvalund$')
xdotool windowmove "$main" 0 0
sleep 0.5
read -r -a xy <<<"${at[frmMain1.lblBuildings]}"
xdotool mousemove --window "$main" "${xy[0]}" "${xy[1]}" click 1

"$bin/corvalund" --watch "$recording" --at 1h >/dev/null 2>&1 &
watch=$!
pids+=("$watch")
watched=$(window_of "$watch" '^Corvalund$')
xdotool windowmove "$watched" 800 0
sleep 0.5
xdotool windowfocus --sync "$watched"
xdotool key ctrl+l ctrl+space
sleep 2
[[ -z ${WATCH_COST_SHOT:-} ]] || import -window root "$WATCH_COST_SHOT"

n0_game=$(oncpu "$game")
n0_watch=$(oncpu "$watch")
w0=$EPOCHREALTIME
sleep "$seconds"
w1=$EPOCHREALTIME
dn_game=$(( $(oncpu "$game") - n0_game ))
dn_watch=$(( $(oncpu "$watch") - n0_watch ))
awk -v g="$dn_game" -v w="$dn_watch" -v t="$(awk "BEGIN {print $w1 - $w0}")" 'BEGIN {
    printf "game_resumed %.3f\nwatch_1x %.3f\n", 100 * g / 1e9 / t, 100 * w / 1e9 / t
}' >"$out"
cat "$out" >&2
