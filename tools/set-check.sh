#!/usr/bin/env bash
# The dictionary and its side files as one set, checked as an unlucky or
# hostile user meets them: a rebuild during a session that reads words from
# its input, compiles that fail or are ended, ten pairs of compiles of one
# output at once, side files cut short under a running reader, and the
# hostile files that once cost quadratic time. Every answer is compared with
# a fresh run on a cleanly built set.
#
#   tools/set-check.sh [BUILD]     BUILD: the build folder (default build)
#
# Needs hunspell-cs (/usr/share/hunspell/cs_CZ.*) for the forms step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
mkdic=$build/verbatrove-mkdic
lookup=$build/verbatrove-lookup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
say() { printf '%s\n' "$*"; }
check() {  # what, then the command whose status tells
  local what=$1
  shift
  if "$@"; then say "ok    $what"; else say "FAIL  $what"; failed=1; fi
}

# Three sources: the shipped list, the same with one entry added, and one
# of the very same size whose English differs by a letter.
cp "$root/data/czech-english.tsv" a.tsv
{ cat a.tsv; printf 'abecední\talphabetical\n'; } >b.tsv
sed 's/^kočka\tcat/kočka\tcot/' a.tsv >c.tsv
[[ $(stat -c %s a.tsv) == $(stat -c %s c.tsv) ]] && ! cmp -s a.tsv c.tsv

words=(dům kočka kočky psa pes jsem abeceda abecedy absolutně ženy ŽENY bytu být '\cat' '\house')
answers() { printf '%s\n' "${words[@]}" | "$lookup" -d "$1" 2>&1 || true; }
for s in a b c; do
  mkdir "clean-$s"
  "$mkdic" -o "clean-$s/v.dic" "$s.tsv" >/dev/null
  answers "clean-$s/v.dic" >"expect-$s"
done
mkdir live
fresh() { "$mkdic" -o live/v.dic "$1" >/dev/null; }
same_as() { answers live/v.dic | cmp -s - "expect-$1"; }

say "== a rebuild during a session reading words from its input"
fresh a.tsv
mkfifo in
"$lookup" -d live/v.dic <in >session 2>&1 &
reader=$!
exec 3>in
printf '%s\n' "${words[@]}" >&3
until [[ $(grep -c '^== ' session || true) -ge ${#words[@]} ]]; do sleep 0.05; done
fresh b.tsv
printf '%s\n' "${words[@]}" >&3
exec 3>&-
wait "$reader" || true
cat expect-a expect-b >expect-session
check "answers before the rebuild equal the old set's, after it the new set's" cmp -s session expect-session

say "== compiles that fail or are ended leave the old set answering"
fresh a.tsv
printf 'headword without forms\n' >bad-irregular.txt
mkdir bad-aff && printf 'SFX A Y 3\n' >bad-aff/cs_CZ.aff && printf '0\n' >bad-aff/cs_CZ.dic
set +e
"$mkdic" -o live/v.dic --irregular bad-irregular.txt b.tsv >/dev/null 2>&1
check "a bad --irregular: exit $?, the old set's answers" same_as a
"$mkdic" -o live/v.dic --hunspell bad-aff b.tsv >/dev/null 2>&1
check "a bad .aff: exit $?, the old set's answers" same_as a
for signal in TERM HUP; do
  for delay in 0.3 0.5 0.7; do
    fresh a.tsv
    "$mkdic" -o live/v.dic b.tsv >/dev/null 2>&1 &
    compile=$!
    sleep "$delay"
    kill -"$signal" "$compile" 2>/dev/null
    wait "$compile"
    status=$?
    if [[ $status == 0 ]]; then
      check "SIG$signal after ${delay}s came after the end: the new set's answers" same_as b
    else
      check "SIG$signal after ${delay}s: exit $status, the old set's answers" same_as a
    fi
    left=$(find live -name '*.??????' | wc -l)
    check "  and no temporary file left ($left)" test "$left" = 0
  done
done
set -e

say "== ten pairs of compiles of one output at once, sources of the same size"
wins_a=0 wins_c=0
for round in $(seq 10); do
  "$mkdic" -o live/v.dic a.tsv >/dev/null &
  first=$!
  "$mkdic" -o live/v.dic c.tsv >/dev/null &
  second=$!
  wait "$first" "$second"
  if same_as a; then
    wins_a=$((wins_a + 1))
  elif same_as c; then
    wins_c=$((wins_c + 1))
  else
    say "FAIL  round $round: answers of neither clean set"
    failed=1
  fi
done
check "every round ended with one whole set ($wins_a a, $wins_c c)" test $((wins_a + wins_c)) = 10

say "== side files cut short under a running reader"
for cut in "truncate -s 100 live/v.frm" "truncate -s 0 live/v.idx" "cp bad-irregular.txt live/v.acc" \
  "truncate -s 50 live/v.eng"; do
  fresh a.tsv
  rm -f in && mkfifo in
  "$lookup" -d live/v.dic <in >session 2>&1 &
  reader=$!
  exec 3>in
  printf 'psa\npes\n' >&3
  until [[ $(grep -c '^== ' session || true) -ge 2 ]]; do sleep 0.05; done
  $cut
  printf 'psa\npes\nkočka\n' >&3
  exec 3>&-
  set +e
  wait "$reader"
  status=$?
  set -e
  check "$cut: exit $status, no signal" test "$status" -lt 128
  check "  and later words answered (with the accents or without)" grep -q '^ko[cč]ka: cat' session
done

say "== hostile files"
fresh a.tsv
set_line=$(tail -c 80 live/v.dic | tr -d '\032' | grep -a 'VerbaTrove set')
identity=${set_line#VerbaTrove set }
version=$(head -n 1 live/v.frm | cut -d ' ' -f 3)
elapsed() {  # seconds a command takes, to stdout
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }'
}
within() { awk -v t="$1" -v limit="$2" 'BEGIN { exit !(t < limit) }'; }
{
  printf 'VerbaTrove forms %s %s\nsamples 0\n' "$version" "$identity"
  printf 'psa'
  for i in $(seq 80000); do printf '\tpsa\tpes%d\t-1\t-1' "$i"; done
  printf '\n'
} >live/v.frm
t=$(elapsed "$lookup" -d live/v.dic psa)
check "a forms line naming 80,000 headwords: ${t}s" within "$t" 2
fresh a.tsv
printf 'zzzz' >>live/v.frm
truncate -s 16G live/v.frm
t=$(elapsed "$lookup" -d live/v.dic psa)
check "a forms file whose last line is 16 GB (sparse): ${t}s" within "$t" 2
fresh a.tsv
truncate -s 16G live/v.eng
t=$(elapsed "$lookup" -d live/v.dic psa '\house' '\went')
check "an English file grown to 16 GB (sparse): ${t}s" within "$t" 2
mkdir flags
cp "$root/tests/fixtures/forms/cs_CZ.aff" flags/
{ printf '1\nkočka/'; head -c 64000 /dev/zero | tr '\0' 'A'; printf '\n'; } >flags/cs_CZ.dic
t=$(elapsed "$mkdic" -o flags/v.dic --hunspell flags a.tsv)
check "a hunspell word with one flag 64,000 times: ${t}s to compile" within "$t" 2

exit "$failed"
