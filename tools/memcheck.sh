#!/usr/bin/env bash
# Runs one scripted session of the program under valgrind's memcheck: the
# introduction, declined instructions, a Czech, an English and a wildcard
# look-up, and the exit command, with standard input a pipe. Fails on any
# memory error or leak, or when the transcript misses a result.
#
#   tools/memcheck.sh [binary]      (default: build/verbatrove)
#
# The dictionary is the tests' six-record one, written by
# tests/write_six_records in the binary's build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
need_packages valgrind
binary=$(realpath "${1:-build/verbatrove}")
writer=$(dirname "$binary")/tests/write_six_records
suppressions=$(realpath tools/memcheck.supp)

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$writer" >"$folder/\$vtrove.dic"
cp data/\$vtrove.tx[2-8] "$folder/"

# The transcript goes to a file: the program must not take the terminal
# that runs this script.
if ! (cd "$folder" && printf ' nmel*\n \\sand\n *\n x\n' |
      valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=all \
        --suppressions="$suppressions" \
        --log-file=memcheck.log "$binary" >transcript.txt); then
  cat "$folder/memcheck.log"
  echo "== memcheck: errors in the scripted session"
  exit 1
fi
for expected in ' 3 hits found in Czech dictionary' ' 1 hits found in Czech dictionary' \
                ' 6 hits found in Czech dictionary' 'Nashledanou!'; do
  if ! grep -qF -- "$expected" "$folder/transcript.txt"; then
    cat "$folder/transcript.txt"
    echo "== memcheck: the transcript lacks \"$expected\""
    exit 1
  fi
done
echo "== memcheck: the scripted session is clean"
