#!/usr/bin/env bash
# Builds the full dictionary from FreeDict's English-Czech data (Debian's
# dict-freedict-eng-ces, GPL-2+) into full/, with the help pages beside it,
# and starts the program on it, the shipped source list's senses first where
# it has the headword. full/$vtrove.dic is built again only when FreeDict's
# files, the source list or the compiler are newer than it. Needs
# dict-freedict-eng-ces and zlib1g-dev (the compiler reads FreeDict's
# compressed data with zlib); as root it installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/freedict.sh
source tools/need.sh
need_packages "$freedict_package" zlib1g-dev
echo "== building the program and the dictionary compiler in build/"
log=$(mktemp)
if ! cmake -S . -B build >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
cmake --build build --target verbatrove verbatrove-mkdic -j "$(nproc)"
mkdir -p full
cp data/'$vtrove.tx'? full/

dictionary='full/$vtrove.dic'
stale=no
for source in "$freedict_dir"/freedict-eng-ces.* data/czech-english.tsv build/verbatrove-mkdic; do
  [ "$source" -nt "$dictionary" ] && stale=yes
done
if [ "$stale" = no ]; then
  echo "== $dictionary is newer than its sources and the compiler: not built again"
else
  echo "== compiling $dictionary from FreeDict's files in $freedict_dir"
  (cd full && ../build/verbatrove-mkdic --freedict-eng-ces "$freedict_dir" ../data/czech-english.tsv)
  if [ -t 0 ] && [ -t 1 ]; then
    read -r -p "Press Enter to start VerbaTrove on the full dictionary. "
  fi
fi
cd full
exec ../build/verbatrove "$@"
