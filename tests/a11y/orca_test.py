#!/usr/bin/python3
"""A game played by keys alone with the Orca screen reader listening, as a blind player plays
it: what Orca says is what the player hears. It must hear a list's value, a pane's name when
its key opens it, the result of an instant order and of a timed one, a job done, the top bar
read by its key, and nowhere "Space" offered as a control's key.

    orca_test.py GAME CONFIG_HOME

Runs on a private X server, session bus and accessibility bus, with Orca speaking into its
log only (no speech server or sound device needed); exits 77 (a skip) only where Orca, xdotool
or Xvfb is not installed.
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
a11y_session.inside_private_bus(sys.argv)

failures = []
o = None  # Orca, once it has started


def hear(keys, *words, what):
    """Presses the keys and waits for Orca to say every one of words."""
    o.press(*keys)
    heard = o.wait_for(*words)
    ok = all(any(w in line for line in heard) for w in words)
    print("%s %s: %s" % ("ok  " if ok else "FAIL", what, " / ".join(heard)))
    if not ok:
        failures.append("%s: wanted %r, heard %r" % (what, words, heard))


def play():
    o.press("t:Aldric", "Tab", "t:Vessany")
    hear(["Tab"], "Day combo box", "1.", what="a list heard with its value")
    hear(["Down"], "2", what="a list's new value")
    hear(["Up"], "1", what="and back")
    hear(["Return"], "Aldric of Vessany begins", what="the game begins")
    hear(["alt+5"], "Buildings", "Ordering text.", what="a pane's name on its key")
    hear(["alt+5"], "Buildings. Homes, Ordering.", what="the pane's name again, from inside it")
    hear(["t:2", "Tab", "Tab"], "Build push button", what="the homes' Build")
    hear(["Return"], "Homes: 2 bought for 2000 gold. Gold 3000.", what="an instant order's result")
    hear(["alt+t"], "Gold 3000, Mana 5000, Rating 0, Jobless 20.",
         what="the top bar read by its key")
    # The cheat page's very fast clock, so that a job ends within seconds: the page opens from
    # the version label, the last of the main window's controls, and its clock button is the
    # fifth control after the page's X.
    hear(["alt+1", "shift+Tab", "Return"], "X push button", what="the cheat page")
    hear(["Tab"] * 5, "Very fast clock", what="the cheat page's clock")
    hear(["Return", "alt+3"], "Funding", "Surveyors", what="the Funding pane")
    hear(["t:1", "Tab", "Tab"], "Order push button", what="the surveyors' Order")
    hear(["Return"], "Surveyor training, 120 seconds remaining.", what="a timed order's result")
    hear([], "Surveyor training done.", what="a job done")


def main():
    game, config = sys.argv[1], sys.argv[2]
    # The game reads its settings from a copy: nothing is written beside the checkout.
    home = tempfile.mkdtemp(prefix="corvalund-orca-config-")
    shutil.copytree(config, home, dirs_exist_ok=True)
    global o
    desktop = None
    try:
        desktop, o = orca.start(game, home)
        desktop.find_app()
        o.wait_for("Ruler name", longest=30)
        play()
        spaces = [line for line in o.said() if "Space" in line]
        if spaces:
            failures.append("Space offered as a key: %r" % spaces)
        print("%s no control offers Space" % ("FAIL" if spaces else "ok  "))
    finally:
        if desktop is not None:
            desktop.close()
        if o is not None and failures:
            print("Orca's log: %s" % o.log)
        elif o is not None:
            o.close()
        shutil.rmtree(home, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("heard: a list's value, a pane's name, both kinds of order, a job done, the top bar")
    return 0


sys.exit(main())
