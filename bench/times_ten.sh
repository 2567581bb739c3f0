#!/usr/bin/env bash
# A dictionary ten times the size of the one in FOLDER, with its side files,
# compiled into OUT: every entry of FOLDER's dictionary (as
# verbatrove-lookup lists them, accents and all) ten times over, the first
# time as it is and then with one of nine endings added to its Czech, so
# that the words of the first copy find what they find in FOLDER while the
# file, the index and the headwords grow tenfold. The source is a temporary
# file; what it invents is never kept.
#
#   bench/times_ten.sh BUILD_DIR FOLDER OUT
set -euo pipefail
build=$(realpath "$1") folder=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
source_list=$(mktemp)
trap 'rm -f "$source_list"' EXIT
"$build/verbatrove-lookup" -d "$folder/\$vtrove.dic" '*' | awk -v OFS='\t' '
  { at = index($0, ": ") }
  at > 1 && index($0, "\t") == 0 && length($0) > at + 1 { czech[++n] = substr($0, 1, at - 1); english[n] = substr($0, at + 2) }
  END {
    split(",ek,ka,ko,ik,an,ny,ce,na,ta", ending, ",")
    for (k = 1; k <= 10; ++k)
      for (i = 1; i <= n; ++i)
        print czech[i] ending[k], english[i]
  }' >"$source_list"
cd "$out"
"$build/verbatrove-mkdic" "$source_list" >/dev/null
echo "$out: $(stat -c %s "$out/\$vtrove.dic") bytes"
