#!/usr/bin/env bash
# The pendlovka-xls tool as a script uses it: JSON in, a workbook out, the same JSON back;
# its exit codes and messages; a real reader (python3-xlrd) reading what it wrote; the days of
# column C both ways (days); and LibreOffice Calc and Gnumeric keeping those texts.
# Usage: test_pendlovka_xls.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=${1:?usage: test_pendlovka_xls.sh BUILD_DIR SOURCE_DIR}
src=${2:-$(dirname "$0")/../..}
# shellcheck source=tests/scripts/tool-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/tool-lib.sh"

# Compares two JSON texts as values (order of keys aside); prints both on a difference.
same_json() {
    "$python" - "$1" "$2" <<'EOF'
import json, sys
got, want = json.loads(sys.argv[1]), json.loads(sys.argv[2])
if got != want:
    print("  got:  " + json.dumps(got, ensure_ascii=False), file=sys.stderr)
    print("  want: " + json.dumps(want, ensure_ascii=False), file=sys.stderr)
    sys.exit(1)
EOF
}

# --- Round trips: name | JSON written | JSON read back ---------------------------------
round_trips=(
    'route, connections and a note on the second
|{"rows": [["Praha hl.n.", "Beroun"], ["07:05", "07:45"], ["08:05", "08:45"], ["09:05", "09:45"]], "notes": [[2, 1, "jede jen v pátek"]]}
|{"rows": [["Praha hl.n.", "Beroun"], ["07:05", "07:45"], ["08:05", "08:45"], ["09:05", "09:45"]], "notes": [[2, 1, "jede jen v pátek"]]}'
    '8-bit á and 16-bit č strings in cells and notes
|{"rows": [["Zbraslav nám.", "Černošice"], ["á é í ý", "č ř ů"], ["ÿ", "€"]], "notes": [[1, 1, "nástupiště"], [2, 1, "přestup v Řevnicích"]]}
|{"rows": [["Zbraslav nám.", "Černošice"], ["á é í ý", "č ř ů"], ["ÿ", "€"]], "notes": [[1, 1, "nástupiště"], [2, 1, "přestup v Řevnicích"]]}'
    'CR LF and lone CR in a note become LF
|{"rows": [["A", "B"], ["07:05", "07:45"]], "notes": [[1, 1, "první\r\ndruhý\rtřetí\nčtvrtý"]]}
|{"rows": [["A", "B"], ["07:05", "07:45"]], "notes": [[1, 1, "první\ndruhý\ntřetí\nčtvrtý"]]}'
    'empty route
|{"rows": [["", ""], ["07:05", "07:45"]], "notes": []}
|{"rows": [["", ""], ["07:05", "07:45"]], "notes": []}'
    'route only reads back with the placeholder row
|{"rows": [["Praha", "Beroun"]]}
|{"rows": [["Praha", "Beroun"], ["", ""]], "notes": []}'
    'escapes, quotes, control characters, a pair and a lone surrogate, white space in the JSON
|{ "rows" : [ [ "a\"b\\c\/d", "tab\there\u0001\u001f" ] , [ "\ud83d\ude86 vlak", "\ud800 sám" ] ] , "notes" : [ [ 1 , 1 , "\u00e1\u010d" ] ] , "extra": {"x": [1, 2.5e3, true, false, null]} }
|{"rows": [["a\"b\\c/d", "tab\there\u0001\u001f"], ["\ud83d\ude86 vlak", "\ud800 sám"]], "notes": [[1, 1, "áč"]]}'
    'a third column and notes off the arrival column survive
|{"rows": [["Praha", "Beroun", "linka S7"], ["07:05", "07:45", ""], ["08:05", "", "jen So"]], "notes": [[0, 0, "trasa"], [0, 2, "linka"], [2, 0, "odjezd"], [2, 1, "příjezd"]]}
|{"rows": [["Praha", "Beroun", "linka S7"], ["07:05", "07:45", ""], ["08:05", "", "jen So"]], "notes": [[0, 0, "trasa"], [0, 2, "linka"], [2, 0, "odjezd"], [2, 1, "příjezd"]]}'
)

# read prints the cells as stored, in the system's forms (ctest runs this under cs_CZ): a time
# with seconds, a date in the short form, a number with two decimals; no time cell rewritten,
# though the program itself reads the time columns of this workbook more strictly.
same_json "$("$tool" read "$src/tests/data/cteni/casy.xls")" '{"notes": [], "rows": [["Praha", "Beroun", ""],
    ["7:05:00", "7:45:00", "sloučeno"], ["07.05.26", "8:00:00", ""], ["01.01.27", "9:00:00", ""],
    ["18:00:00", "10:00:00", ""], ["0,44", "0,47", ""], ["7,50", "12:00:00", ""], ["9.12.2025 9:00", "12:30:00", ""]]}' ||
    fail "read did not print the cells of casy.xls as stored"

n=0
for case in "${round_trips[@]}"; do
    n=$((n + 1))
    IFS='|' read -r -d '' name input want <<<"$case" || true
    name=${name%$'\n'}
    input=${input%$'\n'}
    want=${want%$'\n'}
    file="$tmp/case$n.xls"
    if ! printf '%s' "$input" | "$tool" write "$file" 2>"$tmp/err"; then
        fail "$name: write failed: $(cat "$tmp/err")"
        continue
    fi
    if ! got=$("$tool" read "$file" 2>"$tmp/err"); then
        fail "$name: read failed: $(cat "$tmp/err")"
        continue
    fi
    same_json "$got" "$want" || fail "$name: read back differs"
done

# Many distinct short texts, each met several times in a scattered order: more of them than
# the tool keeps at hand while it parses and writes, so a text that landed in another's cell
# shows here.
"$python" -c '
import json
rows = [["A", "B"]] + [["%05d" % (i * 7919 % 5003), "x%d" % (i * 104729 % 4099)] for i in range(20000)]
print(json.dumps({"rows": rows, "notes": []}))' >"$tmp/mnoho.json"
if ! "$tool" write "$tmp/mnoho.xls" <"$tmp/mnoho.json" 2>"$tmp/err"; then
    fail "many short texts: write failed: $(cat "$tmp/err")"
elif ! "$tool" read "$tmp/mnoho.xls" >"$tmp/mnoho.out" 2>"$tmp/err"; then
    fail "many short texts: read failed: $(cat "$tmp/err")"
else # files, not arguments: the table is longer than one argument may be
    "$python" - "$tmp/mnoho.json" "$tmp/mnoho.out" <<'EOF' || fail "many short texts: read back differs"
import json, sys
want, got = (json.load(open(f, encoding="utf-8"))["rows"] for f in sys.argv[1:3])
bad = [i for i, (w, g) in enumerate(zip(want, got)) if w != g]
if len(want) != len(got) or bad:
    print("  %d rows written, %d read; first differing rows: %s" % (len(want), len(got), bad[:5]), file=sys.stderr)
    sys.exit(1)
EOF
fi

# A workbook we wrote is drawn in Arial 10, black on white, texts left, nothing merged.
# The formats come as distinct formats and runs of cells in reading order.
format_of='
def format_of(t, row, col):
    """The format of a cell: the run of "cellFormats" that covers it, or None."""
    width = max(len(cells) for cells in t["rows"])
    for r, c, n, i in t["cellFormats"]:
        if r * width + c <= row * width + col < r * width + c + n:
            return t["formats"][i]
    return None
'
got=$("$tool" read "$tmp/case1.xls" --formats) || got='{"cellFormats": [], "formats": [], "merged": [], "rows": [[]]}'
"$python" - "$got" <<EOF || fail "--formats of a written workbook"
import json, sys
$format_of
t = json.loads(sys.argv[1])
want = {"font": "Arial", "size": 10, "bold": False, "italic": False, "underline": False,
        "strike": False, "color": "#000000", "fill": "#ffffff", "halign": "left", "rotation": 0}
bad = [(r, c) for r in range(4) for c in range(2) if format_of(t, r, c) != want]
if bad or t["merged"] != []:
    print("  cells without the written format: %s; merged: %s" % (bad, t["merged"]), file=sys.stderr)
    print("  formats: " + json.dumps(t["formats"][:4]), file=sys.stderr)
    sys.exit(1)
EOF

# A sheet whose only far cell is IV65536 spans 16.7 million cells: its formats are a few
# runs, not a format per cell (which made gigabytes of JSON). They come first; the rows of
# empty texts after them are as large as the table.
src=${2:?usage: test_pendlovka_xls.sh BUILD_DIR SOURCE_DIR}
set +e
timeout 60 "$tool" read "$src/tests/data/zlomyslne/posledni_bunka.xls" --formats 2>"$tmp/err" |
    head -c 1000000 >"$tmp/sparse.json"
set -e
"$python" - "$tmp/sparse.json" <<EOF || fail "--formats of a sparse sheet"
import json, sys
$format_of
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
if ',"notes":' not in text:
    print("  the formats take more than 1 MB of JSON", file=sys.stderr)
    sys.exit(1)
t = json.loads(text[: text.index(',"notes":')] + ', "rows": [[' + ", ".join(['""'] * 256) + "]]}")
corner, empty = format_of(t, 65535, 255), format_of(t, 30000, 100)
if not corner or corner["halign"] != "left" or not empty or empty["halign"] != "right":
    print("  IV65536 %s; an empty cell %s" % (corner, empty), file=sys.stderr)
    sys.exit(1)
EOF

# Inputs that never end: a device, and a FIFO whose writer sends a compound file's header
# (one sector of allocation table: at most 66,048 bytes of file) and then zeros for ever.
# Read whole, each took all the memory there was; address space and time are capped here so
# that such a fault fails the check instead of the machine.
"$python" -c '
import struct, sys
h = bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16) + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
h += struct.pack("<II", 0, 1)
sys.stdout.buffer.write(h.ljust(512, b"\xff"))' >"$tmp/header.bin"
mkfifo "$tmp/fifo.xls"
cat "$tmp/header.bin" /dev/zero >"$tmp/fifo.xls" 2>/dev/null &
writer=$!
cap="ulimit -v 1000000"
ldd "$tool" | grep -q libasan && cap=: # AddressSanitizer cannot live with a capped address space
endless=(
    "/dev/zero|The file \"/dev/zero\" is invalid"
    "$tmp/fifo.xls|The file \"$tmp/fifo.xls\" is larger than a workbook can be"
)
for case in "${endless[@]}"; do
    IFS='|' read -r file want_line <<<"$case"
    set +e
    (eval "$cap" && exec timeout 60 "$tool" read "$file") >/dev/null 2>"$tmp/err"
    code=$?
    set -e
    last=$(tail -n 1 "$tmp/err")
    [ "$code" = 1 ] && [ "$last" = "$want_line" ] ||
        fail "read $file: exit code $code, last stderr line \"$last\", want 1 and \"$want_line\""
done
# The writer ends when the tool closes the FIFO; one the tool never opened is stopped here.
kill "$writer" 2>/dev/null || true
wait "$writer" 2>/dev/null || true

# --- JSON as producers leave it: name | stdin (a printf format) | exit code | the reason on
# stderr's first line (exit 2) or the table read back (exit 0). A document cut short gets
# the same message wherever the cut falls. Each write has 10 s, so a hang fails here.
json_inputs=(
    'cut short in a number of a member not needed|{"x":12345|2|bad JSON on stdin at offset 10: unexpected end of the document'
    'cut short in a note'\''s row|{"notes":[[1,123456789012345|2|bad JSON on stdin at offset 28: unexpected end of the document'
    'cut short after a one-digit number|{"x":1|2|bad JSON on stdin at offset 6: unexpected end of the document'
    'cut short in an exponent|{"x":1e|2|bad JSON on stdin at offset 7: unexpected end of the document'
    'cut short in a string|{"rows":[["Pra|2|bad JSON on stdin at offset 14: unexpected end of the document'
    'cut short in a word|{"x":tru|2|bad JSON on stdin at offset 8: unexpected end of the document'
    'cut short after a name|{"rows"|2|bad JSON on stdin at offset 7: unexpected end of the document'
    'a NUL byte after the document|{"rows":[["Praha","Brno"]]}\0{"rows":[["x"]]}|2|bad JSON on stdin at offset 27: a NUL byte'
    'a UTF-8 byte order mark|\xef\xbb\xbf{"rows":[["Praha","Brno"]]}|0|{"rows":[["Praha","Brno"],["",""]],"notes":[]}'
    'UTF-16 with its byte order mark|\xff\xfe{\0"\0r\0o\0w\0s\0"\0|2|bad JSON on stdin at offset 0: the input is UTF-16; the tool reads UTF-8 JSON'
    'UTF-16 without a mark|{\0"\0r\0o\0w\0s\0"\0|2|bad JSON on stdin at offset 0: the input is UTF-16; the tool reads UTF-8 JSON'
    'numbers beyond a double where none is needed|{"comment":1e400,"rows":[["a","b"]],"x":[-1e-400]}|0|{"rows":[["a","b"],["",""]],"notes":[]}'
    'a note'\''s row beyond a double|{"rows":[["a","b"],["c","d"]],"notes":[[1e400,1,"x"]]}|2|a note'\''s row is out of range'
    'a note'\''s column beyond a double|{"rows":[["a","b"],["c","d"]],"notes":[[1,-1e400,"x"]]}|2|a note'\''s column is out of range'
)
n=0
for case in "${json_inputs[@]}"; do
    n=$((n + 1))
    IFS='|' read -r name input want_code want <<<"$case"
    file="$tmp/json$n.xls"
    set +e
    # shellcheck disable=SC2059 # the input is a printf format, for its NUL and other bytes
    printf "$input" | timeout 10 "$tool" write "$file" 2>"$tmp/err"
    code=$?
    set -e
    if [ "$code" != "$want_code" ]; then
        fail "$name: exit code $code, want $want_code (stderr: $(head -n 1 "$tmp/err"))"
    elif [ "$code" = 2 ]; then
        first=$(head -n 1 "$tmp/err")
        [ "$first" = "pendlovka-xls: $want" ] || fail "$name: stderr \"$first\", want \"pendlovka-xls: $want\""
        [ ! -e "$file" ] || fail "$name: a refused JSON still wrote $file"
    elif ! got=$("$tool" read "$file" 2>"$tmp/err"); then
        fail "$name: read failed: $(cat "$tmp/err")"
    else
        same_json "$got" "$want" || fail "$name: read back differs"
    fi
done

# The JSON fuzzer's findings: each once crashed, hung or misread; now each is written or
# refused with a message, in time.
for f in "$src"/fuzz/regressions-json/*; do
    [ -e "$f" ] || continue
    set +e
    timeout 10 "$tool" write "$tmp/regression.xls" <"$f" >/dev/null 2>"$tmp/err"
    code=$?
    set -e
    case $code in
    0 | 1 | 2) [ -s "$tmp/err" ] || [ "$code" = 0 ] || fail "fuzz finding $(basename "$f"): exit $code without a message" ;;
    *) fail "fuzz finding $(basename "$f"): exit code $code" ;;
    esac
done

# One connection beyond the sheet's last row: the write's error, and the file already
# there stays as it was.
cp "$tmp/case1.xls" "$tmp/full.xls"
set +e
"$python" -c 'import json; print(json.dumps({"rows": [["A", "B"]] + [["07:05", "07:45"]] * 65536}))' |
    "$tool" write "$tmp/full.xls" 2>"$tmp/err"
code=$?
set -e
last=$(tail -n 1 "$tmp/err")
if [ "$code" != 1 ] || [ "$last" != "Invalid Row (65536)" ]; then
    fail "65,536 connections: exit code $code, last stderr line \"$last\", want 1 and \"Invalid Row (65536)\""
fi
cmp -s "$tmp/case1.xls" "$tmp/full.xls" || fail "a failed write changed the file it was to replace"

# --- Failures the system produces: name | command (run by sh -c in $tmp) | last stderr line -----
# Each needs a way to produce the fault that works for root too: a tiny full tmpfs and a
# read-only bind mount in a private mount namespace (unshare -rm), /dev/full, and running
# as another user (setpriv). Where the machine offers none, the check is skipped.
json_big=$("$python" -c 'import json; print(json.dumps({"rows": [["A", "B"]] + [["07:05", "07:45"]] * 20000}))')
printf '%s' "$json_big" >"$tmp/big.json"
cp "$tmp/case1.xls" "$tmp/old.xls"
printf 'Odkud;Kam\n' >"$tmp/text.xls"
chmod 0444 "$tmp/text.xls"
mkdir -m 0755 "$tmp/rootdir" && cp "$tmp/case1.xls" "$tmp/rootdir/t.xls"
mkdir -m 1777 "$tmp/sticky" && cp "$tmp/case1.xls" "$tmp/sticky/t.xls"
chmod 0755 "$tmp"
mkdir "$tmp/mnt"
# Runs "$@" with a 64 KB tmpfs on ./mnt that holds old.xls as t.xls (FILL=1: and a file that
# fills it); a write that fails must leave the old file as it was and nothing beside it.
cat >"$tmp/in-tmpfs.sh" <<'EOF'
mount -t tmpfs -o size=64k tmpfs mnt || exit 98
cp old.xls mnt/t.xls
[ -z "${FILL:-}" ] || head -c 100000 /dev/zero >mnt/fill 2>/dev/null
"$@" && exit 0
s=$?
cmp -s old.xls mnt/t.xls || { echo "the old file changed" >&2; exit 99; }
[ -z "$(ls mnt | grep -vxE 't.xls|fill')" ] || { echo "left in the folder: $(ls mnt)" >&2; exit 99; }
exit $s
EOF
# Runs "$@" with ./rootdir mounted read-only.
cat >"$tmp/ro-folder.sh" <<'EOF'
mount --bind rootdir rootdir && mount -o remount,bind,ro rootdir && exec "$@"
EOF
can_unshare=no
(cd "$tmp" && unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs mnt') 2>/dev/null && can_unshare=yes
can_setpriv=no
[ "$(id -u)" = 0 ] && setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null && can_setpriv=yes
nobody="setpriv --reuid=nobody --regid=nogroup --clear-groups"
failures_os=(
    "full disk, write cut short|unshare|unshare -rm sh in-tmpfs.sh \"\$tool\" write mnt/t.xls <big.json|No space left on device"
    "full disk, nothing fits|unshare|FILL=1 unshare -rm sh in-tmpfs.sh \"\$tool\" write mnt/t.xls <case.json|No space left on device"
    "stdout cannot be written|-|\"\$tool\" read case1.xls >/dev/full|Cannot write to the standard output. No space left on device"
    "a folder where the file should be|-|\"\$tool\" write rootdir <case.json|Cannot create file \"rootdir\". It is a folder"
    "a read-only file that is no workbook|-|\"\$tool\" write text.xls <case.json|The file \"text.xls\" is invalid"
    "another user's file in a folder not theirs|setpriv|$nobody \"\$tool\" write rootdir/t.xls <case.json|Can't write to file \"rootdir/t.xls\". Check it is not in use by another user"
    "another user's file in a sticky folder|setpriv|$nobody \"\$tool\" write sticky/t.xls <case.json|Can't write to file \"sticky/t.xls\". Check it is not in use by another user"
    "a file in a read-only folder|unshare|unshare -rm sh ro-folder.sh \"\$tool\" write rootdir/t.xls <case.json|Can't write to file \"rootdir/t.xls\". Check it is not in use by another user"
)
printf '%s' '{"rows": [["A", "B"], ["07:05", "07:45"]]}' >"$tmp/case.json"
for case in "${failures_os[@]}"; do
    IFS='|' read -r name needs command want_line <<<"$case"
    if [ "$needs" = unshare ] && [ "$can_unshare" = no ]; then
        echo "SKIP $name: unshare -rm cannot mount here"
        continue
    fi
    if [ "$needs" = setpriv ] && [ "$can_setpriv" = no ]; then
        echo "SKIP $name: needs root to run the tool as user nobody"
        continue
    fi
    set +e
    (cd "$tmp" && tool=$tool sh -c "$command") >/dev/null 2>"$tmp/err"
    code=$?
    set -e
    last=$(tail -n 1 "$tmp/err")
    if [ "$code" != 1 ] || [ "$last" != "$want_line" ]; then
        fail "$name: exit code $code, last stderr line \"$last\", want 1 and \"$want_line\""
    fi
done
cmp -s "$tmp/case1.xls" "$tmp/rootdir/t.xls" || fail "a refused replace changed the file"
cmp -s "$tmp/case1.xls" "$tmp/sticky/t.xls" || fail "a refused replace changed the file in the sticky folder"

# Memory that runs out ends in exit 1 with a message, not in an abort. The address space is
# capped, which AddressSanitizer cannot live with: a sanitized build skips this.
if ldd "$tool" | grep -q libasan; then
    echo "SKIP out of memory: the tool is built with AddressSanitizer"
else
    set +e
    "$python" -c 'import sys; sys.stdout.write("{\"rows\": [[\"" + "x" * 300000000 + "\"]]}")' |
        (ulimit -v 400000 && "$tool" write "$tmp/oom.xls") 2>"$tmp/err"
    code=$?
    set -e
    last=$(tail -n 1 "$tmp/err")
    [ "$code" = 1 ] && [ "$last" = "Out of memory" ] ||
        fail "out of memory: exit code $code, last stderr line \"$last\", want 1 and \"Out of memory\""
fi

# --help and --version: the text on stdout, exit 0, nothing on stderr.
for option in --help --version; do
    set +e
    "$tool" "$option" >"$tmp/out" 2>"$tmp/err"
    code=$?
    set -e
    [ "$code" = 0 ] && [ ! -s "$tmp/err" ] || fail "$option: exit code $code, stderr: $(cat "$tmp/err")"
done
grep -q '^usage: pendlovka-xls read FILE' <("$tool" --help) || fail "--help prints no usage"
grep -qE '^pendlovka-xls [0-9]+\.[0-9]+' <("$tool" --version) || fail "--version prints no version"

# --- Interop: python3-xlrd reads what we wrote -----------------------------------------
if ! "$python" -c 'import xlrd' 2>/dev/null; then
    echo "SKIP interop: $python has no xlrd module (Debian package python3-xlrd)"
else
    "$python" - "$tmp/case1.xls" <<'EOF' || fail "xlrd reads our workbook differently"
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
problems = []
if book.sheet_names() != ["Sheet1"]:
    problems.append("sheets %r" % book.sheet_names())
sheet = book.sheet_by_index(0)
want = [["Praha hl.n.", "Beroun"], ["07:05", "07:45"], ["08:05", "08:45"], ["09:05", "09:45"]]
got = [[sheet.cell(r, c).value for c in range(sheet.ncols)] for r in range(sheet.nrows)]
if got != want:
    problems.append("cells %r" % got)
kinds = {sheet.cell_type(r, c) for r in range(sheet.nrows) for c in range(sheet.ncols)}
if kinds != {xlrd.XL_CELL_TEXT}:
    problems.append("cell types %r, want text only" % kinds)
notes = sheet.cell_note_map
if list(notes) != [(2, 1)]:
    problems.append("notes on %r, want one on B3" % list(notes))
else:
    note = notes[(2, 1)]
    if note.text != "jede jen v pátek" or note.author != "" or note.show:
        problems.append("note text %r, author %r, shown %r" % (note.text, note.author, note.show))
for p in problems:
    print("  xlrd: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
fi

# --- days: the days a column-C text gives, and the text for a set of days ----------------
# name | text | from | to | exit code | the days printed (exit 0) or a piece of the reason (exit 2)
days_cases=(
    'nejede over Christmas|X; nejede 24.12.2026–1.1.2027|2026-12-21|2027-01-05|0|2026-12-21 2026-12-22 2026-12-23 2027-01-04 2027-01-05'
    'a period in words, Roman months, jede také a Sunday|6 jede od 1. I. 2027 do 10.1.2027, jede také 3.1.2027|2026-12-26|2027-01-16|0|2027-01-02 2027-01-03 2027-01-09'
    'days of every year with až|nejede 24.12. až 26.12.|2027-12-23|2027-12-27|0|2027-12-23 2027-12-27'
    'holidays under the cross|+|2027-03-25|2027-03-29|0|2027-03-26 2027-03-28 2027-03-29'
    'jede jen|jede jen 2.1.2027, 1.1.2027|2026-12-31|2027-01-03|0|2027-01-01 2027-01-02'
    'no such day|X; nejede 31.2.2027|2027-01-01|2027-01-31|2|„31.2.2027“ neexistuje'
    'a range that ends before it starts|jede 5.1.2027–1.1.2027|2027-01-01|2027-01-31|2|končí dřív, než začíná'
    'a remark|jen v létě|2027-01-01|2027-01-31|2|Dny provozu se zapisují'
)
for case in "${days_cases[@]}"; do
    IFS='|' read -r name text from to want_code want <<<"$case"
    set +e
    got=$(timeout 10 "$tool" days "$text" --from "$from" --to "$to" 2>"$tmp/err" | tr '\n' ' ')
    code=${PIPESTATUS[0]}
    set -e
    got=${got% }
    if [ "$code" != "$want_code" ]; then
        fail "days, $name: exit code $code, want $want_code ($(head -n 1 "$tmp/err"))"
    elif [ "$code" = 0 ] && [ "$got" != "$want" ]; then
        fail "days, $name: got \"$got\", want \"$want\""
    elif [ "$code" != 0 ] && ! grep -qF "$want" "$tmp/err"; then
        fail "days, $name: the reason \"$(head -n 1 "$tmp/err")\" does not say \"$want\""
    fi
done

# The calendars of the official timetable messages: the days → the text → the same days.
n=0
while read -r start bitmap message; do
    case $start in '#'* | '') continue ;; esac
    "$python" -c '
import datetime, sys
start = datetime.date.fromisoformat(sys.argv[1])
for i, c in enumerate(sys.argv[2]):
    if c == "1":
        print(start + datetime.timedelta(days=i))' "$start" "$bitmap" >"$tmp/dny"
    text=$("$tool" days --dates "$tmp/dny") || { fail "days --dates, $message: exit $?"; continue; }
    end=$("$python" -c 'import datetime, sys; print(datetime.date.fromisoformat(sys.argv[1]) + datetime.timedelta(days=len(sys.argv[2]) + 40))' "$start" "$bitmap")
    from=$("$python" -c 'import datetime, sys; print(datetime.date.fromisoformat(sys.argv[1]) - datetime.timedelta(days=40))' "$start")
    "$tool" days "$text" --from "$from" --to "$end" >"$tmp/zpet" || fail "days, $message: \"$text\" not read back"
    cmp -s "$tmp/dny" "$tmp/zpet" || fail "days, $message: \"$text\" gives other days than the calendar"
    n=$((n + 1))
done <"$src/tests/data/czptt_kalendare.txt"
[ "$n" -gt 30 ] || fail "days: only $n official calendars were tried"

# The clause fuzzer's findings and seeds: each is read or refused with a reason, in time.
for f in "$src"/fuzz/regressions-dny/*; do
    [ -e "$f" ] || continue
    set +e
    timeout 10 "$tool" days "$(cat "$f")" --from 2026-12-01 --to 2027-01-31 >/dev/null 2>"$tmp/err"
    code=$?
    set -e
    case $code in
    0) ;;
    2) [ -s "$tmp/err" ] || fail "days finding $(basename "$f"): exit 2 without a reason" ;;
    *) fail "days finding $(basename "$f"): exit code $code" ;;
    esac
done

# --- Interop: LibreOffice Calc and Gnumeric keep the texts of column C ---------------------
dny_json='{"rows": [["Praha", "Beroun"], ["06:40", "07:20", "X; jede 13.12.2026–11.12.2027; nejede 24.12.2026–1.1.2027"], ["07:15", "07:55", "6; jede také 27.12.2026"], ["09:00", "09:40", "nejede 24.12.–26.12., 1.1."], ["10:00", "10:40", "jede jen 2.1.2027, 9.1.2027"]], "notes": []}'
printf '%s' "$dny_json" | "$tool" write "$tmp/dny.xls"
# interop NAME COMMAND...: the command turns $tmp/dny.xls into $tmp/NAME/dny.xls.
interop() {
    local name=$1
    shift
    mkdir -p "$tmp/$name"
    if ! (cd "$tmp" && HOME="$tmp/home-$name" timeout 120 "$@") >"$tmp/$name.log" 2>&1 || [ ! -s "$tmp/$name/dny.xls" ]; then
        fail "$name: the round trip did not write a workbook: $(tail -n 3 "$tmp/$name.log")"
        return
    fi
    got=$("$tool" read "$tmp/$name/dny.xls") || { fail "$name: its workbook does not read"; return; }
    "$python" - "$got" "$dny_json" <<'EOF' || fail "$name: column C changed on the way"
import json, sys
# Column C of the connections; a spreadsheet may add an empty C1 to the route row.
got, want = ([r[2:] for r in json.loads(a)["rows"][1:]] for a in sys.argv[1:])
if got != want:
    print("  got:  %r\n  want: %r" % (got, want), file=sys.stderr)
    sys.exit(1)
EOF
}
if command -v soffice >/dev/null; then
    interop libreoffice soffice --headless --norestore --convert-to 'xls:MS Excel 97' --outdir "$tmp/libreoffice" "$tmp/dny.xls"
else
    echo "SKIP interop with LibreOffice Calc: soffice is not installed"
fi
if command -v ssconvert >/dev/null; then
    interop gnumeric ssconvert --export-type=Gnumeric_Excel:excel_biff8 "$tmp/dny.xls" "$tmp/gnumeric/dny.xls"
else
    echo "SKIP interop with Gnumeric: ssconvert is not installed"
fi

finish pendlovka-xls
