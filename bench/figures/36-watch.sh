# Watch: the longest game (bench/longest_journal.sh) watched offscreen, then taken to 20
# moments spread over it, far backwards and forwards in turn, each jump timed to its painted
# window (bench_watch_jumps), beside a fresh start of the game to its first paint (the floor,
# measured in the same run). Then the whole game watched as fast as it goes, beside the core's
# replay of the same journal with no window.
#
# The goals: the median jump within 3 fresh starts' first paint; as fast as it goes within 2
# core replays.
need corvalund bench_watch_jumps || return 0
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
