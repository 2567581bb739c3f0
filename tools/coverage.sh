#!/usr/bin/env bash
# How much of everyday Czech text a dictionary covers: takes Czech text nobody
# here wrote, splits it into words, and counts the words that, typed at the
# prompt, find an entry, through verbatrove-lookup's batch mode.
# Usage: tools/coverage.sh [--text pages|held-out|tutor] DICTIONARY [BUILD_DIR]
#   pages     31 manual pages of Debian's manpages-cs (the default)
#   held-out  25 other pages of the same package, to check that a change did
#             not merely fit the first set
#   tutor     Vim's Czech tutor (read where Vim installs it, never copied)
# Two figures: the running text, and every word as the older measure took it.
# The running text leaves out the words a page sets in bold or italic: there
# a manual page names commands, options, files and arguments (procmail, -d,
# SOUBOR), which no Czech dictionary holds and which are not Czech text. The
# tutor has no such marks. Nor does the running text count a single letter
# that is no Czech word. Lines a translated page left in English are left out
# of both. Then the words of the running text missed most often; with
# MISSED=N, the N most frequent.
set -euo pipefail
source "$(dirname "$0")/need.sh"

usage() {
    echo "usage: $0 [--text pages|held-out|tutor] DICTIONARY [BUILD_DIR]" >&2
    exit 2
}
text=pages
if [ "${1:-}" = --text ]; then
    [ $# -ge 2 ] || usage
    text=$2
    shift 2
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    usage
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

# Pages translated whole, one of each set of aliases. Changing a set changes
# every figure measured with it.
pages="man1/bzip2 man1/chmod man1/chown man1/cksum man1/cp man1/expr man1/finger
man1/install man1/ln man1/mkdir man1/mv man1/nice man1/nohup man1/stty man1/tee
man1/touch man1/who man4/mouse man4/tty man5/fstab man5/passwd man5/procmailrc
man5/services man5/shadow man7/intro man7/mailaddr man8/atd man8/faillog
man8/groupadd man8/grpck man8/lastlog"
held_out="man1/ar man1/basename man1/cat man1/chgrp man1/date man1/dd man1/df
man1/diff man1/dirname man1/du man1/echo man1/env man1/id man1/ls man1/mkfifo
man1/mknod man1/printf man1/pwd man1/rm man1/rmdir man1/sleep man1/test
man1/uname man1/write man7/hier"
man_dir=/usr/share/man/cs
tutor=/usr/share/vim/vim90/tutor/tutor.cs.utf-8

export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A character set in bold or italic carries the mark U+E000 before it.
mark=$'\xee\x80\x80'

# Rendered 80 wide without hyphenation, so that no word is broken at a line
# end, keeping groff's overstrikes (c BS c bold, _ BS c italic) to find the
# marked characters. The running text only: each page's header and footer
# line, the sections every page repeats (authors, copyright, translators,
# where to report bugs, further reading) are left out.
render_pages() {
    need_packages manpages-cs man-db || exit 2
    local boilerplate='^(AUTORS?|AUTOŘI|COPYRIGHT|PŘEKLAD|HLÁŠENÍ CHYB|DALŠÍ INFORMACE|VIZ TAKÉ|VIZ TÉŽ)$'
    local page
    for page in $1; do
        MAN_KEEP_FORMATTING=1 GROFF_NO_SGR=1 MANWIDTH=80 MANROFFOPT='-rHY=0' \
            man -l "$man_dir/$page".*.gz 2>/dev/null |
            perl -CSD -pe 's/_\x08(.)\x08\1/\x{E000}$1/g; s/(.)\x08\1/\x{E000}$1/g;
                           s/_\x08(.)/\x{E000}$1/g; s/.\x08//g' |
            sed '1d;$d' |
            awk -v drop="$boilerplate" -v mark="$mark" '
                { line = $0; gsub(mark, "", line) }
                line ~ /^[^ \t]/ { skip = line ~ drop }
                !skip'
    done
}

case $text in
pages) render_pages "$pages" >"$work/rendered" ;;
held-out) render_pages "$held_out" >"$work/rendered" ;;
tutor)
    need_packages vim-runtime || exit 2
    if [ ! -r "$tutor" ]; then
        echo "cannot read $tutor, where Debian's vim-runtime puts it" >&2
        exit 2
    fi
    cat "$tutor" >"$work/rendered"
    ;;
*) usage ;;
esac

# Some translated pages keep paragraphs or lines in English that nobody
# translated: those are no Czech text. A paragraph, and then a line, with two
# English function words and no letter of Czech's own (no accent, no háček)
# is left out of both measures.
english_out() {
    perl -CSD -Mutf8 -ne '
        BEGIN { $/ = "" if $ENV{BY} eq "paragraph" }
        my $plain = $_; $plain =~ s/\x{E000}//g;
        my $english = () = $plain =~ /\b(?:the|of|and|is|are|be|this|that|with|which|if|or|for)\b/gi;
        if ($english >= 2 && $plain !~ /[áäčďéěíĺľňóôöřŕšťúůüýžÁÄČĎÉĚÍĹĽŇÓÔÖŘŔŠŤÚŮÜÝŽ]/) {
            $left += () = $plain =~ /\n/g;
        } else { print }
        END { print STDERR ($left // 0), "\n" }'
}
BY=paragraph english_out <"$work/rendered" 2>"$work/english" | BY=line english_out >"$work/czech" 2>>"$work/english"

# Addresses (URLs, e-mail) are left out of both measures.
tr -s ' \t' '\n\n' <"$work/czech" |
    awk -v mark="$mark" '{ plain = $0; gsub(mark, "", plain) }
                         plain !~ /:\/\/|@|^www\.|⟨|⟩/' >"$work/text"

# A word: a run of the letters of Czech, Slovak and German, which the prompt
# takes as typed; digits and signs part words. A word with any marked letter
# is left out of the running text.
letters='a-zA-ZáäčďéěíĺľňóôöřŕšťúůüýžÁÄČĎÉĚÍĹĽŇÓÔÖŘŔŠŤÚŮÜÝŽ'
grep -oE "[$mark$letters]+" "$work/text" | sed 's/.*/\L&/' >"$work/tokens"
# A single letter that is no Czech word (Czech's are a, i, k, o, s, u, v, z)
# names an option, a unit or a variable (-c, 5 m, x): no running text either.
grep -v "$mark" "$work/tokens" | grep -v -x '[^aiksouvz]' >"$work/running" || true
sed "s/$mark//g" "$work/tokens" | grep -v '^$' >"$work/all"

# Prints "FOUND TOKENS FOUND_WORDS WORDS" for a list of tokens, and with a
# second argument writes "COUNT WORD" of the words missed there.
measure() {
    sort "$1" | uniq -c | awk '{ print $1 > "'"$work/counts"'"; print $2 }' >"$work/words"
    "$lookup" -c -d "$dictionary" <"$work/words" >"$work/hits" || [ $? -eq 1 ]
    if [ "$(wc -l <"$work/hits")" -ne "$(wc -l <"$work/words")" ]; then
        echo "verbatrove-lookup answered $(wc -l <"$work/hits") of $(wc -l <"$work/words") words" >&2
        exit 2
    fi
    paste -d ' ' "$work/counts" "$work/hits" "$work/words" >"$work/table"
    if [ $# -gt 1 ]; then
        awk '$2 == 0 { print $1, $3 }' "$work/table" >"$2"
    fi
    awk '{ tokens += $1; words += 1 }
         $2 > 0 { found_tokens += $1; found_words += 1 }
         END { print found_tokens + 0, tokens + 0, found_words + 0, words + 0 }' "$work/table"
}

report() {
    echo "$2" | awk -v what="$1" '{
        printf "  %s: %d of %d tokens found (%.1f%%), %d of %d distinct words\n",
               what, $1, $2, $2 ? 100 * $1 / $2 : 0, $3, $4 }'
}

running=$(measure "$work/running" "$work/missed")
all=$(measure "$work/all")
echo "$dictionary on $text ($(awk '{ n += $1 } END { print n }' "$work/english") lines in English left out):"
report "running text (bold and italic left out)" "$running"
report "every word" "$all"
printf 'missed most often:'
sort -k1,1nr -k2 "$work/missed" | head -n "${MISSED:-40}" |
    awk '{ printf " %s %s", $2, $1 } END { print "" }'
