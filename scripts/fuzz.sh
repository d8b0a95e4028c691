#!/usr/bin/env bash
# Fuzzes the HTML tokenizer, and the form file and paste readers, each for a
# bounded time, and fails on any finding. The targets live in the clang
# sanitizer build that scripts/sanitize.sh makes (build-asan), which this
# configures too when run alone. The committed seed corpora are copied, never
# modified.
#   scripts/fuzz.sh [SECONDS]        (default 60 per target; FUZZ_BUILD_DIR, default build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-${ASAN_BUILD_DIR:-build-asan}}

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_BUILD_FUZZ=ON -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
cmake --build "$build" --target fuzz_tokenizer fuzz_formfile

# Qt keeps its application and font caches to the end of the process, and
# reports of the libraries under Qt are not ours (see scripts/sanitize.sh).
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan-suppressions.txt
export QT_QPA_PLATFORM=offscreen

# A crashing input is kept in the build folder as crash-<hash> for reproduction:
#   $build/fuzz/fuzz_<target> <that file>
run() {
    local target=$1 dict=$2 seeds=$3
    local corpus
    corpus=$(mktemp -d)
    cp "$seeds"/* "$corpus"/
    echo "== $target: $seconds s"
    ASAN_OPTIONS=detect_leaks=${LEAKS:-1} "$build/fuzz/$target" -max_total_time="$seconds" \
        -timeout=10 -print_final_stats=1 -dict="$dict" -artifact_prefix="$build/$target-" \
        "$corpus"
    rm -rf "$corpus"
}
run fuzz_tokenizer fuzz/tokenizer.dict fuzz/corpus/tokenizer
LEAKS=0 run fuzz_formfile fuzz/formfile.dict fuzz/corpus/formfile
