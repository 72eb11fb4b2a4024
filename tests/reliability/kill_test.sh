#!/usr/bin/env bash
# The game killed while it records: the real program runs under a virtual X server with a
# journal, a random player drives it with xdotool (clicks anywhere in its windows but on Cancel
# and Quit, digits, Enter, Backspace), and SIGKILL ends it at a random moment. Each journal must
# then resume to the state the driver reaches by replaying its whole lines (the check program
# compares the two), and so must a copy cut inside its last line, as a power cut leaves it.
#
#   kill_test.sh CORVALUND CHECK SEED RUNS
# CHECK is run as `CHECK JOURNAL` and exits 0 when the two states are equal. Each game is killed
# after one to KILL_TEST_SECONDS (default 4) seconds. Exits 77 (skipped) when xdotool or Xvfb is
# missing.
set -euo pipefail

if [[ $# -ne 4 ]]; then
    echo "usage: $0 CORVALUND CHECK SEED RUNS" >&2
    exit 2
fi
game=$1 check=$2 seed=$3 runs=$4
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../lib/own_xvfb.sh
source "$(dirname "$0")/../lib/own_xvfb.sh"
own_xvfb "$work/xvfb.log" || exit 1
xvfb=$XVFB_PID
export QT_QPA_PLATFORM=xcb
# A private session: no other program's settings, state or bus.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/corvalund" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No site, so that a click on a link opens nothing.
printf '[General]\nsite=none\ncheat_password=dragonet\n' \
    >"$XDG_CONFIG_HOME/corvalund/corvalund.conf"

RANDOM=$seed
pick() { echo $((RANDOM % $1)); }

# The player: random input into the game's window in front (the setup screen, the main window,
# or a message box over it) until it is killed.
play() {
    local pid=$1 front geometry WINDOW X Y WIDTH HEIGHT SCREEN
    while :; do
        # Without a window manager nothing says which window is active: the focused one, or
        # else the game's newest.
        front=$(xdotool getwindowfocus 2>/dev/null) || front=
        geometry=$(xdotool getwindowgeometry --shell "$front" 2>/dev/null) &&
            [[ $geometry == *WIDTH=[1-9]* ]] || {
            front=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n 1)
            geometry=$(xdotool getwindowgeometry --shell "$front" 2>/dev/null) || {
                sleep 0.05
                continue
            }
            xdotool windowfocus "$front" 2>/dev/null
        }
        eval "$geometry"
        case $(pick 9) in
            0 | 1 | 2 | 3)
                x=$(pick "$WIDTH") y=$(pick "$HEIGHT")
                # Not on Cancel of the setup screen nor on Quit: the game is to be killed.
                if ((WIDTH == 312 && x >= 200 && y >= 300)) || ((x < 105 && y >= 290 && y <= 320)); then
                    continue
                fi
                xdotool mousemove --window "$front" "$x" "$y" click 1 2>/dev/null ;;
            4)  # the navigation column of the main window
                xdotool mousemove --window "$front" 54 $((105 + $(pick 10) * 20)) click 1 \
                    2>/dev/null ;;
            5 | 6) xdotool type --delay 10 "$(pick 1000)" 2>/dev/null ;;
            7) xdotool key Return 2>/dev/null ;;
            *) xdotool key BackSpace 2>/dev/null ;;
        esac
        sleep "0.0$(pick 10)"
    done
}

# Checks one journal; a journal whose resume differs is kept for a look.
checked() {
    local journal=$1 what=$2 kept
    if "$check" "$journal" >"$work/check.log" 2>&1; then
        echo "$what; the resume equals the replay"
        return
    fi
    echo "$what; the resume differs from the replay:" >&2
    tail -n 20 "$work/check.log" >&2
    kept=${TMPDIR:-/tmp}/corvalund-kill-$seed-$run-$(basename "$journal")
    cp "$journal" "$kept" && echo "the journal is kept in $kept" >&2
    status=1
}

status=0
for run in $(seq 1 "$runs"); do
    journal=$work/game-$run.cvj
    "$game" --record "$journal" >"$work/game-$run.log" 2>&1 &
    pid=$!
    if ! win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Game Setup$' | head -n 1) ||
        [[ -z $win ]]; then
        echo "run $run: the setup window did not appear" >&2
        cat "$work/game-$run.log" >&2
        kill -KILL "$pid" 2>/dev/null || true
        status=1
        continue
    fi
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    # Names and Enter first, mostly, so that most runs are killed in a game under way.
    if (($(pick 4) != 0)); then
        xdotool type --delay 10 'Kill'
        xdotool key Tab
        xdotool type --delay 10 'Vale'
        xdotool key Return
        sleep 0.3
    fi
    play "$pid" &
    player=$!
    sleep "$((1 + $(pick $((${KILL_TEST_SECONDS:-4} - 1))))).$(pick 10)"
    if [[ -n ${KILL_TEST_SHOTS:-} ]]; then
        import -window root "$KILL_TEST_SHOTS/kill-$seed-$run.png"
    fi
    if ! kill -KILL "$pid" 2>/dev/null; then
        # Enter on a navigation entry that has the keyboard focus presses it, Quit too: an end
        # by Quit leaves a journal to take up as well, a crash fails.
        ended=0
        wait "$pid" 2>/dev/null || ended=$?
        if ((ended != 0)); then
            echo "run $run: the game ended with status $ended before the kill" >&2
            status=1
        else
            echo "run $run: the game was ended by the player before the kill" >&2
        fi
    fi
    wait "$pid" 2>/dev/null || true
    kill "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true
    lines=$(wc -l <"$journal" || echo 0)
    checked "$journal" "run $run: killed after $lines lines"
    # The power gone while a line was written: the same journal cut inside its last line.
    size=$(stat -c %s "$journal")
    last=$(tail -n 1 "$journal" | wc -c)
    if ((last > 1 && size > last)); then
        head -c $((size - last + 1 + $(pick $((last - 1))))) "$journal" >"$work/cut-$run.cvj"
        checked "$work/cut-$run.cvj" "run $run: cut inside line $lines"
    fi
done
exit "$status"
