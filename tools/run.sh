#!/usr/bin/env bash
# Builds the program and starts it on the shipped dictionary and help pages.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build --target verbatrove -j "$(nproc)" >/dev/null
cd data
exec ../build/verbatrove
