#!/usr/bin/env bash
# Started by bash, which runs it with python3 once the Debian packages it
# needs are there; python3 reads the lines up to the next ''' as a string.
''':'
source "$(dirname "$0")/../tools/need.sh" && need_packages python3 && exec python3 "$0" "$@"
exit 1
'''
__doc__ = """Look-up times of the program itself, in scripted runs: keys from a pipe,
the transcript to /dev/null, in a folder holding the dictionary.

Each run gets past the introduction and the instructions question, looks
one word up, takes a key after the result and exits. A run that exits at
once (x) is timed too and taken off, which leaves the look-up: the scan,
and the formatting and writing of its hit lines. Runs of each word take
turns with the runs of the other words and of each program, so a drift of
the machine's speed falls on all alike. Given two programs (say a build
before and after a change) it prints both.

Usage: bench/scripted_lookup.py DICTIONARY PROGRAM [PROGRAM] [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WORDS = ["?ara", "\\house", "\\housez", "p*", "*"]


def run_once(program, folder, keys):
    start = time.perf_counter()
    subprocess.run([program], cwd=folder, input=keys, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    args = sys.argv[1:]
    runs = 30
    if args and args[-1].isdigit():
        runs = int(args.pop())
    if len(args) not in (2, 3):
        sys.exit(__doc__)
    dictionary, programs = args[0], [os.path.abspath(p) for p in args[1:]]
    keys = {word: f" n{word}\n \nx\n".encode() for word in WORDS}
    keys["(exit at once)"] = b" nx\n"
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(dictionary, os.path.join(folder, "$vtrove.dic"))
        times = {(p, w): [] for p in programs for w in keys}
        for _ in range(runs):
            for program in programs:
                for word, k in keys.items():
                    times[(program, word)].append(run_once(program, folder, k))
    for program in programs:
        print(program)
        base = statistics.median(times[(program, "(exit at once)")])
        print(f"  {'(exit at once)':<16} median {base * 1000:7.2f} ms")
        for word in WORDS:
            median = statistics.median(times[(program, word)])
            print(f"  {word:<16} median {median * 1000:7.2f} ms, "
                  f"look-up {(median - base) * 1000:7.2f} ms  ({runs} runs)")


if __name__ == "__main__":
    main()
