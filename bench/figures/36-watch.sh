# Watch: the longest game (bench/longest_journal.sh) watched offscreen, then taken to 20
# moments spread over it, far backwards and forwards in turn, each jump timed to its painted
# window (bench_watch_jumps), beside a fresh start of the game to its first paint (the floor,
# measured in the same run). Then the whole game watched as fast as it goes, beside the core's
# replay of the same journal with no window.
#
# Last, the running cost of watching at 1 x (bench/watch_cost.sh) beside the game itself over
# the same stretch of play, under Xvfb, for BENCH_WATCH_SECONDS (default 40).
#
# The goals: the median jump within 3 fresh starts' first paint; as fast as it goes within 2
# core replays; watching at 1 x within a tenth more than the game (the bar's own moment and
# timeline, drawn as the seconds pass, are what it adds).
need corvalund corvalund-script bench_watch_jumps bench_ui_points || return 0
journal=$work/watched.cvj
# shellcheck source=bench/longest_journal.sh
source "$root/bench/longest_journal.sh"
longest_journal >"$journal"
export XDG_CONFIG_HOME=$noconf
: >"$work/watch_fresh"
for ((i = 0; i < 11; i++)); do
    paint_once "$bin/corvalund" >>"$work/watch_fresh" || break
done
if ! QT_QPA_PLATFORM=offscreen "$bin/bench_watch_jumps" "$journal" >"$work/watch.txt" \
    2>"$work/watch.err"; then
    head -5 "$work/watch.err" >&2
    figure "watch: a jump to 20 moments of the longest game, to paint (ms)" "not measured" "" "" "<= 3"
    return 0
fi
f=$(median <"$work/watch_fresh")
j=$(awk '$1 == "jump" {print $2}' "$work/watch.txt" | median)
figure "watch: a jump to 20 moments of the longest game, to paint (ms)" \
    "$(printf '%.1f' "$j")" "$(calc "$f*1000" | xargs printf '%.0f') (fresh start)" \
    "$(ratio "$j" "$(calc "$f*1000")")" "<= 3" \
    "$(awk '$1 == "jump" {print $2}' "$work/watch.txt" | spread 1)"
fast=$(awk '$1 == "fastest" {print $2}' "$work/watch.txt")
core=$(awk '$1 == "replay" {print $2}' "$work/watch.txt")
figure "watch: the longest game as fast as it goes (ms)" "$(printf '%.0f' "$fast")" \
    "$(printf '%.0f' "$core") (core replay)" "$(ratio "$fast" "$core")" "<= 2"

watch_seconds=${BENCH_WATCH_SECONDS:-40}
xvfb-run -a -s "-screen 0 1600x1200x24" "$root/bench/watch_cost.sh" "$bin" "$journal" \
    "$watch_seconds" "$work/watch_cost.txt" 2>/dev/null || echo "watching's running cost failed" >&2
wv=$(awk '$1 == "watch_1x" {print $2}' "$work/watch_cost.txt" 2>/dev/null)
gv=$(awk '$1 == "game_resumed" {print $2}' "$work/watch_cost.txt" 2>/dev/null)
figure "running cost, watching at 1 x (% of one core)" "${wv:-not measured}" \
    "${gv:-not measured} (the game)" "$([[ -n $wv && -n $gv ]] && ratio "$wv" "$gv")" "<= 1.1"
