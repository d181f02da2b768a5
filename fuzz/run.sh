#!/usr/bin/env bash
# Runs one fuzz target for a while on a copy of its seed corpus, so the corpus
# in the repository stays as it is.
#
#   fuzz/run.sh TARGET [SECONDS] [BUILD_DIR]
#   fuzz/run.sh fuzz_exchange_file 30
#
# TARGET is fuzz_exchange_file, fuzz_answer, fuzz_numbers, fuzz_settings or
# fuzz_walls; SECONDS defaults to 30; BUILD_DIR to build/fuzz, configured
# (clang) and built here when needed. Findings are kept in
# BUILD_DIR/fuzz-findings/TARGET; the exit status is libFuzzer's, so a finding
# fails the run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
target=${1:?usage: fuzz/run.sh TARGET [SECONDS] [BUILD_DIR]}
seconds=${2:-30}
build=${3:-$root/build/fuzz}

if [ ! -d "$here/corpus/$target" ]; then
  echo "no seed corpus for $target in fuzz/corpus" >&2
  exit 2
fi
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF \
    -DKORVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target "$target" -j 2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$here/corpus/$target" "$work/corpus"
findings="$build/fuzz-findings/$target"
mkdir -p "$findings"

options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
         -print_final_stats=1 -artifact_prefix="$findings/")
# A single allocation beyond this is out of all proportion to an input of at
# most 64 KiB.
options+=(-malloc_limit_mb=256)
if [ -f "$here/$target.dict" ]; then
  options+=(-dict="$here/$target.dict")
fi

# Freed memory waits a shorter while before it is used again: most of it is
# the same few array blocks, input after input, and fresh memory costs a page
# fault for every page.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"

echo "fuzzing $target for $seconds s; findings go to $findings"
"$build/fuzz/$target" "${options[@]}" "$work/corpus"
