#!/usr/bin/env bash
# Builds the program and starts it on the shipped dictionary and help pages.
# Needs only a C++20 compiler, CMake and make: whatever else is missing
# turns off only the tests, the benchmarks or the compiler's FreeDict input.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Building build/verbatrove ..." >&2
cmake -S . -B build >/dev/null
cmake --build build --target verbatrove -j "$(nproc)" >/dev/null
cd data
exec ../build/verbatrove "$@"
