"""Draws the program's three LED fonts from the dot tables below, and the tests' face that has
every glyph.

Run through scripts/make-fonts, which provides FontForge's Python module. Writes
resources/fonts/LX_Font.ttf, LX_Ledmosaic.ttf and LX_Symbols.ttf, and
tests/data/fonts/EveryGlyph.ttf; the same tables always give the same bytes, so running it again
changes nothing.

Every face stands on a grid of 8 dot rows per em: 7 rows above the baseline (capitals and
digits fill them) and 1 row below it for descenders. One dot is 128 of the 1024 font units, so
at a pixel size that is a multiple of 8 (8, 16, 24, 32 ...) each dot covers whole pixels and a
glyph drawn without antialiasing shows crisp whole LEDs.

- LX_Font: solid square dots on a 5 x 7 cell with descenders, 6 dots apart.
- LX_Ledmosaic: the same tables, each LED a square of half a dot with a gap on its right and
  below, so the LEDs stand apart. Its exact pixel sizes are the multiples of 16 (16, 32, 48 ...),
  where an LED is a whole number of pixels.
- LX_Symbols: a compact 4 x 7 face for narrow clocks: hand-drawn digits and clock, count,
  temperature and calendar symbols, 1-dot colon and period; the other characters come from the
  5-dot tables with the middle column folded into its left neighbour.
"""

import os
import sys

import fontforge

EM = 1024
ROWS_ABOVE_BASELINE = 7
ROWS_BELOW_BASELINE = 1
DOT = EM // (ROWS_ABOVE_BASELINE + ROWS_BELOW_BASELINE)
# FontForge stamps the fonts with this time (2026-01-01 00:00 UTC) instead of the clock's.
FIXED_TIME = "1767225600"

# Each glyph is a list of rows from the top; '#' is a lit LED. Rows 1-7 stand above the baseline,
# an 8th row hangs below it. Letters end one empty column before the next one starts.
WIDE = {
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    '"': [".#.#.", ".#.#.", ".#.#.", ".....", ".....", ".....", "....."],
    "#": [".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."],
    "$": ["..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."],
    "%": ["##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"],
    "&": [".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"],
    "'": ["..#..", "..#..", ".#...", ".....", ".....", ".....", "....."],
    "(": ["...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."],
    ")": [".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."],
    "*": [".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    ",": [".....", ".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."],
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    "/": [".....", "....#", "...#.", "..#..", ".#...", "#....", "....."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    ":": [".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."],
    ";": [".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."],
    "<": ["...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."],
    "=": [".....", ".....", "#####", ".....", "#####", ".....", "....."],
    ">": [".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "@": [".###.", "#...#", "....#", ".##.#", "#.#.#", "#.#.#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", "#...#", ".#.#.", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "[": [".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."],
    "\\": [".....", "#....", ".#...", "..#..", "...#.", "....#", "....."],
    "]": [".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."],
    "^": ["..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."],
    "_": [".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"],
    "`": [".#...", "..#..", "...#.", ".....", ".....", ".....", "....."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "b": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "d": ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."],
    "g": [".....", ".....", ".####", "#...#", "#...#", ".####", "....#", ".###."],
    "h": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "j": ["...#.", ".....", "..##.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#...#", "#...#"],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#...."],
    "q": [".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "....#"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "y": [".....", ".....", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    "z": [".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"],
    "{": ["...#.", "..#..", "..#..", ".#...", "..#..", "..#..", "...#."],
    "|": ["..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "}": [".#...", "..#..", "..#..", "...#.", "..#..", "..#..", ".#..."],
    "~": [".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."],
    "\u00b0": [".##.", "#..#", "#..#", ".##.", "....", "....", "...."],
    "\u2103": [
        ".#...###.",
        "#.#.#...#",
        ".#..#....",
        "....#....",
        "....#....",
        "....#...#",
        ".....###.",
    ],
    "\u2109": [
        ".#..#####",
        "#.#.#....",
        ".#..#....",
        "....####.",
        "....#....",
        "....#....",
        "....#....",
    ],
}

# The compact face's own drawings; what is missing here is folded from WIDE.
NARROW = {
    " ": ["...", "...", "...", "...", "...", "...", "..."],
    "0": [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    "1": ["..#.", ".##.", "..#.", "..#.", "..#.", "..#.", "..#."],
    "2": [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    "3": ["####", "...#", "..#.", ".##.", "...#", "#..#", ".##."],
    "4": ["..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."],
    "5": ["####", "#...", "###.", "...#", "...#", "#..#", ".##."],
    "6": [".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."],
    "7": ["####", "...#", "...#", "..#.", "..#.", ".#..", ".#.."],
    "8": [".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."],
    "9": [".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    ":": [".", ".", "#", ".", ".", "#", "."],
    ".": [".", ".", ".", ".", ".", ".", "#"],
    ",": [".", ".", ".", ".", ".", "#", "#", "."],
    "-": ["...", "...", "...", "###", "...", "...", "..."],
    "+": ["...", "...", ".#.", "###", ".#.", "...", "..."],
    "/": ["..#", "..#", ".#.", ".#.", ".#.", "#..", "#.."],
    "\u00b0": [".#.", "#.#", ".#.", "...", "...", "...", "..."],
    "\u2103": [
        ".#...##.",
        "#.#.#..#",
        ".#..#...",
        "....#...",
        "....#...",
        "....#..#",
        ".....##.",
    ],
    "\u2109": [
        ".#..####",
        "#.#.#...",
        ".#..#...",
        "....###.",
        "....#...",
        "....#...",
        "....#...",
    ],
}

# The empty box shown for a character no table holds.
NOTDEF = ["#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"]


def folded(rows):
    """A 5-dot glyph on 4 columns: the middle column's LEDs join the column left of it."""
    narrow = []
    for row in rows:
        if len(row) != 5:
            return rows
        middle = "#" if "#" in (row[1], row[2]) else "."
        narrow.append(row[0] + middle + row[3] + row[4])
    return narrow


def narrow_table():
    table = {char: folded(rows) for char, rows in WIDE.items()}
    table.update(NARROW)
    return table


def check_table(table):
    for char, rows in table.items():
        if len(rows) not in (ROWS_ABOVE_BASELINE, ROWS_ABOVE_BASELINE + ROWS_BELOW_BASELINE):
            sys.exit(f"glyph {char!r} has {len(rows)} rows")
        if len({len(row) for row in rows}) != 1 or set("".join(rows)) - set("#."):
            sys.exit(f"glyph {char!r} has ragged rows or stray characters")


def draw_glyph(glyph, rows, led):
    """Draws each lit LED as a square of `led` units at the top left of its dot cell."""
    pen = glyph.glyphPen()
    for row_index, row in enumerate(rows):
        top = (ROWS_ABOVE_BASELINE - row_index) * DOT
        for column, cell in enumerate(row):
            if cell != "#":
                continue
            left = column * DOT
            # Clockwise, as TrueType expects an outer contour.
            pen.moveTo((left, top - led))
            pen.lineTo((left, top))
            pen.lineTo((left + led, top))
            pen.lineTo((left + led, top - led))
            pen.closePath()
    pen = None
    if led == DOT:
        # Neighbouring LEDs merge into one outline, without seams between them.
        glyph.removeOverlap()
    glyph.correctDirection()
    glyph.width = (len(rows[0]) + 1) * DOT


def make_font(family, table, led, path):
    check_table(table)
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = ROWS_ABOVE_BASELINE * DOT
    font.descent = ROWS_BELOW_BASELINE * DOT
    font.fontname = family
    font.familyname = family
    font.fullname = family
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = "Drawn for Lumexa from its own dot tables."
    for attribute in ("os2_winascent", "os2_typoascent", "hhea_ascent"):
        setattr(font, attribute, font.ascent)
        setattr(font, attribute + "_add", False)
    for attribute in ("os2_windescent", "hhea_descent"):
        setattr(font, attribute, font.descent)
        setattr(font, attribute + "_add", False)
    font.os2_typodescent = -font.descent
    font.os2_typodescent_add = False
    font.os2_typolinegap = 0
    font.hhea_linegap = 0
    font.os2_use_typo_metrics = True
    font.os2_vendor = "LMXA"
    font.appendSFNTName("English (US)", "UniqueID", family + " 1.0")

    notdef = font.createChar(-1, ".notdef")
    draw_glyph(notdef, NOTDEF, led)
    for char in sorted(table):
        glyph = font.createChar(ord(char))
        draw_glyph(glyph, table[char], led)

    font.generate(path, flags=("opentype", "no-FFTM-table", "omit-instructions"))
    font.close()


# The tests' face that has every glyph a clock or a text of the tests draws, each a solid block:
# installed beside the tests' own fonts, it shows that no character of a program face is taken
# from whatever face the machine prefers.
EVERY_GLYPH_RANGES = [
    (0x20, 0x7E), (0xA0, 0x24F), (0x400, 0x4FF), (0x600, 0x6FF), (0x1E00, 0x1EFF),
    (0x2100, 0x214F), (0x3040, 0x30FF),
]
EVERY_GLYPH_TEXTS = (
    "年月日时分秒時星期天一二三四五六"
    "일요일월요일화요일수요일목요일금요일토요일"
)
BLOCK = ["#####"] * 7


def every_glyph_characters():
    characters = set(EVERY_GLYPH_TEXTS)
    for first, last in EVERY_GLYPH_RANGES:
        characters.update(chr(code) for code in range(first, last + 1))
    return {char: BLOCK for char in characters}


def main():
    os.environ["SOURCE_DATE_EPOCH"] = FIXED_TIME
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/fonts"
    test_folder = sys.argv[2] if len(sys.argv) > 2 else "tests/data/fonts"
    os.makedirs(folder, exist_ok=True)
    os.makedirs(test_folder, exist_ok=True)
    faces = [
        ("LX_Font", WIDE, DOT),
        ("LX_Ledmosaic", WIDE, DOT // 2),
        ("LX_Symbols", narrow_table(), DOT),
    ]
    for family, table, led in faces:
        path = os.path.join(folder, family + ".ttf")
        make_font(family, table, led, path)
        print(f"wrote {path}")
    path = os.path.join(test_folder, "EveryGlyph.ttf")
    make_font("Lumexa Every Glyph", every_glyph_characters(), DOT, path)
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
