#!/usr/bin/env python3
"""Writes the broken movies of this folder. Each file breaks one rule of the SWF format; the
reader must refuse it with the reason named in tests/swf/test_swf_broken.cpp. Run it from this
folder after changing a case."""
import lzma
import struct
import zlib


def tag(code, body=b""):
    if len(body) < 0x3F:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


# A small stage (50 x 25 twips, 6 bytes), 12 frames per second, 1 frame.
STAGE = bytes([0x50, 0x00, 0x19, 0x00, 0x00, 0xC8]) + struct.pack("<HH", 12 << 8, 1)
# A shape: id, bounds as the stage, one red fill, no lines, a 1-pixel square.
SHAPE_BODY = bytes.fromhex("0100") + STAGE[:6] + bytes.fromhex("0100ff0000" "00" "11") + \
    bytes.fromhex("35 00 a8 30 78 14 1c 1e 05 40")


def fws(body, declared=None):
    return b"FWS\x0a" + struct.pack("<I", declared or len(body) + 8) + body


def cws(body, declared=None, packed=None):
    return b"CWS\x0a" + struct.pack("<I", declared or len(body) + 8) + \
        (packed if packed is not None else zlib.compress(body))


def zws(body, declared=None, packed_length=None, data=None):
    alone = lzma.compress(body, format=lzma.FORMAT_ALONE)
    props, stream = alone[:5], alone[13:]
    if data is not None:
        stream = data
    return b"ZWS\x0d" + struct.pack("<I", declared or len(body) + 8) + \
        struct.pack("<I", packed_length if packed_length is not None else len(stream)) + props + stream


def sprite(sprite_id, places):
    # PlaceObject2 with a character at depth 1, then ShowFrame, End.
    return tag(39, struct.pack("<HH", sprite_id, 1) + tag(26, struct.pack("<BHH", 0x02, 1, places))
               + tag(1) + tag(0))


def lossless(width, height, pixels):
    return tag(20, struct.pack("<HBHH", 7, 5, width, height) + pixels)


GOOD = STAGE + tag(1) + tag(0)
FILES = {
    "truncated-header.swf": b"FWS\x0a\x10",
    "not-a-movie.swf": b"GIF89a\x01\x00\x01\x00\x00\x00\x00",
    "length-longer-than-file.swf": fws(GOOD, declared=1000),
    "length-shorter-than-header.swf": fws(GOOD, declared=4),
    "tag-past-end.swf": fws(STAGE + struct.pack("<HI", (2 << 6) | 0x3F, 1000) + b"\x00" * 8),
    "stage-cut-short.swf": fws(STAGE[:4]),
    "zlib-corrupt.swf": cws(GOOD, packed=b"\x78\x9c" + b"\xff" * 40),
    "zlib-cut-short.swf": cws(GOOD * 50, packed=zlib.compress(GOOD * 50)[:20]),
    "zlib-huge-declared-size.swf": cws(GOOD, declared=0x7FFFFFFF),
    "lzma-corrupt.swf": zws(GOOD, data=b"\xff" * 64),
    "lzma-cut-short.swf": zws(GOOD * 50, data=lzma.compress(GOOD * 50, format=lzma.FORMAT_ALONE)[13:30]),
    "lzma-huge-declared-size.swf": zws(GOOD, declared=300 * 1024 * 1024),
    "lzma-length-lies.swf": zws(GOOD, packed_length=100000),
    "bitmap-too-large.swf": fws(STAGE + lossless(5000, 5000, zlib.compress(b"\x00" * 4096)) + tag(1) + tag(0)),
    "bitmap-data-short.swf": fws(STAGE + lossless(100, 100, zlib.compress(b"\x00" * 400)) + tag(1) + tag(0)),
    "bitmap-format-unknown.swf": fws(STAGE + tag(20, struct.pack("<HBHH", 7, 9, 2, 2) + zlib.compress(b"\x00" * 16)) + tag(1) + tag(0)),
    "jpeg-not-an-image.swf": fws(STAGE + tag(21, b"\x07\x00\xff\xd8\xff\xe0garbage") + tag(1) + tag(0)),
    "shape-cut-short.swf": fws(STAGE + tag(2, SHAPE_BODY[:12]) + tag(1) + tag(0)),
    "place-cut-short.swf": fws(STAGE + tag(26, b"\x06\x01") + tag(1) + tag(0)),
    "sprites-nested-70-deep.swf": fws(STAGE + b"".join(sprite(i, i - 1) for i in range(2, 72))
                                      + tag(26, struct.pack("<BHH", 0x02, 1, 71)) + tag(1) + tag(0)),
    "sprite-places-itself.swf": fws(STAGE + sprite(5, 5) + tag(26, struct.pack("<BHH", 0x02, 1, 5)) + tag(1) + tag(0)),
}

for name, data in FILES.items():
    with open(name, "wb") as out:
        out.write(data)
