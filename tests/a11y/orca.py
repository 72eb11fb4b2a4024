"""The Orca screen reader on the test's private desktop, heard through its debug log.

Orca runs with no speech server and no sound device: its speech module is replaced by one that
refuses to load, so Orca only writes what it would say to its debug log, as "SPEECH OUTPUT"
lines, which are what a player would hear. Keys reach the game through xdotool.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

import a11y_session

# Python startup code for Orca: no speech module, and its debug log written line by line, so
# that what it said is in the file as soon as it is said.
SITECUSTOMIZE = '''
import builtins, os
_log = os.environ.get("CORVALUND_ORCA_LOG")
_open = builtins.open
def _open_line_buffered(file, mode="r", *args, **kwargs):
    if _log and str(file) == _log and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)
builtins.open = _open_line_buffered
# Orca refuses to start while another Orca of the same user runs anywhere on the machine, found
# with pgrep; each test's Orca has a desktop of its own, so the others are not looked for.
import subprocess
_popen = subprocess.Popen
class _Popen(_popen):
    def __init__(self, args, *rest, **kwargs):
        if isinstance(args, str) and args.startswith("pgrep ") and args.endswith(" orca"):
            args = "true"
        super().__init__(args, *rest, **kwargs)
subprocess.Popen = _Popen
'''
NO_SPEECH_SERVER = "raise ImportError('no speech server: this Orca only logs what it says')\n"

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\{|\s*$)", re.M)
# The same, with the time of day it was said at ("04:21:44.552305 - SPEECH OUTPUT: ...").
TIMED = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?:\{|\s*$)", re.M)
# What the game told Orca it shows: its announcements among them.
SHOWN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - EVENT MANAGER: object:state-changed:showing "
                   r"for \[notification \| (.*?)\] in \[application \| corvalund\] \(1,", re.M)


def available():
    """Why Orca cannot run here, or None."""
    for tool in ("orca", "xdotool"):
        if shutil.which(tool) is None:
            return "%s is not installed (./setup installs it)" % tool
    return None


class Orca:
    """Orca started on the desktop's buses; said() is what it has said so far."""

    def __init__(self, desktop):
        self.work = tempfile.mkdtemp(prefix="corvalund-orca-")
        quiet = os.path.join(self.work, "python")
        os.makedirs(os.path.join(quiet, "speechd"))
        with open(os.path.join(quiet, "sitecustomize.py"), "w") as f:
            f.write(SITECUSTOMIZE)
        with open(os.path.join(quiet, "speechd", "__init__.py"), "w") as f:
            f.write(NO_SPEECH_SERVER)
        self.log = os.path.join(self.work, "orca.log")
        env = dict(os.environ)
        env["PYTHONPATH"] = quiet
        env["CORVALUND_ORCA_LOG"] = self.log
        # Orca's settings and dconf stay in the test's folder.
        env["XDG_CONFIG_HOME"] = os.path.join(self.work, "config")
        env["XDG_DATA_HOME"] = os.path.join(self.work, "data")
        self.proc = subprocess.Popen(
            ["orca", "--disable", "braille", "-u", os.path.join(self.work, "prefs"),
             "--debug-file=" + self.log], env=env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        desktop.procs.append(self.proc)
        self.read = 0

    def ready(self, timeout=90):
        """Whether Orca came up: it says it is on when it has started."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                return False
            if any("Screen reader on" in s for s in self.said()):
                return True
            time.sleep(0.2)
        return False

    def said(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return [m.group(1) for m in SPOKEN.finditer(f.read())]
        except FileNotFoundError:
            return []

    def timed(self, pattern=TIMED):
        """(seconds since midnight, words) for each thing said so far, or for each pattern match."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return [(int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3)), m.group(4))
                for m in pattern.finditer(text)]

    def announced(self):
        """(seconds, words) of each announcement the game sent."""
        return self.timed(SHOWN)

    def after(self, *keys, quiet=1.0, longest=15.0):
        """Presses the keys (xdotool names; "t:TEXT" types TEXT) and returns what Orca said
        after them, once it has been quiet for a while."""
        self.read = len(self.said())
        for key in keys:
            if key.startswith("t:"):
                subprocess.run(["xdotool", "type", "--delay", "60", key[2:]], check=True)
            else:
                subprocess.run(["xdotool", "key", key], check=True)
                time.sleep(0.3)
        return self.listen(quiet, longest)

    def listen(self, quiet=1.0, longest=15.0):
        """What Orca says from now on, until it has been quiet for `quiet` seconds."""
        deadline = time.time() + longest
        heard = self.said()
        last_change = time.time()
        while time.time() < deadline:
            time.sleep(0.2)
            now = self.said()
            if len(now) != len(heard):
                heard = now
                last_change = time.time()
            elif time.time() - last_change >= quiet:
                break
        new = heard[self.read:]
        self.read = len(heard)
        return new

    def press(self, *keys):
        """Presses the keys (xdotool names; "t:TEXT" types TEXT) and returns at once."""
        for key in keys:
            if key.startswith("t:"):
                subprocess.run(["xdotool", "type", "--delay", "60", key[2:]], check=True)
            else:
                subprocess.run(["xdotool", "key", key], check=True)
                time.sleep(0.3)

    def wait_for(self, *words, longest=30.0):
        """What Orca says from now on, until every one of words has been said (each within a
        line) or longest seconds pass; what comes after the last of them is left for later."""
        deadline = time.time() + longest
        while True:
            heard = self.said()[self.read:]
            end = 0
            for w in words:
                at = next((i for i, line in enumerate(heard) if w in line), None)
                if at is None:
                    end = None
                    break
                end = max(end, at + 1)
            if end is not None or time.time() >= deadline:
                end = len(heard) if end is None else end
                self.read += end
                return heard[:end]
            time.sleep(0.2)

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def start(game, config_home, args=(), window_manager=None):
    """The desktop with Orca on it and then the game; (desktop, orca). A window manager, when
    named, runs on the desktop before Orca, as on a player's."""
    holder = {}

    def with_orca(desktop):
        if window_manager is not None:
            desktop.procs.append(subprocess.Popen([window_manager], stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL))
        holder["orca"] = Orca(desktop)
        if not holder["orca"].ready():
            desktop.close()
            raise RuntimeError("Orca did not start (its log: %s)" % holder["orca"].log)

    desktop = a11y_session.Desktop(game, config_home, before_game=with_orca, args=args)
    return desktop, holder["orca"]
