#!/usr/bin/env bash
# Our workbook codec side by side with python3-xlwt (write) and python3-xlrd (read) on the
# same full-sheet timetable (65,535 connections, 1,000 notes), and the peak memory of
# reading it. Builds nothing; build first:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDLOVKA_BENCH=ON
#   cmake --build build-bench --target bench_sesit pendlovka-xls
# Usage: bench/porovnani.sh [BUILD_DIR]   (default build-bench)
# Targets: each peer/ours ratio at least 20, the read's peak memory under 64 MB above an
# empty process.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-bench}
bench="$build/bench/bench_sesit"
tool="$build/tools/pendlovka-xls"
python=/usr/bin/python3
peers="$here/peers.py"

for f in "$bench" "$tool"; do
    [ -x "$f" ] || { echo "porovnani: $f is missing; see the build commands at the top of $0" >&2; exit 2; }
done
"$python" -c 'import xlrd, xlwt' || { echo "porovnani: $python needs python3-xlrd and python3-xlwt" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
big="$tmp/velky.xls"
tiny="$tmp/maly.xls"
"$python" "$peers" json 65535 1000 | "$tool" write "$big"
"$python" "$peers" json 20 2 | "$tool" write "$tiny"

echo "== ours: bench_sesit (Google Benchmark, mean real time per iteration)"
"$bench" --benchmark_out="$tmp/ours.json" --benchmark_out_format=json \
    --benchmark_format=console
ours() { # benchmark name -> seconds per iteration
    "$python" - "$tmp/ours.json" "$1" <<'EOF'
import json, sys
units = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith(sys.argv[2]):
        print("%.6f" % (b["real_time"] * units[b["time_unit"]]))
        break
else:
    sys.exit("no benchmark " + sys.argv[2])
EOF
}
large='/spoju:65535/poznamek:1000/'
our_write=$(ours "BM_Zapsat_sesit$large")
our_read=$(ours "BM_Nacist_sesit$large")
our_write_mem=$(ours "BM_zapsatXls$large")
our_read_mem=$(ours "BM_nacistXls$large")

echo "== peers: /usr/bin/python3, best of 3, in-process"
peer_write=$("$python" "$peers" xlwt 65535 "$tmp/xlwt.xls" 3)
read -r peer_read peer_read_fmt < <("$python" "$peers" xlrd "$big" 3)
echo "xlwt writes 65,535 rows x 2 text cells (no notes: xlwt has no simple note API): ${peer_write} s"
echo "xlrd reads our file (65,535 rows, 1,000 notes): ${peer_read} s plain, ${peer_read_fmt} s with formatting_info=True"

rss() { # peak resident set size in kB of one read-only run
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}
mem_big=$(rss "$bench" --jen-cist "$big")
mem_tiny=$(rss "$bench" --jen-cist "$tiny")
tool_big=$(rss "$tool" read "$big")
tool_tiny=$(rss "$tool" read "$tiny")

"$python" - "$our_write" "$our_read" "$our_write_mem" "$our_read_mem" "$peer_write" "$peer_read" "$peer_read_fmt" \
    "$mem_big" "$mem_tiny" "$tool_big" "$tool_tiny" "$(stat -c %s "$big")" <<'EOF'
import sys
(w, r, wm, rm, pw, pr, prf) = map(float, sys.argv[1:8])
(mb, mt, tb, tt, size) = map(int, sys.argv[8:13])
ok = lambda cond: "ok" if cond else "MISSED"
print()
print("== results: timetable of 65,535 connections with 1,000 notes (%.1f MB file)" % (size / 1e6))
print("write: ours %.1f ms to a file (%.1f ms in memory); xlwt %.0f ms  -> ratio %.1fx  (target >= 20x: %s)"
      % (w * 1e3, wm * 1e3, pw * 1e3, pw / w, ok(pw / w >= 20)))
print("read:  ours %.1f ms from a file (%.1f ms in memory); xlrd %.0f ms  -> ratio %.1fx  (target >= 20x: %s)"
      % (r * 1e3, rm * 1e3, pr * 1e3, pr / r, ok(pr / r >= 20)))
print("       (xlrd with formatting_info=True, which also reads the notes: %.0f ms -> ratio %.1fx)" % (prf * 1e3, prf / r))
extra = (mb - mt) / 1024
print("peak memory of a read: %.1f MB above an empty process (bench_sesit --jen-cist: %d kB vs %d kB on a "
      "20-connection file)  (target < 64 MB: %s)" % (extra, mb, mt, ok(extra < 64)))
print("       (pendlovka-xls read, which also builds and prints the JSON: %.1f MB above, %d kB vs %d kB)"
      % ((tb - tt) / 1024, tb, tt))
EOF
