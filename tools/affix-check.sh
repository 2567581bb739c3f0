#!/usr/bin/env bash
# Holds the compiler's expansion of hunspell's affix rules up against
# unmunch (hunspell-tools) on the whole Czech hunspell dictionary, and lets
# hunspell itself judge the forms where the two differ.
#   tools/affix-check.sh [BUILD_DIR] [HUNSPELL_DIR]   (build, /usr/share/hunspell)
# Prints the number of distinct forms of each and of each difference, and
# with the hunspell program installed how many of each difference it rejects.
set -euo pipefail
build=${1:-build}
dir=${2:-/usr/share/hunspell}
lister=$build/tests/list_hunspell_forms
for need in "$lister" "$(command -v unmunch || true)"; do
  if [ ! -x "$need" ]; then
    echo "needs $lister (cmake --build $build) and unmunch (Debian: hunspell-tools)" >&2
    exit 2
  fi
done
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# unmunch leaves a form with a second suffix flag as "form/FLAGS|": the form
# itself is its own.
unmunch "$dir/cs_CZ.dic" "$dir/cs_CZ.aff" 2>/dev/null | sed 's|/.*||' | sort -u >"$work/unmunch"
"$lister" "$dir" --single-suffix | sort -u >"$work/single"
"$lister" "$dir" | sort -u >"$work/full"
comm -23 "$work/unmunch" "$work/single" >"$work/unmunch-only"
comm -13 "$work/unmunch" "$work/single" >"$work/single-only"
comm -13 "$work/single" "$work/full" >"$work/second-suffix"

judge() {
  if command -v hunspell >/dev/null; then
    echo ", hunspell rejects $(LC_ALL=C.UTF-8 hunspell -d "$dir/cs_CZ" -l <"$1" | wc -l)"
  else
    echo
  fi
}
echo "unmunch: $(wc -l <"$work/unmunch") forms"
echo "ours without second suffixes: $(wc -l <"$work/single") forms"
echo "ours: $(wc -l <"$work/full") forms"
echo "only unmunch's: $(wc -l <"$work/unmunch-only")$(judge "$work/unmunch-only")"
echo "only ours, one suffix: $(wc -l <"$work/single-only")$(judge "$work/single-only")"
echo "only ours, a second suffix: $(wc -l <"$work/second-suffix")$(judge "$work/second-suffix")"
