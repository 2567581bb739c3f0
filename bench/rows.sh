#!/usr/bin/env bash
# Whole-process timings of verbatrove-lookup for the cases that a dictionary
# of any size must keep cheap, each paired in one hyperfine run against the
# floor (cat, wc -l, a grep -c -F that finds nothing, its output to a file)
# and, when their data are given, against sdcv and dict on the same entries.
#
#   bench/rows.sh LOOKUP FOLDER...
#
# LOOKUP is the built verbatrove-lookup; each FOLDER holds a $vtrove.dic
# with the side files the compiler writes beside it (the full dictionary,
# and one ten times its size from bench/times_ten.sh). For the peers set
# SDCV_DIR and SDCV_BOOK (sdcv's data folder and book name), DICT_HOST,
# DICT_PORT and DICT_DB (a dictd serving the same entries); RUNS (default
# 20) is hyperfine's least number of runs. The 300 words are every 50th
# one-word headword of data/czech-english.tsv. The cold row drops the
# folder's files from the page cache before each run (dd iflag=nocache).
# Exit codes are not checked (a miss is status 1). Needs hyperfine (Debian:
# hyperfine).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
need_packages hyperfine
lookup=$(realpath "$1")
shift
runs=${RUNS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -F'\t' '$1 !~ / / && NR % 50 == 0 && n++ < 300 {print $1}' data/czech-english.tsv >"$work/words"
words=$(tr '\n' ' ' <"$work/words")
sdcv=${SDCV_DIR:+sdcv -n -x --data-dir $SDCV_DIR -u ${SDCV_BOOK:-}}
dict=${DICT_HOST:+dict -h $DICT_HOST -p ${DICT_PORT:-2628} -d ${DICT_DB:-}}

# row NAME COMMAND...: the commands in one hyperfine run; an empty one (a
# peer not given) is left out.
row() {
  local name=$1 commands=()
  shift
  for c in "$@"; do [[ -n $c ]] && commands+=("$c"); done
  echo "== $name"
  hyperfine -N -i -w 3 -m "$runs" --export-markdown "$work/table.md" "${commands[@]}" >/dev/null
  cat "$work/table.md"
}

n=0
for folder in "$@"; do
  # The files under names without a $, which hyperfine's commands and sh -c
  # would otherwise expand.
  here=$work/$((++n))
  mkdir "$here"
  for f in "$folder"/'$vtrove'.*; do
    ln -s "$(realpath "$f")" "$here/d.${f##*.}"
  done
  dic=$here/d.dic
  echo "### $folder: $(stat -L -c %s "$dic") bytes"
  row "300 words in one process" \
    "sh -c 'exec $lookup -d $dic <$work/words'" \
    "${sdcv:+sh -c 'exec $sdcv <$work/words'}" \
    "${dict:+$dict $words}"
  row "a miss with suggestions (kocak)" \
    "$lookup -d $dic kocak" \
    "sh -c 'exec grep -c -F qqxqqzq $dic >$work/grep.out'" \
    "${sdcv:+$sdcv kocak}" \
    "${dict:+$dict kocak}"
  row "every record (*), written to a file" \
    "sh -c 'exec $lookup -d $dic \"*\" >$work/star.out'" \
    "sh -c 'exec cat $dic >$work/cat.out'" \
    "wc -l $dic"
  evict="sh -c 'for f in $here/*; do dd if=\$f iflag=nocache count=0 status=none; done'"
  echo "(cold, then warm)"
  row "psa through the side files" \
    --prepare "$evict" "$lookup -d $dic psa" \
    --prepare true "$lookup -d $dic psa"
done
