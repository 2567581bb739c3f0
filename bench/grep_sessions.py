#!/usr/bin/env bash
# Started by bash, which runs it with python3 once the Debian packages it
# needs are there; python3 reads the lines up to the next ''' as a string.
''':'
source "$(dirname "$0")/../tools/need.sh" && need_packages python3 hyperfine && exec python3 "$0" "$@"
exit 1
'''
__doc__ = """Whole sessions of the program against grep over the same file.

For each dictionary folder (holding $vtrove.dic) and each case, hyperfine
times the program's whole run (keys from a file: past the introduction and
the instructions question, one look-up, a key after the result, exit;
output to /dev/null) and `grep -c -F house` over the same file, the two in
one hyperfine run, and prints both medians and their ratio. The run that
exits at once (x) is the program's start and end alone.

GNU grep whose output is /dev/null stops at its first match, as -q does:
that reference is grep's start and its first block. So grep runs a second
time in the same hyperfine run with its output to a file, which makes it
read the whole file ("grep whole").

Usage: bench/grep_sessions.py PROGRAM FOLDER [FOLDER ...] [RUNS]
"""
import json
import os
import subprocess
import sys
import tempfile

CASES = ["\\house", "praha", "?ara", "hora", "*", "p*", "(exit at once)"]


def keys_for(case):
    if case == "(exit at once)":
        return b" nx\n"
    return f" n{case}\n \nx\n".encode()


def quoted(path):
    return "'" + path.replace("'", "'\\''") + "'"


def compare(program, folder, keys_file, scratch, runs):
    """Medians in seconds: the program's session, grep to /dev/null, grep to a file."""
    dictionary = quoted(os.path.join(folder, "$vtrove.dic"))
    grep_out = quoted(os.path.join(scratch, "grep.out"))
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            ["hyperfine", "--shell=sh", "--style=none", "-w", "3", "-m", str(runs),
             "--export-json", out.name,
             f"{quoted(program)} < {quoted(keys_file)} > /dev/null",
             f"grep -c -F house {dictionary} > /dev/null",
             f"grep -c -F house {dictionary} > {grep_out}"],
            cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        results = json.load(open(out.name))["results"]
    return [r["median"] for r in results]


def ratio(a, b):
    # hyperfine takes the shell's start off each median; on a busy machine
    # that estimate can leave a short run at zero.
    return f"{a / b:6.2f}x" if b > 0 else "   n/a"


def main():
    args = sys.argv[1:]
    runs = 30
    if args and args[-1].isdigit():
        runs = int(args.pop())
    if len(args) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(args[0])
    with tempfile.TemporaryDirectory() as scratch:
        for folder in map(os.path.abspath, args[1:]):
            size = os.path.getsize(os.path.join(folder, "$vtrove.dic"))
            print(f"{folder}: {size} bytes; {runs} runs of each, medians")
            print(f"  {'case':<16} {'program':>10} {'grep':>10} {'ratio':>7}"
                  f" {'grep whole':>11} {'ratio':>7}")
            for n, case in enumerate(CASES):
                keys_file = os.path.join(scratch, f"keys{n}")
                with open(keys_file, "wb") as k:
                    k.write(keys_for(case))
                mine, grep, whole = compare(program, folder, keys_file, scratch, runs)
                print(f"  {case:<16} {mine * 1000:7.2f} ms {grep * 1000:7.2f} ms {ratio(mine, grep)}"
                      f" {whole * 1000:8.2f} ms {ratio(mine, whole)}")


if __name__ == "__main__":
    main()
