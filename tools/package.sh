#!/usr/bin/env bash
# Builds the Debian package, verbatrove_<version>_<arch>.deb, in a release
# build of its own, and prints its path. Needs dpkg-dev (dpkg-shlibdeps
# finds the package's dependencies).
#   tools/package.sh [BUILD_DIR [CMAKE_OPTION...]]   (default: build-package)
# e.g. tools/package.sh build-full -DVERBATROVE_FULL_DICTIONARY=ON
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
shift $(( $# > 0 ? 1 : 0 ))
echo "== configuring $build (Release, without tests)" >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
echo "== building the programs" >&2
cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null
echo "== packing" >&2
(cd "$build" && cpack -G DEB >/dev/null)
realpath "$(ls -t "$build"/verbatrove_*.deb | head -n 1)"
