#!/usr/bin/env bash
# Shows runs of the tool the way the host makes them: builds the native
# release, lays the executable alone into an empty folder with an example
# exchange file and the example settings file, starts it, and prints the
# answer it wrote over the exchange file. First "1" along one line
# (examples/JWC_TEMP.TXT), then "3" along a floor plan of centre lines
# (examples/walls/JWC_TEMP.TXT), then "3" along a house plan whose walls are
# of three kinds told apart by colour (examples/walls-kinds: its own settings
# file and wall-kind table korvel.wal beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh

korvel_need_packages cmake ninja-build g++ googletest libgtest-dev
cmake --preset release >/dev/null
cmake --build --preset release --target korvel

# run_example ARGUMENT EXCHANGE_FILE: a korvel.dat and korvel.wal beside the
# exchange file go with it; otherwise the settings are examples/korvel.dat.
run_example() {
  local run_dir folder
  run_dir=$(mktemp -d)
  folder=$(dirname "$2")
  cp build/release/korvel "$2" examples/korvel.dat "$run_dir/"
  for own in korvel.dat korvel.wal; do
    if [ -f "$folder/$own" ] && [ "$folder" != examples ]; then cp "$folder/$own" "$run_dir/"; fi
  done
  echo
  echo "==> korvel $1   on $2   (in $run_dir)"
  (cd / && "$run_dir/korvel" "$1")

  local answer="$run_dir/JWC_TEMP.TXT"
  if [ "$(head -c 3 "$answer" | od -An -tx1 | tr -d ' \n')" = efbbbf ]; then
    echo "==> answer in JWC_TEMP.TXT: UTF-8 with a byte-order mark, CR LF"
    tail -c +4 "$answer" | tr -d '\r'
  else
    # No byte-order mark: the ANSI code page, for which the native build
    # stands in with CP932.
    echo "==> answer in JWC_TEMP.TXT: ANSI code page (CP932), CR LF"
    iconv -f CP932 -t UTF-8 "$answer" | tr -d '\r'
  fi
  rm -rf "$run_dir"
}

run_example 1 examples/JWC_TEMP.TXT
run_example 3 examples/walls/JWC_TEMP.TXT
run_example 3 examples/walls-kinds/JWC_TEMP.TXT
