#!/usr/bin/env bash
# Runs one scripted session of PROGRAM from an empty folder of its own and
# fails unless the program found its dictionary and help pages by itself:
# a Czech and an English look-up with hits, the two help pages of the help
# command, the farewell, and no "Error in opening file".
#   tools/scripted-look-up.sh PROGRAM [WHAT [DICTIONARY]]   (shipped or full)
set -euo pipefail
program=$(realpath "$1")
what=${2:-$1}
if [ "${3:-shipped}" = full ]; then
  hits=(' pes: dog')
else
  hits=(' pes: dog' ' 1 hits found in Czech dictionary' ' pozor pes: beware of the dog')
fi
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT

# A key for the introduction, no instructions, a look-up and a key after
# it, twice, the help command with a key for each of its two pages, the exit.
# The full dictionary (DICTIONARY full) has other hits, and more of them.
transcript=$(cd "$empty" && printf ' npes\n \\dog\n h\n  x\n' | "$program" | tr '\f' '\n')
for expected in "${hits[@]}" 'Help page 1 of 7' 'Help page 2 of 7' 'Nashledanou!'; do
  if ! grep -qF -- "$expected" <<<"$transcript"; then
    printf '%s\n' "$transcript"
    echo "== $what: the transcript lacks \"$expected\""
    exit 1
  fi
done
if grep -qF 'Error in opening file' <<<"$transcript"; then
  printf '%s\n' "$transcript"
  echo "== $what: a file was not found"
  exit 1
fi
echo "== $what: $program finds its dictionary and help pages from an empty folder"
