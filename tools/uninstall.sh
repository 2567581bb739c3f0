#!/usr/bin/env bash
# Takes away what `cmake --install BUILD_DIR` put in: the files that
# BUILD_DIR/install_manifest.txt lists, then each folder the install made
# (BUILD_DIR/install_folders.txt), deepest first, where it is left empty.
#   tools/uninstall.sh BUILD_DIR          (as root for a prefix such as /usr/local)
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
manifest=$1/install_manifest.txt
folders=$1/install_folders.txt
if [ ! -r "$manifest" ]; then
  echo "$0: no $manifest: nothing was installed from $1" >&2
  exit 1
fi
xargs -d '\n' rm -f -- <"$manifest"
if [ -r "$folders" ]; then
  awk -F/ '{ print NF "\t" $0 }' "$folders" | sort -u | sort -rn | cut -f2- |
    while IFS= read -r folder; do
      rmdir -- "$folder" 2>/dev/null || true
    done
fi
echo "removed the files in $manifest and the folders the install made"
