#!/usr/bin/env bash
# Peak resident memory of the program over scripted runs, on the sample
# dictionary and on one ten times its size (and on DICTIONARY, a real file,
# when given). Keys come from a pipe: a key for the introduction, n for no
# instructions, then for each look-up the word and a key after the result,
# and x. Address space randomisation is turned off for the runs (setarch -R):
# with it, the peak moves by up to 150 KiB from one run to the next whatever
# the dictionary.
# Usage: bench/memory.sh [BUILD_DIR [DICTIONARY]]
set -euf  # no globbing: the words hold * and ?
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tools/need.sh"
need_packages time
build_dir=$(cd "${1:-$source_dir/build-bench}" && pwd)
cmake --build "$build_dir" --target verbatrove write_sample_dictionary -j "$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/full" "$work/x10"
"$build_dir/bench/write_sample_dictionary" "$work/full" 1
"$build_dir/bench/write_sample_dictionary" "$work/x10" 10
folders="full x10"
if [ $# -ge 2 ]; then
    mkdir "$work/real"
    cp "$2" "$work/real/\$vtrove.dic"
    folders="$folders real"
fi

# The peak resident set in KiB of one run that looks up each word given.
peak() {
    folder=$1
    shift
    keys=' n'
    for word in "$@"; do
        keys="$keys$word\n \n"
    done
    (cd "$work/$folder" &&
        printf '%s' "$keys" | sed 's/\\n/\n/g' |
        setarch -R /usr/bin/time -f '%M' "$build_dir/verbatrove" 2>&1 >/dev/null | tail -n 1)
}

printf '%-30s' 'look-ups (peak KiB)'
for f in $folders; do printf ' %8s' "$f"; done
echo
for words in 'x' '*' '\house' '?ara' 'p*' 'pes' '* \house ?ara p* pes \housez'; do
    printf '%-30s' "$words"
    # shellcheck disable=SC2086
    for f in $folders; do printf ' %8s' "$(peak "$f" $words)"; done
    echo
done
