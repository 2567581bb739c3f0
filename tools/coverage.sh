#!/usr/bin/env bash
# How much of everyday Czech text a dictionary covers: renders a fixed set of
# Czech manual pages from Debian's manpages-cs (text nobody here wrote), splits
# it into words, and counts the words that, typed at the prompt, find an
# entry, through verbatrove-lookup's batch mode.
# Usage: tools/coverage.sh DICTIONARY [BUILD_DIR]   (BUILD_DIR: build)
# Prints one line of figures, then the words missed most often; with
# MISSED=N, the N most frequent misses instead of 40.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 DICTIONARY [BUILD_DIR]" >&2
    exit 2
fi
dictionary=$1
lookup="${2:-build}/verbatrove-lookup"
if [ ! -x "$lookup" ]; then
    echo "no verbatrove-lookup at $lookup: build it first" >&2
    exit 2
fi
if [ ! -r "$dictionary" ]; then
    echo "cannot read $dictionary" >&2
    exit 2
fi

# Pages translated whole, one of each set of aliases. Changing the set changes
# every figure measured with it.
pages="man1/bzip2 man1/chmod man1/chown man1/cksum man1/cp man1/expr man1/finger
man1/install man1/ln man1/mkdir man1/mv man1/nice man1/nohup man1/stty man1/tee
man1/touch man1/who man4/mouse man4/tty man5/fstab man5/passwd man5/procmailrc
man5/services man5/shadow man7/intro man7/mailaddr man8/atd man8/faillog
man8/groupadd man8/grpck man8/lastlog"
man_dir=/usr/share/man/cs
if [ ! -d "$man_dir" ]; then
    echo "no Czech manual pages in $man_dir (Debian: apt-get install manpages-cs)" >&2
    exit 2
fi

export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Rendered 80 wide without hyphenation, so that no word is broken at a line
# end. The running text only: each page's header and footer line, the sections
# every page repeats (authors, copyright, translators, where to report bugs,
# further reading) and addresses (URLs, e-mail) are left out.
boilerplate='^(AUTORS?|AUTOŘI|COPYRIGHT|PŘEKLAD|HLÁŠENÍ CHYB|DALŠÍ INFORMACE|VIZ TAKÉ|VIZ TÉŽ)$'
for page in $pages; do
    MANWIDTH=80 MANROFFOPT='-rHY=0' man -l "$man_dir/$page".*.gz 2>/dev/null | col -b | sed '1d;$d' |
        awk -v drop="$boilerplate" '/^[^ \t]/ { skip = $0 ~ drop } !skip'
done | tr -s ' \t' '\n\n' | grep -vE '://|@|^www\.|⟨|⟩' >"$work/text"

# A word: a run of the letters of Czech, Slovak and German, which the prompt
# takes as typed; digits and signs part words.
letters='a-zA-ZáäčďéěíĺľňóôöřŕšťúůüýžÁÄČĎÉĚÍĹĽŇÓÔÖŘŔŠŤÚŮÜÝŽ'
grep -oE "[$letters]+" "$work/text" | sed 's/.*/\L&/' | sort | uniq -c |
    awk '{print $1 > "'"$work/counts"'"; print $2}' >"$work/words"

"$lookup" -c -d "$dictionary" <"$work/words" >"$work/hits" || [ $? -eq 1 ]
if [ "$(wc -l <"$work/hits")" -ne "$(wc -l <"$work/words")" ]; then
    echo "verbatrove-lookup answered $(wc -l <"$work/hits") of $(wc -l <"$work/words") words" >&2
    exit 2
fi

paste -d ' ' "$work/counts" "$work/hits" >"$work/table"
awk -v dictionary="$dictionary" '
    { tokens += $1; words += 1 }
    $2 > 0 { found_tokens += $1; found_words += 1 }
    END {
        printf "%s: %d of %d tokens found (%.1f%%), %d of %d distinct words\n",
               dictionary, found_tokens, tokens, 100 * found_tokens / tokens, found_words, words
    }' "$work/table"
printf 'missed most often:'
awk '$2 == 0 { print $1, $3 }' "$work/table" | sort -k1,1nr -k2 | head -n "${MISSED:-40}" |
    awk '{ printf " %s %s", $2, $1 } END { print "" }'
