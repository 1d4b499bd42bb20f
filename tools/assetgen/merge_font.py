#!/usr/bin/python3
"""Builds the game font: the round face, with every character the game can show drawn.

    merge_font.py FACE FILL OUT

FACE maps every Hangul syllable but draws only the common ones; the rest are empty glyphs, so a rare syllable
typed into a nickname shows as nothing. Each character of the ranges below that FACE leaves empty (or lacks)
takes its outline from FILL, a face that draws them all on the same em. The borrowed outlines are fitted to
FACE's cell: scaled and moved so that the average box of the syllables both faces draw lands on FACE's, and
they keep FACE's advance, so a line measures as wide as before. Hinting is dropped from borrowed glyphs only
(their programs are written for FILL's own tables).

Exits non-zero with a message when a face is unreadable, the ems differ or something stays undrawn.
Needs fontTools (Debian: python3-fonttools).
"""

import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

SYLLABLES = range(0xAC00, 0xD7A4)
# What the game must draw: printable ASCII, the jamo an input method shows while composing, every syllable.
REQUIRED = [*range(0x21, 0x7F), *range(0x3131, 0x3164), *SYLLABLES]
# The merged face is a modified font, so it no longer carries the source's family name.
FAMILY = "Morvanlit Round"
STYLE = "Bold"
POSTSCRIPT = "MorvanlitRound-Bold"


def fail(message):
    print(f"merge_font: {message}", file=sys.stderr)
    sys.exit(1)


def draws(font, cp):
    """True when font maps cp to a glyph with an outline."""
    name = font.getBestCmap().get(cp)
    if name is None:
        return False
    glyph = font["glyf"][name]
    return glyph.numberOfContours != 0


def mean_box(font, cps):
    glyf = font["glyf"]
    cmap = font.getBestCmap()
    sums = [0.0, 0.0, 0.0, 0.0]
    for cp in cps:
        glyph = glyf[cmap[cp]]
        glyph.recalcBounds(glyf)
        for i, v in enumerate((glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax)):
            sums[i] += v
    return [s / len(cps) for s in sums]


def fitting(face, fill):
    """The transform (a, 0, 0, d, e, f) taking FILL's average syllable box onto FACE's."""
    shared = [cp for cp in SYLLABLES if draws(face, cp) and draws(fill, cp)]
    if not shared:
        fail("the two faces draw no syllable in common")
    fx0, fy0, fx1, fy1 = mean_box(face, shared)
    gx0, gy0, gx1, gy1 = mean_box(fill, shared)
    sx = (fx1 - fx0) / (gx1 - gx0)
    sy = (fy1 - fy0) / (gy1 - gy0)
    return (sx, 0, 0, sy, fx0 - gx0 * sx, fy0 - gy0 * sy)


def borrowed_glyph(fill, cp, transform):
    glyph_set = fill.getGlyphSet()
    recording = DecomposingRecordingPen(glyph_set)
    glyph_set[fill.getBestCmap()[cp]].draw(recording)
    pen = TTGlyphPen(None)
    recording.replay(TransformPen(pen, transform))
    return pen.glyph()


def add_glyph(face, cp, glyph, advance):
    """Gives face a new glyph for cp (it had none) in every Unicode character map."""
    name = f"uni{cp:04X}"
    face["glyf"][name] = glyph
    glyph.recalcBounds(face["glyf"])
    face["hmtx"][name] = (advance, glyph.xMin)
    for table in face["cmap"].tables:
        if table.isUnicode():
            table.cmap[cp] = name
    return name


def rename(face):
    names = face["name"]
    for record in list(names.names):
        value = {1: FAMILY, 4: f"{FAMILY} {STYLE}", 16: FAMILY, 3: POSTSCRIPT, 6: POSTSCRIPT}.get(record.nameID)
        if value is not None:
            names.setName(value, record.nameID, record.platformID, record.platEncID, record.langID)


def main(argv):
    if len(argv) != 4:
        print("usage: " + __doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    face_path, fill_path, out_path = argv[1:]
    try:
        # The source's own date stays in the header, so the same sources build the same file.
        face = TTFont(face_path, recalcTimestamp=False)
        fill = TTFont(fill_path)
    except Exception as error:  # unreadable or not a font
        fail(f"cannot read the faces: {error}")
    for font, path in ((face, face_path), (fill, fill_path)):
        if "glyf" not in font:
            fail(f"{path} has no TrueType outlines")
    if face["head"].unitsPerEm != fill["head"].unitsPerEm:
        fail(f"the ems differ ({face['head'].unitsPerEm} and {fill['head'].unitsPerEm})")

    transform = fitting(face, fill)
    cmap = face.getBestCmap()
    syllable_advance = face["hmtx"][cmap[0xAC00]][0] if 0xAC00 in cmap else None
    borrowed = 0
    for cp in REQUIRED:
        if draws(face, cp):
            continue
        if not draws(fill, cp):
            fail(f"neither face draws U+{cp:04X}")
        glyph = borrowed_glyph(fill, cp, transform)
        name = cmap.get(cp)
        if name is None:
            fill_advance = fill["hmtx"][fill.getBestCmap()[cp]][0]
            advance = syllable_advance if cp in SYLLABLES and syllable_advance else round(fill_advance * transform[0])
            add_glyph(face, cp, glyph, advance)
        else:
            face["glyf"][name] = glyph
            advance = face["hmtx"][name][0]
            glyph.recalcBounds(face["glyf"])
            face["hmtx"][name] = (advance, glyph.xMin)
        borrowed += 1

    still_empty = [cp for cp in REQUIRED if not draws(face, cp)]
    if still_empty:
        fail(f"{len(still_empty)} characters still undrawn, the first U+{still_empty[0]:04X}")
    rename(face)
    face.save(out_path)
    print(f"merge_font: {borrowed} characters drawn from {fill_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
