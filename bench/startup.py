#!/usr/bin/env bash
# Started by bash, which runs it with python3 once the Debian packages it
# needs are there; python3 reads the lines up to the next ''' as a string.
''':'
source "$(dirname "$0")/../tools/need.sh" && need_packages python3 && exec python3 "$0" "$@"
exit 1
'''
__doc__ = """Start-up time: from starting the program to its introduction screen
drawn, in scripted runs.

The program's input is a pipe that stays open and empty, so it draws the
introduction and waits for a key; its output is a pipe read as it comes. A
run is timed from just before the process is spawned to the arrival of the
line break that ends the introduction's last row. The input is then closed
and the program leaves on its own. The same harness timing a program that
prints that row at once (/bin/echo) gives the share of the figure that is
process creation and pipe reading rather than the program.

Usage: bench/startup.py PROGRAM [RUNS]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

LAST_ROW = re.compile(rb"<Press ENTER to Continue>[^\n]*\n")


def time_to_intro(command, folder):
    key_read, key_write = os.pipe()
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=folder, stdin=key_read, stdout=subprocess.PIPE)
    os.close(key_read)
    seen = b""
    while not LAST_ROW.search(seen):
        chunk = os.read(process.stdout.fileno(), 65536)
        if not chunk:
            raise RuntimeError("the output ended before the introduction was drawn")
        seen += chunk
    took = time.perf_counter() - start
    os.close(key_write)
    process.stdout.read()
    process.wait()
    return took


def summary(name, times):
    ms = sorted(t * 1000 for t in times)
    print(f"{name:<28} min {ms[0]:6.2f} ms  median {statistics.median(ms):6.2f} ms  "
          f"max {ms[-1]:6.2f} ms  ({len(ms)} runs)")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 200
    echo = ["/bin/echo", "<Press ENTER to Continue>"]
    with tempfile.TemporaryDirectory() as folder:
        # Warm both binaries into the page cache first.
        time_to_intro([program], folder)
        time_to_intro(echo, folder)
        program_times, echo_times = [], []
        for _ in range(runs):
            program_times.append(time_to_intro([program], folder))
            echo_times.append(time_to_intro(echo, folder))
    summary("verbatrove to introduction", program_times)
    summary("/bin/echo (the harness)", echo_times)


if __name__ == "__main__":
    main()
