#!/usr/bin/python3
"""A kept game watched, through AT-SPI and real keys, as a screen reader player meets it:
`corvalund --watch JOURNAL --at 100` shows the gold the driver's game has at 100 s, every
transport control is named, an order typed or pressed into the watched window changes no field
and the status line says once that this is a recording, and the bar's keys alone move the game
to the moments the driver reaches.

    watch_window_test.py GAME DRIVER CONFIG_HOME JOURNAL

Runs in a private session bus, accessibility bus, runtime folder and X server of its own; exits
77 (a skip) only where the machine has no Xvfb or no xdotool.
"""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402

if shutil.which("xdotool") is None:
    a11y_session.skip("no xdotool to press keys with")
a11y_session.inside_private_bus(sys.argv)

import pyatspi  # noqa: E402

import atspi_tree as tree  # noqa: E402

# Every control of the bar, by the name a screen reader reads.
TRANSPORT = ["Start of the recording", "Previous event", "Back one hour", "Back one minute",
             "Play", "Forward one minute", "Forward one hour", "Next event",
             "End of the recording", "Play from here", "Stop watching", "Speed", "Timeline",
             "Events to step through", "Go to time of play"]
BARS = {"Watching", "Timeline", "Moment"}

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)
    return ok


def driver_gold(driver, config, journal, seconds):
    """The gold of the driver's game played to a moment, as --until leaves it."""
    env = dict(os.environ, XDG_CONFIG_HOME=config)
    cut = subprocess.run([driver, "--until", str(seconds), journal], capture_output=True,
                         text=True, env=env, check=True).stdout
    out = subprocess.run([driver], input=cut + "get frmMain1.lblGold\n", capture_output=True,
                         text=True, env=env, check=True).stdout.splitlines()
    return out[-1]


def bars(main):
    return [a for a in tree.descendants(main) if a.getRole() == pyatspi.ROLE_TOOL_BAR
            and a.name in BARS]


def fields(main):
    """What the game's own window shows: every label, box and button, the bar's left out."""
    shown = []

    def walk(acc):
        for child in tree.children(acc):
            role = child.getRole()
            if role == pyatspi.ROLE_TOOL_BAR:
                continue
            if tree.showing(child):
                if role in tree.TEXT_ROLES:
                    shown.append((child.name, tree.text_of(child)))
                elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON):
                    shown.append((child.getRoleName(), child.name))
            if role != pyatspi.ROLE_COMBO_BOX:
                walk(child)

    walk(main)
    return shown


def gold_shown(main):
    """The figure after the top bar's "Gold" caption."""
    labels = [a for a in tree.descendants(main)
              if a.getRole() == pyatspi.ROLE_LABEL and tree.showing(a)]
    for i, a in enumerate(labels[:-1]):
        if a.name == "Gold":
            return labels[i + 1].name
    return None


def moment_row(main):
    """The labels of the bar's bottom row: the moment shown, then the status line."""
    for bar in bars(main):
        if bar.name == "Moment":
            return [a for a in tree.descendants(bar) if a.getRole() == pyatspi.ROLE_LABEL]
    return []


def moment(main):
    row = moment_row(main)
    return row[0].name if row else None


def status(main):
    row = moment_row(main)
    return row[1].name if len(row) > 1 else ""


def keys(*pressed):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(pressed), check=True)
    time.sleep(0.3)


def main_window_id():
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Corvalund$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.2)
    return None


def orders_change_nothing(main):
    before = fields(main)
    check(any(name == "Homes, Ordering" for name, _ in before), "no homes box among the fields")
    box = tree.find(main, "Homes, Ordering", set(tree.TEXT_ROLES))
    if check(box is not None, "no homes box to type into"):
        box.queryComponent().grabFocus()
        time.sleep(0.3)
        subprocess.run(["xdotool", "type", "--delay", "60", "25"], check=True)
        keys("Return")
    build = tree.find(main, "Build", {pyatspi.ROLE_PUSH_BUTTON}, "Build the homes ordered")
    if check(build is not None, "no Build button of the homes"):
        tree.press(build)
    overview = tree.find(main, "Overview", {pyatspi.ROLE_PUSH_BUTTON})
    if check(overview is not None, "no Overview entry"):
        tree.press(overview)
    time.sleep(0.5)
    after = fields(main)
    changed = [(b, a) for b, a in zip(before, after) if b != a]
    check(len(before) == len(after) and not changed,
          "an order changed the window: %r" % ((changed or (len(before), len(after))),))
    said = status(main)
    check("This is a recording" in said and "Play from here" in said,
          "the status line says %r" % said)


def keyboard_alone(main, gold_at):
    window = main_window_id()
    if not check(window is not None, "no main window to press keys in"):
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    # A minute on, a typed time, a minute back: each where the driver's game is then.
    steps = [(["ctrl+Right"], 160), (["ctrl+g", "3", "m", "Return"], 180), (["ctrl+Left"], 120)]
    for pressed, seconds in steps:
        keys(*pressed)
        want = "Day 0, %02d:%02d:%02d; gold %s" % (seconds // 3600, seconds // 60 % 60,
                                                  seconds % 60, gold_at(seconds))
        shown = tree.wait_for(lambda w=want: moment(main) == w, 5)
        check(shown, "after %s the moment reads %r, not %r" % (" ".join(pressed), moment(main),
                                                              want))
        check(gold_shown(main) == gold_at(seconds), "after %s the gold reads %r" % (
            " ".join(pressed), gold_shown(main)))


def main():
    game, driver, config, journal = sys.argv[1:5]
    golds = {}

    def gold_at(seconds):
        if seconds not in golds:
            golds[seconds] = driver_gold(driver, config, journal, seconds)
        return golds[seconds]

    sha = subprocess.run(["sha256sum", journal], capture_output=True, text=True).stdout
    desktop = a11y_session.Desktop(game, config, args=["--watch", journal, "--at", "100"])
    try:
        app = desktop.find_app()
        main = tree.wait_for(lambda: tree.main_window(app), 20)
        if not check(main is not None, "no main window on the bus"):
            return 1
        tree.wait_for(lambda: bars(main), 5)
        check(gold_shown(main) == gold_at(100), "the gold reads %r, the driver's %r at 100 s"
              % (gold_shown(main), gold_at(100)))
        check(moment(main) == "Day 0, 00:01:40; gold " + gold_at(100),
              "the moment reads %r" % moment(main))

        controls = [a for bar in bars(main) for a in tree.descendants(bar)
                    if a.getRole() in tree.CONTROL_ROLES | {pyatspi.ROLE_SLIDER}]
        names = [a.name for a in controls]
        check(not [a for a in controls if tree.unnamed(a)], "a transport control has no name")
        missing = [n for n in TRANSPORT if n not in names]
        check(not missing, "no control named %r on the bar" % missing)

        orders_change_nothing(main)
        keyboard_alone(main, gold_at)
    finally:
        desktop.close()
    check(subprocess.run(["sha256sum", journal], capture_output=True, text=True).stdout == sha,
          "the journal watched was changed")
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("the watched window shows its moment, names its controls, takes no order and "
          "follows the bar's keys")
    return 0


sys.exit(main())
