#!/usr/bin/env bash
# Draws the walls of the bundled plans of centre lines: builds the native
# release, runs the tool with "3" in a temporary copy of its folder and draws
# the answer it wrote:
#   examples/walls/JWC_TEMP.TXT with examples/korvel.dat     -> docs/walls.svg
#   examples/walls-kinds/ (its own korvel.dat and korvel.wal) -> docs/walls-kinds.svg
# Given a file name, only the first plan is drawn, into that file.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh

korvel_need_packages cmake ninja-build g++ googletest libgtest-dev
cmake --preset release >/dev/null
cmake --build --preset release --target korvel answer_svg >/dev/null

# draw EXCHANGE_FILE SETTINGS_FILES PICTURE
draw() {
  local run_dir
  run_dir=$(mktemp -d)
  # shellcheck disable=SC2086
  cp build/release/korvel "$1" $2 "$run_dir/"
  (cd / && "$run_dir/korvel" 3)
  build/release/answer_svg "$run_dir/JWC_TEMP.TXT" "$3" 800
  rm -rf "$run_dir"
  echo "==> $3"
}

draw examples/walls/JWC_TEMP.TXT examples/korvel.dat "${1:-docs/walls.svg}"
if [ $# -eq 0 ]; then
  draw examples/walls-kinds/JWC_TEMP.TXT "examples/walls-kinds/korvel.dat examples/walls-kinds/korvel.wal" \
    docs/walls-kinds.svg
fi
