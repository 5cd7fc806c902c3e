#!/usr/bin/python3
# nautilus_menu_test.py EXTENSION DOLPHIN_HASH DOLPHIN_VERIFY: the GNOME Files extension
# compiles; where GNOME Files' extension library can be loaded (gir1.2-nautilus-4.0), the menu
# it gives a selection has the entries Dolphin's menu has, under Dolphin's names, and they
# start VELK with every selected name as an argument of its own, whatever bytes it holds.
import importlib.util
import os
import py_compile
import select
import sys

sys.dont_write_bytecode = True  # no cache beside the extension in the source tree
import tempfile

import gi
from gi.repository import Gio, GLib

SKIP = 77  # ctest's SKIP_RETURN_CODE
LIST_TYPE = "text/x-velk-checksum-list"

failures = []


def fail(message):
    failures.append(message)


class FakeFileInfo:
    """What the extension asks of Nautilus.FileInfo, for a path (None: a remote file)."""

    def __init__(self, path, mime_type="text/plain"):
        self.location = Gio.File.new_for_uri("sftp://host/x") if path is None else Gio.File.new_for_path(
            os.fsdecode(path))
        self.mime_type = mime_type

    def get_location(self):
        return self.location

    def is_mime_type(self, mime_type):
        return Gio.content_type_is_a(self.mime_type, mime_type)


def dolphin_names(path):
    keys = GLib.KeyFile()
    keys.load_from_file(path, GLib.KeyFileFlags.KEEP_TRANSLATIONS)
    group = [g for g in keys.get_groups()[0] if g.startswith("Desktop Action ")][0]
    return keys.get_string(group, "Name"), keys.get_locale_string(group, "Name", "ru")


def menu(module, files):
    """{label: [argv, ...]} of the entries the extension gives `files`, as activating each
    would start VELK."""
    started = []
    module.start = started.append
    entries = {}
    for item in module.VelkMenuProvider().get_file_items(files):
        started.clear()
        item.activate()
        entries[item.props.label] = list(started)
    return entries


def check_menus(module, hash_label, verify_label):
    odd = b"/d/a b\"c'd\\e$f`g\n\xff.txt"
    text, folder, sums, md5 = (FakeFileInfo(b"/d/notes.txt"), FakeFileInfo(b"/d/photos", "inode/directory"),
                               FakeFileInfo(b"/d/SHA256SUMS", LIST_TYPE), FakeFileInfo(b"/d/x.md5", LIST_TYPE))
    velk = b"velk"
    cases = [
        ("a file", [text], {hash_label: [[velk, b"/d/notes.txt"]]}),
        ("any bytes in a name", [FakeFileInfo(odd)], {hash_label: [[velk, odd]]}),
        ("a folder and a file, in their order", [folder, text],
         {hash_label: [[velk, b"/d/photos", b"/d/notes.txt"]]}),
        ("a checksum list", [sums],
         {hash_label: [[velk, b"/d/SHA256SUMS"]], verify_label: [[velk, b"/d/SHA256SUMS"]]}),
        ("two lists, verified one window each", [sums, md5],
         {hash_label: [[velk, b"/d/SHA256SUMS", b"/d/x.md5"]],
          verify_label: [[velk, b"/d/SHA256SUMS"], [velk, b"/d/x.md5"]]}),
        ("a list and a file: nothing to verify in the file", [sums, text],
         {hash_label: [[velk, b"/d/SHA256SUMS", b"/d/notes.txt"]]}),
        ("a remote file beside a local one", [FakeFileInfo(None), text], {hash_label: [[velk, b"/d/notes.txt"]]}),
        ("only remote files", [FakeFileInfo(None, LIST_TYPE)], {}),
    ]
    for name, files, wanted in cases:
        got = menu(module, files)
        if got != wanted:
            fail(f"{name}: the menu is {got}, not {wanted}")


def check_labels(module, dolphin):
    for action, (english, russian) in dolphin.items():
        for languages, wanted in ((["ru_RU.UTF-8", "ru_RU", "ru", "C"], russian), (["de_DE", "de", "C"], english),
                                  (["C"], english)):
            got = module.label(action, languages)
            if got != wanted:
                fail(f"{action} in {languages[0]}: {got}, Dolphin's is {wanted}")


def check_start(module):
    """start() hands the argument bytes to the program exactly, through the real spawn."""
    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "argv")
        os.mkfifo(fifo)
        program = os.path.join(folder, "velk")
        with open(program, "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > '{fifo}'\n")
        os.chmod(program, 0o755)
        os.environ["PATH"] = folder + os.pathsep + os.environ["PATH"]
        argv = [b"velk", b"/d/a b\"c'd\\e$f`g\n\xff.txt", b" lead", b""]
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        keep_open = os.open(fifo, os.O_WRONLY)  # so that a read waits for the program
        data, fields = b"", []
        try:
            module.start(argv)
        except Exception as e:  # noqa: BLE001 -- reported as the failure it is
            fields = [b"1", repr(e).encode()]
        # The 60 s bound only keeps a start that never comes from holding the suite.
        while (not fields or len(fields) < int(fields[0]) + 1) and select.select([reader], [], [], 60)[0]:
            data += os.read(reader, 65536)
            fields = data.split(b"\0")[:-1]
        os.close(keep_open)
        os.close(reader)
    if fields[1:] != argv[1:]:
        fail(f"start({argv}) gave the program {fields[1:]}")


def main():
    extension, dolphin_hash, dolphin_verify = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        py_compile.compile(extension, cfile=os.path.join(folder, "velk_menu.pyc"), doraise=True)
    try:
        gi.require_version("Nautilus", "4.0")
        from gi.repository import Nautilus  # noqa: F401
    except (ValueError, ImportError):
        print("SKIP: GNOME Files' extension library (gir1.2-nautilus-4.0) is not installed")
        return SKIP
    found = importlib.util.spec_from_file_location("velk_menu", extension)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    dolphin = {"hash": dolphin_names(dolphin_hash), "verify": dolphin_names(dolphin_verify)}
    check_labels(module, dolphin)
    real_start = module.start
    languages = GLib.get_language_names()
    check_menus(module, module.label("hash", languages), module.label("verify", languages))
    module.start = real_start
    check_start(module)
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("GNOME Files gets Dolphin's VELK entries, and they start VELK on the names exactly")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
