#!/usr/bin/env python3
"""Formats content JSON files in place the way the pack is written: a value stays on
one line when it fits in 110 columns, otherwise its members go one per line.

    scripts/format-json.py content/scene.json content/records/*.json
"""
import json
import sys

WIDTH = 110


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def formatted(value, indent, prefix):
    text = one_line(value)
    if not isinstance(value, (dict, list)) or not value or indent + prefix + len(text) + 1 <= WIDTH:
        return text
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        members = []
        for key, member in value.items():
            name = json.dumps(key, ensure_ascii=False)
            members.append(pad + name + ": " + formatted(member, indent + 2, len(name) + 2))
        return "{\n" + ",\n".join(members) + "\n" + " " * indent + "}"
    items = [pad + formatted(item, indent + 2, 0) for item in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            value = json.load(f)
        with open(path, "w", encoding="utf-8") as f:
            f.write(formatted(value, 0, 0) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
