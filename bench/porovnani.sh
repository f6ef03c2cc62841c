#!/usr/bin/env bash
# pendlovka-xls side by side with other .xls libraries on the same full-sheet timetable
# (65,535 connections, 1,000 notes), each as the whole process a user or a script meets:
# write = the table as JSON in, the workbook out; read = the workbook in, its rows as JSON
# out. Peers: python3-xlwt / python3-xlrd (Debian's /usr/bin/python3) and SheetJS's "xlsx"
# 0.18.5 under node, which is installed with npm into the build folder on first use.
# Runs are interleaved, RUNS of each (default 5), and the medians compared. Then the peak
# memory of our two commands against the file's size, and the codec alone (bench_sesit).
# Builds nothing; build first:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDLOVKA_BENCH=ON
#   cmake --build build-bench --target bench_sesit pendlovka-xls
# Usage: bench/porovnani.sh [BUILD_DIR] [RUNS]   (defaults build-bench, 5)
# Targets: at least 20x faster than xlwt and xlrd, at least 10x faster than SheetJS; peak
# memory of either command at most the file's size plus 32 MB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-bench}" && pwd)
runs=${2:-5}
bench="$build/bench/bench_sesit"
tool="$build/tools/pendlovka-xls"
python=/usr/bin/python3
peers="$here/peers.py"

for f in "$bench" "$tool"; do
    [ -x "$f" ] || { echo "porovnani: $f is missing; see the build commands at the top of $0" >&2; exit 2; }
done
"$python" -c 'import xlrd, xlwt' || { echo "porovnani: $python needs python3-xlrd and python3-xlwt" >&2; exit 2; }
command -v node >/dev/null && command -v npm >/dev/null ||
    { echo "porovnani: node and npm are needed for the SheetJS peer" >&2; exit 2; }
sheetjs="$build/node-peers"
if [ ! -f "$sheetjs/node_modules/xlsx/package.json" ]; then
    echo "== installing xlsx@0.18.5 into $sheetjs (first use)"
    mkdir -p "$sheetjs"
    npm install --silent --no-audit --no-fund --prefix "$sheetjs" xlsx@0.18.5 >/dev/null
fi
export NODE_PATH="$sheetjs/node_modules"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$python" "$peers" json 65535 1000 >"$tmp/table.json"
"$tool" write "$tmp/velky.xls" <"$tmp/table.json"

# name -> command; each is run RUNS times, the kinds interleaved, wall time of the process.
declare -A commands=(
    [ours_write]="'$tool' write '$tmp/ours.xls' <'$tmp/table.json'"
    [ours_read]="'$tool' read '$tmp/velky.xls' >/dev/null"
    [xlwt_write]="'$python' '$peers' xlwt-proces '$tmp/table.json' '$tmp/xlwt.xls'"
    [xlrd_read]="'$python' '$peers' xlrd-proces '$tmp/velky.xls' >/dev/null"
    [sheetjs_write]="node '$here/sheetjs.js' write '$tmp/table.json' '$tmp/sheetjs.xls'"
    [sheetjs_read]="node '$here/sheetjs.js' read '$tmp/velky.xls' >/dev/null"
)
order=(ours_write xlwt_write sheetjs_write ours_read xlrd_read sheetjs_read)
for name in "${order[@]}"; do # once each, unmeasured: caches warm, and every command works
    bash -c "${commands[$name]}" || { echo "porovnani: $name failed" >&2; exit 1; }
done
echo "== $runs interleaved runs of each command"
for ((i = 0; i < runs; i++)); do
    for name in "${order[@]}"; do
        # Every command starts with no other command's writes still on their way to the
        # disk: the peers write their files without syncing them, and the flush would
        # otherwise land in whichever command runs next.
        sync
        # The shell's own clock, read without a fork, around one fork and exec of the
        # command: forking date(1) twice per run would add milliseconds to every side.
        start=$EPOCHREALTIME
        eval "${commands[$name]}"
        end=$EPOCHREALTIME
        echo "$name $((10#${end/[.,]/} - 10#${start/[.,]/}))" >>"$tmp/times"
    done
done

peak() { # peak resident set size in kB of one run
    /usr/bin/time -f '%M' -o "$tmp/rss" bash -c "exec $1"
    cat "$tmp/rss"
}
mem_write=$(peak "${commands[ours_write]}")
mem_read=$(peak "${commands[ours_read]}")

"$python" - "$tmp/times" "$(stat -c %s "$tmp/velky.xls")" "$mem_write" "$mem_read" <<'EOF'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    name, us = line.split()
    times.setdefault(name, []).append(int(us) / 1000.0)
med = {k: statistics.median(v) for k, v in times.items()}
size, mem_write, mem_read = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
ok = lambda cond: "ok" if cond else "MISSED"
print()
print("== whole processes, timetable of 65,535 connections with 1,000 notes (%.2f MB file), medians" % (size / 1e6))
print("%-7s %10s %18s %18s %10s %10s" % ("", "ours", "python3-xlwt/xlrd", "SheetJS 0.18.5", "vs python", "vs SheetJS"))
for op, py in (("write", "xlwt"), ("read", "xlrd")):
    ours, p, s = med["ours_" + op], med[py + "_" + op], med["sheetjs_" + op]
    print("%-7s %7.1f ms %15.1f ms %15.1f ms %9.1fx %9.1fx" % (op, ours, p, s, p / ours, s / ours))
print("targets: >= 20x vs python (%s), >= 10x vs SheetJS (%s)" % (
    ok(all(med[p + "_" + o] / med["ours_" + o] >= 20 for o, p in (("write", "xlwt"), ("read", "xlrd")))),
    ok(all(med["sheetjs_" + o] / med["ours_" + o] >= 10 for o in ("write", "read")))))
limit = size / 1024 + 32 * 1024
print("peak memory: write %.1f MB, read %.1f MB; limit file + 32 MB = %.1f MB (%s)" % (
    mem_write / 1024, mem_read / 1024, limit / 1024, ok(max(mem_write, mem_read) <= limit)))
print("(xlwt and SheetJS write the cells only: neither has a simple way to write cell notes)")
EOF

echo
echo "== the codec alone: bench_sesit (Google Benchmark, in memory and through files)"
"$bench" --benchmark_filter='spoju:65535' --benchmark_format=console 2>/dev/null
