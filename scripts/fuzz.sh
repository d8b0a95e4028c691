#!/usr/bin/env bash
# Fuzzes the HTML tokenizer for a bounded time in a clang build of its own and
# fails on any finding. The committed seed corpus is copied, never modified.
#   scripts/fuzz.sh [SECONDS]        (default 60; FUZZ_BUILD_DIR, default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_tokenizer

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/tokenizer/* "$corpus"/

# A crashing input is kept in the build folder as crash-<hash> for reproduction:
#   $build/fuzz/fuzz_tokenizer <that file>
"$build/fuzz/fuzz_tokenizer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict=fuzz/tokenizer.dict -artifact_prefix="$build/" "$corpus"
