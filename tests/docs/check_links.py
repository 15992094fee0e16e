#!/usr/bin/env python3
"""Checks that every relative link and image of the given Markdown files names a file or folder that
exists, so that the documents do not point at screenshots or examples that are gone.

    check_links.py <file.md>...
"""
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def main():
    missing = 0
    for document in sys.argv[1:]:
        with open(document, encoding="utf-8") as file:
            text = file.read()
        # Links inside code blocks are examples, not links.
        text = re.sub(r"```.*?```", "", text, flags=re.S)
        for target in LINK.findall(text):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            path = os.path.join(os.path.dirname(document), target.split("#", 1)[0])
            if not os.path.exists(path):
                print("%s: no such file: %s" % (document, target))
                missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
