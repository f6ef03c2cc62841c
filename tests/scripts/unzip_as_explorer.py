#!/usr/bin/env python3
"""Unpacks a zip the way Windows Explorer's "Extract all" names its files on a Czech system:
a name with the UTF-8 flag (general-purpose bit 11) as UTF-8, any other in the OEM code page
852. Prints each name it used, one a line.

usage: unzip_as_explorer.py ZIP FOLDER
"""
import os
import sys
import zipfile

UTF8 = 0x800


def main():
    source, target = sys.argv[1], sys.argv[2]
    with zipfile.ZipFile(source) as z:
        for info in z.infolist():
            # Python decodes an unflagged name as code page 437: back to its bytes first.
            if info.flag_bits & UTF8:
                name = info.filename
            else:
                name = info.filename.encode("cp437").decode("cp852")
            path = os.path.join(target, *name.split("/"))
            print(name)
            if name.endswith("/"):
                os.makedirs(path, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(z.read(info))


if __name__ == "__main__":
    main()
