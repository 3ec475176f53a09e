#!/usr/bin/env python3
"""Splits a resource folder for the page: each language's art (its sheet texture/words-CODE.*
and its NAME@CODE.* pictures) goes into art-CODE.pack, which the page fetches only for the
language played; everything else is mirrored into STAGE, which the page's game.data packs.

    language_art.py RESOURCES STAGE SITE STAMP

A pack is one line of JSON, [["xhdpi/texture/words-de.plist", 10362], ...], the files' paths
under the resource folder and their sizes, then the files' bytes one after the other. STAMP is
rewritten whenever STAGE changed, so the link that packs it runs again.
"""
import filecmp
import json
import os
import re
import shutil
import sys

SHEET = re.compile(r"^words-([a-z]{2})\.[a-z]+$")
PICTURE = re.compile(r"^.+@([a-z]{2})\.[a-z]+$")


def language_of(name, codes):
    for pattern in (SHEET, PICTURE):
        found = pattern.match(name)
        if found and found.group(1) in codes:
            return found.group(1)
    return None


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as old:
            if old.read() == data:
                return False
    with open(path + ".part", "wb") as out:
        out.write(data)
    os.replace(path + ".part", path)
    return True


def main(resources, stage, site, stamp):
    # The languages are those with a sheet of words.
    codes = set()
    for folder, _, files in os.walk(resources):
        for name in files:
            found = SHEET.match(name)
            if found and os.path.basename(folder) == "texture":
                codes.add(found.group(1))
    packs = {code: [] for code in codes}
    staged = set()
    changed = False
    for folder, _, files in os.walk(resources):
        for name in sorted(files):
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, resources)
            code = language_of(name, codes)
            if code:
                packs[code].append(relative)
                continue
            staged.add(relative)
            target = os.path.join(stage, relative)
            if os.path.exists(target) and filecmp.cmp(source, target, shallow=False):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)
            changed = True
    # What the resource folder no longer holds leaves the stage too.
    for folder, _, files in os.walk(stage):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.relpath(path, stage) not in staged:
                os.remove(path)
                changed = True

    for code, names in packs.items():
        names.sort()
        body = []
        index = []
        for relative in names:
            with open(os.path.join(resources, relative), "rb") as data:
                bytes_ = data.read()
            index.append([relative.replace(os.sep, "/"), len(bytes_)])
            body.append(bytes_)
        head = json.dumps(index, separators=(",", ":")).encode() + b"\n"
        write_if_changed(os.path.join(site, "art-%s.pack" % code), head + b"".join(body))
    # Packs of languages gone from the folder go from the site.
    for name in os.listdir(site):
        found = re.match(r"^art-([a-z]{2})\.pack$", name)
        if found and found.group(1) not in codes:
            os.remove(os.path.join(site, name))
    if changed or not os.path.exists(stamp):
        write_if_changed(stamp, (" ".join(sorted(codes)) + "\n").encode())
        os.utime(stamp)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
