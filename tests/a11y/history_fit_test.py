#!/usr/bin/python3
"""The History window on a small screen (800 x 600) through AT-SPI: `corvalund --history A
--compare B` opens within the screen with every chart and both Save buttons reachable, both
games' lines named after their rulers, the table's headings through the table interface; and
in a game, Ctrl+H opens the window and Escape closes it alone, the game's window staying.

    history_fit_test.py compare|game GAME CONFIG_HOME JOURNAL

(each in a process of its own: the accessibility bus of one desktop is not that of the next).

Runs in a private session bus, accessibility bus, runtime folder and X server of its own; exits
77 (a skip) only where the machine has no Xvfb or no xdotool.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402

a11y_session.inside_private_bus(sys.argv)

import pyatspi  # noqa: E402

import atspi_tree as tree  # noqa: E402

SCREEN = (800, 600)
TITLE = "Corvalund History: <b>Aldric</b> of Vessany"
RIVAL = "Bea of Lorn"
CHARTS = ["Gold and mana", "People and jobs", "Military, miners and gatherers",
          "Homes, workplaces and surveyors", "Income", "Research", "Rating and unemployment",
          "Mail sent"]
SAVES = ["Save chart as PNG…", "Save history as CSV…"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)
    return ok


def on_screen(acc):
    x, y, w, h = tree.extents(acc)
    return w > 0 and h > 0 and x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1]


def window_named(app, start):
    for w in tree.children(app):
        if (w.name or "").startswith(start) and tree.showing(w):
            return w
    return None


def focus(title):
    """The window takes the keyboard's focus, as a click on it would give it."""
    subprocess.run(["xdotool", "search", "--sync", "--name", "^" + title, "windowfocus", "--sync"],
                   check=False, stdout=subprocess.DEVNULL)


def check_fits(window):
    focus(window.name)
    check(on_screen(window), "the window %r lies off the screen" % (tree.extents(window),))
    for name in SAVES:
        button = tree.find(window, name, {pyatspi.ROLE_PUSH_BUTTON})
        if check(button is not None, "no button %r" % name):
            check(tree.showing(button) and on_screen(button),
                  "%r is not shown on the screen: %r" % (name, tree.extents(button)))
    for name in CHARTS:
        chart = tree.find(window, name)
        if not check(chart is not None, "no chart %r" % name):
            continue
        check(tree.showing(chart), "the chart %r is not showing" % name)
        # Reached as a screen reader reaches it, it comes into view whole enough to read.
        chart.queryComponent().grabFocus()
        seen = tree.wait_for(lambda: on_screen(chart) or None, 3)
        check(seen, "the chart %r, focused, is off the screen: %r"
              % (name, tree.extents(chart)))


def compared(game, config, journal, rival):
    desktop = a11y_session.Desktop(game, config, args=["--history", journal, "--compare", rival],
                                   screen="%dx%d" % SCREEN)
    try:
        app = desktop.find_app()
        window = tree.wait_for(lambda: window_named(app, TITLE), 30)
        if not check(window is not None, "no window %r on the bus" % TITLE):
            return
        check(window.name == TITLE + ", compared with " + RIVAL, "the window is titled %r"
              % window.name)
        print("opened %r at %r" % (window.name, tree.extents(window)))
        check_fits(window)
        legend = [a.name for a in tree.descendants(window) if a.getRole() == pyatspi.ROLE_CHECK_BOX]
        check("Gold" in legend and "Gold (%s)" % RIVAL in legend,
              "the legend does not name both games: %r" % legend[:12])
        gold = tree.find(window, CHARTS[0])
        check(gold is not None and "gold (%s) from 5000" % RIVAL.lower() in gold.description,
              "the gold chart does not describe the rival's gold: %r"
              % (gold.description if gold else None))
        tab = tree.find(window, "Table", {pyatspi.ROLE_PAGE_TAB})
        if check(tab is not None, "no Table tab"):
            tree.press(tab)
        table = tree.wait_for(lambda: tree.find(window, "History table", {pyatspi.ROLE_TABLE}), 5)
        if check(table is not None, "no table"):
            cells = table.queryTable()
            headings = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
            check(headings[:3] == ["Time", "Gold", "Mana"] and "Gold (%s)" % RIVAL in headings,
                  "the table's headings read %r" % headings)
            at = headings.index("Gold (%s)" % RIVAL) if "Gold (%s)" % RIVAL in headings else 1
            name = cells.getAccessibleAt(1, at).name
            check(name.startswith("Gold (%s) " % RIVAL), "a cell of theirs reads %r" % name)
            check(cells.getAccessibleAt(1, 1).name.startswith("Gold "),
                  "a cell reads %r" % cells.getAccessibleAt(1, 1).name)
    finally:
        desktop.close()


def in_a_game(game, config, journal):
    folder = tempfile.mkdtemp()
    played = os.path.join(folder, "game.cvs")
    shutil.copy(journal, played)
    desktop = a11y_session.Desktop(game, config, args=["--resume", played],
                                   screen="%dx%d" % SCREEN)
    try:
        app = desktop.find_app()
        main = tree.wait_for(lambda: tree.main_window(app), 30)
        if not check(main is not None, "no game window"):
            return
        main.queryComponent().grabFocus()
        window = None
        for _ in range(5):  # the window may still be settling under the keys
            subprocess.run(["xdotool", "key", "ctrl+h"], check=True)
            window = tree.wait_for(lambda: window_named(app, TITLE), 4)
            if window is not None:
                break
        if not check(window is not None, "Ctrl+H opened no History window"):
            return
        check(window.name == TITLE, "the window is titled %r" % window.name)
        print("Ctrl+H opened %r at %r" % (window.name, tree.extents(window)))
        check_fits(window)
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        gone = tree.wait_for(lambda: window_named(app, TITLE) is None or None, 5)
        check(gone, "Escape left the History window open")
        check(desktop.game.poll() is None, "Escape ended the game")
        check(tree.main_window(app) is not None and tree.showing(tree.main_window(app)),
              "the game's window went with it")
    finally:
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if shutil.which("xdotool") is None:
        a11y_session.skip("no xdotool on this machine")
    mode, game, config, journal = sys.argv[1:5]
    if mode == "game":
        in_a_game(game, config, journal)
    else:
        folder = tempfile.mkdtemp()
        try:
            rival = os.path.join(folder, "rival.cvs")
            with open(journal) as f:
                text = f.read()
            with open(rival, "w") as f:
                f.write(text.replace("0 0 <b>Aldric</b>", "0 0 Bea")
                        .replace("0 0 Vessany", "0 0 Lorn"))
            compared(game, config, journal, rival)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("the window fits 800 x 600, and " + ("Escape closes it alone" if mode == "game"
                                                else "compares two games"))
    return 0


sys.exit(main())
