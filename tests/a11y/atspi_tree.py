"""Reading the game's AT-SPI tree as a screen reader does: the controls of a window or a pane,
their names and the captions linked to them, and the actions they offer."""

import time

import pyatspi

# What a player acts on; labels and frames only tell.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_PROGRESS_BAR,
}
TEXT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT}

# The entries of the navigation column, top to bottom, and the panes they open.
NAVIGATION = ["Overview", "Postage", "Funding", "Hero", "Buildings", "Research", "Military",
              "Spy", "Map", "Options", "Quit"]

# The three web links below it: offered, never followed by the test.
LINKS = ["Official Site", "Report Bug", "Forum"]

# The tabs along the top of the Postage pane.
POSTAGE_TABS = ["Check Mail", "Send Letter", "Send Parcel", "Sent Mail"]


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(acc):
    """Every element below acc, depth first; a combo box's own list and items are skipped."""
    for child in children(acc):
        yield child
        if child.getRole() != pyatspi.ROLE_COMBO_BOX:
            yield from descendants(child)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def controls(root):
    """The controls under root that report themselves shown."""
    return [a for a in descendants(root) if a.getRole() in CONTROL_ROLES and showing(a)]


def unnamed(acc):
    return not (acc.name or "").strip()


def linked_to_caption(acc):
    return any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY for r in acc.getRelationSet())


def census(root):
    """(controls, without a name, text boxes not linked to a caption) under root."""
    found = controls(root)
    texts = [a for a in found if a.getRole() in TEXT_ROLES]
    return (len(found), sum(1 for a in found if unnamed(a)),
            sum(1 for a in texts if not linked_to_caption(a)))


def describe(acc):
    return "%s %r" % (acc.getRoleName(), acc.name)


def find(root, name, roles=None, description=None):
    """The first element under root with this name (and role, and description), or None."""
    for a in descendants(root):
        if a.name == name and (roles is None or a.getRole() in roles) and (
                description is None or a.description == description):
            return a
    return None


def wait_for(what, timeout=10.0, step=0.1):
    """what() until it is true, or None after timeout seconds."""
    deadline = time.time() + timeout
    while True:
        try:
            value = what()
        except Exception:  # pylint: disable=broad-except
            # The tree changed under the walk ("No such object path" from a window that just
            # went away, as the setup window does at Start): look again.
            value = None
        if value:
            return value
        if time.time() >= deadline:
            return None
        time.sleep(step)


def press_action(acc):
    """The index of acc's press (or click, or activate) action, or None."""
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "activate", "jump"):
            return i
    return None


def press(acc):
    index = press_action(acc)
    if index is None:
        raise AssertionError("%s offers no press action" % describe(acc))
    acc.queryAction().doAction(index)


def set_text(acc, text):
    acc.queryEditableText().setTextContents(text)


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def extents(acc):
    return acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def top_windows(app):
    return [w for w in children(app) if showing(w)]


def main_window(app):
    for w in children(app):
        if w.name == "Corvalund" and w.getRole() == pyatspi.ROLE_FRAME:
            return w
    return None


def setup_window(app):
    for w in children(app):
        if w.name == "Game Setup":
            return w
    return None


def message_box(app):
    for w in children(app):
        if w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and showing(w):
            return w
    return None


def pane_area(main):
    """The main window's pane area: the filler whose children are the panes' windows."""
    for a in descendants(main):
        if a.getRole() == pyatspi.ROLE_FILLER and a.childCount > 0 \
                and all(c.getRole() == pyatspi.ROLE_FRAME for c in children(a)):
            return a
    return None


def panes_in_front(main):
    """The panes of the main window's pane area that report themselves shown."""
    area = pane_area(main)
    return [p for p in children(area) if showing(p)] if area is not None else []


def all_panes(main):
    area = pane_area(main)
    return list(children(area)) if area is not None else []


def navigation_entries(main):
    """The entries of the navigation column by caption, and the version label."""
    entries = {}
    for heading, captions in (("Navigation", NAVIGATION), ("Game Links", LINKS)):
        column = find(main, heading, {pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL})
        for a in descendants(column) if column is not None else []:
            if a.name in captions and a.name not in entries:
                entries[a.name] = a
    for a in descendants(main):
        if (a.name or "").startswith("v") and a.name[1:2].isdigit():
            entries["version"] = a
            break
    return entries
