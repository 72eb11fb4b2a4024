#!/usr/bin/python3
"""The game played through AT-SPI alone, as a screen reader player would: the ruler and the
realm named, Start pressed, every pane opened through its navigation entry, homes ordered on
Buildings and the homes figure read rising; on every screen no shown control is unnamed and
every navigation entry offers a press action.

    screen_reader_test.py GAME CONFIG_HOME

Prints, for every screen reached, its shown controls, those without a name and the text boxes
linked to no caption. Runs in a private session bus, accessibility bus, runtime folder and X server of its own; exits
77 (a skip) only where the machine has no Xvfb.
"""

import os
import subprocess
import sys

# The source tree stays as checked out: no byte-code beside the helpers.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402

a11y_session.inside_private_bus(sys.argv)

import pyatspi  # noqa: E402

import atspi_tree as tree  # noqa: E402

failures = []
# (screen, controls, without a name, text boxes not linked to a caption), as each is reached.
measured = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)
    return ok


def all_named(root, where):
    for acc in tree.controls(root):
        check(not tree.unnamed(acc), "%s: %s has no accessible name" % (where, tree.describe(acc)))
    # What is visible in a shown pane is shown, scrolled into view or not.
    for acc in tree.descendants(root):
        if acc.getState().contains(pyatspi.STATE_VISIBLE):
            check(tree.showing(acc), "%s: %s is visible but not showing" % (where,
                                                                          tree.describe(acc)))


def linked(root, where):
    # Qt names a combo box by its value on this desktop, as others do: a screen reader reads
    # its heading through the labelled-by link, which every box and list must have.
    for acc in tree.controls(root):
        if acc.getRole() in tree.TEXT_ROLES | {pyatspi.ROLE_COMBO_BOX}:
            check(tree.linked_to_caption(acc),
                  "%s: %s is linked to no caption" % (where, tree.describe(acc)))


def activate(acc):
    # Whether it offers the action at all is checked once, for every entry.
    if tree.press_action(acc) is not None:
        tree.press(acc)


def answer_message_box(app):
    box = tree.message_box(app)
    if box is None:
        return None
    ok = tree.find(box, "OK", {pyatspi.ROLE_PUSH_BUTTON})
    said = [a.name for a in tree.descendants(box) if a.getRole() == pyatspi.ROLE_LABEL]
    tree.press(ok)
    tree.wait_for(lambda: tree.message_box(app) is None, 5)
    return " / ".join(n for n in said if n)


def start_game(app):
    setup = tree.wait_for(lambda: tree.setup_window(app), 10)
    if not check(setup is not None, "the setup window is not on the bus"):
        return None
    measured.append(("setup",) + tree.census(setup))
    all_named(setup, "setup")
    linked(setup, "setup")
    ruler = tree.find(setup, "Ruler name", tree.TEXT_ROLES)
    realm = tree.find(setup, "Realm name", tree.TEXT_ROLES)
    start = tree.find(setup, "Start Game", {pyatspi.ROLE_PUSH_BUTTON})
    if not check(None not in (ruler, realm, start), "setup: name boxes or Start not found"):
        return None
    tree.set_text(ruler, "Aldric")
    tree.set_text(realm, "Vessany")
    tree.press(start)
    main = tree.wait_for(lambda: tree.main_window(app) or tree.message_box(app), 10)
    if main is not None and main.getRole() != pyatspi.ROLE_FRAME:
        check(False, "Start answered %r to names set through AT-SPI" % answer_message_box(app))
        return None
    check(main is not None, "Start did not open the main window")
    return main


def open_pane(main, entries, caption):
    entry = entries.get(caption)
    if not check(entry is not None, "no navigation entry %r" % caption):
        return None
    activate(entry)
    panes = tree.wait_for(lambda: (lambda p: p if len(p) == 1 else None)(tree.panes_in_front(main)),
                          5)
    if not check(panes is not None, "%s: not exactly one pane reports itself shown" % caption):
        return None
    pane = panes[0]
    measured.append((caption if caption != "version" else "Cheat",) + tree.census(pane))
    check(len(tree.controls(pane)) > 0 or caption == "Map",
          "%s: the pane shows no control to a screen reader" % caption)
    all_named(pane, caption)
    return pane


def postage_views(pane):
    """Each of Postage's four views through its tab, named throughout."""
    for caption in tree.POSTAGE_TABS:
        tab = tree.find(pane, caption)
        if not check(tab is not None and tree.press_action(tab) is not None,
                     "Postage: the tab %r offers no press action" % caption):
            continue
        tree.press(tab)
        tree.wait_for(lambda: tree.controls(pane), 2)
        all_named(pane, "Postage, " + caption)


def homes_figure(pane):
    """The figure under the heading "Homes", found by place as a sighted player finds it."""
    frame = tree.find(pane, "Population Buildings")
    heading = tree.find(frame, "Homes", {pyatspi.ROLE_LABEL})
    at = tree.extents(heading)
    below = [a for a in tree.children(frame) if a.getRole() == pyatspi.ROLE_LABEL
             and tree.extents(a).x == at.x and tree.extents(a).y > at.y]
    return min(below, key=lambda a: tree.extents(a).y)


def order_homes(app, pane):
    figure = homes_figure(pane)
    before = int(figure.name)
    box = tree.find(pane, "Homes, Ordering", tree.TEXT_ROLES)
    build = tree.find(pane, "Build", {pyatspi.ROLE_PUSH_BUTTON}, "Build the homes ordered")
    if not check(None not in (box, build), "Buildings: the homes order box or its Build"):
        return
    tree.set_text(box, "2")
    tree.press(build)
    rose = tree.wait_for(lambda: int(homes_figure(pane).name) == before + 2, 5)
    if not rose:
        said = answer_message_box(app)
        if said:
            print("the game said: " + said)
    check(rose, "Buildings: the homes figure stayed %d after ordering 2" % before)


def main():
    game, config = sys.argv[1], sys.argv[2]
    desktop = a11y_session.Desktop(game, config)
    try:
        app = desktop.find_app()
        window = start_game(app)
        if window is None:
            return 1
        entries = tree.navigation_entries(window)
        for caption in tree.NAVIGATION + tree.LINKS + ["version"]:
            if check(caption in entries, "no navigation entry %r" % caption):
                check(tree.press_action(entries[caption]) is not None,
                      "navigation entry %r offers no press action" % caption)
        for caption in tree.NAVIGATION[:-1]:
            pane = open_pane(window, entries, caption)
            if pane is not None and caption == "Buildings":
                order_homes(app, pane)
            if pane is not None and caption == "Postage":
                postage_views(pane)
        if "version" in entries:
            open_pane(window, entries, "version")
        if "Quit" in entries:
            activate(entries["Quit"])
            try:
                code = desktop.game.wait(10)
                check(code == 0, "Quit: the game exited with %s" % code)
            except subprocess.TimeoutExpired:
                check(False, "Quit did not end the game")
    finally:
        desktop.close()
    print("| screen | controls | without an accessible name | text boxes not linked to a caption |")
    print("|---|---|---|---|")
    for row in measured:
        print("| %s | %d | %d | %d |" % row)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("every screen named, every pane reached, homes ordered")
    return 0


sys.exit(main())
