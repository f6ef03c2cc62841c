#!/usr/bin/env bash
# Bounds on what a workbook may cost: every file of the shared .xls corpus and the crafted
# hostile workbooks (tests/data/zlomyslne/make.py, its large ones made here) read and are
# written back, as the program loads and saves them (bench_sesit --cist-a-zapsat) and as a
# script does it with the tool (pendlovka-xls read | pendlovka-xls write), and the tool's
# read --formats. Prints the worst time and peak memory of each way, the largest output of
# read --formats, and the files over the bound.
# Builds nothing; build first:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDLOVKA_BENCH=ON
#   cmake --build build-bench --target bench_sesit pendlovka-xls
# Usage: bench/meze.sh [BUILD_DIR] [CORPUS]   (defaults build-bench, ../shared/xls-corpus)
# Target: each file (up to 2 MB) under 300 MB and 5 s, the read and the write each, and
# the JSON of read --formats under 100 MB. The crafted files include a date-time format with
# a long literal text on many cells, huge General numbers, a sparse sheet with formats at its
# corners and a compound file with a large directory.
# The tool's JSON of a file whose one long text fills thousands of cells is as large as the
# table it describes: gigabytes for dlouhy_sdileny_text.xls (a shared string) and
# dlouhy_format_datumu.xls (a date-time format's literal text), 100 MB of 309-digit numbers
# for obri_cisla_general.xls. Those files go the program's way only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-bench}" && pwd)
corpus=${2:-$here/../../shared/xls-corpus}
bench="$build/bench/bench_sesit"
tool="$build/tools/pendlovka-xls"
for f in "$bench" "$tool"; do
    [ -x "$f" ] || { echo "meze: $f is missing; see the build commands at the top of $0" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$here/../tests/data/zlomyslne/make.py" --velke "$tmp"

# measure LABEL COMMAND: one line "seconds kB label" per run into $tmp/results
measure() {
    /usr/bin/time -f '%e %M' -o "$tmp/t" bash -c "$2" >/dev/null 2>&1 || true
    echo "$(tail -n 1 "$tmp/t") $1" >>"$tmp/results"
}
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$corpus" "$here/../tests/data" "$tmp" \
    -name '*.xls' -size -2049k -print0 | sort -z)
for f in "${files[@]}"; do
    measure "program:$f" "'$bench' --cist-a-zapsat '$f' '$tmp/zpet.xls'"
    case "$(basename "$f")" in dlouhy_sdileny_text.xls | dlouhy_format_datumu.xls | obri_cisla_general.xls) continue ;; esac
    measure "tool-read:$f" "'$tool' read '$f' >'$tmp/t.json'"
    [ -s "$tmp/t.json" ] && measure "tool-write:$f" "'$tool' write '$tmp/zpet.xls' <'$tmp/t.json'"
    rm -f "$tmp/t.json"
    measure "tool-formats:$f" "'$tool' read '$f' --formats >'$tmp/t.json'"
    echo "$(stat -c %s "$tmp/t.json" 2>/dev/null || echo 0) $f" >>"$tmp/sizes"
    rm -f "$tmp/t.json"
done
echo "== ${#files[@]} files up to 2 MB"
for way in program tool-read tool-write tool-formats; do
    grep " $way:" "$tmp/results" | sort -k1,1 -g | tail -n 1 |
        awk -v w="$way" '{ printf "%-12s slowest %.2f s (%s)\n", w, $1, $3 }'
    grep " $way:" "$tmp/results" | sort -k2,2 -n | tail -n 1 |
        awk -v w="$way" '{ printf "%-12s largest %.1f MB (%s)\n", w, $2 / 1024, $3 }'
done
sort -k1,1 -n "$tmp/sizes" | tail -n 1 |
    awk '{ printf "%-12s largest output %.1f MB (%s)\n", "tool-formats", $1 / 1048576, $2 }'
big=$(awk '$1 >= 100 * 1048576' "$tmp/sizes")
over=$(awk '$1 >= 5 || $2 >= 300 * 1024' "$tmp/results")
if [ -n "$over" ] || [ -n "$big" ]; then
    echo "over 300 MB or 5 s, or 100 MB of --formats output (MISSED):"
    [ -z "$over" ] || echo "$over"
    [ -z "$big" ] || echo "$big"
    exit 1
fi
echo "every file under 300 MB and 5 s, every --formats output under 100 MB: ok"
