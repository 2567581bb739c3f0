#!/usr/bin/env bash
# Writes the pointers of a source list from a form to its headword as a
# learner's dictionary does, in place: "river (acc.; see řeka)" becomes
# "river (acc. of řeka)", "takes (see brát)" "takes (form of brát)", and
# labels that are no case, number, gender, tense or mood keep "form":
# "I take (I; see brát)" becomes "I take (I, form of brát)". The labels'
# own "; " become ", ", so no pointer holds a sense separator. Pointers
# already so written stay as they are, so it can run again after a merge;
# a line that is then the same as an earlier one (a merge's union of the
# old and the new form of a line) is dropped.
# Usage: tools/pointer-form.sh [LIST]   (LIST: data/czech-english.tsv)
set -euo pipefail
list="${1:-$(dirname "$0")/../data/czech-english.tsv}"
perl -CSD -i -pe '
    sub labels {
        my ($text) = @_;
        $text =~ s/;\s*/, /g;
        my $grammar = qr/(?:nom|gen|dat|acc|voc|loc|instr|pl|sg|fem|masc|neut)\.|past|imperative|or|,/;
        my $all = $text =~ /^(?:\s*$grammar)+\s*$/;
        return $all ? "$text of" : "$text, form of";
    }
    s/\(see ([^()]+)\)/(form of $1)/g;
    s/\(([^()]*?);\s*see ([^()]+)\)/"(" . labels($1) . " $2)"/ge;
    $_ = "" if /\S/ && $seen{$_}++;
' "$list"
