# Start-up: offscreen to the first paint, and under Xvfb to the window mapped, each start of the
# game beside a start of the floor bench_floor_window (a main window of the game's size with one
# label); with the peak RSS of each.
#
# BENCH_STARTS (default 21): starts per figure.
starts=${BENCH_STARTS:-21}
need bench_floor_window || return 0
need corvalund || true
game_bin=$bin/corvalund
export XDG_CONFIG_HOME=$noconf
# Offscreen: from process start to the first paint, the program printing a line and exiting.
start_paint() {  # prints seconds; $1.. the command
    local t0 t1
    t0=$EPOCHREALTIME
    timeout 20 "$@" >"$work/paint.out" 2>/dev/null || return 1
    t1=$EPOCHREALTIME
    grep -q . "$work/paint.out" || return 1
    calc "$t1 - $t0"
}
peak_kib() { /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
             awk -F': ' '/Maximum resident/ {print $2}' "$work/time.txt"; }
# The program itself, told to end after its first paint.
offscreen_game=()
what=""
if [[ -x $game_bin ]] && QT_QPA_PLATFORM=offscreen \
    start_paint timeout 10 "$game_bin" --exit-after-first-paint >/dev/null; then
    offscreen_game=("$game_bin" --exit-after-first-paint)
    what="corvalund"
fi
: >"$work/off_floor"; : >"$work/off_game"
for ((i = 0; i < starts; i++)); do
    QT_QPA_PLATFORM=offscreen start_paint "$bin/bench_floor_window" >>"$work/off_floor" || true
    if ((${#offscreen_game[@]})); then
        QT_QPA_PLATFORM=offscreen start_paint "${offscreen_game[@]}" >>"$work/off_game" || true
    fi
done
f=$(median <"$work/off_floor")
if [[ -s $work/off_game ]]; then
    g=$(median <"$work/off_game")
    r=$(paste "$work/off_game" "$work/off_floor" | awk 'NF == 2 {print $1 / $2}' | median)
    figure "start-up offscreen, to first paint (ms; $what)" "$(calc "$g*1000" | xargs printf '%.0f')" \
        "$(calc "$f*1000" | xargs printf '%.0f')" "$(printf '%.3f' "$r")" "<= 1.15"
    gm=$(QT_QPA_PLATFORM=offscreen peak_kib "${offscreen_game[@]}")
    fm=$(QT_QPA_PLATFORM=offscreen peak_kib "$bin/bench_floor_window")
    figure "start-up offscreen, peak RSS (MiB)" "$(calc "$gm/1024" | xargs printf '%.1f')" \
        "$(calc "$fm/1024" | xargs printf '%.1f')" "$(ratio "$gm" "$fm")" "<= 1.3"
else
    figure "start-up offscreen, to first paint (ms)" "not measured" \
        "$(calc "$f*1000" | xargs printf '%.0f')" "" "<= 1.15"
fi

# Xvfb: from process start until its window is mapped (xdotool search, polled), then ended
# with SIGTERM; peak RSS of the same run from /usr/bin/time.
cat >"$work/xstart.sh" <<'SH'
#!/usr/bin/env bash
# $1 output file, $2 runs, $3.. command. Per run: "<seconds to mapped> <peak KiB>".
# The polling floods the X server with connections; now and then it refuses one, and the
# program it was meant for ends at once ("could not connect to display"). Such a start is
# tried again, up to three times, and only a start that shows its window is measured.
set -u
out=$1; runs=$2; shift 2
for ((i = 0; i < runs; i++)); do
mapped=0
for ((attempt = 0; attempt < 3 && !mapped; attempt++)); do
    t0=$EPOCHREALTIME
    /usr/bin/time -v -o "$out.time" "$@" >/dev/null 2>"$out.err" &
    tp=$!
    pid=""
    for ((k = 0; k < 400; k++)); do
        pid=$(pgrep -P "$tp" | head -1)
        [[ -n $pid ]] && break
        sleep 0.005
    done
    # Polled in a tight loop: search --sync sleeps half a second between its looks.
    for ((k = 0; k < 5000 && ${#pid} > 0; k++)); do
        if xdotool search --all --onlyvisible --pid "$pid" >/dev/null 2>&1; then
            mapped=1
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
    done
    t1=$EPOCHREALTIME
    if ((!mapped)); then
        [[ -n $pid ]] && kill "$pid" 2>/dev/null
        wait "$tp"
        echo "window of $1 not shown (attempt $((attempt + 1))): $(head -c 200 "$out.err")" >&2
        sleep 0.5
    fi
done
((mapped)) || exit 1
sleep 0.5  # let the first paint land before reading the peak
kill "$pid" 2>/dev/null
wait "$tp"
kib=$(awk -F': ' '/Maximum resident/ {print $2}' "$out.time")
echo "$(awk "BEGIN {print $t1 - $t0}") $kib" >>"$out"
sleep 0.2
done
SH
chmod +x "$work/xstart.sh"
: >"$work/x_floor"; : >"$work/x_game"
# Floor and game take turns, so that a change in the machine's load hits both alike; the
# ratio is the median of the ratios of each pair. A pair of which one start failed (a
# window that never came up) is left out and counted.
if [[ -x $game_bin ]]; then
    with_xvfb bash -c "failed=0
                       for ((i = 0; i < $starts; i++)); do
                           : >'$work/x_f1'; : >'$work/x_g1'
                           if '$work/xstart.sh' '$work/x_f1' 1 '$bin/bench_floor_window' --hz 1 &&
                              '$work/xstart.sh' '$work/x_g1' 1 '$game_bin'; then
                               cat '$work/x_f1' >>'$work/x_floor'
                               cat '$work/x_g1' >>'$work/x_game'
                           else
                               failed=\$((failed + 1))
                           fi
                       done
                       ((failed * 2 < $starts))" || echo "start-up under Xvfb failed" >&2
    pairs=$(wc -l <"$work/x_game")
    ((pairs < starts)) && echo "start-up under Xvfb: $((starts - pairs)) of $starts pairs left out" >&2
fi
if [[ -s $work/x_floor && -s $work/x_game ]]; then
    f=$(awk '{print $1}' "$work/x_floor" | median); g=$(awk '{print $1}' "$work/x_game" | median)
    fm=$(awk '{print $2}' "$work/x_floor" | median); gm=$(awk '{print $2}' "$work/x_game" | median)
    r=$(paste "$work/x_game" "$work/x_floor" | awk '{print $1 / $3}' | median)
    figure "start-up Xvfb, to window mapped (ms)" "$(calc "$g*1000" | xargs printf '%.0f')" \
        "$(calc "$f*1000" | xargs printf '%.0f')" "$(printf '%.3f' "$r")" "<= 1.15"
    figure "start-up Xvfb, peak RSS (MiB)" "$(calc "$gm/1024" | xargs printf '%.1f')" \
        "$(calc "$fm/1024" | xargs printf '%.1f')" "$(ratio "$gm" "$fm")" "<= 1.3"
else
    figure "start-up Xvfb, to window mapped (ms)" "not measured" "" "" "<= 1.15"
fi
unset XDG_CONFIG_HOME
