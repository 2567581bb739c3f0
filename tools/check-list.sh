#!/usr/bin/env bash
# Keeps the shipped source list honest: every Czech word it teaches is one
# that hunspell-cs knows or one of our own allowed words (each with a reason),
# no headword twice, every pointer ("acc. of X", "form of X") and every aspect partner ("pf.; impf. X")
# names a headword of the list, brackets balanced in every entry, and, with
# the compiler given, no sense or Czech part too long for one screen line.
# Usage: tools/check-list.sh [--mkdic MKDIC] [--forms FORMS] [--count] LIST ALLOWED
#   --forms  spell the words of the irregular forms' list FORMS as well
#   --count  print the number of headwords (entries that are no form-of
#            entry) and of form-of entries, and check nothing
# Exit status: 0 clean, 1 a fault (each is named on standard error), 2 a
# usage error or a missing tool.
set -euo pipefail

usage() {
    echo "usage: $0 [--mkdic MKDIC] [--forms FORMS] [--count] LIST ALLOWED" >&2
    exit 2
}
mkdic=
forms=
count=
while [ $# -gt 0 ]; do
    case $1 in
    --mkdic) [ $# -ge 2 ] || usage; mkdic=$2; shift 2 ;;
    --forms) [ $# -ge 2 ] || usage; forms=$2; shift 2 ;;
    --count) count=1; shift ;;
    -*) usage ;;
    *) break ;;
    esac
done
[ $# -eq 2 ] || usage
list=$1
allowed=$2
for file in "$list" "$allowed" ${forms:+"$forms"}; do
    if [ ! -r "$file" ]; then
        echo "cannot read $file" >&2
        exit 2
    fi
done

export LC_ALL=C.UTF-8

# An entry is a form-of entry when each of its senses points to a headword.
if [ -n "$count" ]; then
    perl -CSD -ne 'chomp; my (undef, $e) = split /\t/, $_, 2; next unless defined $e;
        my $forms = grep { /\(([^()]*) of [^()]+\)$/ && $1 =~ /(?:^|[ ,])(?:form|past|imperative|[^ ,]+\.)$/ }
            split /; (?![^()]*\))/, $e;
        my $senses = () = split /; (?![^()]*\))/, $e, -1;
        if ($forms == $senses) { $f++ } else { $h++ }
        END { printf "%d headwords, %d form-of entries\n", $h, $f }' "$list"
    exit 0
fi

if ! command -v hunspell >/dev/null || [ ! -r /usr/share/hunspell/cs_CZ.dic ]; then
    echo "no hunspell with cs_CZ (Debian: apt-get install hunspell hunspell-cs)" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The entries' own faults, and the Czech words to spell: the headwords'
# words, the headwords pointed to and the aspect partners named.
perl -CSD -e '
    my ($list, $words) = @ARGV;
    open my $in, "<", $list or die "$list: $!\n";
    open my $out, ">", $words or die "$words: $!\n";
    my (%line_of, @refs, $faults);
    sub fault { print STDERR "$list:$_[0]: $_[1]\n"; $faults++ }
    while (<$in>) {
        chomp;
        my $n = $.;
        my ($czech, $english, $rest) = split /\t/, $_, 3;
        if (!defined $english || defined $rest || $czech eq "" || $english eq "") {
            fault($n, "not a Czech part, a TAB and an English part");
            next;
        }
        if (exists $line_of{$czech}) {
            fault($n, "\"$czech\" is a headword already (line $line_of{$czech})");
        } else {
            $line_of{$czech} = $n;
        }
        for my $pair (["(", ")"], ["[", "]"]) {
            my ($open, $close) = @$pair;
            my $depth = 0;
            for my $c (split //, $english) {
                $depth++ if $c eq $open;
                $depth-- if $c eq $close;
                last if $depth < 0;
            }
            fault($n, "unbalanced \"$open$close\" in \"$english\"") if $depth != 0;
        }
        print $out "$_\n" for split / /, $czech;
        while ($english =~ /\(([^()]*) of ([^()]+)\)/g) {
            my ($labels, $headword) = ($1, $2);
            push @refs, [$n, $headword, "points to"] if $labels =~ /(?:^|[ ,])(?:form|past|imperative|[^ ,]+\.)$/;
        }
        while ($english =~ /\b(?:pf|impf)\. (?!and )([^;()]+)/g) {
            push @refs, [$n, $1, "names the aspect partner"];
        }
    }
    for my $ref (@refs) {
        my ($n, $word, $how) = @$ref;
        print $out "$_\n" for split / /, $word;
        fault($n, "$how \"$word\", which is no headword of the list") unless exists $line_of{$word};
    }
    exit($faults ? 1 : 0);
' "$list" "$work/words" || status=1

if [ -n "$forms" ]; then
    grep -v -e '^#' -e '^$' "$forms" | tr '\t ' '\n\n' | grep -v '^$' >>"$work/words" || true
fi

# Allowed words: "WORD<TAB>why", comments and blank lines apart.
grep -v -e '^#' -e '^$' "$allowed" >"$work/allowed-lines" || true
if grep -v -E $'^[^\t ]+\t[^\t ]' "$work/allowed-lines" >"$work/reasonless"; then
    sed "s/^/$(basename "$allowed"): no word and reason: /" "$work/reasonless" >&2
    status=1
fi
cut -f1 "$work/allowed-lines" | sort -u >"$work/allowed"

# An allowed word is passed over as written; hunspell reads an abbreviation
# without its full stop.
sed 's/^-//' "$work/words" | grep -v '^$' | sort -u >"$work/spelled"
comm -23 "$work/spelled" "$work/allowed" | sed 's/[.,]$//' |
    hunspell -d cs_CZ -l | sort -u >"$work/rejected" || true
if [ -s "$work/rejected" ]; then
    sed 's/^/hunspell-cs rejects: /' "$work/rejected" >&2
    status=1
fi
comm -13 "$work/spelled" "$work/allowed" >"$work/unused"
if [ -s "$work/unused" ]; then
    sed 's/^/allowed but not in the list: /' "$work/unused" >&2
    status=1
fi

# The compiler splits a long entry into records at its senses; a sense or a
# Czech part too long for one record is broken or cut, which a reader sees.
if [ -n "$mkdic" ]; then
    "$mkdic" --no-forms -o "$work/list.dic" "$list" >"$work/report"
    if grep -E '^  (broken|cut): [1-9]|^  lint: [1-9][0-9]* records wider' "$work/report" >"$work/long"; then
        sed 's/^  /the compiler: /' "$work/long" >&2
        status=1
    fi
fi

exit "${status:-0}"
