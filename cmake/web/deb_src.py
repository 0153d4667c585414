#!/usr/bin/env python3
"""Prints a deb822 stanza list of `deb-src` entries mirroring the machine's own Debian `deb` entries.

The entries are read from /etc/apt/sources.list (one-line form) and /etc/apt/sources.list.d/*.list and
*.sources; only those whose suites belong to this Debian release (VERSION_CODENAME of /etc/os-release)
are mirrored, so third-party archives without source packages are left out.

With `--suite NAME`, prints instead one entry for suite NAME of each archive that carries the release
itself (not its -updates or -security suites).
"""
import glob
import os
import sys


def codename():
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            if line.startswith("VERSION_CODENAME="):
                return line.split("=", 1)[1].strip().strip('"')
    return ""


def deb822_stanzas(text):
    stanza, key = {}, None
    for raw in text.splitlines() + [""]:
        line = raw.rstrip()
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza, key = {}, None
        elif line[0] in " \t" and key:
            stanza[key] += " " + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            key = key.strip().lower()
            stanza[key] = value.strip()


def one_line_entries(text):
    for raw in text.splitlines():
        words = raw.split("#", 1)[0].split()
        if len(words) < 3 or words[0] != "deb":
            continue
        options = {}
        rest = words[1:]
        if rest[0].startswith("["):
            while rest:
                word = rest.pop(0).strip("[]")
                if "=" in word:
                    k, v = word.split("=", 1)
                    options[k.lower()] = v
                if "]" in word or not rest:
                    break
        if len(rest) < 2:
            continue
        entry = {"types": "deb", "uris": rest[0], "suites": rest[1], "components": " ".join(rest[2:])}
        if "signed-by" in options:
            entry["signed-by"] = options["signed-by"]
        yield entry


def entries():
    files = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
    for path in files:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                yield from one_line_entries(f.read())
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path, encoding="utf-8") as f:
            for stanza in deb822_stanzas(f.read()):
                if stanza.get("enabled", "yes").lower() != "no":
                    yield stanza


def main():
    release = codename()
    other = sys.argv[2] if len(sys.argv) == 3 and sys.argv[1] == "--suite" else None
    out = []
    for e in entries():
        if "deb" not in e.get("types", "").split():
            continue
        suites = [s for s in e.get("suites", "").split() if s == release or s.startswith(release + "-")]
        if other:
            suites = [other] if release in suites else []
        if not suites or not e.get("uris"):
            continue
        lines = ["Types: deb-src", "URIs: " + e["uris"], "Suites: " + " ".join(suites),
                 "Components: " + e.get("components", "main")]
        if e.get("signed-by"):
            lines.append("Signed-By: " + e["signed-by"])
        out.append("\n".join(lines))
    if not out:
        sys.exit("no Debian archive entry found in the apt sources to mirror as deb-src")
    print("\n\n".join(out))


if __name__ == "__main__":
    main()
