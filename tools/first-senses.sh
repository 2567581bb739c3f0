#!/usr/bin/env bash
# Whether a dictionary shows the everyday sense of everyday words first: looks
# up each word of tests/mkdic/fixtures/everyday-senses.tsv (or of LIST, such
# as tests/mkdic/fixtures/freedict-senses.tsv) through
# verbatrove-lookup and compares the first sense of the word's first record
# (the first one spelt with the word's accents, where the look-up shows them)
# with the senses the list expects. Prints each word that shows another
# sense first, then the figure.
# Usage: tools/first-senses.sh [--list LIST] DICTIONARY [BUILD_DIR]   (BUILD_DIR: build)
set -euo pipefail

source "$(dirname "$0")/list-arguments.sh"
list_arguments "$(dirname "$0")/../tests/mkdic/fixtures/everyday-senses.tsv" "$@"
export LC_ALL=C.UTF-8

grep -v '^#' "$list" | grep -v '^$' | cut -f1 | sed 's/$/:*/' |
    { "$lookup" -d "$dictionary" || [ $? -eq 1 ]; } |
    awk -F '\t' -v list="$list" '
    # The English of a sense without its labels and notes, in lower case, and
    # a verb without its "to".
    function rendering(sense,    out, depth, i, c) {
        out = ""; depth = 0
        for (i = 1; i <= length(sense); i++) {
            c = substr(sense, i, 1)
            if (c == "(" || c == "[") depth++
            else if ((c == ")" || c == "]") && depth > 0) depth--
            else if (depth == 0) out = out c
        }
        gsub(/  +/, " ", out); sub(/^ /, "", out); sub(/ $/, "", out); sub(/^to /, "", out)
        return tolower(out)
    }
    function first_sense(english,    depth, i, c) {
        depth = 0
        for (i = 1; i <= length(english); i++) {
            c = substr(english, i, 1)
            if (c == "(" || c == "[") depth++
            else if ((c == ")" || c == "]") && depth > 0) depth--
            else if (depth == 0 && substr(english, i, 2) == "; ") return substr(english, 1, i - 1)
        }
        return english
    }
    function judge(word,    want, shown, n, i, alt) {
        if (word == "") return
        ++words
        shown = word in accented ? accented[word] : (word in plain ? plain[word] : "")
        n = split(expected[word], alt, "|")
        for (i = 1; i <= n; i++)
            if (rendering(first_sense(shown)) == alt[i]) { ++good; return }
        printf "other sense first: %s: %s (expected %s)\n", word, shown == "" ? "no entry" : shown, expected[word]
    }
    BEGIN {
        while ((getline line < list) > 0)
            if (line !~ /^#/ && line != "") { split(line, f, "\t"); expected[f[1]] = f[2] }
    }
    /^== / { judge(word); word = substr($0, 4, length($0) - 5); next }
    {
        czech = substr($0, 1, index($0, ": ") - 1)
        english = substr($0, index($0, ": ") + 2)
        if (czech == word && !(word in accented)) accented[word] = english
        if (!(word in plain)) plain[word] = english
    }
    END {
        judge(word)
        printf "%d of %d everyday words show the everyday sense first (%.0f%%)\n", good, words, 100 * good / words
    }'
