#!/usr/bin/env python3
"""Writes a catalogue of N cores in the program's own layout (code page 1251, CR LF): the shipped
catalogue's shapes and materials under numbered names ("E 20/10/6 N87 #123", "Ring E 20 N87 #124"), their
data varied a little, so every entry is a distinct core the adviser ranks.
Usage: bench/big_catalogue.py N [SEED] > BaseCores.txt"""
import random
import sys

SHAPES = [
    ("E 13/7/4", 12.4, 21.0, 29.6, 0.367), ("E 20/10/6", 32.0, 48.0, 46.0, 1.49),
    ("E 32/16/9", 83.0, 110.0, 74.0, 6.18), ("E 42/21/15", 178.0, 256.0, 97.0, 17.3),
    ("EI 25", 40.0, 80.0, 49.0, 1.96), ("EI 30", 109.0, 120.0, 58.0, 6.3),
    ("ER 28", 81.4, 90.0, 64.0, 5.26), ("ETD 29/16/10", 76.0, 95.0, 72.0, 5.47),
    ("ETD 39/20/13", 125.0, 177.0, 92.2, 11.5), ("ETD 49/25/16", 211.0, 273.0, 114.0, 24.0),
    ("RM 10", 98.0, 60.0, 44.6, 4.31), ("PQ 32/20", 170.0, 96.0, 55.5, 9.44),
    ("Ring E 20", 31.0, 40.0, 46.0, 1.4),
]
MATERIALS = [("N27", 1600), ("N87", 1700), ("PC40", 1800), ("Россия", 1500)]


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    out = sys.stdout.buffer
    for k in range(count):
        shape, ae, an, le, ve = rng.choice(SHAPES)
        material, mu = rng.choice(MATERIALS)
        scale = rng.uniform(0.9, 1.1)
        entry = "[%s %s #%d]\r\nAe = %.2f\r\nAn = %.2f\r\nle = %.1f\r\nVe = %.3f\r\nmu = %d\r\n\r\n" % (
            shape, material, k, ae * scale, an * scale, le * scale, ve * scale, mu + rng.randint(-100, 100))
        out.write(entry.encode("cp1251"))


main()
