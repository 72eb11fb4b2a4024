#!/usr/bin/python3
"""A game played by keys alone with the Orca screen reader listening, as a blind player plays
it: what Orca says is what the player hears. It must hear a list's value, a pane's name when
its key opens it, the result of an instant order and of a timed one (each placed by Return in
its box) and the reason of a refused one, a disabled order button and a locked unit box
reached by Tab with why they wait, a box reached by forward Tab, an Overview figure by Tab,
the sheet a Postage tab opens, the version label as the way to the cheat page, a cheat of
gold, a job done, a spy report that leaves the focus where it is, the top bar read by its key,
a History Table row and cell with their columns' names, Escape closing the History window
alone; and nowhere "Space" offered as a control's key nor "layered pane" said, nothing said
twice in a row within a second (by Orca, or in the game's announcements).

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
desktop = None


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
    o.press("t:Aldric", "Tab", "t:Vessany")
    hear(["Tab"], "Day combo box", "1.", what="a list heard with its value")
    hear(["Down"], "2", what="a list's new value")
    hear(["Up"], "1", what="and back")
    hear(["Return"], "Aldric of Vessany begins", what="the game begins")
    hear(["alt+5"], "Buildings", "Ordering text.", what="a pane's name on its key")
    hear(["alt+5"], "Buildings. Homes, Ordering.", what="the pane's name again, from inside it")
    hear(["t:2", "Return"], "Homes: 2 bought for 2000 gold. Gold 3000.",
         what="Return in the Homes box orders them")
    hear(["Tab", "Tab"], "Build push button", what="the homes' Build")
    # On through the seven unit buildings and School, to a box that never had the focus.
    hear(["Tab"] * 9, "Farm text", what="forward Tab into the Farm box")
    hear(["alt+t"], "Gold 3000, Mana 5000, Rating 0, Jobless 20.",
         what="the top bar read by its key")
    # The cheat page's very fast clock, so that a job ends within seconds: the page opens from
    # the version label, the last of the main window's controls, and its clock button is the
    # fifth control after the page's X.
    hear(["alt+1", "Tab"], "Difficulty: read only text.", "Easy.",
         what="an Overview figure by Tab, with its heading")
    hear(["alt+2", "Tab", "Return"], "Letter.", what="a Postage tab says the sheet it opens")
    hear(["alt+1", "shift+Tab"], "Opens the cheat page.",
         what="the version label, with a cheat password set")
    hear(["Return"], "X push button", what="the cheat page")
    hear(["Tab", "Return"], "Cheat: 1000000 gold. Gold 1003000.", what="a cheat of gold is said")
    hear(["Tab"] * 4, "Very fast clock", what="the cheat page's clock")
    hear(["Return", "alt+3"], "Funding", "Surveyors", what="the Funding pane")
    hear(["t:99", "Return"], "You have insufficent workers to hire.",
         what="Return on an order the sheet refuses says why")
    # Orca says a button's description after a pause, apart from its name.
    hear(["Tab", "Tab"], "Order push button grayed", what="the refused order's button, greyed")
    hear([], "You have insufficent workers to hire.", what="and then why it waits")
    hear(["shift+Tab", "shift+Tab"], "Surveyors", what="back to the box")
    hear(["BackSpace", "BackSpace", "t:1", "Return"], "Surveyor training, 120 seconds remaining.",
         what="a timed order's result")
    heard = hear([], "Surveyor training done.", what="a job done")
    # A bar emptied as it goes out of sight is not read out as the job ends.
    ended = [line for line in heard if "percent" in line][-1:]
    ok = ended != ["0 percent."]
    print("%s the bar is not read out emptied: %r" % ("ok  " if ok else "FAIL", ended))
    if not ok:
        failures.append("the bar's last value heard before the job's end: %r" % ended)
    # A unit's box locked until its buildings stand: Shift+Tab from the pane's first control.
    hear(["alt+7", "shift+Tab"], "Y. Apprentice read only text",
         "needs the Traning Center and the Mage Library",
         what="a locked unit box says what it waits for")
    # A spy report that comes while the player is on another pane leaves Orca's focus there.
    hear(["alt+8", "Tab", "Tab", "Return"], "Spy mission: Basic on Ashcroft.",
         what="a spy mission")
    hear(["alt+5"], "Buildings", what="another pane meanwhile")
    hear([], "Spy report", what="the report")
    hear(["Tab"], "Cost / Home", what="the focus still on Buildings")
    hear(["ctrl+h"], "Corvalund History", what="the History window")
    hear(["alt+a"], "History table", "Time 0d 00:00:00", "Gold 5000",
         what="its table, the row it is at read with its columns")
    hear(["Right"], "Gold column header", "Gold 5000", what="a cell with its column's name")
    hear(["Right"], "Mana column header", "Mana 5000", what="a cell with its column's name")
    hear(["Escape"], "Corvalund frame", what="Escape back to the game")
    windows = [w.name for w in desktop.app if w is not None and showing(w)]
    ok = "Corvalund" in windows and not any(n.startswith("Corvalund History") for n in windows)
    print("%s Escape closed the History window alone: %r" % ("ok  " if ok else "FAIL", windows))
    if not ok:
        failures.append("the windows after Escape: %r" % windows)
    hear(["alt+t"], "Gold ", "remaining", what="the game's keys again")


def showing(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def repeats():
    """What was said again right after itself, within a second: by Orca, and by the game."""
    found = []
    for said in (o.timed(), o.announced()):
        for (t0, w0), (t1, w1) in zip(said, said[1:]):
            if w0 == w1 and t1 - t0 < 1.0:
                found.append("%r twice within %.2f s" % (w1, t1 - t0))
    return found


def main():
    game, config = sys.argv[1], sys.argv[2]
    # The game reads its settings from a copy: nothing is written beside the checkout.
    home = tempfile.mkdtemp(prefix="corvalund-orca-config-")
    shutil.copytree(config, home, dirs_exist_ok=True)
    global o, desktop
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
        # The panes' ground is no control and is not named as the focus comes into a pane.
        layered = [line for line in o.said() if "layered pane" in line]
        if layered:
            failures.append("the pane area said %d times: %r" % (len(layered), layered[0]))
        print("%s the pane area not named" % ("FAIL" if layered else "ok  "))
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
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("heard: a list's value, a pane's name, both kinds of order and a refusal by Return, "
          "forward Tab, a job done, the top bar, the History table, nothing twice")
    return 0


sys.exit(main())
