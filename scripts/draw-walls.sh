#!/usr/bin/env bash
# Draws the walls of the bundled plans of centre lines: builds the native
# release, runs the tool with "3" in a temporary copy of its folder and draws
# the answer it wrote:
#   examples/walls/JWC_TEMP.TXT with examples/korvel.dat     -> docs/walls.svg
#   examples/walls-kinds/ (its own korvel.dat and korvel.wal) -> docs/walls-kinds.svg
#   examples/walls-again/: walled once, a partition moved, walled again; the
#     drawing before the second run beside its answer -> docs/walls-again.svg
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
# The second run of a plan: the drawing as the host has it after the first
# run, with the partition's centre lines moved 700 to the right, and what the
# second run makes of it. Its wall-kind table erases the walls of layer 1.
draw_again() {
  local dir work
  dir=examples/walls-again
  work=$(mktemp -d)
  mkdir "$work/first" "$work/second"
  cp build/release/korvel "$dir/JWC_TEMP.TXT" "$dir/korvel.wal" "$work/first/"
  (cd / && "$work/first/korvel" 3)
  cp build/release/korvel "$dir/korvel.wal" "$work/second/"
  {
    # The host's header and current attributes, then the drawing as the
    # first run left it.
    sed -n '1,/^lt1\r$/p' "$dir/JWC_TEMP.TXT"
    tail -c +4 "$work/first/JWC_TEMP.TXT" |
      sed -e '0,/^2500 0 2500 4000\r$/s//3200 0 3200 4000\r/' -e '0,/^2500 2200 6000 2200\r$/s//3200 2200 6000 2200\r/'
  } >"$work/second/JWC_TEMP.TXT"
  build/release/answer_svg "$work/second/JWC_TEMP.TXT" "$work/before.svg" 400
  (cd / && "$work/second/korvel" 3)
  build/release/answer_svg "$work/second/JWC_TEMP.TXT" "$work/after.svg" 400
  side_by_side "$work/before.svg" "$work/after.svg" "$1"
  rm -rf "$work"
  echo "==> $1"
}

# side_by_side LEFT.svg RIGHT.svg OUT.svg: two pictures of one width in one,
# each under its caption.
side_by_side() {
  local w h
  w=$(sed -n 's/.*<svg[^>]* width="\([0-9.]*\)".*/\1/p' "$1" | head -1)
  h=$(sed -n 's/.*<svg[^>]* height="\([0-9.]*\)".*/\1/p' "$1" | head -1)
  {
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s">\n' \
      "$(awk "BEGIN { print 2 * $w + 20 }")" "$(awk "BEGIN { print $h + 28 }")"
    printf '<rect width="100%%" height="100%%" fill="#ffffff"/>\n'
    printf '<text x="4" y="18" font-family="sans-serif" font-size="14">Before: the partition moved, its old walls still there</text>\n'
    printf '<text x="%s" y="18" font-family="sans-serif" font-size="14">After the second run: old walls gone, new ones drawn</text>\n' \
      "$(awk "BEGIN { print $w + 24 }")"
    printf '<svg x="0" y="28" width="%s" height="%s">\n' "$w" "$h"
    sed -e '1d' "$1"
    printf '<svg x="%s" y="28" width="%s" height="%s">\n' "$(awk "BEGIN { print $w + 20 }")" "$w" "$h"
    sed -e '1d' "$2"
    printf '</svg>\n'
  } >"$3"
}

if [ $# -eq 0 ]; then
  draw examples/walls-kinds/JWC_TEMP.TXT "examples/walls-kinds/korvel.dat examples/walls-kinds/korvel.wal" \
    docs/walls-kinds.svg
  draw_again docs/walls-again.svg
fi
