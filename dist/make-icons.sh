#!/usr/bin/env bash
# Makes the desktop icons in dist/icons/ from the program's own 48 px icon
# (ui/resources/pendlovka.png): 16 and 32 px scaled down from it, 48 px the icon itself, and
# 128 and 256 px drawn again with the same shapes and colours, since scaling 48 px up blurs.
# Run it after a change of the program's icon and commit what it writes.
#
#   dist/make-icons.sh
#
# Needs ImageMagick's convert.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
icon="$source_dir/ui/resources/pendlovka.png"
out="$source_dir/dist/icons"
mkdir -p "$out"

for n in 16 32; do
    convert "$icon" -filter Lanczos -resize "${n}x${n}" -strip "PNG32:$out/$n.png"
done
convert "$icon" -strip "PNG32:$out/48.png"

# The 48 px drawing in its own units: a blue rounded square, a white dial in a red ring, the
# hands at eight o'clock.
draw() {
    local n=$1
    local s
    s=$(awk -v n="$n" 'BEGIN { print n / 48 }')
    f() { awk -v s="$s" -v v="$1" 'BEGIN { printf "%.2f", s * v }'; }
    convert -size "${n}x${n}" xc:none \
        -fill '#1A5CB2' -draw "roundrectangle 0,0 $(f 47.5),$(f 47.5) $(f 7),$(f 7)" \
        -fill white -stroke '#D91A1A' -strokewidth "$(f 2.6)" -draw "circle $(f 24),$(f 24) $(f 24),$(f 7.6)" \
        -fill none -stroke '#1A1A1A' -strokewidth "$(f 3)" \
        -draw "stroke-linecap round line $(f 24),$(f 24) $(f 24),$(f 11)" \
        -draw "stroke-linecap round line $(f 24),$(f 24) $(f 15.5),$(f 30)" \
        -strip "PNG32:$out/$n.png"
}
draw 128
draw 256
