#!/usr/bin/env bash
# Takes pictures of the dialog of the wall-kind table as the Windows build
# shows it: korvel.exe runs with no argument under Wine on a virtual X
# screen, the test driver opens the table from the settings dialog, and the
# table's window is cut out of a shot of that screen: docs/wall-kinds.png on
# a screen of 96 DPI, docs/wall-kinds-144dpi.png on one of 144 DPI (a
# display scaled to 150 %). The folder holds the table of
# examples/walls-again (by layer, the walls' layer erased) and no settings
# file, so the picture shows a table in use with the starter settings.
#
#   scripts/screenshot-wall-kinds.sh [path/to/windows-build]
#
# The build folder holds korvel.exe and the test driver korvel_driver.exe;
# without an argument it is build/windows, built first. Environment:
# KORVEL_SHOT_PREFIX as for scripts/screenshot-dialog.sh (the same prefixes
# serve both), which needs the same packages.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/lib/screenshot.sh"

build=${1:-}
if [[ -z $build ]]; then
  build="$root/build/windows"
  (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows --target korvel korvel_driver)
fi

# shoot PREFIX DPI OUT: one picture of the table's dialog in a prefix at that DPI.
shoot() {
  local dpi=$2 out=$3
  korvel_shot_prefix "$1" "$dpi"

  local work
  work=$(mktemp -d)
  cp "$build/korvel.exe" "$build/korvel_driver.exe" "$work/"
  cp "$root/examples/walls-again/korvel.wal" "$work/"
  local shot="$work/screen.png"
  local settled=0
  xvfb-run -a -s "-screen 0 1280x960x24 -dpi $dpi" bash -c '
    cd "$1"
    wine korvel_driver.exe --show-wall-kinds -- korvel.exe </dev/null >driver.txt 2>&1 &
    pid=$!
    # Once the driver has opened the table and two shots in a row agree.
    "$3" "$2" 60 driver.txt "wall kinds:"
    settled=$?
    # The dialogs wait for the user: end them, then the prefix'"'"'s services.
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    exit $settled
  ' shot "$work" "$shot" "$root/scripts/lib/settled-shot.sh" || settled=$?
  if ((settled != 0)); then
    cat "$work/driver.txt" >&2
    rm -rf "$work"
    return 1
  fi

  # Where the driver found the window, frame included.
  local place
  place=$(sed -n 's/^korvel_driver: wall kinds: \([0-9-]*\) \([0-9-]*\) \([0-9]*\) \([0-9]*\).*/\3x\4+\1+\2/p' \
    "$work/driver.txt" | tr -d '\r')
  if [[ -z $place ]]; then
    echo "the driver did not open the dialog of the wall-kind table:" >&2
    cat "$work/driver.txt" >&2
    rm -rf "$work"
    return 1
  fi
  mkdir -p "$(dirname "$out")"
  convert "$shot" -crop "$place" +repage "$out"
  rm -rf "$work"
  echo "wrote $out ($(identify -format '%wx%h' "$out"))"
}

shoot "$shot_prefix" 96 "$root/docs/wall-kinds.png"
shoot "$shot_prefix-144dpi" 144 "$root/docs/wall-kinds-144dpi.png"
