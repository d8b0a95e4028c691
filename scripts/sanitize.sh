#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer (leak checking included) and
# UndefinedBehaviorSanitizer into build-asan, then runs the whole test suite
# there. The same build holds the libFuzzer targets that scripts/fuzz.sh runs,
# so one sanitizer build serves both. Reports that belong to the libraries under Qt are suppressed by
# scripts/lsan-suppressions.txt and scripts/ubsan-suppressions.txt;
# everything else fails the run.
#   scripts/sanitize.sh [CTEST ARGUMENTS...]
# ASAN_BUILD_DIR names another build folder; JOBS limits parallel compiles;
# CTEST_PARALLEL_LEVEL sets how many tests run at once (default: one per core).
# Compiles go through ccache when it is installed (see ./dev).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ASAN_BUILD_DIR:-build-asan}

# The build runs the test programs too (to list their tests), so the
# sanitizer settings hold from here on.
# The browser engine frees some objects with a mismatched size (inside its
# own library), which the sanitizer would otherwise stop at.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:new_delete_type_mismatch=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan-suppressions.txt
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu --disable-background-networking}"

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_BUILD_FUZZ=ON -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
cmake --build "$build_dir" ${JOBS:+-j "$JOBS"}

# The undo property test runs its full 200 seeds in the plain suite; here a
# share of them is enough to catch what only a sanitizer sees.
export QV_UNDO_SEEDS=${QV_UNDO_SEEDS:-50}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
ctest --test-dir "$build_dir" --output-on-failure "$@"
