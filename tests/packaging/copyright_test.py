#!/usr/bin/python3
# copyright_test.py COPYRIGHT COMPILED_IN_FILE...: the package's copyright is in Debian's
# machine-readable form, every licence it names has its text, and each file compiled in from
# another Debian package falls under a paragraph of its own with the licence and the copyright
# holders that package's own copyright gives it.
#
# Debian's python, not whichever python3 comes first: python3-debian is installed for it alone.
import os
import re
import subprocess
import sys

from debian.copyright import Copyright, FilesParagraph


def licence_names(synopsis):
    return [name.strip() for name in re.split(r"\s+(?:or|and)\s+|,", synopsis) if name.strip()]


def holders(paragraph):
    """The names in a Copyright field, without their years and addresses."""
    names = set()
    for line in paragraph.copyright.splitlines():
        name = re.sub(r"<[^>]*>", "", line)
        name = re.sub(r"^\s*(?:©|\(c\)|copyright)?\s*[0-9][0-9, -]*", "", name, flags=re.IGNORECASE)
        if name.strip():
            names.add(name.strip().rstrip(",").lower())
    return names


def debian_copyright_of(path):
    owner = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True, check=True)
    package = owner.stdout.split(":")[0]
    with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as f:
        return package, Copyright(f)


def main():
    failures = []
    with open(sys.argv[1], encoding="utf-8") as f:
        ours = Copyright(f)  # strict: raises when the form is not Debian's

    standalone = {p.license.synopsis.lower() for p in ours.all_license_paragraphs()}
    for paragraph in ours.all_files_paragraphs():
        if paragraph.license.text:
            continue
        for name in licence_names(paragraph.license.synopsis):
            if name.lower() not in standalone:
                failures.append(f"{paragraph.files}: licence {name} has no text")

    for path in sys.argv[2:]:
        name = os.path.basename(path)
        package, theirs = debian_copyright_of(path)
        expected = theirs.find_files_paragraph(name)
        found = ours.find_files_paragraph(name)
        if found is None or "*" in found.files:
            failures.append(f"{name} (from {package}) has no paragraph of its own")
            continue
        if licence_names(found.license.synopsis.lower()) != licence_names(expected.license.synopsis.lower()):
            failures.append(f"{name}: licence {found.license.synopsis}, {package} says "
                            f"{expected.license.synopsis}")
        missing = holders(expected) - holders(found)
        if missing:
            failures.append(f"{name}: copyright holders {sorted(missing)} of {package} are not named")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
