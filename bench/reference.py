"""The numpy peer: steering phases and the 361 pattern points, vectorised, timed inside.

Usage: reference.py ROWS_FILE DIRECTION REPEATS
Prints the median processor time of the thread in ms on the first line, then one "x y" line
per pattern point.
"""
import statistics
import sys
import time

import numpy as np


def pattern(x, y, direction):
    rad = np.pi / 180.0
    c0, s0 = np.cos(direction * rad), np.sin(direction * rad)
    turns = (-x * c0 - y * s0) * 360.0 / 360.0
    phases = (turns - np.trunc(turns)) * 360.0
    a = np.arange(361, dtype=np.float64) * rad
    c, s = np.cos(a), np.sin(a)
    psi = ((np.outer(c, x) + np.outer(s, y)) * 360.0 + phases) * rad
    re = np.cos(psi).sum(axis=1)
    im = np.sin(psi).sum(axis=1)
    r = np.sqrt(re * re + im * im) * (10.0 / len(x))
    return r * c, r * s


def main():
    rows_file, direction, repeats = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    with open(rows_file) as f:
        fields = [line.split(";") for line in f.read().split()]
    x = np.array([float(f[0]) for f in fields])
    y = np.array([float(f[1]) for f in fields])
    times = []
    for _ in range(repeats):
        start = time.thread_time()
        px, py = pattern(x, y, direction)
        times.append((time.thread_time() - start) * 1000.0)
    print(repr(statistics.median(times)))
    for u, v in zip(px, py):
        print(repr(float(u)), repr(float(v)))


if __name__ == "__main__":
    main()
