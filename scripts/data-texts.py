#!/usr/bin/env python3
"""Writes the texts of the game's data files that a player reads (the passengers' lines and the
career's stories of assets/town.json, the bus names of assets/buses.json) as a gettext template,
for scripts/update-pot.sh to join to the texts of the sources."""
import json
import re
import sys


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def bus_title(name):
    # As the garage shows a bus's name: "CityBus" reads "City Bus".
    return re.sub(r"(?<=.)([A-Z])", r" \1", name)


def main():
    town = json.load(open("assets/town.json", encoding="utf-8"))
    buses = json.load(open("assets/buses.json", encoding="utf-8"))
    entries = []
    for key, comment in (("pickupDialogue", "What a passenger says on boarding."),
                         ("successStories", "The story told after a career level.")):
        entries += [("assets/town.json", comment, text) for text in town.get(key, [])]
    entries += [("assets/buses.json", "A bus's name in the garage.", bus_title(bus["name"]))
                for bus in buses.get("buses", [])]
    out = sys.stdout
    out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    seen = set()
    for source, comment, text in entries:
        if text in seen:
            continue
        seen.add(text)
        out.write(f"#. {comment}\n#: {source}\nmsgid {quoted(text)}\nmsgstr \"\"\n\n")


if __name__ == "__main__":
    main()
