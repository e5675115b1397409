"""The PNG writer of the picture scripts beside this file.

Standard library only, and the same pixels always give the same bytes: 8 bits a channel, no
interlace, filter type None on every row, the image data compressed at level 9.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
COLOUR_TYPE_RGB = 2
COLOUR_TYPE_RGBA = 6


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(rows, alpha=False):
    """A PNG file of `rows`, top to bottom, each the bytes of its pixels: r, g, b a pixel, and a
    after them with `alpha`."""
    channels = 4 if alpha else 3
    height, width = len(rows), len(rows[0]) // channels
    scanlines = bytearray()
    for row in rows:
        scanlines.append(0)  # filter type None
        scanlines += row
    colour_type = COLOUR_TYPE_RGBA if alpha else COLOUR_TYPE_RGB
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (SIGNATURE + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(scanlines), 9)) + chunk(b"IEND", b""))


def png_of_pixels(rows, alpha=False):
    """A PNG file of `rows`, top to bottom, each a sequence of pixels: (r, g, b), or (r, g, b, a)
    with `alpha`."""
    return png([b"".join(bytes(pixel) for pixel in row) for row in rows], alpha)
