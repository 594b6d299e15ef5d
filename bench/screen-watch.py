#!/usr/bin/env python3
"""Watches an Xvfb screen kept in a file (Xvfb -fbdir) and tells when it came to look as it does at the end.

Usage: screen-watch.py FRAMEBUFFER SECONDS
Prints "watching" once it has its first sample, then samples every eighth pixel of every eighth row
every 2 ms for SECONDS seconds, keeping each change with its time. The screen counts as drawn at the
first sample from which on at most 0.5 % of the sampled pixels differ from the last one (a blinking
caret changes fewer). Prints "first T" for the first change and "drawn T" (seconds since the epoch)."""
import os
import struct
import sys
import time

STEP = 8


# The sampled pixels of each sampled row (32-bit pixels, as Xvfb keeps a 24-bit screen).
def samples(fd, offset, width, height, stride):
    return [memoryview(os.pread(fd, 4 * width, offset + y * stride)).cast("I")[::STEP].tolist()
            for y in range(0, height, STEP)]


def differing(a, b):
    return sum(x != y for ra, rb in zip(a, b) if ra != rb for x, y in zip(ra, rb))


def main():
    path, seconds = sys.argv[1], float(sys.argv[2])
    fd = os.open(path, os.O_RDONLY)
    head = os.pread(fd, 80, 0)
    # The XWD header: big-endian 32-bit fields.
    field = lambda n: struct.unpack_from(">I", head, 4 * n)[0]
    header, width, height = field(0), field(4), field(5)
    bits, stride, colours = field(11), field(12), field(19)
    if bits != 32:
        print("a screen of %d bits per pixel; 32 expected" % bits, file=sys.stderr)
        return 1
    offset = header + 12 * colours
    history = [(time.time(), samples(fd, offset, width, height, stride))]
    print("watching", flush=True)
    end = history[0][0] + seconds
    while time.time() < end:
        time.sleep(0.002)
        now = samples(fd, offset, width, height, stride)
        if now != history[-1][1]:
            history.append((time.time(), now))
    final = history[-1][1]
    allowed = sum(len(row) for row in final) // 200
    drawn = history[-1][0]
    for at, picture in reversed(history):
        if differing(picture, final) > allowed:
            break
        drawn = at
    if len(history) == 1:
        print("the screen never changed", file=sys.stderr)
        return 1
    print("first %.3f" % history[1][0])
    print("drawn %.3f" % drawn)
    return 0


if __name__ == "__main__":
    sys.exit(main())
