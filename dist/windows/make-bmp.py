#!/usr/bin/env python3
"""The installer's side picture (the welcome and finish pages): the program's icon on white,
in the middle of a 164 x 314 24-bit BMP, the size NSIS's Modern UI shows there.

usage: make-bmp.py OUT.bmp ICON.png   (an 8-bit RGBA PNG, not interlaced)
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 164, 314


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour == 6 and interlace == 0, "only 8-bit RGBA, not interlaced"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, rows, prev, stride, i = zlib.decompress(idat), [], bytearray(w * 4), w * 4, 0
    for _ in range(h):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        prev = line
    return w, h, rows


def main():
    w, h, rows = read_png(sys.argv[2])
    left, top = (WIDTH - w) // 2, (HEIGHT - h) // 3
    row_size = (WIDTH * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up
        line = bytearray()
        for x in range(WIDTH):
            r = g = b = 255
            if top <= y < top + h and left <= x < left + w:
                pr, pg, pb, pa = rows[y - top][(x - left) * 4:(x - left) * 4 + 4]
                r, g, b = ((c * pa + 255 * (255 - pa)) // 255 for c in (pr, pg, pb))
            line += bytes((b, g, r))
        pixels += line + bytes(row_size - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(sys.argv[1], "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    main()
