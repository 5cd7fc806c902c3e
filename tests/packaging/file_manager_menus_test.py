#!/usr/bin/python3
# file_manager_menus_test.py RESOURCES APP_ID: the "Hash with VELK" and "Verify with VELK"
# entries of Dolphin, Nemo, Thunar and Caja are read by GLib's key-file parser as those file
# managers read them, follow each one's rules, carry Dolphin's names in English and Russian,
# and hand VELK every selected name exactly, whatever bytes it holds.
import os
import select
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

ACTIONS = ("hash", "verify")
ENTRY = "Desktop Entry"
# The field codes a desktop entry's Exec line may hold; of the ones naming files, one at most.
FIELD_CODES = {"%f", "%F", "%u", "%U", "%i", "%c", "%k"}
FILE_CODES = {"%f", "%F", "%u", "%U"}
# Names that break an Exec line that pastes them into text: quotes, a backslash, a shell's
# specials, a line break, a space at the end, and bytes that are not UTF-8.
AWKWARD_NAMES = [b"plain.txt", b"a b\"c'd\\e$f`g;h&i|j", b"line\nbreak ", b"\xff\xfe latin1 \xe9.sha256", b"%F %U"]

failures = []


def fail(message):
    failures.append(message)


def key_file(path):
    keys = GLib.KeyFile()
    try:
        keys.load_from_file(path, GLib.KeyFileFlags.KEEP_TRANSLATIONS)
    except GLib.Error as e:
        fail(f"{path}: GLib cannot read it: {e.message}")
        return None
    return keys


def get(keys, group, key, locale=None):
    try:
        if locale:
            return keys.get_locale_string(group, key, locale)
        return keys.get_string(group, key)
    except GLib.Error:
        return None


def check_exec(path, command, codes):
    """The command splits into a program and arguments; file names come in only by one of
    `codes`, standing alone as an argument, never inside a shell's command line."""
    try:
        _, argv = GLib.shell_parse_argv(command)
    except GLib.Error as e:
        fail(f"{path}: Exec={command} does not split: {e.message}")
        return
    if argv[0] != "velk":
        fail(f"{path}: Exec={command} starts {argv[0]}, not velk")
    used = [a for a in argv[1:] if a in FILE_CODES | codes]
    stray = [a for a in argv[1:] if "%" in a and a not in codes]
    if len(used) != 1 or stray:
        fail(f"{path}: Exec={command} must pass the files by one of {sorted(codes)} alone")


def check_dolphin(path):
    """KDE's rules for a service menu, which desktop-file-validate would reject for its
    Type=Service: the type, the plug-in's service type and MIME types, and each action named
    in Actions= as a [Desktop Action] group with a Name and an Exec of valid field codes."""
    keys = key_file(path)
    if keys is None:
        return None
    if get(keys, ENTRY, "Type") != "Service":
        fail(f"{path}: Type is not Service")
    if "KonqPopupMenu/Plugin" not in (get(keys, ENTRY, "X-KDE-ServiceTypes") or "").split(","):
        fail(f"{path}: X-KDE-ServiceTypes lacks KonqPopupMenu/Plugin")
    if not [m for m in (get(keys, ENTRY, "MimeType") or "").split(";") if m]:
        fail(f"{path}: no MimeType")
    actions = [a for a in (get(keys, ENTRY, "Actions") or "").split(";") if a]
    groups = {g for g in keys.get_groups()[0] if g.startswith("Desktop Action ")}
    if not actions or groups != {f"Desktop Action {a}" for a in actions}:
        fail(f"{path}: Actions={actions} does not name exactly the groups {sorted(groups)}")
    for action in actions:
        group = f"Desktop Action {action}"
        if not get(keys, group, "Name") or not get(keys, group, "Exec"):
            fail(f"{path}: [{group}] lacks Name or Exec")
        else:
            check_exec(path, get(keys, group, "Exec"), FIELD_CODES)
    return keys, f"Desktop Action {actions[0]}" if actions else ENTRY


def check_nemo(path):
    """Nemo's keys; it pastes the selection into Exec as text, so names go as file URIs in
    double quotes, whose percent-encoding leaves no byte that could end or escape them."""
    keys = key_file(path)
    if keys is None:
        return None
    group = "Nemo Action"
    for key in ("Name", "Exec", "Selection", "Icon-Name"):
        if not get(keys, group, key):
            fail(f"{path}: no {key}")
    if not get(keys, group, "Extensions") and not get(keys, group, "Mimetypes"):
        fail(f"{path}: neither Extensions nor Mimetypes")
    command = get(keys, group, "Exec") or "velk"
    check_exec(path, command, {"%U"})
    if get(keys, group, "Quote") != "double":
        fail(f"{path}: the URIs are not quoted")
    # The selection as Nemo pastes it into the line and GLib splits it again.
    uris = [Gio.File.new_for_path(os.fsdecode(b"/d/" + name)).get_uri() for name in AWKWARD_NAMES]
    line = command.replace("%U", " ".join(f'"{uri}"' for uri in uris))
    try:
        argv = GLib.shell_parse_argv(line)[1][1:]
    except GLib.Error as e:
        argv = [e.message]
    got = [os.fsencode(Gio.File.new_for_uri(a).get_path() or "") for a in argv]
    if got != [b"/d/" + name for name in AWKWARD_NAMES]:
        fail(f"{path}: a selection pasted into Exec={command} comes back as {got}")
    return keys, group


def check_caja(path):
    """The file-manager actions format Caja reads: an Action naming its profiles, each an
    [X-Action-Profile] group with an Exec. Caja quotes each name for the shell's rules and
    splits the line without a shell, so %f and %F are safe for any name."""
    keys = key_file(path)
    if keys is None:
        return None
    if get(keys, ENTRY, "Type") != "Action":
        fail(f"{path}: Type is not Action")
    profiles = [p for p in (get(keys, ENTRY, "Profiles") or "").split(";") if p]
    if not profiles:
        fail(f"{path}: no Profiles")
    for profile in profiles:
        group = f"X-Action-Profile {profile}"
        if not keys.has_group(group) or not get(keys, group, "Exec"):
            fail(f"{path}: profile {profile} has no [{group}] with an Exec")
        else:
            check_exec(path, get(keys, group, "Exec"), {"%f", "%F"})
    return keys, ENTRY


def stand_in_velk(folder):
    """A velk first on PATH that writes the count of its arguments and each of them to a pipe;
    the pipe's name."""
    fifo = os.path.join(folder, "argv")
    os.mkfifo(fifo)
    velk = os.path.join(folder, "velk")
    with open(velk, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > '{fifo}'\n")
    os.chmod(velk, 0o755)
    os.environ["PATH"] = folder + os.pathsep + os.environ["PATH"]
    return fifo


def velk_argv(app, files, fifo):
    """The arguments the stand-in velk gets when `app` is started on `files`."""
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    keep_open = os.open(fifo, os.O_WRONLY)  # so that a read waits for the stand-in
    data = b""
    fields = []
    try:
        app.launch([Gio.File.new_for_path(os.fsdecode(f)) for f in files], None)
    except (GLib.Error, RuntimeError) as e:  # GIO's own message may not even be UTF-8
        fields = [b"1", f"no launch: {type(e).__name__}".encode()]
    # The 60 s bound only keeps a launch that never comes from holding the suite.
    while (not fields or len(fields) < int(fields[0]) + 1) and select.select([reader], [], [], 60)[0]:
        data += os.read(reader, 65536)
        fields = data.split(b"\0")[:-1]
    os.close(keep_open)
    os.close(reader)
    return fields[1:]


def check_thunar(path):
    """Thunar's Send To loads a desktop file as GIO does (which finds the program on PATH) and
    starts it with the selection."""
    keys = key_file(path)
    if keys is None:
        return None
    with tempfile.TemporaryDirectory() as folder:
        fifo = stand_in_velk(folder)
        try:
            app = Gio.DesktopAppInfo.new_from_filename(path)
        except TypeError:
            fail(f"{path}: GIO does not take it as an application")
            return None
        check_exec(path, app.get_commandline(), {"%f", "%F"})
        names = AWKWARD_NAMES if "%F" in app.get_commandline() else AWKWARD_NAMES[3:4]
        wanted = [os.path.join(folder.encode(), n) for n in names]
        got = velk_argv(app, wanted, fifo)
    if got != wanted:
        fail(f"{path}: VELK was started with {got}, not {wanted}")
    return keys, ENTRY


def check_names(path, checked, dolphin):
    keys, group = checked
    for locale in (None, "ru"):
        name = get(keys, group, "Name", locale)
        if name != dolphin[locale]:
            fail(f"{path}: Name[{locale or ''}] is {name}, Dolphin's is {dolphin[locale]}")


def main():
    resources, app_id = sys.argv[1:3]
    for action in ACTIONS:
        dolphin_path = f"{resources}/servicemenus/{app_id}.{action}.desktop"
        dolphin = check_dolphin(dolphin_path)
        if dolphin is None:
            continue
        names = {locale: get(dolphin[0], dolphin[1], "Name", locale) for locale in (None, "ru")}
        for path, check in ((f"{resources}/nemo/{app_id}.{action}.nemo_action", check_nemo),
                            (f"{resources}/thunar/{app_id}.{action}.desktop", check_thunar),
                            (f"{resources}/caja/{app_id}.{action}.desktop", check_caja)):
            checked = check(path)
            if checked is not None:
                check_names(path, checked, names)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("every file manager's VELK entries are valid and pass names exactly")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
