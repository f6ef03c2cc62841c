#!/usr/bin/python3
"""The other side of bench/porovnani.sh: the benchmark's timetable as JSON for pendlovka-xls,
and the same table written by python3-xlwt and read by python3-xlrd, timed in-process
(interpreter start-up left out), best of a few runs.

  peers.py json SPOJU POZNAMEK          the table as {"rows", "notes"} on stdout
  peers.py xlwt SPOJU FILE [RUNS]       seconds for xlwt to build and save the cells
  peers.py xlrd FILE [RUNS]             seconds for xlrd to open the workbook, plain and
                                        with formatting_info=True (which also reads notes)
  peers.py xlwt-proces JSON OUT         the JSON's rows written by xlwt, as one process
  peers.py xlrd-proces FILE             the first sheet's rows read by xlrd, as JSON on stdout

Run it with Debian's /usr/bin/python3, which sees python3-xlrd and python3-xlwt.
The generator follows tabulka() in bench/Tabulka.h; keep the two in step.
"""
import json
import sys
import time


def cas(minuta):
    return "%02d:%02d" % (minuta // 60, minuta % 60)


def tabulka(spoju, poznamek):
    rows = [["Praha hl.n.", "Beroun"]]
    notes = []
    krok = spoju // poznamek if poznamek > 0 else 0
    zbyva = poznamek
    for i in range(spoju):
        rows.append([cas(i % 1440), cas((i + 37) % 1440)])
        if zbyva > 0 and i % krok == 0:
            notes.append([i + 1, 1, "Výluka č. %d: náhradní autobus" % i])
            zbyva -= 1
    return rows, notes


def nejlepsi(beh, runs):
    casy = []
    for _ in range(runs):
        start = time.perf_counter()
        beh()
        casy.append(time.perf_counter() - start)
    return min(casy)


def main(argv):
    if len(argv) >= 4 and argv[1] == "json":
        rows, notes = tabulka(int(argv[2]), int(argv[3]))
        json.dump({"rows": rows, "notes": notes}, sys.stdout, ensure_ascii=False)
        return 0
    if len(argv) >= 4 and argv[1] == "xlwt":
        import xlwt

        rows, _ = tabulka(int(argv[2]), 0)
        cesta = argv[3]
        runs = int(argv[4]) if len(argv) > 4 else 3

        # xlwt has no simple way to write cell notes, so it writes the cells only.
        def zapis():
            kniha = xlwt.Workbook(encoding="utf-8")
            list_ = kniha.add_sheet("Sheet1")
            for r, radek in enumerate(rows):
                for c, text in enumerate(radek):
                    list_.write(r, c, text)
            kniha.save(cesta)

        print("%.6f" % nejlepsi(zapis, runs))
        return 0
    if len(argv) >= 3 and argv[1] == "xlrd":
        import xlrd

        cesta = argv[2]
        runs = int(argv[3]) if len(argv) > 3 else 3
        prosty = nejlepsi(lambda: xlrd.open_workbook(cesta), runs)
        formaty = nejlepsi(lambda: xlrd.open_workbook(cesta, formatting_info=True), runs)
        print("%.6f %.6f" % (prosty, formaty))
        return 0
    if len(argv) >= 4 and argv[1] == "xlwt-proces":
        # One whole process, as pendlovka-xls write: the JSON file in, the workbook out.
        import xlwt

        with open(argv[2], encoding="utf-8") as f:
            rows = json.load(f)["rows"]
        kniha = xlwt.Workbook(encoding="utf-8")
        list_ = kniha.add_sheet("Sheet1")
        for r, radek in enumerate(rows):
            for c, text in enumerate(radek):
                list_.write(r, c, text)
        kniha.save(argv[3])
        return 0
    if len(argv) >= 3 and argv[1] == "xlrd-proces":
        # One whole process, as pendlovka-xls read: the workbook in, its rows as JSON out.
        import xlrd

        s = xlrd.open_workbook(argv[2]).sheet_by_index(0)
        rows = [[str(v) for v in s.row_values(r)] for r in range(s.nrows)]
        json.dump({"rows": rows}, sys.stdout, ensure_ascii=False)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
