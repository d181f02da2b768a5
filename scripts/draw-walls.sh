#!/usr/bin/env bash
# Draws the walls of the bundled floor plan of centre lines: builds the native
# release, runs the tool with "3" in a temporary copy of its folder on
# examples/walls/JWC_TEMP.TXT and examples/korvel.dat, and draws the answer it
# wrote as docs/walls.svg (or the file given).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh

picture=${1:-docs/walls.svg}
korvel_need_packages cmake ninja-build g++ googletest libgtest-dev
cmake --preset release >/dev/null
cmake --build --preset release --target korvel answer_svg >/dev/null

run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
cp build/release/korvel examples/walls/JWC_TEMP.TXT examples/korvel.dat "$run_dir/"
(cd / && "$run_dir/korvel" 3)
build/release/answer_svg "$run_dir/JWC_TEMP.TXT" "$picture" 800
echo "==> $picture"
