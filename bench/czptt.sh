#!/usr/bin/env bash
# The import of the official timetable against the cost of merely inflating its archive:
# builds a year-sized archive (about 13,000 messages, some 400 MB of XML) from the official
# messages of the shared folder, each copy with a path core of its own and its times moved
# by a few minutes, then measures in one run `unzip -p ARCHIVE > /dev/null` (the floor),
# `pendlovka-xls import` of one pair and `pendlovka-xls stations`, wall time and peak memory.
# Builds nothing; build first:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-bench --target pendlovka-xls
# Usage: bench/czptt.sh [BUILD_DIR] [CZPTT_FOLDER] [MESSAGES]
#   (defaults build-bench, ../shared/czptt, 13000)
# Goal: the import and the stations each within 2x the floor, peak memory under 150 MB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-bench}" && pwd)
czptt=$(cd "${2:-$here/../../shared/czptt}" && pwd)
zprav=${3:-13000}
tool="$build/tools/pendlovka-xls"
[ -x "$tool" ] || { echo "czptt: $tool is missing; see the build commands at the top of $0" >&2; exit 2; }
for t in unzip /usr/bin/time python3; do
    command -v "$t" >/dev/null || { echo "czptt: $t is not installed" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
archiv="$tmp/JR2022.zip"

python3 - "$czptt" "$archiv" "$zprav" <<'EOF'
import glob, gzip, os, re, sys, zipfile
src, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
messages = []
for p in sorted(glob.glob(os.path.join(src, "*.zip"))):
    with open(p, "rb") as f:
        head = f.read(2)
    if head == b"\x1f\x8b":
        messages.append(gzip.open(p).read())
    else:
        with zipfile.ZipFile(p) as z:
            messages += [z.read(n) for n in z.namelist() if n.endswith(".xml")]
# Paths only: the copies of a cancellation would cancel the copies of nothing.
messages = [m for m in messages if b"<CZPTTCISMessage" in m]
pa = re.compile(rb"(<PlannedTransportIdentifiers>\s*<ObjectType>PA</ObjectType>.*?<Core>)([^<]*)(</Core>)", re.S)
time = re.compile(rb"<Time>(\d\d):(\d\d)")
def shift(k):
    def f(m):
        t = int(m.group(1)) * 60 + int(m.group(2))
        if t + k >= 24 * 60:
            return m.group(0)
        t += k
        return b"<Time>%02d:%02d" % (t // 60, t % 60)
    return f
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
    for i in range(count):
        m = messages[i % len(messages)]
        copy = i // len(messages)
        if copy:
            m = pa.sub(lambda x: x.group(1) + b"B%05d" % i + x.group(3), m, count=1)
            m = time.sub(shift(copy % 50), m)
        z.writestr("PA_0054_B%05d_00_2022.xml" % i, m)
EOF
velikost=$(unzip -l "$archiv" | tail -1 | awk '{print $1}')
echo "czptt: $zprav messages, $((velikost / 1000000)) MB of XML, $(($(stat -c %s "$archiv") / 1000000)) MB zipped"

# measure NAME COMMAND...: wall seconds and peak memory of one run, output dropped.
measure() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$tmp/time" "$@" >/dev/null 2>"$tmp/err" ||
        { echo "czptt: $name failed: $(tail -1 "$tmp/err")" >&2; exit 1; }
    read -r s kb <"$tmp/time"
    printf '%-40s %8.2f s %8d MB\n' "$name" "$s" "$((kb / 1024))"
    echo "$s" >"$tmp/$name.s"
}
cat "$archiv" >/dev/null # the archive from the page cache for every run alike
measure "unzip -p (floor)" sh -c "unzip -p '$archiv' > /dev/null"
measure "pendlovka-xls import" "$tool" import "$archiv" --from "Praha hl. n." --to "Pardubice hl. n." --od 2021-12-12
measure "pendlovka-xls stations" "$tool" stations "$archiv"
floor=$(cat "$tmp/unzip -p (floor).s")
for n in "pendlovka-xls import" "pendlovka-xls stations"; do
    awk -v a="$(cat "$tmp/$n.s")" -v f="$floor" -v n="$n" 'BEGIN { printf "%-40s %8.2f x the floor\n", n, a / f }'
done
