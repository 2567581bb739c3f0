#!/usr/bin/env bash
# Builds the full dictionary from FreeDict's English-Czech data (Debian's
# dict-freedict-eng-ces, GPL-2+) into full/, with the help pages beside it,
# and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
freedict=/usr/share/dictd
if [ ! -f "$freedict/freedict-eng-ces.index" ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y -qq dict-freedict-eng-ces >/dev/null
  else
    echo "FreeDict's English-Czech dictionary is missing: sudo apt-get install dict-freedict-eng-ces" >&2
    exit 1
  fi
fi
cmake -S . -B build >/dev/null
cmake --build build --target verbatrove verbatrove-mkdic -j "$(nproc)" >/dev/null
mkdir -p full
cp data/'$vtrove.tx'? full/
cd full
../build/verbatrove-mkdic --freedict-eng-ces "$freedict"
exec ../build/verbatrove
