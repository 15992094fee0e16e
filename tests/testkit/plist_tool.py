#!/usr/bin/env python3
"""Reads and writes property lists with Python's plistlib, so that our reader and writer are checked
against a property list implementation we did not write.

  plist_tool.py read  <plist file>                    prints the plist as JSON (bytes as base64 text)
  plist_tool.py write xml|binary <json file> <out>    writes the JSON value as a property list
"""
import base64
import json
import plistlib
import sys


def to_json(value):
    if isinstance(value, bytes):
        return base64.b64encode(value).decode("ascii")
    if isinstance(value, list):
        return [to_json(v) for v in value]
    if isinstance(value, dict):
        return {k: to_json(v) for k, v in value.items()}
    return value


def main():
    if sys.argv[1] == "read":
        with open(sys.argv[2], "rb") as f:
            value = plistlib.load(f)
        json.dump(to_json(value), sys.stdout, ensure_ascii=False)
    elif sys.argv[1] == "write":
        fmt = plistlib.FMT_XML if sys.argv[2] == "xml" else plistlib.FMT_BINARY
        with open(sys.argv[3], encoding="utf-8") as f:
            value = json.load(f)
        with open(sys.argv[4], "wb") as f:
            plistlib.dump(value, f, fmt=fmt)
    else:
        sys.exit(2)


main()
