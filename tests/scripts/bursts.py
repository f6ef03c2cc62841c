#!/usr/bin/env python3
"""The sounds heard in a recording of 16-bit mono PCM at 8 kHz (record in xvfb-lib.sh).

Prints one line per burst, its start and its length in seconds. A burst is a run of loud
10 ms frames with no silence of 0.4 s or more inside it (the alarm's own beeps are 0.1 s
apart); one still sounding, or ended less than 0.4 s before the recording ends, is left out.

Usage: bursts.py FILE
"""
import array
import sys

RATE = 8000
FRAME = RATE // 100  # 10 ms
LOUD = 1000  # of 32767: the alarm plays at 0.7 of full scale, the null sink's silence is 0
GAP = 40  # frames of silence that end a burst


def bursts(data):
    samples = array.array("h", data[: len(data) // 2 * 2])
    frames = len(samples) // FRAME
    found, start, last = [], None, None
    for i in range(frames):
        frame = samples[i * FRAME : (i + 1) * FRAME]
        if max(frame) > LOUD or -min(frame) > LOUD:
            if start is not None and i - last > GAP:
                found.append((start, last + 1))
                start = None
            if start is None:
                start = i
            last = i
    if start is not None and frames - last > GAP:
        found.append((start, last + 1))
    return found


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    for start, end in bursts(data):
        print(f"{start / 100:.2f} {(end - start) / 100:.2f}")


if __name__ == "__main__":
    main()
