# The PNG writer the fixture and content generators share: 8-bit RGBA, no filtering, one IDAT
# chunk. Standard library only; the generators import it from this folder.
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, pixel, level=9):
    # pixel(x, y) gives an (r, g, b, a) tuple; level is zlib's compression level, which the
    # committed outputs depend on byte for byte.
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows, level))
            + _chunk(b"IEND", b""))
