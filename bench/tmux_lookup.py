#!/usr/bin/env bash
# Started by bash, which runs it with python3 once the Debian packages it
# needs are there; python3 reads the lines up to the next ''' as a string.
''':'
source "$(dirname "$0")/../tools/need.sh" && need_packages python3 tmux && exec python3 "$0" "$@"
exit 1
'''
__doc__ = """A user's view of a look-up: in tmux at 80x25, the time from pressing
Enter to the summary line standing on the screen.

The program runs in a tmux server of its own, in a folder holding the
dictionary. The script gets past the introduction and the instructions
question, types the word at the prompt, and then for each run presses Enter
and reads the screen (tmux capture-pane) until the summary line shows. The
screen is read in a loop, so a figure is late by at most one reading; the
time one reading takes is printed too.

Usage: bench/tmux_lookup.py PROGRAM DICTIONARY [WORD] [RUNS]
(WORD defaults to \\house)
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SUMMARY = re.compile(r"hits found in Czech dictionary|No hit\(s\) found for")
PROMPT = re.compile(r"or X \(exit\):")


class Tmux:
    def __init__(self, program, folder):
        self.socket = f"verbatrove-bench-{os.getpid()}"
        env = dict(os.environ, LANG="C.UTF-8")
        subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "new-session", "-d",
                        "-s", "bench", "-x", "80", "-y", "25", "-c", folder, program],
                       check=True, env=env)

    def run(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, *args], check=True,
                              capture_output=True).stdout

    def screen(self):
        return self.run("capture-pane", "-p", "-t", "bench").decode("utf-8", "replace")

    def keys(self, *keys):
        self.run("send-keys", "-t", "bench", *keys)

    def wait_for(self, test, deadline=30.0):
        end = time.perf_counter() + deadline
        while time.perf_counter() < end:
            text = self.screen()
            if test(text):
                return time.perf_counter()
        raise RuntimeError("the screen never showed what was waited for:\n" + self.screen())

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    dictionary = sys.argv[2]
    word = sys.argv[3] if len(sys.argv) >= 4 else "\\house"
    runs = int(sys.argv[4]) if len(sys.argv) == 5 else 30
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(dictionary, os.path.join(folder, "$vtrove.dic"))
        tmux = Tmux(program, folder)
        try:
            size = tmux.run("display-message", "-p", "-t", "bench",
                            "#{pane_width}x#{pane_height}").decode().strip()
            tmux.wait_for(lambda s: "Press ENTER to Continue" in s)
            tmux.keys("Enter")
            tmux.wait_for(lambda s: "instructions? (y/n)" in s)
            tmux.keys("n")
            times = []
            summary = ""
            for _ in range(runs):
                tmux.wait_for(lambda s: PROMPT.search(s) and not SUMMARY.search(s))
                tmux.keys("-l", word)
                tmux.wait_for(lambda s: PROMPT.search(s) and s.rstrip().endswith(word))
                start = time.perf_counter()
                tmux.keys("Enter")
                shown = tmux.wait_for(lambda s: SUMMARY.search(s))
                times.append(shown - start)
                summary = [row for row in tmux.screen().splitlines() if SUMMARY.search(row)][0]
                tmux.keys("Space")
            start = time.perf_counter()
            tmux.screen()
            reading = time.perf_counter() - start
            tmux.keys("x")
        finally:
            tmux.close()
    ms = sorted(t * 1000 for t in times)
    print(f"{word} in a {size} pane: {summary.strip()}")
    print(f"Enter to summary line: min {ms[0]:.1f} ms  median {statistics.median(ms):.1f} ms  "
          f"max {ms[-1]:.1f} ms  ({len(ms)} runs; one screen reading takes {reading * 1000:.1f} ms)")


if __name__ == "__main__":
    main()
