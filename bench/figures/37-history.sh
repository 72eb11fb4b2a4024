# The realm's history of the longest game (10 days 23:59:59 of play, 10,000 actions), built
# from its journal with no window as `corvalund --history` builds it, each run beside a replay
# of the same journal with no history (the floor); and the history's size in memory against
# the bare numbers of its samples (8 bytes for each of its 21 figures and for the time), and at most 4 MiB
# (the program fails above it).
#
# BENCH_HISTORY_RUNS (default 9): runs of each, taking turns.
history_runs=${BENCH_HISTORY_RUNS:-9}
need bench_history_replay || return 0
# shellcheck source=bench/longest_journal.sh
source "$root/bench/longest_journal.sh"
longest_journal >"$work/history.cvj"
if ! XDG_CONFIG_HOME=$noconf XDG_STATE_HOME=$work/state \
    "$bin/bench_history_replay" "$work/history.cvj" "$history_runs" >"$work/history.txt"; then
    failed=1
    figure "history of the longest game from its journal (s)" "not measured" "" "" "<= 1.5"
    figure "history of the longest game in memory (KiB, at most 4096)" "not measured" "" "" "<= 1.3"
    return 0
fi
replay=$(awk '$1 == "run" {print $2}' "$work/history.txt" | median)
built=$(awk '$1 == "run" {print $3}' "$work/history.txt" | median)
figure "history of the longest game from its journal (s)" "$(printf '%.3f' "$built")" \
    "$(printf '%.3f' "$replay") (replay alone)" \
    "$(awk '$1 == "run" {print $3 / $2}' "$work/history.txt" | median | xargs printf '%.2f')" \
    "<= 1.5"
samples=$(awk '$1 == "samples" {print $2}' "$work/history.txt")
bytes=$(awk '$1 == "bytes" {print $2}' "$work/history.txt")
bare=$((samples * 22 * 8))
figure "history of the longest game in memory (KiB, at most 4096)" "$((bytes / 1024))" \
    "$((bare / 1024)) (bare samples, $samples)" "$(ratio "$bytes" "$bare")" "<= 1.3"
