#!/usr/bin/env python3
# russian_texts_test.py FILE...: every text the desktop shows from VELK's desktop files
# (.desktop, and the file managers' files of that syntax such as .nemo_action) and XML files (the file type, the software centre's entry) has a Russian form
# beside it, written in Russian, as the window has a Russian interface.
import re
import sys
import xml.etree.ElementTree as ET

DESKTOP_KEYS = ("Name", "GenericName", "Comment", "Keywords", "Tooltip")
XML_TAGS = ("comment", "summary", "p", "li", "caption", "keyword")
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
PRODUCT = "VELK"  # the name stays as it is in every language


def cyrillic(text):
    return re.search("[\u0400-\u04ff]", text) is not None


def desktop_failures(path):
    failures = []
    group = None
    entries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif "=" in line:
                key, value = line.split("=", 1)
                entries[(group, key)] = value
    for (group, key), value in entries.items():
        if key not in DESKTOP_KEYS or value == PRODUCT:
            continue
        russian = entries.get((group, f"{key}[ru]"))
        if russian is None or not cyrillic(russian):
            failures.append(f"{path} {group} {key}={value}: no Russian {key}[ru]")
    return failures


def xml_failures(path):
    failures = []
    for parent in ET.parse(path).iter():
        children = [child for child in parent if child.tag.split("}")[-1] in XML_TAGS]
        for tag in {child.tag for child in children}:
            english = [c for c in children if c.tag == tag and LANG not in c.attrib]
            russian = [c for c in children if c.tag == tag and c.get(LANG) == "ru"]
            name = tag.split("}")[-1]
            # Keywords are searched, not read: any Russian ones will do; other texts pair up.
            wanted = 1 if name == "keyword" else len(english)
            if len(russian) < wanted:
                failures.append(f"{path} <{name}> \"{' '.join(english[0].text.split())}\": "
                                f"{len(english)} in English, {len(russian)} in Russian")
            failures += [f"{path} <{name} xml:lang=\"ru\">{c.text}: not in Russian"
                         for c in russian if not cyrillic("".join(c.itertext()))]
    return failures


def main():
    failures = []
    for path in sys.argv[1:]:
        failures += xml_failures(path) if path.endswith(".xml") else desktop_failures(path)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
