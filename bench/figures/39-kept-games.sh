# The Kept Games window with 100 kept games: `corvalund --games`, offscreen, from process start
# to the window's first paint, each run beside the same window over a folder with none (the
# floor). The folder is listed before the first paint; the figures that need a replay of each
# journal come in from worker threads after it.
#
# The goal: at most 2 times the empty window.
#
# BENCH_STARTS (default 21): runs of each. BENCH_KEPT_LINES (default 3000): the lines of each
# kept journal, the head of the longest game's.
starts=${BENCH_STARTS:-21}
lines=${BENCH_KEPT_LINES:-3000}
name="Kept Games window with 100 games, offscreen, to first paint (ms)"
need corvalund || return 0
journal=$work/longest.cvj
# shellcheck source=bench/longest_journal.sh
source "$root/bench/longest_journal.sh"
[[ -s $journal ]] || longest_journal >"$journal"
rm -rf "$work/kept"
full=$work/kept/full
empty=$work/kept/empty
mkdir -p "$full/corvalund/games" "$empty/corvalund/games"
head -n "$lines" "$journal" >"$work/kept/game.cvs"
for ((g = 0; g < 100; g++)); do
    cp "$work/kept/game.cvs" \
        "$full/corvalund/games/$(printf '2026-01-01_00-%02d-%02d' $((g / 60)) $((g % 60))).cvs"
done
export XDG_CONFIG_HOME=$noconf
: >"$work/kept_empty"; : >"$work/kept_full"
for ((i = 0; i < starts; i++)); do
    none=$(XDG_DATA_HOME=$empty paint_once "$bin/corvalund" --games) || continue
    hundred=$(XDG_DATA_HOME=$full paint_once "$bin/corvalund" --games) || {
        echo "kept games: corvalund --games failed:" >&2
        head -5 "$work/paint.err" >&2
        break
    }
    echo "$none" >>"$work/kept_empty"
    echo "$hundred" >>"$work/kept_full"
done
if [[ -s $work/kept_full ]]; then
    f=$(median <"$work/kept_empty")
    t=$(median <"$work/kept_full")
    r=$(paste "$work/kept_full" "$work/kept_empty" | awk '{print $1 / $2}' | median)
    figure "$name" "$(calc "$t*1000" | xargs printf '%.0f')" \
        "$(calc "$f*1000" | xargs printf '%.0f') (no games)" "$(printf '%.2f' "$r")" "<= 2"
else
    figure "$name" "not measured" "" "" "<= 2"
fi
