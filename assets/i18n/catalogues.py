#!/usr/bin/env python3
"""The game's translation catalogues: find every text the player sees and check the catalogues.

  catalogues.py check    --template T.pot --po de.po ... [--sources DIR ...] [--tables DIR] [--art DIR] [--web DIR]
  catalogues.py template --template T.pot [--sources DIR ...] [--tables DIR] [--art DIR] [--web DIR]
  catalogues.py page     --template T.pot --po de.po ... --web DIR --output words.js

The texts come from three places: the code marks them with tr, trc, trn, trnc and trMark (found by
xgettext; the save files' code, which knows no language, with textMark and PlayerText), the design tables hold the staff's, upgrades' and achievements' texts (one context per
field, as text/TableTexts.h names them), the drawings carry the words painted on buttons and
tags, and the browser's page marks its own with pageText (web/*.js). `page` writes those of the page
in every language as a script the page loads first. `check` fails, listing them, when the template lacks a text of one of these places, or a
language lacks a translation of a template text, has a plural without all its forms, names other
{placeholders} than the English, or has a Plural-Forms header other than the game's. `template`
adds the texts the template lacks to it, keeping what it holds (texts the model builds from parts,
such as the Income tab's rows, are entered by hand: the model does not speak the language).
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# (table file, path of keys down to the records, field) -> context. Keep in step with TableTexts.h.
TABLE_FIELDS = [
    ("character.json", ["characters"], "name", "staff name"),
    ("character.json", ["characters", "avatars"], "caption", "staff look"),
    ("character.json", ["characters", "avatars"], "description", "staff look description"),
    ("character.json", ["characters", "avatars"], "effect", "staff look effect"),
    ("character.json", ["characters", "avatars"], "requiredString", "staff look requirement"),
    ("fingers.json", ["fingers", "fingerUpgrade"], "name", "finger upgrade"),
    ("fingers.json", ["fingers", "fingerUpgrade"], "description", "finger upgrade description"),
    ("fingers.json", ["fingers", "fingerUpgrade"], "effect", "finger upgrade effect"),
    ("fingers.json", ["fingers", "fingerUpgrade"], "requiredString", "finger upgrade requirement"),
    ("fingers.json", ["fingers", "fingerBonus"], "name", "finger bonus"),
    ("fingers.json", ["fingers", "fingerBonus"], "description", "finger bonus description"),
    ("fingers.json", ["fingers", "fingerBonus"], "effect", "finger bonus effect"),
    ("atm.json", ["atm", "atmBonus"], "name", "machine bonus"),
    ("atm.json", ["atm", "atmBonus"], "description", "machine bonus description"),
    ("atm.json", ["atm", "atmBonus"], "effect", "machine bonus effect"),
    ("achievement.json", ["achievement"], "name", "achievement"),
    ("achievement.json", ["achievement"], "description", "achievement description"),
]
PICTURE_CONTEXT = "picture"

# The game's plural forms per language: one, then few or many, then other (PluralRules.cpp).
PLURAL_FORMS = {"de": 2, "fr": 3, "es": 3, "ru": 3}

PLACEHOLDER = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}")


class Entry:
    def __init__(self, context, msgid, plural=None):
        self.context = context or ""
        self.msgid = msgid
        self.plural = plural
        self.strings = {}  # form index -> text
        self.fuzzy = False
        self.comments = []

    def key(self):
        return (self.context, self.msgid)

    def name(self):
        where = " (%s)" % self.context if self.context else ""
        return '"%s"%s' % (self.msgid.replace("\n", "\\n"), where)


def unquote(text):
    body = text.strip()
    if not (body.startswith('"') and body.endswith('"')):
        raise ValueError("not a quoted string: " + text)
    body = body[1:-1]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            out.append(escapes.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def quote(text):
    text = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = text.split("\n")
    if len(lines) == 1:
        return '"%s"' % lines[0]
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join('"%s"' % part for part in parts)


def parse_po(path):
    """The header text and the entries of a .po or .pot file (obsolete #~ entries left out)."""
    entries, header = [], ""
    current, field, comments = None, None, []

    def finish():
        nonlocal current, header
        if current is not None:
            if current.msgid == "" and not current.context:
                header = current.strings.get(0, "")
            else:
                entries.append(current)
        current = None

    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            try:
                if not line.strip():
                    finish()
                    comments = []
                    continue
                if line.startswith("#~"):
                    continue
                if line.startswith("#"):
                    if current is not None and field is not None:
                        finish()
                    comments.append(line)
                    continue
                if line.startswith("msgctxt "):
                    finish()
                    current = Entry(unquote(line[8:]), None)
                    field = "context"
                elif line.startswith("msgid "):
                    if current is None or current.msgid is not None:
                        finish()
                        current = Entry("", None)
                    current.msgid = unquote(line[6:])
                    current.comments = comments
                    current.fuzzy = any(c.startswith("#,") and "fuzzy" in c for c in comments)
                    comments = []
                    field = "msgid"
                elif line.startswith("msgid_plural "):
                    current.plural = unquote(line[13:])
                    field = "plural"
                elif line.startswith("msgstr["):
                    index = int(line[7 : line.index("]")])
                    current.strings[index] = unquote(line[line.index("]") + 1 :])
                    field = ("str", index)
                elif line.startswith("msgstr "):
                    current.strings[0] = unquote(line[7:])
                    field = ("str", 0)
                elif line.startswith('"'):
                    more = unquote(line)
                    if field == "context":
                        current.context += more
                    elif field == "msgid":
                        current.msgid += more
                    elif field == "plural":
                        current.plural += more
                    else:
                        current.strings[field[1]] += more
                else:
                    raise ValueError("unreadable line")
            except (ValueError, AttributeError, KeyError, TypeError) as error:
                raise SystemExit("%s:%d: %s" % (path, number, error))
    finish()
    return header, entries


def header_field(header, name):
    for line in header.split("\n"):
        if line.startswith(name + ":"):
            return line[len(name) + 1 :].strip()
    return ""


def xgettext_entries(files, language, keywords):
    if not files:
        return []
    xgettext = shutil.which("xgettext")
    if not xgettext:
        raise SystemExit("catalogues: xgettext not found (Debian package gettext)")
    result = subprocess.run(
        [xgettext, "--language=" + language, "--from-code=UTF-8", "--omit-header", "--no-location", "--keyword"]
        + ["--keyword=" + k for k in keywords] + ["--output=-"] + sorted(files),
        capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise SystemExit("catalogues: xgettext failed:\n" + result.stderr)
    if not result.stdout.strip():
        return []
    temporary = os.path.join(os.environ.get("TMPDIR", "/tmp"), "cash-catalogues-%d.pot" % os.getpid())
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(result.stdout)
    try:
        _, entries = parse_po(temporary)
    finally:
        os.remove(temporary)
    return entries


def code_texts(directories):
    """The texts the C++ code marks, found by xgettext."""
    files = []
    for directory in directories:
        for root, _, names in os.walk(directory):
            files += [os.path.join(root, n) for n in sorted(names) if n.endswith((".cpp", ".h"))]
    entries = xgettext_entries(files, "C++", ["tr:1", "trMark:1", "textMark:1", "PlayerText:1", "trc:1c,2",
                                              "trn:1,2", "trnc:1c,2,3"])
    for entry in entries:
        entry.comments = ["#. marked in the code"]
    return entries


def web_texts(directory):
    """The texts of the browser's page, marked pageText('...') in its scripts."""
    files = [os.path.join(directory, n) for n in sorted(os.listdir(directory)) if n.endswith(".js")]
    entries = xgettext_entries(files, "JavaScript", ["pageText:1"])
    for entry in entries:
        entry.comments = ["#. on the browser's page, around the game"]
    return entries


def table_texts(directory):
    found = []
    for file_name, path, field, context in TABLE_FIELDS:
        with open(os.path.join(directory, file_name), encoding="utf-8") as f:
            records = [json.load(f)]
        for key in path:
            records = [item for record in records if isinstance(record, dict)
                       for item in (record.get(key) or []) if isinstance(item, dict)]
        for record in records:
            text = record.get(field)
            if isinstance(text, str) and text:
                entry = Entry(context, text)
                entry.comments = ["#. %s, %s" % (file_name, field)]
                found.append(entry)
    return found


def art_texts(directory):
    """Words painted in the drawings (two letters or more; "$" and "01" are pictures)."""
    found = []
    for root, _, names in sorted(os.walk(directory)):
        for name in sorted(n for n in names if n.endswith(".svg")):
            path = os.path.join(root, name)
            try:
                tree = ElementTree.parse(path)
            except ElementTree.ParseError as error:
                raise SystemExit("catalogues: %s: %s" % (path, error))
            for element in tree.iter():
                if element.tag.rsplit("}", 1)[-1] not in ("text", "tspan"):
                    continue
                text = (element.text or "").strip()
                if len(re.findall(r"[^\W\d_]", text)) >= 2:
                    entry = Entry(PICTURE_CONTEXT, text)
                    entry.comments = ["#. drawn in %s" % os.path.relpath(path, directory)]
                    found.append(entry)
    return found


def gather(arguments):
    found = []
    if arguments.sources:
        found += code_texts(arguments.sources)
    if arguments.tables:
        found += table_texts(arguments.tables)
    if arguments.art:
        found += art_texts(arguments.art)
    if arguments.web:
        found += web_texts(arguments.web)
    unique = {}
    for entry in found:
        unique.setdefault(entry.key(), entry)
    return list(unique.values())


def check(arguments):
    _, template = parse_po(arguments.template)
    known = {entry.key(): entry for entry in template}
    problems = []
    for entry in gather(arguments):
        have = known.get(entry.key())
        if have is None:
            problems.append("the template lacks %s" % entry.name())
        elif (have.plural is None) != (entry.plural is None):
            problems.append("the template has %s %s a plural" % (entry.name(), "without" if have.plural is None else "with"))
    for po in arguments.po:
        language = os.path.splitext(os.path.basename(po))[0]
        header, entries = parse_po(po)
        forms = PLURAL_FORMS.get(language)
        if forms is None:
            problems.append("%s: no language of the game" % po)
            continue
        plural_forms = header_field(header, "Plural-Forms")
        if not plural_forms.startswith("nplurals=%d;" % forms):
            problems.append("%s: Plural-Forms must give nplurals=%d, not '%s'" % (language, forms, plural_forms))
        translated = {entry.key(): entry for entry in entries}
        for entry in template:
            have = translated.get(entry.key())
            wanted = forms if entry.plural is not None else 1
            texts = [have.strings.get(i, "") for i in range(wanted)] if have else []
            if not have or have.fuzzy or not all(texts):
                problems.append("%s lacks a translation of %s" % (language, entry.name()))
                continue
            names = sorted(set(PLACEHOLDER.findall(entry.msgid + (entry.plural or ""))))
            for text in texts:
                if sorted(set(PLACEHOLDER.findall(text))) != names:
                    problems.append("%s: the placeholders of %s differ: %s" % (language, entry.name(), text))
    for problem in problems:
        print("catalogues: " + problem, file=sys.stderr)
    if problems:
        print("catalogues: %d problems" % len(problems), file=sys.stderr)
        return 1
    if arguments.stamp:
        with open(arguments.stamp, "w", encoding="utf-8") as f:
            f.write("checked\n")
    return 0


def write_entry(out, entry):
    for comment in entry.comments:
        out.write(comment + "\n")
    if entry.context:
        out.write("msgctxt %s\n" % quote(entry.context))
    out.write("msgid %s\n" % quote(entry.msgid))
    if entry.plural is not None:
        out.write("msgid_plural %s\n" % quote(entry.plural))
        out.write('msgstr[0] ""\nmsgstr[1] ""\n')
    else:
        out.write('msgstr ""\n')
    out.write("\n")


def template(arguments):
    header, entries = parse_po(arguments.template) if os.path.exists(arguments.template) else ("", [])
    known = {entry.key() for entry in entries}
    added = [entry for entry in gather(arguments) if entry.key() not in known]
    with open(arguments.template, "w", encoding="utf-8") as out:
        out.write('msgid ""\nmsgstr %s\n\n' % quote(header or
                  "Project-Id-Version: cash-clicker\nMIME-Version: 1.0\n"
                  "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n"))
        for entry in entries + added:
            write_entry(out, entry)
    print("catalogues: %d texts added to %s" % (len(added), arguments.template))
    return 0


def page(arguments):
    """words.js: window.cashWords, each language's translations of the page's texts."""
    wanted = {entry.msgid for entry in web_texts(arguments.web)}
    words = {}
    for po in arguments.po:
        language = os.path.splitext(os.path.basename(po))[0]
        _, entries = parse_po(po)
        words[language] = {entry.msgid: entry.strings[0] for entry in entries
                           if not entry.context and entry.msgid in wanted and entry.plural is None
                           and not entry.fuzzy and entry.strings.get(0)}
    text = ("// Made by assets/i18n/catalogues.py from the catalogues: the page's texts in each language.\n"
            "window.cashWords = " + json.dumps(words, ensure_ascii=False, sort_keys=True, indent=1) + ";\n")
    with open(arguments.output, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("command", choices=["check", "template", "page"])
    parser.add_argument("--template", required=True)
    parser.add_argument("--po", action="append", default=[])
    parser.add_argument("--sources", action="append", default=[])
    parser.add_argument("--tables")
    parser.add_argument("--art")
    parser.add_argument("--web")
    parser.add_argument("--output")
    parser.add_argument("--stamp")
    arguments = parser.parse_args()
    if arguments.command == "page":
        if not arguments.web or not arguments.output:
            parser.error("page needs --web and --output")
        return page(arguments)
    return check(arguments) if arguments.command == "check" else template(arguments)


if __name__ == "__main__":
    sys.exit(main())
