#!/usr/bin/python3
"""Makes the hostile workbooks: small BIFF8 files, crafted record by record, that are valid
enough to read but ask a careless reader or writer for far more memory or time than their
size. The committed fixtures beside this script come from

    make.py                      (writes them into this folder)

and the benchmark's larger ones (bench/meze.sh) from

    make.py --velke FOLDER

No dependencies beyond Python's standard library; the compound file (OLE2) is built here
too, after the published [MS-CFB] layout: 512-byte sectors, the stream kept out of the
mini stream, one directory sector.
"""
import os
import struct
import sys

# --- BIFF8 records -------------------------------------------------------------------------


def zaznam(typ, data=b""):
    assert len(data) <= 8224
    return struct.pack("<HH", typ, len(data)) + data


def bof(druh):
    return zaznam(0x0809, struct.pack("<HHHHII", 0x0600, druh, 0x0DBB, 0x07CC, 0, 6))


EOF = zaznam(0x000A)


def retezec(text):
    """XLUnicodeString: 16-bit count, flags, characters (8-bit where they fit)."""
    try:
        return struct.pack("<HB", len(text), 0) + text.encode("latin-1")
    except UnicodeEncodeError:
        return struct.pack("<HB", len(text), 1) + text.encode("utf-16-le")


def label(radek, sloupec, text):
    return zaznam(0x0204, struct.pack("<HHH", radek, sloupec, 15) + retezec(text))


def labelsst(radek, sloupec, index):
    return zaznam(0x00FD, struct.pack("<HHHI", radek, sloupec, 15, index))


def sst(texty, odkazu):
    """SST of short strings; one record is enough for what these files need."""
    data = struct.pack("<II", odkazu, len(texty)) + b"".join(retezec(t) for t in texty)
    return zaznam(0x00FC, data)


def dlouhe_sst(text, odkazu):
    """SST holding one long 8-bit string, its characters going on in CONTINUE records."""
    znaky = text.encode("latin-1")
    prvni = 8224 - 8 - 3
    vysledek = zaznam(0x00FC, struct.pack("<IIHB", odkazu, 1, len(text), 0) + znaky[:prvni])
    for od in range(prvni, len(znaky), 8223):
        vysledek += zaznam(0x003C, b"\x00" + znaky[od : od + 8223])
    return vysledek


def cislo(radek, sloupec, hodnota, xf=15):
    return zaznam(0x0203, struct.pack("<HHHd", radek, sloupec, xf, hodnota))


def mulrk(radek, hodnoty, xf=15):
    """MULRK of a whole row from column A: each value as an RK number (the double's upper
    30 bits), so every value must have its lower 34 bits zero."""
    data = struct.pack("<HH", radek, 0)
    for v in hodnoty:
        bity = struct.unpack("<Q", struct.pack("<d", v))[0]
        assert bity & 0x3FFFFFFFF == 0, v
        data += struct.pack("<HI", xf, bity >> 32)
    return zaznam(0x00BD, data + struct.pack("<H", len(hodnoty) - 1))


def ciselny_format(index, kod):
    """FORMAT with its XF: cells of XF 0 show numbers in this format."""
    xf = struct.pack("<HHHBBBBIIH", 0, index, 0x0001, 0x20, 0, 0, 0, 0, 0, 0x20C0)
    return zaznam(0x041E, struct.pack("<H", index) + struct.pack("<HB", len(kod), 0) + kod.encode("latin-1")) + zaznam(
        0x00E0, xf
    )


def poznamka(radek, sloupec, objekt):
    """NOTE: hidden, pointing to the note object `objekt`, empty author."""
    return zaznam(0x001C, struct.pack("<HHHHHBB", radek, sloupec, 0, objekt, 0, 0, 0))


def objekt_poznamky(objekt, text):
    """OBJ of kind note with its TXO; the text goes on in CONTINUE records as Excel writes it."""
    obj = struct.pack("<HHHHH", 0x15, 18, 0x19, objekt, 0x4011) + bytes(12)
    obj += struct.pack("<HH", 0x0D, 22) + bytes(22) + bytes(4)
    vysledek = zaznam(0x005D, obj)
    vysledek += zaznam(0x01B6, struct.pack("<HHHHHHHI", 0x0212, 0, 0, 0, 0, len(text), 16, 0)[:18])
    znaky = text.encode("latin-1")
    for od in range(0, len(znaky), 8223):
        vysledek += zaznam(0x003C, b"\x00" + znaky[od : od + 8223])
    vysledek += zaznam(0x003C, struct.pack("<HHIHHI", 0, 0, 0, len(text), 0, 0))
    return vysledek


def sesit(bunky_listu, sdilene=b""):
    """Workbook stream: globals with one sheet, then the sheet's records."""
    hlavicka = bof(0x0005)
    list_ = lambda pozice: zaznam(0x0085, struct.pack("<IHBB", pozice, 0, 6, 0) + b"Sheet1")
    globalni_delka = len(hlavicka) + len(list_(0)) + len(sdilene) + len(EOF)
    proud = hlavicka + list_(globalni_delka) + sdilene + EOF
    proud += bof(0x0010) + bunky_listu + EOF
    # Kept out of the mini stream, as Excel does; readers stop at the last EOF.
    return proud + bytes(max(0, 4096 - len(proud)))


# --- Compound file -------------------------------------------------------------------------

SEKTOR = 512
KONEC = 0xFFFFFFFE
VOLNY = 0xFFFFFFFF
FAT_SEKTOR = 0xFFFFFFFD


def polozka_adresare(jmeno, druh, dite, start, delka, vpravo=VOLNY):
    nazev = (jmeno + "\0").encode("utf-16-le")
    return (
        nazev.ljust(64, b"\0")
        + struct.pack("<HBB", len(nazev), druh, 1)  # black node
        + struct.pack("<III", VOLNY, vpravo, dite)
        + bytes(16 + 4 + 16)
        + struct.pack("<III", start, delka, 0)
    )


def slozeny_soubor(workbook, jmena=()):
    """The compound file of one "Workbook" stream; `jmena`, further empty streams, go before
    it in the directory, a chain of right siblings in descending order (so a reader that
    keeps them sorted inserts each at the front)."""
    datovych = (len(workbook) + SEKTOR - 1) // SEKTOR
    polozek = 2 + len(jmena)
    adresarovych = (polozek + 3) // 4
    # FAT sectors cover the data sectors, the directory sectors and themselves.
    fat = 1
    while fat * 128 < datovych + adresarovych + fat:
        fat += 1
    assert fat <= 109
    adresar = datovych
    prvni_fat = datovych + adresarovych
    tabulka = list(range(1, datovych)) + [KONEC]  # the stream's chain
    tabulka += list(range(adresar + 1, adresar + adresarovych)) + [KONEC]  # the directory
    tabulka += [FAT_SEKTOR] * fat
    tabulka += [VOLNY] * (fat * 128 - len(tabulka))

    hlavicka = bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16)
    hlavicka += struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + bytes(6)
    hlavicka += struct.pack("<IIIIIIIII", 0, fat, adresar, 0, 4096, KONEC, 0, KONEC, 0)
    hlavicka += b"".join(struct.pack("<I", prvni_fat + i) for i in range(fat))
    hlavicka += struct.pack("<I", VOLNY) * (109 - fat)
    assert len(hlavicka) == SEKTOR

    data = workbook.ljust(datovych * SEKTOR, b"\0")
    adresar_data = polozka_adresare("Root Entry", 5, 1, KONEC, 0)
    for i, jmeno in enumerate(sorted(jmena, reverse=True)):
        adresar_data += polozka_adresare(jmeno, 2, VOLNY, KONEC, 0, vpravo=2 + i)
    adresar_data += polozka_adresare("Workbook", 2, VOLNY, 0, len(workbook))
    adresar_data += polozka_adresare("", 0, VOLNY, 0, 0) * (adresarovych * 4 - polozek)
    fat_data = b"".join(struct.pack("<I", v) for v in tabulka)
    return hlavicka + data + adresar_data + fat_data


def zapsat(slozka, jmeno, workbook, jmena=()):
    with open(os.path.join(slozka, jmeno), "wb") as f:
        f.write(slozeny_soubor(workbook, jmena))


# --- The files -----------------------------------------------------------------------------


def male(slozka):
    # Three notes on B2, B3 and B4 that all name one note object: the text belongs to the
    # first note only. (65,535 such notes on a 65,535-character text once asked the writer
    # for gigabytes.)
    bunky = label(0, 0, "Praha") + label(0, 1, "Beroun")
    for r in range(1, 4):
        bunky += label(r, 0, "07:0%d" % r) + label(r, 1, "08:0%d" % r)
    bunky += objekt_poznamky(1, "jen jedna poznámka")
    for r in range(1, 4):
        bunky += poznamka(r, 1, 1)
    zapsat(slozka, "jeden_text_tri_poznamky.xls", sesit(bunky))

    # One cell in the sheet's last row and column: 65,536 rows and 256 columns of table
    # from a file of a few kilobytes.
    zapsat(slozka, "posledni_bunka.xls", sesit(label(0, 0, "Praha") + label(65535, 255, "IV65536")))

    # Every cell of a sheet row, A to IV, and a note on the last one.
    bunky = b"".join(label(1, c, "c%d" % c) for c in range(256))
    bunky += objekt_poznamky(1, "na IV2") + poznamka(1, 255, 1)
    zapsat(slozka, "cely_radek.xls", sesit(bunky))

    # One date and time in a format with a long literal text, in four cells, and another
    # value once: the cells of one value share one text.
    format_ = ciselny_format(164, 'd.m.yyyy h:mm "' + "x" * 2000 + '"')
    bunky = mulrk(1, [45000.5] * 2, xf=0) + mulrk(2, [45000.5, 45001.0], xf=0) + cislo(3, 0, 45000.5, xf=0)
    zapsat(slozka, "dlouhy_format.xls", sesit(bunky, format_))

    # The largest double in General format, 309 digits before the decimal point, in three cells.
    bunky = b"".join(cislo(r, 0, 1.7976931348623157e308) for r in range(1, 4))
    zapsat(slozka, "obri_cisla.xls", sesit(bunky))


def velke(slozka):
    # One cell per row in column IV, in every row of the sheet (about 800 KB).
    bunky = b"".join(label(r, 255, "x") for r in range(65536))
    zapsat(slozka, "sloupec_iv.xls", sesit(bunky))

    # 65,535 notes all naming one 65,535-character note text (about 1 MB).
    bunky = label(0, 0, "Praha") + label(65535, 0, "konec") + objekt_poznamky(1, "p" * 65535)
    bunky += b"".join(poznamka(r, 1, 1) for r in range(1, 65536))
    zapsat(slozka, "poznamky_jeden_text.xls", sesit(bunky))

    # One shared string of 65,535 characters in 135,000 cells (just under 2 MB).
    bunky = b"".join(labelsst(r, c, 0) for r in range(1, 65536) for c in range(3) if r * 3 + c < 135000)
    zapsat(slozka, "dlouhy_sdileny_text.xls", sesit(bunky, dlouhe_sst("<" + "d" * 65534, 135000)))

    # A date-time format with 8,000 characters of literal text on 153,600 cells of one value
    # (about 950 KB): its text once per cell took gigabytes.
    format_ = ciselny_format(164, 'd.m.yyyy h:mm "' + "x" * 8000 + '"')
    bunky = b"".join(mulrk(r, [45000.5] * 256, xf=0) for r in range(600))
    zapsat(slozka, "dlouhy_format_datumu.xls", sesit(bunky, format_))

    # 312,320 General numbers near the double's limit (about 1.9 MB): "%.2f" of each is 309
    # digits, which printf takes a fraction of a millisecond to make.
    obri = struct.unpack("<d", struct.pack("<Q", 0x7FEE42D0 << 32))[0]
    bunky = b"".join(mulrk(r, [obri] * 256) for r in range(1220))
    zapsat(slozka, "obri_cisla_general.xls", sesit(bunky))

    # A compound-file directory of 15,300 entries, the workbook stream last (about 1.96 MB):
    # a lookup by index walks the list from its start each time.
    jmena = ["S%05d" % i for i in range(15300)]
    zapsat(slozka, "velky_adresar.xls", sesit(label(0, 0, "Praha")), jmena)


def main(argv):
    if len(argv) == 3 and argv[1] == "--velke":
        velke(argv[2])
    elif len(argv) == 1:
        male(os.path.dirname(os.path.abspath(__file__)))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
