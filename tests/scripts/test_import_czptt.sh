#!/usr/bin/env bash
# pendlovka-xls import and stations as a script uses them: the official timetable's messages
# in, the JSON that `write` stores, a workbook real readers (python3-xlrd, LibreOffice Calc)
# read; a bad source, an unknown station and a pair without trains each end with their status
# and message and print nothing.
# Usage: test_import_czptt.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=${1:?usage: test_import_czptt.sh BUILD_DIR SOURCE_DIR}
src=$(cd "${2:-$(dirname "$0")/../..}" && pwd)
data="$src/tests/data"
# shellcheck source=tests/scripts/tool-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/tool-lib.sh"

# --- A timetable imported, written and read back ------------------------------------------
"$tool" import "$data/czptt/zakladni.xml" "$data/czptt/zruseni.xml" "$data/czptt/objizdka.xml" \
    --from "praha hl n" --to Beroun --od 2027-03-01 >"$tmp/import.json" || fail "import exited $?"
"$python" - "$tmp/import.json" <<'EOF' || fail "import: the JSON is not the timetable"
import json, sys
t = json.load(open(sys.argv[1]))
rows = t["rows"]
assert rows[0][:2] == ["Praha hl. n.", "Beroun"], rows[0]
assert [r[:2] for r in rows[1:]] == [["07:00", "07:40"], ["07:00", "07:55"]], rows
assert all(r[2] for r in rows[1:]), rows
assert t["notes"] == [[1, 1, "Os 1234"], [2, 1, "Os 1234"]], t["notes"]
EOF
"$tool" write "$tmp/rad.xls" <"$tmp/import.json" || fail "write of the import exited $?"
"$tool" read "$tmp/rad.xls" >"$tmp/zpet.json" || fail "read back exited $?"
"$python" - "$tmp/import.json" "$tmp/zpet.json" <<'EOF' || fail "the workbook does not read back as imported"
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
assert a == b, (a, b)
EOF
if "$python" -c 'import xlrd' 2>/dev/null; then
    "$python" - "$tmp/rad.xls" "$tmp/import.json" <<'EOF' || fail "xlrd reads another table"
import json, sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
want = json.load(open(sys.argv[2]))["rows"]
got = [[sheet.cell(r, c).value for c in range(sheet.ncols)] for r in range(sheet.nrows)]
assert got == want, (got, want)
EOF
fi
# LibreOffice Calc opens the workbook and shows each cell as the program does.
if command -v soffice >/dev/null; then
    mkdir "$tmp/calc"
    if (cd "$tmp" && HOME="$tmp/home-calc" timeout 120 soffice --headless --norestore \
        --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$tmp/calc" "$tmp/rad.xls") \
        >"$tmp/calc.log" 2>&1 && [ -s "$tmp/calc/rad.csv" ]; then
        "$python" - "$tmp/calc/rad.csv" "$tmp/import.json" <<'EOF' || fail "LibreOffice Calc shows another table"
import csv, json, sys
got = list(csv.reader(open(sys.argv[1], encoding="utf-8")))
want = json.load(open(sys.argv[2]))["rows"]
assert got == want, (got, want)
EOF
    else
        fail "LibreOffice Calc did not open the workbook: $(tail -n 3 "$tmp/calc.log")"
    fi
else
    echo "SKIP LibreOffice Calc: soffice is not installed"
fi

# --- Stations: where one boards or alights, in Czech order -------------------------------
got=$("$tool" stations "$data/czptt/zakladni.xml" "$data/czptt/pulnoc.xml" "$data/czptt/nastup_vystup.xml")
want=$'Beroun\nKarlštejn\nKrálův Dvůr\nPraha hl. n.'
[ "$got" = "$want" ] || fail "stations: got '$got'"

# --- Refusals: name | status | a piece of the last stderr line | arguments ---------------
cp "$data/zdroje/bomba.zip" "$tmp/JR2027.zip"
refusals=(
    "not a timetable|1|není archiv ZIP ani zpráva XML|import $data/zdroje/neni_zip.xls --from A --to B"
    "truncated zip|1|je neúplný nebo poškozený|import $data/zdroje/neuplny.zip --from A --to B"
    "zip bomb|1|větší než 64 MB|import $tmp/JR2027.zip --from A --to B"
    "entry beyond its declared size|1|nebo než udává archiv|stations $data/zdroje/lze_bomba.zip"
    "no such source|1|neexistuje|stations $tmp/neni"
    "unknown station|2|Nejbližší názvy: Beroun|import $data/czptt/zakladni.xml --from Berun --to Praha"
    "no direct train|1|nejede žádný přímý vlak|import $data/czptt/zakladni.xml --from Beroun --to 54003 --od 2027-03-01"
    "no stations given|2|needs a SOURCE, --from and --to|import $data/czptt/zakladni.xml --from Beroun"
)
for case in "${refusals[@]}"; do
    IFS='|' read -r name status message args <<<"$case"
    set +e
    # shellcheck disable=SC2086
    "$tool" $args >"$tmp/out" 2>"$tmp/err"
    got=$?
    set -e
    [ "$got" -eq "$status" ] || fail "$name: exit $got, want $status"
    [ ! -s "$tmp/out" ] || fail "$name: printed $(head -c 200 "$tmp/out")"
    grep -q "$message" "$tmp/err" || fail "$name: stderr '$(cat "$tmp/err")' lacks '$message'"
done

finish "pendlovka-xls import"
