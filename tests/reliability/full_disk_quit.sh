#!/usr/bin/env bash
# The real program recording onto a disk that fills up (a tmpfs of 64 KiB, root only), under a
# virtual X server, driven by xdotool: the player types the names once the disk is full, then
# leaves by Cancel. The window must say in a box that the journal lacks part of the game;
# giving up there must end the program with status 1 and leave the journal as it stood.
#   full_disk_quit.sh CORVALUND
# Exits 77 (skipped) when xdotool or Xvfb is missing, or no tmpfs can be mounted.
set -uo pipefail

game=$1
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb=
pid=
cleanup() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    umount -l "$work/disk" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/disk"
if ! mount -t tmpfs -o size=64k tmpfs "$work/disk" 2>/dev/null; then
    echo "no tmpfs can be mounted here: skipped"
    exit 77
fi

# shellcheck source=../lib/own_xvfb.sh
source "$(dirname "$0")/../lib/own_xvfb.sh"
own_xvfb "$work/xvfb.log" || exit 1
xvfb=$XVFB_PID
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

journal=$work/disk/realm.cvs
"$game" --record "$journal" >"$work/game.log" 2>&1 &
pid=$!
fail() {
    echo "FAIL: $*" >&2
    cat "$work/game.log" >&2
    exit 1
}
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Game Setup$' | head -n 1)
[[ -n $win ]] || fail "the setup window did not appear"

# The disk fills up: the journal's head is in, and what follows finds no room (the names, three
# lines a key, are more than the room left in the journal's last page).
head -c 1M /dev/zero >"$work/disk/filler" 2>/dev/null
xdotool windowfocus --sync "$win"
xdotool type --delay 5 'Aldricbertramcolinduncan'
xdotool key Tab
xdotool type --delay 5 'Vessanywoldmarchesterly'
sleep 0.5
written=$(sha256sum <"$journal")
grep -q 'cannot write the journal' "$work/game.log" || fail "the disk did not fill up"

# Cancel (in twips 3105, 4635 to 4440, 4995 on the setup screen), then Give Up in the box.
xdotool mousemove --window "$win" 251 321 click 1
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Corvalund$' | head -n 1)
[[ -n $box ]] || fail "no box said what the journal lacks"
xdotool windowfocus --sync "$box"
xdotool key alt+g
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
wait "$pid"
status=$?
pid=
[[ $status -eq 1 ]] || fail "exit status $status after giving up"
[[ $(sha256sum <"$journal") == "$written" ]] || fail "the journal changed"
grep -q 'lacks the last' "$work/game.log" || fail "standard error did not say what was lost"
echo "the box was shown; giving up ended with status 1; the journal kept what it held"
