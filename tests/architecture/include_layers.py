#!/usr/bin/env python3
"""Fails when an #include line runs against the layers of docs/architecture.md.

Every C++ source of the project is read; each include of a project file, quoted or in angle
brackets, is taken by its first folder and checked against what the including folder may use.
Usage:

    include_layers.py SOURCE_ROOT     check the tree, print every include that breaks a rule
    include_layers.py --self-test     check the checker on small trees of its own
"""

import os
import sys
import tempfile

# Top to bottom; a folder may include its own layer and every layer below it, never one above.
LAYERS = [
    ("app", ["app"]),
    ("ui", ["ui"]),
    ("journal", ["journal"]),
    ("script", ["script"]),
    ("chronicle", ["chronicle"]),
    ("screens", ["game", "shell", "funding", "buildings", "military", "research", "intel",
                 "cheat"]),
    ("foundation", ["foundation"]),
]

# Beside the layers. settings/ reads the settings file with Qt Core, so of the layers only the
# Qt side above script takes it; the core stays free of Qt.
SETTINGS_USERS = {"journal", "ui", "app", "tools"}
# What each folder beside the layers may include, besides itself.
BESIDE = {
    "settings": {"foundation"},
    "tools": {"script", "chronicle", "screens", "foundation", "settings"},
    # The icon renderer of the build draws the artwork and nothing of the game.
    "packaging": set(),
}
# The folders that show or keep the realm's figures read them from game/realm_figures.h, never
# from a screen's fields: none of them includes a screen's header.
FIGURE_READERS = {"ui", "journal", "chronicle"}
# Tests, benchmarks, fuzz targets and developer tools may include anything.
ANYTHING = {"tests", "bench", "fuzz", "dev"}

SOURCE_ENDINGS = (".cpp", ".h", ".h.in")
SKIPPED_DIRS = {"build"}

FOLDER_LAYER = {folder: name for name, folders in LAYERS for folder in folders}
RANK = {name: rank for rank, (name, _) in enumerate(LAYERS)}


def layer_of(folder):
    """The layer's name of a top folder, its own name beside the layers, or None."""
    if folder in FOLDER_LAYER:
        return FOLDER_LAYER[folder]
    if folder in BESIDE or folder in ANYTHING:
        return folder
    return None


def allowed(source_layer, target_layer):
    if source_layer in ANYTHING or source_layer == target_layer:
        return True
    if target_layer in ANYTHING:
        return False
    if target_layer == "settings":
        return source_layer in SETTINGS_USERS
    if source_layer in BESIDE:
        return target_layer in BESIDE[source_layer]
    if target_layer in BESIDE:
        return False
    return RANK[target_layer] > RANK[source_layer]


def project_includes(path):
    """The includes of project files: every quoted one, and those in angle brackets whose first
    folder is one of the project's (<QtCore/QString> is not)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text.startswith("#"):
                continue
            text = text[1:].lstrip()
            if not text.startswith("include"):
                continue
            text = text[len("include"):].strip()
            if text.startswith('"') and text.count('"') >= 2:
                yield number, text[1:text.index('"', 1)]
            elif text.startswith("<") and ">" in text:
                target = text[1:text.index(">")]
                if "/" in target and layer_of(target.split("/", 1)[0]) is not None:
                    yield number, target


def sources(root):
    for top in sorted(os.listdir(root)):
        here = os.path.join(root, top)
        if top.startswith(".") or top in SKIPPED_DIRS or not os.path.isdir(here):
            continue
        for folder, dirs, files in os.walk(here):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "build")
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield top, os.path.relpath(os.path.join(folder, name), root)


def check(root):
    """Every broken rule under root, one line each."""
    problems = []
    unplaced = set()
    for top, rel in sources(root):
        source_layer = layer_of(top)
        if source_layer is None:
            unplaced.add(top)
            continue
        is_header = rel.endswith((".h", ".h.in"))
        for number, target in project_includes(os.path.join(root, rel)):
            if "/" not in target:
                continue  # a file beside the includer
            target_top = target.split("/", 1)[0]
            target_layer = layer_of(target_top)
            where = f"{rel}:{number}: #include \"{target}\""
            if target_layer is None:
                problems.append(f"{where}: {target_top}/ is in no layer")
            elif not allowed(source_layer, target_layer):
                problems.append(f"{where}: {source_layer} may not include {target_layer}")
            elif (source_layer == "screens" and is_header
                  and os.path.basename(target).startswith("frm_")):
                # A screen knows the others by the declarations in game/corvalund.h; only its
                # .cpp includes their headers, so no header cycle can form between screens.
                problems.append(f"{where}: a screen's header includes no screen's header")
            elif (top in FIGURE_READERS and target_layer == "screens"
                  and os.path.basename(target).startswith("frm_")):
                problems.append(f"{where}: {top}/ reads the figures from game/realm_figures.h, "
                                f"not from a screen")
    for top in sorted(unplaced):
        problems.append(f"{top}/: sources in a folder that is in no layer "
                        f"(add it to the layer list and to docs/architecture.md)")
    return problems


def self_test():
    # (files of a small tree, whether the check must pass)
    cases = [
        ({"foundation/a.h": "", "shell/frm_x.cpp": '#include "foundation/a.h"'}, True),
        ({"foundation/a.h": '#include "ui/w.h"', "ui/w.h": ""}, False),
        ({"foundation/a.h": '#  include "game/corvalund.h"'}, False),
        ({"script/s.cpp": '#include "journal/j.h"'}, False),
        ({"script/s.cpp": '#include "settings/settings.h"'}, False),
        ({"ui/u.cpp": '#include "settings/settings.h"\n#include "game/realm_figures.h"'}, True),
        ({"ui/u.cpp": '#include "shell/frm_main1.h"'}, False),
        ({"journal/k.cpp": '#include "shell/frm_optionsc.h"'}, False),
        ({"app/main.cpp": '#include "shell/frm_gamestart.h"'}, True),
        ({"tools/main.cpp": '#include "script/driver.h"\n#include "settings/settings.h"'}, True),
        ({"tools/main.cpp": '#include "ui/mirror.h"'}, False),
        ({"ui/u.cpp": '#include "tools/main.h"'}, False),
        ({"ui/u.cpp": '#include "tests/fixture.h"'}, False),
        ({"chronicle/c.cpp": '#include "intel/frm_spy.h"'}, False),
        ({"chronicle/c.cpp": '#include "military/unit_catalogue.h"'}, True),
        ({"intel/frm_spy.cpp": '#include "chronicle/c.h"'}, False),
        ({"shell/frm_main1.cpp": '#include "military/frm_unitsc.h"'}, True),
        ({"shell/frm_main1.h": '#include "military/frm_unitsc.h"'}, False),
        ({"buildings/b.h": '#include "military/unit_catalogue.h"'}, True),
        ({"settings/s.cpp": '#include "script/fields.h"'}, False),
        ({"tests/t.cpp": '#include "app/x.h"\n#include "local.h"'}, True),
        ({"ui/history/h.cpp": '#include "ui/mirror.h"\n#include "app/x.h"'}, False),
        ({"notes/n.cpp": ""}, False),
        ({"foundation/a.cpp": '// #include "ui/w.h" in a comment\n#include <vector>'}, True),
        ({"foundation/a.cpp": '#include <ui/w.h>'}, False),
        ({"foundation/a.cpp": '#include <QtCore/QString>\n#include <gtest/gtest.h>'}, True),
    ]
    failed = 0
    for number, (files, passes) in enumerate(cases, 1):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                    f.write(text + "\n")
            problems = check(root)
            if (not problems) != passes:
                failed += 1
                print(f"case {number} {sorted(files)}: expected to "
                      f"{'pass' if passes else 'fail'}, got {problems or 'no problem'}")
    print(f"{len(cases) - failed} of {len(cases)} cases as expected")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems = check(argv[1])
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} include(s) against the layers of docs/architecture.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
