#!/usr/bin/env bash
# tools/check-list.sh on small lists: a clean one passes, and each kind of
# fault, written as the faults found in the shipped list were, is named.
# Usage: check_list_test.sh CHECK_LIST MKDIC
set -uo pipefail
check=$1
mkdic=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

clean=$'dárek\tpresent; gift\ndárkem\tpresent (instr. of dárek)\nudělat\tto do; to make (pf.; impf. dělat)\ndělat\tto do; to make (impf.; pf. udělat)\natd.\tetc.\nje-li\tif it is\nčus\thi; bye (coll.)'
printf '%s\tan everyday spoken greeting\natd.\tan abbreviation\n' čus >"$work/allowed"

# NAME, lines added to the clean list, a piece of the message expected.
cases=(
    "clean" "" ""
    "generator's non-word" $'zámekem\tchateau (instr. of zámek)' "hunspell-cs rejects: zámekem"
    "non-word pointed to" $'objal\thugged (masc. of objmout)' 'points to "objmout", which is no headword'
    "non-word as aspect partner" $'obejmout\tto hug (pf.; impf. objímat)' 'names the aspect partner "objímat"'
    "headword twice" $'dárek\tgift' '"dárek" is a headword already (line 1)'
    "sense cut in its brackets" $'zastávku\tstop (bus (acc. of dárek)' 'unbalanced "()"'
    "closing bracket first" $'dárky\tpresent) (pl. of dárek(' 'unbalanced "()"'
    "no TAB" 'dárky present' "not a Czech part, a TAB and an English part"
    "sense wider than the screen" \
        $'dárky\tpresents given to a person on a birthday or at Christmas by friends and family' \
        "broken: 1 senses too long"
)

run_case() {
    local name=$1 added=$2 expected=$3 allowed=${4:-$work/allowed}
    { echo "$clean"; [ -z "$added" ] || echo "$added"; } >"$work/list.tsv"
    "$check" --mkdic "$mkdic" "$work/list.tsv" "$allowed" 2>"$work/err" >/dev/null
    local status=$?
    if [ -z "$expected" ] && { [ $status -ne 0 ] || [ -s "$work/err" ]; }; then
        echo "FAIL $name: status $status, $(cat "$work/err")"
        failures=$((failures + 1))
    elif [ -n "$expected" ] && { [ $status -ne 1 ] || ! grep -qF -- "$expected" "$work/err"; }; then
        echo "FAIL $name: status $status, wanted \"$expected\", got: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
}

for ((i = 0; i < ${#cases[@]}; i += 3)); do
    run_case "${cases[i]}" "${cases[i + 1]}" "${cases[i + 2]}"
done

# The allowed words keep the list honest too: each says why, and each is
# still in the list.
printf 'čus\n' >"$work/reasonless"
run_case "allowed word without a reason" "" "no word and reason: čus" "$work/reasonless"
cp "$work/allowed" "$work/stale"
printf 'taký\twas in the list once\n' >>"$work/stale"
run_case "allowed word not in the list" "" "allowed but not in the list: taký" "$work/stale"

# An entry is a form-of entry only when every sense of it points to a
# headword: one with a sense of its own beside a pointer is a headword.
{ echo "$clean"; printf 'dárku\tlittle gift; present (dat. of dárek)\n'; } >"$work/list.tsv"
counted=$("$check" --count "$work/list.tsv" "$work/allowed")
if [ "$counted" != "7 headwords, 1 form-of entries" ]; then
    echo "FAIL count: $counted"
    failures=$((failures + 1))
fi

exit $((failures > 0))
