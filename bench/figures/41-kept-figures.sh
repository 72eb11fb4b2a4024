# The Kept Games window to its last figure: `bench_kept_games`, offscreen, from the window shown
# to every row filled, over 1000 kept games against 100 (the floor), the runs taking turns.
# Each journal is the head of the longest game's (BENCH_KEPT_LINES lines), replayed on worker
# threads; the list is measured by its rows alone, so ten times the games is about ten times
# the replays and no more.
#
# The goals: at most 12 times the 100 games, and at most 3 s for the 1000 (the run fails above).
#
# BENCH_KEPT_RUNS (default 5): runs of each. BENCH_KEPT_LINES (default 3000).
runs=${BENCH_KEPT_RUNS:-5}
lines=${BENCH_KEPT_LINES:-3000}
name="Kept Games, 1000 games to every figure, offscreen (s, at most 3)"
need bench_kept_games || return 0
journal=$work/longest.cvj
# shellcheck source=bench/longest_journal.sh
source "$root/bench/longest_journal.sh"
[[ -s $journal ]] || longest_journal >"$journal"
head -n "$lines" "$journal" >"$work/kept_game.cvs"
if ! XDG_CONFIG_HOME=$noconf "$bin/bench_kept_games" "$work/kept_game.cvs" "$runs" 100 1000 \
    >"$work/kept_figures.txt" 2>"$work/kept_figures.err"; then
    echo "kept figures: bench_kept_games failed:" >&2
    head -5 "$work/kept_figures.err" >&2
    failed=1
    figure "$name" "not measured" "" "" "<= 12"
    return 0
fi
hundred=$(awk '$1 == "run" && $2 == 100 {print $3}' "$work/kept_figures.txt" | median)
thousand=$(awk '$1 == "run" && $2 == 1000 {print $3}' "$work/kept_figures.txt" | median)
waited=$(awk '$1 == "run" && $2 == 1000 {print $4 * 1000}' "$work/kept_figures.txt" | median)
r=$(ratio "$thousand" "$hundred")
figure "$name" "$(printf '%.2f' "$thousand") (event loop waited at most $(printf '%.0f' "$waited") ms)" \
    "$(printf '%.2f' "$hundred") (100 games)" "$r" "<= 12"
if awk -v t="$thousand" 'BEGIN {exit !(t > 3)}'; then
    echo "kept figures: 1000 games took $thousand s, more than 3" >&2
    failed=1
fi
