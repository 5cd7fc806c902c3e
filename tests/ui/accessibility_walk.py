#!/usr/bin/python3
# accessibility_walk.py VELK [--dump]: starts the real window on an accessibility bus of its own,
# under a virtual X server, on a checksum list of a small folder (one file intact, one changed,
# one missing), and walks what a screen reader finds there:
#   - every toolbar button, menu item and box has a name;
#   - the list is a table whose cells read each row's name, state and digest;
#   - the status bar reads the signature's verdict and the files';
#   - the keyboard focus is on the list.
# Exits 77 (a skip) where pyatspi, the accessibility bus, Xvfb, openbox or the D-Bus daemon is
# missing. Every wait has a bound,
# and every process it starts (the X server, the bus and what the bus starts, VELK) is ended.
# --dump prints the tree the walk sees.
import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
SKIP = 77
TIMEOUT = 30  # seconds for VELK to appear on the bus and for its list to fill
WALK_SECONDS = 240  # the whole walk: a reader's call to a window that hangs waits 25 s each


class WalkTimedOut(Exception):
    pass


def stop_walk(signum, frame):
    raise WalkTimedOut(f"signal {signum}")


def read_line(pipe, seconds):
    """The first line a child writes to `pipe`, or None when it writes none within `seconds`."""
    deadline = time.monotonic() + seconds
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([pipe], [], [], left)[0]:
            return None
        chunk = os.read(pipe.fileno(), 4096)
        if not chunk:
            return None
        data += chunk
    return data.split(b"\n", 1)[0].decode()


def end(process):
    """Ends the process and everything started in its session: the bus starts the accessibility
    bus and its registry, which stay in the session of the bus daemon."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=5)
            time.sleep(0.2)  # the group's other members take their signal too
        except subprocess.TimeoutExpired:
            continue
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def start(args, **kwargs):
    return subprocess.Popen(args, start_new_session=True, **kwargs)


def write_fixture(folder):
    """A folder of three files and the sha256sum list of it; then one file changes and one goes.
    Gives each file's digest as the list has it."""
    names = ["intact.txt", "changed.txt", "gone.txt"]
    for name in names:
        with open(os.path.join(folder, name), "w") as f:
            f.write(name + "\n")
    listed = subprocess.run(["sha256sum", "--"] + names, cwd=folder, check=True, capture_output=True).stdout
    with open(os.path.join(folder, "SHA256SUMS"), "wb") as f:
        f.write(listed)
    with open(os.path.join(folder, "changed.txt"), "a") as f:
        f.write("more\n")
    os.remove(os.path.join(folder, "gone.txt"))
    return {line.split()[1]: line.split()[0] for line in listed.decode().splitlines()}


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        if child is not None:
            yield from walk(child, depth + 1)


def role(node):
    return node.getRoleName()


def wait_for(what, seconds=TIMEOUT):
    """The first true value of what() within `seconds`, else None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = what()
        if value:
            return value
        time.sleep(0.2)
    return None


def check(app, pyatspi, digests, failures):
    nodes = list(walk(app))
    fail = failures.append

    # Toolbar buttons, menu items and boxes. A box's own name is the item it shows; a reader
    # says what it is for from the label it is labelled by.
    for toolbar in [n for n, _ in nodes if role(n) == "tool bar"]:
        for node, _ in walk(toolbar):
            if role(node) in ("push button", "toggle button", "check box") and not node.name:
                fail(f"a {role(node)} of the toolbar has no name")
    if not any(role(n) == "menu item" for n, _ in nodes):
        fail("no menu item was found")
    for node, _ in nodes:
        if role(node) in ("menu item", "check menu item", "radio menu item") and not node.name:
            parent = node.parent.name if node.parent else "?"
            fail(f"a {role(node)} under '{parent}' has no name")
    boxes = [n for n, _ in nodes if role(n) == "combo box"]
    if not boxes:
        fail("no box was found")
    labels = set()
    for box in boxes:
        if not box.name:
            fail("a box has no name")
        for relation in box.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                labels.update(relation.getTarget(i).name for i in range(relation.getNTargets()))
    if not {"Algorithm", "Encoding"} <= labels:
        fail(f"the boxes are labelled {sorted(labels)}, not Algorithm and Encoding")

    # The list: a table whose cells read each row.
    lists = [n for n, _ in nodes if n.name == "Files"]
    if not lists:
        fail("no list named Files was found")
        return
    view = lists[0]
    if role(view) not in ("table", "tree table"):
        fail(f"the list is a {role(view)}, not a table")
    cells = view.queryTable()
    rows = [" | ".join(cells.getAccessibleAt(r, c).name or "" for c in range(cells.nColumns))
            for r in range(cells.nRows)]
    if len(rows) != 3:
        fail(f"the list has {len(rows)} rows, not 3: {rows}")
    expected = {"intact.txt": "intact.txt, Verified | " + digests["intact.txt"].upper(),
                "changed.txt": "changed.txt, Failed | ",
                "gone.txt": "gone.txt, Could not be read | "}
    for name, start in expected.items():
        if not any(text.startswith(start) for text in rows):
            fail(f"no row reads '{start}...': the rows read {rows}")

    # The verdicts in the status bar, after the signature's: a list named SHA256SUMS is one a
    # distribution would sign, and this one has no signature.
    bars = [n for n, _ in nodes if role(n) == "status bar"]
    texts = [n.name for bar in bars for n, _ in walk(bar) if n.name]
    if "Not signed; 1 verified, 1 failed, 1 could not be read" not in texts:
        fail(f"the status bar does not read the signature and the verdicts: it reads {texts}")

    # The keyboard focus on the list, or on a cell of it.
    focused = [n for n, _ in nodes if n.getState().contains(pyatspi.STATE_FOCUSED)]
    if not focused or any(n != view and n.parent != view for n in focused):
        fail("the keyboard focus is not on the list: it is on " +
             (", ".join(f"{role(n)} '{n.name}'" for n in focused) or "nothing"))


def main():
    velk = os.path.abspath(sys.argv[1])
    dump = "--dump" in sys.argv
    if importlib.util.find_spec("pyatspi") is None:
        print("SKIP: python3-pyatspi is not installed")
        return SKIP
    for tool in ("Xvfb", "dbus-daemon", "openbox", "sha256sum"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed")
            return SKIP
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        print("SKIP: the accessibility bus (at-spi2-core) is not installed")
        return SKIP

    work = tempfile.mkdtemp()
    started = []
    # An alarm or a TERM ends the walk through the clean-up below.
    signal.signal(signal.SIGALRM, stop_walk)
    signal.signal(signal.SIGTERM, stop_walk)
    signal.alarm(WALK_SECONDS)
    try:
        # Xvfb writes the number of a free display once it listens.
        display_read, display_write = os.pipe()
        xvfb = start(["Xvfb", "-displayfd", str(display_write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                     pass_fds=[display_write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(xvfb)
        os.close(display_write)
        with os.fdopen(display_read, "rb") as pipe:
            display = read_line(pipe, 15)
        if not display:
            print("SKIP: Xvfb did not start")
            return SKIP
        bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                    stderr=subprocess.DEVNULL)
        started.append(bus)
        address = read_line(bus.stdout, 15)
        if not address:
            print("SKIP: the D-Bus daemon did not start")
            return SKIP
        # A window manager gives the window the keyboard focus, as a desktop does.
        started.append(start(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=":" + display),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        home = os.path.join(work, "home")
        os.makedirs(home)
        os.environ.update(DISPLAY=":" + display, DBUS_SESSION_BUS_ADDRESS=address, HOME=home,
                          XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        # The accessibility library learns the bus's address when it is loaded.
        import pyatspi
        try:
            pyatspi.Registry.getDesktop(0).childCount
        except Exception as error:
            print(f"SKIP: the accessibility bus did not start ({error})")
            return SKIP

        folder = os.path.join(work, "files")
        os.makedirs(folder)
        digests = write_fixture(folder)
        window = start([velk, "/cfg", os.path.join(work, "velk.cfg"), os.path.join(folder, "SHA256SUMS")],
                       env=dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                LC_ALL="C.UTF-8", LANGUAGE=""),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(window)

        def find_app():
            for app in children(pyatspi.Registry.getDesktop(0)):
                try:
                    if app is not None and app.get_process_id() == window.pid:
                        return app
                except Exception:
                    pass
            return None

        app = wait_for(find_app)
        if app is None:
            print("FAIL: VELK did not appear on the accessibility bus")
            return 1

        def filled():  # the list's three rows are checked
            for node, _ in walk(app):
                if node.name == "Files":
                    try:
                        t = node.queryTable()
                        return t.nRows == 3 and "Could not be read" in " ".join(
                            t.getAccessibleAt(r, 0).name or "" for r in range(3))
                    except Exception:
                        return False
            return False

        def list_focused():  # the window manager has made the window active
            return any(node.name == "Files" and node.getState().contains(pyatspi.STATE_FOCUSED)
                       for node, _ in walk(app))

        wait_for(filled)
        wait_for(list_focused, 10)
        if dump:
            for node, depth in walk(app):
                print("  " * depth + f"{role(node)} '{node.name}' {[s.value_nick for s in node.getState().getStates()]}")
        failures = []
        check(app, pyatspi, digests, failures)
        for failure in failures:
            print("FAIL: " + failure)
        if not failures:
            print("a screen reader finds every control named, the list's rows, the verdicts and the focus")
        return 1 if failures else 0
    except WalkTimedOut as stopped:
        print(f"FAIL: the walk was stopped before its end ({stopped})")
        return 1
    finally:
        # The clean-up has bounds of its own, and a second signal must not cut it short.
        signal.alarm(0)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        for process in reversed(started):
            end(process)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
