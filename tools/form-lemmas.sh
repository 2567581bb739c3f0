#!/usr/bin/env bash
# Whether a dictionary's forms file leads inflected forms of running text to
# their headwords: looks up each form of tests/mkdic/fixtures/inflected-forms.tsv
# (or of LIST, such as tests/mkdic/fixtures/inflected-forms-held-out.tsv)
# through verbatrove-lookup and reads the headwords it is a form of ("form
# → headword" lines, a negated form's marked "(ne-)", a participle or verbal
# noun "(part.)" or "(noun)"). A form is led straight
# to its headword when the first of them is the expected one; led only to a
# wrong word when none is. Prints each form that is not led straight, then
# the figures.
# Usage: tools/form-lemmas.sh [--list LIST] DICTIONARY [BUILD_DIR]   (BUILD_DIR: build)
set -euo pipefail

source "$(dirname "$0")/list-arguments.sh"
list_arguments "$(dirname "$0")/../tests/mkdic/fixtures/inflected-forms.tsv" "$@"
export LC_ALL=C.UTF-8

# A headword that differs from the expected one by case alone is the same
# word (Nápověda for nápověda): both are lowered before they are compared.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$list" | grep -v '^$' | sed 's/.*/\L&/' >"$work/list"
cut -f1 "$work/list" |
    { "$lookup" -d "$dictionary" 2>/dev/null || [ $? -eq 1 ]; } |
    sed 's/.*/\L&/' |
    awk -v list="$work/list" '
    function judge(word,    n, i, alt, want, found) {
        if (word == "") return
        ++forms
        n = split(expected[word], alt, "|")
        for (i = 1; i <= n; i++) want[alt[i]] = 1
        if (heads[word] == "") { ++none; printf "no headword:   %s (expected %s)\n", word, expected[word]; return }
        split(heads[word], found, "\t")
        if (found[2] in want) { ++straight; return }
        for (i = 2; i in found; i++)
            if (found[i] in want) { ++later; printf "not first:     %s:%s (expected %s)\n", word, heads[word], expected[word]; return }
        ++wrong
        printf "wrong word:    %s:%s (expected %s)\n", word, heads[word], expected[word]
    }
    BEGIN {
        while ((getline line < list) > 0)
            if (line !~ /^#/ && line != "") { split(line, f, "\t"); expected[f[1]] = f[2] }
    }
    /^== / { judge(word); word = substr($0, 4); next }
    index($0, " \342\206\222 ") > 0 {
        head = substr($0, index($0, " \342\206\222 ") + 5)
        sub(/ \((ne-|ne-, )?(part\.|noun)?\)$/, "", head)
        heads[word] = heads[word] "\t" head
    }
    END {
        judge(word)
        printf "%d of %d forms led straight to their headword (%.0f%%), %d to it after another, %d only to a wrong word, %d to none\n",
               straight, forms, 100 * straight / forms, later, wrong, none
    }'
