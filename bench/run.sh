#!/usr/bin/env bash
# Builds the look-up benchmarks in Release and runs them. Arguments go to the
# benchmark binary (e.g. --benchmark_filter=full/ --benchmark_repetitions=5).
# BUILD_DIR picks the build folder (default build-bench); VERBATROVE_BENCH_DIC
# names a real dictionary file to measure as well.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tools/need.sh"
need_packages libbenchmark-dev
build_dir=${BUILD_DIR:-$source_dir/build-bench}
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVERBATROVE_BENCH=ON >/dev/null
cmake --build "$build_dir" --target verbatrove_bench -j "$(nproc)" >/dev/null
exec "$build_dir/bench/verbatrove_bench" "$@"
