#!/usr/bin/env bash
# tools/pointer-form.sh on a small list written in the old form of each kind
# of pointer, then on the shipped list: that one must be written already, so
# that a line merged in the old form is caught here.
# Usage: pointer_form_test.sh POINTER_FORM SHIPPED_LIST
set -uo pipefail
tool=$1
shipped=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The old form, a TAB, and the form the tool writes.
cases=$'řeku\triver (acc.; see řeka)\třeku\triver (acc. of řeka)
bere\ttakes (see brát)\tbere\ttakes (form of brát)
viděla\tsaw (past; fem.; see vidět)\tviděla\tsaw (past, fem. of vidět)
beru\tI take (I; see brát)\tberu\tI take (I, form of brát)
objev\tdiscovery; appear (imperative; see objevit se)\tobjev\tdiscovery; appear (imperative of objevit se)
zemí\tcountry (instr.; or of countries; see země)\tzemí\tcountry (instr., or of countries, form of země)
vidět\tto see (impf.)\tvidět\tto see (impf.)
viz\tsee (a reference)\tviz\tsee (a reference)'

cut -f1,2 <<<"$cases" >"$work/list.tsv"
cut -f3,4 <<<"$cases" >"$work/expected.tsv"
"$tool" "$work/list.tsv"
if ! diff -u "$work/expected.tsv" "$work/list.tsv"; then
    echo "FAIL the pointers are not written as expected"
    failures=$((failures + 1))
fi

# Once more changes nothing; a line merged in both forms is kept once.
cp "$work/expected.tsv" "$work/again.tsv"
printf 'řeku\triver (acc.; see řeka)\n' >>"$work/again.tsv"
"$tool" "$work/again.tsv"
if ! diff -u "$work/expected.tsv" "$work/again.tsv"; then
    echo "FAIL a second run or a line in both forms changed the list"
    failures=$((failures + 1))
fi

cp "$shipped" "$work/shipped.tsv"
"$tool" "$work/shipped.tsv"
if ! cmp -s "$shipped" "$work/shipped.tsv"; then
    diff "$shipped" "$work/shipped.tsv" | head -20
    echo "FAIL the shipped list holds pointers in the old form or a line twice: run tools/pointer-form.sh"
    failures=$((failures + 1))
fi

exit $((failures > 0))
