#!/usr/bin/env bash
# Builds the Debian package in a release build of its own and prints its
# path: verbatrove_<version>-1_<arch>.deb, or verbatrove-full_<version>-1_<arch>.deb
# for the build with the full dictionary. It is built with every part, on
# any machine alike: the forms from hunspell-cs and hunspell-en-us, the
# English words' parts of speech from wordnet-base, the compiler's
# FreeDict input with zlib, and for the full package FreeDict's data;
# dpkg-dev gives Debian's hardening flags and the dependencies, and CPack
# runs file. As root it installs the packages missing; otherwise it
# names them and stops.
#   tools/package.sh [BUILD_DIR [CMAKE_OPTION...]]   (default: build-package)
#   tools/package.sh --needs [BUILD_DIR [CMAKE_OPTION...]]   the packages it needs
# e.g. tools/package.sh build-full -DVERBATROVE_FULL_DICTIONARY=ON
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
source tools/freedict.sh
list_needs=no
if [ "${1:-}" = --needs ]; then
  list_needs=yes
  shift
fi
build=${1:-build-package}
shift $(( $# > 0 ? 1 : 0 ))
needs=(dpkg-dev file hunspell-cs hunspell-en-us wordnet-base zlib1g-dev)
[[ " $* " != *" -DVERBATROVE_FULL_DICTIONARY=ON "* ]] || needs+=("$freedict_package")
if [ "$list_needs" = yes ]; then
  printf '%s\n' "${needs[@]}"
  exit 0
fi
need_packages "${needs[@]}"

# The flags Debian's own packages are built with, bind-now included. Every
# setting is given, the options after it overriding, so that what an earlier
# run left in the folder changes nothing.
build_flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "== configuring $build (Release, without tests, with Debian's hardening flags)" >&2
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
       -DCMAKE_CXX_FLAGS="$(build_flags CPPFLAGS) $(build_flags CXXFLAGS)" \
       -DCMAKE_EXE_LINKER_FLAGS="$(build_flags LDFLAGS)" \
       -DVERBATROVE_WERROR=OFF -DVERBATROVE_FULL_DICTIONARY=OFF -DVERBATROVE_SANITIZE= \
       -DVERBATROVE_BENCH=OFF "$@" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# What configure says of the parts left out or added.
grep -vE '^-- (The CXX compiler|Detecting |Check |Looking |Performing |Found |Configuring done|Generating done|Build files )' \
  "$log" >&2 || true
lacks=$(sed -n 's/^-- \(.*\) not found (Debian: \([^)]*\)).*/\1 (\2)/p' "$log" | paste -sd ',' | sed 's/,/, /g')
echo "== building the programs" >&2
if ! cmake --build "$build" -j "${JOBS:-$(nproc)}" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
echo "== packing" >&2
if ! (cd "$build" && cpack -G DEB) >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
realpath "$(ls -t "$build"/verbatrove*_*.deb | head -n 1)"
[ -z "$lacks" ] || echo "== the package lacks what these give: $lacks" >&2
