#!/usr/bin/env bash
# Running cost under an X server (run it inside xvfb-run): the CPU time a started game uses over
# SECONDS at the normal clock and with the fast clock of the cheat page, beside the floor
# program rewriting a label 1 and 20 times a second. The four run side by side, each window at
# its own place on the screen, over the same SECONDS.
#
#   running_cost.sh BIN_DIR SECONDS OUT
#
# OUT gets one line per case: "<case> <% of one core> <% from utime+stime> <utime+stime ticks>
# <ns on cpu>". The first figure is from /proc/PID/schedstat (nanoseconds); utime+stime of
# /proc/PID/stat counts whole clock ticks (10 ms), too coarse for a tenth of a percent.
# The game's settings must give the cheat password "benchmrk" (XDG_CONFIG_HOME).
set -euo pipefail
bin=$1
seconds=$2
out=$3
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

# Where to click, from the game's own layout.
declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <(QT_QPA_PLATFORM=offscreen "$bin/bench_ui_points" 2>/dev/null)
for name in frmGamestart.txtRuler frmGamestart.txtRealm frmMain1.lblVersion frmMain1.lblOverview \
            frmCheat.Command7; do
    [[ -n ${at[$name]:-} ]] || { echo "running_cost.sh: no place for $name" >&2; exit 1; }
done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
oncpu() { awk '{print $1}' "/proc/$1/schedstat"; }

# Clicks an element in its window: WINDOW SCREEN.ELEMENT.
click_at() {
    local xy
    read -r -a xy <<<"${at[$2]}"
    xdotool mousemove --window "$1" "${xy[0]}" "${xy[1]}" click 1
    sleep 0.2
}

window_of() {  # PID [NAME]: the visible window of that process (with that title)
    local args=(search --sync --all --onlyvisible --pid "$1")
    [[ $# -gt 1 ]] && args+=(--name "$2")
    timeout 20 xdotool "${args[@]}" | head -1
}

# Starts a game and plays the setup screen as a player does: the names typed into their boxes
# and Enter, which presses Start. With "fast", the version label opens the cheat page and
# "Very fast clock" is pressed; both cases end on the overview. The main window goes to X, Y.
start_game() {  # fast|normal X Y
    "$bin/corvalund" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    local setup main
    setup=$(window_of "$pid" "Game Setup")
    click_at "$setup" frmGamestart.txtRuler
    xdotool type --delay 30 Ann
    click_at "$setup" frmGamestart.txtRealm
    xdotool type --delay 30 Vale
    xdotool key Return
    main=$(window_of "$pid" '^Corvalund$')
    xdotool windowmove "$main" "$2" "$3"
    sleep 0.5
    if [[ $1 == fast ]]; then
        # A click can be lost while the window is still settling: the fast clock shows in the
        # CPU the game uses (over 1 % of a core against well under 0.2 %), so check and retry.
        local tries n0
        for ((tries = 0; tries < 4; tries++)); do
            click_at "$main" frmMain1.lblVersion
            click_at "$main" frmCheat.Command7      # "Very fast clock"
            click_at "$main" frmMain1.lblOverview
            n0=$(oncpu "$pid")
            sleep 2
            (( $(oncpu "$pid") - n0 > 10000000 )) && break
        done
        ((tries < 4)) || echo "running_cost.sh: the fast clock did not come on" >&2
    else
        click_at "$main" frmMain1.lblOverview
    fi
    echo "$pid"
}

start_floor() {  # HZ X Y
    "$bin/bench_floor_window" --hz "$1" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    local w
    w=$(window_of "$pid")
    xdotool windowmove "$w" "$2" "$3"
    echo "$pid"
}


declare -A pid_of
pid_of[game_normal]=$(start_game normal 0 0)
pid_of[game_fast]=$(start_game fast 0 520)
pid_of[floor_1hz]=$(start_floor 1 800 0)
pid_of[floor_20hz]=$(start_floor 20 800 560)
sleep 2

declare -A t0 n0
for c in "${!pid_of[@]}"; do t0[$c]=$(ticks "${pid_of[$c]}"); n0[$c]=$(oncpu "${pid_of[$c]}"); done
w0=$EPOCHREALTIME
sleep "$seconds"
w1=$EPOCHREALTIME
hz=$(getconf CLK_TCK)
: >"$out"
for c in game_normal game_fast floor_1hz floor_20hz; do
    p=${pid_of[$c]}
    dt=$(( $(ticks "$p") - t0[$c] ))
    dn=$(( $(oncpu "$p") - n0[$c] ))
    awk -v c="$c" -v dt="$dt" -v dn="$dn" -v hz="$hz" -v w="$(awk "BEGIN {print $w1 - $w0}")" \
        'BEGIN {printf "%s %.3f %.3f %d %d\n", c, 100 * dn / 1e9 / w, 100 * dt / hz / w, dt, dn}' >>"$out"
done
cat "$out" >&2
