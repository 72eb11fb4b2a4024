"""A private desktop for talking to the game through AT-SPI, as a screen reader does.

Starts a virtual X server, a session bus and the accessibility bus in a runtime folder of its
own (so that two runs on one machine never share a bus), then the game with Qt's
accessibility bridge on, and finds the game's application in the AT-SPI tree.
"""

import os
import random
import shutil
import socket
import subprocess
import sys
import tempfile
import time

# The exit code that tells ctest the test was skipped.
SKIP = 77

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


def inside_private_bus(argv):
    """Runs this script again inside its own session bus and runtime folder, unless it is."""
    if os.environ.get("CORVALUND_A11Y_INSIDE") == "1":
        return
    if shutil.which("Xvfb") is None:
        skip("no display server (Xvfb) on this machine")
    for tool in ("dbus-run-session", LAUNCHER):
        if shutil.which(tool) is None and not os.access(tool, os.X_OK):
            sys.exit("missing %s: run ./setup" % tool)
    runtime = tempfile.mkdtemp(prefix="corvalund-a11y-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ)
    env["XDG_RUNTIME_DIR"] = runtime
    env["CORVALUND_A11Y_INSIDE"] = "1"
    # Nothing of the caller's desktop leaks in: no display, no bus, no accessibility bus.
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(name, None)
    try:
        code = subprocess.call(["dbus-run-session", "--", sys.executable] + argv, env=env)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)


class Desktop:
    """Xvfb, the accessibility bus and the game; stops them all on close()."""

    def __init__(self, game, config_home, before_game=None, args=(), screen="1280x1024"):
        """before_game(desktop), if given, runs once the buses are up, before the game; args
        go to the game; screen is the X server's size."""
        self.procs = []
        number = None
        for _ in range(5):
            xvfb, number = self.start_xvfb(screen)
            if number is not None:
                break
        if number is None:
            self.close()
            sys.exit("Xvfb did not start")
        self.procs.append(xvfb)
        os.environ["DISPLAY"] = ":" + number
        self.procs.append(subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if before_game is not None:
            before_game(self)
        env = dict(os.environ)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_CONFIG_HOME"] = config_home
        env.pop("QT_SCALE_FACTOR", None)
        self.game = subprocess.Popen([game] + list(args), env=env)
        self.procs.append(self.game)
        self.app = None

    @staticmethod
    def start_xvfb(screen):
        # Clients reach a display through its abstract socket first, a name that X servers of
        # other folders (with a /tmp of their own) share: a number is taken at random, far
        # from the usual ones, and only where it has no lock file and no server answers.
        number = str(random.randint(200, 29999))
        if os.path.exists("/tmp/.X%s-lock" % number) or Desktop.answers(number):
            return None, None
        # -noreset: the server would otherwise reset, refusing connections for a moment,
        # whenever its last client leaves, as the probe below and the bus launcher do.
        xvfb = subprocess.Popen(
            ["Xvfb", ":" + number, "-screen", "0", screen + "x24", "-nolisten", "tcp",
             "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if xvfb.poll() is not None:
                return None, None
            if Desktop.answers(number):
                return xvfb, number
            time.sleep(0.1)
        xvfb.kill()
        xvfb.wait()
        return None, None

    @staticmethod
    def answers(number):
        """Whether an X server listens on the display's abstract socket."""
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            try:
                s.connect("\0/tmp/.X11-unix/X" + number)
            except OSError:
                return False
        return True

    def find_app(self, name="corvalund", timeout=30):
        import pyatspi

        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.game.poll() is not None:
                raise RuntimeError("the game ended early (exit %s)" % self.game.returncode)
            try:
                desktop = pyatspi.Registry.getDesktop(0)
                for i in range(desktop.childCount):
                    app = desktop.getChildAtIndex(i)
                    if app is not None and app.name == name:
                        self.app = app
                        return app
            except Exception:  # the registry may not be up yet
                pass
            time.sleep(0.2)
        raise RuntimeError("the game never appeared on the accessibility bus")

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.procs = []
