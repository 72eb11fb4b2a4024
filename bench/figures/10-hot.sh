# The hot paths (bench_hot_paths, Google Benchmark): each conversion and handler beside what Qt
# costs for the same kind of work, median of five repetitions.
need bench_hot_paths || return 0
QT_QPA_PLATFORM=offscreen "$bin/bench_hot_paths" --benchmark_min_time=0.2 \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/hot.json" --benchmark_out_format=json >/dev/null 2>"$work/hot.err" ||
    { cat "$work/hot.err" >&2; failed=1; return 0; }
# hot.txt: figure, value, floor, ratio, goal, split by the unit separator (a field may be empty)
python3 - "$work/hot.json" >"$work/hot.txt" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
med = {}
skipped = {}
for b in runs:
    if b.get("error_occurred"):
        skipped[b["run_name"]] = b.get("error_message", "skipped")
    elif b.get("aggregate_name") == "median":
        med[b["run_name"]] = (b["real_time"], b.get("label", ""))
def ns(name, per=1):
    v = med.get(name)
    return None if v is None else v[0] / per
def row(figure, value, floor, goal, unit="ns", why=None):
    if value is None or floor is None:
        print(f"{figure}\x1f{why or skipped.get(figure, 'not measured')}\x1f\x1f\x1f<= {goal}")
        return
    print(f"{figure}\x1f{value:.0f} {unit}\x1f{floor:.0f} {unit}\x1f{value / floor:.2f}\x1f<= {goal}")
texts = ["5000", "2.3", "23h", "0d23h59m59s remaining."]
for i, t in enumerate(texts):
    row(f'readNumber("{t}") vs QByteArray::toDouble', ns(f"BM_readNumber/{i}"),
        ns(f"BM_floor_QByteArray_toDouble/{i}"), 1.0)
for i, t in enumerate(["5000", "23*0.1", "1/3"]):
    row(f"NumText({t}) vs QByteArray::number(v, 'g', 15)", ns(f"BM_NumText/{i}"),
        ns(f"BM_floor_QByteArray_number/{i}"), 1.0)
tick = ns("BM_floor_label_tick")
row("employmentRecount vs one label tick painted by Qt", ns("BM_employmentRecount"), tick, 0.25)
timers = ["frmMain1.Timer1", "frmFundingc.Timer1", "frmFundingc.Timer2", "frmBuildingsc.Timer2",
          "frmUnitsc.Timer1", "frmUnitsc.Timer2", "frmSpy.Timer2"]
for i, t in enumerate(timers):
    name = f"BM_tick/{i}"
    why = f"skipped: {skipped[name]}" if name not in med and name in skipped else None
    row(f"tick {t} vs one label tick painted by Qt", ns(name), tick, 0.25, why=why)
row("navigation click vs one pane switch painted by Qt", ns("BM_navigation", 2),
    ns("BM_floor_pane_switch", 2), 0.25)
PY
while IFS=$'\x1f' read -r name value floor r goal; do
    figure "$name" "$value" "$floor" "$r" "$goal"
done <"$work/hot.txt"
