#!/usr/bin/env bash
# Takes pictures of the settings dialog as the Windows build shows it:
# korvel.exe runs with no argument under Wine on a virtual X screen, and the
# window is cut out of a shot of that screen: docs/dialog.png on a screen of
# 96 DPI, docs/dialog-144dpi.png on one of 144 DPI (a display scaled to 150 %).
#
#   scripts/screenshot-dialog.sh [path/to/korvel.exe]
#
# Without an argument it builds korvel.exe in build/dialog-win first.
# Environment: KORVEL_SHOT_PREFIX, the Wine prefix to use at 96 DPI (made
# when missing; default /tmp/korvel-wine-shot); the one at 144 DPI is beside
# it, with "-144dpi" added. They must have a graphics driver, so they are not
# the prefixes of the tests, which use Wine's null driver.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/lib/screenshot.sh"

exe=${1:-}
if [[ -z $exe ]]; then
  build="$root/build/dialog-win"
  if [[ ! -f $build/build.ninja ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=OFF -DKORVEL_TESTS=OFF
  fi
  ninja -C "$build" -j2 korvel
  exe="$build/korvel.exe"
fi

# write_settings FILE: the settings file the pictures show, as the tool
# writes it (UTF-8 with a byte-order mark, CR LF): the window at (50, 50),
# setting 4 current, and the starter settings, but setting 4 runs on 30 mm.
write_settings() {
  {
    printf '\xEF\xBB\xBF50\r\n50\r\n4\r\n'
    # comment, dist1, dist2, dist3, fill and its free colour; stop lines on
    local entry
    for entry in '壁 150 芯振分|75|-75|0|0|0' '壁 120 芯振分|60|-60|0|0|0' '壁 100 芯振分|50|-50|0|0|0' \
      'RC壁 180 塗り|90|-90|30|1|12632256' '間仕切 60|30|-30|0|0|0' '片側 +150|0|150|0|0|0' \
      '片側 -150|0|-150|0|0|0'; do
      IFS='|' read -r comment d1 d2 d3 fill colour <<<"$entry"
      printf '%s\r\n' "$comment" "$d1" "$d2" "$d3" 1 0 0 0 -1 "$fill" 0 "$fill" "$colour"
    done
  } >"$1"
}

# shoot PREFIX DPI OUT: one picture of the dialog in a prefix at that DPI.
shoot() {
  local dpi=$2 out=$3
  korvel_shot_prefix "$1" "$dpi"

  # A folder of its own, with the starter settings and setting 4 shown: a
  # band with stop lines, a run-on and a fill, so the picture shows them all.
  local work
  work=$(mktemp -d)
  cp "$exe" "$work/korvel.exe"
  write_settings "$work/korvel.dat"
  local shot="$work/screen.png"
  local settled=0
  xvfb-run -a -s "-screen 0 1280x960x24 -dpi $dpi" bash -c '
    cd "$1"
    wine korvel.exe </dev/null >/dev/null 2>&1 &
    pid=$!
    # Once the window is drawn and two shots in a row agree.
    "$3" "$2"
    settled=$?
    # The dialog waits for the user: end it, then the prefix'"'"'s services.
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    exit $settled
  ' shot "$work" "$shot" "$root/scripts/lib/settled-shot.sh" || settled=$?
  if ((settled != 0)); then
    rm -rf "$work"
    return 1
  fi

  mkdir -p "$(dirname "$out")"
  # The screen is black but for the window.
  convert "$shot" -trim +repage "$out"
  rm -rf "$work"
  echo "wrote $out ($(identify -format '%wx%h' "$out"))"
}

shoot "$shot_prefix" 96 "$root/docs/dialog.png"
shoot "$shot_prefix-144dpi" 144 "$root/docs/dialog-144dpi.png"
