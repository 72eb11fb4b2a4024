# Resume: the longest game (10 days 23:59:59 of play and 10,000 actions) taken up from its
# journal, offscreen, from process start to the first paint of the resumed window, each run
# beside a fresh start of the game to its first paint (the floor). The journal is written here
# in the window's own primitives: navigation clicks, a digit typed into an order box and taken
# out again, a workplace order, each 95,039 ms after the one before, the end reached by a last
# wait. The driver plays it through first, to its "Game Over.", so that the figure times the
# game it claims to.
#
# The goal: ready within 1 s on this machine, where a fresh start takes about 33 ms, so the
# resume may take at most 30 fresh starts.
#
# BENCH_STARTS (default 21): runs of each.
starts=${BENCH_STARTS:-21}
need corvalund corvalund-script || return 0
journal=$work/longest.cvj
# shellcheck source=bench/longest_journal.sh
source "$root/bench/longest_journal.sh"
longest_journal >"$journal"
if ! { cat "$journal"; echo "expect frmMain1.lblRemaining Game Over."; } |
    XDG_CONFIG_HOME=$noconf "$bin/corvalund-script" >"$work/resume-check.txt" 2>&1; then
    echo "resume: the longest game's journal does not replay to its end:" >&2
    tail -5 "$work/resume-check.txt" >&2
    figure "resume of the longest game, offscreen, to first paint (ms)" "not measured" "" "" "<= 30"
    return 0
fi
export XDG_CONFIG_HOME=$noconf XDG_STATE_HOME=$work/state
# Each resume gets a fresh copy (a resume appends).
: >"$work/resume_fresh"; : >"$work/resume_taken"
for ((i = 0; i < starts; i++)); do
    cp "$journal" "$work/run.cvj"
    fresh=$(paint_once "$bin/corvalund") || continue
    taken=$(paint_once "$bin/corvalund" --resume "$work/run.cvj") || {
        echo "resume: corvalund --resume failed:" >&2
        head -5 "$work/paint.err" >&2
        break
    }
    echo "$fresh" >>"$work/resume_fresh"
    echo "$taken" >>"$work/resume_taken"
done
if [[ -s $work/resume_taken ]]; then
    f=$(median <"$work/resume_fresh")
    t=$(median <"$work/resume_taken")
    r=$(paste "$work/resume_taken" "$work/resume_fresh" | awk '{print $1 / $2}' | median)
    figure "resume of the longest game, offscreen, to first paint (ms)" \
        "$(calc "$t*1000" | xargs printf '%.0f')" \
        "$(calc "$f*1000" | xargs printf '%.0f') (fresh start)" "$(printf '%.1f' "$r")" "<= 30"
else
    figure "resume of the longest game, offscreen, to first paint (ms)" "not measured" "" "" "<= 30"
fi
