#!/usr/bin/env python3
"""Makes one batch of inputs for a Windows fuzzing target: COUNT copies of
seeds drawn from the target's corpus, mutated by zzuf in one run (its bit
flips keep every length, so the mutated stream splits back into files).

usage: zzuf_batch.py CORPUS OUT COUNT SEED
"""
import os
import random
import subprocess
import sys


def main():
    corpus, out, count, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    seeds = []
    for name in sorted(os.listdir(corpus)):
        with open(os.path.join(corpus, name), "rb") as f:
            data = f.read()
        if data:
            seeds.append(data)
    if not seeds:
        sys.exit(f"zzuf_batch: no seeds in {corpus}")
    rng = random.Random(seed)
    chosen = [rng.choice(seeds) for _ in range(count)]
    # From barely touched to thoroughly mangled, one ratio per batch.
    ratio = rng.choice(["0.001", "0.004", "0.01", "0.03", "0.08"])
    stream = subprocess.run(["zzuf", "-s", str(seed), "-r", ratio], input=b"".join(chosen),
                            stdout=subprocess.PIPE, check=True).stdout
    if len(stream) != sum(len(c) for c in chosen):
        sys.exit("zzuf_batch: zzuf changed the stream's length")
    os.makedirs(out, exist_ok=True)
    at = 0
    for i, original in enumerate(chosen):
        with open(os.path.join(out, f"{seed}-{i:05d}"), "wb") as f:
            f.write(stream[at:at + len(original)])
        at += len(original)
    print(ratio)


if __name__ == "__main__":
    main()
