#!/usr/bin/env bash
# Proves that VerbaTrove works installed: `cmake --install` of BUILD_DIR
# into a temporary prefix, and, when PACKAGE is given, the Debian package's
# file list and fields, and the package unpacked into a temporary root. Each
# installed program is started from an empty folder elsewhere and must find
# its own dictionary and help pages (tools/scripted-look-up.sh), and so must
# the installed verbatrove-lookup; tools/uninstall.sh then leaves nothing of
# the install. A build with the full dictionary must
# make the package verbatrove-full, which takes verbatrove's place, with
# FreeDict's notice in its copyright file.
#   tools/install-check.sh BUILD_DIR [PACKAGE.deb]
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [PACKAGE.deb]" >&2
  exit 2
fi
build=$(realpath "$1")
package=${2:+$(realpath "$2")}

here=$(dirname "$(realpath "$0")")
full=no name=verbatrove
if grep -qx 'VERBATROVE_FULL_DICTIONARY:BOOL=ON' "$build/CMakeCache.txt"; then
  full=yes name=verbatrove-full
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# verbatrove-lookup started from an empty folder must find the installed dictionary.
lookup_check() {
  mkdir -p "$work/empty"
  local found
  found=$(cd "$work/empty" && "$1" pes 2>&1) || true
  if [[ $found != "pes: dog"* ]]; then
    printf '%s\n' "$found"
    echo "== $2: $1 does not find its dictionary from an empty folder"
    exit 1
  fi
  echo "== $2: $1 finds its dictionary from an empty folder"
}

# The installed completion files complete an option of each program.
completion_check() {
  local folder=$1 what=$2 program word expected got
  for program in verbatrove-lookup:--js:--json verbatrove-mkdic:--fr:--freedict-eng-ces; do
    IFS=: read -r program word expected <<<"$program"
    got=$(bash -c 'source "$1"; COMP_WORDS=("$2" "$3"); COMP_CWORD=1; "_${2//-/_}"; echo "${COMPREPLY[*]}"' \
          bash "$folder/$program" "$program" "$word")
    if [ "$got" != "$expected" ]; then
      echo "== $what: $folder/$program completes $word as \"$got\", not $expected"
      exit 1
    fi
  done
  echo "== $what: the bash completion files complete the programs' options"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/verbatrove bin/verbatrove-mkdic bin/verbatrove-lookup 'share/verbatrove/$vtrove.dic' \
            "share/doc/$name/copyright" "share/doc/$name/README.md" \
            share/bash-completion/completions/verbatrove-{lookup,mkdic}; do
  [ -e "$work/prefix/$file" ] || { echo "== cmake --install: no $file"; exit 1; }
done
dictionary=shipped
[ "$full" = no ] || dictionary=full
"$here/scripted-look-up.sh" "$work/prefix/bin/verbatrove" "cmake --install" "$dictionary"
lookup_check "$work/prefix/bin/verbatrove-lookup" "cmake --install"
completion_check "$work/prefix/share/bash-completion/completions" "cmake --install"
"$here/uninstall.sh" "$build" >/dev/null
left=$(cd "$work/prefix" && find . -mindepth 1)
if [ -n "$left" ]; then
  printf '%s\n' "$left"
  echo "== tools/uninstall.sh: the above is left of the install"
  exit 1
fi
echo "== tools/uninstall.sh: the install's files and folders are gone"

[ -n "$package" ] || exit 0
contents=$(dpkg-deb --contents "$package" | awk '{print $6}')
for file in ./usr/bin/verbatrove ./usr/bin/verbatrove-mkdic ./usr/bin/verbatrove-lookup \
            ./usr/share/verbatrove/\$vtrove.dic \
            ./usr/share/verbatrove/\$vtrove.tx{2,3,4,5,6,7,8} \
            ./usr/share/man/man1/verbatrove.1.gz ./usr/share/man/man1/verbatrove-mkdic.1.gz \
            ./usr/share/man/man1/verbatrove-lookup.1.gz \
            ./usr/share/bash-completion/completions/verbatrove-{lookup,mkdic} \
            "./usr/share/doc/$name/"{copyright,README.md,changelog.Debian.gz} \
            "./usr/share/lintian/overrides/$name"; do
  if ! grep -qxF -- "$file" <<<"$contents"; then
    printf '%s\n' "$contents"
    echo "== package: $(basename "$package") lacks $file"
    exit 1
  fi
done
for field in Package Version Architecture Section Depends Description; do
  [ -n "$(dpkg-deb --field "$package" "$field")" ] || { echo "== package: no $field field"; exit 1; }
done
if [ "$full" = yes ]; then
  expected=("$name" verbatrove verbatrove verbatrove)
else
  expected=("$name" "" "" "")
fi
fields=(Package Conflicts Replaces Provides)
for i in "${!fields[@]}"; do
  value=$(dpkg-deb --field "$package" "${fields[$i]}")
  if [ "$value" != "${expected[$i]}" ]; then
    echo "== package: ${fields[$i]} is \"$value\", not \"${expected[$i]}\""
    exit 1
  fi
done
echo "== package: $(dpkg-deb --field "$package" Package) $(dpkg-deb --field "$package" Version)"
dpkg-deb -x "$package" "$work/root"
if [ "$full" = yes ] && ! grep -q '^License: GPL-2+' "$work/root/usr/share/doc/$name/copyright"; then
  echo "== package: the copyright file lacks FreeDict's GPL-2+ notice"
  exit 1
fi
if grep -q '(hunspell in ' "$build"/*-dictionary/report.txt &&
   ! grep -qF 'Files: share/verbatrove/$vtrove.frm' "$work/root/usr/share/doc/$name/copyright"; then
  echo "== package: its forms file comes from hunspell-cs, and the copyright file lacks its GPL-2 notice"
  exit 1
fi
"$here/scripted-look-up.sh" "$work/root/usr/bin/verbatrove" "package $(basename "$package")" "$dictionary"
lookup_check "$work/root/usr/bin/verbatrove-lookup" "package $(basename "$package")"
completion_check "$work/root/usr/share/bash-completion/completions" "package $(basename "$package")"
