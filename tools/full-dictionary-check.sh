#!/usr/bin/env bash
# Builds the full dictionary from FreeDict's English-Czech dictionary and the
# shipped source list with the compiler in BUILD_DIR, lints it, looks a few
# words up in it through the program, and checks that everyday words show
# their everyday sense first. Usage: tools/full-dictionary-check.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/freedict.sh"

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
tools=$(cd "$(dirname "$0")" && pwd)
source_list="$tools/../data/czech-english.tsv"
mkdic="$build/verbatrove-mkdic"
program="$build/verbatrove"

if [ ! -x "$mkdic" ]; then
    echo "no compiler at $mkdic: build the verbatrove-mkdic target first" >&2
    exit 2
fi

if ! freedict_ready; then
    echo "skipped: $freedict_package is not installed, and installing it needs root"
    exit 0
fi

now() { date +%s%N; }
since() { echo "$(( ($(now) - $1) / 1000000 )) ms"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

start=$(now)
"$mkdic" --freedict-eng-ces "$freedict_dir" "$source_list" | tee report
echo "built in $(since "$start")"

# Every hit line fits the screen, no record gives a sense twice, and every
# letter shown can be typed: the compiler's report and the lint both say so.
zero="  lint: 0 records wider than 78 columns, 0 giving a sense twice, 0 with a letter no typed word finds"
if ! grep -qxF "$zero" report; then
    echo "FAIL the compiler's report does not say: $zero"
    exit 1
fi
start=$(now)
"$mkdic" --check "\$vtrove.dic" >lint || true
cat lint
if [ "$(wc -l <lint)" -ne 1 ] || ! grep -qx '\$vtrove.dic: [0-9]* records, no faults' lint; then
    echo "FAIL the lint found faults or warnings"
    exit 1
fi
echo "linted in $(since "$start")"

if [ ! -x "$program" ]; then
    echo "look-ups skipped: no program at $program"
    exit 0
fi

failures=0
# One look-up through the program, keys from a pipe: a key for the
# introduction, n for no instructions, the word, a key after the result, x.
# Passes when the transcript holds the expected hit line. printf, not echo:
# a word may hold a backslash.
look_up() {
    word=$1
    expected=$2
    start=$(now)
    transcript=$(printf ' n%s\n \nx\n' "$word" | "$program" | tr '\f' '\n') || true
    took=$(since "$start")
    hits=$(printf '%s\n' "$transcript" | sed -n 's/^ *\(.* hits found in Czech dictionary\|No hit(s) found.*\) *$/\1/p')
    # A here-string, not a pipe: grep -q leaves at the first match, and
    # under pipefail a writer still writing would fail the check.
    if grep -qxF -- " $expected" <<<"$transcript"; then
        printf 'ok   %s (%s): %s; %s\n' "$word" "$took" "$expected" "$hits"
    else
        printf 'FAIL %s (%s): no hit line "%s"; %s\n' "$word" "$took" "$expected" "$hits"
        printf '%s\n' "$transcript" | grep -aF " ${expected%%:*}:" | sed 's/^/     shown:/' || true
        failures=$((failures + 1))
    fi
}

look_up pes 'pes: dog'
look_up kočka 'kocka: cat; feline (n); chick (n) (zena); puss (n) (holka); stunner'
look_up kočka 'kocka: hottie (n) (zena); a bit of fluff (n)'
look_up pas 'pas: passport'
look_up voda 'voda: water; aqua (n); riparian rights [env]'
look_up být 'byt: to be'
look_up jíst 'jist: certain'
look_up 'absorbovaná dávka' 'absorbovana davka: absorbed dose [env] (ioniz. zareni)'
look_up '\café' 'kavarna: cafe; coffee house; coffeehouse (n); caff (n); coffee bar (n)'
look_up '\unbreakable' 'nerozbitny: unbreakable (adj); nonbreakable; break-resistant (adj)'
look_up 'zubn? l*' 'zubni lekar: dentist; dental surgeon'

# The everyday sense first, for at least 90% of a list of everyday words.
if [ -x "$build/verbatrove-lookup" ]; then
    "$tools/first-senses.sh" "\$vtrove.dic" "$build" | tee senses
    share=$(sed -n 's/.* (\([0-9]*\)%)$/\1/p' senses)
    if [ "${share:-0}" -lt 90 ]; then
        echo "FAIL fewer than 90% of the everyday words show their everyday sense first"
        failures=$((failures + 1))
    fi
fi

# The Czech word a learner should use first for everyday English words
# (-w): 91% of them when this was written; the floor leaves room for a few
# words that the growing lists move.
if [ -x "$build/verbatrove-lookup" ]; then
    "$tools/english-first.sh" "\$vtrove.dic" "$build" | tee english
    first=$(sed -n 's/^top-1: [0-9]* of [0-9]* (\([0-9]*\)%).*/\1/p' english)
    if [ "${first:-0}" -lt 85 ]; then
        echo "FAIL fewer than 85% of the everyday English words give the everyday Czech word first"
        failures=$((failures + 1))
    fi
fi

# Inflected forms lead to their headwords, and Czech shows as spelled, in
# verbatrove-lookup; the forms of kočky, dobrého, ženy and snaží come from
# hunspell-cs, the others from the irregular list.
lookup_shows() {
    local got
    got=$("$build/verbatrove-lookup" -d "\$vtrove.dic" "$1" 2>&1) || true
    if grep -q -- "$2" <<<"$got"; then
        printf 'ok   verbatrove-lookup %s: %s\n' "$1" "$2"
    else
        printf 'FAIL verbatrove-lookup %s: no line matching "%s" in:\n%s\n' "$1" "$2" "$got"
        failures=$((failures + 1))
    fi
}
if [ -x "$build/verbatrove-lookup" ]; then
    lookup_shows dům '^dům: '
    lookup_shows být '^být: '
    forms=(psa:pes lidé:člověk šel:jít dětí:dítě)
    grep -q '(hunspell in ' report && forms+=(kočky:kočka dobrého:dobrý ženy:žena 'snaží:snažit se')
    for pair in "${forms[@]}"; do
        lookup_shows "${pair%%:*}" "^${pair%%:*} → ${pair#*:}\$"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures look-ups failed"
    exit 1
fi
