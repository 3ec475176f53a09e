#!/usr/bin/env python3
"""Fails when the game or its design tables ask for a frame or file the resource folder lacks,
or when two sheets hold a frame of the same name.

The required list holds one name a line: "sheet NAME" (a sprite sheet the game loads; its frames
count as present), "frame NAME" (a sprite frame in one of those sheets) or "file NAME" (a file
found through the game's search paths). Two kinds name a pattern whose numbers come from the
design tables: "avatars ID PATTERN" (one frame per upgrade level of the staff character ID, that
is per entry of its "avatars" list) and "achievements PATTERN" (one frame per achievement id and
per position in the achievement list). The design tables also add every picture they name.

"variants CODE ..." names the languages whose art is drawn again with their words: a frame or
picture NAME@CODE.png stands for NAME.png in that language. Each must have its English NAME.png
and be of its size (the screens place the art by it), and a name drawn again for one of the
languages must be drawn for all of them.
"""
import argparse
import json
import os
import re
import struct
import sys
from xml.etree import ElementTree

# Keys of the design tables whose values are sprite-frame names.
PICTURE_KEYS = ("avatar", "upgradeAvatar", "bonusAvatar", "atmAvatar", "bonusFace")
# The game looks a name up under these folders of the resource root, then the root itself.
SEARCH_PATHS = ("xhdpi", "sound", "")


def read_required(path):
    required = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            kind, _, name = line.partition(" ")
            name = name.strip()
            if kind == "avatars":
                character, _, name = name.partition(" ")
                name = name.strip()
                if not character.isdigit() or name.count("%d") != 1:
                    sys.exit(f"{path}:{number}: cannot read '{line}'")
                required.append((kind, (int(character), name), os.path.basename(path)))
                continue
            if kind == "achievements" and name.count("%d") != 1:
                sys.exit(f"{path}:{number}: cannot read '{line}'")
            if kind not in ("sheet", "frame", "file", "achievements", "variants") or not name:
                sys.exit(f"{path}:{number}: cannot read '{line}'")
            required.append((kind, name, os.path.basename(path)))
    return required


def table_pictures(node, source, found):
    if isinstance(node, dict):
        for key, value in node.items():
            if key in PICTURE_KEYS and isinstance(value, str) and value:
                found.append(("frame", value, source))
            else:
                table_pictures(value, source, found)
    elif isinstance(node, list):
        for item in node:
            table_pictures(item, source, found)


def table_records(node, source, records):
    """Collects the staff characters' avatar counts and the achievements' ids and positions."""
    if isinstance(node, dict):
        if isinstance(node.get("characterId"), int) and isinstance(node.get("avatars"), list):
            records["avatars"][node["characterId"]] = (len(node["avatars"]), source)
        for value in node.values():
            table_records(value, source, records)
    elif isinstance(node, list):
        for position, item in enumerate(node):
            if isinstance(item, dict) and isinstance(item.get("achievementID"), int):
                # The board shows the card picture by id and the large picture by position.
                records["achievements"].update({(item["achievementID"], source), (position, source)})
            table_records(item, source, records)


def read_tables(folder):
    found = []
    records = {"avatars": {}, "achievements": set()}
    if not folder or not os.path.isdir(folder):
        return found, records
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                try:
                    table = json.load(f)
                except json.JSONDecodeError as error:
                    sys.exit(f"{path}: not JSON: {error}")
            table_pictures(table, name, found)
            table_records(table, name, records)
    return found, records


def expand_patterns(wanted, records):
    """Turns the pattern lines into one frame line per number the tables give."""
    out = []
    for kind, name, source in wanted:
        if kind == "avatars":
            character, pattern = name
            # A character the tables lack still shows its starting look.
            count, table = records["avatars"].get(character, (1, source))
            out.extend(("frame", pattern % u, table) for u in range(max(1, count)))
        elif kind == "achievements":
            out.extend(("frame", name % n, table) for n, table in sorted(records["achievements"]))
        else:
            out.append((kind, name, source))
    return out


def locate(root, name):
    for folder in SEARCH_PATHS:
        path = os.path.join(root, folder, name)
        if os.path.isfile(path):
            return path
    return None


def dict_items(node):
    children = list(node)
    return zip(children[0::2], children[1::2])


def frame_size(entry):
    """A frame's size from its entry in the sheet ("sourceSize" as "{w,h}"), or None."""
    for key, value in dict_items(entry) if entry.tag == "dict" else ():
        if key.tag == "key" and key.text == "sourceSize" and value.text:
            numbers = re.findall(r"-?\d+(?:\.\d+)?", value.text)
            if len(numbers) == 2:
                return tuple(round(float(n)) for n in numbers)
    return None


def sheet_frames(plist_path):
    """The sheet's frames: {name: size or None}."""
    try:
        root = ElementTree.parse(plist_path).getroot()
    except ElementTree.ParseError as error:
        sys.exit(f"{plist_path}: not a property list: {error}")
    top = root.find("dict")
    for key, value in dict_items(top) if top is not None else ():
        if key.tag == "key" and key.text == "frames" and value.tag == "dict":
            return {k.text: frame_size(v) for k, v in dict_items(value) if k.tag == "key"}
    return {}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def variant_problems(languages, frames, sizes, resources):
    """What is wrong with the art drawn again per language (see the module's text)."""
    problems = []
    pattern = re.compile(r"^(.*)@(%s)(\.[A-Za-z]+)$" % "|".join(re.escape(code) for code in languages))
    pictures = {}
    for folder in SEARCH_PATHS:
        top = os.path.join(resources, folder)
        for root, _, names in os.walk(top) if folder else ():
            for name in names:
                rel = os.path.relpath(os.path.join(root, name), top).replace(os.sep, "/")
                pictures.setdefault(rel, os.path.join(root, name))
    for what, names, size_of in (("frame", frames, sizes.get),
                                 ("picture", pictures, lambda rel: png_size(pictures[rel]))):
        drawn = {}
        for name in sorted(names):
            match = pattern.match(name)
            if not match:
                continue
            base = match.group(1) + match.group(3)
            drawn.setdefault(base, set()).add(match.group(2))
            if base not in names:
                problems.append(f"{what} {name} has no English {base}")
            elif size_of(name) != size_of(base):
                problems.append(f"{what} {name} is {size_of(name)}, not the size of {base} {size_of(base)}")
        for base, codes in sorted(drawn.items()):
            for code in languages:
                if code not in codes:
                    problems.append(f"{what} {base} is drawn for {', '.join(sorted(codes))} but not for {code}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--resources", required=True, help="the packaged resource folder")
    parser.add_argument("--required", required=True, action="append",
                        help="list of names the code asks for (may be given more than once)")
    parser.add_argument("--tables", help="folder of the design tables (JSON)")
    parser.add_argument("--stamp", help="file to touch when everything is present")
    args = parser.parse_args()

    pictures, records = read_tables(args.tables)
    required = [line for path in args.required for line in read_required(path)]
    wanted = expand_patterns(required, records) + pictures
    missing = []
    frames = {}
    sizes = {}
    for kind, name, source in wanted:
        if kind == "sheet":
            path = locate(args.resources, name)
            if path is None:
                missing.append(f"sheet {name} (asked by {source})")
                continue
            for frame, size in sorted(sheet_frames(path).items()):
                # The game keeps one frame per name, so a second sheet would silently replace it.
                if frame in frames and frames[frame] != name:
                    missing.append(f"frame {frame} is in both {frames[frame]} and {name}")
                frames.setdefault(frame, name)
                sizes.setdefault(frame, size)
    languages = [code for kind, name, _ in wanted if kind == "variants" for code in name.split()]
    if languages:
        missing += variant_problems(languages, frames, sizes, args.resources)
    for kind, name, source in wanted:
        if kind == "frame" and name not in frames:
            missing.append(f"frame {name} (asked by {source})")
        elif kind == "file" and locate(args.resources, name) is None:
            missing.append(f"file {name} (asked by {source})")

    if missing:
        print(f"{len(missing)} name(s) missing or doubled in {args.resources}:", file=sys.stderr)
        for line in missing:
            print("  " + line, file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(f"{len(wanted)} names present\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
