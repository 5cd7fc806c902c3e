# VELK's entries in the context menu of GNOME Files (nautilus-python): "Hash with VELK" for
# local files and folders, and "Verify with VELK" where every selected item is a checksum list,
# as in Dolphin's, Nemo's, Thunar's and Caja's menus.
#
# VELK is started without a shell, with each path a separate argument of its own bytes, so a
# name may hold any byte. Items without a local path (a network share GIO reads itself) are left out: VELK opens
# files by their path.
import os

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Nautilus  # noqa: E402

PROGRAM = "velk"
CHECKSUM_LIST_TYPE = "text/x-velk-checksum-list"
ICON = "app.velk.Velk"

# The names of the entries by language, as in the other file managers' menus.
LABELS = {
    "hash": {"": "Hash with VELK", "ru": "Вычислить хеши в VELK"},
    "verify": {"": "Verify with VELK", "ru": "Проверить в VELK"},
}


def label(action, languages):
    """The entry's name in the first of the user's languages (GLib's order) that it has."""
    texts = LABELS[action]
    for language in languages:
        if language in texts:
            return texts[language]
    return texts[""]


def local_path(info):
    """The file's path as bytes, or None when it has none."""
    path = info.get_location().get_path()
    return None if path is None else os.fsencode(path)


def commands(files):
    """(action, [argv, ...]) for each entry the selection gets: one VELK for all the files
    hashed, and one VELK for each list verified, as the window loads a single list."""
    paths = [local_path(info) for info in files]
    local = [(info, path) for info, path in zip(files, paths) if path is not None]
    if not local:
        return []
    result = [("hash", [[PROGRAM.encode()] + [path for _, path in local]])]
    if all(info.is_mime_type(CHECKSUM_LIST_TYPE) for info, _ in local):
        result.append(("verify", [[PROGRAM.encode(), path] for _, path in local]))
    return result


def start(argv):
    # GLib.spawn_async takes its arguments as UTF-8 text and fails on other bytes in a name;
    # posix_spawnp takes bytes. The child watch reaps the program when it ends, so no zombie
    # stays behind in the file manager.
    pid = os.posix_spawnp(argv[0], argv, os.environ)
    GLib.child_watch_add(GLib.PRIORITY_DEFAULT, pid, lambda *_: None)


def start_all(_item, argvs):
    for argv in argvs:
        start(argv)


class VelkMenuProvider(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, files):
        languages = GLib.get_language_names()
        items = []
        for action, argvs in commands(files):
            item = Nautilus.MenuItem(name=f"VelkMenu::{action}", label=label(action, languages), icon=ICON)
            item.connect("activate", start_all, argvs)
            items.append(item)
        return items
