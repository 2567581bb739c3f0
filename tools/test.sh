#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests, the
# memcheck run, the build without optional packages, the manual pages' lint,
# the install, the Debian packages and their lintian run, the full
# dictionary's check, the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers for a short while.
#
# The packages it uses are in tools/packages.list. As root it installs those
# missing with apt-get; otherwise it runs what it can and names what to
# install. Every step it runs must pass. The summary at the end says what
# ran and what was left out and why; its last line is
# "N passed, N failed[, N skipped]", counting each test of a ctest run and
# each other step once. The status is 0 only when nothing failed and at
# least one test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

declare -A group_of   # package -> what it turns on
while read -r pkg group; do
  [[ -z $pkg || $pkg == \#* ]] || group_of[$pkg]=$group
done <tools/packages.list

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = 'install ok installed' ]; }
missing_packages() {
  local pkg
  for pkg in "${!group_of[@]}"; do
    installed "$pkg" || echo "$pkg"
  done | sort
}

passed=0 failed=0 skipped=0
failures=()     # the names of the steps that failed
left_out=()     # "what (why)"
skipped_tests=()  # "test: why"
ran=()          # one line for each ctest run and the count of other steps
steps=0

summary() {
  echo "== summary"
  ((${#ran[@]})) && printf 'ran: %s\n' "${ran[@]}"
  ((steps)) && echo "ran: $steps other steps, each counted as one test"
  ((${#left_out[@]})) && printf 'left out: %s\n' "${left_out[@]}"
  ((${#skipped_tests[@]})) && printf 'skipped: %s\n' "${skipped_tests[@]}"
  if ((${#missing[@]})); then
    echo "install what is missing with: sudo apt-get install ${missing[*]}"
  fi
  ((${#failures[@]})) && printf 'FAILED: %s\n' "${failures[@]}"
  ((passed + failed)) || echo "no test ran"
  local line="$passed passed, $failed failed"
  ((skipped)) && line+=", $skipped skipped"
  echo "$line"
  ((failed == 0 && passed > 0))
}

# One step: its output shown as it comes, and counted as one test.
# A step runs in a subshell with errexit on, so any failing command in it
# fails it, and the run goes on to the next step.
step() {
  local name=$1
  shift
  echo "== $name"
  set +e
  (set -e; "$@")
  local status=$?
  set -e
  steps=$((steps + 1))
  if ((status == 0)); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failures+=("$name (status $status)")
    echo "== FAILED: $name"
  fi
  return 0
}

# ": why" for a test that ctest skipped, from the line after GoogleTest's
# "Skipped" in the test's output; nothing where the test gave no reason.
skip_reason() {
  local reason
  reason=$(awk -v name="$2" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / { here = ($3 == name) }
    here && after { print; exit }
    here && /: Skipped$/ { after = 1 }' "$1/Testing/Temporary/LastTest.log" 2>/dev/null || true)
  [ -z "$reason" ] || echo ": $reason"
}

# One ctest run of BUILD_DIR, each of its tests counted.
test_suite() {
  local name=$1 build=$2
  shift 2
  echo "== $name"
  local log=$logs/ctest-${build//\//_}.log status=0
  "$@" ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" 2>&1 |
    tee "$log" || status=$?
  local total=0 bad=0 not_run=0
  read -r bad total < <(sed -n 's/.* tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1) || true
  not_run=$(sed -n '/The following tests did not run:/,/^$/p' "$log" | grep -c '^[[:space:]]*[0-9]* - ' || true)
  total=${total:-0} bad=${bad:-0}
  while read -r test; do
    skipped_tests+=("${test% (*} in $build$(skip_reason "$build" "${test% (*}")")
  done < <(sed -n '/The following tests did not run:/,/^$/s/^[[:space:]]*[0-9]* - //p' "$log")
  passed=$((passed + total - bad - not_run))
  failed=$((failed + bad))
  skipped=$((skipped + not_run))
  ran+=("$total tests in $build ($name)")
  if ((status != 0)); then
    failures+=("$name (ctest status $status)")
    ((bad)) || failed=$((failed + 1))
  fi
  return 0
}

# Configures BUILD_DIR; the messages about parts left out are shown and
# kept for the summary, and the whole log when configuring fails.
configure() {
  local build=$1
  shift
  local log=$logs/configure-${build//\//_}.log
  if ! cmake -S . -B "$build" "$@" >"$log" 2>&1; then
    cat "$log"
    echo "== configuring $build failed"
    return 1
  fi
  parts_left_out "$log"
}

# Each message of a configure log that says a part is left out, on one line:
# a status line as it is, a warning with its lines joined again.
parts_left_out() {
  awk '
    /^CMake Warning/ { warning = 1; text = ""; next }
    warning && /^$/ && text != "" { if (text ~ /not found/) print text; warning = 0; next }
    warning { sub(/^ +/, ""); text = text (text == "" ? "" : " ") $0; next }
    /^-- .*not found/ { sub(/^-- /, ""); print }' "$1"
}

# --- the packages --------------------------------------------------------
mapfile -t missing < <(missing_packages)
if ((${#missing[@]})) && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  echo "== installing: ${missing[*]}"
  apt_log=$logs/apt.log
  apt-get update >"$apt_log" 2>&1 || { cat "$apt_log"; echo "== apt-get update failed"; }
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" \
       >"$apt_log" 2>&1; then
    cat "$apt_log"
    echo "== installing ${missing[*]} failed"
    failed=$((failed + 1))
    failures+=("installing the packages")
    summary || exit 1
  fi
  mapfile -t missing < <(missing_packages)
fi
have() { [[ " ${missing[*]} " != *" $1 "* ]]; }
declare -A missing_for   # what is left out -> the packages missing for it
for pkg in "${missing[@]}"; do
  missing_for[${group_of[$pkg]}]+="${missing_for[${group_of[$pkg]}]:+, }$pkg"
done
while read -r group; do
  # The Debian packages are said below, with everything that each needs.
  [[ -n $group && $group != "the Debian packages" ]] || continue
  left_out+=("$group (not installed: ${missing_for[$group]})")
done < <(printf '%s\n' "${!missing_for[@]}" | sort)
for pkg in cmake g++ make libgtest-dev; do
  if ! have "$pkg"; then
    summary || exit 1
  fi
done

# --- the main build ------------------------------------------------------
# Every setting that changes what the build makes is given, so that what
# another build left in build/ (tools/run.sh's) changes nothing here.
echo "== build (g++, warnings are errors)"
if ! configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVERBATROVE_WERROR=ON \
       -DVERBATROVE_BENCH=ON -DVERBATROVE_FULL_DICTIONARY=OFF -DVERBATROVE_SANITIZE= |
     tee "$logs/parts.log" ||
   ! cmake --build build -j "$jobs"; then
  failed=$((failed + 1))
  failures+=("the build")
  summary || exit 1
fi
while read -r line; do
  left_out+=("configure: $line")
done <"$logs/parts.log"
test_suite "unit and end-to-end tests" build
have valgrind && step "a scripted session under valgrind memcheck" tools/memcheck.sh build/verbatrove

minimal_build() {
  local minimal=$logs/minimal
  configure "$minimal" --no-warn-unused-cli -DVERBATROVE_WERROR=ON -DVERBATROVE_BENCH=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  cmake --build "$minimal" -j "$jobs" >"$logs/minimal-build.log" 2>&1 ||
    { cat "$logs/minimal-build.log"; return 1; }
  tools/scripted-look-up.sh "$minimal/verbatrove" "the build without optional packages"
  "$minimal/verbatrove-mkdic" -o "$minimal/check.dic" data/czech-english.tsv >/dev/null
  cmp "$minimal/check.dic" 'data/$vtrove.dic'
  echo "== the build without optional packages: its compiler makes the shipped dictionary byte for byte"
}
step "build in a clean folder with only the compiler: no zlib, GoogleTest, libvterm, pkg-config, Google Benchmark" \
  minimal_build

# The plain paths that a processor without SSE2 runs, which the main build
# passes by: built in their place, with the unit tests.
echo "== build of the plain paths alone (VERBATROVE_SCALAR)"
if configure build-scalar -DVERBATROVE_WERROR=ON -DVERBATROVE_SCALAR=ON -DBUILD_TESTING=ON &&
   cmake --build build-scalar -j "$jobs" >"$logs/scalar-build.log" 2>&1; then
  test_suite "the tests of the plain paths" build-scalar
else
  cat "$logs/scalar-build.log" 2>/dev/null || true
  failed=$((failed + 1))
  failures+=("the build of the plain paths")
fi

man_lint() {
  local page findings
  for page in docs/man/*.1; do
    findings=$( (groff -man -Tutf8 -ww -z "$page"; mandoc -T lint "$page"
                 grep '^\.SH' "$page" | sort | uniq -d | sed 's/^/section twice: /') 2>&1 || true)
    if [ -n "$findings" ]; then
      printf '%s\n' "$findings"
      echo "== $page: the lint found the above"
      return 1
    fi
  done
}
have groff-base && have mandoc && step "manual pages: groff and mandoc lint" man_lint

step "installed: cmake --install" tools/install-check.sh build

# The packages each Debian package needs, as tools/package.sh names them;
# a package whose needs are not all installed is left out, and says why.
packages_missing() {
  local pkg
  for pkg in $(tools/package.sh --needs "$@"); do
    have "$pkg" || echo "$pkg"
  done | paste -sd ' ' | sed 's/ /, /g'
}
package_and_check() {
  local build=$1 package
  # Warnings as errors: the package's build is the README's install build,
  # Release and without tests, which must stay warning-free.
  package=$(JOBS=$jobs tools/package.sh "$@" -DVERBATROVE_WERROR=ON)
  tools/install-check.sh "$build" "$package"
  echo "$package" >>"$logs/packages"
}
for kind in "build-package" "build-full -DVERBATROVE_FULL_DICTIONARY=ON"; do
  read -r -a args <<<"$kind"
  what="the Debian package"
  [ "${args[0]}" = build-package ] || what="the Debian package with the full dictionary"
  lacking=$(packages_missing "${args[@]}")
  if [ -n "$lacking" ]; then
    left_out+=("$what (not installed: $lacking)")
  else
    step "$what, built, unpacked and looked up in" package_and_check "${args[@]}"
  fi
done
if have dict-freedict-eng-ces && have zlib1g-dev; then
  step "the full dictionary from FreeDict" tools/full-dictionary-check.sh build
fi

# No error and no warning but those the packages' overrides state.
lintian_check() {
  xargs -d '\n' lintian --pedantic --display-info --fail-on error,warning <"$logs/packages"
}
if have lintian && [ -s "$logs/packages" ]; then
  step "lintian on the Debian packages" lintian_check
fi

if have clang && have libclang-rt-dev; then
  echo "== build with clang, AddressSanitizer and UndefinedBehaviorSanitizer"
  if CXX=clang++ configure build-asan -DVERBATROVE_WERROR=ON \
       -DVERBATROVE_SANITIZE="-fsanitize=address,undefined;-fno-sanitize-recover=all" &&
     cmake --build build-asan -j "$jobs"; then
    test_suite "the tests under AddressSanitizer and UndefinedBehaviorSanitizer" build-asan \
      env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  else
    failed=$((failed + 1))
    failures+=("the sanitizer build")
  fi
  step "fuzzers" tools/fuzz.sh 30
fi

summary
