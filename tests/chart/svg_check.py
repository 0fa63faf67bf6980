#!/usr/bin/env python3
"""Reads back the SVG documents svg_dump wrote: each must be well-formed XML,
an SVG 1.1 root with its <title>, every clip path it uses defined, and its
texts (the title first) exactly those listed beside it."""

import pathlib
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


def check(svg_path: pathlib.Path) -> list[str]:
    faults = []
    root = ElementTree.parse(svg_path).getroot()  # raises on a document that is not well-formed
    if root.tag != SVG + "svg" or root.get("version") != "1.1":
        faults.append(f"{svg_path.name}: root {root.tag} version {root.get('version')}")
    title = root.find(SVG + "title")
    texts = [title.text if title is not None else None]
    texts += ["".join(text.itertext()) for text in root.iter(SVG + "text")]
    expected = svg_path.with_suffix(".texts").read_text(encoding="utf-8").split("\n")[:-1]
    if texts != expected:
        faults.append(f"{svg_path.name}: texts {texts!r}\n  expected {expected!r}")
    clips = {clip.get("id") for clip in root.iter(SVG + "clipPath")}
    for group in root.iter(SVG + "g"):
        used = group.get("clip-path")
        if used and used[len("url(#"):-1] not in clips:
            faults.append(f"{svg_path.name}: clip path {used} not defined")
    return faults


def main() -> int:
    folder = pathlib.Path(sys.argv[1])
    documents = sorted(folder.glob("*.svg"))
    faults = [] if len(documents) == 2 else [f"{len(documents)} documents in {folder}, 2 expected"]
    for document in documents:
        try:
            faults += check(document)
        except ElementTree.ParseError as error:
            faults.append(f"{document.name}: not well-formed: {error}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
