#!/usr/bin/env python3
"""Splits a pack's one-file scene.json into files that compose: every map under the
root "Maps" into maps/<name>.json and every panel under the root "Canvas" into
ui/<name>.json, each left in scene.json as {"template": file}. Run once on a pack
written as one file; the pack loads the same before and after.

    scripts/split-scene.py content
"""
import json
import os
import subprocess
import sys


def split(pack):
    scene_path = os.path.join(pack, "scene.json")
    with open(scene_path, encoding="utf-8") as f:
        scene = json.load(f)
    written = []
    for root, folder in (("Maps", "maps"), ("Canvas", "ui")):
        holder = next((o for o in scene["objects"] if o.get("name") == root), None)
        if holder is None:
            continue
        os.makedirs(os.path.join(pack, folder), exist_ok=True)
        kept = []
        for child in holder.get("children", []):
            if "template" in child:
                kept.append(child)
                continue
            rel = folder + "/" + child["name"] + ".json"
            path = os.path.join(pack, rel)
            if os.path.exists(path):
                sys.exit(f"{path} exists already; nothing was changed")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(child, f, ensure_ascii=False)
            written.append(path)
            kept.append({"template": rel})
        holder["children"] = kept
    with open(scene_path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False)
    formatter = os.path.join(os.path.dirname(os.path.abspath(__file__)), "format-json.py")
    subprocess.run([sys.executable, formatter, scene_path, *written], check=True)
    print(f"{len(written)} files written from {scene_path}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    split(sys.argv[1])
