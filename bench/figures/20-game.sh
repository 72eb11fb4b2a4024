# The longest game (10 days 23:59:59) on the virtual clock with the clock, the income cycle and
# a workplace construction running all the time: straight through the core (bench_longest_game)
# and as a corvalund-script script, each run beside the floor, the same virtual clock driving
# seven idle one-second timers. The ratio is the median of the runs' floor speed / game speed,
# the least and the most of them beside it. And the instructions the core executes for the
# game against the floor's (valgrind --tool=callgrind, the start left out), which the load of
# the machine does not change.
#
# BENCH_GAME_RUNS (default 9, at least 5): runs of each. One run is under a second on this
# machine class, whose speed varies by a tenth and more from one second to the next.
game_runs=${BENCH_GAME_RUNS:-9}
((game_runs >= 5)) || game_runs=5
longest=950399
need bench_longest_game || return 0
driver=0
need corvalund-script && driver=1
script=$work/longest.cvs
{
    echo "# The longest game with a workplace construction running all the time."
    echo "type frmGamestart.txtRuler Ann"
    echo "type frmGamestart.txtRealm Vale"
    echo "select frmGamestart.cmdDay 10"
    echo "select frmGamestart.cmdHour 23"
    echo "select frmGamestart.cmdMin 59"
    echo "select frmGamestart.cmdSec 59"
    echo "click frmGamestart.cmdStart"
    echo "click frmMain1.lblBuildings"
    for ((i = 0; i < longest / 121; i++)); do
        echo "click frmBuildingsc.cmdWorkbuild"
        echo "wait 121"
    done
    echo "wait $((longest % 121))"
    echo "expect frmMain1.lblRemaining 0d0h0m0s remaining."
} >"$script"
# game.txt: "<core gs/s> <floor gs/s> <driver gs/s>" per run, the three taking turns.
: >"$work/game.txt"
for ((run = 0; run < game_runs; run++)); do
    read -r _ core _ idle < <("$bin/bench_longest_game" 1)
    srate=""
    if ((driver)); then
        t0=$EPOCHREALTIME
        if XDG_CONFIG_HOME=$noconf "$bin/corvalund-script" --seed 1 "$script" >"$work/script.out"; then
            t1=$EPOCHREALTIME
            srate=$(calc "$longest / ($t1 - $t0)")
        else
            echo "corvalund-script failed:" >&2
            head "$work/script.out" >&2
            driver=0
            failed=1
        fi
    fi
    echo "$core $idle $srate" >>"$work/game.txt"
done
if grep -q 'ignored\|FAIL' "$work/script.out" 2>/dev/null; then
    echo "longest game script: $(grep -m1 'ignored\|FAIL' "$work/script.out")" >&2
    failed=1
fi
idle=$(awk '{print $2}' "$work/game.txt" | median)
awk '{printf "  run %d: core %.2f x the idle timers%s\n", NR, $2 / $1, \
    $3 == "" ? "" : sprintf(", driver %.2f x", $2 / $3)}' "$work/game.txt" >&2
figure "longest game, core on the virtual clock (game s per wall s)" \
    "$(awk '{print $1}' "$work/game.txt" | median | xargs printf '%.0f')" \
    "$(printf '%.0f' "$idle") (idle timers)" \
    "$(awk '{print $2 / $1}' "$work/game.txt" | median | xargs printf '%.2f')" "<= 2.0" \
    "$(awk '{print $2 / $1}' "$work/game.txt" | spread)"
if ((driver)); then
    figure "longest game, corvalund-script (game s per wall s)" \
        "$(awk '{print $3}' "$work/game.txt" | median | xargs printf '%.0f')" \
        "$(printf '%.0f' "$idle") (idle timers)" \
        "$(awk '{print $2 / $3}' "$work/game.txt" | median | xargs printf '%.2f')" "<= 2.5" \
        "$(awk '{print $2 / $3}' "$work/game.txt" | spread)"
else
    figure "longest game, corvalund-script (game s per wall s)" "not measured" "" "" "<= 2.5"
fi

# Instructions: the game and the floor counted side by side, each inside its own function.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$1" \
        --toggle-collect="*${1}Rate*" "$bin/bench_longest_game" 1 "$1" 2>&1 >/dev/null |
        awk '/Collected :/ {print $NF}'
}
if command -v valgrind >/dev/null; then
    instructions game >"$work/ir.game" &
    instructions floor >"$work/ir.floor"
    wait
    ir_game=$(cat "$work/ir.game")
    ir_floor=$(cat "$work/ir.floor")
fi
if [[ -n ${ir_game:-} && -n ${ir_floor:-} ]]; then
    figure "longest game, core, instructions (G, callgrind)" "$(calc "$ir_game / 1e9" | xargs printf '%.3f')" \
        "$(calc "$ir_floor / 1e9" | xargs printf '%.3f') (idle timers)" "$(ratio "$ir_game" "$ir_floor")" "<= 2.0"
else
    echo "longest game: valgrind did not count the instructions" >&2
    failed=1
    figure "longest game, core, instructions (G, callgrind)" "not measured" "" "" "<= 2.0"
fi
