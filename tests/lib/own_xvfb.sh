# Sourced by the tests that drive the real window: a virtual X server of the test's own.
#   own_xvfb LOG   starts it, exports DISPLAY and sets XVFB_PID; fails when it did not start.
# Xvfb picks a free display number itself (-displayfd), so tests that run at once never race
# for one, and it never resets (-noreset): by default it resets whenever its last client
# leaves, and a program connecting during that moment is refused ("could not connect").
own_xvfb() {
    local log=$1 number
    exec {xvfb_fd}<> <(:)
    Xvfb -displayfd "$xvfb_fd" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
    XVFB_PID=$!
    if ! read -r -t 10 number <&"$xvfb_fd"; then
        echo "Xvfb did not start" >&2
        cat "$log" >&2
        return 1
    fi
    exec {xvfb_fd}<&-
    export DISPLAY=:$number
}
