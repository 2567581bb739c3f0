#!/usr/bin/env bash
# Started by bash, which runs it with python3 once the Debian packages it
# needs are there; python3 reads the lines up to the next ''' as a string.
''':'
source "$(dirname "$0")/../tools/need.sh" && need_packages python3 && exec python3 "$0" "$@"
exit 1
'''
__doc__ = """How often a miss's suggestions name the word meant.

usage: bench/suggestions.py PROGRAM DICTIONARY

Each line of bench/misspelt_words.txt is a misspelt everyday word and the
word meant. A word that is a hit (a headword or a form) is counted apart;
suggestions are compared with the word meant with accents folded, so that a
dictionary without its accents file counts the same.
"""
import pathlib
import subprocess
import sys
import unicodedata


def folded(text):
    return "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.combining(c)).lower()


def main():
    program, dictionary = sys.argv[1], sys.argv[2]
    pairs = [line.split() for line in (pathlib.Path(__file__).parent / "misspelt_words.txt").read_text().splitlines()]
    hits = misses = suggested = meant = 0
    for typo, word in pairs:
        run = subprocess.run([program, "-d", dictionary, typo], capture_output=True, text=True)
        if run.returncode == 0:
            hits += 1
            continue
        misses += 1
        line = run.stderr.strip()
        names = line.split("did you mean: ", 1)[1].rstrip("?").split(", ") if "did you mean: " in line else []
        suggested += bool(names)
        if folded(word) in [folded(n) for n in names]:
            meant += 1
        else:
            print(f"not meant: {typo} ({word}): {line or 'none'}")
    print(f"words {len(pairs)}: hits {hits}, misses {misses}, with suggestions {suggested}, naming the word meant {meant}")


main()
