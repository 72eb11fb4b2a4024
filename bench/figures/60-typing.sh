# Typing a letter of 1 MB (1,000,000 characters) into the letter box with corvalund-script's
# `type`, one KeyPress, character and KeyUp each, beside pasting the same text with `paste`: the
# same script otherwise, each timed as a whole process. Typing costs a constant per character
# only if it neither copies nor counts the whole text at each key.
#
# BENCH_TYPING_RUNS (default 9): runs of each, taking turns; the ratio is the median of the
# runs' ratios.
typing_runs=${BENCH_TYPING_RUNS:-9}
need corvalund-script || return 0
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
letter = "".join("abcdefghij "[i % 11] for i in range(999999)) + "k"
for command in ("type", "paste"):
    with open(f"{work}/{command}.cvs", "w") as f:
        f.write("type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
                "click frmGamestart.cmdStart\nclick frmMain1.lblPostage\nclick frmPostal.Label6\n"
                f"{command} frmPostal.txtMessage {letter}\n"
                "click frmPostal.cmdLetter\nexpect frmPostal.lblNotice Letter Sent.\n")
PY
run_letter() {  # prints seconds; $1 type or paste
    local t0 t1
    t0=$EPOCHREALTIME
    XDG_CONFIG_HOME=$noconf "$bin/corvalund-script" "$work/$1.cvs" >"$work/$1.out" || return 1
    t1=$EPOCHREALTIME
    calc "$t1 - $t0"
}
: >"$work/typing.txt"
for ((run = 0; run < typing_runs; run++)); do
    if ! p=$(run_letter paste) || ! t=$(run_letter type); then
        echo "typing: corvalund-script failed:" >&2
        head -3 "$work/paste.out" "$work/type.out" >&2
        failed=1
        figure "typing 1 MB into the letter box (ms)" "not measured" "" "" "<= 3"
        return 0
    fi
    echo "$t $p" >>"$work/typing.txt"
done
figure "typing 1 MB into the letter box (ms)" \
    "$(awk '{print $1 * 1000}' "$work/typing.txt" | median | xargs printf '%.0f')" \
    "$(awk '{print $2 * 1000}' "$work/typing.txt" | median | xargs printf '%.0f') (pasting it)" \
    "$(awk '{print $1 / $2}' "$work/typing.txt" | median | xargs printf '%.2f')" "<= 3"
