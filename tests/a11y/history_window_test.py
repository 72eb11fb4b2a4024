#!/usr/bin/python3
"""The History window through AT-SPI, as a screen reader player meets it: `corvalund --history`
on a journal, each chart found by its name and described in words, the Table tab opened, and
the table walked row by row, each row the driver's sample of the same journal and each cell
read with its column's heading.

    history_window_test.py GAME DRIVER CONFIG_HOME JOURNAL

Runs in a private session bus, accessibility bus, runtime folder and X server of its own; exits
77 (a skip) only where the machine has no Xvfb.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402

a11y_session.inside_private_bus(sys.argv)

import pyatspi  # noqa: E402

import atspi_tree as tree  # noqa: E402

CHARTS = ["Gold and mana", "People and jobs", "Military, miners and gatherers",
          "Homes, workplaces and surveyors", "Income", "Research", "Rating and unemployment",
          "Mail sent"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)
    return ok


def game_time(seconds):
    """A sample's time as the table writes it: "0d 01:40:00"."""
    s = int(float(seconds))
    return "%dd %02d:%02d:%02d" % (s // 86400, s // 3600 % 24, s // 60 % 60, s % 60)


def driver_history(driver, config, journal):
    """The driver's CSV of the journal's game: the header, then a row a sample."""
    with open(journal) as f:
        script = f.read()
    env = dict(os.environ, XDG_CONFIG_HOME=config)
    out = subprocess.run([driver], input=script + "history\n", capture_output=True, text=True,
                         env=env, check=True).stdout.splitlines()
    at = next(i for i, line in enumerate(out) if line.startswith("seconds,"))
    rows = []
    for line in out[at + 1:]:
        if "," not in line:
            break
        rows.append(line.split(","))
    return out[at].split(","), rows


def history_window(app, title):
    for w in tree.children(app):
        if w.name == title and tree.showing(w):
            return w
    return None


def walk_table(window, header, rows):
    tab = tree.find(window, "Table", {pyatspi.ROLE_PAGE_TAB})
    if not check(tab is not None, "no Table tab"):
        return
    tree.press(tab)
    table = tree.wait_for(lambda: tree.find(window, "History table", {pyatspi.ROLE_TABLE}), 5)
    if not check(table is not None and tree.showing(table), "the Table tab shows no table"):
        return
    check(table.getState().contains(pyatspi.STATE_FOCUSABLE), "the table takes no focus")
    cells = table.queryTable()
    check(cells.nRows == len(rows), "the table has %d rows, the driver %d samples"
          % (cells.nRows, len(rows)))
    # The CSV's columns, then the events of the sample's moment.
    check(cells.nColumns == len(header) + 1, "the table has %d columns, the CSV %d"
          % (cells.nColumns, len(header)))
    headings = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
    check(headings[0] == "Time" and headings[1:3] == ["Gold", "Mana"]
          and headings[-1] == "Events", "the table's headings read %r" % headings)
    # Each cell is read with its column's heading.
    for r in range(min(cells.nRows, len(rows))):
        said = [cells.getAccessibleAt(r, c).name for c in range(len(header))]
        expected = ["%s %s" % (h, v) for h, v in
                    zip(headings, [game_time(rows[r][0])] + rows[r][1:])]
        if not check(said == expected, "row %d reads %r, the driver's sample is %r"
                     % (r, said, expected)):
            break
    homes = [r for r in range(cells.nRows)
             if cells.getAccessibleAt(r, 0).name == "Time 0d 00:10:00"]
    check(homes and cells.getAccessibleAt(homes[0], len(header)).name
          == "Events order Homes: 2 bought for 2000 gold",
          "ten minutes in, the homes bought are not read")
    print("walked %d rows of %d columns" % (cells.nRows, cells.nColumns))


def main():
    game, driver, config, journal = sys.argv[1:5]
    header, rows = driver_history(driver, config, journal)
    desktop = a11y_session.Desktop(game, config, args=["--history", journal])
    try:
        app = desktop.find_app()
        title = "Corvalund History: <b>Aldric</b> of Vessany"
        window = tree.wait_for(lambda: history_window(app, title), 20)
        if not check(window is not None, "no window %r on the bus" % title):
            return 1
        for name in CHARTS:
            chart = tree.find(window, name)
            if not check(chart is not None, "no chart named %r" % name):
                continue
            print("%s: %s" % (name, chart.description))
            check(chart.description.startswith(name + " over 1 hour 40 minutes: "),
                  "%s is described %r" % (name, chart.description))
            check(chart.getState().contains(pyatspi.STATE_FOCUSABLE),
                  "the chart %r takes no focus" % name)
        gold = tree.find(window, CHARTS[0])
        if gold is not None:
            check("gold from 5000 to %s" % rows[-1][1] in gold.description,
                  "the gold chart does not end at the last sample's %s" % rows[-1][1])
        walk_table(window, header, rows)
    finally:
        desktop.close()
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("the charts named and described, the table read row by row")
    return 0


sys.exit(main())
