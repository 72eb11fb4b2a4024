# The History window of the longest game compared with another as long: `corvalund --history`
# on its journal with `--compare` on a copy of it, offscreen, from process start to the
# window's first paint, each run beside `corvalund --resume` of the same journal to the main
# window's first paint (the floor). Both replay the whole journal first (the window the two
# journals, side by side); the window then draws its charts of twice some 16,000 samples where
# the resume builds the game's.
#
# The goal: at most 2 resumes.
#
# BENCH_STARTS (default 21): runs of each.
starts=${BENCH_STARTS:-21}
name="History window of the longest game and another compared, offscreen, to first paint (ms)"
need corvalund || return 0
journal=$work/longest.cvj
# shellcheck source=bench/longest_journal.sh
source "$root/bench/longest_journal.sh"
[[ -s $journal ]] || longest_journal >"$journal"
cp "$journal" "$work/compared.cvj"
export XDG_CONFIG_HOME=$noconf XDG_STATE_HOME=$work/state
: >"$work/history_resumed"; : >"$work/history_shown"
for ((i = 0; i < starts; i++)); do
    cp "$journal" "$work/run.cvj"
    resumed=$(paint_once "$bin/corvalund" --resume "$work/run.cvj") || continue
    shown=$(paint_once "$bin/corvalund" --history "$journal" --compare "$work/compared.cvj") || {
        echo "history: corvalund --history failed:" >&2
        head -5 "$work/paint.err" >&2
        break
    }
    echo "$resumed" >>"$work/history_resumed"
    echo "$shown" >>"$work/history_shown"
done
if [[ -s $work/history_shown ]]; then
    f=$(median <"$work/history_resumed")
    t=$(median <"$work/history_shown")
    r=$(paste "$work/history_shown" "$work/history_resumed" | awk '{print $1 / $2}' | median)
    figure "$name" "$(calc "$t*1000" | xargs printf '%.0f')" \
        "$(calc "$f*1000" | xargs printf '%.0f') (resume)" "$(printf '%.2f' "$r")" "<= 2"
else
    figure "$name" "not measured" "" "" "<= 2"
fi
