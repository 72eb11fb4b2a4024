# Running cost under Xvfb (bench/running_cost.sh): the CPU a started game uses at the normal
# clock and at the cheat page's fast clock, beside the floor rewriting a label once and twenty
# times a second, all four side by side.
#
# BENCH_RUNNING_SECONDS (default 60): the length of the measurement.
running_seconds=${BENCH_RUNNING_SECONDS:-60}
need corvalund bench_ui_points bench_floor_window || return 0
conf=$work/cheatconf
mkdir -p "$conf/corvalund"
echo "cheat_password=benchmrk" >"$conf/corvalund/corvalund.conf"
XDG_CONFIG_HOME=$conf with_xvfb "$root/bench/running_cost.sh" "$bin" "$running_seconds" \
    "$work/running.txt" || echo "running cost under Xvfb failed" >&2
# running.txt: "<case> <percent of one core>"
pct() { awk -v c="$1" '$1 == c {print $2}' "$work/running.txt" 2>/dev/null; }
for pair in "game_normal floor_1hz normal 3.5" "game_fast floor_20hz fast 1.5"; do
    read -r g f speed goal <<<"$pair"
    gv=$(pct "$g"); fv=$(pct "$f")
    figure "running cost, $speed clock (% of one core)" "${gv:-not measured}" \
        "${fv:-not measured}" "$([[ -n $gv && -n $fv ]] && ratio "$gv" "$fv")" "<= $goal"
done
