# The longest game's journal (10 days 23:59:59 of play, 10,000 actions), written to standard
# output in the window's own primitives: navigation clicks, a digit typed into an order box and
# taken out again, a workplace order, each 95,039 ms after the one before, the end reached by a
# last wait. Sourced by the figures that take it up (resume, history, the History window),
# with paint_once below.
longest_journal() {
    echo "journal 1"
    echo "seed 1"
    echo "timeofday 12:00:00"
    echo "cheats off"
    # The setup screen: the names typed, the longest time picked, Start.
    for box in txtRuler txtRealm; do
        echo "press frmGamestart.$box 65"
        echo "splice frmGamestart.$box 0 0 A"
        echo "release frmGamestart.$box 65 0"
    done
    echo "pick frmGamestart.cmdDay 10"
    echo "pick frmGamestart.cmdHour 23"
    echo "pick frmGamestart.cmdMin 59"
    echo "pick frmGamestart.cmdSec 59"
    echo "click frmGamestart.cmdStart"
    local box i
    local -a actions=(
        "click frmMain1.lblBuildings"
        "press frmBuildingsc.txtHomes 49"
        "splice frmBuildingsc.txtHomes 0 0 1"
        "release frmBuildingsc.txtHomes 49 0"
        "press frmBuildingsc.txtHomes 8"
        "splice frmBuildingsc.txtHomes 0 1 "
        "release frmBuildingsc.txtHomes 8 0"
        "click frmBuildingsc.cmdWorkbuild"
        "click frmMain1.lblResearch"
        "click frmMain1.lblOverview"
    )
    for ((i = 0; i < 10000 - 15; i++)); do
        echo "wait 95039ms"
        echo "${actions[i % 10]}"
    done
    echo "wait $((950400000 - (10000 - 15) * 95039))ms"
}

# paint_once CMD...: seconds from starting a window program, offscreen, to its first paint.
paint_once() {
    local t0 t1
    t0=$EPOCHREALTIME
    QT_QPA_PLATFORM=offscreen timeout 20 "$@" --exit-after-first-paint >"$work/paint.out" \
        2>"$work/paint.err" || return 1
    t1=$EPOCHREALTIME
    grep -q painted "$work/paint.out" || return 1
    calc "$t1 - $t0"
}
