#!/usr/bin/env bash
# Makes Budík.wav, the alarm the program plays at a departure alert: four short 1 kHz
# beeps in one second, 8 kHz mono 16-bit PCM. Without dither the file is the same on
# every run.
# Usage: tools/make-budik.sh OUTPUT.wav
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTPUT.wav" >&2
    exit 2
fi
if ! command -v sox >/dev/null 2>&1; then
    echo "$0: sox is needed to make the alarm sound (scripts/install-deps installs it)" >&2
    exit 1
fi

sox --no-dither -n -r 8000 -c 1 -b 16 -e signed-integer "$1" synth 0.15 sine 1000 vol 0.7 pad 0 0.1 repeat 3
