#!/usr/bin/env python3
"""Writes the list of every scene's controls into README.md from scene dumps.

Each scene is run headless for a moment with --dump-scene, and every button of the dump is listed
by the path that --press takes, grouped by the panel it sits on.

  scripts/control-paths.py [BUSLINE]          rewrite the list in README.md
  scripts/control-paths.py --check [BUSLINE]  fail when the list in README.md is out of date

BUSLINE is the built executable (default: build/busline). The scenes are those of the game's scene
table, src/state/SceneTable.cpp, in its order.
"""

import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The scene table's lines: {"Name", SceneKind::kKind, ...
TABLE = ROOT / "src" / "state" / "SceneTable.cpp"
ENTRY = re.compile(r'^\s*\{"(\w+)", SceneKind::k(\w+),', re.MULTILINE)
# The splash and the preloading bar move on by themselves and have no controls to list.
WITHOUT_CONTROLS = {"Splash", "Preloading"}
README = ROOT / "README.md"
BEGIN = "<!-- control paths: written by scripts/control-paths.py from scene dumps -->\n"
END = "<!-- end of control paths -->\n"


def scenes():
    """The scenes with controls, as the scene table lists them."""
    found = [name for name, kind in ENTRY.findall(TABLE.read_text()) if kind not in WITHOUT_CONTROLS]
    if not found:
        sys.exit(f"{TABLE}: no scene entries found")
    return found


def controls_of(busline, scene, work):
    """The paths of the buttons of `scene`, in the order the dump lists them."""
    dump = work / f"{scene}.json"
    subprocess.run(
        [busline, "--headless", "--scene", scene, "--data-dir", str(work / scene),
         "--dump-scene", str(dump)],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    loaded = json.loads(dump.read_text())["scenes"][0]
    return [entry["path"] for entry in loaded["objects"]
            if "interactable" in entry.get("ui", {})]


def listing(busline):
    lines = []
    with tempfile.TemporaryDirectory() as folder:
        for scene in scenes():
            panels = {}
            for path in controls_of(busline, scene, pathlib.Path(folder)):
                panel, _, name = path.rpartition("/")
                panels.setdefault(panel, []).append(f"`{name}`")
            lines.append(f"- {scene}:\n")
            lines += [f"  - `{panel}/`: {', '.join(names)}\n" for panel, names in panels.items()]
    return "".join(lines)


def main(arguments):
    check = "--check" in arguments
    rest = [argument for argument in arguments if argument != "--check"]
    busline = rest[0] if rest else str(ROOT / "build" / "busline")
    text = README.read_text()
    if BEGIN not in text or END not in text:
        sys.exit(f"{README}: the markers of the control list are missing")
    head, _, tail = text.partition(BEGIN)
    old, _, tail = tail.partition(END)
    new = listing(busline)
    if check:
        if old != new:
            sys.exit("The control list in README.md is out of date: run scripts/control-paths.py")
        return
    README.write_text(head + BEGIN + new + END + tail)


if __name__ == "__main__":
    main(sys.argv[1:])
