#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz, clang with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded
# time, starting from the seeds and kept findings in tests/fuzz/corpus/.
#
#   tools/fuzz.sh            30 s each, as tools/test.sh runs it
#   tools/fuzz.sh 3600       an hour each, for a longer search
#   tools/fuzz.sh 3600 look_up_fuzzer     one target only
#
# Inputs that add coverage collect in build-fuzz/corpus/<target>, so a
# longer run goes on where the last one stopped. A failing input is written
# to build-fuzz/findings/ and the script stops with its name; keep it as a
# regression seed in tests/fuzz/corpus/<target>/ once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
need_packages clang libclang-rt-dev
seconds=${1:-30}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(look_up_fuzzer fast_scan_fuzzer every_record_fuzzer indexed_search_fuzzer line_editor_fuzzer help_page_fuzzer source_list_fuzzer
  freedict_fuzzer lint_fuzzer lookup_options_fuzzer line_input_fuzzer side_files_fuzzer hunspell_fuzzer forms_table_fuzzer)

CXX=${CXX_FUZZ:-clang++} cmake -S tests/fuzz -B build-fuzz >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null

mkdir -p build-fuzz/findings
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  seeds=tests/fuzz/corpus/${target%_fuzzer}
  work=build-fuzz/corpus/${target%_fuzzer}
  log=build-fuzz/$target.log
  mkdir -p "$work"
  if ! build-fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix=build-fuzz/findings/"$target"- \
        "$work" "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "== $target: FAILED, input kept in build-fuzz/findings/ (full log: $log)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  echo "== $target: ${runs:-?} executions in ${seconds}s, $cov, no failure"
done
