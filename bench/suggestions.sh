#!/bin/sh
# How often a miss's suggestions name the word meant: each line of
# bench/misspelt_words.txt is a misspelt everyday word and the word meant.
# usage: bench/suggestions.sh PROGRAM DICTIONARY
set -eu
program=$1
dictionary=$2
words=$(dirname "$0")/misspelt_words.txt
misses=0 suggested=0 meant=0
while read -r typo word; do
  if "$program" -q -d "$dictionary" "$typo"; then
    echo "hit: $typo"
    continue
  fi
  misses=$((misses + 1))
  line=$("$program" -d "$dictionary" "$typo" 2>&1 >/dev/null || true)
  [ -n "$line" ] && suggested=$((suggested + 1))
  names=${line#*did you mean: }
  case ", ${names%\?}," in
    *", $word,"*) meant=$((meant + 1)) ;;
    *) echo "not meant: $typo ($word): ${line:-none}" ;;
  esac
done < "$words"
echo "misses $misses, with suggestions $suggested, naming the word meant $meant"
