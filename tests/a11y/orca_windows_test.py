#!/usr/bin/python3
"""The Kept Games and History windows by keys with Orca listening, on a desktop with a window
manager as a player's has: after a message box closes, Orca says where the keys are again, the
list or table with the row the player was on. Kept Games: a game chosen, Remove asked and
answered No. History (opened from Kept Games): the Table tab, a save refused in a message box.
Nowhere "layered pane", and nothing said twice in a row within a second.

    orca_windows_test.py GAME CONFIG_HOME JOURNAL

Runs on a private X server, session bus and accessibility bus with openbox as the window
manager; exits 77 (a skip) where Orca, xdotool, Xvfb or openbox is not installed.
"""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402
import orca  # noqa: E402

missing = orca.available()
if missing:
    a11y_session.skip(missing)
if shutil.which("openbox") is None:
    a11y_session.skip("openbox is not installed (./setup installs it)")
a11y_session.inside_private_bus(sys.argv)

failures = []
o = None


def hear(keys, *words, what):
    """Presses the keys and waits for Orca to say every one of words."""
    o.press(*keys)
    heard = o.wait_for(*words)
    ok = all(any(w in line for line in heard) for w in words)
    print("%s %s: %s" % ("ok  " if ok else "FAIL", what, " / ".join(heard)))
    if not ok:
        failures.append("%s: wanted %r, heard %r" % (what, words, heard))
    return heard


def play():
    hear(["Tab"], "Kept games tree", "Aldric", what="the list, with the row chosen")
    hear(["alt+m"], "to the trash?", "No push button", what="Remove asks")
    hear(["Escape"], "Kept Games dialog", "Kept games tree", "Aldric",
         what="after the message box, the list and its row again")
    hear(["alt+h"], "Aldric</b> of Vessany", "Time range",
         what="the History window of the chosen game")
    hear(["alt+a"], "History table", "Time 0d 00:00:00", what="its table, at the first row")
    # Root may write almost anywhere, but not into /sys.
    hear(["alt+s"], "File name", what="the save dialog")
    hear(["ctrl+a", "t:/sys/corvalund.csv", "Return"], "could not be saved",
         what="a save refused in a message box")
    hear(["Return"], "History table", "Time 0d 00:00:00",
         what="after the message box, the table and its row again")


def repeats():
    found = []
    said = o.timed()
    for (t0, w0), (t1, w1) in zip(said, said[1:]):
        if w0 == w1 and t1 - t0 < 1.0:
            found.append("%r twice within %.2f s" % (w1, t1 - t0))
    return found


def main():
    game, config, journal = sys.argv[1], sys.argv[2], sys.argv[3]
    home = tempfile.mkdtemp(prefix="corvalund-orca-config-")
    shutil.copytree(config, home, dirs_exist_ok=True)
    # The kept games: one journal, in a data folder of the test's own.
    data = tempfile.mkdtemp(prefix="corvalund-orca-data-")
    games = os.path.join(data, "corvalund", "games")
    os.makedirs(games)
    shutil.copy(journal, os.path.join(games, "2026-12-25_10-00-00.cvs"))
    os.environ["XDG_DATA_HOME"] = data
    global o
    desktop = None
    try:
        desktop, o = orca.start(game, home, args=["--games"], window_manager="openbox")
        desktop.find_app()
        o.wait_for("Kept Games dialog", longest=30)
        play()
        layered = [line for line in o.said() if "layered pane" in line]
        if layered:
            failures.append("said %d times: %r" % (len(layered), layered[0]))
        print("%s no layered pane" % ("FAIL" if layered else "ok  "))
        again = repeats()
        failures.extend(again)
        print("%s nothing said twice in a row: %s" % ("FAIL" if again else "ok  ",
                                                     "; ".join(again) or "%d utterances"
                                                     % len(o.timed())))
    finally:
        if desktop is not None:
            desktop.close()
        if o is not None and failures:
            print("Orca's log: %s" % o.log)
        elif o is not None:
            o.close()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(data, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("heard: the list and the table with their rows again after a message box")
    return 0


sys.exit(main())
