#!/usr/bin/env bash
# Whether verbatrove-lookup -w puts the Czech word a learner should use first:
# looks up each English word of tests/lookup/fixtures/everyday-english.tsv
# (or of LIST, such as tests/lookup/fixtures/everyday-english-held-out.tsv)
# as '\WORD' with -w and compares the Czech part of the first hit (and of the
# first three) with the words the list expects. Prints each word whose
# expected word is not first, then the figures: top-1, top-3 and the median
# number of records shown.
# Usage: tools/english-first.sh [--list LIST] DICTIONARY [BUILD_DIR]   (BUILD_DIR: build)
set -euo pipefail

source "$(dirname "$0")/list-arguments.sh"
list_arguments "$(dirname "$0")/../tests/lookup/fixtures/everyday-english.tsv" "$@"
export LC_ALL=C.UTF-8

grep -v '^#' "$list" | grep -v '^$' | cut -f1 | sed 's/^/\\/' |
    { "$lookup" -w -d "$dictionary" || [ $? -eq 1 ]; } |
    awk -F '\t' -v list="$list" '
    function judge(word,    n, i, alt, want, rank) {
        if (word == "") return
        ++words
        counts[words] = shown
        n = split(expected[word], alt, "|")
        rank = 0
        for (i = 1; i <= n; i++)
            if (alt[i] in place && (rank == 0 || place[alt[i]] < rank)) rank = place[alt[i]]
        if (rank == 1) ++top1
        if (rank >= 1 && rank <= 3) ++top3
        if (rank != 1)
            printf "not first: %s: %s first, %s %s\n", word, first == "" ? "nothing" : first,
                expected[word], rank == 0 ? "not shown" : "at " rank
    }
    BEGIN {
        while ((getline line < list) > 0)
            if (line !~ /^#/ && line != "") { split(line, f, "\t"); expected[f[1]] = f[2] }
    }
    /^== \\/ { judge(word); word = substr($0, 5); shown = 0; first = ""; delete place; next }
    {
        czech = substr($0, 1, index($0, ": ") - 1)
        ++shown
        if (shown == 1) first = czech
        if (!(czech in place)) place[czech] = shown
    }
    END {
        judge(word)
        n = words
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && counts[j - 1] > counts[j]; j--) { t = counts[j]; counts[j] = counts[j - 1]; counts[j - 1] = t }
        median = n % 2 ? counts[(n + 1) / 2] : (counts[n / 2] + counts[n / 2 + 1]) / 2
        printf "top-1: %d of %d (%.0f%%); top-3: %d of %d (%.0f%%); median records shown: %s\n",
            top1, words, 100 * top1 / words, top3, words, 100 * top3 / words, median
    }'
