#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests, the
# full dictionary's check, the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers for a short while.
# As root it installs what is missing with apt-get; otherwise it names what
# to install and skips only the tests that need it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The sanitizers' runtime comes in a package named for clang's major version:
# the installed clang's, or the one the clang package would bring.
clang_major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
[ -n "$clang_major" ] ||
  clang_major=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
clang_rt=libclang-rt-${clang_major:-14}-dev

# package -> what needs it
declare -A needs=(
  [cmake]="the build"
  [g++]="the build"
  [pkg-config]="finding libvterm"
  [libgtest-dev]="every test"
  [libvterm-dev]="the end-to-end tests in a real terminal"
  [zlib1g-dev]="the dictionary compiler's FreeDict input"
  [dict-freedict-eng-ces]="the full dictionary's check"
  [clang]="the sanitizer build and the fuzzers"
  [$clang_rt]="the sanitizer build and the fuzzers"
  [valgrind]="the memcheck run"
  [groff-base]="the manual pages' lint"
  [mandoc]="the manual pages' lint"
  [dpkg-dev]="the Debian package"
  [locales]="the end-to-end test in a Latin-2 locale"
)

missing=()
for pkg in "${!needs[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "== installing: ${missing[*]}"
    apt-get update -qq >/dev/null || true
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    missing=()
  else
    for pkg in "${missing[@]}"; do
      echo "== missing Debian package $pkg: skipping ${needs[$pkg]} (install it with: sudo apt-get install $pkg)"
    done
  fi
fi
have() { [[ " ${missing[*]} " != *" $1 "* ]]; }

echo "== build (g++, warnings are errors)"
cmake -S . -B build -DVERBATROVE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
echo "== unit and end-to-end tests"
ctest --test-dir build --output-on-failure -j "$jobs"
if have valgrind; then
  echo "== a scripted session under valgrind memcheck"
  tools/memcheck.sh build/verbatrove
fi

echo "== build in a clean folder with only the compiler: no zlib, GoogleTest, libvterm, pkg-config, Google Benchmark"
minimal=$(mktemp -d)
trap 'rm -rf "$minimal"' EXIT
cmake -S . -B "$minimal" --no-warn-unused-cli -DVERBATROVE_WERROR=ON -DVERBATROVE_BENCH=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  >"$minimal.log"
grep -F 'not found' "$minimal.log" || true
rm -f "$minimal.log"
cmake --build "$minimal" -j "$jobs" >/dev/null
tools/scripted-look-up.sh "$minimal/verbatrove" "the build without optional packages"
"$minimal/verbatrove-mkdic" -o "$minimal/check.dic" data/czech-english.tsv >/dev/null
cmp "$minimal/check.dic" 'data/$vtrove.dic'
echo "== the build without optional packages: its compiler makes the shipped dictionary byte for byte"
rm -rf "$minimal"

if have groff-base && have mandoc; then
  echo "== manual pages: groff and mandoc lint"
  for page in docs/man/*.1; do
    findings=$( (groff -man -ww -z "$page"; mandoc -T lint "$page"
                 grep '^\.SH' "$page" | sort | uniq -d | sed 's/^/section twice: /') 2>&1 || true)
    if [ -n "$findings" ]; then
      printf '%s\n' "$findings"
      echo "== $page: the lint found the above"
      exit 1
    fi
  done
fi

echo "== installed: cmake --install and the Debian package"
if have dpkg-dev; then
  tools/install-check.sh build "$(JOBS=$jobs tools/package.sh build-package)"
else
  tools/install-check.sh build
fi

if have dict-freedict-eng-ces && have zlib1g-dev; then
  echo "== the full dictionary from FreeDict"
  tools/full-dictionary-check.sh build
fi

if have clang && have "$clang_rt"; then
  echo "== build with clang, AddressSanitizer and UndefinedBehaviorSanitizer"
  CXX=clang++ cmake -S . -B build-asan -DVERBATROVE_WERROR=ON \
    -DVERBATROVE_SANITIZE="-fsanitize=address,undefined;-fno-sanitize-recover=all" >/dev/null
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
  echo "== fuzzers"
  tools/fuzz.sh 30
fi
echo "== all tests passed"
