#!/usr/bin/env bash
# Builds the Debian package in a release build of its own and prints its
# path: verbatrove_<version>_<arch>.deb, or verbatrove-full_<version>_<arch>.deb
# for the build with the full dictionary. Needs dpkg-dev (dpkg-shlibdeps
# finds the package's dependencies) and file (CPack runs it); as root it
# installs them.
#   tools/package.sh [BUILD_DIR [CMAKE_OPTION...]]   (default: build-package)
# e.g. tools/package.sh build-full -DVERBATROVE_FULL_DICTIONARY=ON
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
need_packages dpkg-dev file
build=${1:-build-package}
shift $(( $# > 0 ? 1 : 0 ))
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "== configuring $build (Release, without tests)" >&2
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# What configure says of the parts left out or added.
grep -vE '^-- (The CXX compiler|Detecting |Check |Looking |Performing |Found |Configuring done|Generating done|Build files )' \
  "$log" >&2 || true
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
