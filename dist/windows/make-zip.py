#!/usr/bin/env python3
"""Zips a folder for Windows users: every entry's name in UTF-8 with the UTF-8 flag
(general-purpose bit 11) set. Without the flag Explorer's "Extract all" reads a name in the
OEM code page (852 for Czech) and "Budík.wav" comes out as "Bud├şk.wav".

usage: make-zip.py ZIP FOLDER   (the entries are FOLDER's name and what is under it)
"""
import os
import struct
import sys
import zipfile

UTF8 = 0x800


def main():
    out, folder = sys.argv[1], sys.argv[2].rstrip("/")
    base = os.path.dirname(os.path.abspath(folder))
    paths = [os.path.abspath(folder)]
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        paths += [os.path.abspath(os.path.join(root, n)) for n in dirs + sorted(files)]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for path in sorted(paths):
            info = zipfile.ZipInfo.from_file(path, os.path.relpath(path, base))
            if info.is_dir():
                z.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    z.writestr(info, f.read())

    flag_every_name(out)


def flag_every_name(path):
    """Python sets the flag on non-ASCII names only; here every local and central header
    gets it (an ASCII name is UTF-8 as it is), so that no reader guesses at any name."""
    with zipfile.ZipFile(path) as z:
        offsets = [i.header_offset for i in z.infolist()]
        count = len(offsets)
    data = bytearray(open(path, "rb").read())
    for offset in offsets:
        assert data[offset:offset + 4] == b"PK\x03\x04"
        struct.pack_into("<H", data, offset + 6, struct.unpack_from("<H", data, offset + 6)[0] | UTF8)
    end = data.rindex(b"PK\x05\x06")
    pos = struct.unpack_from("<I", data, end + 16)[0]
    for _ in range(count):
        assert data[pos:pos + 4] == b"PK\x01\x02"
        struct.pack_into("<H", data, pos + 8, struct.unpack_from("<H", data, pos + 8)[0] | UTF8)
        name, extra, comment = struct.unpack_from("<HHH", data, pos + 28)
        pos += 46 + name + extra + comment
    open(path, "wb").write(data)


if __name__ == "__main__":
    main()
